// Binary morphology of the detector's 8-bit masks over the five-pixel cross
// (a pixel and its four direct neighbours).
//
// Masks hold 0 and 255; the binarising operators take any nonzero pixel as
// foreground and write 255 for it in their border copies. Source,
// destination and temporary are distinct images of the destination's size.
// Images of fewer than 3 rows or columns only get their border copies.
#ifndef BGFG_OPS_MORPHOLOGY_H
#define BGFG_OPS_MORPHOLOGY_H

#include "qcvcore.h"

namespace bgfg {

// Two passes (source to temporary, temporary to destination) in one sweep,
// the second a row behind: pass k writes a_k where the cross sums to s_k,
// else b_k. Borders are copied unchanged.
void morph_de_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp, int32_t s1, int32_t a1,
                    int32_t b1, int32_t s2, int32_t a2, int32_t b2);
void BGFG_morph_close_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
void BGFG_morph_open_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
void BGFG_morph_dilate2_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
void BGFG_morph_erode2_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);

// Binarising two-pass operators.
void BGFG_morph_close_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
void BGFG_morph_open_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
// Majority (at least 3 of 5) then dilation: removes specks, keeps blocks.
void BGFG_morph_open_image2(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
void BGFG_morph_dilate2_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
void BGFG_morph_erode2_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp);
// Keeps two mask classes apart: with o the OR of the cross, 255 where o has
// a bit of mask_a, else 254 where it has a bit of mask_b, else 0.
void BGFG_morph_dilate2_image_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp,
                                  uint32_t mask_b, uint32_t mask_a);

// One-pass operators.
void BGFG_morph_dilate_image(const GRAYIMAGE *src, GRAYIMAGE *dst);
void BGFG_morph_erode_image(const GRAYIMAGE *src, GRAYIMAGE *dst);
void BGFG_morph_dilate_image_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, uint32_t mask_b,
                                 uint32_t mask_a);

// Zeroes the bands that a translation by (dx, dy) leaves without data: for
// dy > 0 the last dy rows, for dy < 0 the first -dy + 1 rows; columns alike.
// Bands are cut to the rows and columns that exist.
void GRAYIMAGE_remove_bound_foreground(GRAYIMAGE *img, QPOINT shift);

} // namespace bgfg

#endif
