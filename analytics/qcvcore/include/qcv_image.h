/*
 * Image records of the analytics and their mechanical operations.
 *
 * Every image is row-major with rows back to back: pixel (x, y) is element
 * y * width + x. Buffers come from QCV_malloc on the given manager (the heap
 * for a null one) and are zero-filled at creation. A failed allocation
 * leaves a null data pointer. Pixel access does no bounds checks.
 */
#ifndef QCV_IMAGE_H
#define QCV_IMAGE_H

#include "qcv_memory.h"

QCV_EXTERN_C_BEGIN

typedef struct GRAYIMAGE {
    int32_t width;
    int32_t height;
    uint8_t *data;
} GRAYIMAGE;

typedef struct GRAYIMAGE2 {
    int32_t width;
    int32_t height;
    int16_t *data;
} GRAYIMAGE2;

typedef struct GRAYIMAGE4 {
    int32_t width;
    int32_t height;
    int32_t *data;
} GRAYIMAGE4;

/* Also the zone-index maps and rule bit masks of the scene modules. */
typedef struct GRAYIMAGE4U {
    int32_t width;
    int32_t height;
    uint32_t *data;
} GRAYIMAGE4U;

/* 3 bytes per pixel in the order B, G, R. */
typedef struct RGBIMAGE {
    int32_t width;
    int32_t height;
    uint8_t *data;
    int32_t extra[3]; /* zeroed by RGBIMAGE_destroy, read by nothing */
} RGBIMAGE;

typedef struct HSVPIXEL {
    uint16_t hue;       /* 0..359 */
    uint8_t saturation; /* 0..100 */
    uint8_t value;      /* 0..255 */
} HSVPIXEL;

typedef struct HSVIMAGE {
    int32_t width;
    int32_t height;
    HSVPIXEL *data;
    int32_t tag[2];
} HSVIMAGE;

/* Planar 4:2:2: Y of width * height bytes, U and V of (width * height) / 2. */
typedef struct YUVIMAGE422 {
    int32_t width;
    int32_t height;
    uint8_t *y;
    uint8_t *u;
    uint8_t *v;
    int32_t tag[2];
} YUVIMAGE422;

typedef struct QCV_YUVIMAGE422 {
    int32_t width;
    int32_t height;
    uint8_t *y;
    uint8_t *u;
    uint8_t *v;
} QCV_YUVIMAGE422;

#define QCVIMAGE_KIND_BGR 0 /* plane 0 holds 3-byte B, G, R pixels */
#define QCVIMAGE_PLANES 4

/* Four planes of width * height bytes carved from one buffer. */
typedef struct QCVIMAGE {
    int32_t kind;
    int32_t width;
    int32_t height;
    int32_t valid;
    uint8_t *plane[QCVIMAGE_PLANES];
    int32_t tag[2];
} QCVIMAGE;

typedef struct TMPLIMAGE {
    int32_t tag[2];
    int32_t size;
    uint8_t *data;
} TMPLIMAGE;

/* Types of QCV_IMAGE, 0..5, by buffer size: 0 width * height; 1 three times
 * that; 2 four times; 3 twice; 4 and 5 (3 * width * height) / 2. */
#define QCV_IMAGE_TYPE_MAX 5u

typedef struct QCV_IMAGE {
    uint32_t type;
    int32_t allocated; /* 1 once created with a buffer */
    int32_t width;
    int32_t height;
    int32_t size; /* bytes */
    void *data;
} QCV_IMAGE;

/* A data block with the frame layout of ten words. */
typedef struct QCV_FRAME {
    int32_t reserved0[5]; /* NOLINT(readability-magic-numbers): words 0 to 4 of the layout */
    void *data;
    int32_t size;
    int32_t reserved1[3];
} QCV_FRAME;

#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(GRAYIMAGE) == 12, "image header is three words");
QCV_STATIC_ASSERT(sizeof(QCVIMAGE) == 40, "QCVIMAGE is ten words");
QCV_STATIC_ASSERT(sizeof(QCV_FRAME) == 40, "QCV_FRAME is ten words");
#endif
QCV_STATIC_ASSERT(sizeof(HSVPIXEL) == 4, "an HSV pixel is 4 bytes");

