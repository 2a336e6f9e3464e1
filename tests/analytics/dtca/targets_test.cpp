/*
 * Checks the container of tracked targets: handing out and freeing slots, clearing a target,
 * reading its trajectory ring backwards, and deriving an eight-point outline from a label image.
 * The sets live on the heap through unique_ptr, and the tests work directly on their slots, so
 * most of them need no allocation call first.
 */
#include "result/targets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace dtca;

TEST(TargetSet, SlotsOneToSixtyThreeLowestFirst) {
    auto set = std::make_unique<TRACKED_TARGET_SET>();
    for (int32_t i = 1; i <= 63; ++i) {
        EXPECT_EQ(TRACKED_TARGET_SET_alloc(set.get()), i);
    }
    // With 63 slots taken the allocation returns 0, which therefore means failure and is not a
    // usable slot.
    EXPECT_EQ(TRACKED_TARGET_SET_alloc(set.get()), 0);
    EXPECT_EQ(set->count, 63);
    TRACKED_TARGET_SET_free(set.get(), 7);
    TRACKED_TARGET_SET_free(set.get(), 3);
    EXPECT_EQ(TRACKED_TARGET_SET_alloc(set.get()), 3);
    // Two slots freed and one taken again: 63 - 2 + 1 = 62.
    EXPECT_EQ(set->count, 62);
}

TEST(TargetSet, AClearedTargetKeepsItsAttachedRecords) {
    auto set = std::make_unique<TRACKED_TARGET_SET>();
    int32_t record[4] = {1, 2, 3, 4};
    TRACKED_TARGET &t = set->slots[5];
    t.special_data.item[1].buffer = record;
    t.special_data.item[1].size = sizeof record;
    t.target_id = 9;
    t.traject_count = 12;
    // Clearing keeps the attached buffer's pointer and size but zeroes its contents. The buffer is
    // a local array here, so it may be written to but not released.
    TRACKED_TARGET_clear(&t);
    EXPECT_EQ(t.target_id, 0u);
    EXPECT_EQ(t.traject_count, 0);
    EXPECT_EQ(t.special_data.item[1].buffer, record);
    EXPECT_EQ(t.special_data.item[1].size, sizeof record);
    EXPECT_EQ(record[3], 0);
}

TEST(TargetSet, TrajectoryIsARingOf256Points) {
    auto set = std::make_unique<TRACKED_TARGET_SET>();
    TRACKED_TARGET &t = set->slots[1];
    for (int32_t k = 0; k < 300; ++k) { // point k at index k & 255
        t.trajectory[k & 255].time = static_cast<uint32_t>(k);
        t.traject_count = k + 1;
    }
    // The newest point is 299, at index 299 & 255 = 43. Points 0 to 43 have been overwritten, so
    // the oldest one readable is 299 - 255 = 44.
    EXPECT_EQ(&point_back(t, 0), &t.trajectory[43]);
    EXPECT_EQ(valid_points(t), 256);
    for (int32_t i = 0; i < valid_points(t); ++i) {
        EXPECT_EQ(point_back(t, i).time, static_cast<uint32_t>(299 - i));
    }
}

TEST(TargetPolygon, WhereTheRegionTouchesItsBox) {
    auto set = std::make_unique<TRACKED_TARGET_SET>();
    auto regions = std::make_unique<BGFG_DETECTED_REGION_SET>();
    regions->region[2].label = 2;
    TRACKED_TARGET &t = set->slots[1];
    TRAJECTORY_POINT p{};
    p.rect = QRECT{2, 1, 6, 5};
    QPOINT out[8];
    // Without a region set: the corners.
    EXPECT_EQ(compute_target_polygon(t, p, nullptr, out), 0);
    EXPECT_EQ(out[1].x, 6);
    EXPECT_EQ(out[1].y, 1);
    std::vector<uint8_t> pixels(10 * 8, 0);
    // The image refers to the pixel vector, so labels written further down are seen without
    // rebuilding it.
    GRAYIMAGE labels{10, 8, pixels.data()};
    t.region_set = regions.get();
    t.region_index = 2;
    // A label on no border pixel: the initial extents.
    ASSERT_EQ(compute_target_polygon(t, p, &labels, out), 1);
    // Each pair starts inverted, for example top row from x 6 to x 2, so the first matching pixel
    // replaces both ends. Pairs run top, bottom, left, right.
    const QPOINT empty[8] = {{6, 1}, {2, 1}, {6, 5}, {2, 5}, {2, 5}, {2, 1}, {6, 5}, {6, 1}};
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(out[i].x, empty[i].x) << i;
        EXPECT_EQ(out[i].y, empty[i].y) << i;
    }
    pixels[1 * 10 + 3] = 2; // top row at x 3 and 4
    pixels[1 * 10 + 4] = 2;
    // If this corner were scanned, the top row would end at x 6 instead of the 4 expected below.
    pixels[1 * 10 + 6] = 2; // the far corner is not scanned
    pixels[3 * 10 + 2] = 2; // left column at y 3
    compute_target_polygon(t, p, &labels, out);
    EXPECT_EQ(out[0].x, 3);
    EXPECT_EQ(out[1].x, 4);
    EXPECT_EQ(out[4].y, 3);
    EXPECT_EQ(out[5].y, 3);
}

} // namespace
