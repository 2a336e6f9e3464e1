#include <gtest/gtest.h>

#include <vector>

#include "detector/edge_detector.h"

using namespace hcnt;

namespace {

struct Edges {
    int32_t w, h;
    std::vector<uint8_t> src, mag, edge;
    std::vector<int8_t> grad;
    Edges(int32_t width, int32_t height)
        : w(width),
          h(height),
          src(static_cast<size_t>(w * h)),
          mag(src.size()),
          edge(src.size(), 1),
          grad(2 * src.size()) {}
    void run(int32_t low, int32_t high) {
        hcnt_canny_process({src.data(), grad.data(), mag.data(), edge.data(), w, h}, low, high,
                           low < high ? 1 : 0);
    }
    uint8_t &at(std::vector<uint8_t> &v, int32_t x, int32_t y) {
        return v[static_cast<size_t>(y * w + x)];
    }
};

TEST(EdgeDetector, StepEdgeHasTwoEqualColumnsAndNoEdge) {
    Edges e(12, 8);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 6; x < 12; ++x) {
            e.at(e.src, x, y) = 200;
        }
    }
    e.run(8, 8);
    const size_t i = static_cast<size_t>(4 * 12 + 5);
    EXPECT_EQ(e.grad[2 * i], -100);
    EXPECT_EQ(e.grad[2 * i + 1], 0);
    EXPECT_EQ(e.mag[i], 100);
    EXPECT_EQ(e.mag[i + 1], 100);
    for (uint8_t v : e.edge) {
        EXPECT_EQ(v, 0);
    }
}

TEST(EdgeDetector, RampPeakIsTheOnlyEdgeAndBordersStayClear) {
    Edges e(12, 8);
    const uint8_t row[12] = {0, 0, 10, 30, 60, 120, 170, 190, 200, 200, 200, 200};
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            e.at(e.src, x, y) = row[x];
        }
    }
    e.run(8, 8);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            const bool inner = y >= 2 && y <= 5;
            EXPECT_EQ(e.at(e.edge, x, y), inner && x == 5 ? kEdgeSuppressed : 0) << x << "," << y;
        }
    }
}

TEST(EdgeDetector, MagnitudeSaturatesAt255) {
    Edges e(8, 8);
    e.at(e.src, 2, 3) = 255;
    e.at(e.src, 3, 3) = 255;
    e.at(e.src, 2, 4) = 255;
    e.run(8, 8);
    // At (3, 4): gx = (255 - 0) >> 1 = 127, gy = (255 - 0) >> 1 = 127.
    EXPECT_EQ(e.at(e.mag, 3, 4), 254);
    Edges f(8, 8);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            f.at(f.src, x, y) = (x >= 4 || y >= 4) ? 255 : 0;
        }
    }
    f.run(8, 8);
    // At (3, 3): gx = (0 - 255) >> 1 = -128, gy = -128: 256 saturates.
    EXPECT_EQ(f.at(f.mag, 3, 3), 255);
}

TEST(EdgeDetector, HysteresisKeepsChainsTouchingAStrongPixel) {
    // Two vertical ridges; the left one has one strong pixel.
    Edges e(16, 12);
    for (int32_t y = 0; y < 12; ++y) {
        e.at(e.src, 3, y) = 20;
        e.at(e.src, 5, y) = 0;
        e.at(e.src, 4, y) = 0;
        e.at(e.src, 10, y) = 20;
    }
    // A ramp 0 .. 20 .. 0 gives magnitude 10 on the ridge flanks.
    e.at(e.src, 3, 6) = 50; // magnitude 25 next to it
    e.run(8, 20);
    int32_t left = 0, right = 0;
    for (int32_t y = 0; y < 12; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            const uint8_t v = e.at(e.edge, x, y);
            EXPECT_TRUE(v == 0 || v == kEdgeConfirmed);
            (x < 7 ? left : right) += v == kEdgeConfirmed;
        }
    }
    EXPECT_GT(left, 3);
    EXPECT_EQ(right, 0);
}

} // namespace
