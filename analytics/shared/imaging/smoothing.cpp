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

namespace {

// Row q horizontally smoothed over columns x0..x1, or raw for rows 0 and 1,
// which the whole-image smoothing combines unsmoothed.
void window_row(const uint8_t *src, int32_t width, int32_t q, int32_t x0, int32_t x1,
                uint8_t *out) {
    const uint8_t *row = src + q * width;
    if (q <= 1) {
        memcpy(out + x0, row + x0, x1 - x0 + 1);
        return;
    }
    for (int32_t x = x0; x <= x1; ++x) {
        out[x] = static_cast<uint8_t>((row[x - 1] + 2 * row[x] + row[x + 1]) >> 2);
    }
}

} // namespace

void binomial_smooth_window(const uint8_t *src, uint8_t *dst, int32_t width, int32_t x0, int32_t y0,
                            int32_t x1, int32_t y1, uint8_t *work) {
    if (x1 < x0 || y1 < y0) {
        return;
    }
    uint8_t *above = work;
    uint8_t *middle = work + width;
    uint8_t *below = work + 2 * width;
    window_row(src, width, y0 - 1, x0, x1, above);
    window_row(src, width, y0, x0, x1, middle);
    for (int32_t r = y0; r <= y1; ++r) {
        // The row below is always smoothed: it is row 2 or later.
        const uint8_t *next = src + (r + 1) * width;
        uint8_t *out = dst + r * width;
        for (int32_t x = x0; x <= x1; ++x) {
            const int32_t hs = (next[x - 1] + 2 * next[x] + next[x + 1]) >> 2;
            below[x] = static_cast<uint8_t>(hs);
            out[x] = static_cast<uint8_t>((above[x] + 2 * middle[x] + hs) >> 2);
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
