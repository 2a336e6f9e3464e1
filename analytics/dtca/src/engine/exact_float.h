// Float steps done in integer ones, equal to the library's to the bit, for
// a processor without a floating-point unit, where each soft-float step
// costs dozens of instructions.
//
// The IEEE square root is the representable number nearest the exact root
// (round to nearest). The digit-by-digit root of the significand, one bit
// further than the format holds, gives that number: the extra bit says
// whether the exact root lies above the halfway point, and it can never lie
// on it (an odd root digit with no remainder would make an odd square of an
// even radicand). Negative, infinite and NaN operands, and zero, are left to
// the library.
#ifndef CAMSIDE_DTCA_ENGINE_EXACT_FLOAT_H
#define CAMSIDE_DTCA_ENGINE_EXACT_FLOAT_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

namespace detail {

// One root digit: the next two radicand bits brought down into the
// remainder, and the digit is 1 where the remainder holds 4 root + 1.
template <class Word>
void root_step(Word &rem, Word &root, uint32_t pair) {
    rem = (rem << 2) | pair;
    const Word trial = (root << 2) | 1u;
    root <<= 1;
    if (rem >= trial) {
        rem -= trial;
        root |= 1u;
    }
}

// floor(sqrt(m x 2^(p + 1))) for a significand m below 2^(p + 1): p + 1
// root digits, from the radicand's bit pairs, those of m first (m shifted
// one bit up when p - 1 is odd, so that its pairs fall on even bits), then
// zeros. The remainder stays at most twice the root: while the root has
// under 28 bits, it is taken in 32-bit words.
template <class Word>
Word root_digits(Word m, int32_t p) {
    const int32_t odd = (p - 1) & 1;
    const Word top = m << odd;
    uint32_t rem32 = 0, root32 = 0;
    for (int32_t s = p - 1 + odd; s >= 0; s -= 2) { // (p + 1 + odd) / 2 <= 27 digits
        root_step<uint32_t>(rem32, root32, static_cast<uint32_t>(top >> s) & 3u);
    }
    Word rem = rem32, root = root32;
    for (int32_t k = (p + 1 + odd) / 2; k <= p; ++k) {
        root_step<Word>(rem, root, 0u);
    }
    return root;
}

// The root of a positive finite value given by its bit pattern: P
// significand bits (hidden bit included), exponent field from bit P - 1,
// bias B. The result is always a normal number.
template <class Word, int32_t P, int32_t B>
Word root_bits(Word bits) {
    static_assert(P <= 53, "the significand's digits fit the 32-bit steps");
    constexpr Word kHidden = Word{1} << (P - 1);
    auto field = static_cast<int32_t>(bits >> (P - 1));
    Word m = bits & (kHidden - 1u);
    if (field == 0) { // subnormal: normalise
        field = 1;
        while ((m & kHidden) == 0) {
            m <<= 1;
            --field;
        }
    } else {
        m |= kHidden;
    }
    // value = m x 2^e, m in [2^(P-1), 2^P); make e - P - 1 even.
    int32_t e = field - B - (P - 1);
    if (((e - P - 1) & 1) != 0) {
        m <<= 1;
        --e;
    }
    // sqrt(value) = sqrt(m x 2^(P+1)) x 2^((e - P - 1) / 2), the root digits
    // in [2^P, 2^(P+1)): P significand bits and the rounding bit.
    const Word r = root_digits<Word>(m, P);
    const Word q = (r >> 1) + (r & 1u); // may carry into the exponent
    const int32_t half = (e - P - 1) / 2;
    const int32_t out_field = half + 1 + B + (P - 1); // from 1 on: the root is normal
    return (static_cast<Word>(out_field) << (P - 1)) + q - kHidden;
}

// A format's significand bits (hidden bit included) and exponent bias.
template <class Real>
constexpr int32_t kDigits = std::numeric_limits<Real>::digits;
template <class Real>
constexpr int32_t kBias = std::numeric_limits<Real>::max_exponent - 1;

// The bit pattern of +infinity: every pattern from it on is infinite, NaN
// or negative.
constexpr uint32_t kFloatInfinity = 0x7F800000u;
constexpr uint64_t kDoubleInfinity = 0x7FF0000000000000u;

} // namespace detail

// The float nearest a 64-bit sum. A sum that fits 32 bits converts from
// there: the same value, rounded the same way, without the 64-bit routine.
inline float sum_to_float(int64_t v) {
    const auto narrow = static_cast<int32_t>(v);
    return narrow == v ? static_cast<float>(narrow) : static_cast<float>(v);
}

inline float exact_sqrt(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    if (bits == 0 || bits >= detail::kFloatInfinity) { // zero, +inf, NaN or negative
        return std::sqrt(v);
    }
    bits = detail::root_bits<uint32_t, detail::kDigits<float>, detail::kBias<float>>(bits);
    std::memcpy(&v, &bits, sizeof bits);
    return v;
}

inline double exact_sqrt(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    if (bits == 0 || bits >= detail::kDoubleInfinity) {
        return std::sqrt(v);
    }
    bits = detail::root_bits<uint64_t, detail::kDigits<double>, detail::kBias<double>>(bits);
    std::memcpy(&v, &bits, sizeof bits);
    return v;
}

} // namespace engine

#endif
