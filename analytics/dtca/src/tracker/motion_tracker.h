// The motion tracker: turns each frame's detected regions into tracked
// targets through a fixed chain of stages, one file each:
//   features and prediction, collision, matching, region merging,
//   mean-shift assistance, target update, post-tracking.
// Its working records are allocated once and never per frame.
#ifndef DTCA_TRACKER_MOTION_TRACKER_H
#define DTCA_TRACKER_MOTION_TRACKER_H

#include <cstdint>

#include "clbrvana.h"
#include "result/dtca_result.h"
#include "tracker/track_records.h"
#include "tracker/tracker_params.h"

namespace dtca {

constexpr int32_t kRegionSlots = BGFG_REGION_SLOTS;
constexpr int32_t kFirstRegion = 1;
constexpr int32_t kLastRegion = BGFG_MAX_REGIONS;

struct MOTION_TRACKER {
    MM_MANAGER *mm;
    DTCA_RESULT *result;
    const TRACKER_PARAM *param;
    float match_coef[kTargetSlots][kRegionSlots]; // [target slot][region index]
    uint32_t id_counter;                          // the last target ID handed out
    MOTION_TRACK_DATA *track_pool;                // one per target slot
    COLLISION_GROUP_SET *collision_buffer;
    DREGION_FEATURE *feature_pool; // one per region slot
    GRAYIMAGE *prev_gray;
    GRAYIMAGE *prev_labels;
};

inline MOTION_TRACK_DATA &track_of(MOTION_TRACKER &m, int32_t slot) { return m.track_pool[slot]; }
inline DREGION_FEATURE &feature_of(MOTION_TRACKER &m, int32_t index) {
    return m.feature_pool[index];
}
inline BGFG_DETECTED_REGION_SET &regions_of(MOTION_TRACKER &m) { return *m.result->region_set; }
inline TRACKED_TARGET_SET &targets_of(MOTION_TRACKER &m) { return m.result->targets; }

// Visits the regions in use, 1..62 in order, until the set's count is seen.
template <typename F>
void for_each_region(BGFG_DETECTED_REGION_SET &set, F &&visit) {
    uint32_t seen = 0;
    for (int32_t i = kFirstRegion; i <= kLastRegion && seen < set.count; ++i) {
        if (set.region[i].flags != 0) {
            ++seen;
            visit(i, set.region[i]);
        }
    }
}

// Visits the targets in use, slots 0..63 in order, until the set's count is
// seen.
template <typename F>
void for_each_target(TRACKED_TARGET_SET &set, F &&visit) {
    int32_t seen = 0;
    for (int32_t k = 0; k < kTargetSlots && seen < set.count; ++k) {
        if (set.slots[k].in_use != 0) {
            ++seen;
            visit(k, set.slots[k]);
        }
    }
}

// Stages of one frame.
void M_FeatureExtraction(MOTION_TRACKER &m);
void M_PredictOldObject(MOTION_TRACKER &m);

} // namespace dtca

#endif
