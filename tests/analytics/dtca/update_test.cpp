/*
 * Checks single steps of the tracker's per-target update, and its mean-shift helpers, against
 * numbers worked out by hand. Targets, tracks and histograms are filled directly, and trajectory
 * points are reached by age, 0 being the newest. Where a step needs regions or images, a
 * TrackerFixture supplies the tracker, and features are extracted before a track is matched to a
 * region.
 */
#include "tracker/update.h"

#include <gtest/gtest.h>

#include "dtca/tracker_fixture.h"
#include "tracker/meanshift.h"
#include "tracker/position_correct.h"

namespace {

using namespace dtca_test;

TEST(Update, CollisionCorrectionSpreadsThePointsFromTheKeptPosition) {
    auto target = std::make_unique<TRACKED_TARGET>();
    target->traject_count = 10;
    MOTION_TRACK_DATA t{};
    // The divisor 4 is these three frames plus one. The gap from age 0 to age 1 is 2d = 20 and the
    // later gaps are d = 10.
    t.occluded_frames = 3;
    t.kept_pos = QPOINT{10, 20};
    DREGION_FEATURE matched{};
    matched.pos = QPOINT{50, 20}; // d = (50 - 10) / 4 = 10
    point_back(*target, 0).center = QPOINT{50, 20};
    correct_collision_trajectory(*target, t, matched);
    EXPECT_EQ(point_back(*target, 0).center.x, 50); // the newest keeps p
    EXPECT_EQ(point_back(*target, 1).center.x, 30); // p - 2d
    EXPECT_EQ(point_back(*target, 2).center.x, 20); // p - 3d
    EXPECT_EQ(point_back(*target, 3).center.x, 10); // p - 4d: the kept position
    EXPECT_EQ(point_back(*target, 3).center.y, 20);
}

TEST(Update, ResolutionBytesScaleAndSaturate) {
    auto target = std::make_unique<TRACKED_TARGET>();
    target->traject_count = 1;
    TRAJECTORY_POINT &p = point_back(*target, 0);
    p.rect = QRECT{0, 0, 3, 3};
    p.center = QPOINT{2, 2};
    std::vector<uint8_t> map(4 * 4, 200);
    CLBRVANA_PARAM calibration{};
    calibration.dim_w = 8; // twice the map size
    calibration.dim_h = 4;
    calibration.res_map = GRAYIMAGE{4, 4, map.data()};
    UpdateTargetResolution(*target, &calibration);
    EXPECT_EQ(p.resolution[0], 255); // 8 x 200 / 4 = 400 saturates
    EXPECT_EQ(p.resolution[1], 200); // 200 x 4 / 4
    calibration.dim_w = 4;
    UpdateTargetResolution(*target, &calibration);
    EXPECT_EQ(p.resolution[0], 200);
}

TEST(Update, APredictedPreviousPointMeansACopyEvenWhenSteady) {
    TrackerFixture f;
    f.add_region(1, box(10, 10, 29, 29));
    M_FeatureExtraction(*f.tracker);
    const int32_t slot = TRACKED_TARGET_SET_alloc(&f.result->targets);
    TRACKED_TARGET &t = f.result->targets.slots[slot];
    t.status = status::kConfirmed | status::kSteady | status::kPredicted;
    t.traject_count = 3;
    point_back(t, 1).flags = status::kPredicted;
    // Starting from 50 tells the two paths apart: smoothing would give (20 x 400 + 80 x 50 + 50) /
    // 100 = 120, a copy gives the region's 20 x 20 = 400.
    f.tracks[slot].size = 50;
    f.tracks[slot].match_region = 1;
    M_UpdatTargetInfo(*f.tracker);
    EXPECT_EQ(f.tracks[slot].size, 400); // copied, not smoothed toward 400
    EXPECT_EQ(point_back(t, 0).flags & 0xF0, status::kFromRegion);
    EXPECT_EQ(t.status & status::kObservedMask, status::kFromRegion);
    point_back(t, 0).flags = status::kFromRegion; // now observed: smoothed
    // A higher count turns the point just marked into age 1, the one that decides between copying
    // and smoothing.
    t.traject_count += 1;
    f.tracks[slot].size = 100;
    M_UpdatTargetInfo(*f.tracker);
    EXPECT_EQ(f.tracks[slot].size, 160); // (20 x 400 + 80 x 100 + 50) / 100
}

TEST(Update, RectPointCorrection) {
    // Left and right are crossed: both move to (50 + 40) / 2 = 45, and the point is then clamped
    // into the repaired box.
    QRECT r{50, 10, 40, 20};
    QPOINT p{0, 0};
    RectPointImgPositionCorrect(&r, &p, 352, 288, 1);
    EXPECT_EQ(r.left, 45);
    EXPECT_EQ(r.right, 45);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.bottom, 20);
    EXPECT_EQ(p.x, 45);
    EXPECT_EQ(p.y, 10);
}

TEST(MeanShift, BhattacharyyaOfHistograms) {
    MMS_HIST a{};
    MMS_HIST b{};
    a.bins[3] = b.bins[3] = 400;
    a.total = b.total = 400;
    EXPECT_FLOAT_EQ(mms_CalBhattacharyya(a, b), 1.0f);
    b.bins[3] = 0;
    b.bins[9] = 400;
    EXPECT_FLOAT_EQ(mms_CalBhattacharyya(a, b), 0.0f);
    // A total of 0 must score 0 and not divide by zero.
    MMS_HIST empty{};
    EXPECT_FLOAT_EQ(mms_CalBhattacharyya(a, empty), 0.0f);
    // In 32 bits 2^16 x 2^16 wraps to 0, which would score two identical histograms as unlike.
    a.bins[3] = b.bins[3] = 0x10000u; // the product needs more than 32 bits
    a.total = b.total = 0x10000u;
    b.bins[9] = 0;
    EXPECT_FLOAT_EQ(mms_CalBhattacharyya(a, b), 1.0f);
}

TEST(MeanShift, ASearchWithNoLikenessIsLost) {
    TrackerFixture f;
    f.param->meanshift_assistance = 1;
    ASSERT_TRUE(initialize_meanshift_tracker_for_motion(*f.tracker));
    GRAYIMAGE_create(&f.tracker->prev_gray, TrackerFixture::kWidth, TrackerFixture::kHeight,
                     nullptr);
    GRAYIMAGE_create(&f.tracker->prev_labels, TrackerFixture::kWidth, TrackerFixture::kHeight,
                     nullptr);
    MMS_TARGET t{};
    t.box = QRECT{20, 20, 39, 39};
    t.pos = QPOINT{30, 30};
    t.model.bins[31] = 1000; // bright; the current frame is grey 100 everywhere
    t.model.total = 1000;
    MMS_process(*f.tracker, t);
    // -1 lies outside the 0 to 1 range of a likeness, so a lost search cannot pass for a weak
    // match.
    EXPECT_FLOAT_EQ(t.score, -1.0f);
    EXPECT_EQ(t.box.left, 20); // the box stays
    GRAYIMAGE_destroy(&f.tracker->prev_gray, nullptr);
    GRAYIMAGE_destroy(&f.tracker->prev_labels, nullptr);
    terminate_meanshift_tracker_for_motion(*f.tracker);
}

} // namespace
