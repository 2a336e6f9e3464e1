#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/exact_float.h"

namespace {

template <class F, class Bits>
F from_bits(Bits b) {
    F v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

template <class F, class Bits>
Bits to_bits(F v) {
    Bits b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The library's root and the integer one, compared as bit patterns (so
// that NaN and the sign of zero count too).
template <class F, class Bits>
bool same_root(Bits b) {
    const F v = from_bits<F>(b);
    return to_bits<F, Bits>(engine::exact_sqrt(v)) == to_bits<F, Bits>(std::sqrt(v));
}

// Zero of both signs, a negative number, the infinity, the extremes and
// NaN: each root as the library's.
template <class F, class Bits>
void expect_special_roots() {
    using limits = std::numeric_limits<F>;
    for (F v : {F{0}, -F{0}, F{-1}, limits::infinity(), limits::denorm_min(), limits::max(),
                limits::quiet_NaN()}) {
        EXPECT_TRUE((same_root<F, Bits>(to_bits<F, Bits>(v)))) << v;
    }
}

} // namespace

// Float roots: every 4001st bit pattern of the positive half (subnormals,
// all exponents), random patterns of both signs, the whole numbers and
// squares the channel meets, and the special values.
TEST(ExactFloat, FloatMatchesTheLibrary) {
    int32_t wrong = 0;
    for (uint32_t b = 0; b < 0x7F800000u; b += 4001u) {
        wrong += same_root<float>(b) ? 0 : 1;
    }
    std::mt19937 random(11);
    for (int32_t i = 0; i < 200000; ++i) {
        wrong += same_root<float>(static_cast<uint32_t>(random())) ? 0 : 1;
    }
    for (uint32_t n = 0; n < 70000; ++n) {
        wrong += same_root<float>(to_bits<float, uint32_t>(static_cast<float>(n))) ? 0 : 1;
        wrong += same_root<float>(to_bits<float, uint32_t>(static_cast<float>(n) * n)) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
    expect_special_roots<float, uint32_t>();
}

// Double roots: random patterns over every exponent, subnormals, whole
// numbers and their squares (exact roots) and their neighbours.
TEST(ExactFloat, DoubleMatchesTheLibrary) {
    int32_t wrong = 0;
    std::mt19937_64 random(13);
    for (int32_t i = 0; i < 200000; ++i) {
        const uint64_t b = random();
        wrong += same_root<double>(b) ? 0 : 1;
        wrong += same_root<double>(b & 0x000FFFFFFFFFFFFFu) ? 0 : 1; // subnormal
    }
    for (uint64_t n = 1; n < 40000; ++n) {
        const uint64_t square = to_bits<double, uint64_t>(static_cast<double>(n * n));
        for (uint64_t b : {square - 1, square, square + 1}) {
            wrong += same_root<double>(b) ? 0 : 1;
        }
        wrong += same_root<double>(to_bits<double, uint64_t>(n * 1e-3)) ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);
    expect_special_roots<double, uint64_t>();
}

// 64-bit sums to float: around zero, around both ends of the 32-bit range
// and over the whole 64-bit one, against the direct conversion.
TEST(ExactFloat, SumsConvertAsFromSixtyFourBits) {
    std::mt19937_64 random(17);
    int32_t wrong = 0;
    for (int32_t i = 0; i < 100000; ++i) {
        const auto r = static_cast<int64_t>(random());
        for (int64_t v : {r, r >> 31, (r >> 40) + INT32_MAX, (r >> 40) + INT32_MIN, r >> 56}) {
            wrong += engine::sum_to_float(v) == static_cast<float>(v) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}
