/*
 * Provides an integer square root, lookups for window scale and step, and a parser for short
 * number lists that the int and float readers share through one template.
 */
#include "numeric.h"

#include <cstdlib>

namespace vfd {

namespace {

// floor(sqrt(value)) bit by bit from the highest power of four not above
// value (value > 0): exact and free of division. Word is 32 bits where the
// value fits, which halves the work on a 32-bit processor.
template <typename Word>
Word bitwiseRoot(Word value, int highestBit) {
    Word root = 0;
    // Clearing the low bit of the position gives a power of four. For 10 the highest bit is 3, so
    // bit starts at 4: 10 - 4 leaves 6 with root 4, then 6 - 5 leaves 1 with root 3, the result.
    Word bit = Word{1} << (highestBit & ~1);
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

} // namespace

int64_t isqrt(int64_t x) {
    // Zero must leave here, because the count of leading zeros below is undefined for it.
    if (x <= 0) {
        return x == 0 ? 0 : -1;
    }
    const uint64_t value = static_cast<uint64_t>(x);
    if (value <= UINT32_MAX) {
        const uint32_t narrow = static_cast<uint32_t>(value);
        return bitwiseRoot<uint32_t>(narrow, 31 - __builtin_clz(narrow));
    }
    return static_cast<int64_t>(bitwiseRoot<uint64_t>(value, 63 - __builtin_clzll(value)));
}

float getScale(int level) {
    static const float fTbs[] = {1.2f, 1.2f, 1.15f, 1.18f, 1.2f, 1.25f};
    return level >= 1 && level <= 5 ? fTbs[level] : fTbs[0];
}

int getStep(float ratio) {
    if (ratio < 1.35f) {
        return 2;
    }
    if (ratio < 1.5f) {
        return 1;
    }
    return static_cast<int>(static_cast<double>(ratio) + 0.5);
}

namespace {

constexpr int kMaxNumbers = 10;

bool continuesList(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ' ' || c == '\t'; }

// Truncation toward zero that saturates instead of overflowing.
int toInt(double v) {
    // Only NaN differs from itself; converting it or an out-of-range value to int would be
    // undefined.
    if (!(v == v)) {
        return 0;
    }
    if (v >= 2147483647.0) {
        return 2147483647;
    }
    if (v <= -2147483648.0) {
        return -2147483647 - 1;
    }
    return static_cast<int>(v);
}

// The unused pointer only selects the overload for the element type.
float toNumber(double v, float *) { return static_cast<float>(v); }
int toNumber(double v, int *) { return toInt(v); }

template <typename T>
int readNumbers(const char *text, T *values) {
    if (text == nullptr || values == nullptr) {
        return 0;
    }
    int count = 0;
    const char *cursor = text;
    // Runs at least once, so text without a number stores 0 and returns 1. A comma ends the list,
    // while a blank lets strtod skip on to the next number, sign included. The caller's array
    // needs room for kMaxNumbers values.
    do {
        char *end = nullptr;
        double v = std::strtod(cursor, &end);
        values[count] = toNumber(v, values);
        ++count;
        if (end == cursor) {
            break;
        }
        cursor = end;
    } while (count < kMaxNumbers && continuesList(*cursor));
    return count;
}

} // namespace

int ctodec(const char *text, int *values) { return readNumbers(text, values); }

int ctodec_float(const char *text, float *values) { return readNumbers(text, values); }

} // namespace vfd
