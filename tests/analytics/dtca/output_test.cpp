// Target output: selection by the system block and trajectory thinning.
#include <gtest/gtest.h>

#include <memory>

#include "dtca/tracker_fixture.h"
#include "engine/engine.h"
#include "tracker/position_correct.h"

namespace {

using namespace dtca_test;

struct Output : TrackerFixture {
    DTCA_SYSTEM_PARAM sys{0, 1, 0, 0, 3, 8, 40}; // all confirmed targets, 8-pixel thinning

    // Fills a target slot directly, without running the tracker. The reference points into the
    // fixture's slot table, so a test can change the target between two output calls.
    TRACKED_TARGET &confirmed(uint32_t id, int points, int step) {
        const int32_t slot = TRACKED_TARGET_SET_alloc(&result->targets);
        TRACKED_TARGET &t = result->targets.slots[slot];
        t.target_id = id;
        t.status = status::kConfirmed | status::kFromRegion;
        for (int k = 0; k < points; ++k) {
            // The trajectory is a ring of 256 points, so point 256 would overwrite point 0, while
            // traject_count below keeps the unwrapped total.
            TRAJECTORY_POINT &p = t.trajectory[k & 255];
            p.center = QPOINT{static_cast<int16_t>(10 + step * k), 20};
            p.rect = box(5 + step * k, 10, 15 + step * k, 30);
            p.direction = 90;
        }
        t.traject_count = points;
        return t;
    }
    const VATARGET &record(int i) const { return result->result.targets.target[i]; }
};

TEST(Output, ThinningKeepsPointsEightPixelsApartNewestFirst) {
    Output o;
    o.confirmed(0x90000000, 20, 2); // 2 pixels a frame: every fourth point
    output_targets(o.result.get(), o.sys);
    ASSERT_EQ(o.result->result.targets.count, 1);
    const VATARGET &r = o.record(0);
    EXPECT_EQ(r.direction, 270);   // 360 - 90
    // The centres run from x 10 to 48. After 42 the next point to keep would be at 50, so the
    // newest one written is 42 and not the current 48.
    ASSERT_EQ(r.traject_count, 5); // x 10, 18, 26, 34, 42 kept from the oldest
    EXPECT_EQ(r.traject[0].x, 42);
    EXPECT_EQ(r.traject[4].x, 10);
}

TEST(Output, AStillTargetShowsOnePointAndAtMostFortyAreWritten) {
    Output o;
    o.confirmed(0x90000000, 30, 0);
    // All 100 points are 8 pixels apart and pass the thinning, so only the limit of 40 cuts them.
    // It has to drop the oldest: keeping the first 40 would start the record at x 322 instead of
    // 802.
    o.confirmed(0x90000001, 100, 8);
    output_targets(o.result.get(), o.sys);
    ASSERT_EQ(o.result->result.targets.count, 2);
    EXPECT_EQ(o.record(0).traject_count, 1);
    EXPECT_EQ(o.record(1).traject_count, 40);
    EXPECT_EQ(o.record(1).traject[0].x, o.record(1).point.x);
}

// A distance whose square passes 32 bits (65536 squared is 2^32) still
// thins: the target keeps its oldest point and reports its direction,
// where a square wrapped to 0 would switch trajectories off.
TEST(Output, AFarThinningDistanceKeepsTheFirstPoint) {
    // 46341 is the smallest whole number whose square exceeds INT32_MAX. The track spans only 38
    // pixels, so no later point is far enough from the oldest to be kept.
    for (int32_t distance : {65536, 46341, INT32_MAX}) {
        Output o;
        o.sys.TRAJECT_DIST = distance;
        o.confirmed(0x90000000, 20, 2);
        output_targets(o.result.get(), o.sys);
        ASSERT_EQ(o.result->result.targets.count, 1);
        EXPECT_EQ(o.record(0).traject_count, 1) << distance;
        EXPECT_EQ(o.record(0).traject[0].x, 10) << distance;
        EXPECT_EQ(o.record(0).direction, 270) << distance;
    }
}

TEST(Output, SelectionBySystemWords) {
    Output o;
    TRACKED_TARGET &t = o.confirmed(0x90000000, 5, 2);
    // A distance of 0 switches off the trajectory and the direction with it, but the target is
    // still listed.
    o.sys.TRAJECT_DIST = 0;
    output_targets(o.result.get(), o.sys);
    EXPECT_EQ(o.record(0).traject_count, 0);
    EXPECT_EQ(o.record(0).direction, 0);
    o.sys.OUTPUT_ALLTGTS = 0; // only targets in events
    output_targets(o.result.get(), o.sys);
    EXPECT_EQ(o.result->result.targets.count, 0);
    t.alarm_flags = 1;
    output_targets(o.result.get(), o.sys);
    EXPECT_EQ(o.result->result.targets.count, 1);
    // This replaces the whole status word, so kFromRegion is gone. The alarm flag stays set, which
    // leaves the prediction as the sole reason for the target to drop out.
    t.status = status::kConfirmed | status::kPredicted; // not matched in this frame
    output_targets(o.result.get(), o.sys);
    EXPECT_EQ(o.result->result.targets.count, 0);
    o.sys.OUTPUT_PREDICTED = 1;
    output_targets(o.result.get(), o.sys);
    EXPECT_EQ(o.result->result.targets.count, 1);
}

TEST(Output, MergeKeepsTheDestinationFirstWithinCapacity) {
    auto a = std::make_unique<VARESULT>();
    auto b = std::make_unique<VARESULT>();
    a->targets.count = 60;
    b->targets.count = 10;
    b->targets.target[0].target_id = 7;
    MergeVaresult(a.get(), b.get());
    // 60 + 10 exceeds the 64 places, so only the first four records of b are taken, starting at
    // index 60.
    EXPECT_EQ(a->targets.count, 64);
    EXPECT_EQ(a->targets.target[60].target_id, 7u);
}

TEST(Debug, DrawingHelpers) {
    std::vector<uint8_t> pixels(10 * 10, 0);
    GRAYIMAGE image{10, 10, pixels.data()};
    const QRECT r{2, 2, 5, 4};
    DrawRectGrayImg(&image, &r, 9);
    EXPECT_EQ(pixels[2 * 10 + 3], 9);
    EXPECT_EQ(pixels[4 * 10 + 5], 9);
    EXPECT_EQ(pixels[3 * 10 + 3], 0);
    const QPOINT p{0, 8};
    // A size of 3 reaches two pixels from the centre. From (0, 8) the left arm and the end of the
    // lower one fall outside the image; row 10 would start just past the 100-byte buffer.
    DrawCrossGrayImg(&image, &p, 7, 3);
    EXPECT_EQ(pixels[8 * 10 + 2], 7);
    EXPECT_EQ(pixels[9 * 10 + 0], 7);
    EXPECT_EQ(pixels[6 * 10 + 0], 7);
    EXPECT_EQ(pixels[8 * 10 + 0], 0); // the centre is left
}

TEST(Tracker, StampsFromZeroAreTrackedFromTheThirdFrame) {
    TrackerFixture f;
    f.add_region(1, box(20, 20, 31, 43));
    f.set_stamps(0, 0);
    EXPECT_EQ(process_motion_tracker_i(*f.tracker), 1);
    EXPECT_EQ(f.result->targets.count, 0);
    f.set_stamps(0, 1);
    process_motion_tracker_i(*f.tracker);
    EXPECT_EQ(f.result->targets.count, 0);
    f.set_stamps(1, 2);
    process_motion_tracker_i(*f.tracker);
    EXPECT_EQ(f.result->targets.count, 1);
    // The first target sits in slot 1, since slot 0 stands for no match.
    EXPECT_EQ(f.result->targets.slots[1].target_id, 0x90000000u);
}

} // namespace
