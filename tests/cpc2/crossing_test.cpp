// The crossing count on tracks laid out by hand.
#include <gtest/gtest.h>

#include "common.h"
#include "cpc2/counting_params.h"
#include "crossing.h"

namespace {

// A 200 x 200 frame (detection coordinates = frame pixels) with the square
// (50, 50) - (150, 150); only edge 0, the top, is flagged.
struct Counting {
    explicit Counting(uint32_t walkFlag = 1, uint32_t flag = 0) {
        EXPECT_EQ(0, VXA_CPC2_Create(200, 200, &handle));
        VXA_CPC2_PARA_S p =
            cpc2test::countingParams({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, 0, walkFlag);
        p.u32Flag = flag;
        EXPECT_EQ(0, VXA_CPC2_Config(handle, &p));
    }
    ~Counting() { VXA_CPC2_Release(&handle); }
    cpc2::Common &c() { return static_cast<cpc2::Module *>(handle)->common; }
    // Track k of `length` points whose stored path runs along `path` and whose
    // head box is centred on `now`.
    void track(int32_t k, int32_t length, VXA_POINT_S path, VXA_POINT_S now) {
        cpc2::Common &m = c();
        m.trackFlag[k] = 1;
        m.trackLeng[k] = length;
        for (int32_t i = 0; i < cpc2::kTrajectoryPoints; ++i) m.trackCenter[k][i] = path;
        m.trackRect[k] = {now.s16X - 16, now.s16Y - 16, 29, 29};
        ++m.trackNum;
    }
    VXA_HANDLE handle = nullptr;
};

constexpr VXA_POINT_S kAbove = {100, 30}, kInside = {100, 100}, kBelow = {100, 170},
                      kLeft = {30, 100};

TEST(Cpc2Crossing, ShortTracksAreNotJudged) {
    Counting t;
    t.track(0, 9, kAbove, kInside);
    cpc2::countCrossings(t.c());
    EXPECT_EQ(0u, t.c().resOut.u32Targetnum);
    EXPECT_EQ(1, t.c().trackFlag[0]);
}

TEST(Cpc2Crossing, SegmentStartsTenPointsBack) {
    // 12 points: only point 2 lies above the top edge.
    Counting t;
    t.track(0, 12, kInside, kInside);
    t.c().trackCenter[0][2] = kAbove;
    cpc2::countCrossings(t.c());
    ASSERT_EQ(1u, t.c().resOut.u32Targetnum);
    EXPECT_EQ(12u, t.c().resOut.stCPC2Target[0].u32Size);
    EXPECT_EQ(0, t.c().trackFlag[0]);
    EXPECT_EQ(0, t.c().trackNum);
    // Point 1 above instead: no crossing.
    Counting u;
    u.track(0, 12, kInside, kInside);
    u.c().trackCenter[0][1] = kAbove;
    cpc2::countCrossings(u.c());
    EXPECT_EQ(0u, u.c().resOut.u32Targetnum);
}

TEST(Cpc2Crossing, LongTracksLookBackFromPoint250) {
    Counting t;
    t.track(0, 300, kInside, kInside);
    t.c().trackCenter[0][250] = kBelow;
    t.c().trackCenter[0][0] = {7, 9};
    cpc2::countCrossings(t.c());
    ASSERT_EQ(1u, t.c().resOut.u32Targetnum);
    const CPC2_TARGET_S &target = t.c().resOut.stCPC2Target[0];
    EXPECT_EQ(260u, target.u32Size);
    EXPECT_EQ(7, target.stCenter[0].s16X);
    EXPECT_EQ(VXA_CPC2_LEAVE, target.enType); // the bottom edge is not flagged
    EXPECT_EQ(84, target.stArea.s16X1);
    EXPECT_EQ(84 + 32, target.stArea.s16X2);
}

TEST(Cpc2Crossing, OverlongTrackIsDroppedUncounted) {
    Counting t;
    t.track(3, 521, kInside, kInside);
    cpc2::countCrossings(t.c());
    EXPECT_EQ(0u, t.c().resOut.u32Targetnum);
    EXPECT_EQ(0, t.c().trackFlag[3]);
    EXPECT_EQ(0, t.c().trackLeng[3]);
    EXPECT_EQ(0, t.c().trackNum);
}

TEST(Cpc2Crossing, DirectionByFlaggedEdgeAndWalkFlag) {
    // From the top-left corner's outside to the inside: both the flagged top
    // edge and the left edge are crossed.
    const VXA_POINT_S corner = {40, 40};
    const struct {
        uint32_t walk, flag;
        VXA_POINT_S from;
        CPC2_TYPE_E type;
    } cases[] = {
        {1, 0, corner, VXA_CPC2_ENTER}, {1, 1, corner, VXA_CPC2_ENTER},
        {0, 0, corner, VXA_CPC2_ENTER}, {0, 1, corner, VXA_CPC2_LEAVE},
        {0, 1, kLeft, VXA_CPC2_ENTER},  {1, 0, kLeft, VXA_CPC2_LEAVE},
    };
    for (const auto &c : cases) {
        Counting t(c.walk, c.flag);
        t.track(0, 20, c.from, {60, 60});
        cpc2::countCrossings(t.c());
        ASSERT_EQ(1u, t.c().resOut.u32Targetnum);
        EXPECT_EQ(c.type, t.c().resOut.stCPC2Target[0].enType) << c.walk << c.flag << c.from.s16X;
    }
}

TEST(Cpc2Crossing, DuplicateTrackWithMorePointsGoes) {
    Counting t;
    t.track(1, 40, kInside, kInside);
    t.track(4, 30, kInside, kInside);
    t.track(6, 30, kInside, {130, 130});
    cpc2::countCrossings(t.c());
    EXPECT_EQ(0, t.c().trackFlag[1]);
    EXPECT_EQ(1, t.c().trackFlag[4]);
    EXPECT_EQ(1, t.c().trackFlag[6]);
    EXPECT_EQ(2, t.c().trackNum);
}

} // namespace
