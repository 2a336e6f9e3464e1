#include "smoothing.h"

#include <cstring>

namespace imaging {

void binomial_smooth_rect(uint8_t *image, int32_t stride, int32_t x, int32_t y, int32_t w,
                          int32_t h, uint8_t *work) {
    if (w < 3 || h < 3) {
        return;
    }
    // Three work rows in turn: the row above, the row itself, the row below.
    uint8_t *above = work;
    uint8_t *middle = work + stride;
    uint8_t *below = work + 2 * stride;
    uint8_t *first = image + y * stride + x;
    memcpy(above, first, static_cast<size_t>(w));
    memcpy(middle, first + stride, static_cast<size_t>(w));
    for (int32_t r = 1; r <= h - 2; ++r) {
        const uint8_t *next = first + (r + 1) * stride;
        uint8_t *out = first + r * stride;
        for (int32_t i = 1; i <= w - 2; ++i) {
            int32_t hs = (next[i - 1] + 2 * next[i] + next[i + 1]) >> 2;
            below[i] = static_cast<uint8_t>(hs);
            out[i] = static_cast<uint8_t>((above[i] + 2 * middle[i] + hs) >> 2);
        }
        uint8_t *spare = above;
        above = middle;
        middle = below;
        below = spare;
    }
}

void binomial_smooth(int32_t width, int32_t height, uint8_t *image, uint8_t *work) {
    binomial_smooth_rect(image, width, 0, 0, width, height, work);
}

} // namespace imaging
