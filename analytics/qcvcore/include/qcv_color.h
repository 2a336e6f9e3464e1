/*
 * Colour conversion of 3-byte B, G, R pixels, YV12 frames, pixel-row copies,
 * 24-bit bitmap files and drawing of rectangles and circles. These serve
 * hosts and debugging; the engines work on luminance.
 */
#ifndef QCV_COLOR_H
#define QCV_COLOR_H

#include "qcv_geometry.h"

QCV_EXTERN_C_BEGIN

/* Sources are 3-byte B, G, R pixels (a QCVIMAGE of kind 0 passes its plane 0).
 * BT.601 studio range in 16.16 fixed point. The destination's size gives the
 * rows and columns produced; source pixel (c * col_step, r * row_step) of a
 * source col_step * destination width pixels wide is read. U and V are taken
 * at even columns and stop at the chroma planes' size. */
QCV_API void convert_image_rgb2yuv(const RGBIMAGE *src, int32_t col_step, int32_t row_step,
                                   YUVIMAGE422 *dst);
/* Same traversal; a grey or black pixel leaves its destination entry as it was. */
QCV_API void convert_image_rgb2hsv(const RGBIMAGE *src, int32_t col_step, int32_t row_step,
                                   HSVIMAGE *dst);

/* Only for a valid source of kind 0; copy the source's tags to dst. */
QCV_API void QCVIMAGE_colorxform_2yuv422(const QCVIMAGE *src, YUVIMAGE422 *dst);
QCV_API void QCVIMAGE_colorxform_2yuv422_downsample(const QCVIMAGE *src, YUVIMAGE422 *dst);
QCV_API void QCVIMAGE_colorxform_2hsv(const QCVIMAGE *src, HSVIMAGE *dst);
QCV_API void QCVIMAGE_colorxform_2hsv_downsample(const QCVIMAGE *src, HSVIMAGE *dst);
/* Does nothing. */
QCV_API void QCVIMAGE_colorxform(const QCVIMAGE *src, QCVIMAGE *dst);

/* dst pixel (x, y) := src pixel (x * col_step, y * row_step). */
QCV_API void RGBIMAGE_downsample(const RGBIMAGE *src, int32_t col_step, int32_t row_step,
                                 RGBIMAGE *dst);

/* YV12 (Y, then V and U of (width / 2) * (height / 2)) to 3 * width * height
 * bytes of B, G, R. Width and height even. */
QCV_API void QCV_YV12ToRGB24(const uint8_t *yv12, uint8_t *bgr, int32_t width, int32_t height);

/* Pixel rows of 3-byte pixels, back to back, into plane 0 of dst:
 * dst (x, y) := row pixel (x * step, y * step) of rows src_width long;
 * the _neg form fills the destination bottom-up. */
QCV_API void convert_dib_to_image(const uint8_t *dib, int32_t src_width, int32_t step,
                                  QCVIMAGE *dst);
QCV_API void convert_dib_to_image_neg(const uint8_t *dib, int32_t src_width, int32_t step,
                                      QCVIMAGE *dst);
/* Plane 0's width * height pixels into rows; _neg reverses the row order. */
QCV_API void convert_image_to_dib(const QCVIMAGE *src, uint8_t *dib);
QCV_API void convert_image_to_dib_neg(const QCVIMAGE *src, uint8_t *dib);

/* 24-bit bitmap files. The file at path is replaced as a whole: 1 on
 * success; 0 when it cannot be written, leaving any earlier file as it was.
 * From three planes of width * height bytes (red, green, blue): */
QCV_API int32_t SaveBmpForRGB24(int32_t width, int32_t height, const uint8_t *planes,
                                const char *path);
/* From interleaved B, G, R pixels: */
QCV_API int32_t SaveBmpForRGB(int32_t width, int32_t height, const uint8_t *bgr, const char *path);

/* Rectangle outline in colour (3 bytes); no clipping. */
QCV_API void DrawRect(RGBIMAGE *img, const QRECT *r, const uint8_t bgr[3]);
/* Outline (fill 0) or whole rectangle (fill 1) of pixels of bpp bytes equal
 * to value; width and height are not read; no clipping. */
QCV_API void QCV_RectImage(uint8_t *pixels, int32_t width, int32_t height, int32_t stride,
                           const QRECT *r, const void *value, int32_t bpp, int32_t fill);
/* Circle outline (fill 0) or disc (fill 1), clipped to width x height; a
 * negative radius draws nothing. */
QCV_API void QCV_CircleImage(uint8_t *pixels, int32_t width, int32_t height, int32_t stride,
                             int32_t cx, int32_t cy, int32_t radius, const void *value, int32_t bpp,
                             int32_t fill);
/* Every pixel of the rectangle, corners included, := the low byte of value. */
QCV_API void GRAYIMAGE_set_onrc(GRAYIMAGE *img, const QRECT *r, int32_t value);

QCV_EXTERN_C_END

#endif
