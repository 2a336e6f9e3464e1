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

/* Image helpers for the host; neither library calls them itself. Both
 * libraries export them with this behaviour, so either may serve a host
 * that loads both.
 * Create allocates one zeroed block for the three planes of a YUV 4:2:2 or
 * 4:2:0 frame (no planes, null pointers, for another format) and fills in
 * the record; Destroy frees the block and zeroes the record; Clone copies
 * the planes into an image of the same size and format; Clear zeroes all
 * three planes. pMmgr is not used. 0 on success; -1 for a null image, a
 * size that is not positive or whose planes pass 2 GiB, or no memory (the
 * record is then untouched). Clone and Clear do nothing for an image
 * without planes. */
VXA_API VXA_S32 VXA_Image3Create(IMAGE3_S *pstImg, VXA_S32 s32W, VXA_S32 s32H,
                                 IMAGE_FORMAT_E enFormat, void *pMmgr);
VXA_API VXA_S32 VXA_Image3Destroy(IMAGE3_S *pstImg, void *pMmgr);
VXA_API VXA_S32 VXA_Image3Clone(IMAGE3_S *pstSrc, IMAGE3_S *pstDst);
VXA_API VXA_S32 VXA_Image3Clear(IMAGE3_S *pstImg);

#ifdef __cplusplus
}
#endif

#endif /* VXA_COMMON_H */
