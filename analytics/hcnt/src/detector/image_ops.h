// Image and region operations of the head detector, on one-byte images whose
// row stride is their width.
#ifndef HCNT_DETECTOR_IMAGE_OPS_H
#define HCNT_DETECTOR_IMAGE_OPS_H

#include <cstdint>

#include "qcvcore.h"
#include "result/result.h"

namespace hcnt {

// Separable [1 2 1]/4 smoothing in place; the border rows and columns keep
// their values. work has the image's size.
void gauss_smooth_image(int32_t width, int32_t height, uint8_t *image, uint8_t *work);

// What a mask's pixels may hold: any value, nonzero marking, or only 0 and
// 255, which the dilation need not binarise.
enum class MaskValues { any, binary };

// Dilation by the 3x3 cross, twice: 255 within city-block distance 2 of a
// nonzero source pixel. src and dst may be the same image.
void morph_dilate2_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *work,
                         MaskValues source = MaskValues::any);

// Labels the 255 pixels of head_mask into 4-connected regions of state 3
// inside area (inclusive; whole image when null). The set is cleared by the
// caller. Size limits rise when the set overflows.
void hcnt_extract_regionset(GRAYIMAGE *head_mask, int32_t min_side, int32_t min_count,
                            int32_t count_step, int32_t count_cap, HCNT_REGION_SET *set,
                            const QRECT *area);

// Relabels the region's pixels to new_label and frees the region.
void remove_region_helper(GRAYIMAGE *head_mask, HCNT_REGION_SET *set, int32_t index,
                          uint8_t new_label);

// Removes overlapping heads: the smaller region (by pixel count) goes.
void check_circles_unique(GRAYIMAGE *head_mask, HCNT_REGION_SET *set, int32_t ratio);
// The same, but the lower classifier score goes and the mask is not touched.
void check_circles_unique2(HCNT_REGION_SET *set, int32_t ratio);

} // namespace hcnt

#endif
