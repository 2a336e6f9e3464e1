/*
 * Runs the tracking stage from one pool block that holds the parameters and the motion tracker.
 * Configuration layers the built-in text, the holder's text and then the scene values, and turns
 * times into frames last. Each processing call first gives the detected regions a calibrated area,
 * or drops them, and then runs the motion tracker on what is left. Initialization comes first,
 * then configuration, because processing reads the parameters and the scene pointer that
 * configuration stores.
 */
#include "tracker/target_tracker.h"

#include <cstring>
#include <initializer_list>

#include "engine/float_int.h"
#include "engine/pool_block.h"

namespace dtca {
namespace {

constexpr int32_t kFixedAreaFrom = 100; // REMOVE_CALB_FAIL_DREGION of 100 and more: a fixed area
// Bit 0 or any of bits 2 to 6 is enough to set motion_functions; bit 1 is left out, so an enacode
// of 0x02 gives 0 and 0x06 gives 1.
constexpr uint32_t kMotionFunctions = 0x7D;

bool scene_value(int32_t v) { return v != kSceneKeepText; }
// The marker is compared after conversion to int32, so every float that converts to it keeps the
// text value.
bool scene_value(float v) { return engine::saturate_to_i32(v) != kSceneKeepText; }

// Scene Advance values that replace their tracker keys.
void apply_scene(const DTCAVANA_TRACKER &s, TRACKER_PARAM &p) {
    struct IntKey {
        int32_t value;
        int32_t *key;
    };
    // clang-format off
    const IntKey ints[] = {
        {s.merge_dregion, &p.merge_dregion}, {s.time_cal_velocity, &p.time_calculate_velocity},
        {s.traject_use_bottom, &p.traject_use_bottom}, {s.init_min_frmcnt, &p.stable_min_frmcnt},
        {s.init_min_time, &p.stable_min_time}, {s.collision_split, &p.collision_split},
        {s.refined_target_display, &p.refined_tgt_display}, {s.stable_occlusion_time, &p.stable_occlusion_time},
        {s.stable_valid_ratio, &p.stable_valid_ratio}, {s.stable_trend_ratio, &p.stable_trend_ratio},
        {s.stable_trdis_mode, &p.stable_trdis_mode}, {s.stable_shape_ratio, &p.stable_shape_ratio},
        {s.stable_min_distance, &p.stable_min_distance}, {s.stable_max_distance, &p.stable_max_distance},
        {s.stable_dont_mode, &p.stable_dont_mode}, {s.stable_dwh_ratio, &p.stable_dwh_ratio},
        {s.stable_dis1_ratio, &p.stable_dis1_ratio}, {s.stable_dis2_ratio, &p.stable_dis2_ratio},
        {s.meanshift_assistance, &p.meanshift_assistance}, {s.head_trend, &p.head_trend},
    };
    // clang-format on
    for (const IntKey &k : ints) {
        // stable_min_time and stable_occlusion_time are still milliseconds here, so this has to
        // run before config_target_tracker_i divides them.
        if (scene_value(k.value)) {
            *k.key = k.value;
        }
    }
    if (scene_value(s.min_match_coef_low)) {
        p.min_match_coef_low = s.min_match_coef_low;
    }
    if (scene_value(s.min_match_coef_high)) {
        p.min_match_coef_high = s.min_match_coef_high;
    }
}

} // namespace

TARGET_TRACKER *TRACKER_Initialize(DTCA_RESULT *result, MM_MANAGER *mm) {
    auto *tracker = engine::take<TARGET_TRACKER>(mm);
    if (tracker == nullptr) {
        return nullptr;
    }
    // A failed motion setup goes straight to TRACKER_Terminate, which needs mm to release the
    // block; after the zeroing it meets no leftover pool contents.
    std::memset(tracker, 0, sizeof *tracker);
    tracker->mm = mm;
    tracker->result = result;
    if (!initialize_motion_tracker_i(tracker->motion, mm, result)) {
        TRACKER_Terminate(tracker);
        return nullptr;
    }
    return tracker;
}

void TRACKER_Config(TARGET_TRACKER *tracker, const DTCA_PARAM_HOLDER *holder) {
    TRACKER_PARAM block;
    const QDATBUF &text = holder->adv[kTrackerText];
    parse_tracker_paradata(text.data, text.data != nullptr ? text.length : 0, &block);
    const DTCAVANA_PARAM *scene = holder->scene->dtca;
    if (scene->advance.enable != 0) {
        apply_scene(scene->advance.tracker, block);
    }
    // The tracker's previous duration goes in as the second value, before config_target_tracker_i
    // overwrites it; on the first configuration it is 0.
    block.frame_duration =
        usable_frame_duration(holder->frame_duration, tracker->param.frame_duration);
    block.scene = holder->scene;
    block.motion_functions = (scene->enacode & kMotionFunctions) != 0 ? 1 : 0;
    config_target_tracker_i(tracker, block);
}

void config_target_tracker_i(TARGET_TRACKER *tracker, const TRACKER_PARAM &block) {
    tracker->param = block;
    TRACKER_PARAM &p = tracker->param;
    const int32_t d = p.frame_duration;
    // Whole-number division drops the remainder: 1000 becomes 25 at 40 ms a frame and 30 at 33 ms,
    // and a time shorter than one frame becomes 0. The duration must not be 0. Only the tracker's
    // copy changes, so the caller's block keeps its milliseconds.
    for (int32_t *ms :
         {&p.tm_static_time_min, &p.stable_occlusion_time, &p.stable_min_time, &p.stable_max_time,
          &p.stable_dont_time, &p.chg_stable_occlusion_time, &p.chg_stable_min_time}) {
        *ms /= d;
    }
    config_motion_tracker_i(tracker->motion, &tracker->param);
}

void TRACKER_Start(TARGET_TRACKER *tracker) { start_motion_tracker_i(tracker->motion); }

void TRACKER_Stop(TARGET_TRACKER *) {}

int32_t TRACKER_Process(TARGET_TRACKER *tracker) {
    const TRACKER_PARAM &p = tracker->param;
    BGFG_DETECTED_REGION_SET *set = tracker->result->region_set;
    const CLBRVANA_PARAM *calibration = p.scene != nullptr ? p.scene->clbr : nullptr;
    if (set == nullptr) {
        return 1;
    }
    for (int32_t i = 1; i <= BGFG_MAX_REGIONS; ++i) {
        BGFG_DETECTED_REGION &region = set->region[i];
        if (region.flags == 0) {
            continue;
        }
        // Without a calibration the status is -10, so setting 1 then drops every region in use.
        const int32_t status = FDEPTH_calc_dregion_area(calibration, &region);
        // From 100 up the setting itself becomes the area, calibrated or not: 150 gives each
        // region in use 150. Below that, values other than 1 keep a failed region with area 0.
        if (p.remove_calb_fail_dregion >= kFixedAreaFrom) {
            region.area = p.remove_calb_fail_dregion;
        } else if (p.remove_calb_fail_dregion == 1 && status != 0) {
            // A region that cannot be calibrated takes no part in tracking.
            region.flags = 0;
            set->count -= 1;
            // next_free keeps the lowest freed slot: 9 becomes 4 when region 4 is dropped, and
            // dropping 7 afterwards leaves it at 4.
            set->next_free = static_cast<uint32_t>(i) < set->next_free ? static_cast<uint32_t>(i)
                                                                       : set->next_free;
        }
    }
    process_motion_tracker_i(tracker->motion);
    return 1;
}

int32_t TRACKER_PostProcess(TARGET_TRACKER *) { return 1; }

void TRACKER_Terminate(TARGET_TRACKER *tracker) {
    if (tracker == nullptr) {
        return;
    }
    // Copied out first, because the memset wipes the field that the release needs.
    MM_MANAGER *mm = tracker->mm;
    terminate_motion_tracker_i(tracker->motion);
    std::memset(tracker, 0, sizeof *tracker);
    engine::release_block(mm, tracker);
}

int32_t FDEPTH_calc_dregion_area(const CLBRVANA_PARAM *calibration, BGFG_DETECTED_REGION *region) {
    region->area = 0;
    if (calibration == nullptr) {
        return -10;
    }
    double r1 = 0.0;
    double r2 = 0.0;
    // The foot is the middle of the box's bottom edge, with the half dropped: x0 100 and x1 141
    // give 120.
    const int32_t status = FDEPTH_get_point_resolution(calibration, (region->x0 + region->x1) >> 1,
                                                       region->y1, &r1, &r2);
    if (status == 0) {
        // r1 is a length per pixel, so it is squared for an area: 500 pixels at 0.5 give 125.
        // Results too large for int32 are capped.
        region->area = engine::saturate_to_i32(region->pixels * r1 * r1);
    }
    return status;
}

// Measures at the same foot point as FDEPTH_calc_dregion_area, but hands back the plain length per
// pixel and no status, so a caller sees a failure only as 0.
void FDEPTH_calc_dregion_resolution(const CLBRVANA_PARAM *calibration,
                                    const BGFG_DETECTED_REGION *region, double *out) {
    *out = 0.0;
    double r1 = 0.0;
    double r2 = 0.0;
    if (calibration != nullptr &&
        FDEPTH_get_point_resolution(calibration, (region->x0 + region->x1) >> 1, region->y1, &r1,
                                    &r2) == 0) {
        *out = r1;
    }
}

} // namespace dtca
