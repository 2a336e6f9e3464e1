/*
 * Feeds hand-made trajectories to the steady-target judgement and to the abnormal-trajectory
 * analysis. The scene holds one confirmed target; walk appends observed points to its ring, one
 * frame apart, and the tests then call the judge and read the target's status bits. A judged
 * target ends up in one of three states: steady, still confirmed but undecided, or ended, which
 * shows as a life of 0. Tests that judge twice continue on the same trajectory, so the order of
 * the calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dtca/tracker_fixture.h"
#include "tracker/post_tracking.h"

namespace {

using namespace dtca_test;

struct SteadyScene : TrackerFixture {
    int32_t slot = 0;
    SteadyScene() {
        slot = TRACKED_TARGET_SET_alloc(&result->targets);
        target().status = status::kConfirmed | status::kFromRegion;
    }
    TRACKED_TARGET &target() { return result->targets.slots[slot]; }

    // Appends observed points of an 8 x 8 box at the given x positions.
    void walk(const std::vector<int> &xs, int side = 8) {
        // Each position becomes the newest point at index count & 255. Its time is count + 1, so
        // times run 1, 2, 3 and the age of a trajectory in frames is its number of steps.
        for (int x : xs) {
            TRACKED_TARGET &t = target();
            TRAJECTORY_POINT &p = t.trajectory[t.traject_count & 255];
            p = TRAJECTORY_POINT{};
            p.flags = status::kFromRegion;
            p.time = static_cast<uint32_t>(t.traject_count + 1);
            p.rect = box(x, 40, x + side - 1, 40 + side - 1);
            // The centre's y stays at 44 whatever the side, so the motion is purely horizontal.
            p.center = QPOINT{static_cast<int16_t>(x + side / 2), 44};
            // The first point is also copied to the track data, where it stays available after the
            // ring has wrapped.
            if (t.traject_count == 0) {
                tracks[slot].first_point = p;
            }
            t.traject_count += 1;
        }
    }
};

// Turns n deltas into n + 1 positions: from 10 with four steps of 1 come 10, 11, 12, 13, 14, a net
// motion of 4.
std::vector<int> steps(int from, const std::vector<int> &deltas) {
    std::vector<int> xs{from};
    for (int d : deltas) {
        xs.push_back(xs.back() + d);
    }
    return xs;
}

TEST(Steady, ASmallTargetNeedsFivePixelsOfSteadyMotion) {
    SteadyScene s;
    s.walk(steps(10, {1, 1, 1, 1}));
    judge_steady_target(*s.tracker, s.target());
    EXPECT_EQ(s.target().status & status::kSteady, 0u); // 4 < 5: not decided
    EXPECT_EQ(life(s.target().status), status::kConfirmed);
    // Moves the net distance from 4 to 5 pixels, exactly the minimum, so the limit itself counts
    // as reached.
    s.walk({15});
    judge_steady_target(*s.tracker, s.target());
    EXPECT_NE(s.target().status & status::kSteady, 0u);
    EXPECT_EQ(s.tracks[s.slot].stable_stats.min_dist, 5);
}

TEST(Steady, ALargeTargetNeedsTwenty) {
    SteadyScene s;
    // 19 steps make 20 points from x 10 to 29, a net 19 that falls one short; the point at 30
    // below completes the 20.
    std::vector<int> deltas(19, 1);
    s.walk(steps(10, deltas), 60);
    judge_steady_target(*s.tracker, s.target());
    EXPECT_EQ(s.tracks[s.slot].stable_stats.min_dist, 20);
    EXPECT_EQ(s.target().status & status::kSteady, 0u);
    s.walk({30}, 60);
    judge_steady_target(*s.tracker, s.target());
    EXPECT_NE(s.target().status & status::kSteady, 0u);
}

// STABLE_DONT_DIST 30 over STABLE_DONT_TIME 375 frames: at 75 frames of age
// a target needs 30 x 300 / 375 + 1 = 25 pixels before it can be decided.
TEST(Steady, AYoungTargetNeedsTheNotYetDistance) {
    for (const auto &[net, steady] : {std::pair{24, false}, {25, true}}) {
        SteadyScene s;
        s.param->stable_dont_mode = 1;
        s.param->stable_dont_dist = 30;
        s.param->stable_dont_time = 375;
        std::vector<int> deltas(75, 0); // 75 steps: the newest point is 75 frames old
        // The moving steps come first and the rest stand still, so both cases have the same age of
        // 75 frames and differ by one pixel of net motion.
        std::fill(deltas.begin(), deltas.begin() + net, 1);
        s.walk(steps(10, deltas));
        judge_steady_target(*s.tracker, s.target());
        EXPECT_EQ(s.tracks[s.slot].stable_stats.dont_x, 25);
        EXPECT_EQ((s.target().status & status::kSteady) != 0, steady) << net;
        EXPECT_EQ(life(s.target().status), status::kConfirmed) << net;
    }
}

// The net 5 pixels would satisfy the minimum distance of a small box, so it is the lack of a trend
// that ends this target.
TEST(Steady, BackAndForthWithoutATrendEnds) {
    SteadyScene s;
    std::vector<int> deltas;
    for (int k = 0; k < 10; ++k) {
        deltas.push_back(1);
        deltas.push_back(-1);
    }
    deltas.insert(deltas.end(), {1, 1, 1, 1, 1}); // 15 of +1, 10 of -1: net 5
    s.walk(steps(10, deltas));
    judge_steady_target(*s.tracker, s.target());
    EXPECT_EQ(life(s.target().status), 0u);
}

TEST(Steady, FewerThanSevenOfEightObservedPointsEnd) {
    SteadyScene s;
    // Eight points with a net motion of 7 pixels, so distance is not what keeps the target from
    // becoming steady; the share of observed points is.
    s.walk(steps(10, {1, 1, 1, 1, 1, 1, 1}));
    point_back(s.target(), 3).flags = status::kPredicted; // 7 of the last 8: wait
    judge_steady_target(*s.tracker, s.target());
    EXPECT_EQ(life(s.target().status), status::kConfirmed);
    EXPECT_EQ(s.target().status & status::kSteady, 0u);
    // The point marked earlier stays predicted, so this makes two. With 7 observed, 80 x 8 = 640
    // does not exceed 700; with 6 it exceeds 600 and the target ends.
    point_back(s.target(), 5).flags = status::kPredicted; // 6 of 8: 80 x 8 > 100 x 6
    judge_steady_target(*s.tracker, s.target());
    EXPECT_EQ(life(s.target().status), 0u);
}

} // namespace

namespace {

TEST(Abnormal, ABoxThatDoublesInWidthFailsSmoothness) {
    SteadyScene s;
    s.walk(steps(10, {1, 1, 1, 1, 1, 1}));
    // walk makes square boxes, so the height doubles as well, from 8 x 8 to 16 x 16.
    s.walk({17}, 16);                                    // the newest box twice as wide
    analyse_abnormal_trajectory(*s.tracker, s.target()); // all tests off: never abnormal
    EXPECT_EQ(s.target().status & status::kAbnormal, 0u);
    s.param->trajectory_size_smoothness_analysis = 1;
    // The first run left the status unmarked, so the flags checked below come from the second run,
    // with the size test switched on. Both the target and its newest point must carry them.
    collect_historical_trajectory_information(*s.tracker, s.target());
    analyse_abnormal_trajectory(*s.tracker, s.target());
    EXPECT_NE(s.target().status & status::kAbnormal, 0u);
    EXPECT_NE(point_back(s.target(), 0).flags & status::kAbnormal, 0);
}

} // namespace
