/*
 * Common types of the face-detection (vfd) and people-counting (cpc2)
 * libraries. Plain C; both libraries' public headers include it, so a host
 * may include both.
 */
#ifndef VXA_COMMON_H
#define VXA_COMMON_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VXA_API __attribute__((visibility("default")))

typedef int32_t VXA_S32;
typedef uint32_t VXA_U32;
typedef int16_t VXA_S16;
typedef uint8_t VXA_U8;
typedef float VXA_FLOAT;
typedef void *VXA_HANDLE;

typedef enum { VXA_FALSE = 0, VXA_TRUE = 1 } VXA_BOOL;

typedef struct {
    VXA_S16 s16X;
    VXA_S16 s16Y;
} VXA_POINT_S;

/* Corners (x1, y1) top-left and (x2, y2) bottom-right. */
typedef struct {
    VXA_S16 s16X1;
    VXA_S16 s16Y1;
    VXA_S16 s16X2;
    VXA_S16 s16Y2;
} VXA_RECT_S;

/* vfd reads the two YUV formats; cpc2 also names the two RGB layouts. */
typedef enum {
    IMAGE_FORMAT_VXA_YUV422 = 0,
    IMAGE_FORMAT_VXA_YUV420 = 1,
    IMAGE_FORMAT_VXA_RGB = 2,
    IMAGE_FORMAT_VXA_R_G_B = 3
} IMAGE_FORMAT_E;

/* Three 8-bit planes (Y, U, V); the Y plane's row stride is s32W. */
typedef struct {
    VXA_S32 s32W;
    VXA_S32 s32H;
    VXA_U8 *pu8D1;
    VXA_U8 *pu8D2;
    VXA_U8 *pu8D3;
    VXA_U32 u32Time;
    VXA_U32 u32Flag;
    IMAGE_FORMAT_E enFormat;
} IMAGE3_S;

/* One 8-bit plane, row stride s32W. */
typedef struct {
    VXA_S32 s32W;
    VXA_S32 s32H;
    VXA_U8 *pu8Data;
} GRAY_IMAGE_S;

#ifdef __cplusplus
}
#endif

#endif /* VXA_COMMON_H */
