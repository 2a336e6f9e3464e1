// The head tracker's stages on hand-made head regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "hcnt/tracker_harness.h"
#include "tracker/post_tracking.h"
#include "tracking/trajectory_ring.h"

using namespace hcnt;
using tracker_harness::Harness;
using tracker_harness::Head;

namespace {

uint32_t state_of(const HCNT_TARGET &t) { return t.status & kStateMask; }

// A head moving 4 px a frame to the right along row 100, from x = 40.
Head walker(uint32_t stamp) { return {40 + 4 * static_cast<int32_t>(stamp), 100}; }

// The walker followed for 20 frames: a confirmed head with the moving trend.
HCNT_TARGET &moving_head(Harness &h) {
    for (uint32_t s = 1; s <= 20; ++s) {
        h.frame(s, {walker(s)});
    }
    HCNT_TARGET &t = h.slot(1);
    EXPECT_EQ(t.status & (kMovingTrend | kStateMask), kMovingTrend | kStateConfirmed);
    return t;
}

TEST(HeadLife, NewHeadIsConfirmedTwelveStampsAfterItsFirst) {
    Harness h;
    for (uint32_t s = 1; s <= 12; ++s) {
        h.frame(s, {walker(s)});
        ASSERT_EQ(h.result().targets.count, 1) << s;
        EXPECT_EQ(state_of(h.slot(1)), kStateNew) << s;
    }
    h.frame(13, {walker(13)});
    EXPECT_EQ(state_of(h.slot(1)), kStateConfirmed);
    EXPECT_EQ(h.slot(1).target_id, 0x90000000u);
    EXPECT_EQ(h.slot(1).traject_count, 13);
    EXPECT_EQ(h.slot(1).newest().center.x, walker(13).cx);
}

TEST(HeadLife, NewHeadsMissedOnceDieButAConfirmedOneIsPredicted) {
    Harness h;
    h.frame(1, {{100, 100}, {200, 100}});
    h.frame(2, {{100, 100}, {200, 100}});
    h.frame(3, {}); // both new targets die in one pass
    EXPECT_EQ(h.result().targets.count, 0);
    EXPECT_EQ(h.slot(1).in_use, 0);
    EXPECT_EQ(h.slot(2).in_use, 0);

    for (uint32_t s = 4; s <= 20; ++s) {
        h.frame(s, {walker(s)});
    }
    HCNT_TARGET *t = h.nearest(walker(20).cx, 100);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(state_of(*t), kStateConfirmed);
    const uint32_t id = t->target_id;
    h.frame(21, {});
    EXPECT_EQ(t->in_use, 1);
    EXPECT_EQ(t->status & kUpdateMask, kUpdatePredicted);
    EXPECT_EQ(t->status & kLost, kLost);                 // it had the moving trend
    EXPECT_NEAR(t->newest().center.x, walker(21).cx, 1); // carried by its velocity
    h.frame(22, {walker(22)});
    EXPECT_EQ(t->target_id, id);
    EXPECT_EQ(t->status & kUpdateMask, kUpdateMatched);
}

TEST(HeadLife, FirstTwoFramesAreNotTrackedWhenStampsStartAtZero) {
    Harness h;
    h.frame(0, {{100, 100}});
    h.frame(1, {{100, 100}});
    EXPECT_EQ(h.result().targets.count, 0);
    EXPECT_EQ(h.motion().id_counter, 0u);
    h.frame(2, {{100, 100}});
    EXPECT_EQ(h.result().targets.count, 1);
}

TEST(HeadLife, StillHeadExpiresOnlyWhenLinesOrZonesAreCounted) {
    // 800 ms at 40 ms a frame: a still head dies once it is more than 20
    // stamps old; its region makes a new target in the next frame.
    for (int32_t line_or_zone : {1, 0}) {
        Harness h("STABLE_MAX_TIME=800\n", line_or_zone);
        for (uint32_t s = 1; s <= 21; ++s) {
            h.frame(s, {{150, 150}});
        }
        EXPECT_EQ(h.slot(1).target_id, 0x90000000u);
        h.frame(22, {{150, 150}});
        // The region was matched by the head that died: it makes no target.
        EXPECT_EQ(h.result().targets.count, line_or_zone == 1 ? 0 : 1);
        h.frame(23, {{150, 150}});
        ASSERT_EQ(h.result().targets.count, 1);
        EXPECT_EQ(h.slot(1).target_id, line_or_zone == 1 ? 0x90000001u : 0x90000000u);
    }
}

TEST(HeadLife, SixtyThirdTargetFillsTheSet) {
    Harness h;
    h.frame(1, {{100, 100}});
    // 62 confirmed heads elsewhere that no region of the other vote sign
    // can take, each carried by its prediction.
    HCNT_TARGET_SET &set = h.result().targets;
    HCNT_TARGET_SET_free(&set, 1);
    for (int32_t i = 0; i < 62; ++i) {
        const int32_t slot = HCNT_TARGET_SET_alloc(&set);
        HCNT_TARGET &t = set.slots[slot];
        t.status = kStateConfirmed | kUpdateMatched | kMovingTrend;
        t.traject_count = 1;
        t.trajectory[0].flags = kPointMatched;
        t.trajectory[0].center = {150, 150};
        t.trajectory[0].rect = {140, 140, 160, 160};
        track_of(t).vote_dir = 1;
        track_of(t).update_stamp = 1;
    }
    h.frame(2, {{50, 50}, {250, 50}});
    EXPECT_EQ(set.count, 63);
    EXPECT_EQ(set.slots[63].target_id, 0x90000001u);
    EXPECT_EQ(set.slots[63].trajectory[0].center.x, 50);
    EXPECT_EQ(h.motion().id_counter, 0x90000001u);
}

TEST(Matching, OtherVoteSignIsNeverMatched) {
    Harness h;
    h.frame(1, {{100, 100}});
    h.frame(2, {{100, 100, 12, kHeadVerified, 1}});
    // The first target died unmatched; the region made a new one.
    EXPECT_EQ(h.result().targets.count, 1);
    EXPECT_EQ(h.slot(1).target_id, 0x90000001u);
    EXPECT_EQ(track_of(h.slot(1)).vote_dir, 1);
}

TEST(Matching, DirectionTestPassesShortStepsInAnyDirection) {
    struct Case {
        int32_t max_distance;
        int16_t dx, dy;
        int32_t dir;
        int32_t pass;
    };
    const Case cases[] = {
        {16, -3, 0, 0, 1},  // 16 >> 3 = 2, raised to 3
        {16, -4, 0, 0, 0},  //
        {40, 0, -5, 90, 1}, // 40 >> 3 = 5
        {40, 0, -6, 90, 0}, //
        {40, 6, 1, 0, 1},   // along the direction
        {40, 30, 31, 0, 1}, // 45.9 degrees, truncated to 45
        {40, 30, 32, 0, 0}, // 46.8 degrees
        {40, 0, 6, 90, 0},  // a vertical vector down measures 0 degrees
    };
    for (const Case &c : cases) {
        HCNT_REGION_FEATURE f{};
        f.max_match_distance = c.max_distance;
        const QPOINT from{100, 100};
        const QPOINT to{static_cast<int16_t>(100 + c.dx), static_cast<int16_t>(100 + c.dy)};
        EXPECT_EQ(HCNT_CalculateDirectionDistanceCoefficient(from, to, f, c.dir), c.pass)
            << c.max_distance << " " << c.dx << "," << c.dy;
    }
}

// One target and one region 10 px from its prediction, equal in size and
// histogram: dc = 1 - 10 / 125 (the match distance of a 25 px box).
class Coefficient : public ::testing::Test {
protected:
    Harness h;
    HCNT_TARGET *t = nullptr;

