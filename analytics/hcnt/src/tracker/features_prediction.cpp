// The first two stages of a tracked frame: every head candidate measured,
// every head target's entry of this frame opened and its position predicted.
#include <cstring>

#include "engine/float_int.h"
#include "tracker/track_records.h"

namespace hcnt {

void HCNT_FeatureExtraction(HCNT_MOTION_TRACKER &m) {
    HCNT_RESULT &r = *m.result;
    for (HCNT_TARGET &t : r.targets.slots) {
        if (t.in_use != 0) {
            HCNT_TRACK_DATA &d = track_of(t);
            // 0 means no region. HCNT_MatchRegionToObject writes this only for targets that a
            // region chooses, so last frame's index would otherwise linger.
            d.match_region = 0;
            // Counts processed frames whether or not the head was found. create_targets starts it
            // at 1, so a head born in frame 10 reaches 3 in frame 12.
            d.age_frames += 1;
        }
    }
    for (HCNT_REGION &region : r.regions.regions) {
        if (region.flags != 0) {
            // This also resets matched_slot to 0, which create_targets later reads as "no target
            // took this region".
            memset(&feature_of(region), 0, sizeof(HCNT_REGION_FEATURE));
        }
    }
    const GRAYIMAGE &mask = *r.images.head_mask;
    const tracking::RegionImages images{r.images.gray_image->data, mask.data, mask.width,
                                        mask.height};
    for_each_region(r.regions, [&](int32_t, HCNT_REGION &region) {
        HCNT_REGION_FEATURE &f = feature_of(region);
        f.rect = region.rect;
        f.stamp = r.stamp;
        tracking::cal_dregion_feature_gray(images, region.rect, region.label, 0, &f.hist, &f.pos);
    });
}

void HCNT_PredictOldObject(HCNT_MOTION_TRACKER &m) {
    HCNT_RESULT &r = *m.result;
    // Unsigned subtraction survives a wrap of the stamp: from 0xFFFFFFFE to 1 is 3.
    const uint32_t elapsed = r.stamp - r.prev_stamp;
    const float dt = static_cast<float>(
        static_cast<int32_t>(elapsed * static_cast<uint32_t>(m.param->frame_duration)));
    for_each_target(r.targets, [&](int32_t, HCNT_TARGET &t) {
        HCNT_TRACK_DATA &d = track_of(t);
        const int32_t n = t.traject_count;
        // Opens this frame's trajectory entry at index n, so the last filled one is n - 1 and
        // newest() now names the entry still to be filled.
        t.traject_count = n + 1;
        // With 2 elapsed stamps, a frame_duration of 40 and vx 50, dt is 80 and the displacement
        // is 4 pixels.
        d.disp_x = dt * d.velocity.vx / 1000.0f;
        d.disp_y = dt * d.velocity.vy / 1000.0f;
        // The status still describes the previous frame. A head matched then restarts from its
        // measured centre; otherwise the step is added to the earlier prediction.
        if (update_kind(t.status) == kUpdateMatched) {
            const QPOINT &last = t.point(n - 1).center;
            d.pred_fx = d.disp_x + static_cast<float>(last.x);
            d.pred_fy = d.disp_y + static_cast<float>(last.y);
        } else {
            d.pred_fx += d.disp_x;
            d.pred_fy += d.disp_y;
        }
        // Only this 16-bit copy loses the fraction. pred_fx and pred_fy keep it, so slow movement
        // adds up over several predicted frames.
        d.pred_pos.x =
            static_cast<int16_t>(engine::saturate_to_i32(static_cast<double>(d.pred_fx) + 0.5));
        d.pred_pos.y =
            static_cast<int16_t>(engine::saturate_to_i32(static_cast<double>(d.pred_fy) + 0.5));
    });
}

} // namespace hcnt
