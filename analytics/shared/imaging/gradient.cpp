#include "gradient.h"

namespace imaging {
namespace {

void round_axis(int32_t *origin, int32_t *extent, int32_t size) {
    int32_t e = (*extent + 1) & ~1;
    int32_t reach = e > 4 ? e : 4;
    int32_t o = size - reach < *origin ? size - reach : *origin;
    o -= 2;
    if (o < 0) {
        o = 0;
    }
    int32_t grown = e >= 4 ? e + 4 : 8;
    if (size - o < grown) {
        grown = (size - o) & ~1;
    }
    *origin = o;
    *extent = grown;
}

} // namespace

Span round_span(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height) {
    Span s{x, y, w, h};
    round_axis(&s.y, &s.h, height);
    round_axis(&s.x, &s.w, width);
    return s;
}

void gradient_block(const uint8_t *source, int8_t *gradient, int32_t stride, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1) {
    for (int32_t y = y0; y <= y1; ++y) {
        const uint8_t *up = source + (y - 1) * stride;
        const uint8_t *row = up + stride;
        const uint8_t *down = row + stride;
        int8_t *out = gradient + 2 * (y * stride);
        for (int32_t x = x0; x <= x1; ++x) {
            out[2 * x] = static_cast<int8_t>((row[x - 1] - row[x + 1]) >> 1);
            out[2 * x + 1] = static_cast<int8_t>((up[x] - down[x]) >> 1);
        }
    }
}

} // namespace imaging
