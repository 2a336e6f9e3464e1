/*
 * Derives speed, direction and acceleration of a trajectory point from the points before it, in
 * pixels and in calibrated distance. One estimator averages the velocities of neighbouring points;
 * the other averages eight pairs a fixed gap apart, and distance_window_velocity widens that gap
 * for slow targets. Both end in finish, which fills in accelerations and the running record. The
 * offset argument counts from the newest point (0) back into the past (negative), which lets the
 * two correct_ functions redo points whose positions were changed afterwards.
 */
#include "tracker/velocity.h"

#include <cmath>

#include "engine/exact_float.h"
#include "engine/float_int.h"
#include "engine/scene.h"

namespace dtca {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Components this small count as no motion, which also keeps y / x from dividing by almost zero.
constexpr double kTiny = 1e-6;
// The factor 0.125 in fixed_window is the reciprocal of this count; the two must change together.
constexpr int32_t kFixedPairs = 8;
// Eight pairs with a gap of eight reach 7 + 8 = 15 points back, so 16 points are needed.
constexpr int32_t kFixedSpan = 16;
// The weight of the new speed in the smoothing: the float just below 0.2
// (bits 0x3E4CCCCC), as stored speeds were computed with it.
constexpr float kNewSpeedWeight = 0.19999999f;

struct Estimate {
    double wx, wy; // calibrated distance per millisecond
    double px, py; // pixels per second
};

// Wraps a running point number into the ring. The mask works only for a ring length that is a
// power of two.
TRAJECTORY_POINT &at(TRACKED_TARGET &t, int32_t index) {
    return t.trajectory[static_cast<uint32_t>(index) & (kTrajectoryRing - 1)];
}

void resolution_at(const CLBRVANA_PARAM *calibration, QPOINT p, double *rx, double *ry) {
    *rx = 0.0;
    *ry = 0.0;
    // A failed lookup counts as resolution 0: the calibrated motion becomes zero while the pixel
    // motion stays usable.
    if (calibration != nullptr && FDEPTH_get_point_resolution(calibration, p.x, p.y, rx, ry) != 0) {
        *rx = 0.0;
        *ry = 0.0;
    }
}

// The remainder keeps the sign of d in C++, so -30 needs the added turn to become 330.
int32_t wrap_degrees(int32_t d) {
    d %= 360;
    return d < 0 ? d + 360 : d;
}

// Whole degrees of the direction (x, y) in image axes, rounded; the
// quadrant comes from the signs (qx, qy). A zero x component gives 90 or
// 270, no motion at all the previous direction.
int32_t direction_of(double x, double y, double qx, double qy, bool use_atan, bool vertical,
                     int32_t previous) {
    double t = 0.0;
    if (use_atan) {
        // The arctangent covers only the right half-plane. For (-1, 1) it gives -45 degrees, and
        // the negative qx adds 180 to make 135; for (1, -1) the negative qy adds 360 to make 315.
        // With y growing downward, 90 points down.
        t = std::atan(y / x);
        if (qx < 0.0) {
            t += kPi;
        } else if (qy < 0.0) {
            t += 2.0 * kPi;
        }
        if (t < 0.0) {
            t += 2.0 * kPi;
        }
    } else if (vertical) {
        t = qy >= 0.0 ? kPi / 2.0 : 3.0 * kPi / 2.0;
    } else {
        t = previous * kPi / 180.0;
    }
    // Rounding can reach 360, for instance from 359.7; fixed_window wraps that to 0.
    return engine::saturate_to_i32(t * 180.0 / kPi + 0.5);
}

// The factor turns calibrated distance per millisecond into distance per second. Pixel estimates
// are per second already, so a point's speed holds thousandths of a pixel per second: (3, 4) gives
// 5000.
int32_t speed_of(double x, double y) {
    return engine::saturate_to_i32(engine::exact_sqrt(x * x + y * y) * 1000.0);
}

// The difference is scaled in 64 bits so that large speeds cannot overflow, then limited to the
// 32-bit range. A rise from 500 to 600 within 200 ms gives 500; without elapsed time the result is
// 0.
int32_t acceleration(int32_t speed_a, int32_t speed_b, int64_t elapsed_ms) {
    if (elapsed_ms <= 0) {
        return 0;
    }
    const int64_t v = (static_cast<int64_t>(speed_a) - speed_b) * 1000 / elapsed_ms;
    return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
}

// The common end: accelerations, the record's velocities and the first
// motion copied back over the history.
void finish(MOTION_TRACKER &m, TRACKED_TARGET &target, TRAJECTORY_POINT &a,
            const TRAJECTORY_POINT &b, const Estimate &e, int32_t slot) {
    const int64_t elapsed =
        static_cast<int64_t>(m.param->frame_duration) * static_cast<int32_t>(a.time - b.time);
    a.accel = acceleration(a.speed, b.speed, elapsed);
    a.actual_accel = acceleration(a.actual_speed, b.actual_speed, elapsed);
    MOTION_TRACK_DATA &t = track_of(m, slot);
    t.velocity[0] = static_cast<float>(e.px);
    t.velocity[1] = static_cast<float>(e.py);
    t.actual_velocity[0] = static_cast<float>(e.wx);
    t.actual_velocity[1] = static_cast<float>(e.wy);
    // The copy back happens once per track, at the first calibrated motion that is not negligible.
    // Without a usable resolution the calibrated estimate is 0 and the flag stays clear.
    if (t.moving != 0 || (std::fabs(e.wx) < kTiny && std::fabs(e.wy) < kTiny)) {
        return;
    }
    t.moving = 1;
    const int32_t n = valid_points(target);
    // Runs from the oldest valid point to the one before the newest: 10 points counted and 5 valid
    // means numbers 5 to 8. Their speed is now constant, hence the zero accelerations.
    for (int32_t i = target.traject_count - n; n > 1 && i <= target.traject_count - 2; ++i) {
        TRAJECTORY_POINT &p = at(target, i);
        p.speed = a.speed;
        p.actual_speed = a.actual_speed;
        p.direction = a.direction;
        p.accel = 0;
        p.actual_accel = 0;
    }
}

int32_t slot_of(MOTION_TRACKER &m, const TRACKED_TARGET &target) {
    return static_cast<int32_t>(&target - targets_of(m).slots);
}

// The fixed-window estimate from the pairs (P_i, P_(i + gap)), i = 0..7,
// P_i being i points back from anchor.
void fixed_window(MOTION_TRACKER &m, TRACKED_TARGET &target, const CLBRVANA_PARAM *calibration,
                  int32_t anchor, int32_t gap) {
    const TRACKER_PARAM &p = *m.param;
    float sum_wx = 0.0f, sum_wy = 0.0f, sum_px = 0.0f, sum_py = 0.0f;
    for (int32_t i = 0; i < kFixedPairs; ++i) {
        const TRAJECTORY_POINT &near = at(target, anchor - i);
        const TRAJECTORY_POINT &far = at(target, anchor - i - gap);
        double rx = 0.0, ry = 0.0;
        resolution_at(calibration, near.center, &rx, &ry);
        const int32_t dx = near.center.x - far.center.x;
        const int32_t dy = near.center.y - far.center.y;
        sum_wx += static_cast<float>(dx * rx);
        sum_wy += static_cast<float>(dy * ry);
        sum_px += static_cast<float>(dx);
        sum_py += static_cast<float>(dy);
    }
    TRAJECTORY_POINT &a = at(target, anchor);
    const TRAJECTORY_POINT &b = at(target, anchor - 1);
    // The time is measured on the first pair and used for all eight, which treats their spans as
    // equal.
    const float elapsed = static_cast<float>(p.frame_duration) *
                          static_cast<float>(a.time - at(target, anchor - gap).time);
    if (!(elapsed > 0.0f)) {
        return; // no time between the pairs: keep the previous estimate
    }
    // Eight pairs each 16 pixels apart over 320 ms sum to 128, which gives 128 * 1000 * 0.125 /
    // 320 = 50 pixels per second.
    Estimate e{sum_wx * 0.125f / elapsed, sum_wy * 0.125f / elapsed,
               sum_px * 1000.0f * 0.125f / elapsed, sum_py * 1000.0f * 0.125f / elapsed};
    const int32_t speed = speed_of(e.px, e.py);
    const int32_t actual = speed_of(e.wx, e.wy);
    // Both estimates must have an x component: the angle comes from the calibrated one, the
    // quadrant from the pixel signs.
    const bool use_atan = std::fabs(e.px) > kTiny && std::fabs(e.wx) > kTiny;
    int32_t d = wrap_degrees(
        direction_of(e.wx, e.wy, e.px, e.py, use_atan, std::fabs(e.py) > kTiny, b.direction));
    // The shorter way back to the previous direction. Previous 350 and new 10 differ by 340, which
    // becomes -20; at equal speeds about half of that is applied and the result is 0.
    int32_t g = b.direction - d;
    g = g < -179 ? g + 360 : (g > 180 ? g - 360 : g);
    // The pull toward the previous direction grows with the previous speed's
    // share; the product comes before the division.
    const double pull = g * (b.actual_speed + 0.1) / (actual + b.actual_speed + 0.1);
    d = wrap_degrees(d + engine::saturate_to_i32(pull));
    a.direction = static_cast<int16_t>(
        p.ecv_direction_keeper != 0 && speed < p.ecv_vel_pixel_limit ? b.direction : d);
    // After a near standstill the new speed is taken whole; blending would hold it down. Otherwise
    // a previous 1000 and a new 2000 give 1200.
    if (b.speed < 11) {
        a.speed = speed;
        a.actual_speed = actual;
    } else {
        a.actual_speed =
            engine::saturate_to_i32(0.8f * b.actual_speed + kNewSpeedWeight * actual + 0.5);
        a.speed = engine::saturate_to_i32(0.8f * b.speed + kNewSpeedWeight * speed + 0.5);
    }
    finish(m, target, a, b, e, slot_of(m, target));
}

} // namespace

