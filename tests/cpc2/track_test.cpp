// Tracks: starting, confirming, following by optical flow, trajectory limit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common.h"
#include "cpc2/counting_params.h"
#include "track.h"
#include "vxa_cpc2_utils.h"

namespace {

// A 176 x 176 frame: detection and tracking coordinates coincide (S = 1024).
struct Tracker {
    Tracker() {
        EXPECT_EQ(0, VXA_CPC2_Create(176, 176, &handle));
        VXA_CPC2_PARA_S p = cpc2test::countingParams({{20, 20}, {156, 20}, {156, 156}, {20, 156}});
        EXPECT_EQ(0, VXA_CPC2_Config(handle, &p));
        EXPECT_EQ(1024, common().scaleToTrack);
    }
    ~Tracker() { VXA_CPC2_Release(&handle); }
    cpc2::Module &module() { return *static_cast<cpc2::Module *>(handle); }
    cpc2::Common &common() { return module().common; }
    // Feeds the tracker directly: the list is written into the shared state as if the detector had
    // just run, then only processTrack is called. Each call is one frame, so a track's length
    // after n calls can be predicted. The list must fit detectRect, as nothing here limits it.
    int32_t frame(const std::vector<VXA_Rect> &detections) {
        cpc2::Common &c = common();
        c.detectNum = static_cast<int32_t>(detections.size());
        for (size_t i = 0; i < detections.size(); ++i) c.detectRect[i] = detections[i];
        return cpc2::processTrack(*module().track, c);
    }
    VXA_HANDLE handle = nullptr;
};

TEST(Cpc2Track, OverlapOfExactly300StartsANewTrack) {
    // The first track's box is the detection shrunk to (25.6, 25.6, 28.8, 28.8):
    // its area counts as 829 pixels, and a detection at (45, 27) covers 9 x 27
    // of it (to column 54 and row 54), 243 * 1024 / 829 = 300.
    const struct {
        VXA_Rect second;
        int32_t tracks, firstLength;
    } cases[] = {{{45, 27, 32, 32}, 2, 2}, {{44, 27, 32, 32}, 1, 2}};
    // Each case needs a fresh tracker, since the first frame must start the track that the second
    // is measured against. One column further left, at x = 44, the cover is 10 x 27 = 270 pixels,
    // and 270 * 1024 / 829 = 333 is over 300, so the detection joins the track. The first track
    // reaches length 2 either way, even when the detection went to a new one.
    for (const auto &c : cases) {
        Tracker t;
        EXPECT_EQ(1, t.frame({{24, 24, 32, 32}}));
        EXPECT_EQ(1, t.common().trackNum);
        EXPECT_EQ(1, t.frame({c.second}));
        EXPECT_EQ(c.tracks, t.common().trackNum) << c.second.x;
        EXPECT_EQ(c.firstLength, t.common().trackLeng[0]);
    }
}

TEST(Cpc2Track, OnlyDetectionsWhollyInsideStartTracks) {
    Tracker t;
    // The polygon runs from 20 to 156 both ways. The first box begins at x = 5, the second ends at
    // 140 + 32 = 172, and only the third, from 60 to 92, lies within it.
    t.frame({{5, 60, 32, 32}, {140, 60, 32, 32}, {60, 60, 32, 32}});
    EXPECT_EQ(1, t.common().trackNum);
    EXPECT_EQ(1, t.common().trackFlag[0]);
    EXPECT_EQ(60 + 1, t.common().trackRect[0].x); // shrunk by 5 %, truncated
}

TEST(Cpc2Track, TenTracksLeaveNoRoom) {
    Tracker t;
    // Five boxes in each of two rows, 24 pixels apart. A neighbour covers only about 6 columns of
    // a track's shrunk box, too little to join it, so each frame adds one track while the earlier
    // ones live on without a detection.
    for (int32_t k = 0; k < 10; ++k) t.frame({{24 + (k % 5) * 24, 24 + (k / 5) * 60, 32, 32}});
    ASSERT_EQ(10, t.common().trackNum);
    // This box is inside the polygon and below both rows, so a lack of free slots is all that
    // keeps it from starting a track.
    t.frame({{100, 120, 32, 32}});
    EXPECT_EQ(10, t.common().trackNum);
}

TEST(Cpc2Track, AFrameThatMovedAllOverStartsNoTrackButConfirmsOne) {
    Tracker t;
    t.frame({{24, 24, 32, 32}});
    // Set by hand because the stage before tracking is not run here. The first detection still
    // lengthens its track to 2, while the one at (100, 100) is held back until the flag is cleared
    // and the same frame is given again.
    t.common().wholeFrameMoved = true;
    t.frame({{26, 24, 32, 32}, {100, 100, 32, 32}});
    EXPECT_EQ(1, t.common().trackNum);
    EXPECT_EQ(2, t.common().trackLeng[0]);
    EXPECT_EQ(0, t.common().trackFlag[1]);
    t.common().wholeFrameMoved = false;
    t.frame({{26, 24, 32, 32}, {100, 100, 32, 32}});
    EXPECT_EQ(2, t.common().trackNum);
}

TEST(Cpc2Track, NoDetectionAndNoTrackDoesNothing) {
    Tracker t;
    EXPECT_EQ(0, t.frame({}));
    EXPECT_EQ(0, t.common().trackNum);
}

TEST(Cpc2Track, TrajectoryKeepsTheLast260Points) {
    Tracker t;
    // The box sways between x = 40 and 46, close enough to stay on one track. The length goes on
    // counting to 300 while the path drops its 40 oldest points: point 0 comes from frame 40, and
    // as 40 % 7 = 5 its centre is at 45 + 16 = 61.
    for (int32_t n = 0; n < 300; ++n) t.frame({{40 + (n % 7), 60, 32, 32}});
    const cpc2::Common &c = t.common();
    EXPECT_EQ(300, c.trackLeng[0]);
    // Point i of the kept path is the centre of detection 40 + i.
    for (int32_t i : {0, 100, 259})
        EXPECT_NEAR(40 + ((40 + i) % 7) + 16, c.trackCenter[0][i].s16X, 1) << i;
}

// A smooth blob texture shifted between frames.
template <class Image>
void drawTexture(Image &img, int32_t w, float sx, float sy) {
    // Subtracting the shift moves the pattern right by sx and down by sy. Values stay within 128
    // +- 90, so the cast cannot wrap, and the waves are about 18 pixels or longer, so a shift of a
    // few pixels cannot be mistaken for another period.
    for (size_t i = 0; i < img.size(); ++i) {
        const float x = static_cast<float>(i % w) - sx, y = static_cast<float>(i / w) - sy;
        img[i] = static_cast<uint8_t>(128 + 60 * std::sin(x * 0.35f) * std::cos(y * 0.3f) +
                                      30 * std::sin((x + y) * 0.2f));
    }
}

TEST(Cpc2Track, UnconfirmedTrackFollowsTheFlow) {
    Tracker t;
    // The same buffer is drawn over for the second frame, so the tracker has to keep the previous
    // image itself to have something to compare with.
    cpc2::PlainBuffer<uint8_t> &img = t.common().scaledTrackImg;
    drawTexture(img, 176, 0, 0);
    t.frame({{60, 60, 32, 32}});
    const VXA_Rect before = t.common().trackRect[0];
    drawTexture(img, 176, 2.0f, 1.0f);
    // With no detection given, the box can move only by the flow between the two images.
    t.frame({});
    const VXA_Rect after = t.common().trackRect[0];
    EXPECT_EQ(2, t.common().trackLeng[0]);
    EXPECT_NEAR(before.x + 2, after.x, 1);
    EXPECT_NEAR(before.y + 1, after.y, 1);
}

TEST(Cpc2Flow, TranslationOfTheBoxPoints) {
    const int32_t w = 120, h = 100;
    std::vector<uint8_t> pre(w * h), cur(w * h);
    drawTexture(pre, w, 0, 0);
    drawTexture(cur, w, 3.0f, -1.5f); // moves under 2 pixels would be ignored
    VXA_POINT32F_S box[2] = {{30, 30}, {70, 70}};
    EXPECT_EQ(1, vxaComputeOpticalFlowBox(cur.data(), pre.data(), w, h, box));
    // The scale is 0.985, so each corner of the 40-pixel box moves 20 * 0.015 = 0.3 towards the
    // centre on top of the shift: the first one lands at (33.3, 28.8).
    const float scale = 1.0f - 1.5f / h; // moving up shrinks the box
    EXPECT_NEAR(30 + 3.0f + 20 * (1 - scale), box[0].f32X, 0.3f);
    EXPECT_NEAR(28.5f + 20 * (1 - scale), box[0].f32Y, 0.3f);
    // A box without width is refused with -1 and its corners are left as they were.
    VXA_POINT32F_S empty[2] = {{30, 30}, {30, 70}};
    EXPECT_EQ(-1, vxaComputeOpticalFlowBox(cur.data(), pre.data(), w, h, empty));
    EXPECT_EQ(30.0f, empty[1].f32X);
}

TEST(Cpc2Flow, DominantMoveBin) {
    float xs[100] = {}, ys[100] = {};
    // 30 moves right and down mostly right (bin 0), 20 moves left (bin 7).
    for (int i = 0; i < 30; ++i) xs[i] = 3.0f, ys[i] = 1.0f;
    for (int i = 30; i < 50; ++i) xs[i] = -3.0f, ys[i] = 0.0f;
    xs[50] = 30.0f; // too large for a 40 x 40 box: 900 >= 1600 / 3
    float gm[2];
    // The result is the move of the largest group, not a mean: averaging the 50 real moves would
    // give x = 0.6. The 49 zero entries outnumber both groups and still do not win.
    vxaEstimatGlobalMotionUseBin(xs, ys, 1600.0f, gm);
    EXPECT_FLOAT_EQ(3.0f, gm[0]);
    EXPECT_FLOAT_EQ(1.0f, gm[1]);
    float still[100] = {};
    vxaEstimatGlobalMotionUseBin(still, still, 1600.0f, gm);
    EXPECT_EQ(0.0f, gm[0]);
}

TEST(Cpc2Flow, SmallDeterminantGivesNoFlow) {
    // The matrix has determinant 16, passed separately as the first argument. With 16 the flow is
    // adj * b / 16 = (32 / 16, -16 / 16); with 9 it is set to 0, which the starting value of 1
    // makes visible.
    VXA_S32 adj[2][2] = {{4, 0}, {0, 4}};
    const VXA_S32 b[2] = {8, -4};
    VXA_FLOAT flow[2] = {1, 1};
    vxaComputeUFlow(9, adj, b, flow);
    EXPECT_EQ(0.0f, flow[0]);
    vxaComputeUFlow(16, adj, b, flow);
    EXPECT_FLOAT_EQ(2.0f, flow[0]);
    EXPECT_FLOAT_EQ(-1.0f, flow[1]);
}

} // namespace