    void SetUp() override {
        h.frame(1, {{100, 100}});
        t = &h.slot(1);
        HCNT_TRACK_DATA &d = track_of(*t);
        d.pred_pos = {90, 100};
        d.lost_pos = {80, 100};
        d.lost_dir = 0;
        t->traject_count = 2; // no direction test
    }
    float coefficient(uint32_t status) {
        t->status = status;
        HCNT_MotionStages();
        return h.motion().match_coef[1][1];
    }
    void HCNT_MotionStages() {
        HCNT_REGION_SET &regions = h.result().regions;
        ASSERT_EQ(regions.count, 1);
        HCNT_CalculateMatchCoefficient(h.motion());
    }
};

TEST_F(Coefficient, WeightsAndMovingHeadBonus) {
    const float dc = 1.0f - 10.0f / 125.0f;
    struct Case {
        uint32_t status;
        float expected;
    };
    const Case cases[] = {
        {0x012, dc * 0.5f + 0.3f + 0.2f},         // confirmed, matched
        {0x112, dc * 0.5f + 0.3f + 0.2f + 1.0f},  // moving and matched: + 1
        {0x122, dc * 0.2f + 0.3f + 0.5f},         // moving, predicted: other weights
        {0x2122, dc * 0.2f + 0.3f + 0.5f + 1.0f}, // lost: along its kept direction
        {0x011, dc * 0.5f + 0.3f + 0.2f},         // new
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(coefficient(c.status), c.expected, 1e-5) << std::hex << c.status;
    }
}

TEST_F(Coefficient, FailedMinimumLeavesZero) {
    track_of(*t).pred_pos = {35, 100}; // dc = 1 - 65 / 125 = 0.48
    EXPECT_EQ(coefficient(0x012), 0.0f);
    track_of(*t).pred_pos = {100, 100};
    track_of(*t).size = 10000; // area 0.045 < 0.3
    EXPECT_EQ(coefficient(0x012), 0.0f);
    track_of(*t).size = static_cast<int32_t>(h.result().regions.regions[1].size);
    track_of(*t).pred_pos = {40, 100}; // dc = 0.52 passes
    EXPECT_NEAR(coefficient(0x012), 0.52f * 0.5f + 0.5f, 1e-5);
    // A flat histogram has no correlation: the pair is never above a threshold.
    track_of(*t).hist = {};
    EXPECT_FALSE(coefficient(0x012) > 0.0f);
    HCNT_MatchRegionToObject(h.motion());
    EXPECT_EQ(feature_of(h.result().regions.regions[1]).matched_slot, 0);
}

TEST(Matching, RegionGivesUpATargetThatFitsALaterRegionBetter) {
    struct Case {
        float t1r1, t1r2, t2r1;
        int32_t r1_slot, r2_slot, t1_region;
    };
    const Case cases[] = {
        {0.90f, 0.95f, 0.85f, 2, 1, 2}, // region 1 takes its second-best target
        {0.90f, 0.95f, 0.50f, 0, 1, 2}, // second best below the minimum: unmatched
        {0.95f, 0.90f, 0.85f, 1, 0, 1}, // region 2's retry finds nothing else
        {0.90f, 0.90f, 0.00f, 1, 1, 2}, // a match does not reserve the target
    };
    for (const Case &c : cases) {
        Harness h;
        h.frame(1, {{100, 100}, {200, 100}});
        HCNT_MOTION_TRACKER &m = h.motion();
        memset(m.match_coef, 0, sizeof m.match_coef);
        for (int32_t r = 1; r <= 2; ++r) {
            feature_of(h.result().regions.regions[r]).matched_slot = 0;
        }
        m.match_coef[1][1] = c.t1r1;
        m.match_coef[1][2] = c.t1r2;
        m.match_coef[2][1] = c.t2r1;
        HCNT_MatchRegionToObject(m);
        EXPECT_EQ(feature_of(h.result().regions.regions[1]).matched_slot, c.r1_slot) << c.t2r1;
        EXPECT_EQ(feature_of(h.result().regions.regions[2]).matched_slot, c.r2_slot) << c.t2r1;
        EXPECT_EQ(track_of(h.slot(1)).match_region, c.t1_region) << c.t2r1;
    }
}

TEST(Prediction, RoundsHalfUpTowardZero) {
    struct Case {
        float from;
        int16_t expected;
    };
    for (const Case &c : {Case{-0.7f, 0}, Case{-1.6f, -1}, Case{2.5f, 3}, Case{2.4f, 2}}) {
        Harness h;
        h.frame(1, {{100, 100}});
        HCNT_TARGET &t = h.slot(1);
        t.status = kStateConfirmed | kUpdatePredicted; // continues its prediction
        track_of(t).pred_fx = c.from;
        h.result().prev_stamp = 1;
        h.result().stamp = 2;
        HCNT_PredictOldObject(h.motion());
        EXPECT_EQ(track_of(t).pred_pos.x, c.expected) << c.from;
        EXPECT_EQ(t.traject_count, 2);
    }
}

// A confirmed head of ten matched points from verified head regions, one
// stamp apart, all at (100, 100) with square boxes of `box` pixels.
HCNT_TARGET &confirmed_head(Harness &h, int32_t box) {
    h.frame(1, {{100, 100}});
    HCNT_TARGET &t = h.slot(1);
    t.status = kStateConfirmed | kUpdateMatched;
    t.traject_count = 10;
    for (int32_t k = 0; k < 10; ++k) {
        HCNT_TRAJ_POINT &p = t.trajectory[k];
        p.flags = kPointMatched;
        p.time = static_cast<uint32_t>(k + 1);
        p.region_byte = kHeadVerified;
        p.center = {100, 100};
        p.rect = {0, 0, static_cast<int16_t>(box - 1), static_cast<int16_t>(box - 1)};
    }
    track_of(t).birth_point = t.trajectory[0];
    return t;
}

TEST(Trend, MovingThresholdIsAShareOfTheHeadSize) {
    // (50 x 10 x s + 1000) >> 10, held within 10 and 50.
    struct Case {
        int32_t box;
        int16_t dx, dy;
        bool moving;
    };
    const Case cases[] = {
        {20, 10, 0, true},   {20, 9, 9, false},  {20, 0, -10, true},
        {100, 48, 0, false}, {100, 49, 0, true}, {120, 49, 0, false},
        {120, 50, 0, true},  {8, 9, 0, false},   {8, -10, 0, true},
    };
    for (const Case &c : cases) {
        Harness h;
        HCNT_TARGET &t = confirmed_head(h, c.box);
        t.trajectory[9].center = {static_cast<int16_t>(100 + c.dx),
                                  static_cast<int16_t>(100 + c.dy)};
        hcnt_analyse_trend(h.param(), t);
        EXPECT_EQ((t.status & kMovingTrend) != 0, c.moving) << c.box << " " << c.dx;
        EXPECT_EQ(track_of(t).head_confirmed, 1);
        EXPECT_EQ(track_of(t).trend_count, 9); // every matched point after the first
        EXPECT_EQ(track_of(t).trend_stamp, 10u);
    }
}

TEST(Trend, NoMovementUntilFourConsecutiveHeadPoints) {
    Harness h;
    HCNT_TARGET &t = confirmed_head(h, 20);
    for (int32_t k = 0; k < 10; ++k) {
        t.trajectory[k].region_byte = k % 4 == 0 ? kHeadShapeFailed : kHeadVerified; // runs of 3
        t.trajectory[k].center.x = static_cast<int16_t>(100 + 5 * k);
    }
    hcnt_analyse_trend(h.param(), t);
    EXPECT_EQ(track_of(t).head_confirmed, 0);
    EXPECT_EQ(t.status & kMovingTrend, 0u);
    t.trajectory[8].region_byte = kHeadByClassifier; // 5..9 now a run of five
    hcnt_analyse_trend(h.param(), t);
    EXPECT_EQ(track_of(t).head_confirmed, 1);
    EXPECT_EQ(t.status & kMovingTrend, kMovingTrend);
}

TEST(Trend, TooManyMissesKillTheHead) {
    Harness h;
    HCNT_TARGET &t = confirmed_head(h, 20);
    for (int32_t k = 0; k < 8; ++k) {
        t.trajectory[k].flags = k == 5 ? kPointMatched : kPointPredicted;
    }
    hcnt_analyse_trend(h.param(), t); // 3 of the newest 8 matched: 8 x 80 > 300
    EXPECT_EQ(state_of(t), 0u);
}

TEST(Trend, ValidityWindowOfZeroOrLessPasses) {
    struct Case {
        int32_t window, ratio;
        bool lives;
    };
    for (const Case &c : {Case{8, 80, false}, Case{0, 80, true}, Case{-2, -80, true}}) {
        Harness h;
        HCNT_TARGET &t = confirmed_head(h, 20);
        for (HCNT_TRAJ_POINT &p : t.trajectory) {
            p.flags = kPointPredicted; // not one of the newest points matched
        }
        HCNT_TRACKER_PARAM p = h.param();
        p.STABLE_VALID_FRMCNT = c.window;
        p.STABLE_VALID_RATIO = c.ratio;
        hcnt_analyse_trend(p, t);
        EXPECT_EQ(state_of(t), c.lives ? kStateConfirmed : 0u) << c.window << " " << c.ratio;
    }
}

TEST(Update, MovingHeadSmoothsItsSizeAndAPredictedOneKeepsItsBox) {
    Harness h;
    HCNT_TARGET &t = moving_head(h);
    const int32_t before = track_of(t).size;
    h.frame(21, {{walker(21).cx, 100, 15}});
    const int32_t region = static_cast<int32_t>(h.result().regions.regions[1].size);
    EXPECT_EQ(track_of(t).size, (50 * region + 50 * before + 50) / 100);
    EXPECT_EQ(tracking::rect_width(track_of(t).rect), (31 + 25 + 1) / 2); // smoothed, rounded

    const HCNT_TRAJ_POINT q = t.newest();
    h.frame(22, {});
    const HCNT_TRAJ_POINT &p = t.newest();
    EXPECT_EQ(p.flags, kPointPredicted);
    EXPECT_EQ(p.time, 22u);
    EXPECT_EQ(p.size, q.size);
    EXPECT_EQ(p.speed, q.speed);
    EXPECT_EQ(p.direction, q.direction);
    EXPECT_EQ(p.rect.left - p.center.x, q.rect.left - q.center.x);
    EXPECT_EQ(p.rect.right - p.rect.left, q.rect.right - q.rect.left);
    EXPECT_EQ(p.region_byte, 0);
    EXPECT_EQ(t.region_set, nullptr);

    // Found again after a predicted point: the region's box is copied.
    h.frame(23, {{walker(23).cx, 100, 9}});
    EXPECT_EQ(track_of(t).size, static_cast<int32_t>(h.result().regions.regions[1].size));
    EXPECT_EQ(tracking::rect_width(track_of(t).rect), 19);
}

TEST(Update, ReusedRingEntryTakesTheUpdateKindAlone) {
    Harness h;
    HCNT_TARGET &t = moving_head(h);
    // Entries 20 and 21 open next; give them the flags that an earlier use
    // of the ring, kept by the output thinning, would have left.
    t.trajectory[20].flags = kPointKept | kPointMatched;
    t.trajectory[21].flags = kPointKept | kPointPredicted;
    h.frame(21, {walker(21)});
    h.frame(22, {});
    EXPECT_EQ(t.trajectory[20].flags, kPointMatched);
    EXPECT_EQ(t.trajectory[21].flags, kPointPredicted);
}

} // namespace

