#include "ops/zero_fill.h"

#include <cstdint>
#include <cstring>

#include "arm926_loops.h"

namespace bgfg {
namespace {

// A doubleword that may hold any type's bytes.
using Doubleword = uint64_t __attribute__((may_alias));

constexpr uintptr_t kDoublewordMask = sizeof(Doubleword) - 1;
constexpr size_t kBlockWords = 8; // one block: 64 bytes
constexpr size_t kBlockBytes = kBlockWords * sizeof(Doubleword);

// A block of the loops: four stores of twelve registers, resp. four loads
// and stores of eleven on the ARM926.
constexpr size_t kStoreBlockBytes = 192;
constexpr size_t kCopyBlockBytes = 176;
constexpr uintptr_t kWordMask = sizeof(uint32_t) - 1;

// Zeroes the whole store blocks of the n bytes from b, a word boundary, and
// returns the bytes that follow them.
size_t zero_store_blocks(uint8_t *&b, size_t n) {
    const size_t blocks = n / kStoreBlockBytes;
    if (blocks == 0) return n;
    loop::zero_blocks(reinterpret_cast<uint32_t *>(b), blocks);
    b += blocks * kStoreBlockBytes;
    return n - blocks * kStoreBlockBytes;
}

// Copies the n bytes from from to to, whose offsets from a word boundary
// agree, through whole blocks where they can.
void copy_blocks(uint8_t *to, const uint8_t *from, size_t n) {
    for (; n > 0 && (reinterpret_cast<uintptr_t>(to) & kWordMask) != 0; --n) *to++ = *from++;
    const size_t blocks = n / kCopyBlockBytes;
    if (blocks > 0) {
        loop::copy_blocks(reinterpret_cast<uint32_t *>(to),
                          reinterpret_cast<const uint32_t *>(from), blocks);
        to += blocks * kCopyBlockBytes;
        from += blocks * kCopyBlockBytes;
        n -= blocks * kCopyBlockBytes;
    }
    memcpy(to, from, n);
}

template <class Img>
void zero_pixels(Img *img) {
    if (img->data == nullptr || img->width <= 0 || img->height <= 0) return;
    zero_bytes(img->data, static_cast<size_t>(img->width) * static_cast<size_t>(img->height) *
                              sizeof *img->data);
}

} // namespace

void zero_bytes(void *p, size_t n) {
    uint8_t *b = static_cast<uint8_t *>(p);
    for (; n > 0 && (reinterpret_cast<uintptr_t>(b) & kDoublewordMask) != 0; --n) *b++ = 0;
    n = zero_store_blocks(b, n);
    Doubleword *w = reinterpret_cast<Doubleword *>(b);
    for (; n >= kBlockBytes; n -= kBlockBytes, w += kBlockWords) {
        for (size_t k = 0; k < kBlockWords; ++k) w[k] = 0;
    }
    memset(w, 0, n);
}

void copy_bytes(void *to, const void *from, size_t n) {
    if (((reinterpret_cast<uintptr_t>(to) ^ reinterpret_cast<uintptr_t>(from)) & kWordMask) == 0) {
        copy_blocks(static_cast<uint8_t *>(to), static_cast<const uint8_t *>(from), n);
        return;
    }
    memcpy(to, from, n);
}

void zero_blocks_cpp(uint32_t *p, size_t blocks) { memset(p, 0, blocks * kStoreBlockBytes); }

void copy_blocks_cpp(uint32_t *to, const uint32_t *from, size_t blocks) {
    memcpy(to, from, blocks * kCopyBlockBytes);
}

void zero_image(GRAYIMAGE *img) { zero_pixels(img); }
void zero_image(GRAYIMAGE2 *img) { zero_pixels(img); }

} // namespace bgfg