void CalculateObjVelocityAndDirection(MOTION_TRACKER &m, TRACKED_TARGET &target,
                                      const CLBRVANA_PARAM *calibration, int32_t offset) {
    const TRACKER_PARAM &p = *m.param;
    const int32_t n = valid_points(target);
    if (n < p.frmcnt_calculate_velocity) {
        return;
    }
    const int32_t anchor = target.traject_count - 1 + offset;
    TRAJECTORY_POINT &a = at(target, anchor);
    Estimate e{0.0, 0.0, 0.0, 0.0};
    int32_t pairs = 0;
    // The older point lies taken - offset points back and must still be valid: with 5 valid points
    // and offset -1, taken ends at 3.
    for (int32_t taken = 1; - offset + taken < n; ++taken) {
        const TRAJECTORY_POINT &newer = at(target, anchor - taken + 1);
        const TRAJECTORY_POINT &older = at(target, anchor - taken);
        const uint32_t age_ms = (a.time - older.time) * static_cast<uint32_t>(p.frame_duration);
        // Goes on until there are enough pairs and the window is also long enough; either
        // condition alone keeps it running.
        if (!(pairs < p.frmcnt_calculate_velocity - 1 ||
              age_ms < static_cast<uint32_t>(p.time_calculate_velocity))) {
            break;
        }
        const double dt =
            static_cast<double>(p.frame_duration) * static_cast<int32_t>(newer.time - older.time);
        if (!(dt > 0.0)) {
            break;
        }
        double rx = 0.0, ry = 0.0;
        resolution_at(calibration, newer.center, &rx, &ry);
        const int32_t dx = newer.center.x - older.center.x;
        const int32_t dy = newer.center.y - older.center.y;
        // Each pair contributes its own velocity, so the later division by pairs gives a plain
        // mean, not one weighted by time.
        e.wx += dx * rx / dt;
        e.wy += dy * ry / dt;
        e.px += dx * 1000.0 / dt;
        e.py += dy * 1000.0 / dt;
        ++pairs;
    }
    if (pairs == 0) {
        return; // nothing to average: the previous velocity and direction stay
    }
    e.wx /= pairs;
    e.wy /= pairs;
    e.px /= pairs;
    e.py /= pairs;
    const TRAJECTORY_POINT &b = at(target, anchor - 1);
    const bool use_atan = std::fabs(e.wx) > kTiny;
    a.direction = static_cast<int16_t>(
        direction_of(e.wx, e.wy, e.wx, e.wy, use_atan, std::fabs(e.wy) > kTiny, b.direction));
    a.speed = speed_of(e.px, e.py);
    a.actual_speed = speed_of(e.wx, e.wy);
    finish(m, target, a, b, e, slot_of(m, target));
}

