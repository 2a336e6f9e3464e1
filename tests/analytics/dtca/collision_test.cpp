/*
 * Checks how the tracker groups two targets that share one region, and how it lets the group go
 * again. The scene places two steady targets and a region bridging them, then runs feature
 * extraction followed by the collision step. Groups, tracks and features are read back from the
 * shared fixture, and further collision calls stand for later frames. Targets and tracks share one
 * slot index, so the slots kept in a and b address both.
 */
#include "tracker/collision.h"

#include <gtest/gtest.h>

#include "dtca/tracker_fixture.h"

namespace {

using namespace dtca_test;

struct CollisionScene : TrackerFixture {
    int32_t a = 0;
    int32_t b = 0;

    int32_t steady_target(uint32_t id, QRECT r, int32_t kept_size) {
        const int32_t slot = TRACKED_TARGET_SET_alloc(&result->targets);
        TRACKED_TARGET &t = result->targets.slots[slot];
        t.target_id = id;
        t.status = status::kOutputSteady;
        t.traject_count = 2;
        t.trajectory[0].center = QPOINT{static_cast<int16_t>((r.left + r.right) / 2), 10};
        t.trajectory[0].rect = r;
        tracks[slot].rect = r;
        // The kept size is given apart from the box, so b can count 500 although its box holds 400
        // pixels.
        tracks[slot].kept_size = kept_size;
        return slot;
    }

    // Two 20 x 20 targets, each half covered by one region of the given
    // pixel count.
    void meet(int32_t region_pixels) {
        a = steady_target(0x90000000, box(0, 0, 19, 19), 400);
        b = steady_target(0x90000001, box(30, 0, 49, 19), 500);
        add_region(5, box(10, 0, 39, 19));
        // Set by hand, since the 30 x 20 box could hold only 600 pixels. It has to be in place
        // before the two steps below, whose results depend on it.
        detector->regions.region[5].pixels = region_pixels;
        M_FeatureExtraction(*tracker);
        M_SetCollision(*tracker);
    }
};

TEST(Collision, A900PixelRegionGroupsTheTwoTargets) {
    CollisionScene s;
    s.meet(900);
    const COLLISION_GROUP_SET &groups = *s.groups;
    ASSERT_EQ(groups.count, 1);
    EXPECT_EQ(groups.groups[0].count, 2);
    EXPECT_EQ(groups.groups[0].region_area, 900);
    // A region taken by a group belongs to no single target, hence -1 here and the
    // collision_region mark instead.
    EXPECT_EQ(s.features[5].matched_slot, -1);
    EXPECT_EQ(s.features[5].collision_region, 1);
    for (int32_t k : {s.a, s.b}) {
        EXPECT_EQ(s.tracks[k].occluded, 1);
        EXPECT_EQ(s.tracks[k].match_region, 5);
        EXPECT_EQ(s.tracks[k].collision_group, &groups.groups[0]);
    }
    EXPECT_EQ(s.tracks[s.a].kept_rect.right, 19); // state from before the meeting
    EXPECT_EQ(groups.groups[0].box.right, 49);
    EXPECT_EQ(groups.groups[0].sum_size, 900);
    EXPECT_EQ(groups.groups[0].min_size, 400);
}

TEST(Collision, A2100PixelRegionIsTooLargeForTheTwo) {
    CollisionScene s;
    s.meet(2100); // 2100 < 900 x 2.3 = 2070 fails
    EXPECT_EQ(s.groups->count, 0);
    EXPECT_EQ(s.tracks[s.a].occluded, 0);
    EXPECT_EQ(s.features[5].matched_slot, 0);
}

// Calls 1 to 5 without a region still hold both members. The sixth frees them and sets their leave
// marks while the group exists, and the seventh removes it and clears the tracks' pointers.
TEST(Collision, MembersApartAreHeldForTheHoldTimeThenLeave) {
    CollisionScene s;
    s.meet(900);
    s.clear_regions();
    for (int32_t frame = 1; frame <= 5; ++frame) {
        M_SetCollision(*s.tracker);
        EXPECT_EQ(s.tracks[s.a].occluded, 1) << frame;
        EXPECT_EQ(s.tracks[s.b].occluded, 1) << frame;
    }
    M_SetCollision(*s.tracker);
    EXPECT_EQ(s.tracks[s.a].occluded, 0);
    EXPECT_EQ(s.groups->groups[0].leave[0], 1);
    EXPECT_EQ(s.groups->groups[0].leave[1], 1);
    M_SetCollision(*s.tracker);
    EXPECT_EQ(s.groups->count, 0);
    EXPECT_EQ(s.tracks[s.a].collision_group, nullptr);
    EXPECT_EQ(s.tracks[s.b].collision_group, nullptr);
}

// No hold time applies here: one call after b's slot is freed, the group is gone and a's pointer
// to it is cleared.
TEST(Collision, AGroupReducedToOneMemberIsDissolved) {
    CollisionScene s;
    s.meet(900);
    TRACKED_TARGET_SET_free(&s.result->targets, s.b); // b's target ended
    M_SetCollision(*s.tracker);
    EXPECT_EQ(s.groups->count, 0);
    EXPECT_EQ(s.tracks[s.a].collision_group, nullptr);
}

} // namespace