namespace {

// A moving head lost for two frames reappears as a region of the other vote
// sign, which its own target cannot take: a new target follows it, and after
// five frames of votes the lost head takes the new target's points.
TEST(Stitch, LostHeadTakesOverTheNewTargetThatContinuesIt) {
    Harness h;
    HCNT_TARGET &lost = moving_head(h);
    h.frame(21, {});
    h.frame(22, {});
    ASSERT_EQ(lost.status & kLost, kLost);
    auto other = [](uint32_t s) { return Head{walker(s).cx, 100, 12, kHeadVerified, 1}; };
    h.frame(23, {other(23)});
    ASSERT_EQ(h.result().targets.count, 2);
    ASSERT_EQ(state_of(h.slot(2)), kStateNew);
    for (uint32_t s = 24; s <= 27; ++s) {
        h.frame(s, {other(s)});
        ASSERT_EQ(h.result().targets.count, 2) << s;
        EXPECT_EQ(track_of(lost).stitch_len, static_cast<int32_t>(s - 23)) << s;
        EXPECT_EQ(track_of(lost).stitch_history[s - 24], 2) << s;
    }
    h.frame(28, {other(28)}); // the fifth vote decides
    EXPECT_EQ(h.result().targets.count, 1);
    EXPECT_EQ(h.slot(2).in_use, 0);
    EXPECT_EQ(lost.target_id, 0x90000000u);
    EXPECT_EQ(lost.status, kMovingTrend | kUpdateMatched | kStateConfirmed);
    EXPECT_EQ(lost.traject_count, 28);
    for (uint32_t s = 23; s <= 28; ++s) { // the new target's six points
        EXPECT_EQ(lost.point(static_cast<int32_t>(s) - 1).time, s);
        EXPECT_EQ(lost.point(static_cast<int32_t>(s) - 1).flags & kUpdateMask, kPointMatched);
        EXPECT_NEAR(lost.point(static_cast<int32_t>(s) - 1).center.x, other(s).cx, 1) << s;
    }
    EXPECT_EQ(track_of(lost).stitch_len, 0);
    EXPECT_EQ(track_of(lost).stitch_active, 0);
    EXPECT_EQ(track_of(lost).pos.x, track_of(h.slot(1)).pos.x);
    EXPECT_NEAR(track_of(lost).velocity.vx, 100.0f, 1.0f); // 4 px per 40 ms
}

// A candidate must have more than a tenth of the lost head's size, the share
// compared in double: a size of exactly a tenth (0.1f, just above 0.1) passes.
TEST(Stitch, CandidateOfATenthOfTheLostSizeIsScored) {
    struct Case {
        int32_t lost_size, size;
        bool scored;
    };
    for (const Case &c : {Case{100, 10, true}, Case{1000, 100, true}, Case{100, 9, false}}) {
        Harness h("STITCH_AREA_COEF_MIN=0.05\n");
        HCNT_TARGET &lost = moving_head(h);
        h.frame(21, {});
        h.frame(22, {});
        auto other = [](uint32_t s) { return Head{walker(s).cx, 100, 12, kHeadVerified, 1}; };
        h.frame(23, {other(23)});
        h.frame(24, {other(24)});
        ASSERT_EQ(track_of(lost).stitch_active, 1);
        ASSERT_EQ(state_of(h.slot(2)), kStateNew);
        track_of(lost).size = c.lost_size;
        track_of(h.slot(2)).size = c.size;
        hcnt_do_stitch(h.motion(), lost);
        EXPECT_EQ(track_of(lost).stitch_coef[2] > 0.0f, c.scored) << c.lost_size << ":" << c.size;
    }
}

TEST(Stitch, WindowOfNinetyNineFramesWithoutDecisionStartsAgain) {
    Harness h;
    h.frame(1, {{100, 100}});
    HCNT_TARGET &t = h.slot(1);
    t.status = kLost | kMovingTrend | kUpdatePredicted | kStateConfirmed;
    HCNT_TRACK_DATA &d = track_of(t);
    d.stitch_active = 1;
    d.stitch_len = 99;
    for (int32_t &slot : d.stitch_history) {
        slot = 1; // a live target, never decided on
    }
    hcnt_do_stitch(h.motion(), t);
    EXPECT_EQ(d.stitch_active, 0);
    EXPECT_EQ(d.stitch_len, 0);
    EXPECT_EQ(d.stitch_history[0], 0);

    // Entries naming dead slots are dropped; the rest move to the front.
    d.stitch_active = 1;
    d.stitch_len = 3;
    d.stitch_history[0] = 5;
    d.stitch_history[1] = 1;
    d.stitch_history[2] = kNoStitchSlot;
    hcnt_do_stitch(h.motion(), t);
    EXPECT_EQ(d.stitch_history[0], 1);
    EXPECT_EQ(d.stitch_history[1], kNoStitchSlot);
    EXPECT_EQ(d.stitch_history[2], kNoStitchSlot); // this frame's entry: no candidate
    EXPECT_EQ(d.stitch_len, 3);
}

} // namespace