void ECV_CalculateObjVelocityAndDirection1(MOTION_TRACKER &m, TRACKED_TARGET &target,
                                           const CLBRVANA_PARAM *calibration, int32_t offset) {
    if (offset + valid_points(target) < kFixedSpan) {
        return;
    }
    fixed_window(m, target, calibration, target.traject_count - 1 + offset, kFixedPairs);
}

void distance_window_velocity(MOTION_TRACKER &m, TRACKED_TARGET &target,
                              const CLBRVANA_PARAM *calibration) {
    const TRACKER_PARAM &p = *m.param;
    const int32_t n = valid_points(target);
    if (n < kFixedSpan) {
        return;
    }
    // The required distance is the larger of the configured minimum and the track's unit_distance,
    // but the configured maximum has the last word.
    int32_t d = p.ecv2_min_pixel_dist;
    const int32_t unit = track_of(m, slot_of(m, target)).unit_distance;
    d = unit > d ? unit : d;
    d = d > p.ecv2_max_pixel_dist ? p.ecv2_max_pixel_dist : d;
    const QPOINT newest = point_back(target, 0).center;
    int32_t k = 0;
    for (;; ++k) {
        // A gap of 8 + k needs 16 + k valid points. With 20 points k stops at 4, and the farthest
        // point read is 19 back, the oldest valid one.
        if (n <= k + kFixedSpan) {
            break;
        }
        const QPOINT far = point_back(target, kFixedPairs + k).center;
        const int32_t dx = newest.x - far.x;
        const int32_t dy = newest.y - far.y;
        if (static_cast<int32_t>(sqrt_int(static_cast<uint32_t>(dx * dx + dy * dy))) >= d) {
            break;
        }
    }
    fixed_window(m, target, calibration, target.traject_count - 1, kFixedPairs + k);
}

