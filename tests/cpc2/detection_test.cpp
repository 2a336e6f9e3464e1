// Head detection: gradient orientations, cell votes, candidate merging and
// the motion gate.
#include <gtest/gtest.h>

#include <vector>

#include "common.h"
#include "cpc2/counting_params.h"
#include "detection.h"
#include "feature.h"
#include "match.h"
#include "templates.h"
#include "vxa_cpc2_utils.h"

namespace {

TEST(Cpc2Feature, GradientOrientation) {
    const struct {
        int32_t dx, dy, orientation, best;
    } cases[] = {
        {10, 0, 0, 10000},  {-10, 0, 9, 10000},
        {0, 10, 4, 9850},                       // 80 degrees beats 100 on the first tie
        {0, -10, 13, 9850}, {10, 10, 2, 14090}, // 40 degrees: 766 + 643
        {0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        int32_t best = -1;
        EXPECT_EQ(c.orientation, cpc2::gradientOrientation(c.dx, c.dy, &best))
            << c.dx << "," << c.dy;
        EXPECT_EQ(c.best, best) << c.dx << "," << c.dy;
    }
}

// A counter over a 160 x 160 frame whose polygon covers it, with the motion
// image set by hand.
struct Fixture {
    Fixture() {
        EXPECT_EQ(0, VXA_CPC2_Create(160, 160, &handle));
        VXA_CPC2_PARA_S p = cpc2test::countingParams({{0, 0}, {160, 0}, {160, 160}, {0, 160}});
        EXPECT_EQ(0, VXA_CPC2_Config(handle, &p));
    }
    ~Fixture() { VXA_CPC2_Release(&handle); }
    cpc2::Module &module() { return *static_cast<cpc2::Module *>(handle); }
    void setMotion(uint8_t value) {
        cpc2::Common &c = module().common;
        std::fill(c.diffImage.begin(), c.diffImage.end(), value);
        vxaIntergralImg(c.diffImage.data(), c.trackImgW, c.trackImgH, c.integralImg.data());
    }
    const cpc2::FeatureModule &features() { return cpc2::detectionFeatures(*module().detection); }
    VXA_HANDLE handle = nullptr;
};

TEST(Cpc2Feature, PixelAtACellCornerVotesIntoItsOwnCell) {
    Fixture fx;
    cpc2::Common &c = fx.module().common;
    // One step edge: pixel (40, 40) sees dx = 10 - 0, dy = 0 and nothing else
    // has a gradient but its neighbours on row 40.
    std::fill(c.scaledImg.begin(), c.scaledImg.end(), 0);
    c.scaledImg[40 * c.widthScal + 41] = 10;
    fx.setMotion(255);
    cpc2::processDetection(*fx.module().detection, c);
    const cpc2::FeatureModule &f = fx.features();
    const int32_t cell = 5 * f.cellStride + 5;
    // Pixel (40, 40) has dx = 10: orientation 0, mag 10, all 64/8 in cell (5, 5).
    EXPECT_EQ(80, f.hist[0 * f.cellPlane + cell]);
    // Pixel (42, 40) has dx = -10: orientation 9 with mag 10, weights (6, 8).
    EXPECT_EQ(10 * 8 * 6 >> 3, f.hist[9 * f.cellPlane + cell]);
    EXPECT_EQ(10 * 8 * 2 >> 3, f.hist[9 * f.cellPlane + cell + 1]);
}

TEST(Cpc2Feature, StillSceneComputesNothing) {
    Fixture fx;
    cpc2::Common &c = fx.module().common;
    for (size_t i = 0; i < c.scaledImg.size(); ++i) c.scaledImg[i] = static_cast<uint8_t>(i * 37);
    fx.setMotion(0);
    cpc2::processDetection(*fx.module().detection, c);
    const cpc2::FeatureModule &f = fx.features();
    for (uint8_t has : f.hasFeature) ASSERT_EQ(0, has);
    for (uint32_t m : f.motion) ASSERT_EQ(0u, m);
    EXPECT_EQ(0, c.detectNum);
}

TEST(Cpc2Feature, MovingCellsNeedMoreThanFivePercent) {
    Fixture fx;
    cpc2::Common &c = fx.module().common;
    fx.setMotion(0);
    // Mark a block of the motion image under cell (6, 6) and its 4x4 box.
    const int32_t x0 = static_cast<int32_t>(48 * c.diffScaleX);
    const int32_t y0 = static_cast<int32_t>(48 * c.diffScaleY);
    for (int32_t y = y0; y < y0 + 20; ++y)
        for (int32_t x = x0; x < x0 + 20; ++x) c.diffImage[y * c.trackImgW + x] = 255;
    vxaIntergralImg(c.diffImage.data(), c.trackImgW, c.trackImgH, c.integralImg.data());
    cpc2::processDetection(*fx.module().detection, c);
    const cpc2::FeatureModule &f = fx.features();
    EXPECT_NE(0u, f.motion[6 * f.cellStride + 6]);
    EXPECT_EQ(0u, f.motion[14 * f.cellStride + 14]);
    EXPECT_EQ(0u, f.motion[1 * f.cellStride + 1]);
}

TEST(Cpc2Candidates, CloseCandidatesKeepTheBetter) {
    const VXA_Rect first = {40, 40, 32, 32};
    const struct {
        const char *name;
        VXA_Rect second;
        int32_t secondScore;
        int32_t kept;
        VXA_Rect head0;
    } cases[] = {
        {"8 apart, weaker", {48, 40, 32, 32}, 5, 1, first}, // 768 > 300
        {"8 apart, stronger", {48, 40, 32, 32}, 20, 1, {48, 40, 32, 32}},
        {"24 apart", {64, 40, 32, 32}, 20, 2, first}, // 256 <= 300
    };
    for (const auto &c : cases) {
        cpc2::HeadList heads;
        cpc2::addCandidate(heads, first, 10);
        cpc2::addCandidate(heads, c.second, c.secondScore);
        EXPECT_EQ(c.kept, heads.num) << c.name;
        EXPECT_EQ(c.head0.x, heads.area[0].x) << c.name;
    }
}

TEST(Cpc2Candidates, AnEleventhSeparateCandidateIsDropped) {
    cpc2::HeadList heads;
    for (int32_t i = 0; i < 11; ++i) cpc2::addCandidate(heads, {i * 40, 0, 32, 32}, 100 + i);
    EXPECT_EQ(10, heads.num);
    EXPECT_EQ(9 * 40, heads.area[9].x);
    // A candidate over a stored box still replaces it.
    cpc2::addCandidate(heads, {4, 0, 32, 32}, 500);
    EXPECT_EQ(4, heads.area[0].x);
}

// Rows are scanned inclusively, columns from the first up to but not
// including the row's last score column.
TEST(Cpc2Candidates, ScanStopsBeforeTheLastScoreColumn) {
    cpc2::MatchModule m;
    m.scoreWidth = 4;
    m.scoreHeight = 2;
    m.firstRow = 0;
    m.lastRow = 1;
    const int32_t high = 71000000, threshold = 70000000;
    ASSERT_TRUE(m.firstColumn.assign({1, 1}) && m.lastColumn.assign({3, 3}) &&
                m.score.assign({high, 0, 0, high, // before the first and at the last column
                                0, 0, high, 0})); // inside the row
    cpc2::HeadList heads;
    cpc2::collectCandidates(heads, m, threshold);
    ASSERT_EQ(1, heads.num);
    EXPECT_EQ(24, heads.area[0].x); // (2 + 1) * 8
    EXPECT_EQ(16, heads.area[0].y); // (1 + 1) * 8
    EXPECT_EQ(high, heads.value[0]);
}

// A template is laid on 4x4 feature cells as [channel * 16 + row * 4 +
// column]; a pair scores with the sum of its two templates. One feature
// value at a time shows where each weight lands.
TEST(Cpc2Match, TemplateWeightsLandOnTheirCellAndChannel) {
    cpc2::FeatureModule f;
    f.featureWidth = 6;
    f.featureHeight = 6;
    ASSERT_TRUE(f.features.assign(36 * cpc2::kFeatureStride, 0) && f.hasFeature.assign(36, 0) &&
                f.area.horFeatureB.assign(6, 0) && f.area.horFeatureE.assign(6, 0));
    cpc2::MatchModule m;
    ASSERT_TRUE(cpc2::createMatch(m, f));
    m.firstRow = m.lastRow = 1; // score (1, 1) covers features 1..4 both ways
    ASSERT_TRUE(m.firstColumn.assign({0, 1, 0}) && m.lastColumn.assign({0, 1, 0}));
    const struct {
        int32_t walkFlag, channel, row, column;
    } cases[] = {{0, 0, 0, 0}, {0, 0, 0, 3}, {0, 5, 2, 1}, {1, 0, 3, 0}, {1, 30, 1, 2}};
    for (const auto &c : cases) {
        std::fill(f.features.begin(), f.features.end(), 0);
        std::fill(f.hasFeature.begin(), f.hasFeature.end(), 0);
        const int32_t cell = (1 + c.row) * f.featureWidth + (1 + c.column);
        f.hasFeature[cell] = 1;
        f.features[cell * cpc2::kFeatureStride + c.channel] = 3;
        m.filterFlag = c.walkFlag;
        cpc2::processMatch(m, f);
        const auto &pair = c.walkFlag ? cpc2::kFilterLR : cpc2::kFilterUD;
        const int32_t at = c.channel * 16 + c.row * 4 + c.column;
        EXPECT_EQ(3 * (pair[0][at] + pair[1][at]), m.score[1 * m.scoreWidth + 1])
            << c.walkFlag << " " << c.channel << " " << c.row << " " << c.column;
    }
}

} // namespace
