/*
 * Builds, configures, runs and frees the head tracker as three nested levels, the outer ones
 * passing calls inward. Initialisation takes two pools and hangs one record on each target and
 * region slot of the result, so the stages can reach their data from the slot. Configuration has
 * to precede tracking, because the motion level works through a pointer to the parameter block one
 * level up and skips frames while it is null. A tracked frame then runs six stages in a fixed
 * order that share the hung records, the match coefficients and the result's slots.
 */
#include "tracker/head_tracker.h"

#include <cstring>

#include "engine/pool_block.h"
#include "tracker/tracker_config.h"

namespace hcnt {
namespace {

// Slot i is paired with record i of its pool. The size stored beside the pointer lets the result's
// clear functions zero the record: freeing target 5 blanks track_pool[5].
void hang_records(HCNT_MOTION_TRACKER &m, bool attach) {
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        auto &pair = m.result->targets.slots[i].special_data.pair[kTrackerPair];
        pair.buffer = attach ? &m.track_pool[i] : nullptr;
        pair.size = attach ? sizeof(HCNT_TRACK_DATA) : 0;
    }
    for (int32_t i = 0; i < kRegionSlots; ++i) {
        auto &pair = m.result->regions.regions[i].special_data.pair[kTrackerPair];
        pair.buffer = attach ? &m.feature_pool[i] : nullptr;
        pair.size = attach ? sizeof(HCNT_REGION_FEATURE) : 0;
    }
}

} // namespace

bool hcnt_initialize_motion_tracker_i(HCNT_MOTION_TRACKER &m, MM_MANAGER *mgr,
                                      HCNT_RESULT *result) {
    memset(&m, 0, sizeof m);
    m.mgr = mgr;
    m.result = result;
    m.track_pool = engine::take<HCNT_TRACK_DATA>(mgr, kTargetSlots);
    m.feature_pool = engine::take<HCNT_REGION_FEATURE>(mgr, kRegionSlots);
    if (m.track_pool == nullptr || m.feature_pool == nullptr) {
        // One of the two pools may have been had, and this gives it back. The record was zeroed at
        // the start, so the other pointer is null rather than stray.
        hcnt_terminate_motion_tracker_i(m);
        return false;
    }
    hang_records(m, true);
    return true;
}

void hcnt_start_motion_tracker_i(HCNT_MOTION_TRACKER &m) {
    // Target IDs begin again from a zero counter. The parameter pointer is kept, so a
    // configuration made before Start stays in force.
    m.id_counter = 0;
    memset(m.match_coef, 0, sizeof m.match_coef);
    if (m.track_pool != nullptr && m.feature_pool != nullptr) {
        memset(m.track_pool, 0, kTargetSlots * sizeof(HCNT_TRACK_DATA));
        memset(m.feature_pool, 0, kRegionSlots * sizeof(HCNT_REGION_FEATURE));
    }
}

void hcnt_terminate_motion_tracker_i(HCNT_MOTION_TRACKER &m) {
    if (m.result != nullptr) {
        // Unhang before the release below, or a later clear of the result would write into freed
        // memory.
        hang_records(m, false);
    }
    engine::release_block(m.mgr, m.track_pool);
    engine::release_block(m.mgr, m.feature_pool);
    memset(&m, 0, sizeof m);
}

void hcnt_process_motion_tracker_i(HCNT_MOTION_TRACKER &m) {
    // Without a previous stamp there is no time step to predict over: a host
    // whose stamps start at 0 has its first two processed frames untracked.
    if (m.result->prev_stamp == 0 || m.param == nullptr || m.track_pool == nullptr ||
        m.feature_pool == nullptr) {
        return;
    }
    // The order matters: coefficients compare measured features with predicted positions, matching
    // picks from those coefficients, and the last stage creates targets for regions still left
    // with matched_slot 0.
    HCNT_FeatureExtraction(m);
    HCNT_PredictOldObject(m);
    HCNT_CalculateMatchCoefficient(m);
    HCNT_MatchRegionToObject(m);
    HCNT_UpdatTargetInfo(m);
    HCNT_PostTrackingProcess(m);
}

bool hcnt_initialize_target_tracker_i(HCNT_TARGET_TRACKER &t, MM_MANAGER *mgr,
                                      HCNT_RESULT *result) {
    memset(&t, 0, sizeof t);
    t.mgr = mgr;
    t.result = result;
    return hcnt_initialize_motion_tracker_i(t.motion, mgr, result);
}

void hcnt_config_target_tracker_i(HCNT_TARGET_TRACKER &t, const HCNT_TRACKER_PARAM &block) {
    // Conversion works on a fresh copy each time, so configuring again never converts times that
    // are already in frames.
    t.param = block;
    convert_tracker_times(&t.param);
    // Points into t itself, so the target tracker must stay at its address while the motion
    // tracker is in use.
    t.motion.param = &t.param;
}

void hcnt_terminate_target_tracker_i(HCNT_TARGET_TRACKER &t) {
    hcnt_terminate_motion_tracker_i(t.motion);
    memset(&t, 0, sizeof t);
}

HCNT_TRACKER *HCNT_TRACKER_Initialize(HCNT_RESULT *result, MM_MANAGER *mgr) {
    engine::PoolBlock<HCNT_TRACKER> layer(mgr);
    engine::PoolBlock<HCNT_TARGET_TRACKER> t(mgr);
    if (!layer || !t || !hcnt_initialize_target_tracker_i(*t, mgr, result)) {
        return nullptr;
    }
    // Ownership leaves the guards only once everything has been built; an earlier return hands the
    // blocks back.
    layer->tracker = t.hand_on();
    return layer.hand_on();
}

void HCNT_TRACKER_Config(HCNT_TRACKER *layer, const HCNT_PARAM_HOLDER *holder) {
    if (layer == nullptr || holder == nullptr) {
        return;
    }
    HCNT_TRACKER_PARAM block;
    build_tracker_param(holder, &block);
    hcnt_config_target_tracker_i(*layer->tracker, block);
}

void HCNT_TRACKER_Start(HCNT_TRACKER *layer) {
    if (layer != nullptr) {
        hcnt_start_motion_tracker_i(layer->tracker->motion);
    }
}

int32_t HCNT_TRACKER_Process(HCNT_TRACKER *layer) {
    if (layer != nullptr) {
        hcnt_process_motion_tracker_i(layer->tracker->motion);
    }
    // Also 1 for a null layer or a skipped frame, so the value does not tell whether tracking ran.
    return 1;
}

int32_t HCNT_TRACKER_PostProcess(HCNT_TRACKER *) { return 1; }

void HCNT_TRACKER_Stop(HCNT_TRACKER *) {}

int32_t HCNT_TRACKER_GetDbgInfo(HCNT_TRACKER *, char *) { return 0; }

void HCNT_TRACKER_Terminate(HCNT_TRACKER *layer) {
    if (layer == nullptr) {
        return;
    }
    // Read the manager first: terminating the target tracker zeroes the record that holds it, and
    // both releases below need it.
    MM_MANAGER *mgr = layer->tracker->mgr;
    hcnt_terminate_target_tracker_i(*layer->tracker);
    engine::release_block(mgr, layer->tracker);
    engine::release_block(mgr, layer);
}

} // namespace hcnt