/* Creation stores the size and returns the new buffer (null on failure). */
QCV_API uint8_t *GRAYIMAGE_create(GRAYIMAGE *img, int32_t width, int32_t height, MM_MANAGER *mgr);
QCV_API int16_t *GRAYIMAGE2_create(GRAYIMAGE2 *img, int32_t width, int32_t height, MM_MANAGER *mgr);
QCV_API int32_t *GRAYIMAGE4_create(GRAYIMAGE4 *img, int32_t width, int32_t height, MM_MANAGER *mgr);
QCV_API uint32_t *GRAYIMAGE4U_create(GRAYIMAGE4U *img, int32_t width, int32_t height,
                                     MM_MANAGER *mgr);
/* Destruction returns the buffer and zeroes width, height and data. */
QCV_API void GRAYIMAGE_destroy(GRAYIMAGE *img, MM_MANAGER *mgr);
QCV_API void GRAYIMAGE2_destroy(GRAYIMAGE2 *img, MM_MANAGER *mgr);
QCV_API void GRAYIMAGE4_destroy(GRAYIMAGE4 *img, MM_MANAGER *mgr);
QCV_API void GRAYIMAGE4U_destroy(GRAYIMAGE4U *img, MM_MANAGER *mgr);

QCV_API uint8_t *RGBIMAGE_create(RGBIMAGE *img, int32_t width, int32_t height, MM_MANAGER *mgr);
QCV_API void RGBIMAGE_destroy(RGBIMAGE *img, MM_MANAGER *mgr); /* zeroes all six words */
/* Leaves the tag words untouched. */
QCV_API HSVPIXEL *HSVIMAGE_create(HSVIMAGE *img, int32_t width, int32_t height, MM_MANAGER *mgr);
QCV_API void HSVIMAGE_destroy(HSVIMAGE *img, MM_MANAGER *mgr); /* sets width to 0 only */
/* Zeroes the tag words; returns the Y plane. */
QCV_API uint8_t *YUVIMAGE422_create(YUVIMAGE422 *img, int32_t width, int32_t height,
                                    MM_MANAGER *mgr);
QCV_API void YUVIMAGE422_destroy(YUVIMAGE422 *img, MM_MANAGER *mgr);
/* Returns the V plane. */
QCV_API uint8_t *QCV_YUVIMAGE422_create(QCV_YUVIMAGE422 *img, int32_t width, int32_t height,
                                        MM_MANAGER *mgr);
QCV_API void QCV_YUVIMAGE422_destroy(QCV_YUVIMAGE422 *img, MM_MANAGER *mgr);
/* Valid flag and tags 0; one buffer of 4 * width * height; returns plane 0. */
QCV_API uint8_t *QCVIMAGE_create(QCVIMAGE *img, int32_t kind, int32_t width, int32_t height,
                                 MM_MANAGER *mgr);
QCV_API void QCVIMAGE_destroy(QCVIMAGE *img, MM_MANAGER *mgr);
QCV_API uint8_t *TMPLIMAGE_create(TMPLIMAGE *img, int32_t size, MM_MANAGER *mgr);
QCV_API void TMPLIMAGE_destroy(TMPLIMAGE *img, MM_MANAGER *mgr);
/* Zeroes the record; a type above 5 or an empty size gives null and
 * allocates nothing. */
QCV_API void *QCV_IMAGE_create(QCV_IMAGE *img, int32_t width, int32_t height, uint32_t type,
                               MM_MANAGER *mgr);
QCV_API void QCV_IMAGE_destroy(QCV_IMAGE *img, MM_MANAGER *mgr);
/* The record and its buffer from the manager; null when either fails. */
QCV_API QCV_FRAME *QCV_FRAME_create(MM_MANAGER *mgr, int32_t size);
QCV_API void QCV_FRAME_destroy(QCV_FRAME *frame, MM_MANAGER *mgr);

/* Zero the whole buffer. */
QCV_API void GRAYIMAGE_clear(GRAYIMAGE *img);
QCV_API void GRAYIMAGE2_clear(GRAYIMAGE2 *img);
QCV_API void GRAYIMAGE4_clear(GRAYIMAGE4 *img);
QCV_API void GRAYIMAGE4U_clear(GRAYIMAGE4U *img);
QCV_API void RGBIMAGE_clear(RGBIMAGE *img);
QCV_API void HSVIMAGE_clear(HSVIMAGE *img);
QCV_API void YUVIMAGE422_clear(YUVIMAGE422 *img);
QCV_API void QCV_YUVIMAGE422_clear(QCV_YUVIMAGE422 *img);
QCV_API void QCVIMAGE_clear(QCVIMAGE *img); /* each plane that is not null */
QCV_API void TMPLIMAGE_clear(TMPLIMAGE *img);
QCV_API void QCV_IMAGE_clear(QCV_IMAGE *img);
/* Every pixel := the low byte of value. */
QCV_API void GRAYIMAGE_set(GRAYIMAGE *img, int32_t value);

