/*
 * The detector's image operators and region-set helpers, for other code
 * that works on the same frames and masks: gradient, magnitude and thin-edge
 * operators, binary morphology over the five-pixel cross (a pixel and its
 * four direct neighbours), small image utilities, and the region set's
 * slot helpers. Each call is a plain function of its arguments: no state, no
 * allocation, nothing printed and nothing returned but the counts. A null
 * image, buffer or set, or a frame that is not positive, makes a call do
 * nothing (counts: 0).
 *
 * Buffers are row-major without padding (stride = width) and frame-sized.
 * Rectangles are inclusive on both corners.
 */
#ifndef BGFG_OPS_H
#define BGFG_OPS_H

#include "bgfg.h"

QCV_EXTERN_C_BEGIN

/* ---- Gradient, magnitude and thin edges of 8-bit luminance ----
 * Gradient buffers hold two signed bytes per pixel (gx first): gx =
 * (I(x-1, y) - I(x+1, y)) >> 1, gy = (I(x, y-1) - I(x, y+1)) >> 1;
 * magnitude = |gx| + |gy| in 8 bits. Every operator first adjusts its
 * rectangle (x, y, w, h) with round_parameters; gradients and magnitudes
 * are written for its inner pixels (a one-pixel margin), edges for its core
 * pixels (two pixels): the magnitude with bit 0 cleared where it exceeds the
 * threshold and both neighbours along the gradient, else 0. */

/* Grows the rectangle by 2 pixels a side to even sizes of at least 8 (where
 * the frame allows), kept inside the height x width frame. */
BGFG_API void round_parameters(int32_t *y, int32_t *x, int32_t *h, int32_t *w, int32_t height,
                               int32_t width);
BGFG_API void BGFG_canny_calc_gradient(const uint8_t *source, int8_t *gradient, int32_t x,
                                       int32_t y, int32_t w, int32_t h, int32_t width,
                                       int32_t height);
BGFG_API void BGFG_canny_calc_gradmag(const uint8_t *source, int8_t *gradient, uint8_t *magnitude,
                                      int32_t x, int32_t y, int32_t w, int32_t h, int32_t width,
                                      int32_t height);
BGFG_API void BGFG_canny_calc_magonly(const uint8_t *source, uint8_t *magnitude, int32_t x,
                                      int32_t y, int32_t w, int32_t h, int32_t width,
                                      int32_t height);
/* The same on a source of signed 8-bit values. */
BGFG_API void BGFG_canny_calc_magonly2(const int8_t *source, uint8_t *magnitude, int32_t x,
                                       int32_t y, int32_t w, int32_t h, int32_t width,
                                       int32_t height);
/* The magnitude from an existing gradient. */
BGFG_API void BGFG_canny_calc_magnitude(const int8_t *gradient, uint8_t *magnitude, int32_t x,
                                        int32_t y, int32_t w, int32_t h, int32_t width,
                                        int32_t height);
BGFG_API void BGFG_canny_non_max_supp(const int8_t *gradient, const uint8_t *magnitude,
                                      uint8_t *edges, int32_t x, int32_t y, int32_t w, int32_t h,
                                      int32_t width, int32_t height, int32_t threshold);
/* With a source (may be null): gradient and magnitude from it; without: the
 * magnitude from the gradient. Then the edges. */
BGFG_API void BGFG_canny_process2(const uint8_t *source, int8_t *gradient, uint8_t *magnitude,
                                  uint8_t *edges, int32_t x, int32_t y, int32_t w, int32_t h,
                                  int32_t width, int32_t height, int32_t threshold);
/* Gradient, magnitude and edges in one pass. */
BGFG_API void BGFG_canny_process(const uint8_t *source, int8_t *gradient, uint8_t *magnitude,
                                 uint8_t *edges, int32_t x, int32_t y, int32_t w, int32_t h,
                                 int32_t width, int32_t height, int32_t threshold);
/* The two above on the source rectangle smoothed in place with the binomial
 * kernel first; work holds three frame rows (3 x width bytes). */
BGFG_API void BGFG_canny_calc_gradient_s(uint8_t *source, int8_t *gradient, int32_t x, int32_t y,
                                         int32_t w, int32_t h, int32_t width, int32_t height,
                                         uint8_t *work);
BGFG_API void BGFG_canny_process_s(uint8_t *source, int8_t *gradient, uint8_t *magnitude,
                                   uint8_t *edges, int32_t x, int32_t y, int32_t w, int32_t h,
                                   int32_t width, int32_t height, int32_t threshold, uint8_t *work);

/* ---- Morphology of 0/255 masks ----
 * Source, destination and temporary are three distinct images of the
 * destination's size. The binarising operators take any nonzero pixel as
 * foreground (255 in their border copies); the others copy borders
 * unchanged. Two-pass operators write rows 1 to H-3 of the destination. */

/* Pass k (source to temporary, then temporary to destination) writes a_k
 * where the cross sums to s_k, else b_k. */
BGFG_API void morph_de_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp, int32_t s1,
                             int32_t a1, int32_t b1, int32_t s2, int32_t a2, int32_t b2);
