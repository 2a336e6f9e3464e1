#include "tracker/velocity.h"

#include <gtest/gtest.h>

#include "dtca/tracker_fixture.h"

namespace {

using namespace dtca_test;

// A target observed on consecutive stamps, moving by (step_x, step_y) per
// frame; no calibration, so every calibrated term is 0.
struct MovingTarget {
    TrackerFixture f;
    int32_t slot = TRACKED_TARGET_SET_alloc(&f.result->targets);
    TRACKED_TARGET &t = f.result->targets.slots[slot];

    MovingTarget(int32_t points, int32_t step_x, int32_t step_y) {
        t.status = status::kConfirmed | status::kFromRegion;
        t.traject_count = points;
        for (int32_t k = 0; k < points; ++k) {
            TRAJECTORY_POINT &p = point_back(t, points - 1 - k); // oldest first
            p.flags = status::kFromRegion;
            p.time = static_cast<uint32_t>(100 + k);
            p.center = QPOINT{static_cast<int16_t>(60 + step_x * k),
                              static_cast<int16_t>(80 + step_y * k)};
        }
    }
};

// One pixel up per 40 ms frame: eight pairs of -8 over 320 ms give
// -25 px/s, a speed of 25000. The direction, 270 from the sign of y, is
// pulled toward the previous point's 93 by g = 93 - 270 = -177 folded; both
// calibrated speeds are 0, so the pull is trunc(-177 x 0.1 / 0.1), which in
// double precision is -176: 270 - 176 = 94.
TEST(Velocity, FixedWindowSmoothsTheDirectionByThePreviousPointsShare) {
    MovingTarget m(16, 0, -1);
    TRAJECTORY_POINT &b = point_back(m.t, 1);
    b.direction = 93;
    b.speed = 5; // below 11: the new speed is taken as it is
    ECV_CalculateObjVelocityAndDirection1(*m.f.tracker, m.t, nullptr, 0);
    const TRAJECTORY_POINT &a = point_back(m.t, 0);
    EXPECT_EQ(a.direction, 94);
    EXPECT_EQ(a.speed, 25000);
    EXPECT_EQ(a.actual_speed, 0);
    EXPECT_EQ(a.accel, (25000 - 5) * 1000 / 40);
    EXPECT_FLOAT_EQ(m.f.tracks[m.slot].velocity[1], -25.0f);
}

TEST(Velocity, FixedWindowNeedsSixteenPoints) {
    MovingTarget m(15, 0, -1);
    point_back(m.t, 0).direction = 7;
    ECV_CalculateObjVelocityAndDirection1(*m.f.tracker, m.t, nullptr, 0);
    EXPECT_EQ(point_back(m.t, 0).direction, 7);
    EXPECT_EQ(point_back(m.t, 0).speed, 0);
}

// A previous speed of 11 or more smooths: trunc(0.8 x 20000 + w x 25000 +
// 0.5), w being the float just below 0.2: 16000 + 4999.9995 + 0.5 = 21000.
TEST(Velocity, FixedWindowSmoothsASpeedThatWasAlreadyRunning) {
    MovingTarget m(16, 0, -1);
    point_back(m.t, 1).speed = 20000;
    ECV_CalculateObjVelocityAndDirection1(*m.f.tracker, m.t, nullptr, 0);
    EXPECT_EQ(point_back(m.t, 0).speed, 21000);
}

// The time window over 8 points one pixel right per frame: all lie within
// 1000 ms, 7 pairs of 25 px/s. Without calibration there is no calibrated
// direction, so the previous point's direction is kept exactly.
TEST(Velocity, TimeWindowAveragesItsPairsAndKeepsTheDirectionWithoutCalibration) {
    MovingTarget m(8, 1, 0);
    point_back(m.t, 1).direction = 33;
    CalculateObjVelocityAndDirection(*m.f.tracker, m.t, nullptr, 0);
    EXPECT_EQ(point_back(m.t, 0).speed, 25000);
    EXPECT_EQ(point_back(m.t, 0).direction, 33);
    EXPECT_FLOAT_EQ(m.f.tracks[m.slot].velocity[0], 25.0f);
}

// No point qualifies for a pair: the previous velocity and direction stay.
TEST(Velocity, TimeWindowWithoutAPairKeepsThePreviousEstimate) {
    MovingTarget m(8, 1, 0);
    m.f.param->frmcnt_calculate_velocity = 1;
    m.f.param->time_calculate_velocity = 0;
    m.f.tracks[m.slot].velocity[0] = 3.0f;
    point_back(m.t, 0).direction = 77;
    CalculateObjVelocityAndDirection(*m.f.tracker, m.t, nullptr, 0);
    EXPECT_EQ(point_back(m.t, 0).direction, 77);
    EXPECT_EQ(point_back(m.t, 0).speed, 0);
    EXPECT_FLOAT_EQ(m.f.tracks[m.slot].velocity[0], 3.0f);
}

} // namespace
