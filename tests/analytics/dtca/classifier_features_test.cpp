// The region feature module on painted regions: edge counts and profiles,
// the moment ellipse and the angle the analysts read.
#include <gtest/gtest.h>

#include <cmath>

#include "dtca/classifier_fixture.h"

namespace {

using dtca::CLASS_FEATURES;
using dtcatest::box;
using dtcatest::ClassifierRig;

CLASS_FEATURES measure(ClassifierRig &rig, dtca::TRACKED_TARGET &t) {
    CLASS_FEATURES f{};
    dtca::TARGET_CLASSIFIER &c = rig.classifier();
    dtca::process_featmodule_rgn(c.feat_state, c.feat_param, t, f);
    return f;
}

// A block of w x h pixels about a whole-pixel centre has the moments
// w^2/12 and h^2/12 (with the pixel's own 1/12): axes 2 / sqrt(3) times
// its sides, 24 and 5 for 21 and 5 pixels, eccentricity 97.
TEST(RegionFeatures, EllipseOfUprightAndFlatBlocks) {
    struct Case {
        int32_t x1, y1;
        int32_t orientation, angle;
    };
    for (const Case c : {Case{24, 30, 90, 0}, Case{40, 14, 0, 90}}) {
        ClassifierRig rig;
        rig.configure();
        rig.paint(1, 20, 10, c.x1, c.y1);
        dtca::TRACKED_TARGET &t = rig.target(1, 1, box(20, 10, c.x1, c.y1));
        const CLASS_FEATURES f = measure(rig, t);
        EXPECT_EQ(f.ellipse.major_axis, 24);
        EXPECT_EQ(f.ellipse.minor_axis, 5);
        EXPECT_EQ(f.ellipse.orientation, c.orientation);
        EXPECT_EQ(f.ellipse.eccentricity, 97);
        EXPECT_EQ(f.scaled_size, 126); // 105 pixels x 1.2
        EXPECT_EQ(f.density, 157);     // 126 x 100 / (20 x 4)
        EXPECT_EQ(t.ellipse_angle, c.angle);
        EXPECT_EQ(t.ellipse_major, 24);
        EXPECT_EQ(t.ellipse_minor, 5);
        const dtca::TRAJECTORY_POINT &p = dtca::point_back(t, 0);
        EXPECT_EQ(p.point_ellipse[dtca::kPointMajor], 24);
        EXPECT_EQ(p.point_ellipse[dtca::kPointOrientation], c.orientation);
    }
}

TEST(RegionFeatures, EdgeCountsAndProfiles) {
    ClassifierRig rig;
    rig.configure();
    rig.paint(1, 20, 10, 24, 30);
    rig.edge(22, 20, 4, 0);     // not above FEATURE_EDGE_THRE
    rig.edge(23, 20, 30, 0, 0); // strong gradient, but no edge
    dtca::TRACKED_TARGET &t = rig.target(1, 1, box(20, 10, 24, 30));
    const CLASS_FEATURES f = measure(rig, t);
    EXPECT_EQ(f.edge1_count, 42); // both side columns, 21 rows
    EXPECT_EQ(f.edge2_count, 6);  // top and bottom rows without the corners
    EXPECT_EQ(f.max_column_edge1, 21);
    EXPECT_EQ(f.max_column_fill, 21);
    EXPECT_EQ(f.max_row_edge1, 2);
    EXPECT_EQ(f.max_row_edge2, 0);               // the end rows lie in the trimmed tenths
    EXPECT_FLOAT_EQ(f.top_ratio, 30.0f / 75.0f); // rows 10..15 against 16..30
}

// A box of one column has no area and a label absent from the box no
// pixels: both are measured without a fault.
TEST(RegionFeatures, EmptyBoxAndMissingPixels) {
    ClassifierRig rig;
    rig.configure();
    rig.paint(1, 20, 10, 20, 30);
    dtca::TRACKED_TARGET &column = rig.target(1, 1, box(20, 10, 20, 30));
    CLASS_FEATURES f = measure(rig, column);
    EXPECT_EQ(f.density, 0);
    EXPECT_EQ(f.ellipse.major_axis, 24);
    EXPECT_EQ(f.ellipse.minor_axis, 1);
    EXPECT_EQ(f.ellipse.orientation, 90);

    rig.paint(2, 50, 10, 54, 30);
    dtca::TRACKED_TARGET &elsewhere = rig.target(2, 2, box(20, 40, 30, 60));
    f = measure(rig, elsewhere);
    EXPECT_EQ(f.ellipse.major_axis, 0);
    EXPECT_EQ(f.ellipse.minor_axis, 0);
    EXPECT_EQ(f.ellipse.orientation, 0);
    EXPECT_EQ(f.ellipse.eccentricity, 0);
    EXPECT_EQ(f.density, 138); // 231 pixels x 1.2 = 277, x 100 / (10 x 20)
}

// Region pixels only in the upper third of the box: the top ratio is the
// quotient 25 / 0, which no animal range (even one from 0) holds.
TEST(RegionFeatures, TopRatioWithNothingBelowIsInfinite) {
    ClassifierRig rig;
    rig.configure();
    rig.paint(1, 20, 10, 24, 14);
    dtca::TRACKED_TARGET &t = rig.target(1, 1, box(20, 10, 24, 30));
    const CLASS_FEATURES f = measure(rig, t);
    EXPECT_TRUE(std::isinf(f.top_ratio));
    EXPECT_GT(f.top_ratio, 0.0f);
}

TEST(RegionFeatures, TargetWithoutRegionSetIsLeftAlone) {
    ClassifierRig rig;
    rig.configure();
    dtca::TRACKED_TARGET &t = rig.target(1, 1, box(20, 10, 24, 30));
    t.region_set = nullptr;
    t.ellipse_major = 7;
    CLASS_FEATURES f{};
    f.edge1_count = 1234;
    dtca::TARGET_CLASSIFIER &c = rig.classifier();
    dtca::process_featmodule_rgn(c.feat_state, c.feat_param, t, f);
    EXPECT_EQ(f.edge1_count, 1234);
    EXPECT_EQ(t.ellipse_major, 7);
}

} // namespace
