#include "tracker/matching.h"

#include <gtest/gtest.h>

#include "dtca/tracker_fixture.h"

namespace {

using namespace dtca_test;

// A region of two grey levels (so its histogram is not flat), measured.
void add_measured_region(TrackerFixture &f, int32_t i, QRECT b) {
    f.add_region(i, b, 40);
    for (int32_t x = b.left; x <= b.right; ++x) {
        f.grey[b.top * TrackerFixture::kWidth + x] = 200;
    }
}

// A target that looks exactly like region i and is predicted at its point.
int32_t twin_target(TrackerFixture &f, int32_t i, uint32_t status_word) {
    const int32_t slot = TRACKED_TARGET_SET_alloc(&f.result->targets);
    TRACKED_TARGET &t = f.result->targets.slots[slot];
    t.status = status_word;
    t.traject_count = 2;
    MOTION_TRACK_DATA &m = f.tracks[slot];
    m.pred_pos = f.features[i].pos;
    m.size = f.detector->regions.region[i].pixels;
    m.hist = f.features[i].hist;
    return slot;
}

TEST(Matching, IdenticalRegionScoresOneAndTwoWhenSteady) {
    TrackerFixture f;
    add_measured_region(f, 1, box(10, 10, 19, 19));
    M_FeatureExtraction(*f.tracker);
    const int32_t plain = twin_target(f, 1, status::kNew | status::kFromRegion);
    const int32_t steady =
        twin_target(f, 1, status::kConfirmed | status::kFromRegion | status::kSteady);
    M_CalculateMatchCoefficient(*f.tracker);
    EXPECT_FLOAT_EQ(f.tracker->match_coef[plain][1], 1.0f);
    EXPECT_FLOAT_EQ(f.tracker->match_coef[steady][1], 2.0f);
    M_MatchRegionToObject(*f.tracker);
    EXPECT_EQ(f.features[1].matched_slot, steady);
    EXPECT_EQ(f.tracks[steady].match_region, 1);
    EXPECT_FLOAT_EQ(f.tracks[steady].match_coef, 2.0f);
}

TEST(Matching, FarOrWeakRegionsStayUnmatched) {
    TrackerFixture f;
    add_measured_region(f, 1, box(10, 10, 19, 19));
    M_FeatureExtraction(*f.tracker);
    const int32_t slot = twin_target(f, 1, status::kNew | status::kFromRegion);
    f.tracks[slot].pred_pos = QPOINT{14 + 60, 14}; // beyond 5 x 10 pixels
    M_CalculateMatchCoefficient(*f.tracker);
    EXPECT_EQ(f.tracker->match_coef[slot][1], 0.0f);
    M_MatchRegionToObject(*f.tracker);
    EXPECT_EQ(f.features[1].matched_slot, 0);
    // A best cell of 0.79 is below the high minimum of 0.8.
    f.tracker->match_coef[slot][1] = 0.79f;
    M_MatchRegionToObject(*f.tracker);
    EXPECT_EQ(f.features[1].matched_slot, 0);
}

TEST(Matching, CompetingRegionsRetryTwiceThenAccept) {
    TrackerFixture f;
    for (int32_t i = 1; i <= 2; ++i) {
        f.add_region(i, box(10 * i, 10, 10 * i + 5, 15));
    }
    const int32_t a = TRACKED_TARGET_SET_alloc(&f.result->targets);
    const int32_t b = TRACKED_TARGET_SET_alloc(&f.result->targets);
    const int32_t c = TRACKED_TARGET_SET_alloc(&f.result->targets);
    float(*cells)[kRegionSlots] = f.tracker->match_coef;
    cells[a][1] = 0.9f; // region 1 prefers a, but a prefers region 2
    cells[b][1] = 0.85f;
    cells[c][1] = 0.82f;
    cells[a][2] = 0.95f;
    cells[b][2] = 0.99f; // b too prefers region 2
    cells[c][2] = 0.99f; // and c
    M_MatchRegionToObject(*f.tracker);
    // Region 1 gave up a and b, then took c although c prefers region 2.
    EXPECT_EQ(f.features[1].matched_slot, c);
    EXPECT_EQ(f.features[2].matched_slot, b); // the first of the tied best
}

TEST(Matching, TrendDecidesATwoMemberSplit) {
    // a met the group moving down (90), b moving up (270). Region (30,40)
    // lies 19 degrees off a's way and 45 off b's; region (10,20) 45 off a's
    // and 19 off b's. The pairing with the smaller deviation sum (38 against
    // 90) wins; the cells are 1 - S1/360 and 1 - S2/360.
    const TrendPair a{1, QPOINT{20, 10}, 90};
    const TrendPair b{2, QPOINT{20, 50}, 270};
    const QPOINT on_a_way{30, 40};
    const QPOINT on_b_way{10, 20};
    float cells[kTargetSlots][kRegionSlots] = {};
    CalculateTrendCoefficient(a, b, on_a_way, 3, on_b_way, 4, cells);
    EXPECT_FLOAT_EQ(cells[1][3], 1.0f - 38.0f / 360.0f);
    EXPECT_FLOAT_EQ(cells[2][4], 1.0f - 90.0f / 360.0f);
    EXPECT_EQ(cells[1][4], 0.0f);
    EXPECT_EQ(cells[2][3], 0.0f);
    float crossed[kTargetSlots][kRegionSlots] = {};
    CalculateTrendCoefficient(a, b, on_b_way, 3, on_a_way, 4, crossed);
    EXPECT_FLOAT_EQ(crossed[1][4], 1.0f - 90.0f / 360.0f);
    EXPECT_FLOAT_EQ(crossed[2][3], 1.0f - 38.0f / 360.0f);
    EXPECT_EQ(crossed[1][3], 0.0f);
    EXPECT_EQ(crossed[2][4], 0.0f);
    // A pairing already decided is left alone.
    CalculateTrendCoefficient(a, b, on_a_way, 4, on_b_way, 3, crossed);
    EXPECT_FLOAT_EQ(crossed[1][4], 1.0f - 90.0f / 360.0f);
}

} // namespace