namespace {

TEST(TrackerLayer, StartClearsTheWorkingRecordsAndTerminateUnhangsThem) {
    Harness h;
    HCNT_TARGET &t = moving_head(h);
    HCNT_TRACK_DATA &d = track_of(t);
    ASSERT_NE(d.age_frames, 0);
    // The engine's result clear at Start keeps the records hung.
    HCNT_RESULT_clear(&h.result());
    HCNT_TRACKER *layer = HCNT_TRACKER_Initialize(&h.result(), nullptr);
    ASSERT_NE(layer, nullptr);
    HCNT_MOTION_TRACKER &m = layer->tracker->motion;
    EXPECT_EQ(h.slot(5).special_data.pair[kTrackerPair].buffer, &m.track_pool[5]);
    EXPECT_EQ(h.result().regions.regions[62].special_data.pair[kTrackerPair].size,
              sizeof(HCNT_REGION_FEATURE));
    m.id_counter = 7;
    m.match_coef[3][4] = 1.0f;
    m.track_pool[5].age_frames = 3;
    HCNT_TRACKER_Start(layer);
    EXPECT_EQ(m.id_counter, 0u);
    EXPECT_EQ(m.match_coef[3][4], 0.0f);
    EXPECT_EQ(m.track_pool[5].age_frames, 0);
    EXPECT_EQ(HCNT_TRACKER_Process(layer), 1); // not configured: nothing tracked
    EXPECT_EQ(HCNT_TRACKER_PostProcess(layer), 1);
    EXPECT_EQ(HCNT_TRACKER_GetDbgInfo(layer, nullptr), 0);
    HCNT_TRACKER_Terminate(layer);
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        EXPECT_EQ(h.slot(i).special_data.pair[kTrackerPair].buffer, nullptr);
        EXPECT_EQ(h.result().regions.regions[i].special_data.pair[kTrackerPair].size, 0u);
    }
}

