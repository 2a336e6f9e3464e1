// The motion tracker's life cycle and its chain of stages.
#include "tracker/motion_tracker.h"

#include <cstring>

#include "engine/pool_release.h"
#include "tracker/collision.h"
#include "tracker/matching.h"
#include "tracker/meanshift.h"
#include "tracker/post_tracking.h"
#include "tracker/region_merge.h"
#include "tracker/update.h"

namespace dtca {
namespace {

// Writes item[1] and leaves item[0] alone. A null buffer with size 0 detaches the record again.
void attach(SMODULE_SPECIAL_DATA &data, void *buffer, uint32_t size) {
    data.item[1].buffer = buffer;
    data.item[1].size = size;
}

} // namespace

// mm and result are stored before the first allocation, so after a false return
// terminate_motion_tracker_i can still find and release whatever was obtained. The memset forgets
// old pointers without releasing them, so a tracker that holds memory must be terminated first.
bool initialize_motion_tracker_i(MOTION_TRACKER &m, MM_MANAGER *mm, DTCA_RESULT *result) {
    std::memset(&m, 0, sizeof m);
    m.mm = mm;
    m.result = result;
    m.collision_buffer = engine::take<COLLISION_GROUP_SET>(mm);
    m.track_pool = engine::take<MOTION_TRACK_DATA>(mm, kTargetSlots);
    m.feature_pool = engine::take<DREGION_FEATURE>(mm, kRegionSlots);
    if (m.collision_buffer == nullptr || m.track_pool == nullptr || m.feature_pool == nullptr) {
        return false;
    }
    attach(result->targets.special_data, m.collision_buffer, sizeof(COLLISION_GROUP_SET));
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        attach(result->targets.slots[i].special_data, &m.track_pool[i], sizeof(MOTION_TRACK_DATA));
    }
    if (result->region_set != nullptr) {
        for (int32_t i = 0; i < kRegionSlots; ++i) {
            attach(result->region_set->region[i].special, &m.feature_pool[i],
                   sizeof(DREGION_FEATURE));
        }
    }
    // The chain stops at the first failure, so the mean-shift set-up runs only when both
    // previous-frame images exist.
    return GRAYIMAGE_create(&m.prev_gray, result->width, result->height, mm) != nullptr &&
           GRAYIMAGE_create(&m.prev_labels, result->width, result->height, mm) != nullptr &&
           initialize_meanshift_tracker_for_motion(m);
}

// Keeps the pointer, not a copy, so the parameters must stay alive while frames are processed.
// Until this is called, param is null and process_motion_tracker_i skips its stages.
void config_motion_tracker_i(MOTION_TRACKER &m, const TRACKER_PARAM *param) { m.param = param; }

// Zeroes the working records but keeps their memory. With id_counter at 0 the first target gets
// kFirstTargetId, because next_target_id lifts 1 into the valid range.
void start_motion_tracker_i(MOTION_TRACKER &m) {
    m.id_counter = 0;
    std::memset(m.match_coef, 0, sizeof m.match_coef);
    if (m.collision_buffer != nullptr) {
        std::memset(m.collision_buffer, 0, sizeof(COLLISION_GROUP_SET));
        std::memset(m.track_pool, 0, sizeof(MOTION_TRACK_DATA) * kTargetSlots);
        std::memset(m.feature_pool, 0, sizeof(DREGION_FEATURE) * kRegionSlots);
    }
    GRAYIMAGE_clear(&m.prev_gray);
    GRAYIMAGE_clear(&m.prev_labels);
}

int32_t process_motion_tracker_i(MOTION_TRACKER &m) {
    // A host whose first stamp is 0 is tracked from its third frame.
    if (m.result->detector_words.prev_stamp == 0 || m.param == nullptr || m.track_pool == nullptr) {
        return 1;
    }
    const TRACKER_PARAM &p = *m.param;
    M_FeatureExtraction(m);
    M_PredictOldObject(m);
    if (p.collision_split != 0) {
        M_SetCollision(m);
    }
    // Matching comes before region merging, because a merge is accepted only if it beats the
    // coefficient the target already holds, and merging comes before the target update, which then
    // sees the merged region.
    M_CalculateMatchCoefficient(m);
    M_MatchRegionToObject(m);
    if (p.merge_dregion != 0) {
        M_RegionMerge(m);
    }
    if (p.meanshift_assistance != 0) {
        M_MeanShiftTrackingAlgo(m);
    }
    M_UpdatTargetInfo(m);
    M_PostTrackingProcess(m);
    // Copied after the last stage, so the next frame finds this one as its previous frame, with
    // the labels as M_RegionMerge rewrote them.
    if (p.meanshift_assistance != 0) {
        GRAYIMAGE_clone(m.result->detector_result->luminance, &m.prev_gray);
        GRAYIMAGE_clone(m.result->detector_result->labels, &m.prev_labels);
    }
    return 1;
}

void terminate_motion_tracker_i(MOTION_TRACKER &m) {
    // The result outlives these pools, so its pointers into them are cleared before the memory
    // goes back.
    if (m.result != nullptr) {
        attach(m.result->targets.special_data, nullptr, 0);
        for (TRACKED_TARGET &t : m.result->targets.slots) {
            attach(t.special_data, nullptr, 0);
        }
        if (m.result->region_set != nullptr) {
            for (BGFG_DETECTED_REGION &r : m.result->region_set->region) {
                attach(r.special, nullptr, 0);
            }
        }
    }
    engine::release_block(m.mm, m.collision_buffer);
    engine::release_block(m.mm, m.track_pool);
    engine::release_block(m.mm, m.feature_pool);
    engine::release_image(&m.prev_gray, m.mm);
    engine::release_image(&m.prev_labels, m.mm);
    terminate_meanshift_tracker_for_motion(m);
    std::memset(&m, 0, sizeof m);
}

} // namespace dtca