namespace {

void recompute(MOTION_TRACKER &m, TRACKED_TARGET &target, int32_t first_offset, int32_t last_offset,
               bool fixed) {
    const CLBRVANA_PARAM *calibration = m.param->scene != nullptr ? m.param->scene->clbr : nullptr;
    // Goes from old to new, because each point builds on the direction and speed of the one before
    // it.
    for (int32_t offset = first_offset; offset <= last_offset; ++offset) {
        if (fixed) {
            ECV_CalculateObjVelocityAndDirection1(m, target, calibration, offset);
        } else {
            CalculateObjVelocityAndDirection(m, target, calibration, offset);
        }
    }
}

} // namespace

void correct_stitch_velocity(MOTION_TRACKER &m, TRACKED_TARGET &target, int32_t s) {
    if (s < 1) {
        return;
    }
    // The fixed window is used only if it is switched on and more than 16 points precede the s
    // newest ones.
    const bool fixed = !(target.traject_count - s <= kFixedSpan || m.param->ecv_switch == 0);
    recompute(m, target, 1 - s, 0, fixed);
}

void correct_collision_velocity(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    const int32_t q = track_of(m, slot_of(m, target)).occluded_frames;
    if (q < 1) {
        return;
    }
    const bool fixed = !(target.traject_count - q <= kFixedSpan || m.param->ecv_switch == 0);
    // Redoes the points recorded while hidden, for q = 3 those three, two and one back; the newest
    // point is not recomputed here.
    recompute(m, target, -q, -1, fixed);
}

} // namespace dtca
