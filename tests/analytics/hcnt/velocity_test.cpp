/*
 * Builds synthetic object tracks and checks the speed, direction and acceleration that two
 * velocity functions derive from them. Each test fills a Track with points, may overwrite chosen
 * points or parameters, then calls a function, which writes its results to the newest point and to
 * the separate velocity record. The speed stored in a point is a thousand times the pixels per
 * second held in vx and vy. Earlier points and the validity flag are inputs too, so history has to
 * be planted before the call, and a second call sees what the first one left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tracker/velocity.h"

using namespace hcnt;

namespace {

struct Track {
    std::unique_ptr<HCNT_TARGET> target = std::make_unique<HCNT_TARGET>();
    TrackVelocity velocity{};
    HCNT_TRACKER_PARAM param{};

    Track() {
        memset(target.get(), 0, sizeof *target);
        param.frame_duration = 40;
        param.FRMCNT_CALCULATE_VELOCITY = 4;
        param.TIME_CALCULATE_VELOCITY = 1000;
    }
    // One point per frame, stamps one apart, each (dx, dy) from the one before.
    void walk(int32_t points, int32_t dx, int32_t dy) {
        for (int32_t i = 0; i < points; ++i) {
            // The count is tested first because an empty track has no newest point to start from.
            // With dx = 2 the first point lands on x = 302.
            QPOINT from = target->traject_count == 0 ? QPOINT{300, 200} : newest().center;
            HCNT_TRAJ_POINT &p = target->point(target->traject_count);
            p.time = static_cast<uint32_t>(100 + target->traject_count);
            p.center = {static_cast<int16_t>(from.x + dx), static_cast<int16_t>(from.y + dy)};
            // Raised last, so that newest() in the next round means the point just filled.
            ++target->traject_count;
        }
    }
    HCNT_TRAJ_POINT &newest() { return target->newest(); }
};

TEST(Velocity, TwoPixelsAFrameAtFortyMillisecondsBothMethods) {
    struct Case {
        int32_t dx, dy;
        int32_t direction;
    };
    // Two pixels per 40 ms frame are 2 x 25 = 50 pixels a second, stored as 50000. Image y grows
    // downwards, so moving down is 90 degrees and moving up is 270.
    for (const Case &c : {Case{2, 0, 0}, Case{0, -2, 270}, Case{0, 2, 90}, Case{-2, 0, 180}}) {
        for (bool ecv : {false, true}) {
            // A fresh track for each run keeps the previous speed at 0, which the acceleration
            // check relies on.
            Track t;
            t.walk(30, c.dx, c.dy);
            if (ecv) {
                ECV_CalculateObjVelocityAndDirection1(t.param, *t.target, t.velocity, 0);
            } else {
                CalculateObjVelocityAndDirection(t.param, *t.target, t.velocity, 0);
            }
            SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " ecv " << ecv);
            EXPECT_FLOAT_EQ(t.velocity.vx, 50.0f * static_cast<float>(c.dx) / 2);
            EXPECT_FLOAT_EQ(t.velocity.vy, 50.0f * static_cast<float>(c.dy) / 2);
            EXPECT_EQ(t.newest().speed, 50000);
            EXPECT_EQ(t.newest().accel, 50000 * 1000 / 40); // from a standing start
            if (!ecv) { // the ECV method leans toward the previous direction
                EXPECT_EQ(t.newest().direction, c.direction);
            }
            EXPECT_EQ(t.velocity.velocity_valid, 1);
        }
    }
}

TEST(Velocity, AveragingUsesEveryStepYoungerThanTheWindow) {
    // 40 ms frames, 1000 ms window: the 24 steps between ages 0 and 960 ms
    // count; the point aged 1000 ms, 20 px behind the one aged 960 ms, is not
    // taken.
    Track t;
    t.walk(6, 20, 0);
    t.walk(24, 2, 0);
    CalculateObjVelocityAndDirection(t.param, *t.target, t.velocity, 0);
    EXPECT_FLOAT_EQ(t.velocity.vx, 50.0f);
    // Ages must be below the window, so the point aged exactly 1080 ms stays out. Two of the 20 px
    // steps join in, and (1200 + 1000) / 26 gives about 84.6.
    t.param.TIME_CALCULATE_VELOCITY = 1080; // takes the points aged 1000 and 1040 ms
    CalculateObjVelocityAndDirection(t.param, *t.target, t.velocity, 0);
    EXPECT_FLOAT_EQ(t.velocity.vx, (24 * 50.0f + 2 * 500.0f) / 26);
}

TEST(Velocity, FirstMotionIsCopiedIntoTheHistoryStillnessIsNot) {
    Track t;
    t.walk(10, 0, 0);
    t.target->point(3).direction = 45;
    t.target->point(8).direction = 123;
    CalculateObjVelocityAndDirection(t.param, *t.target, t.velocity, 0);
    EXPECT_EQ(t.velocity.velocity_valid, 0);
    EXPECT_EQ(t.target->point(3).direction, 45);
    EXPECT_EQ(t.newest().direction, 123); // kept from the previous point
    EXPECT_EQ(t.newest().speed, 0);

    t.walk(1, 0, 0);
    t.newest().center.y = static_cast<int16_t>(t.newest().center.y + 4);
    CalculateObjVelocityAndDirection(t.param, *t.target, t.velocity, 0);
    EXPECT_EQ(t.velocity.velocity_valid, 1);
    // The loop stops before the newest point, which is the source of the copied values. The
    // planted 45 and 123 are overwritten along with the rest.
    for (int32_t i = 0; i < t.target->traject_count - 1; ++i) {
        EXPECT_EQ(t.target->point(i).direction, 90) << i;
        EXPECT_EQ(t.target->point(i).speed, t.newest().speed) << i;
    }
}

TEST(Velocity, NoStepFormedKeepsTheOldVelocity) {
    Track t;
    t.walk(3, 2, 0);
    // Marked valid with values that the track itself could not produce, so a recalculation would
    // show.
    t.velocity = {7.0f, -3.0f, 1};
    t.param.FRMCNT_CALCULATE_VELOCITY = 1;
    t.param.TIME_CALCULATE_VELOCITY = 0; // even the newest point is too old
    CalculateObjVelocityAndDirection(t.param, *t.target, t.velocity, 0);
    EXPECT_FLOAT_EQ(t.velocity.vx, 7.0f);
    EXPECT_FLOAT_EQ(t.velocity.vy, -3.0f);
    EXPECT_EQ(t.newest().speed, 0);
}

TEST(Velocity, EcvSmoothsSpeedOnlyAfterAPreviousSpeedAboveTen) {
    struct Case {
        int32_t previous_speed, speed;
    };
    // 0.8 x 10000 + 0.2 x 50000 = 18000; 10 and below take the new speed.
    for (const Case &c : {Case{10, 50000}, Case{0, 50000}, Case{10000, 18000}}) {
        Track t;
        t.walk(20, 2, 0);
        t.target->point(t.target->traject_count - 2).speed = c.previous_speed;
        ECV_CalculateObjVelocityAndDirection1(t.param, *t.target, t.velocity, 0);
        EXPECT_EQ(t.newest().speed, c.speed) << c.previous_speed;
    }
}

TEST(Velocity, EcvDirectionLeansOnThePreviousOneOrIsKeptWhenSlow) {
    Track t;
    t.walk(20, 2, 0);              // measured 0 degrees at 50000
    t.velocity.velocity_valid = 1; // already moving: no back-fill
    HCNT_TRAJ_POINT &previous = t.target->point(t.target->traject_count - 2);
    previous.speed = 50000;
    previous.direction = 90; // equal weights: half way
    ECV_CalculateObjVelocityAndDirection1(t.param, *t.target, t.velocity, 0);
    EXPECT_EQ(t.newest().direction, 45);

    t.param.ECV_DIRECTION_KEEPER = 1;
    // The smoothed speed stays 0.8 x 50000 + 0.2 x 50000 = 50000, one below this limit, so the
    // object counts as slow and takes the previous 90 degrees.
    t.param.ECV_VEL_PIXEL_LIMIT = 50001;
    ECV_CalculateObjVelocityAndDirection1(t.param, *t.target, t.velocity, 0);
    EXPECT_EQ(t.newest().direction, 90);
}

TEST(Velocity, EcvNeedsSixteenPoints) {
    Track t;
    // One point short of the minimum, although the track is plainly moving.
    t.walk(15, 2, 0);
    ECV_CalculateObjVelocityAndDirection1(t.param, *t.target, t.velocity, 0);
    EXPECT_EQ(t.velocity.velocity_valid, 0);
    EXPECT_EQ(t.newest().speed, 0);
}

TEST(Velocity, AccelerationOfAHugeSpeedChangeIsHeldIn32Bits) {
    Track t;
    t.walk(3, 2, 0);
    // The change is 2000000 - 2147483647 over 1 ms, times 1000, about -2.1 x 10^12, which has to
    // be clamped rather than wrapped. The planted speed must be read before first motion is copied
    // back over the history.
    t.target->point(1).speed = INT32_MAX;
    t.param.frame_duration = 1;
    CalculateObjVelocityAndDirection(t.param, *t.target, t.velocity, 0);
    EXPECT_EQ(t.newest().speed, 2000000);
    EXPECT_EQ(t.newest().accel, INT32_MIN);
}

} // namespace
