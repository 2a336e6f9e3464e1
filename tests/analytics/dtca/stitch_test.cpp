/*
 * Checks that a lost target takes over the new target that continues it. The scene gives both
 * targets the same box, size, position and histogram, so the direction passed to the constructor
 * is what separates the joining case from the refused one. Each simulated frame adds a point to
 * the new target and runs the stitching on the lost one, which needs five entries in its log
 * before it decides.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "dtca/tracker_fixture.h"
#include "tracker/post_tracking.h"

namespace {

using namespace dtca_test;

// A steady target lost for eight frames and a new target in its place.
struct StitchScene : TrackerFixture {
    int32_t lost = 0;
    int32_t fresh = 0;

    explicit StitchScene(int16_t fresh_direction) {
        add_region(1, box(40, 40, 51, 63), 60);
        for (int32_t x = 40; x <= 51; ++x) {
            grey[40 * kWidth + x] = 120; // a histogram that is not flat
        }
        M_FeatureExtraction(*tracker);
        lost = TRACKED_TARGET_SET_alloc(&result->targets);
        fresh = TRACKED_TARGET_SET_alloc(&result->targets);
        TRACKED_TARGET &l = result->targets.slots[lost];
        // Different identities let the test tell which one survives: the joined target must keep
        // the lost one's 0x90000000.
        l.target_id = 0x90000000;
        l.status = status::kConfirmed | status::kSteady | status::kLost | status::kPredicted;
        l.traject_count = 30;
        for (int32_t i = 0; i < 30; ++i) {
            l.trajectory[i].flags = i < 21 ? status::kFromRegion : status::kPredicted;
        }
        TRACKED_TARGET &k = result->targets.slots[fresh];
        k.target_id = 0x90000001;
        k.status = status::kNew | status::kFromRegion;
        k.trajectory[0].direction = fresh_direction;
        for (int32_t slot : {lost, fresh}) {
            MOTION_TRACK_DATA &m = tracks[slot];
            m.rect = box(40, 40, 51, 63);
            m.size = m.kept_size = 288;
            m.pos = m.pred_pos = QPOINT{46, 52};
            m.hist = features[1].hist;
        }
        // Ties the new target to region 1, whose histogram both tracks carry.
        tracks[fresh].match_region = 1;
    }

    void frames(int32_t n) {
        for (int32_t f = 0; f < n; ++f) {
            set_stamps(static_cast<uint32_t>(100 + f), static_cast<uint32_t>(101 + f));
            TRACKED_TARGET &k = result->targets.slots[fresh];
            // Joining frees the new target's slot, so no further points may be added to it once it
            // is out of use.
            if (k.in_use != 0) {
                k.traject_count += 1;
                // The count is raised first, so this fills the point just added and keeps the
                // direction constant along the trajectory.
                point_back(k, 0).direction = k.trajectory[0].direction;
            }
            do_stitch(*tracker, result->targets.slots[lost]);
        }
    }
};

TEST(Stitch, TheNewTargetThatWinsTheLogJoinsTheLostOne) {
    StitchScene s(0);
    s.frames(4);
    EXPECT_EQ(s.result->targets.slots[s.fresh].in_use, 1); // fewer than five entries
    s.frames(1);
    const TRACKED_TARGET &l = s.result->targets.slots[s.lost];
    // The fifth entry decides: the new slot is freed, while the lost target stays steady, sheds
    // its lost flag and closes its log.
    EXPECT_EQ(s.result->targets.slots[s.fresh].in_use, 0);
    EXPECT_EQ(l.target_id, 0x90000000u);
    EXPECT_EQ(l.status & status::kLifeMask, status::kConfirmed);
    EXPECT_NE(l.status & status::kSteady, 0u);
    EXPECT_EQ(l.status & status::kLost, 0u);
    EXPECT_EQ(s.tracks[s.lost].stitch.active, 0);
}

TEST(Stitch, ACandidateGoingAnotherWayIsStruck) {
    StitchScene s(50); // 50 degrees off the lost target's way
    // Eight frames are three more than the joining case needed, so a missing join cannot be put
    // down to too few entries.
    s.frames(8);
    EXPECT_EQ(s.result->targets.slots[s.fresh].in_use, 1);
    EXPECT_EQ(s.result->targets.slots[s.lost].status & status::kLost, status::kLost);
}

} // namespace