// Trajectory smoothing of a moving target's centres, worked by hand on
// twelve points whose x (and y) are 0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 101,
// 121. Steps run from the oldest point of the window, each seeing the values
// the step before smoothed; the newest points are never changed.
TEST(TrajectorySmoothing, ModesOneToThree) {
    const int16_t start[12] = {0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 101, 121};
    struct Case {
        int32_t mode, window;
        int16_t want[12];
    };
    const Case cases[] = {
        // Mode 1, point t-2-j := (point t-1-j + point t-3-j) >> 1.
        {1, 1, {0, 1, 4, 9, 16, 25, 36, 49, 64, 82, 101, 121}},
        {1, 2, {0, 1, 4, 9, 16, 25, 36, 49, 65, 83, 101, 121}}, // (101 + 65) >> 1
        // Mode 2: 0.15*36 + 0.2*49 + 0.3*64 + 0.2*81 + 0.15*101 = 65.75.
        {2, 1, {0, 1, 4, 9, 16, 25, 36, 49, 66, 81, 101, 121}},
        // Mode 3: 0.05*16 + 0.1*25 + 0.2*36 + 0.3*49 + 0.2*64 + 0.1*81 + 0.05*101
        // = 51.15.
        {3, 1, {0, 1, 4, 9, 16, 25, 36, 51, 64, 81, 101, 121}},
        // Longer windows: each step sees the point the step before smoothed.
        // Mode 2, window 3: 37.6 at point 6; then 0.15*25 + 0.2*38 + 0.3*49 +
        // 0.2*64 + 0.15*81 = 51 at 7; then 38, 51, 64, 81, 101 give 66.45.
        {2, 3, {0, 1, 4, 9, 16, 25, 38, 51, 66, 81, 101, 121}},
        // Mode 3, window 2: 38.1 at point 6, then 0.05*16 + 0.1*25 + 0.2*38 +
        // 0.3*49 + 0.2*64 + 0.1*81 + 0.05*101 = 51.55 at 7.
        {3, 2, {0, 1, 4, 9, 16, 25, 38, 52, 64, 81, 101, 121}},
        // Windows out of range (W < n - 3, n - 5, n - 7) and other modes.
        {1, 9, {0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 101, 121}},
        {3, 5, {0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 101, 121}},
        {4, 1, {0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 101, 121}},
        {2, 0, {0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 101, 121}},
    };
    for (const Case &c : cases) {
        std::vector<HCNT_TRAJ_POINT> ring(256);
        for (int32_t i = 0; i < 12; ++i) ring[i].center = {start[i], start[i]};
        tracking::smooth_ring_centres(ring.data(), 12, 12, c.mode, c.window);
        for (int32_t i = 0; i < 12; ++i) {
            EXPECT_EQ(ring[i].center.x, c.want[i])
                << "mode " << c.mode << " window " << c.window << " point " << i;
            EXPECT_EQ(ring[i].center.y, c.want[i]);
        }
    }
}

