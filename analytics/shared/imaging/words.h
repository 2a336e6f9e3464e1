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

// The top bit of each byte lane set when the lane is nonzero (no carry
// crosses a lane).
inline uint32_t lanes_nonzero(uint32_t v) {
    return (((v & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | v) & 0x80808080u;
}

// Each byte lane becomes 0xFF when nonzero, 0 otherwise.
inline uint32_t lanes_set(uint32_t v) {
    const uint32_t high = lanes_nonzero(v);
    return (high - (high >> 7)) | high;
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
