/*
 * Runs two tracker steps, prediction and feature extraction, one at a time on a hand-filled
 * fixture. Each test writes the slots, tracks, regions and stamps itself, calls one step and reads
 * the same arrays back. The stamps passed to set_stamps are the previous and the current one, and
 * a step of one stands for 40 ms.
 */
#include <gtest/gtest.h>

#include "dtca/tracker_fixture.h"

namespace {

using namespace dtca_test;

TEST(Prediction, MovesFromTheMeasurementThenFromItself) {
    TrackerFixture f;
    TRACKED_TARGET_SET &set = f.result->targets;
    const int32_t slot = TRACKED_TARGET_SET_alloc(&set);
    TRACKED_TARGET &t = set.slots[slot];
    t.status = status::kConfirmed | status::kFromRegion;
    t.traject_count = 1;
    t.trajectory[0].center = QPOINT{100, 50};
    // 250 px/s over 0.04 s is 10 pixels, which takes the measured centre from x 100 to 110.
    f.tracks[slot].velocity[0] = 250.0f; // px/s
    f.set_stamps(10, 11);                // 40 ms
    M_PredictOldObject(*f.tracker);
    EXPECT_EQ(t.traject_count, 2);
    EXPECT_FLOAT_EQ(f.tracks[slot].disp_x, 10.0f);
    EXPECT_EQ(f.tracks[slot].pred_pos.x, 110);
    EXPECT_EQ(f.tracks[slot].pred_pos.y, 50);
    // Without kFromRegion the next step starts from the last prediction, so x runs 110, 120, 130.
    t.status = status::kConfirmed | status::kPredicted;
    f.set_stamps(11, 12);
    M_PredictOldObject(*f.tracker);
    EXPECT_EQ(f.tracks[slot].pred_pos.x, 120);
    f.set_stamps(12, 13);
    M_PredictOldObject(*f.tracker);
    EXPECT_EQ(f.tracks[slot].pred_pos.x, 130);
    EXPECT_EQ(f.tracks[slot].pred_pos.y, 50);
}

TEST(Prediction, RoundsTowardZeroAfterAddingAHalf) {
    TrackerFixture f;
    const int32_t slot = TRACKED_TARGET_SET_alloc(&f.result->targets);
    f.result->targets.slots[slot].status = status::kPredicted;
    // Adding the half gives -0.2; rounding down would make that -1.
    f.tracks[slot].pred_fx = -0.7f;
    f.set_stamps(1, 2);
    M_PredictOldObject(*f.tracker);
    EXPECT_EQ(f.tracks[slot].pred_pos.x, 0); // -0.2 truncated
}

TEST(Features, MeasuresRegionsAndResetsTargets) {
    TrackerFixture f;
    f.set_stamps(4, 5);
    f.add_region(3, box(10, 10, 19, 19), 200); // bin 25
    f.add_region(63, box(40, 40, 41, 41));     // cleared, never measured
    f.features[63].pos = QPOINT{7, 7};
    const int32_t slot = TRACKED_TARGET_SET_alloc(&f.result->targets);
    f.tracks[slot].match_region = 4;
    f.tracks[slot].age = 2;
    f.tracks[slot].rect = box(0, 0, 9, 29);
    M_FeatureExtraction(*f.tracker);
    const DREGION_FEATURE &r = f.features[3];
    EXPECT_EQ(r.hist.bin[25], 100u);
    // (10 + 19) / 2 is 14 in integer division.
    EXPECT_EQ(r.pos.x, 14);
    EXPECT_EQ(r.pos.y, 14);
    EXPECT_EQ(r.stamp, 5u);
    EXPECT_EQ(f.features[63].pos.x, 0);
    EXPECT_EQ(f.features[63].hist.bin[12], 0u);
    EXPECT_EQ(f.tracks[slot].match_region, 0);
    EXPECT_EQ(f.tracks[slot].age, 3);
    EXPECT_EQ(f.tracks[slot].unit_distance, 25); // 10 / 0.2 / 2
    f.param->traject_use_bottom = 1;
    M_FeatureExtraction(*f.tracker);
    EXPECT_EQ(f.features[3].pos.y, 19); // bottom centre
    // Still 100 and not 200: the second run counts the histogram afresh.
    EXPECT_EQ(f.features[3].hist.bin[25], 100u);
}

} // namespace
