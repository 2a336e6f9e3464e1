// Assignment of regions to targets from the match coefficient matrix.
#include <cstring>

#include "tracker/matching.h"

namespace dtca {
namespace {

constexpr int32_t kRetries = 2;

using tracking::above_positive;
using tracking::above_zero;

// Slot with the largest cell above 0 in column i among targets outside
// collision groups (first wins ties); -1 when none.
int32_t best_target(MOTION_TRACKER &m, int32_t i) {
    int32_t best = -1;
    for (int32_t k = 0; k < kTargetSlots; ++k) {
        if (track_of(m, k).collision_group == nullptr && above_zero(m.match_coef[k][i]) &&
            (best < 0 || above_positive(m.match_coef[k][i], m.match_coef[best][i]))) {
            best = k;
        }
    }
    return best;
}

// value is a cell above 0.
bool another_region_prefers(MOTION_TRACKER &m, int32_t k, float value) {
    for (int32_t j = kFirstRegion; j <= kLastRegion; ++j) {
        if (above_positive(m.match_coef[k][j], value)) {
            return true;
        }
    }
    return false;
}

void accept(MOTION_TRACKER &m, int32_t k, int32_t i, float value) {
    feature_of(m, i).matched_slot = k;
    track_of(m, k).match_coef = value;
    track_of(m, k).match_region = i;
}

void match_region(MOTION_TRACKER &m, int32_t i) {
    int32_t budget = kRetries;
    for (;;) {
        const int32_t k = best_target(m, i);
        if (k < 0) {
            return;
        }
        const float value = m.match_coef[k][i];
        if (value < m.param->min_match_coef_high) {
            return;
        }
        if (another_region_prefers(m, k, value)) {
            // Another region wants this target more: try the next best,
            // twice at most, then take it anyway.
            m.match_coef[k][i] = 0.0f;
            if (budget > 0) {
                --budget;
                continue;
            }
        }
        accept(m, k, i, value);
        return;
    }
}

} // namespace

void M_MatchRegionToObject(MOTION_TRACKER &m) {
    for_each_region(regions_of(m), [&](int32_t i, BGFG_DETECTED_REGION &) {
        if (feature_of(m, i).collision_group == nullptr) {
            match_region(m, i);
        }
    });
    if (m.param->collision_split != 0) {
        MatchRegionToSplitObject(m);
    }
}

} // namespace dtca
