// First two stages of a frame: region features, then every target's
// predicted position from its velocity.
#include <cstring>

#include "engine/float_int.h"
#include "tracker/motion_tracker.h"

namespace dtca {

void M_FeatureExtraction(MOTION_TRACKER &m) {
    const TRACKER_PARAM &p = *m.param;
    // Clears the result of the last assignment. A target that no region takes in this frame
    // therefore keeps a coefficient of 0 and region 0, which means no match.
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &) {
        MOTION_TRACK_DATA &t = track_of(m, k);
        t.match_coef = 0.0f;
        t.match_region = 0;
        t.age += 1;
        t.unit_distance = tracking::calc_tgt_unit_distance(p.dis_crl_coef, t.rect);
    });
    BGFG_DETECTED_REGION_SET &set = regions_of(m);
    for (int32_t i = 0; i < kRegionSlots; ++i) {
        // Only slots in use are cleared, so an empty slot may still hold old features; readers
        // have to check the region's flags first, as the split search does.
        if (set.region[i].flags != 0) {
            std::memset(&feature_of(m, i), 0, sizeof(DREGION_FEATURE));
        }
    }
    const BGFG_RESULT &detector = *m.result->detector_result;
    // One width and height, those of the label image, serve for both planes.
    const tracking::RegionImages images{detector.luminance->data, detector.labels->data,
                                        detector.labels->width, detector.labels->height};
    for_each_region(set, [&](int32_t i, BGFG_DETECTED_REGION &region) {
        DREGION_FEATURE &f = feature_of(m, i);
        f.kind = region.kind;
        f.rect = region_rect(region);
        f.stamp = m.result->detector_words.stamp;
        tracking::cal_dregion_feature_gray(images, f.rect, region.label, p.traject_use_bottom,
                                           &f.hist, &f.pos);
    });
}

void M_PredictOldObject(MOTION_TRACKER &m) {
    const DetectorWords &words = m.result->detector_words;
    // Stamps count frames, so a gap of 2 at 40 ms each gives 80 ms. With a velocity of 50 pixels
    // per second the displacement is 80 * 50 / 1000 = 4 pixels.
    const int32_t dt =
        static_cast<int32_t>(words.stamp - words.prev_stamp) * m.param->frame_duration; // ms
    for_each_target(targets_of(m), [&](int32_t k, TRACKED_TARGET &target) {
        MOTION_TRACK_DATA &t = track_of(m, k);
        // Must be fetched before the count goes up, or it would be the reserved point, which holds
        // no data for this frame yet.
        const TRAJECTORY_POINT &newest = point_back(target, 0);
        target.traject_count += 1; // reserves this frame's point
        t.disp_x = (static_cast<float>(dt) * t.velocity[0]) / 1000.0f;
        t.disp_y = (static_cast<float>(dt) * t.velocity[1]) / 1000.0f;
        if (observed(target.status)) {
            // Matched at its last update: start again from the measurement.
            t.pred_fx = t.disp_x + newest.center.x;
            t.pred_fy = t.disp_y + newest.center.y;
        } else {
            // Without a measurement the prediction builds on the previous one, so the target
            // coasts: from 100 with a step of 4 it goes to 104, 108, 112.
            t.pred_fx += t.disp_x;
            t.pred_fy += t.disp_y;
        }
        t.pred_pos.x =
            static_cast<int16_t>(engine::saturate_to_i32(static_cast<double>(t.pred_fx) + 0.5));
        t.pred_pos.y =
            static_cast<int16_t>(engine::saturate_to_i32(static_cast<double>(t.pred_fy) + 0.5));
    });
}

} // namespace dtca
