// Removal of overlapping heads.
#include <algorithm>

#include "detector/image_ops.h"

namespace hcnt {
namespace {

// Two heads are one when their centres are closer than the sum of their
// radii less ratio percent of the smaller radius (ratio x m x 10 / 1024).
bool overlapping(const HCNT_REGION &a, const HCNT_REGION &b, int32_t ratio) {
    const int32_t m = std::min(a.radius, b.radius);
    const int64_t allowed = a.radius + b.radius - ((static_cast<int64_t>(ratio) * m * 10) >> 10);
    const int64_t dx = a.center.x - b.center.x;
    const int64_t dy = a.center.y - b.center.y;
    return dx * dx + dy * dy < allowed * allowed;
}

// Visits the pairs (i, j > i) of regions in use; remove(i, j) returns the
// index to drop, and the pair loop of i ends once i itself is gone.
template <typename Drop>
void for_overlapping_pairs(HCNT_REGION_SET *set, int32_t ratio, Drop drop) {
    for (int32_t i = 0; i < kLastRegion + 1; ++i) {
        for (int32_t j = i + 1; j < kRegionSlots && set->regions[i].flags != 0; ++j) {
            if (set->regions[j].flags != 0 &&
                overlapping(set->regions[i], set->regions[j], ratio)) {
                drop(i, j);
            }
        }
    }
}

} // namespace

void check_circles_unique(GRAYIMAGE *head_mask, HCNT_REGION_SET *set, int32_t ratio) {
    for_overlapping_pairs(set, ratio, [&](int32_t i, int32_t j) {
        const bool drop_i = set->regions[i].pixel_count < set->regions[j].pixel_count;
        remove_region_helper(head_mask, set, drop_i ? i : j, 0);
    });
}

void check_circles_unique2(HCNT_REGION_SET *set, int32_t ratio) {
    for_overlapping_pairs(set, ratio, [&](int32_t i, int32_t j) {
        const bool drop_i = set->regions[i].score < set->regions[j].score;
        HCNT_REGION_SET_free(set, drop_i ? i : j);
    });
}

} // namespace hcnt
