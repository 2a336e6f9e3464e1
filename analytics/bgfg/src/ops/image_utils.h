// Small image operations of the detector's stages.
//
// Images are 8-bit GRAYIMAGEs with stride = width. Whole-image operators
// run over 4 * ((width * height) >> 2) pixels of the image named in their
// comment (every pixel for the detector's even frame sizes). Rectangles are
// inclusive and must lie inside the image.
#ifndef BGFG_OPS_IMAGE_UTILS_H
#define BGFG_OPS_IMAGE_UTILS_H

#include <cstring>

#include "imaging/words.h"
#include "qcvcore.h"

namespace bgfg {

// Binomial smoothing of the interior in place; work holds width x height
// bytes.
void BGFG_gauss_smooth_image(int32_t width, int32_t height, uint8_t *data, uint8_t *work);

// Edge sharpness of P against its smoothed copy Q over the central region
// (an eighth of the size in from each side, and never the outer pixel ring):
// M gets about 256 d / g per edge pixel (g >= T; T is at least 1), out[0]
// the share of edge pixels in thousandths, out[1] the mean sharpness in
// thousandths of 256; both -1 for an image too small to have the region.
void BGFG_calc_image_sharpness(const GRAYIMAGE *p, const GRAYIMAGE *q, GRAYIMAGE *m, int32_t *out,
                               int32_t t, int32_t n);

// The same measure of P against the copy that BGFG_gauss_smooth_image would
// make of it, without making it, and without a map. The smoothed value is
// formed only where the gradient reaches T, the only pixels that read it;
// after a row where a quarter of the pixels or more did, and where P's width
// is a multiple of 4 and P and WORK (at least four of P's rows; may be null)
// start on a word, the row's smoothed values are formed in WORK a word at a
// time instead.
void BGFG_calc_smoothing_sharpness(const GRAYIMAGE *p, GRAYIMAGE *work, int32_t *out, int32_t t,
                                   int32_t n);

// The region the sharpness measure reads (inclusive; empty when x1 < x0).
QRECT sharpness_region(int32_t width, int32_t height);

int32_t BGFG_calc_region_fgnum(const GRAYIMAGE *img, const QRECT *rect);
int32_t BGFG_calc_region_fgnum_bit(const GRAYIMAGE *img, const QRECT *rect, uint32_t mask);
// na: pixels with bit a, sa: those of them without bit z; nb, sb likewise.
void BGFG_calc_region_gradient_likehood(const GRAYIMAGE *img, const QRECT *rect, uint32_t bit_a,
                                        uint32_t bit_b, uint32_t bit_z, int32_t *na, int32_t *sa,
                                        int32_t *nb, int32_t *sb);

void BGFG_GRAYIMAGE_clone_bit(const GRAYIMAGE *src, GRAYIMAGE *dst,
                              uint32_t mask); // count from dst
void BGFG_GRAYIMAGE_binarys(GRAYIMAGE *img, uint32_t value);
int32_t BGFG_GRAYIMAGE_compare(const GRAYIMAGE *a, const GRAYIMAGE *b); // over b, every pixel
void BGFG_GRAYIMAGE_subtractb(const GRAYIMAGE *a, const GRAYIMAGE *b, GRAYIMAGE *out);
void BGFG_and_images_onbit0(const GRAYIMAGE *a, GRAYIMAGE *b);
void BGFG_binary_images_onbit0(const GRAYIMAGE *a, GRAYIMAGE *b);
// dst := 255 where src is nonzero, else 0, over dst's pixels; four pixels a
// step where both buffers are word-aligned.
void binarise_mask(const GRAYIMAGE *src, GRAYIMAGE *dst);

using imaging::load_word;
using imaging::store_word;
using imaging::word_aligned;

// 1 when every pixel is 0 or 255, else 0.
int32_t BGFG_check_binary(const GRAYIMAGE *img);

} // namespace bgfg

#endif
