#include <gtest/gtest.h>

#include <climits>

#include "cascade.h"
#include "cascade_table.h"
#include "integral.h"
#include "numeric.h"
#include "setup.h"
#include "vfd/frames.h"

namespace vfd {
namespace {

// A run-time record with the cascade and the integrals of one picture.
struct Scene {
    VFD_ALGO_PARA_S algo{};
    VXA_VFD_PARA_S para;

    explicit Scene(vfdtest::Picture picture)
        : para(vfdtest::wholeFrame(picture.width, picture.height)) {
        algo.maxWidth = picture.width;
        algo.maxHeight = picture.height;
        EXPECT_TRUE(buildRuntime(&para, &algo));
        const GRAY_IMAGE_S image = {picture.width, picture.height, picture.pixels.data()};
        VXA_VFD_Integral(&image, algo.imgBuff, VXA_TRUE);
    }
    ~Scene() { releaseRuntime(&algo); }
};

TEST(Integral, CellsSumTheRowsAndColumnsBefore) {
    // 1 2 3 / 4 5 6: cell (r, c) is the sum over rows < r and columns < c.
    uint8_t pixels[] = {1, 2, 3, 4, 5, 6};
    const GRAY_IMAGE_S image = {3, 2, pixels};
    uint32_t sums[12] = {};
    uint64_t squares[12] = {};
    SAT_BUFF_S sat = {3, 2, 3, 4, sums, squares};
    VXA_VFD_Integral(&image, &sat, VXA_TRUE);
    const uint32_t expected[] = {0, 0, 0, 0, 0, 1, 3, 6, 0, 5, 12, 21};
    const uint64_t expectedSquares[] = {0, 0, 0, 0, 0, 1, 5, 14, 0, 17, 46, 91};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(sums[i], expected[i]) << i;
        EXPECT_EQ(squares[i], expectedSquares[i]) << i;
    }
}

TEST(Integral, VarianceOfLargeWindowsIsExact) {
    // A 200x200 checkerboard of 0 and 255: its square sum (2.6e9) does not
    // fit 31 bits. The standard deviation is 127.5, so F = N * 127.5.
    vfdtest::Picture board = vfdtest::flatPicture(210, 210, 0);
    for (int y = 0; y < 210; ++y) {
        for (int x = 0; x < 210; ++x) {
            board.at(x, y) = ((x + y) & 1) != 0 ? 255 : 0;
        }
    }
    Scene scene(board);
    EXPECT_EQ(varianceFactor(scene.algo, 2, 2, 200), 40000 * 255 / 2);
    // Flat content has no variance.
    Scene flat(vfdtest::flatPicture(210, 210, 255));
    EXPECT_EQ(varianceFactor(flat.algo, 2, 2, 200), 0);
}

TEST(Cascade, RectanglesScaleWithRounding) {
    Scene scene(vfdtest::flatPicture(60, 60, 100));
    VXA_VFD_SetProto(1.2f, &scene.algo);
    const CASBUFF_S &c = *scene.algo.casBuff;
    // Node 0's (2, 7, 16, 4) becomes (2, 8, 19, 5) at 1.2.
    const int stride = 61;
    EXPECT_EQ(c.rect_p0[0].p0, 2 + 8 * stride);
    EXPECT_EQ(c.rect_p0[0].p1, 2 + 19 + 8 * stride);
    EXPECT_EQ(c.rect_p0[0].p2, 2 + 13 * stride);
    EXPECT_EQ(c.rect_p0[0].p3, 2 + 19 + 13 * stride);
    EXPECT_EQ(c.r0w1[0], 19 * 5);
    EXPECT_EQ(c.r2w1[0], 0);
    // Node 30's third rectangle (12, 6, 2, 6) becomes (14, 7, 2, 7).
    EXPECT_EQ(c.rect_p2[30].p0, 14 + 7 * stride);
    EXPECT_EQ(c.r2w1[30], 2 * 7);
}

TEST(Cascade, FlatWindowTakesEveryFirstNodesRightValue) {
    Scene scene(vfdtest::flatPicture(60, 60, 77));
    VXA_VFD_SetProto(1.0f, &scene.algo);
    const CASBUFF_S &c = *scene.algo.casBuff;
    const int offset = 5 + scene.algo.QTb.sumTb[5];
    EXPECT_EQ(varianceFactor(scene.algo, 6, 6, 18), 0);
    int threeRectangleNodes = 0;
    for (int tree = 0; tree < 1047; ++tree) {
        const int first = 2 * tree;
        EXPECT_EQ(evaluateNode(scene.algo, first, 0, offset), c.fFeatureVal[first].y) << first;
        threeRectangleNodes += c.rect2[first].h != 0 ? 1 : 0;
    }
    EXPECT_GT(threeRectangleNodes, 0);
}

TEST(Cascade, RejectionReportsTheStage) {
    Scene scene(vfdtest::flatPicture(60, 60, 77));
    VXA_VFD_SetProto(1.0f, &scene.algo);
    CASBUFF_S &c = *scene.algo.casBuff;
    const auto run = [&] { return VXA_VFD_RunHaarCascade(&scene.algo, 0, 0); };
    for (int stage = 0; stage < 20; ++stage) {
        c.fStageThres[stage] = INT_MIN;
    }
    EXPECT_EQ(run(), 1);
    c.fStageThres[5] = INT_MAX;
    EXPECT_EQ(run(), -5);
    c.fStageThres[0] = INT_MAX;
    EXPECT_EQ(run(), 0);
    c.iNumOfStages = 0;
    EXPECT_EQ(run(), 1);
}

TEST(Cascade, ThresholdScalesWithAreaAndContrast) {
    // Node 0 on a window whose top half is dark and bottom half bright:
    // rectangle 0 = rows 7..10, rectangle 1 = rows 9..10 (weight 2).
    vfdtest::Picture picture = vfdtest::flatPicture(40, 40, 10);
    for (int y = 9; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            picture.at(x, y) = 200;
        }
    }
    Scene scene(picture);
    VXA_VFD_SetProto(1.0f, &scene.algo);
    // S0 = 32*10 + 32*200 = 6720, S1 = 6400, A0 = 64, A1 = 32:
    // E = 2 * (64 * 6400 - 32 * 6720) = 389120 > 0.
    // With F = 0 the threshold is 0: right value.
    EXPECT_EQ(evaluateNode(scene.algo, 0, 0, 0), 65536);
    // T = ((64 F) >> 10) * 283 >> 6 = ((F >> 4) * 283) >> 6 exceeds E from
    // F >> 4 = 88000 (T = 389125) on; at 87999 T = 389120 = E: right value.
    EXPECT_EQ(evaluateNode(scene.algo, 0, 1408000, 0), 2515);
    EXPECT_EQ(evaluateNode(scene.algo, 0, 1407999, 0), 65536);
}

