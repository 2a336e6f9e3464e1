#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "detector/edge_detector.h"

using namespace hcnt;

namespace {

struct Edges {
    int32_t w, h;
    std::vector<uint8_t> src, mag, edge;
    std::vector<int8_t> grad;
    std::vector<int32_t> stack;
    Edges(int32_t width, int32_t height)
        : w(width),
          h(height),
          src(static_cast<size_t>(w * h)),
          mag(src.size()),
          edge(src.size(), 1),
          grad(2 * src.size()),
          stack(src.size()) {}
    void run(int32_t low, int32_t high) {
        hcnt_canny_process({src.data(), grad.data(), mag.data(), edge.data(), w, h, stack.data()},
                           low, high, low < high ? 1 : 0);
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

// A one-pixel bright column of grey v gives magnitude v / 2 on both sides
// and 0 on itself: both sides are edges exactly when v / 2 reaches low.
// The columns put these magnitudes in every byte lane of a word.
TEST(EdgeDetector, WeakMagnitudesAreClearedFromTheLowThresholdInEveryLane) {
    for (int32_t low : {1, 64, 127}) {
        Edges e(32, 8);
        const int32_t lines[] = {5, 9, 14, 18, 23, 27};
        for (size_t k = 0; k < std::size(lines); ++k) {
            const int32_t v = 2 * (k % 2 == 0 ? low : low - 1);
            for (int32_t y = 0; y < 8; ++y) {
                e.at(e.src, lines[k], y) = static_cast<uint8_t>(v);
            }
        }
        e.run(low, low);
        for (size_t k = 0; k < std::size(lines); ++k) {
            const bool edge = k % 2 == 0;
            for (int32_t x : {lines[k] - 1, lines[k] + 1}) {
                EXPECT_EQ(e.at(e.edge, x, 4), edge ? kEdgeSuppressed : 0) << low << " at " << x;
            }
        }
    }
}

// Aligned rows take whole words of flat ground and of weak magnitudes at
// once; rows one byte off go pixel by pixel. Both give the same gradients,
// magnitudes and map for every threshold. The upper rows are flat but for
// single bumps in every lane, the lower ones vary everywhere.
TEST(EdgeDetector, WordAndPixelPathsAgree) {
    constexpr int32_t kW = 24, kH = 12;
    const size_t n = kW * kH;
    std::vector<uint8_t> src(n, 90);
    for (size_t i = n / 2; i < n; ++i) {
        src[i] = static_cast<uint8_t>((i * 151 + (i / kW) * 37) % 256);
    }
    for (int32_t x : {4, 9, 14, 19}) { // lanes 0, 1, 2, 3
        src[static_cast<size_t>((x % 5 + 1) * kW + x)] = 200;
    }
    for (int32_t low : {1, 100, 128, 129, 200, 255}) {
        std::vector<uint32_t> mag_words[2] = {std::vector<uint32_t>(n / 4 + 1),
                                              std::vector<uint32_t>(n / 4 + 1)};
        std::vector<uint8_t> edges[2] = {std::vector<uint8_t>(n + 1), std::vector<uint8_t>(n + 1)};
        std::vector<int8_t> grad[2] = {std::vector<int8_t>(2 * n, 5),
                                       std::vector<int8_t>(2 * n, 5)};
        const uint8_t *mags[2];
        for (size_t path = 0; path < 2; ++path) {
            uint8_t *mag = reinterpret_cast<uint8_t *>(mag_words[path].data()) + path;
            mags[path] = mag;
            hcnt_canny_process({src.data(), grad[path].data(), mag, edges[path].data(), kW, kH},
                               low, low, 0);
        }
        EXPECT_EQ(edges[0], edges[1]) << low;
        EXPECT_EQ(grad[0], grad[1]) << low;
        EXPECT_TRUE(std::equal(mags[0], mags[0] + n, mags[1])) << low;
    }
}

// Gradients and magnitudes of every interior pixel follow the rule
// gx = (I(x-1) - I(x+1)) >> 1, gy likewise, magnitude |gx| + |gy| up to 255,
// on random images of odd and word sizes, with aligned and unaligned rows.
TEST(EdgeDetector, GradientsFollowTheRuleOnRandomImages) {
    uint32_t v = 5;
    for (const auto &[w, h] : {std::pair{37, 23}, std::pair{64, 48}, std::pair{101, 9}}) {
        const size_t n = static_cast<size_t>(w * h);
        std::vector<uint8_t> bytes(n + 1), mag(n), edges(n);
        std::vector<int8_t> grad(2 * n);
        for (int32_t shift : {0, 5}) {
            for (uint8_t &b : bytes) {
                v = v * 1103515245u + 12345u;
                b = static_cast<uint8_t>((v >> 16) >> shift);
            }
            for (size_t offset : {0, 1}) {
                const uint8_t *src = bytes.data() + offset;
                hcnt_canny_process({src, grad.data(), mag.data(), edges.data(), w, h}, 8, 8, 0);
                for (int32_t y = 1; y <= h - 2; ++y) {
                    for (int32_t x = 1; x <= w - 2; ++x) {
                        const int32_t i = y * w + x;
                        const int32_t gx = (src[i - 1] - src[i + 1]) >> 1;
                        const int32_t gy = (src[i - w] - src[i + w]) >> 1;
                        ASSERT_EQ(grad[2 * i], gx) << x << "," << y;
                        ASSERT_EQ(grad[2 * i + 1], gy) << x << "," << y;
                        ASSERT_EQ(mag[i], std::min(255, std::abs(gx) + std::abs(gy)))
                            << x << "," << y;
                    }
                }
            }
        }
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

// The moving pixels' edges against the whole-frame map and the per-pixel
// rule: mark where the map has an edge and the motion mask is nonzero, 0
// elsewhere, and the gradient rule at every moving pixel. Random images and
// sparse masks (one word in eight moving) on word and odd sizes, with aligned
// and unaligned rows; the images start out full of stale values.
TEST(EdgeDetector, MovingEdgesFollowTheWholeFrameMapAndTheMotionMask) {
    constexpr uint8_t kMark = 0x3F;
    uint32_t v = 11;
    auto next = [&v] { return v = v * 1103515245u + 12345u; };
    for (const auto &[w, h] : {std::pair{64, 48}, std::pair{100, 7}, std::pair{37, 23}}) {
        const size_t n = static_cast<size_t>(w * h);
        std::vector<uint32_t> words(n / 4 + 2);
        uint8_t *bytes = reinterpret_cast<uint8_t *>(words.data());
        std::vector<uint8_t> motion(n + 4), mag(n), edges(n), whole_mag(n), whole(n);
        std::vector<int8_t> grad(2 * n), whole_grad(2 * n);
        for (size_t i = 0; i < n + 1; ++i) {
            bytes[i] = static_cast<uint8_t>((next() >> 16) >> (i < n / 2 ? 0 : 4));
        }
        bool word_moves = false;
        for (size_t i = 0; i < motion.size(); ++i) {
            const uint32_t r = next() >> 8;
            word_moves = i % 4 == 0 ? r % 8 == 0 : word_moves;
            motion[i] = !word_moves || r % 2 == 0 ? 0 : static_cast<uint8_t>(r >> 8);
        }
        for (size_t offset : {0, 1}) {
            const uint8_t *src = bytes + offset;
            const uint8_t *moving = motion.data() + offset;
            for (int32_t low : {1, 8, 40}) {
                std::fill(mag.begin(), mag.end(), 77);
                std::fill(grad.begin(), grad.end(), 33);
                std::fill(edges.begin(), edges.end(), 99);
                hcnt_canny_process({src, whole_grad.data(), whole_mag.data(), whole.data(), w, h},
                                   low, low, 0);
                hcnt_canny_moving({src, grad.data(), mag.data(), edges.data(), w, h}, low, moving,
                                  kMark);
                for (size_t i = 0; i < n; ++i) {
                    const bool moved = moving[i] != 0;
                    ASSERT_EQ(edges[i], whole[i] != 0 && moved ? kMark : 0)
                        << w << " " << offset << " " << low << " at " << i;
                    const int32_t x = static_cast<int32_t>(i) % w, y = static_cast<int32_t>(i) / w;
                    if (moved && x >= 1 && x <= w - 2 && y >= 1 && y <= h - 2) {
                        ASSERT_EQ(grad[2 * i], (src[i - 1] - src[i + 1]) >> 1) << i;
                        ASSERT_EQ(grad[2 * i + 1], (src[i - w] - src[i + w]) >> 1) << i;
                    }
                }
            }
        }
    }
}
