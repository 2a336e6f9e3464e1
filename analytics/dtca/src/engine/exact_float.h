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

namespace engine {

namespace detail {

// floor(sqrt(m x 2^(p + 1))) for a significand m below 2^(p + 1): p + 1
// root digits, each from the next two bits of the radicand, whose low
// p + 1 bits are zero. The remainder stays below 2^(p + 2).
template <class Word>
Word root_digits(Word m, int32_t p) {
    Word rem = 0;
    Word root = 0;
    for (int32_t s = p - 1; s >= -p - 1; s -= 2) {
        Word pair = 0;
        if (s >= 0) {
            pair = (m >> s) & 3u;
        } else if (s == -1) {
            pair = (m << 1) & 2u;
        }
        rem = (rem << 2) | pair;
        const Word trial = (root << 2) | 1u;
        root <<= 1;
        if (rem >= trial) {
            rem -= trial;
            root |= 1u;
        }
    }
    return root;
}

// The root of a positive finite value given by its bit pattern: P
// significand bits (hidden bit included), exponent field from bit P - 1,
// bias B. The result is always a normal number.
template <class Word, int32_t P, int32_t B>
Word root_bits(Word bits) {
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
    const auto out_field = static_cast<Word>(half + 1 + B + (P - 1));
    return (out_field << (P - 1)) + q - kHidden;
}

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
    if (bits == 0 || bits >= 0x7F800000u) { // zero, +inf, NaN or negative
        return std::sqrt(v);
    }
    bits = detail::root_bits<uint32_t, 24, 127>(bits);
    std::memcpy(&v, &bits, sizeof bits);
    return v;
}

inline double exact_sqrt(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    if (bits == 0 || bits >= 0x7FF0000000000000u) {
        return std::sqrt(v);
    }
    bits = detail::root_bits<uint64_t, 53, 1023>(bits);
    std::memcpy(&v, &bits, sizeof bits);
    return v;
}

} // namespace engine

#endif
