/*
 * Checks how faces are followed through a video: when a detection pass runs, how block matching
 * moves a known face, and how identities are carried, remembered or newly given. A Tracker owns
 * one run-time record, and its state passes from call to call: the previous frame, the reported
 * faces, the last rectangles, and the trace and state slots of the identities. The first tests
 * feed whole pictures through track(). The later ones write that state directly and call a single
 * step, so each expected number can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "setup.h"
#include "tracking.h"
#include "vfd/frames.h"

namespace vfd {
namespace {

using vfdtest::Frame;
using vfdtest::Picture;

// A configured run-time record driven frame by frame with chosen numbers.
struct Tracker {
    VFD_ALGO_PARA_S algo{};
    VXA_VFD_PARA_S para;

    Tracker(int w, int h) : para(vfdtest::wholeFrame(w, h)) {
        // Both switches are set before buildRuntime, so the set-up already sees them.
        para.u32EnableVideo = para.u32EnableTrack = 1;
        algo.maxWidth = w;
        algo.maxHeight = h;
        EXPECT_TRUE(buildRuntime(&para, &algo));
    }
    ~Tracker() { releaseRuntime(&algo); }

    // The frame number goes into the record and into the call, and the two must agree. The
    // previous picture is not passed, because the record keeps it between calls.
    void track(int frameNumber, const Picture &picture) {
        Frame frame(picture);
        algo.fr = frameNumber;
        EXPECT_EQ(VXA_VFD_TrackingFace(&frame.image, &algo, &para, frameNumber), 0);
    }

    // Sets the previous frame and one tracked face at (x, y, side).
    void trackFace(const Picture &previous, int x, int y, int side, VXA_U32 identity) {
        // Copies as many bytes as the picture has, so it must have the size the Tracker was made
        // with.
        std::copy(previous.pixels.begin(), previous.pixels.end(), algo.preFrame->pu8Data);
        algo.m_fiOut.total = algo.m_lastRect.total = 1;
        // The reported face and the last rectangle describe the same face, so rectangle and
        // identity are written to both.
        algo.m_fiOut.rect[0] = algo.m_lastRect.rect[0].rect = VXA_INT4_S_INIT(x, y, side, side);
        algo.m_fiOut.face_ID[0] = algo.m_lastRect.face_ID[0] = identity;
        algo.m_lastRect.rect[0].isTrack = VXA_TRUE;
        // With tracking on, the next call follows this face by block matching instead of waiting
        // for a detection pass.
        algo.isEnableTrack = VXA_TRUE;
    }
};

Picture astronautAt(int width, int height, int x, int y) {
    return vfdtest::placed(vfdtest::loadPgm(vfdtest::fixture("astronaut_face.pgm")), width, height,
                           x, y, 90);
}

// A bright cone, so that block-matching costs fall steadily toward its top.
Picture cone(int width, int height, int cx, int cy) {
    Picture picture = vfdtest::flatPicture(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Brightness drops by 3 for each pixel of horizontal plus vertical distance: 250 at
            // the top, 1 at distance 83, and 0 from 84 on.
            picture.at(x, y) =
                static_cast<uint8_t>(std::max(0, 250 - 3 * (std::abs(x - cx) + std::abs(y - cy))));
        }
    }
    return picture;
}

TEST(Tracking, FacesKeepTheirIdentityWhileTheyMove) {
    Tracker t(240, 200);
    // Frame 1: motion against the empty previous frame, the first identity.
    t.track(1, astronautAt(240, 200, 60, 20));
    ASSERT_EQ(t.algo.m_fiOut.total, 1);
    EXPECT_EQ(t.algo.m_fiOut.face_ID[0], 0u);
    // A face with a new identity does not switch tracking on; that takes a later pass that finds
    // the same face again.
    EXPECT_EQ(t.algo.isEnableTrack, VXA_FALSE);
    const VXA_INT4_S first = t.algo.m_fiOut.rect[0];
    // A still scene: no motion, no pass until frame 10 carries the identity.
    for (int n = 2; n <= 10; ++n) {
        t.track(n, astronautAt(240, 200, 60, 20));
    }
    EXPECT_EQ(t.algo.isEnableTrack, VXA_TRUE);
    EXPECT_EQ(t.algo.m_fiOut.face_ID[0], 0u);
    // Still frames track at once: the position stays.
    t.track(11, astronautAt(240, 200, 60, 20));
    EXPECT_EQ(t.algo.m_rtOut->total, 1);
    EXPECT_EQ(t.algo.m_fiOut.rect[0].x, first.x);
    // Then the face moves left 2 pixels a frame: tracking frames follow it
    // exactly, the passes of frames 20 and 30 find it again on their grid.
    for (int n = 12; n <= 31; ++n) {
        // The shift is 2 at frame 12 and 40 at frame 31, so the picture ends at x = 20, still
        // inside the frame.
        const int shift = 2 * (n - 11);
        // Copied before the call, which overwrites the rectangle.
        const VXA_INT4_S before = t.algo.m_fiOut.rect[0];
        t.track(n, astronautAt(240, 200, 60 - shift, 20));
        ASSERT_EQ(t.algo.m_fiOut.total, 1) << n;
        EXPECT_EQ(t.algo.m_fiOut.face_ID[0], 0u) << n;
        EXPECT_EQ(t.algo.isEnableTrack, VXA_TRUE) << n;
        const VXA_INT4_S &now = t.algo.m_fiOut.rect[0];
        // On every tenth frame the position comes from a detection pass, whose windows lie on a
        // coarser grid, so only the looser check on the centre below applies.
        if (n % 10 != 0) {
            EXPECT_EQ(now.x, before.x - 2) << n;
            EXPECT_EQ(now.y, before.y) << n;
        }
        // Centres are compared because a pass may return another side length than the first one.
        // The boxes are square, so w also serves for the height.
        EXPECT_LE(std::abs(now.x + now.w / 2 - (first.x + first.w / 2 - shift)), 8) << n;
        EXPECT_LE(std::abs(now.y + now.w / 2 - (first.y + first.w / 2)), 8) << n;
    }
    // The total counts identities handed out, so it would show a second one even if that had been
    // given up again.
    EXPECT_EQ(t.algo.m_trace.total, 1);
}

TEST(Tracking, BlockMatchingFollowsOrLosesAFace) {
    const struct {
        const char *what;
        int fromX, coneFromX, coneToX, coneToY; // face at (fromX, 40), side 40
        VXA_U32 identity;
        int foundX, foundY;
        bool kept;
    } cases[] = {
        {"a small move is followed", 40, 60, 67, 57, 21, 47, 37, true},
        {"a jump of 30 is searched 16 far, then judged too costly", 40, 60, 90, 60, 5, 56, 40,
         false},
        {"a face reaching the border is lost", 2, 22, 20, 60, 0, 0, 40, false},
    };
    for (const auto &c : cases) {
        Tracker t(200, 120);
        // The face starts centred on the cone: 40 + 20 = 60. In the first case the top moves by
        // (7, -3), so the face must land at (47, 37). In the second the search stops at 40 + 16 =
        // 56.
        t.trackFace(cone(200, 120, c.coneFromX, 60), c.fromX, 40, 40, c.identity);
        // Frame 3 is not a tenth frame, so no detection pass replaces the matched position.
        t.track(3, cone(200, 120, c.coneToX, c.coneToY));
        // Identities share 16 slots by their low four bits: 21 & 15 = 5.
        const int slot = static_cast<int>(c.identity & 15);
        // The best position found is written even when the face is then given up.
        EXPECT_EQ(t.algo.m_fiOut.rect[0].x, c.foundX) << c.what;
        EXPECT_EQ(t.algo.m_fiOut.rect[0].y, c.foundY) << c.what;
        EXPECT_EQ(t.algo.m_lastRect.rect[0].rect.x, c.foundX) << c.what;
        EXPECT_EQ(t.algo.isEnableTrack != VXA_FALSE, c.kept) << c.what;
        // s16X tells whether the slot's face is still followed, and s16Y holds the frame that last
        // updated it, also when that frame lost the face.
        EXPECT_EQ(t.algo.m_IDState[slot].s16X, c.kept ? 1 : 0) << c.what;
        EXPECT_EQ(t.algo.m_IDState[slot].s16Y, 3) << c.what;
        // The trace keeps the centre, half the side of 40 from the corner, and -1 marks a lost
        // face.
        EXPECT_EQ(t.algo.m_trace.trace_point[slot].s16X, c.kept ? c.foundX + 20 : -1) << c.what;
        EXPECT_EQ(t.algo.m_trace.trace_point[slot].s16Y, c.kept ? c.foundY + 20 : -1) << c.what;
    }
}

TEST(Identities, RememberedCentresGiveOldIdentitiesBack) {
    const struct {
        const char *what;
        int lastSeen, now, handedOut, centreX;
        VXA_U32 identity;
        bool remembered;
    } cases[] = {
        {"10 frames later, 30 pixels away", 100, 110, 4, 130, 3, true},
        {"11 frames later", 100, 111, 4, 100, 4, false},
        {"41 pixels away", 100, 101, 4, 141, 4, false},
        {"the radius grows with age: 41 at 8 frames", 100, 108, 4, 141, 3, true},
        {"the latest identity of the slot", 100, 105, 20, 100, 19, true},
        {"the latest identity, further round", 100, 105, 40, 100, 35, true},
        {"across 32767", 32765, 32770, 4, 100, 3, true},
        {"across the 16-bit wrap", 65534, 65539, 4, 100, 3, true},
    };
    for (const auto &c : cases) {
        Tracker t(200, 200);
        t.algo.m_trace.trace_point[3] = {100, 100};
        // The last frame is kept in 16 bits, so the age has to be taken modulo 65536: 65534 is
        // stored as -2 and 65539 shortens to 3, which gives 3 - (-2) = 5 frames.
        t.algo.m_IDState[3] = {0, static_cast<VXA_S16>(c.lastSeen)};
        t.algo.m_trace.total = c.handedOut;
        t.algo.fr = c.now;
        // The centre is (centreX, 100), so its distance from the remembered point is purely
        // horizontal.
        const VXA_INT4_S face = VXA_INT4_S_INIT(c.centreX - 20, 80, 40, 40);
        // Slot 3 stands for 3, 19, 35 and so on, and the answer is the largest of these below the
        // number handed out: 35 for 40, as 51 was never given. A new identity takes the total
        // itself. The last argument is the entry of m_lastRect that gets the isTrack mark.
        EXPECT_EQ(VXA_VFD_GetIDFromTrace(&face, &t.algo, 2), c.identity) << c.what;
        EXPECT_EQ(t.algo.m_lastRect.rect[2].isTrack != VXA_FALSE, c.remembered) << c.what;
        EXPECT_EQ(t.algo.m_trace.total, c.handedOut + (c.remembered ? 0 : 1)) << c.what;
    }
}

TEST(Identities, DetectionsCarryIdentitiesOfSimilarFaces) {
    Tracker t(300, 200);
    t.algo.m_fiOut.total = 2;
    t.algo.m_fiOut.rect[0] = VXA_INT4_S_INIT(10, 10, 40, 40);
    t.algo.m_fiOut.rect[1] = VXA_INT4_S_INIT(150, 100, 40, 40);
    t.algo.m_fiOut.face_ID[0] = 7;
    t.algo.m_fiOut.face_ID[1] = 8;
    // Identities 0 to 8 count as handed out, so the next new face gets 9.
    t.algo.m_trace.total = 9;
    t.algo.fr = 50;
    // The first new face is like the old second; the other is new.
    t.algo.m_rtOut->total = 2;
    t.algo.m_rtOut->rect[0] = VXA_INT4_S_INIT(155, 104, 44, 44);
    t.algo.m_rtOut->rect[1] = VXA_INT4_S_INIT(250, 10, 30, 30);
    EXPECT_EQ(VXA_VFD_SetTrackResult(&t.algo), 0);
    ASSERT_EQ(t.algo.m_fiOut.total, 2);
    EXPECT_EQ(t.algo.m_fiOut.face_ID[0], 8u);
    EXPECT_EQ(t.algo.m_fiOut.face_ID[1], 9u);
    EXPECT_EQ(t.algo.m_fiOut.rect[0].x, 155);
    EXPECT_EQ(t.algo.isEnableTrack, VXA_FALSE); // one face is new
    // The centre of the new rectangle, 155 + 44 / 2 = 177, not that of the old one.
    EXPECT_EQ(t.algo.m_trace.trace_point[8].s16X, 177);
    EXPECT_EQ(t.algo.m_IDState[9].s16X, 1);
    EXPECT_EQ(t.algo.m_IDState[9].s16Y, 50);
    // For the new sides 30 and 44 the limits lie 15 below the smaller and 15 above the larger.
    EXPECT_EQ(t.algo.m_uMinFaceSize, 15u);
    EXPECT_EQ(t.algo.m_uMaxFaceSize, 59u);

    // The same faces again: every identity is carried now.
    t.algo.m_rtOut->total = 2;
    EXPECT_EQ(VXA_VFD_SetTrackResult(&t.algo), 0);
    EXPECT_EQ(t.algo.m_fiOut.face_ID[1], 9u);
    EXPECT_EQ(t.algo.isEnableTrack, VXA_TRUE);
}

TEST(VideoMode, PassesRunOnMotionOrOnEvenFrames) {
    Tracker t(64, 48);
    // With tracking off, a pass needs motion, or a known face on an even frame.
    t.para.u32EnableTrack = 0;
    const Picture still = vfdtest::flatPicture(64, 48, 100);
    Frame frame(still);
    std::copy(still.pixels.begin(), still.pixels.end(), t.algo.preFrame->pu8Data);
    // The count of 3 is a marker: only a pass resets it, so a count of 0 afterwards proves that
    // one ran.
    const auto passRan = [&](int n) {
        t.algo.m_rtOut->total = 3; // a pass over a flat frame leaves 0
        VXA_VFD_VideoDetect(&frame.image, &t.algo, &t.para, n);
        return t.algo.m_rtOut->total == 0;
    };
    EXPECT_FALSE(passRan(4)); // no face known and no motion
    t.algo.m_lastRect.total = 1;
    EXPECT_FALSE(passRan(5));
    EXPECT_TRUE(passRan(6));
    EXPECT_TRUE(passRan(-2)); // wrapped frame numbers stay regular
    t.algo.m_lastRect.total = 0;
    // Against a black previous frame every pixel is brighter by 100, so the pass runs although
    // frame 7 is odd and no face is known.
    std::fill(t.algo.preFrame->pu8Data, t.algo.preFrame->pu8Data + 64 * 48, 0);
    EXPECT_TRUE(passRan(7)); // motion
}

TEST(Motion, BrighterPixelsAboveOneSixtyFourth) {
    // 64 x 64 pixels: more than 64 must be brighter by more than 5.
    std::vector<uint8_t> pre(4096, 100), cur(4096, 100);
    // These 64 pixels are brighter by 6 and exactly reach the limit of 4096 / 64. Pixel 100 lies
    // in the dark part, so raising it to 106 makes the 65th.
    std::fill(cur.begin(), cur.begin() + 64, 106);
    std::fill(cur.begin() + 64, cur.end(), 0); // darker counts not
    EXPECT_EQ(VXA_VFD_IsMotionAll(cur.data(), pre.data(), 64, 64), 0);
    cur[100] = 105; // by exactly 5: not enough
    EXPECT_EQ(VXA_VFD_IsMotionAll(cur.data(), pre.data(), 64, 64), 0);
    cur[100] = 106;
    EXPECT_EQ(VXA_VFD_IsMotionAll(cur.data(), pre.data(), 64, 64), 1);
    EXPECT_EQ(VXA_VFD_IsMotionAll(nullptr, pre.data(), 64, 64), 0);
}

TEST(Motion, RectangleWidenedByAQuarter) {
    std::vector<uint8_t> pre(100 * 100, 50), cur(100 * 100, 50);
    const VXA_INT4_S rect = VXA_INT4_S_INIT(40, 40, 20, 20);
    // A quarter of 20 is 5, so the columns 35 to 64 are looked at. One pixel is enough, but it has
    // to be brighter by more than 15: 66 - 50 = 16 counts, 65 does not.
    cur[40 * 100 + 35] = 66; // 5 left of the rectangle: inside the widened one
    EXPECT_EQ(VXA_VFD_IsMotion(cur.data(), pre.data(), 100, 100, rect), 1);
    cur[40 * 100 + 35] = 65;
    EXPECT_EQ(VXA_VFD_IsMotion(cur.data(), pre.data(), 100, 100, rect), 0);
    cur[40 * 100 + 34] = 200; // 6 left: outside
    EXPECT_EQ(VXA_VFD_IsMotion(cur.data(), pre.data(), 100, 100, rect), 0);
    const VXA_INT4_S corner = VXA_INT4_S_INIT(-10, -10, 20, 20); // clipped to the image
    cur[0] = 99;
    EXPECT_EQ(VXA_VFD_IsMotion(cur.data(), pre.data(), 100, 100, corner), 1);
}

TEST(BlockMatching, CheapestCostedEntryFirstOnTies) {
    // A cost of -1 marks an entry that was not computed and must not win as the smallest. Among
    // equal costs the lowest index is returned.
    const struct {
        std::vector<int> costs;
        VXA_U32 index;
    } cases[] = {
        {{5, -1, 3, 3}, 2}, {{5, 6, 7}, 0}, {{5, -1, -1}, 0}, {{9, 4, 4, 2, -1}, 3}, {{0}, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(VXA_VFD_GetMinSADIndex(c.costs.data(), static_cast<int>(c.costs.size())),
                  c.index);
    }
    const uint8_t a[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const uint8_t b[] = {9, 9, 9, 1, 1, 1, 3, 3, 3};
    const GRAY_IMAGE_S cur = {3, 3, const_cast<uint8_t *>(b)};
    // The first rectangle belongs to the current image b and the second to the previous pixels a.
    // Exchanged, they would give 33 instead of 9.
    const VXA_INT4_S lower = VXA_INT4_S_INIT(0, 1, 3, 2), upper = VXA_INT4_S_INIT(0, 0, 3, 2);
    // |1-1| + |1-2| + |1-3| + |3-4| + |3-5| + |3-6| = 9
    EXPECT_EQ(VXA_VFD_CalSAD(a, &cur, &lower, &upper), 9u);
}

} // namespace
} // namespace vfd
