// Labelling, merging, filtering and removal on the detected-region set.
// The label image is the one of the result record that holds the set:
// 0 background, 255 unlabelled foreground, 1..62 a region's pixel, any other
// value the pass value of a labelling pass that gave the pixel to no region.
#ifndef BGFG_REGIONS_REGION_SET_OPS_H
#define BGFG_REGIONS_REGION_SET_OPS_H

#include "params/detector_params.h"
#include "result/result.h"

namespace bgfg {

constexpr uint8_t kUnlabelled = 255;

// Labels the 255-pixels inside rect in 4-connected runs (record[4] keeps
// the final smallest pixel count).
void BGFG_extract_regionset(LabelParams *record, BGFG_DETECTED_REGION_SET *set, const QRECT *rect,
                            uint8_t pass);
// Merges the regions of slots first..end-1 that took part in the pass.
void BGFG_merge_regionset(MergeParams *record, BGFG_DETECTED_REGION_SET *set, int32_t first,
                          int32_t end, uint8_t pass);
// Removes implausible regions; the others get their output kind.
void BGFG_filter_regionset(const FilterParams *record, BGFG_DETECTED_REGION_SET *set);
// The first column from x to right (inclusive) of a label row whose byte is
// unlabelled, or right + 1 when there is none.
int32_t next_unlabelled(const uint8_t *row, int32_t x, int32_t right);
// The first column from x to right whose byte is not unlabelled, or
// right + 1.
int32_t unlabelled_end(const uint8_t *row, int32_t x, int32_t right);
// Relabels region s's pixels to u and frees its slot; a protected region is
// left alone.
void BGFG_remove_region_helper(BGFG_DETECTED_REGION_SET *set, int32_t slot, uint8_t u);

} // namespace bgfg

#endif
