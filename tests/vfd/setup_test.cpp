/*
 * Checks how the detector's run-time record is set up and released, from the frame size and
 * parameters to the scan windows, regions and cascade. A Runtime pairs buildRuntime with
 * releaseRuntime, and the scan-window tests read the groups that the set-up left in algo.winset.
 * The region and cascade tests call their functions directly on hand-made polygons and on a plain
 * cascade record. The last test builds only part of a record by hand and expects release to cope
 * with it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cascade_table.h"
#include "records.h"
#include "roi.h"
#include "setup.h"
#include "vfd/frames.h"

namespace vfd {
namespace {

// A configured run-time record for a frame size and parameters.
struct Runtime {
    VFD_ALGO_PARA_S algo{};
    VXA_VFD_PARA_S para;

    // The frame size has to be in algo before buildRuntime, which gets it from there. A
    // constructor cannot use the ASSERT macros, so a failed set-up is reported here and the test
    // body still runs.
    Runtime(int w, int h, const VXA_VFD_PARA_S &p) : para(p) {
        algo.maxWidth = w;
        algo.maxHeight = h;
        EXPECT_TRUE(buildRuntime(&para, &algo));
    }
    ~Runtime() { releaseRuntime(&algo); }

    // Takes each group's side from its first window, so it suits only set-ups in which every group
    // keeps at least one window.
    std::vector<int> sides() const {
        std::vector<int> out;
        for (int g = 0; g < algo.winset->iNumOfGroups; ++g) {
            out.push_back(algo.winset->groups[g].currWinSets[0].w);
        }
        return out;
    }
};

// The sides are 20 * 1.2^k, rounded from the exact power and not from the previous side: 20 *
// 1.2^5 = 49.8 gives 50, while 41 * 1.2 would give 49. The next one, 103, exceeds the frame.
TEST(ScanWindows, SidesGrowByTheScaleUntilTheWindowNoLongerFits) {
    Runtime rt(100, 100, vfdtest::wholeFrame(100, 100));
    EXPECT_EQ(rt.sides(), (std::vector<int>{20, 24, 29, 35, 41, 50, 60, 72, 86}));
    // At side 86 the step is 4.3: rows = cols = (int)(14 / 4.3 + 0.5) = 3.
    const WINSET_GROUP_S &last = rt.algo.winset->groups[8];
    // The 3 x 3 positions are stored with x running fastest, so window 1 is one step right at 4.3,
    // rounded to 4, and window 8 is two steps along both axes at 8.6, rounded to 9.
    ASSERT_EQ(last.iNumOfWin, 9);
    EXPECT_EQ(last.currWinSets[1].x, 4);
    EXPECT_EQ(last.currWinSets[8].x, 9);
    EXPECT_EQ(last.currWinSets[8].y, 9);
    // Below side 41 the step is 2 pixels.
    EXPECT_EQ(rt.algo.winset->groups[0].currWinSets[1].x, 2);
}

// The limits filter the same series and do not restart it: the first side is 35, not 30. The upper
// limit is inclusive, as 60 stays.
TEST(ScanWindows, SizeLimitsCutTheSeries) {
    VXA_VFD_PARA_S para = vfdtest::wholeFrame(100, 100);
    para.s32Sizemin = 30;
    para.s32Sizemax = 60;
    Runtime rt(100, 100, para);
    EXPECT_EQ(rt.sides(), (std::vector<int>{35, 41, 50, 60}));
}

TEST(ScanWindows, OnlyWindowsInARegionAreKept) {
    VXA_VFD_PARA_S para = vfdtest::wholeFrame(100, 100);
    para.stROI[0].stRect = {0, 0, 10, 10};
    Runtime rt(100, 100, para);
    for (int g = 0; g < rt.algo.winset->iNumOfGroups; ++g) {
        const WINSET_GROUP_S &group = rt.algo.winset->groups[g];
        // A window of side 86 cannot fit in this small rectangle, yet its group must keep some, so
        // the rectangle bounds a window's x and y and not its far edges.
        EXPECT_GT(group.iNumOfWin, 0);
        for (int k = 0; k < group.iNumOfWin; ++k) {
            EXPECT_LE(group.currWinSets[k].x, 10);
            EXPECT_LE(group.currWinSets[k].y, 10);
        }
    }

    // With an x of -1 the rectangle admits no window. The groups stay in the list with a count of
    // 0, so a reader has to check iNumOfWin before using a window.
    para.stROI[0].stRect = {-1, 0, 10, 10};
    Runtime none(100, 100, para);
    for (int g = 0; g < none.algo.winset->iNumOfGroups; ++g) {
        EXPECT_EQ(none.algo.winset->groups[g].iNumOfWin, 0);
    }
}

TEST(ScanWindows, PolygonRegionsKeepWindowsWithAllCornersInside) {
    VXA_VFD_PARA_S para = vfdtest::wholeFrame(100, 100);
    para.stROI[0].stRect = {-1, 0, 0, 0};
    // Region 1 alone: the square (50, 50)-(99, 99).
    para.stROI[1].s32Enable = 1;
    para.stROI[1].stPolygon = {4, {{50, 50}, {99, 50}, {99, 99}, {50, 99}}};
    Runtime rt(100, 100, para);
    EXPECT_EQ(rt.algo.roi_mask1, nullptr);
    ASSERT_NE(rt.algo.roi_mask2, nullptr);
    const WINSET_GROUP_S &smallest = rt.algo.winset->groups[0];
    // Without this the loop below would pass on an empty group.
    ASSERT_GT(smallest.iNumOfWin, 0);
    for (int k = 0; k < smallest.iNumOfWin; ++k) {
        EXPECT_GE(smallest.currWinSets[k].x, 50);
        // A window covers x to x + 19, so with the last column of the square at 99 the sum may
        // reach 100.
        EXPECT_LE(smallest.currWinSets[k].x + 20, 100);
    }
    // That is 11 positions on each axis, 11 * 11 = 121. At 72 the last column would be 72 + 28 =
    // 100, past the square.
    EXPECT_EQ(rt.algo.winset->groups[2].iNumOfWin, 121); // side 29: x and y from 50 to 70 by 2
}

// The border counts as inside: (5, 5) lies on the slanted side x + y = 10, (6, 6) beyond it. A
// polygon without vertices restricts nothing, so any point passes.
TEST(Regions, PointInConvexPolygon) {
    const VXA_POLYGON_S triangle = {3, {{0, 0}, {10, 0}, {0, 10}}};
    const VXA_POLYGON_S none = {0, {}};
    const struct {
        VXA_POINT_S point;
        const VXA_POLYGON_S *polygon;
        VXA_U32 inside;
    } cases[] = {{{2, 2}, &triangle, 1},
                 {{5, 5}, &triangle, 1},
                 {{6, 6}, &triangle, 0},
                 {{-1, 0}, &triangle, 0},
                 {{300, -7}, &none, 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(VXA_VFD_IsPointInPolygon(&c.point, c.polygon), c.inside)
            << c.point.s16X << "," << c.point.s16Y;
    }
}

TEST(Regions, VertexCountsAboveEightAreClamped) {
    // The count claims more vertices than the record holds; only the eight
    // stored ones (a square) are read.
    VXA_POLYGON_S square = {1000,
                            {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}}};
    const VXA_POINT_S inside = {5, 5}, outside = {11, 5};
    EXPECT_EQ(VXA_VFD_IsPointInPolygon(&inside, &square), 1u);
    EXPECT_EQ(VXA_VFD_IsPointInPolygon(&outside, &square), 0u);
}

TEST(Cascade, TableHoldsTheTrainedRows) {
    CASBUFF_S c{};
    ASSERT_TRUE(VXA_FillCasBuff(&c));
    EXPECT_EQ(c.iCWsize, 20);
    EXPECT_EQ(c.iNumOfStages, 20);
    EXPECT_EQ(c.iNumOfClassifier, 2094);
    EXPECT_EQ(Tcascade[kCascadeTableSize - 1], -1);

    // The rectangles are x, y, width, height, and in each row the area of r0 equals the weighted
    // areas of r1 and r2. Node 30: 4 * 12 = 48 = 2 * (2 * 6) + 2 * (2 * 6).
    const struct {
        int node;
        VXA_INT4_S r0, r1, r2;
        int w1, w2, threshold, left, right;
    } rows[] = {
        {0, {{2, 7, 16, 4}}, {{2, 9, 16, 2}}, {{0, 0, 0, 0}}, 2, 0, 283, 2515, 65536},
        {1, {{8, 4, 3, 14}}, {{8, 11, 3, 7}}, {{0, 0, 0, 0}}, 2, 0, 856, 58754, 17231},
        {4, {{6, 3, 1, 9}}, {{6, 6, 1, 3}}, {{0, 0, 0, 0}}, 3, 0, -60, 65536, 12803},
        {30, {{12, 0, 4, 12}}, {{14, 0, 2, 6}}, {{12, 6, 2, 6}}, 2, 2, 81, 65536, 18141},
    };
    for (const auto &row : rows) {
        const int n = row.node;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(c.rect0[n].s[k], row.r0.s[k]) << n;
            EXPECT_EQ(c.rect1[n].s[k], row.r1.s[k]) << n;
            EXPECT_EQ(c.rect2[n].s[k], row.r2.s[k]) << n;
        }
        EXPECT_EQ(c.rw1[n], row.w1) << n;
        EXPECT_EQ(c.rw2[n], row.w2) << n;
        EXPECT_EQ(c.fFeatureThres[n], row.threshold) << n;
        EXPECT_EQ(c.fFeatureVal[n].x, row.left) << n;
        EXPECT_EQ(c.fFeatureVal[n].y, row.right) << n;
    }
    EXPECT_EQ(c.fStageThres[0], 22982);
    EXPECT_EQ(c.fStageThres[1], 227552);
    EXPECT_EQ(c.fStageThres[2], 392199);
    EXPECT_EQ(c.fStageThres[19], 3522925);
    // Trees per stage, while the record keeps running totals: 3, 12, 26 and so on. They end at
    // 1047, half of the 2094 classifiers, which makes two nodes a tree.
    const int trees[] = {3,  9,  14, 19, 19, 27, 31, 39, 45, 47,
                         53, 67, 63, 71, 75, 78, 91, 97, 90, 109};
    int cumulative = 0;
    for (int stage = 0; stage < 20; ++stage) {
        cumulative += trees[stage];
        EXPECT_EQ(c.fStageTreesNodes[stage], cumulative) << stage;
    }
    // releaseRuntime frees casBuff, so it gets a heap copy and not the address of the local
    // record.
    CASBUFF_S *owned = static_cast<CASBUFF_S *>(std::malloc(sizeof(CASBUFF_S)));
    *owned = c;
    VFD_ALGO_PARA_S algo{};
    algo.casBuff = owned;
    releaseRuntime(&algo);
    EXPECT_EQ(algo.casBuff, nullptr);
}

TEST(Runtime, ReleaseFreesWhatAPartialSetUpBuilt) {
    // Only some buffers exist, as after a failed set-up: release frees those.
    VFD_ALGO_PARA_S algo{};
    algo.maxWidth = algo.maxHeight = 40;
    // calloc leaves the pointers inside the records null, so release can tell what was never
    // built.
    algo.m_rtOut = static_cast<STORAGE_S *>(std::calloc(1, sizeof(STORAGE_S)));
    algo.imgBuff = static_cast<SAT_BUFF_S *>(std::calloc(1, sizeof(SAT_BUFF_S)));
    ASSERT_TRUE(VXA_CreateImgBuffer(algo.imgBuff, 40, 40, VXA_FALSE));
    // Without squared sums their table stays null, so release meets a null member inside a live
    // buffer record. The sum table's row is one entry longer than the image's, 40 + 1.
    EXPECT_EQ(algo.imgBuff->u32SqSum, nullptr);
    EXPECT_EQ(algo.imgBuff->s32SP, 41);
    releaseRuntime(&algo);
    EXPECT_EQ(algo.m_rtOut, nullptr);
    EXPECT_EQ(algo.imgBuff, nullptr);
}

} // namespace
} // namespace vfd
