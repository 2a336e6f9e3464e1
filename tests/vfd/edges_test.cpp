#include <gtest/gtest.h>

#include <vector>

#include "edges.h"
#include "records.h"
#include "vfd/frames.h"
#include "vxa_vfd.h"

namespace vfd {
namespace {

TEST(Smoothing, DividesByTheKernelSumExactly) {
    for (uint32_t n = 0; n <= 273 * 255; ++n) {
        ASSERT_EQ(divideByKernelSum(n), n / 273) << n;
    }
}

TEST(Smoothing, KernelWeightsAndBorders) {
    // A single bright pixel spreads the kernel's weights: 255 * 41 / 273 = 38
    // in the centre, 255 * 26 / 273 = 24 beside it, 255 * 16 / 273 = 14 on
    // the diagonal. The 2-pixel border keeps the source's pixels.
    vfdtest::Picture picture = vfdtest::flatPicture(9, 9, 0);
    picture.at(4, 4) = 255;
    picture.at(0, 0) = 99;
    picture.at(8, 7) = 98;
    std::vector<uint8_t> out(81, 7);
    std::vector<uint32_t> scratch(27);
    VXA_VFD_mSmooth(picture.pixels.data(), out.data(), 9, 9, scratch.data());
    EXPECT_EQ(out[4 * 9 + 4], 38);
    EXPECT_EQ(out[4 * 9 + 5], 24);
    EXPECT_EQ(out[3 * 9 + 3], 14);
    EXPECT_EQ(out[2 * 9 + 2], 1); // (255 + 99) * 1 / 273: both corners of its kernel
    EXPECT_EQ(out[0], 99);
    EXPECT_EQ(out[7 * 9 + 8], 98);
    EXPECT_EQ(out[1 * 9 + 4], 0);
}

TEST(Smoothing, MatchesTheKernelOnEveryInteriorPixel) {
    const int kernel[5][5] = {{1, 4, 7, 4, 1},
                              {4, 16, 26, 16, 4},
                              {7, 26, 41, 26, 7},
                              {4, 16, 26, 16, 4},
                              {1, 4, 7, 4, 1}};
    vfdtest::Picture picture = vfdtest::flatPicture(23, 11, 0);
    uint32_t noise = 12345;
    for (uint8_t &p : picture.pixels) {
        noise = noise * 1103515245u + 12345u;
        p = static_cast<uint8_t>(noise >> 24);
    }
    std::vector<uint8_t> out(picture.pixels.size());
    std::vector<uint32_t> scratch(3 * 23);
    VXA_VFD_mSmooth(picture.pixels.data(), out.data(), 23, 11, scratch.data());
    for (int y = 2; y < 9; ++y) {
        for (int x = 2; x < 21; ++x) {
            int sum = 0;
            for (int j = -2; j <= 2; ++j) {
                for (int i = -2; i <= 2; ++i) {
                    sum += kernel[j + 2][i + 2] * picture.at(x + i, y + j);
                }
            }
            ASSERT_EQ(out[y * 23 + x], sum / 273) << x << "," << y;
        }
    }
}

// The edge map of a picture through the detector's own buffers.
std::vector<uint8_t> edgeMap(const vfdtest::Picture &picture) {
    VXA_CANNY_S canny{};
    const size_t n = picture.pixels.size();
    std::vector<int32_t> dx(n), dy(n);
    std::vector<uint32_t> mag(n), stack(n);
    canny.u32Width = static_cast<uint32_t>(picture.width);
    canny.u32Height = static_cast<uint32_t>(picture.height);
    canny.dx = dx.data();
    canny.dy = dy.data();
    canny.mag = mag.data();
    canny.flag_stack = stack.data();
    std::vector<uint8_t> out(n, 9);
    VXA_VFD_PCanny(picture.pixels.data(), 0, 50, &canny, out.data());
    return out;
}

TEST(EdgeMap, FlatPictureHasNoEdges) {
    const std::vector<uint8_t> out = edgeMap(vfdtest::flatPicture(12, 10, 80));
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 120);
}

TEST(EdgeMap, StepBecomesOneStrongLine) {
    // Rows of 20 20 20 20 20 60 120 120 ...: dx is 160 at column 4, 400 at
    // column 5 and 240 at column 6, so only column 5 survives thinning.
    vfdtest::Picture picture = vfdtest::flatPicture(12, 8, 20);
    for (int y = 0; y < 8; ++y) {
        picture.at(5, y) = 60;
        for (int x = 6; x < 12; ++x) {
            picture.at(x, y) = 120;
        }
    }
    const std::vector<uint8_t> out = edgeMap(picture);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool onEdge = x == 5 && y > 0 && y < 7;
            EXPECT_EQ(out[y * 12 + x], onEdge ? 255 : 0) << x << "," << y;
        }
    }
}

TEST(EdgeMap, WeakEdgesJoiningAStrongOneBecomeStrong) {
    // A vertical line whose contrast fades: the bright rows are strong
    // (magnitude above 50), the faint rows weak; the faint rows touching the
    // bright ones are lifted to strong, a separate faint line stays 1.
    vfdtest::Picture picture = vfdtest::flatPicture(14, 12, 0);
    for (int y = 0; y < 12; ++y) {
        picture.at(4, y) = y < 4 ? 100 : 5;
        picture.at(10, y) = 5;
    }
    const std::vector<uint8_t> out = edgeMap(picture);
    // Columns 3 and 5 carry |dx| = 4 * value (400 or 20); the ridge itself
    // has dx = 0.
    for (int y = 1; y < 11; ++y) {
        EXPECT_EQ(out[y * 14 + 3], 255) << y;
        EXPECT_EQ(out[y * 14 + 9], 1) << y;
    }
}

TEST(Sobel, DerivativesInEitherDirection) {
    vfdtest::Picture picture = vfdtest::flatPicture(5, 4, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            picture.at(x, y) = static_cast<uint8_t>(3 * x + 10 * y);
        }
    }
    std::vector<VXA_S16> out(20, 77);
    ASSERT_EQ(VXA_VFD_sobel(picture.pixels.data(), out.data(), 5, 4, 1, 0), 0);
    EXPECT_EQ(out[1 * 5 + 2], 4 * 6); // (1 + 2 + 1) * (3 * 2)
    EXPECT_EQ(out[0], 0);
    ASSERT_EQ(VXA_VFD_sobel(picture.pixels.data(), out.data(), 5, 4, 0, 1), 0);
    EXPECT_EQ(out[2 * 5 + 3], 4 * 20);
    // Another order pair is refused and the process goes on.
    EXPECT_EQ(VXA_VFD_sobel(picture.pixels.data(), out.data(), 5, 4, 1, 1), -1);
    EXPECT_EQ(out[2 * 5 + 3], 4 * 20);
}

} // namespace
} // namespace vfd