// The weighted windows of the smoothing against the single-precision sum
// written out, rounded as (int)(sum + 0.5): every window of coordinates
// 0..12 (sums near every half step), random coordinates over the whole range
// from 0, and negative ones, for five and seven taps.
TEST(TrajectorySmoothing, WeightedWindowsMatchTheFloatSum) {
    const float five[5] = {0.15f, 0.2f, 0.3f, 0.2f, 0.15f};
    const float seven[7] = {0.05f, 0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.05f};
    const auto check = [](const int32_t *v, const float *taps, int32_t n) {
        float sum = 0.0f;
        for (int32_t i = 0; i < n; ++i) {
            sum += taps[i] * static_cast<float>(v[i]);
        }
        const auto want = static_cast<int16_t>(static_cast<int32_t>(sum + 0.5));
        const int32_t *units =
            n == 5 ? tracking::detail::kFiveUnits : tracking::detail::kSevenUnits;
        const int16_t got = tracking::detail::weighted(
            v, n == 5 ? tracking::detail::kFiveTaps : tracking::detail::kSevenTaps, units, n);
        return got == want;
    };
    int32_t v[7] = {};
    int32_t wrong = 0;
    for (int32_t code = 0; code < 13 * 13 * 13 * 13 * 13; ++code) {
        for (int32_t i = 0, c = code; i < 5; ++i, c /= 13) {
            v[i] = c % 13;
        }
        wrong += check(v, five, 5) ? 0 : 1;
        v[5] = v[0] + v[4];
        v[6] = v[1];
        wrong += check(v, seven, 7) ? 0 : 1;
    }
    std::mt19937 random(5);
    for (int32_t round = 0; round < 400000; ++round) {
        const int32_t lo = round % 4 == 0 ? -40 : 0;
        const int32_t span = round % 3 == 0 ? 32768 - lo : 700;
        for (int32_t &x : v) {
            x = lo + static_cast<int32_t>(random() % static_cast<uint32_t>(span));
        }
        wrong += check(v, round % 2 == 0 ? five : seven, round % 2 == 0 ? 5 : 7) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
}

// Clamping of random points, in or just outside a 13 x 9 image, inverted
// or collapsed, against the steps written out: the rectangle is clamped into
// the image and the centre into it; then an inverted side collapses to its
// middle, and rectangle and centre are clamped again. The ring wraps.
TEST(TrajectoryClamp, RandomPointsFollowTheSteps) {
    constexpr int32_t kW = 13, kH = 9, kValid = 200, kCount = 300;
    const auto clamp = [](int32_t v, int32_t lo, int32_t hi) {
        return static_cast<int16_t>(std::min(std::max(v, lo), hi));
    };
    const auto collapse = [](int16_t &lo, int16_t &hi) {
        if (lo >= hi) {
            lo = hi = static_cast<int16_t>((lo + hi) / 2);
        }
    };
    std::mt19937 random(3);
    std::vector<HCNT_TRAJ_POINT> ring(256), want(256);
    const auto in = [&](int32_t lo, int32_t hi) { // [lo, hi]
        return static_cast<int16_t>(lo + static_cast<int32_t>(random() % (hi - lo + 1)));
    };
    for (int32_t round = 0; round < 16; ++round) {
        for (HCNT_TRAJ_POINT &p : ring) { // a settled point, then one word moved by -2..2
            const int16_t x0 = in(0, kW - 1), x1 = in(x0, kW - 1), y0 = in(0, kH - 1),
                          y1 = in(y0, kH - 1);
            p.rect = QRECT{x0, y0, x1, y1};
            p.center = QPOINT{in(x0, x1), in(y0, y1)};
            int16_t *words[6] = {&p.rect.left,   &p.rect.top, &p.rect.right,
                                 &p.rect.bottom, &p.center.x, &p.center.y};
            *words[random() % 6] += in(-2, 2);
        }
        want = ring;
        for (int32_t k = 0; k < kValid; ++k) {
            HCNT_TRAJ_POINT &p = want[static_cast<size_t>((kCount - 1 - k) & 255)];
            for (int32_t pass = 0; pass < 2; ++pass) {
                if (pass == 1) {
                    collapse(p.rect.left, p.rect.right);
                    collapse(p.rect.top, p.rect.bottom);
                }
                p.rect = QRECT{clamp(p.rect.left, 0, kW - 1), clamp(p.rect.top, 0, kH - 1),
                               clamp(p.rect.right, 0, kW - 1), clamp(p.rect.bottom, 0, kH - 1)};
                p.center = QPOINT{clamp(p.center.x, p.rect.left, p.rect.right),
                                  clamp(p.center.y, p.rect.top, p.rect.bottom)};
            }
        }
        tracking::clamp_ring_into_image(ring.data(), kCount, kValid, kW, kH);
        for (size_t i = 0; i < ring.size(); ++i) {
            const HCNT_TRAJ_POINT &g = ring[i], &w = want[i];
            EXPECT_TRUE(g.rect.left == w.rect.left && g.rect.top == w.rect.top &&
                        g.rect.right == w.rect.right && g.rect.bottom == w.rect.bottom &&
                        g.center.x == w.center.x && g.center.y == w.center.y)
                << "round " << round << " slot " << i;
        }
    }
}

} // namespace