/* Clones copy the pixels into the destination's buffer; when the two sizes
 * differ only the smaller number of bytes is copied. */
QCV_API void GRAYIMAGE_clone(const GRAYIMAGE *src, GRAYIMAGE *dst);
QCV_API void GRAYIMAGE_clone2(const GRAYIMAGE *src, GRAYIMAGE *dst);
QCV_API void GRAYIMAGE2_clone(const GRAYIMAGE2 *src, GRAYIMAGE2 *dst);
QCV_API void GRAYIMAGE4_clone(const GRAYIMAGE4 *src, GRAYIMAGE4 *dst);
QCV_API void GRAYIMAGE4U_clone(const GRAYIMAGE4U *src, GRAYIMAGE4U *dst);
QCV_API void RGBIMAGE_clone(const RGBIMAGE *src, RGBIMAGE *dst);
QCV_API void HSVIMAGE_clone(const HSVIMAGE *src, HSVIMAGE *dst); /* and the second tag */
QCV_API void YUVIMAGE422_clone(const YUVIMAGE422 *src, YUVIMAGE422 *dst);
QCV_API void QCV_YUVIMAGE422_clone(const QCV_YUVIMAGE422 *src, QCV_YUVIMAGE422 *dst);
QCV_API void QCVIMAGE_clone(const QCVIMAGE *src, QCVIMAGE *dst);    /* and both tags */
QCV_API void TMPLIMAGE_clone(const TMPLIMAGE *src, TMPLIMAGE *dst); /* and both tags */
QCV_API void QCV_IMAGE_clone(const QCV_IMAGE *src, QCV_IMAGE *dst);

QCV_API uint8_t GRAYIMAGE_get_pixel_val(const GRAYIMAGE *img, int32_t x, int32_t y);
QCV_API void GRAYIMAGE_set_pixel_val(GRAYIMAGE *img, int32_t x, int32_t y, int32_t value);
QCV_API uint32_t GRAYIMAGE4U_get_pixel_val(const GRAYIMAGE4U *img, int32_t x, int32_t y);
QCV_API void RGBIMAGE_get_pixel_val(const RGBIMAGE *img, int32_t x, int32_t y, uint8_t bgr[3]);
QCV_API void RGBIMAGE_set_pixel_val(RGBIMAGE *img, int32_t x, int32_t y, const uint8_t bgr[3]);

/* Per-pixel operators over the destination's width and height; the source
 * is read at the same positions with the same width. */
QCV_API void GRAYIMAGE_cloneb(const GRAYIMAGE *src, GRAYIMAGE *dst); /* 255 where src != 0 */
QCV_API void GRAYIMAGE_binary(GRAYIMAGE *img, int32_t threshold,
                              int32_t value); /* 0 where <= threshold */
QCV_API void GRAYIMAGE_threshold1(const GRAYIMAGE *src, GRAYIMAGE *dst,
                                  int32_t threshold); /* 255 where >= */
QCV_API void GRAYIMAGE_threshold2(const GRAYIMAGE *src, GRAYIMAGE *dst,
                                  int32_t threshold); /* 255 where < */
QCV_API void GRAYIMAGE2_threshold(const GRAYIMAGE2 *src, GRAYIMAGE *dst,
                                  int32_t threshold); /* 255 where >= */
QCV_API void GRAYIMAGE2_threshold2(const GRAYIMAGE2 *src, GRAYIMAGE *dst,
                                   const GRAYIMAGE *threshold);
/* (float) value * factor, truncated toward zero, clamped to 0..255. */
QCV_API void GRAYIMAGE2_scale(const GRAYIMAGE2 *src, GRAYIMAGE *dst, float factor);

/* Image-size class on which every engine's memory request rests:
 * 0 odd width or height; else by width * height: 1 above 414720, 2 at 414720
 * or 405504, 3 above 101376, 4 at 101376, 5 above 25344, 6 at 25344, 7 below. */
QCV_API int32_t CheckImageFormat(int32_t width, int32_t height);

QCV_EXTERN_C_END

#endif
