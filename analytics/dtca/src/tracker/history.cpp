// Trajectory history and the abnormal-trajectory tests: jumps in size or
// step (smoothness), boxes that stop overlapping (continuity), and a
// position that stays put while the velocity scatters (random motion).
#include <cmath>

#include "engine/float_int.h"
#include "tracker/post_tracking.h"

namespace dtca {
namespace {

constexpr double kPi = 3.14159265358979323846;

int32_t iabs(int32_t v) { return v < 0 ? -v : v; }

// The history is needed if at least one of the three tests is switched on; with all off, both
// collecting and analysing return at once and leave the abnormal flag as it was.
bool enabled(const TRACKER_PARAM &p) {
    return p.trajectory_size_smoothness_analysis != 0 ||
           p.trajectory_size_continuity_analysis != 0 || p.trajectory_random_motion_analysis != 0;
}

// Mode 2 uses the middle of the box's bottom edge, any other value the centre. Steps are measured
// between these points, while the mean position is built from the centres.
QPOINT reference(const TRAJECTORY_POINT &p, int32_t use_bottom) {
    if (use_bottom == 2) {
        return QPOINT{static_cast<int16_t>((p.rect.left + p.rect.right) >> 1), p.rect.bottom};
    }
    return p.center;
}

// Brings the difference of two directions in 0..359 into -179..180, so 350 - 10 = 340 becomes -20,
// the short way round.
int32_t wrap_difference(int32_t d) { return d < -179 ? d + 360 : (d > 180 ? d - 360 : d); }

// The target must be the element in the slot array itself, as its address gives the index.
MOTION_TRACK_DATA &track(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    return track_of(m, static_cast<int32_t>(&target - targets_of(m).slots));
}

// Totals over the observed points, with k as their number. They are 64 bits wide, which leaves
// room for the later shift by 8.
struct HistorySums {
    int64_t w, h, size, speed, actual_speed, x, y, dw, dh, dx, dy, dir;
    int32_t k;
};

// Walks back from the newest point and pairs each with the one before it, so the oldest point
// serves only as a neighbour: 4 valid points give at most 3 pairs. Points not taken from a region
// add nothing themselves but may still be the older half of a pair. The walk ends when enough
// observed points are counted or the history runs out.
HistorySums sum_recent(TRACKED_TARGET &target, const TRACKER_PARAM &p) {
    HistorySums s{};
    const TRAJECTORY_POINT &newest = point_back(target, 0);
    const int32_t n = valid_points(target);
    for (int32_t i = 0; i + 1 <= n - 1; ++i) {
        const TRAJECTORY_POINT &pt = point_back(target, i);
        if ((pt.flags & status::kObservedMask) == status::kFromRegion) {
            const TRAJECTORY_POINT &q = point_back(target, i + 1);
            const QPOINT rp = reference(pt, p.traject_use_bottom);
            const QPOINT rq = reference(q, p.traject_use_bottom);
            s.w += tracking::rect_width(pt.rect);
            s.h += tracking::rect_height(pt.rect);
            s.size += pt.size;
            s.speed += pt.speed;
            s.actual_speed += pt.actual_speed;
            s.x += pt.center.x;
            s.y += pt.center.y;
            s.dw += iabs(tracking::rect_width(q.rect) - tracking::rect_width(pt.rect));
            s.dh += iabs(tracking::rect_height(q.rect) - tracking::rect_height(pt.rect));
            s.dx += iabs(rq.x - rp.x);
            s.dy += iabs(rq.y - rp.y);
            // Summing differences from the newest direction avoids the jump at 360: with the
            // newest at 350, a direction of 10 counts as +20.
            s.dir += wrap_difference(q.direction - newest.direction);
            s.k += 1;
        }
        if (s.k >= p.smoothness_analysis_time_wnd || i + 1 >= n - 1) {
            break;
        }
    }
    return s;
}

// For a mean of 40, values from 20 to 60 pass.
bool within_half(int32_t value, int32_t mean) { return iabs(value - mean) * 100 <= 50 * mean; }
// mean_step is in 1/256 pixel, and 12800 is 50 * 256, so the step may differ from its mean by up
// to half of the mean size. With a mean size of 40 and a mean step of 2 pixels (512), a step of 22
// just passes and 23 does not.
bool step_within(int32_t step, int32_t mean_step, int32_t mean) {
    return iabs(256 * step - mean_step) * 100 <= 12800 * mean;
}

// Collects one bit for each property that looks normal. The mode selects the bits that must all be
// set, so a mode of 0 never fails.
bool smoothness_fails(const MOTION_TRACK_DATA &t, const TRAJECTORY_POINT &n,
                      const TRAJECTORY_POINT &q, const TRACKER_PARAM &p) {
    const TRAJECTORY_HISTORY &h = t.history;
    const int32_t nw = tracking::rect_width(n.rect), nh = tracking::rect_height(n.rect);
    const int32_t qw = tracking::rect_width(q.rect), qh = tracking::rect_height(q.rect);
    uint32_t f = 0;
    // For very small boxes a change of a pixel or two is a large share, so the shape test is
    // waived, as the size test is below.
    if (h.mean_h <= 5 || h.mean_w <= 5 ||
        (within_half(nw, h.mean_w) && within_half(nh, h.mean_h) &&
         step_within(iabs(nw - qw), h.mean_dw, h.mean_w) &&
         step_within(iabs(nh - qh), h.mean_dh, h.mean_h))) {
        f |= 1u; // shape
    }
    if (h.mean_size <= 20 || within_half(n.size, h.mean_size)) {
        f |= 2u; // size
    }
    const QPOINT rn = reference(n, p.traject_use_bottom);
    const QPOINT rq = reference(q, p.traject_use_bottom);
    if (step_within(iabs(rn.x - rq.x), h.mean_dx, h.mean_w) &&
        step_within(iabs(rn.y - rq.y), h.mean_dy, h.mean_h)) {
        f |= 4u; // step
    }
    // Direction and speed bits can only be earned by a moving target, and a mean speed of 15 or
    // less waives both comparisons.
    if (t.moving != 0) {
        int32_t dd = iabs(n.direction - h.mean_dir);
        // Takes the shorter way round: directions 350 and 10 differ by 20, not 340.
        dd = dd > 180 ? 360 - dd : dd;
        if (dd <= 45 || h.mean_actual_speed <= 15) {
            f |= 8u; // direction
        }
        if (h.mean_actual_speed <= 15 || within_half(n.actual_speed, h.mean_actual_speed)) {
            f |= 16u; // speed
        }
    }
    if (h.mean_dw != 0 || h.mean_dh != 0 || h.mean_dx != 0 || h.mean_dy != 0) {
        f |= 32u; // the history moves
    }
    const uint32_t mode = static_cast<uint32_t>(p.smoothness_analysis_mode);
    return (f & mode) != mode;
}

// The overlap is taken as a share of the older box, so 150 of 600 pixels gives 0.25. A share equal
// to the threshold already fails.
bool continuity_fails(const TRAJECTORY_POINT &n, const TRAJECTORY_POINT &q,
                      const TRACKER_PARAM &p) {
    int32_t overlap = 0;
    tracking::GetMinimumRegionDistance(n.rect, q.rect, &overlap);
    const int32_t area = tracking::rect_width(q.rect) * tracking::rect_height(q.rect);
    return static_cast<float>(overlap) / static_cast<float>(area) <= p.continuity_through_ratio;
}

// Compares the squared spread of position with that of velocity, averaged over both axes; a low
// result means much velocity change for little movement. With position deviations of 2 and
// velocity deviations of 3000 on both axes, r is 4 / 9.1, about 0.44.
bool random_motion_fails(const TRAJECTORY_HISTORY &h, const TRACKER_PARAM &p) {
    const float a = h.dev_x * h.dev_x;
    const float b = h.dev_y * h.dev_y;
    // No deviation in position at all is not taken as random motion; without this exit r would be
    // 0, below any positive threshold.
    if (a == 0.0f && b == 0.0f) {
        return false;
    }
    const float vx = h.dev_vx / 1000.0f;
    const float vy = h.dev_vy / 1000.0f;
    // The added 0.1 keeps the division defined when the velocity does not deviate.
    const float r = 0.5f * (a / (vx * vx + 0.1f) + b / (vy * vy + 0.1f));
    return r < p.random_motion_threshold;
}

} // namespace

void collect_historical_trajectory_information(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    const TRACKER_PARAM &p = *m.param;
    if (!enabled(p)) {
        return;
    }
    const HistorySums s = sum_recent(target, p);
    // Without an observed point the earlier means stay in place, and the division by k below is
    // avoided.
    if (s.k < 1) {
        return;
    }
    TRAJECTORY_HISTORY &h = track(m, target).history;
    const int32_t k = s.k;
    h.points = k;
    h.mean_w = static_cast<int32_t>(s.w / k);
    h.mean_h = static_cast<int32_t>(s.h / k);
    h.mean_size = static_cast<int32_t>(s.size / k);
    h.mean_speed = static_cast<int32_t>(s.speed / k);
    h.mean_actual_speed = static_cast<int32_t>(s.actual_speed / k);
    h.mean_x = static_cast<int32_t>(s.x / k);
    h.mean_y = static_cast<int32_t>(s.y / k);
    // The mean steps keep 8 fraction bits so that small ones are not lost: a sum of 5 over 3
    // points gives 1280 / 3 = 426, about 1.66 pixels. step_within expects this scale.
    h.mean_dw = static_cast<int32_t>((s.dw << 8) / k);
    h.mean_dh = static_cast<int32_t>((s.dh << 8) / k);
    h.mean_dx = static_cast<int32_t>((s.dx << 8) / k);
    h.mean_dy = static_cast<int32_t>((s.dy << 8) / k);
    // Divides by k + 1 because the newest direction counts too, with a difference of 0: 350 with
    // differences of 20 and 10 gives 350 + 30 / 3 = 360, which becomes 0.
    const float dir = static_cast<float>(point_back(target, 0).direction) +
                      static_cast<float>(s.dir) / static_cast<float>(k + 1);
    int32_t mean_dir = engine::saturate_to_i32(static_cast<double>(dir) + 0.5) % 360;
    // The remainder of a negative number is negative in C++, so it is lifted back into 0..359.
    h.mean_dir = mean_dir < 0 ? mean_dir + 360 : mean_dir;
    h.mean_vx = static_cast<float>(h.mean_speed * std::cos(h.mean_dir * kPi / 180.0));
    h.mean_vy = static_cast<float>(h.mean_speed * std::sin(h.mean_dir * kPi / 180.0));
}

// Measures how far the current state lies from the stored means, as absolute differences rather
// than true variances. It reads the means written by collect_historical_trajectory_information, so
// that has to run first to make them current.
void calc_target_feature_variance(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    if (m.param->trajectory_random_motion_analysis == 0) {
        return;
    }
    MOTION_TRACK_DATA &t = track(m, target);
    TRAJECTORY_HISTORY &h = t.history;
    h.dev_x = static_cast<float>(iabs(t.pos.x - h.mean_x));
    h.dev_y = static_cast<float>(iabs(t.pos.y - h.mean_y));
    // Velocity is scaled by 1000 to match the means; random_motion_fails divides by 1000 again.
    h.dev_vx = std::fabs(t.velocity[0] * 1000.0f - h.mean_vx);
    h.dev_vy = std::fabs(t.velocity[1] * 1000.0f - h.mean_vy);
    const int32_t d = iabs(t.size - h.mean_size);
    // The weight has always been the float just above 0.1.
    const float tenth = 0.100000024f;
    // A running average with weights 0.9 and 0.1: 10 followed by a deviation of 20 gives about 11.
    // A stored 0 counts as not started and takes the new deviation directly.
    h.dev_size = h.dev_size == 0 ? d : engine::saturate_to_i32(0.9f * h.dev_size + tenth * d + 0.5);
}

void analyse_abnormal_trajectory(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    const TRACKER_PARAM &p = *m.param;
    if (!enabled(p)) {
        return;
    }
    const MOTION_TRACK_DATA &t = track(m, target);
    TRAJECTORY_POINT &n = point_back(target, 0);
    const TRAJECTORY_POINT &q = point_back(target, 1);
    // One failing test among those switched on is enough, and the later ones are then not
    // evaluated.
    const bool fails =
        (p.trajectory_size_smoothness_analysis != 0 && smoothness_fails(t, n, q, p)) ||
        (p.trajectory_size_continuity_analysis != 0 && continuity_fails(n, q, p)) ||
        (p.trajectory_random_motion_analysis != 0 && random_motion_fails(t.history, p));
    if (fails) {
        // The target's flag follows the latest result and is cleared again below, while the one on
        // the trajectory point stays as a record of that frame.
        target.status |= status::kAbnormal;
        n.flags |= status::kAbnormal;
    } else {
        target.status &= ~status::kAbnormal;
    }
}

} // namespace dtca
