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
    Doubleword *w = reinterpret_cast<Doubleword *>(b);
    for (; n >= kBlockBytes; n -= kBlockBytes, w += kBlockWords) {
        for (size_t k = 0; k < kBlockWords; ++k) w[k] = 0;
    }
    memset(w, 0, n);
}

void zero_image(GRAYIMAGE *img) { zero_pixels(img); }
void zero_image(GRAYIMAGE2 *img) { zero_pixels(img); }

} // namespace bgfg