// Where the node products are known to fit 32 bits the cascade takes its
// narrow path; the wide one must give the same answer on the same windows.
// Every window of a face picture at several scales, with the variance factor
// the scan uses and with the largest factors the narrow path still takes.
TEST(Cascade, NarrowPathAgreesWithTheWidePath) {
    const vfdtest::Picture picture = vfdtest::loadPgm(vfdtest::fixture("astronaut_face.pgm"));
    ASSERT_GT(picture.width, 0);
    Scene scene(picture);
    CASBUFF_S &c = *scene.algo.casBuff;
    int64_t narrowWindows = 0, deepWindows = 0;
    for (const float s : {1.0f, 1.25f, 1.6f, 2.0f, 3.0f}) {
        VXA_VFD_SetProto(s, &scene.algo);
        const int64_t limit = c.narrowLimit;
        ASSERT_GE(limit, 0) << "scale " << s;
        const int side = roundHalfUp(kCascadeWindow * s), offset = roundHalfUp(s);
        const int inner = roundHalfUp((kCascadeWindow - 2) * s);
        for (int y = 0; y + side <= picture.height; y += 2) {
            for (int x = 0; x + side <= picture.width; x += 2) {
                const int at = x + scene.algo.QTb.sumTb[y];
                const int64_t variance = varianceFactor(scene.algo, x + offset, y + offset, inner);
                for (const int64_t F : {variance, limit, -limit}) {
                    c.narrowLimit = limit;
                    const int narrow = VXA_VFD_RunHaarCascade(&scene.algo, F, at);
                    c.narrowLimit = -1; // the wide path for every factor
                    const int wide = VXA_VFD_RunHaarCascade(&scene.algo, F, at);
                    ASSERT_EQ(narrow, wide)
                        << "scale " << s << " at " << x << "," << y << " F " << F;
                    narrowWindows += F >= -limit && F <= limit;
                    deepWindows += F == variance && narrow < -2;
                }
                c.narrowLimit = limit;
            }
        }
    }
    EXPECT_GT(narrowWindows, 1000);
    EXPECT_GT(deepWindows, 10) << "windows that reach past the third stage";
}

} // namespace
} // namespace vfd