BGFG_API void BGFG_morph_close_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
BGFG_API void BGFG_morph_open_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
BGFG_API void BGFG_morph_dilate2_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
BGFG_API void BGFG_morph_erode2_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
BGFG_API void BGFG_morph_close_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
BGFG_API void BGFG_morph_open_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
/* At least 3 of the 5 cross pixels, then a dilation: removes specks. */
BGFG_API void BGFG_morph_open_image2(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
BGFG_API void BGFG_morph_dilate2_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
BGFG_API void BGFG_morph_erode2_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
/* With o the OR of the cross: 255 where o has a bit of mask_a, else 254
 * where it has a bit of mask_b, else 0; twice, or once below. */
BGFG_API void BGFG_morph_dilate2_image_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp,
                                           uint32_t mask_b, uint32_t mask_a);
BGFG_API void BGFG_morph_dilate_image(const GRAYIMAGE *src, GRAYIMAGE *dst);
BGFG_API void BGFG_morph_erode_image(const GRAYIMAGE *src, GRAYIMAGE *dst);
BGFG_API void BGFG_morph_dilate_image_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, uint32_t mask_b,
                                          uint32_t mask_a);
/* Zeroes the bands that a translation by shift leaves without data: for
 * dy > 0 the last dy rows, for dy < 0 the first -dy + 1 rows; columns
 * alike. */
BGFG_API void GRAYIMAGE_remove_bound_foreground(GRAYIMAGE *img, QPOINT shift);

/* ---- Image utilities ----
 * Whole-image operators run over 4 x ((width x height) >> 2) pixels of the
 * image named; rectangles must lie inside the image. */

/* Binomial (1, 2, 1) smoothing of the interior in place; work holds
 * width x height bytes. */
BGFG_API void BGFG_gauss_smooth_image(int32_t width, int32_t height, uint8_t *data, uint8_t *work);
/* Edge sharpness of p against its smoothed copy q over the central region
 * (an eighth of the size in from each side): m gets about 256 d / g per
 * pixel whose gradient g is at least t (d = |p - q| - n, at least 0);
 * out (may be null) gets the share of such pixels and their mean sharpness,
 * both in thousandths. */
BGFG_API void BGFG_calc_image_sharpness(const GRAYIMAGE *p, const GRAYIMAGE *q, GRAYIMAGE *m,
                                        int32_t *out, int32_t t, int32_t n);
/* Nonzero pixels of the rectangle (with a bit of mask). */
BGFG_API int32_t BGFG_calc_region_fgnum(const GRAYIMAGE *img, const QRECT *rect);
BGFG_API int32_t BGFG_calc_region_fgnum_bit(const GRAYIMAGE *img, const QRECT *rect, uint32_t mask);
/* Over the rectangle: na pixels with bit_a, sa those of them without bit_z;
 * nb and sb likewise for bit_b. */
BGFG_API void BGFG_calc_region_gradient_likehood(const GRAYIMAGE *img, const QRECT *rect,
                                                 uint32_t bit_a, uint32_t bit_b, uint32_t bit_z,
                                                 int32_t *na, int32_t *sa, int32_t *nb,
                                                 int32_t *sb);
/* dst := src AND mask (count from dst). */
BGFG_API void BGFG_GRAYIMAGE_clone_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, uint32_t mask);
/* Every nonzero pixel := the low byte of value. */
BGFG_API void BGFG_GRAYIMAGE_binarys(GRAYIMAGE *img, uint32_t value);
/* Positions where a and b differ, over every pixel of b. */
BGFG_API int32_t BGFG_GRAYIMAGE_compare(const GRAYIMAGE *a, const GRAYIMAGE *b);
/* out := 255 where a is nonzero and b is zero, else 0 (count from out). */
BGFG_API void BGFG_GRAYIMAGE_subtractb(const GRAYIMAGE *a, const GRAYIMAGE *b, GRAYIMAGE *out);
/* b := 255 where bit 0 of a is set and b is nonzero, else 0. */
BGFG_API void BGFG_and_images_onbit0(const GRAYIMAGE *a, GRAYIMAGE *b);
/* b := 255 where bit 0 of a is set, else 0. */
BGFG_API void BGFG_binary_images_onbit0(const GRAYIMAGE *a, GRAYIMAGE *b);
/* 1 when every pixel is 0 or 255, else 0. */
BGFG_API int32_t BGFG_check_binary(const GRAYIMAGE *img);

/* ---- The detected-region set ---- */

/* 1 when no slot (1 to 62) can be handed out. */
BGFG_API int32_t BGFG_DETECTED_REGION_SET_is_empty(const BGFG_DETECTED_REGION_SET *set);
/* Frees the slot: clears its flags word and lowers the count and the next
 * free index. Slots outside 1 to 62 or already free are ignored. */
BGFG_API void BGFG_DETECTED_REGION_SET_free(BGFG_DETECTED_REGION_SET *set, int32_t slot);
/* Zeroes the contents of the four buffers; pointers and sizes stay. */
BGFG_API void SMODULE_SPECIAL_DATA_clear(SMODULE_SPECIAL_DATA *data);

QCV_EXTERN_C_END

#endif
