// Resampling, motion images and integer geometry.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vxa_cpc2_utils.h"

namespace {

TEST(Cpc2Resample, HalfScaleTakesEverySecondPixel) {
    // Filled with -1 so that an entry the table builder leaves out shows up.
    VXA_S32 rows[3] = {-1, -1, -1}, cols[2] = {-1, -1};
    VXA_CPC2_Resize_Table(500, 2, 3, rows, cols);
    EXPECT_EQ((std::vector<VXA_S32>{0, 2, 4}), std::vector<VXA_S32>(rows, rows + 3));
    EXPECT_EQ((std::vector<VXA_S32>{0, 2}), std::vector<VXA_S32>(cols, cols + 2));

    const VXA_U8 src[4 * 6] = {0,  1,  2,  3,  4,  5,  10, 11, 12, 13, 14, 15,
                               20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34, 35};
    VXA_U8 dst[6] = {};
    VXA_CPC2_Coltrol_Resize(src, 2, 3, 6, rows, cols, dst);
    EXPECT_EQ((std::vector<VXA_U8>{0, 2, 4, 20, 22, 24}), std::vector<VXA_U8>(dst, dst + 6));
}

TEST(Cpc2Motion, DifferenceAboveThresholdOnly) {
    // The differences are +10, -10, +11 and -11. The sign does not matter, and a difference equal
    // to the threshold still counts as no motion.
    const VXA_U8 cur[4] = {110, 90, 111, 89};
    const VXA_U8 pre[4] = {100, 100, 100, 100};
    VXA_U8 out[4];
    vxaCurPreDiff(cur, pre, 4, 1, 10, out);
    EXPECT_EQ((std::vector<VXA_U8>{0, 0, 255, 255}), std::vector<VXA_U8>(out, out + 4));
}

TEST(Cpc2Motion, IntegralIsInclusive) {
    // Each sum includes its own row and column, as in 1 + 2 + 4 + 5 = 12 for the middle of the
    // second row. The output has no extra zero row or column, so a box sum that starts at row or
    // column 0 has nothing to subtract there.
    const VXA_U8 src[6] = {1, 2, 3, 4, 5, 6}; // 3 x 2
    VXA_U32 out[6];
    vxaIntergralImg(src, 3, 2, out);
    EXPECT_EQ((std::vector<VXA_U32>{1, 3, 6, 5, 12, 21}), std::vector<VXA_U32>(out, out + 6));
}

TEST(Cpc2Geometry, IntegerSquareRoot) {
    const struct {
        uint32_t x;
        VXA_S32 root;
    } cases[] = {{0xFFFFFFFFu, 65535}, {15, 3}, {16, 4}, {0, 0}, {1u << 31, 46340}};
    // The parameter is signed but its bits are read as unsigned, so 0xFFFFFFFF arrives as -1 and
    // still gives 65535. Roots are rounded down: 46340 squared is just below 2^31 and 46341
    // squared is above it.
    for (const auto &c : cases) EXPECT_EQ(c.root, VXA_CPC2_isqrt(static_cast<VXA_S32>(c.x))) << c.x;
}

TEST(Cpc2Geometry, CoveredShareOfTheSecondBox) {
    // 1024 stands for full cover. This box also has an area of 32 * 32 = 1024, so each result
    // equals the shared pixels: a shift of 24 leaves 8 * 32 = 256.
    const VXA_Rect box = {0, 0, 32, 32};
    EXPECT_EQ(1024, VXA_CPC2_Detection_ComputeLap(box, box));
    EXPECT_EQ(512, VXA_CPC2_Detection_ComputeLap({16, 0, 32, 32}, box));
    EXPECT_EQ(0, VXA_CPC2_Detection_ComputeLap({32, 0, 32, 32}, box)); // touching
    EXPECT_EQ(768, VXA_CPC2_Detection_ComputeLap({8, 0, 32, 32}, box));
    EXPECT_EQ(256, VXA_CPC2_Detection_ComputeLap({24, 0, 32, 32}, box));
    // A second box without area is covered by nothing (no division by zero).
    EXPECT_EQ(0, VXA_CPC2_Detection_ComputeLap(box, {0, 0, 32, 0}));
    EXPECT_EQ(0, VXA_CPC2_Detection_ComputeLap(box, {0, 0, 0, 32}));
}

TEST(Cpc2Geometry, SegmentCrossings) {
    // Segments are given as x and y of one end, then of the other. Both segments must reach the
    // crossing point, and an end point counts as reached.
    const VXA_S32 horizontal[4] = {0, 0, 10, 0};
    const struct {
        VXA_S32 other[4];
        VXA_S32 crosses;
    } cases[] = {
        {{5, -5, 5, 5}, 1},   // through the middle
        {{0, 3, 10, 3}, 0},   // parallel
        {{20, -5, 20, 5}, 0}, // lines cross beyond the first segment
        {{10, 0, 10, 8}, 1},  // touching at an end point
        {{5, 2, 5, 9}, 0},    // lines cross beyond the second segment
        {{-3, -4, 13, 4}, 1}, // slanted, through (5, 0)
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.crosses, VXA_CPC2_IfHasIntersection(horizontal, c.other)) << c.other[0];
}

TEST(Cpc2Geometry, IntersectionOverUnion) {
    // The intersection counts both edge pixels, 33 * 33 = 1089, but the areas do not, so a box
    // against itself scores 1089 / 959, about 1.14, and not 1.
    EXPECT_FLOAT_EQ(33.0f * 33.0f / (2 * 1024 - 33.0f * 33.0f),
                    vxa_track_overlap({0, 0, 32, 32}, {0, 0, 32, 32}));
    EXPECT_EQ(0.0f, vxa_track_overlap({0, 0, 32, 32}, {40, 0, 32, 32}));
    // The shared edge counts as one column: 1 * 33 / (2048 - 33) is about 0.016.
    // VXA_CPC2_Detection_ComputeLap gives 0 for the same pair.
    EXPECT_GT(vxa_track_overlap({0, 0, 32, 32}, {32, 0, 32, 32}), 0.0f); // touching
}

TEST(Cpc2Geometry, FloatBoxCover) {
    // Boxes are x, y, width and height, so this one ends at 30. The next one starts at x = 20 and
    // covers 10 * 20 of its 400 pixels, half of 1024.
    const VXA_RECT32F_S box = {10.0f, 10.0f, 20.0f, 20.0f};
    EXPECT_EQ(1024, vxaComputeRcOverlap3(box, box));
    EXPECT_EQ(512, vxaComputeRcOverlap3({20.0f, 10.0f, 20.0f, 20.0f}, box));
    EXPECT_EQ(0, vxaComputeRcOverlap3(box, {10.0f, 10.0f, 0.0f, 20.0f}));
    // Under one pixel of area: nothing to cover (no division by zero).
    EXPECT_EQ(0, vxaComputeRcOverlap3(box, {10.0f, 10.0f, 20.0f, 0.04f}));
}

TEST(Cpc2Geometry, PointInPolygon) {
    const VXA_POINT_S square[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    const struct {
        VXA_POINT_S p;
        VXA_S32 outside;
    } cases[] = {{{30, 30}, 0}, {{5, 30}, 1}, {{30, 60}, 1}, {{49, 49}, 0}, {{60, 30}, 1}};
    // The result is 1 for a point outside and 0 for one inside, the reverse of what the function's
    // name suggests.
    for (const auto &c : cases)
        EXPECT_EQ(c.outside, CPC2InsidePolygon(square, 4, c.p)) << c.p.s16X << "," << c.p.s16Y;
    // With a count of 0 there is no polygon, so even a point in the middle of the square is
    // outside.
    EXPECT_EQ(1, CPC2InsidePolygon(square, 0, {30, 30}));
}

} // namespace
