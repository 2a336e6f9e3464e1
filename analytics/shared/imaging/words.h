// Four 8-bit pixels at a time through aligned 32-bit words.
#ifndef CAMSIDE_SHARED_IMAGING_WORDS_H
#define CAMSIDE_SHARED_IMAGING_WORDS_H

#include <cstdint>
#include <cstring>

namespace imaging {

// A word from a 4-byte-aligned address: one load on the target, which has
// no unaligned loads.
inline uint32_t load_word(const uint8_t *p) {
    uint32_t v;
    memcpy(&v, __builtin_assume_aligned(p, 4), sizeof v);
    return v;
}
inline void store_word(uint8_t *p, uint32_t v) {
    memcpy(__builtin_assume_aligned(p, 4), &v, sizeof v);
}
inline bool word_aligned(const void *p) { return (reinterpret_cast<uintptr_t>(p) & 3u) == 0; }

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "byte lanes are read little-endian");

// The masks of the byte-lane arithmetic: a one in each lane (a byte times it
// fills the lanes), each lane's top bit, its low seven bits, and the even
// lanes, which hold 16-bit sums of bytes; and a one in each 16-bit half.
constexpr uint32_t kEachByte = 0x01010101u;
constexpr uint32_t kEachHalf = 0x00010001u;
constexpr uint32_t kByteTops = 0x80808080u;
constexpr uint32_t kByteLows = 0x7F7F7F7Fu;
constexpr uint32_t kEvenBytes = 0x00FF00FFu;

// The top bit of each byte lane set when the lane is nonzero (no carry
// crosses a lane).
inline uint32_t lanes_nonzero(uint32_t v) {
    return (((v & kByteLows) + kByteLows) | v) & kByteTops;
}

// Each byte lane becomes 0xFF when nonzero, 0 otherwise.
inline uint32_t lanes_set(uint32_t v) {
    const uint32_t high = lanes_nonzero(v);
    return (high - (high >> 7)) | high;
}

// Whether some byte lane of v is 255: a zero lane of ~v, which the lane's
// own borrow finds (a borrow from a lower lane comes only from another).
inline bool any_lane_full(uint32_t v) { return ((~v - kEachByte) & v & kByteTops) != 0; }

// floor((a + b) / 2) in each byte lane: the common bits plus half the
// differing ones, whose shift crosses no lane once masked.
inline uint32_t lanes_mean(uint32_t a, uint32_t b) {
    return (a & b) + (((a ^ b) >> 1) & kByteLows);
}

// Calls op(k, left, mid, right) for each aligned word k of a row of width
// bytes (a multiple of 4): lane i of left and right holds the byte before
// and after lane i of mid (0 beyond the row's ends).
// The last word is taken apart, so that the loop has no test of its own.
template <class Op>
void for_row_words(const uint8_t *mid, int32_t width, Op op) {
    const int32_t words = width / 4;
    if (words < 1) {
        return;
    }
    uint32_t prev = 0;
    uint32_t m = load_word(mid);
    for (int32_t k = 0; k + 1 < words; ++k) {
        const uint32_t next = load_word(mid + 4 * (k + 1));
        op(k, (m << 8) | (prev >> 24), m, (m >> 8) | (next << 24));
        prev = m;
        m = next;
    }
    op(words - 1, (m << 8) | (prev >> 24), m, m >> 8);
}

} // namespace imaging

#endif
