#include "ops/zero_fill.h"

#include <cstdint>
#include <cstring>

namespace bgfg {
namespace {

// A doubleword that may hold any type's bytes.
using Doubleword = uint64_t __attribute__((may_alias));

constexpr uintptr_t kDoublewordMask = sizeof(Doubleword) - 1;
constexpr size_t kBlockWords = 8; // one block: 64 bytes
constexpr size_t kBlockBytes = kBlockWords * sizeof(Doubleword);

#if defined(BGFG_ZERO_BLOCKS_ARM926)
} // namespace

// zero_fill_arm926.S: blocks whole blocks of kStoreBlockBytes from p, resp.
// of kCopyBlockBytes from from to to.
extern "C" void bgfg_zero_blocks_arm926(uint32_t *p, size_t blocks);
extern "C" void bgfg_copy_blocks_arm926(uint32_t *to, const uint32_t *from, size_t blocks);

namespace {

// Four stores of twelve registers, resp. four loads and stores of eleven.
constexpr size_t kStoreBlockBytes = 192;
constexpr size_t kCopyBlockBytes = 176;
constexpr uintptr_t kWordMask = sizeof(uint32_t) - 1;

// Zeroes the whole store blocks of the n bytes from b, a word boundary, and
// returns the bytes that follow them.
size_t zero_store_blocks(uint8_t *&b, size_t n) {
    const size_t blocks = n / kStoreBlockBytes;
    if (blocks == 0) return n;
    bgfg_zero_blocks_arm926(reinterpret_cast<uint32_t *>(b), blocks);
    b += blocks * kStoreBlockBytes;
    return n - blocks * kStoreBlockBytes;
}

// Copies the n bytes from from to to, whose offsets from a word boundary
// agree, through whole blocks where they can.
void copy_blocks(uint8_t *to, const uint8_t *from, size_t n) {
    for (; n > 0 && (reinterpret_cast<uintptr_t>(to) & kWordMask) != 0; --n) *to++ = *from++;
    const size_t blocks = n / kCopyBlockBytes;
    if (blocks > 0) {
        bgfg_copy_blocks_arm926(reinterpret_cast<uint32_t *>(to),
                                reinterpret_cast<const uint32_t *>(from), blocks);
        to += blocks * kCopyBlockBytes;
        from += blocks * kCopyBlockBytes;
        n -= blocks * kCopyBlockBytes;
    }
    memcpy(to, from, n);
}
#else
size_t zero_store_blocks(uint8_t *&, size_t n) { return n; }
#endif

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
#if defined(BGFG_ZERO_BLOCKS_ARM926)
    if (((reinterpret_cast<uintptr_t>(to) ^ reinterpret_cast<uintptr_t>(from)) & kWordMask) == 0) {
        copy_blocks(static_cast<uint8_t *>(to), static_cast<const uint8_t *>(from), n);
        return;
    }
#endif
    memcpy(to, from, n);
}

void zero_image(GRAYIMAGE *img) { zero_pixels(img); }
void zero_image(GRAYIMAGE2 *img) { zero_pixels(img); }

} // namespace bgfg
