/*
 * Pins the exact results of the detector's number helpers: the integer square root, the scale and
 * step choices, and the parsers that fill an array and return how many numbers they read.
 */
#include <gtest/gtest.h>

#include "numeric.h"

namespace vfd {
namespace {

TEST(Numeric, IsqrtIsTheFloorOfTheRoot) {
    // Negative input gives -1. The case 2^62 - 1 catches a root taken in double precision, where
    // the input rounds up to 2^62 and the result is one too large.
    const struct {
        int64_t x;
        int64_t root;
    } cases[] = {{-5, -1},
                 {0, 0},
                 {1, 1},
                 {3, 1},
                 {4, 2},
                 {99, 9},
                 {100, 10},
                 {int64_t{1} << 60, 1 << 30},
                 {UINT32_MAX, 65535},
                 {int64_t{1} << 32, 65536},
                 {(int64_t{65536} * 65536) + 131072, 65536},
                 {int64_t{65537} * 65537 - 1, 65536},
                 {(int64_t{1} << 62) - 1, (int64_t{1} << 31) - 1},
                 {INT64_MAX, 3037000499}};
    for (const auto &c : cases) {
        EXPECT_EQ(isqrt(c.x), c.root) << c.x;
    }
}

TEST(Numeric, IsqrtIsExactAroundEveryPowerOfTwoAndSquare) {
    const auto isFloorRoot = [](int64_t x, int64_t r) {
        return r >= 0 && r * r <= x && (r + 1) * (r + 1) > x;
    };
    for (int k = 1; k < 63; ++k) {
        const int64_t power = int64_t{1} << k;
        for (int64_t x : {power - 1, power, power + 1}) {
            EXPECT_TRUE(isFloorRoot(x, isqrt(x))) << x;
        }
    }
    // The bound is the root of INT64_MAX, so r * r still fits 64 bits.
    for (int64_t r = 1; r < 3037000499; r = r * 3 + 1) {
        EXPECT_EQ(isqrt(r * r), r);
        EXPECT_EQ(isqrt(r * r - 1), r - 1);
    }
}

TEST(Numeric, ScaleStepsByLevel) {
    const struct {
        int level;
        float scale;
    } cases[] = {{0, 1.2f}, {1, 1.2f},  {2, 1.15f}, {3, 1.18f},
                 {4, 1.2f}, {5, 1.25f}, {6, 1.2f},  {-1, 1.2f}};
    for (const auto &c : cases) {
        EXPECT_EQ(getScale(c.level), c.scale) << c.level;
    }
    // The step does not grow steadily with the scale: 1.2 gives 2, but 1.4 gives 1.
    EXPECT_EQ(getStep(1.2f), 2);
    EXPECT_EQ(getStep(1.4f), 1);
    EXPECT_EQ(getStep(2.6f), 3);
}

TEST(Numeric, NumberListsStopAtOtherCharacters) {
    int values[10] = {};
    // The fraction of 7.9 is skipped rather than read as another number, and the x ends the list,
    // so the 5 is not counted.
    ASSERT_EQ(ctodec("12 7.9 -3x5", values), 3);
    EXPECT_EQ(values[0], 12);
    EXPECT_EQ(values[1], 7);
    EXPECT_EQ(values[2], -3);
    float floats[10] = {};
    EXPECT_EQ(ctodec_float("1.5 2.25,9", floats), 2);
    EXPECT_EQ(floats[0], 1.5f);
    EXPECT_EQ(floats[1], 2.25f);
}

} // namespace
} // namespace vfd
