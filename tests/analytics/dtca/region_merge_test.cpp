/*
 * Checks how the tracker joins the detected fragments of one target into a single region. The
 * scene registers the fragments as regions, extracts their features and gives one confirmed target
 * a size and histogram that fit them; each test then runs the merge and reads the result from the
 * track, the region set and the label image. Feature extraction has to come before the histogram
 * sums, and the match distances before the merge.
 */
#include "tracker/region_merge.h"

#include <gtest/gtest.h>

#include "dtca/tracker_fixture.h"
#include "tracker/matching.h"

namespace {

using namespace dtca_test;

struct MergeScene : TrackerFixture {
    int32_t slot = 0;

    // A confirmed 20 x 50 target of 1000 pixels, predicted at (30, 45), and
    // the given fragments.
    void set_up(const std::vector<QRECT> &fragments) {
        // Region numbers start at 1 here, so fragment i becomes region and label i + 1.
        for (size_t i = 0; i < fragments.size(); ++i) {
            add_region(static_cast<int32_t>(i + 1), fragments[i],
                       static_cast<uint8_t>(60 + 80 * i));
        }
        M_FeatureExtraction(*tracker);
        slot = TRACKED_TARGET_SET_alloc(&result->targets);
        TRACKED_TARGET &t = result->targets.slots[slot];
        t.status = status::kConfirmed | status::kFromRegion;
        t.traject_count = 2;
        MOTION_TRACK_DATA &m = tracks[slot];
        m.rect = box(20, 20, 39, 69);
        m.pred_pos = QPOINT{30, 45};
        m.kept_size = 1000;
        // Size and histogram are sums over the fragments, so the target looks like their union: in
        // the first test 400 + 450 = 850 pixels against the kept 1000.
        for (size_t i = 0; i < fragments.size(); ++i) {
            m.size += detector->regions.region[i + 1].pixels;
            for (int32_t b = 0; b < tracking::kHistBins; ++b) {
                m.hist.bin[b] += features[i + 1].hist.bin[b];
            }
        }
        M_CalculateMatchCoefficient(*tracker); // the regions' match distances
    }
};

TEST(RegionMerge, TwoFragmentsOfATargetBecomeOneRegion) {
    MergeScene s;
    s.set_up({box(20, 20, 39, 39), box(21, 45, 38, 69)}); // 400 and 450 pixels, 6 rows apart
    M_RegionMerge(*s.tracker);
    const MOTION_TRACK_DATA &t = s.tracks[s.slot];
    EXPECT_EQ(t.merge_count, 2);
    EXPECT_EQ(t.merge_regions[0], 2); // largest first
    EXPECT_EQ(t.merge_accepted, 1);
    const BGFG_DETECTED_REGION &merged = s.detector->regions.region[2];
    EXPECT_EQ(merged.pixels, 850);
    EXPECT_EQ(merged.x0, 20);
    EXPECT_EQ(merged.y1, 69);
    // The larger region 2 survives under its own index and region 1 is emptied, so after a merge
    // the count of 1 is not the highest index in use.
    EXPECT_EQ(s.detector->regions.region[1].flags, 0);
    EXPECT_EQ(s.detector->regions.count, 1u);
    EXPECT_EQ(t.match_region, 2);
    EXPECT_EQ(s.features[2].matched_slot, s.slot);
    EXPECT_EQ(s.labels[25 * TrackerFixture::kWidth + 25], 2); // relabelled
}

TEST(RegionMerge, FarFragmentsOrOneFragmentDoNotMerge) {
    MergeScene far;
    far.set_up({box(20, 20, 39, 39), box(21, 55, 38, 79)}); // 16 rows apart
    M_RegionMerge(*far.tracker);
    EXPECT_EQ(far.tracks[far.slot].merge_accepted, 0);
    EXPECT_EQ(far.detector->regions.count, 2u);
    MergeScene one;
    one.set_up({box(20, 20, 39, 59)}); // 800 pixels alone
    M_RegionMerge(*one.tracker);
    EXPECT_EQ(one.tracks[one.slot].merge_pending, 0);
}

} // namespace
