// Whole-trajectory steps of the update stage: occlusion counts, smoothing
// of steady trajectories and clamping into the image.
#include "tracker/position_correct.h"
#include "tracker/update.h"

#include "engine/float_int.h"

namespace dtca {
namespace {

TRAJECTORY_POINT &at(TRACKED_TARGET &target, int32_t index) {
    return target.trajectory[static_cast<uint32_t>(index) & (kTrajectoryRing - 1)];
}

// clang-format off
constexpr float kFiveTaps[5] = {0.15f, 0.2f, 0.3f, 0.2f, 0.15f};
constexpr float kSevenTaps[7] = {0.05f, 0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.05f};
// clang-format on

// The centre of a window of taps ending at index last, oldest first.
int16_t weighted(TRACKED_TARGET &target, int32_t last, const float *taps, int32_t n, bool x) {
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const QPOINT &c = at(target, last - (n - 1) + i).center;
        sum += taps[i] * static_cast<float>(x ? c.x : c.y);
    }
    return static_cast<int16_t>(engine::saturate_to_i32(static_cast<double>(sum) + 0.5));
}

int16_t clamp16(int32_t v, int32_t lo, int32_t hi) {
    v = v < lo ? lo : v;
    return static_cast<int16_t>(v > hi ? hi : v);
}

} // namespace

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
            if (t.occluded != 0 && t.split == 0) {
                t.occluded_frames = t.was_occluded == 0 ? 1 : t.occluded_frames + 1;
            }
        }
    }
}

void smooth_trajectory(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    if ((target.status & (status::kInCollision | status::kSteady)) != status::kSteady) {
        return;
    }
    const int32_t mode = m.param->smooth_trajectory;
    const int32_t w = m.param->smooth_time_wnd;
    const int32_t n = valid_points(target);
    const int32_t t = target.traject_count;
    if (mode < 1 || mode > 3 || w <= 0 || w >= n - (2 * mode + 1)) {
        return;
    }
    for (int32_t j = w; j >= 1; --j) {
        TRAJECTORY_POINT &p = at(target, t - 1 - mode - j);
        if (mode == 1) { // the mean of the two neighbours
            p.center.x = static_cast<int16_t>(
                (at(target, t - 1 - j).center.x + at(target, t - 3 - j).center.x) >> 1);
            p.center.y = static_cast<int16_t>(
                (at(target, t - 1 - j).center.y + at(target, t - 3 - j).center.y) >> 1);
            continue;
        }
        const float *taps = mode == 2 ? kFiveTaps : kSevenTaps;
        const int32_t count = 2 * mode + 1;
        const int16_t x = weighted(target, t - 1 - j, taps, count, true);
        const int16_t y = weighted(target, t - 1 - j, taps, count, false);
        p.center.x = x;
        p.center.y = y;
    }
}

void clamp_trajectories(MOTION_TRACKER &m) {
    const int32_t width = m.result->width;
    const int32_t height = m.result->height;
    for_each_target(targets_of(m), [&](int32_t, TRACKED_TARGET &target) {
        const int32_t n = valid_points(target);
        for (int32_t k = 0; k < n; ++k) {
            TRAJECTORY_POINT &p = point_back(target, k);
            p.rect.left = clamp16(p.rect.left, 0, width - 1);
            p.rect.right = clamp16(p.rect.right, 0, width - 1);
            p.rect.top = clamp16(p.rect.top, 0, height - 1);
            p.rect.bottom = clamp16(p.rect.bottom, 0, height - 1);
            p.center.x = clamp16(p.center.x, p.rect.left, p.rect.right);
            p.center.y = clamp16(p.center.y, p.rect.top, p.rect.bottom);
            RectPointImgPositionCorrect(&p.rect, &p.center, width, height, 1);
        }
    });
}

} // namespace dtca
