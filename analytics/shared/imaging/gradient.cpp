#include "gradient.h"

#include "gradient_words.h"
#include "words.h"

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

namespace {

int8_t half_difference(int32_t a, int32_t b) { return static_cast<int8_t>((a - b) >> 1); }

void gradient_pixel(const uint8_t *up, const uint8_t *row, const uint8_t *down, int8_t *out,
                    int32_t x) {
    out[2 * x] = half_difference(row[x - 1], row[x + 1]);
    out[2 * x + 1] = half_difference(up[x], down[x]);
}

constexpr uint32_t kLowHalf = 0x0000FFFFu;

// (a - b) >> 1 in each byte lane, each lane's low seven bits inverted: the
// mean of a and 255 - b, rounded up, is (a - b) >> 1 plus 128, that is
// ~((b & ~a) + (~((a ^ b) >> 1) & 0x7F)), and no lane carries into the
// next.
uint32_t inverted_half_differences(uint32_t a, uint32_t b) {
    return (b & ~a) + (kByteLows & ~((a ^ b) >> 1));
}

} // namespace

void gradient_words_cpp(const uint8_t *row, int8_t *out, int32_t stride, const uint8_t *end) {
    for (; row != end; row += 4, out += 8) {
        const uint32_t mid = load_word(row);
        const uint32_t left = (mid << 8) | row[-1];
        const uint32_t right = (mid >> 8) | (uint32_t{row[4]} << 24);
        const uint32_t gx = inverted_half_differences(left, right);
        const uint32_t gy =
            inverted_half_differences(load_word(row - stride), load_word(row + stride));
        // Pixels 0 and 2, then 1 and 3, as (gx, gy) byte pairs.
        const uint32_t even = (gx & kEvenBytes) | ((gy & kEvenBytes) << 8);
        const uint32_t odd = ((gx >> 8) & kEvenBytes) | (gy & ~kEvenBytes);
        uint8_t *o = reinterpret_cast<uint8_t *>(out);
        store_word(o, ((even & kLowHalf) | (odd << 16)) ^ kByteLows);
        store_word(o + 4, ((even >> 16) | (odd & ~kLowHalf)) ^ kByteLows);
    }
}

namespace {

// Pixels x.. of the row four a step, all on a word, while a step fits up to
// x1; returns the first pixel after them.
int32_t gradient_words(const uint8_t *up, const uint8_t *row, const uint8_t *, int8_t *out,
                       int32_t x, int32_t x1) {
    const int32_t steps = (x1 - x + 1) / 4;
    if (steps <= 0) return x;
    loop::gradient_words(row + x, out + 2 * x, static_cast<int32_t>(row - up), row + x + 4 * steps);
    return x + 4 * steps;
}

// Columns x0..x1 of one row; four pixels a step from where the row starts
// on a word when the rows above and below and the row's gradients do too
// (words: the stride is a multiple of 4).
void gradient_row(const uint8_t *up, const uint8_t *row, const uint8_t *down, int8_t *out,
                  int32_t x0, int32_t x1, bool words) {
    int32_t x = x0;
    if (words) {
        for (; x <= x1 && !word_aligned(row + x); ++x) {
            gradient_pixel(up, row, down, out, x);
        }
        if (word_aligned(out + 2 * x)) x = gradient_words(up, row, down, out, x, x1);
    }
    for (; x <= x1; ++x) {
        gradient_pixel(up, row, down, out, x);
    }
}

} // namespace

void gradient_block(const uint8_t *source, int8_t *gradient, int32_t stride, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1) {
    if (x1 < x0) {
        return;
    }
    for (int32_t y = y0; y <= y1; ++y) {
        const uint8_t *row = source + y * stride;
        gradient_row(row - stride, row, row + stride, gradient + 2 * (y * stride), x0, x1,
                     stride % 4 == 0);
    }
}

} // namespace imaging
