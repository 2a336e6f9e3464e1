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

} // namespace imaging

#endif
