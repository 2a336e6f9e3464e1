/*
 * Turns the recent centers in a target's trajectory ring into a velocity for its tracking record
 * and a speed, acceleration and direction for one point. Two estimators share the helpers: one
 * averages the velocities between neighbouring points, the other compares two blocks of eight
 * points and blends the outcome with the previous point. Both set the speed before the
 * acceleration, which reads it, and end with the back-fill that copies all three values. Results
 * draw on the preceding point, so points have to be processed oldest first.
 */
#include "tracker/velocity.h"

#include <algorithm>
#include <cmath>

#include "engine/float_int.h"

namespace hcnt {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr double kStill = 0.000001; // components below this count as zero
constexpr int32_t kEcvPoints = 16;
constexpr int32_t kEcvSpan = 8;
constexpr int32_t kUnsmoothedSpeed = 10; // a previous speed up to this is not blended
constexpr float kOldSpeedWeight = 0.8f;
// Equals 1 - 0.8f in single precision, so the two weights sum to one.
constexpr float kNewSpeedWeight = 0.19999998807907104f;

// The count may run past the ring's size; only the newest kTrajectoryRing points can be read.
int32_t valid_points(const HCNT_TARGET &target) {
    return std::min(target.traject_count, kTrajectoryRing);
}

// Degrees rounded to the nearest whole one.
int32_t to_degrees(float radians) {
    return engine::saturate_to_i32(static_cast<double>(radians * 180.0f) / M_PI + 0.5);
}

// The previous direction passed through radians in single precision, as the
// angle of a vector is.
int32_t kept_direction(int16_t previous) {
    return to_degrees(static_cast<float>(static_cast<double>(previous) * M_PI / 180.0));
}

// The angle of (x, y); a vector of length zero keeps the previous direction.
int32_t vector_direction(float x, float y, int16_t previous) {
    if (std::fabs(static_cast<double>(x)) > kStill) {
        // atanf covers only -90 to 90 degrees, so the signs pick the half turn to add: (-1, -1)
        // gives 45 + 180 = 225, (1, -1) gives -45 + 360 = 315.
        float a = atanf(y / x);
        if (x < 0) {
            a += kPi;
        } else if (y < 0) {
            a += kTwoPi;
        }
        if (a < 0) {
            a += kTwoPi;
        }
        return to_degrees(a);
    }
    if (std::fabs(static_cast<double>(y)) > kStill) {
        return y >= 0 ? 90 : 270;
    }
    return kept_direction(previous);
}

// Corrects by a single turn, so d must lie within -360..719. Rounding can yield 360, which becomes
// 0.
int32_t wrap_degrees(int32_t d) {
    if (d >= 360) {
        return d - 360;
    }
    return d < 0 ? d + 360 : d;
}

// Thousandths of a pixel per second, held within the 32-bit speed field.
int32_t speed_of(float vx, float vy) {
    double s = std::sqrt(static_cast<double>(vx * vx + vy * vy)) * 1000.0;
    // Written as a negated comparison so that NaN enters this branch too and never reaches the
    // integer cast.
    if (!(s < static_cast<double>(INT32_MAX))) {
        return std::isnan(s) ? 0 : INT32_MAX;
    }
    return static_cast<int32_t>(s);
}

// Change of speed per second between the previous point and this one, in
// 64-bit arithmetic and held within 32 bits. Equal stamps give 0.
int32_t acceleration(const HCNT_TRAJ_POINT &now, const HCNT_TRAJ_POINT &before,
                     int32_t frame_duration) {
    int64_t ms =
        static_cast<int64_t>(static_cast<int32_t>(now.time - before.time)) * frame_duration;
    if (ms == 0) {
        return 0;
    }
    // Speeds 2000 and then 3000, taken 200 ms apart, give 1000 * 1000 / 200 = 5000.
    int64_t a = (static_cast<int64_t>(now.speed) - before.speed) * 1000 / ms;
    return static_cast<int32_t>(std::clamp<int64_t>(a, INT32_MIN, INT32_MAX));
}

// A target's history starts with its first measured motion: that velocity is
// copied into every older valid point. A target standing still is left alone.
void note_first_velocity(HCNT_TARGET &target, TrackVelocity &velocity, const HCNT_TRAJ_POINT &p0) {
    if (velocity.velocity_valid != 0) {
        return;
    }
    if (std::fabs(velocity.vx) < kStill && std::fabs(velocity.vy) < kStill) {
        return;
    }
    velocity.velocity_valid = 1;
    int32_t n = valid_points(target);
    // The range is counted from the newest point whatever the offset, and leaves that newest point
    // out.
    for (int32_t i = target.traject_count - n; i <= target.traject_count - 2; ++i) {
        HCNT_TRAJ_POINT &p = target.point(i);
        p.speed = p0.speed;
        p.accel = p0.accel;
        p.direction = p0.direction;
    }
}

} // namespace

