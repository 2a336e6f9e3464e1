// The region feature module on painted regions: edge counts and profiles,
// the moment ellipse and the angle the analysts read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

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

// The features of a target in box b whose region is the 5 x 5 block from
// (20, 10).
CLASS_FEATURES measure_block_in(const QRECT &b) {
    ClassifierRig rig;
    rig.configure();
    rig.paint(1, 20, 10, 24, 14);
    return measure(rig, rig.target(1, 1, b));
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

// The moments are taken about the box's centre (30, 20), not the region's:
// a 5 x 5 block in the box's top left corner has dx and dy in -10..-6, so
// uxx = uyy = 330 / 5 + 1/12 and uxy = 40 x 40 / 25 = 64. The root term is
// 128: axes 2 sqrt(2) sqrt(260.17) = 45.6 and 2 sqrt(2) sqrt(4.17) = 5.77,
// orientation atan(128 / 128) = 45 degrees, eccentricity 2 sqrt(512) / 45.6.
TEST(RegionFeatures, EllipseAboutTheBoxCentreOfAnOffCentreRegion) {
    const CLASS_FEATURES f = measure_block_in(box(20, 10, 40, 30));
    EXPECT_EQ(f.ellipse.major_axis, 45);
    EXPECT_EQ(f.ellipse.minor_axis, 5);
    EXPECT_EQ(f.ellipse.orientation, 45);
    EXPECT_EQ(f.ellipse.eccentricity, 99);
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

// The counts of random pixels against the rule written out per pixel: an
// edge of a direction is a strong-edge pixel whose component's magnitude
// is above the threshold; the profiles' maxima leave out the last column
// and the top and bottom tenth of the rows. Thresholds at and beyond the
// components' range, odd boxes, boxes at and over the image's border.
TEST(RegionFeatures, CountsOfRandomPixelsFollowThePixelRule) {
    constexpr int32_t kW = ClassifierRig::kW, kH = ClassifierRig::kH;
    std::mt19937 random(7);
    struct Box {
        int32_t x0, y0, x1, y1;
    };
    const auto max_over = [](const int32_t *v, int32_t from, int32_t to) { // [from, to]
        return *std::max_element(v + from, v + to + 1);
    };
    for (const int32_t threshold : {-7, -1, 0, 4, 57, 127, 128, 300}) {
        for (const Box b : {Box{0, 0, kW - 1, kH - 1}, Box{3, 5, 44, 62}, Box{61, 1, 99, 30},
                            Box{9, 20, 9, 40}, Box{17, 33, 53, 33}}) {
            ClassifierRig rig;
            rig.configure("FEATURE_EDGE_THRE=" + std::to_string(threshold) + "\n");
            ASSERT_EQ(rig.classifier().feat_param->FEATURE_EDGE_THRE, threshold);
            rig.paint(1, 0, 0, 0, 0);
            int32_t col_fill[kW] = {}, col_edge[kW] = {}, row1[kH] = {}, row2[kH] = {};
            int32_t edge1 = 0, edge2 = 0, upper = 0, lower = 0;
            const int32_t x1 = std::min(b.x1, kW - 1), y1 = std::min(b.y1, kH - 1);
            for (int32_t y = 0; y < kH; ++y) {
                for (int32_t x = 0; x < kW; ++x) {
                    const uint32_t r = random();
                    const auto g1 = static_cast<int8_t>(r), g2 = static_cast<int8_t>(r >> 8);
                    const bool strong = (r >> 16) % 4 != 0, own = (r >> 20) % 3 != 0;
                    rig.label(x, y, own ? 1 : 2);
                    rig.edge(x, y, g1, g2, strong ? 0x10 | (r >> 24) : (r >> 24) & 0xEF);
                    if (x < b.x0 || x > x1 || y < b.y0 || y > y1) {
                        continue;
                    }
                    const int32_t e1 = strong && std::abs(g1) > threshold;
                    const int32_t e2 = strong && std::abs(g2) > threshold;
                    col_fill[x] += own, col_edge[x] += e1, row1[y] += e1, row2[y] += e2;
                    edge1 += e1, edge2 += e2;
                    (y < b.y0 + (y1 - b.y0) / 3 ? upper : lower) += own;
                }
            }
            dtca::TRACKED_TARGET &t = rig.target(1, 1, box(b.x0, b.y0, b.x1, b.y1));
            const CLASS_FEATURES f = measure(rig, t);
            const int32_t top = b.y0 + (y1 - b.y0) / 10, bottom = y1 - (y1 - top) / 10;
            EXPECT_EQ(f.edge1_count, edge1) << threshold << " " << b.x0;
            EXPECT_EQ(f.edge2_count, edge2) << threshold << " " << b.x0;
            EXPECT_EQ(f.max_column_fill, b.x0 < x1 ? max_over(col_fill, b.x0, x1 - 1) : 0);
            EXPECT_EQ(f.max_column_edge1, b.x0 < x1 ? max_over(col_edge, b.x0, x1 - 1) : 0);
            EXPECT_EQ(f.max_row_edge1, max_over(row1, top, bottom));
            EXPECT_EQ(f.max_row_edge2, max_over(row2, top, bottom));
            EXPECT_EQ(f.top_ratio, static_cast<float>(upper) / static_cast<float>(lower));
        }
    }
}

// The ellipse of random pixels against the moments written out per pixel
// and the float formula, both through the feature module (moments taken
// with the counts) and alone (as the insect analysis asks for it): sparse
// and dense regions, odd and small boxes, boxes over the border, centres in
// and off the box.
TEST(RegionFeatures, EllipseOfRandomPixelsFollowsThePixelMoments) {
    constexpr int32_t kW = ClassifierRig::kW, kH = ClassifierRig::kH;
    std::mt19937 random(9);
    const auto want_ellipse = [](int64_t n, int64_t sxx, int64_t syy, int64_t sxy) {
        dtca::RegionEllipse e{0, 0, 0, 0};
        if (n == 0) {
            return e;
        }
        const auto count = static_cast<float>(n);
        const auto uxx = static_cast<float>(static_cast<float>(sxx) / count + 1.0 / 12.0);
        const auto uyy = static_cast<float>(static_cast<float>(syy) / count + 1.0 / 12.0);
        const float uxy = static_cast<float>(sxy) / count;
        const float common = std::sqrt((uxx - uyy) * (uxx - uyy) + 4.0f * uxy * uxy);
        const auto major = static_cast<float>(2.0 * std::sqrt(2.0) * std::sqrt(uxx + uyy + common));
        const float small = std::max(uxx + uyy - common, 0.0f);
        const auto minor = static_cast<float>(2.0 * std::sqrt(2.0) * std::sqrt(small));
        const float focal = std::sqrt((major * major - minor * minor) / 4.0f);
        e.major_axis = static_cast<int32_t>(major);
        e.minor_axis = static_cast<int32_t>(minor);
        e.eccentricity = static_cast<int32_t>(2.0f * focal / major * 100.0f);
        return e;
    };
    struct Box {
        int32_t x0, y0, x1, y1;
    };
    for (int32_t round = 0; round < 400; ++round) {
        const int32_t most = round % 2 == 0 ? 41 : 7; // small boxes show a unit off in a sum
        const Box b = round == 0 ? Box{-3, -2, kW + 4, kH + 1}
                                 : Box{static_cast<int32_t>(random() % kW) - 4,
                                       static_cast<int32_t>(random() % kH) - 4, 0, 0};
        const int32_t x1 = round == 0 ? b.x1 : b.x0 + static_cast<int32_t>(random() % most);
        const int32_t y1 = round == 0 ? b.y1 : b.y0 + static_cast<int32_t>(random() % most);
        const QPOINT centre{static_cast<int16_t>(b.x0 + static_cast<int32_t>(random() % 50) - 5),
                            static_cast<int16_t>(b.y0 + static_cast<int32_t>(random() % 50) - 5)};
        const uint32_t density = 1 + random() % 7; // own pixels: density in 8
        ClassifierRig rig;
        rig.configure();
        rig.paint(1, 0, 0, 0, 0);
        int64_t n = 0, sxx = 0, syy = 0, sxy = 0;
        for (int32_t y = 0; y < kH; ++y) {
            for (int32_t x = 0; x < kW; ++x) {
                const bool own = random() % 8 < density;
                rig.label(x, y, own ? 1 : 3);
                if (own && x >= b.x0 && x <= x1 && y >= b.y0 && y <= y1) {
                    const int64_t dx = x - centre.x, dy = y - centre.y;
                    n += 1, sxx += dx * dx, syy += dy * dy, sxy += dx * dy;
                }
            }
        }
        dtca::TRACKED_TARGET &t = rig.target(1, 1, box(b.x0, b.y0, x1, y1));
        dtca::point_back(t, 0).center = centre;
        const dtca::RegionEllipse want = want_ellipse(n, sxx, syy, sxy);
        CLASS_FEATURES alone{};
        dtca::compute_region_ellipse_params(t, alone);
        for (const CLASS_FEATURES &f : {measure(rig, t), alone}) {
            EXPECT_EQ(f.ellipse.major_axis, want.major_axis) << round;
            EXPECT_EQ(f.ellipse.minor_axis, want.minor_axis) << round;
            EXPECT_EQ(f.ellipse.eccentricity, want.eccentricity) << round;
        }
    }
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
    const CLASS_FEATURES f = measure_block_in(box(20, 10, 24, 30));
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
