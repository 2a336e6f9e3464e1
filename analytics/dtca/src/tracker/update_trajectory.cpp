// Whole-trajectory steps of the update stage: occlusion counts, smoothing
// of steady trajectories and clamping into the image.
#include "tracker/position_correct.h"
#include "tracker/update.h"

#include "tracking/trajectory_ring.h"

namespace dtca {

// Counts how many frames in a row each group member has been hidden. The count sets how many
// points the repair after a split rewrites.
void count_occluded_frames(MOTION_TRACKER &m) {
    if (m.param->collision_split == 0) {
        return;
    }
    COLLISION_GROUP_SET &set = *m.collision_buffer;
    for (int32_t n = 0; n < set.count; ++n) {
        COLLISION_GROUP &g = set.groups[n];
        for (int32_t j = 0; j < g.count; ++j) {
            if (g.slots[j] == nullptr) {
                continue;
            }
            MOTION_TRACK_DATA &t =
                track_of(m, static_cast<int32_t>(g.slots[j] - targets_of(m).slots));
            // A member that splits off is skipped, so its count survives for the repair: three
            // hidden frames give 1, 2, 3, and the split frame still finds 3. A new occlusion
            // restarts at 1.
            if (t.occluded != 0 && t.split == 0) {
                t.occluded_frames = t.was_occluded == 0 ? 1 : t.occluded_frames + 1;
            }
        }
    }
}

void smooth_trajectory(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    // One comparison tests both bits: steady must be set and in-collision clear.
    if ((target.status & (status::kInCollision | status::kSteady)) != status::kSteady) {
        return;
    }
    tracking::smooth_ring_centres(target.trajectory, target.traject_count, valid_points(target),
                                  m.param->smooth_trajectory, m.param->smooth_time_wnd);
}

// Covers all valid points, not just the newest, because repairs and smoothing also change older
// ones.
void clamp_trajectories(MOTION_TRACKER &m) {
    const int32_t width = m.result->width;
    const int32_t height = m.result->height;
    for_each_target(targets_of(m), [&](int32_t, TRACKED_TARGET &target) {
        tracking::clamp_ring_into_image(target.trajectory, target.traject_count,
                                        valid_points(target), width, height);
    });
}

} // namespace dtca