void CalculateObjVelocityAndDirection(const HCNT_TRACKER_PARAM &param, HCNT_TARGET &target,
                                      TrackVelocity &velocity, int32_t offset) {
    int32_t n = valid_points(target);
    if (n < 2) {
        return;
    }
    HCNT_TRAJ_POINT &p0 = target.point(target.traject_count - 1 + offset);
    const HCNT_TRAJ_POINT &p1 = target.point(target.traject_count - 2 + offset);
    const uint32_t duration = static_cast<uint32_t>(param.frame_duration);
    float sx = 0;
    float sy = 0;
    int32_t pairs = 0;
    const HCNT_TRAJ_POINT *later = nullptr;
    for (int32_t step = 0; - offset + step < n; ++step) {
        const HCNT_TRAJ_POINT &p = target.point(target.traject_count - 1 + offset - step);
        // Both conditions must hold to stop, and the point that stops the walk is not used. With a
        // count of 5, 400 ms and points 40 ms apart, it stops at the tenth point back, after nine
        // steps.
        if (pairs + 1 >= param.FRMCNT_CALCULATE_VELOCITY &&
            (p0.time - p.time) * duration >= static_cast<uint32_t>(param.TIME_CALCULATE_VELOCITY)) {
            break;
        }
        if (later != nullptr) {
            float dt = static_cast<float>(duration * (later->time - p.time));
            // Each step counts equally however long it lasted: 10 pixels in 100 ms and 10 in 400
            // ms average to 62.5 pixels per second, not 40.
            sx += static_cast<float>(later->center.x - p.center.x) * 1000.0f / dt;
            sy += static_cast<float>(later->center.y - p.center.y) * 1000.0f / dt;
            ++pairs;
        }
        later = &p;
    }
    if (pairs == 0) {
        return; // no step measured: the old velocity stands
    }
    float vx = sx / static_cast<float>(pairs);
    float vy = sy / static_cast<float>(pairs);
    // The sums serve as well as the means here, since dividing both by the same positive count
    // keeps the angle.
    p0.direction = static_cast<int16_t>(vector_direction(sx, sy, p1.direction));
    velocity.vx = vx;
    velocity.vy = vy;
    p0.speed = speed_of(vx, vy);
    p0.accel = acceleration(p0, p1, param.frame_duration);
    note_first_velocity(target, velocity, p0);
}

void ECV_CalculateObjVelocityAndDirection1(const HCNT_TRACKER_PARAM &param, HCNT_TARGET &target,
                                           TrackVelocity &velocity, int32_t offset) {
    int32_t n = valid_points(target);
    if (offset + n < kEcvPoints) {
        return;
    }
    auto point = [&](int32_t j) -> HCNT_TRAJ_POINT & {
        return target.point(target.traject_count - 1 + offset - j);
    };
    float sx = 0;
    float sy = 0;
    for (int32_t j = 0; j < kEcvSpan; ++j) {
        sx += static_cast<float>(point(j).center.x - point(j + kEcvSpan).center.x);
        sy += static_cast<float>(point(j).center.y - point(j + kEcvSpan).center.y);
    }
    HCNT_TRAJ_POINT &p0 = point(0);
    const HCNT_TRAJ_POINT &p1 = point(1);
    // The time between the newest points of the two blocks stands for all eight displacements. At
    // 2 pixels per 40 ms each displacement is 16, so 128 * 1000 * 0.125 / 320 = 50 pixels per
    // second.
    float dt = static_cast<float>(static_cast<uint32_t>(param.frame_duration) *
                                  (p0.time - point(kEcvSpan).time));
    float vx = sx * 1000.0f * 0.125f / dt;
    float vy = sy * 1000.0f * 0.125f / dt;
    int32_t measured = wrap_degrees(vector_direction(vx, vy, p1.direction));
    velocity.vx = vx;
    velocity.vy = vy;
    int32_t speed = speed_of(vx, vy);
    int32_t s1 = p1.speed;
    int32_t d1 = p1.direction;

    // Takes the shorter way round, within -179..180, so that blending across 0 does not swing
    // through the opposite side.
    int32_t diff = d1 - measured;
    if (diff > 180) {
        diff -= 360;
    } else if (diff < -179) {
        diff += 360;
    }
    // Share of the previous direction. Directions 350 and 10 at equal speeds give diff -20 and w
    // about 0.5, hence 0. The 0.1 avoids 0 / 0 when both speeds are zero; w is then 1 and the old
    // direction stays. The 64-bit sum cannot overflow.
    float w = (static_cast<float>(s1) + 0.1f) /
              (static_cast<float>(static_cast<int64_t>(speed) + s1) + 0.1f);
    int32_t blended = wrap_degrees(static_cast<int32_t>(static_cast<float>(diff) * w) + measured);
    bool keep = speed < param.ECV_VEL_PIXEL_LIMIT && param.ECV_DIRECTION_KEEPER != 0;
    p0.direction = static_cast<int16_t>(keep ? d1 : blended);

    // From near rest the measured speed is taken at once. Otherwise 1000 followed by 2000 gives
    // 1200; velocity.vx and vy stay unsmoothed, so they need not match the point's speed.
    if (s1 <= kUnsmoothedSpeed) {
        p0.speed = speed;
    } else {
        float mix =
            static_cast<float>(s1) * kOldSpeedWeight + static_cast<float>(speed) * kNewSpeedWeight;
        p0.speed = engine::saturate_to_i32(static_cast<double>(mix) + 0.5);
    }
    p0.accel = acceleration(p0, p1, param.frame_duration);
    if (n > 1) {
        note_first_velocity(target, velocity, p0);
    }
}

} // namespace hcnt
