/*
 * Finds thin edges in a rectangle of a frame by central differences, a magnitude of |gx| + |gy|,
 * and suppression of pixels that are not maxima along their gradient. Each public operator rounds
 * its rectangle, shrinks it by a margin and hands the resulting block to a kernel, or does nothing
 * if the block is empty. The combined operators run these stages in order over the same rectangle,
 * because each reads what the previous one wrote. All state lives in the caller's buffers, and
 * pixels outside a stage's block keep their old contents.
 */
#include "canny.h"

#include "imaging/gradient.h"
#include "imaging/smoothing.h"
#include "probe.h"

namespace bgfg {
namespace {

using imaging::abs32;

// The adjusted rectangle shrunk by a margin; empty when too small.
struct Block {
    // Both ends are inclusive, so a block with x1 == x0 is still one pixel wide.
    int32_t x0, y0, x1, y1;
    bool empty() const { return x1 < x0 || y1 < y0; }
};

// From a rounded span at x = 8 with w = 16, margin 1 gives 9..22 and margin 2 gives 10..21. With w
// = 4, margin 2 gives 10..9, which is empty, so callers test empty() before using the block.
Block inner_block(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height,
                  int32_t margin) {
    imaging::Span s = imaging::round_span(x, y, w, h, width, height);
    return Block{s.x + margin, s.y + margin, s.x + s.w - 1 - margin, s.y + s.h - 1 - margin};
}

void magnitude_block(const int8_t *gradient, uint8_t *magnitude, int32_t stride, const Block &b) {
    for (int32_t y = b.y0; y <= b.y1; ++y) {
        // Two bytes per pixel double the row offset here, while the magnitude row below advances
        // by one stride.
        const int8_t *g = gradient + 2 * y * stride;
        uint8_t *m = magnitude + y * stride;
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            m[x] = static_cast<uint8_t>(abs32(g[2 * x]) + abs32(g[2 * x + 1]));
        }
    }
}

// Takes the differences straight from the source and stores no gradient. It reads one pixel beyond
// the block on each side, hence the callers' margin of 1. Pixel may be signed or unsigned, as the
// subtraction is done in int.
template <typename Pixel>
void magonly_block(const Pixel *source, uint8_t *magnitude, int32_t stride, const Block &b) {
    for (int32_t y = b.y0; y <= b.y1; ++y) {
        const Pixel *up = source + (y - 1) * stride;
        const Pixel *row = up + stride;
        const Pixel *down = row + stride;
        uint8_t *m = magnitude + y * stride;
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            // The shift rounds towards minus infinity, so a difference of 7 becomes 3 but -7
            // becomes -4, with magnitude 4.
            int32_t gx = (row[x - 1] - row[x + 1]) >> 1;
            int32_t gy = (up[x] - down[x]) >> 1;
            m[x] = static_cast<uint8_t>(abs32(gx) + abs32(gy));
        }
    }
}

// M is an edge when it exceeds the magnitude interpolated along the
// gradient on both sides: major * (M - a0) > minor * (a1 - a0).
bool beats(int32_t m, int32_t a0, int32_t a1, int32_t major, int32_t minor) {
    // The interpolated neighbour is ((major - minor) * a0 + minor * a1) / major, rearranged to
    // need no division. For m = 8, a0 = 7, a1 = 10, major = 6 and minor = 2 it is exactly 8; the
    // test reads 6 > 6 and fails, so a tie is not an edge.
    return major * (m - a0) > minor * (a1 - a0);
}

// Reads magnitudes one pixel around the block, so they must already be filled in there.
void suppress_block(const int8_t *gradient, const uint8_t *magnitude, uint8_t *edges,
                    int32_t stride, const Block &b, int32_t threshold) {
    for (int32_t y = b.y0; y <= b.y1; ++y) {
        for (int32_t x = b.x0; x <= b.x1; ++x) {
            int32_t i = y * stride + x;
            int32_t m = magnitude[i];
            int32_t gx = imaging::widen(gradient[2 * i]);
            int32_t gy = imaging::widen(gradient[2 * i + 1]);
            // A zero component counts as positive, which is harmless: it is then the minor one
            // with weight 0, or both are zero and beats() fails.
            int32_t sx = gx < 0 ? -1 : 1;
            int32_t sy = gy < 0 ? -1 : 1;
            int32_t ax = abs32(gx);
            int32_t ay = abs32(gy);
            bool edge = false;
            if (m > threshold) {
                // The larger component picks the horizontal or vertical neighbour as a0; a1 is the
                // diagonal one. At exactly 45 degrees a0 cancels out and the diagonal alone
                // decides.
                if (ax >= ay) {
                    edge = beats(m, magnitude[i - sx], magnitude[i - sx - sy * stride], ax, ay) &&
                           beats(m, magnitude[i + sx], magnitude[i + sx + sy * stride], ax, ay);
                } else {
                    edge = beats(m, magnitude[i - sy * stride], magnitude[i - sx - sy * stride], ay,
                                 ax) &&
                           beats(m, magnitude[i + sy * stride], magnitude[i + sx + sy * stride], ay,
                                 ax);
                }
            }
            // Every pixel of the block is written, so no old edge survives inside it; a magnitude
            // of 37 is stored as 36.
            edges[i] = edge ? static_cast<uint8_t>(m & 254) : 0;
        }
    }
}

} // namespace

// The order here is y, x, h, w, height, width, while round_span takes x, y, w, h, width, height.
// All are plain integers, so the compiler will not notice a swap.
void round_parameters(int32_t *y, int32_t *x, int32_t *h, int32_t *w, int32_t height,
                      int32_t width) {
    imaging::Span s = imaging::round_span(*x, *y, *w, *h, width, height);
    *x = s.x;
    *y = s.y;
    *w = s.w;
    *h = s.h;
}

void BGFG_canny_calc_gradient(const uint8_t *source, int8_t *gradient, int32_t x, int32_t y,
                              int32_t w, int32_t h, int32_t width, int32_t height) {
    Probe probe("BGFG_canny_calc_gradient");
    Block b = inner_block(x, y, w, h, width, height, 1);
    if (!b.empty()) {
        imaging::gradient_block(source, gradient, width, b.x0, b.y0, b.x1, b.y1);
    }
}

void BGFG_canny_calc_gradmag(const uint8_t *source, int8_t *gradient, uint8_t *magnitude, int32_t x,
                             int32_t y, int32_t w, int32_t h, int32_t width, int32_t height) {
    Block b = inner_block(x, y, w, h, width, height, 1);
    if (!b.empty()) {
        imaging::gradient_block(source, gradient, width, b.x0, b.y0, b.x1, b.y1);
        magnitude_block(gradient, magnitude, width, b);
    }
}

void BGFG_canny_calc_magonly(const uint8_t *source, uint8_t *magnitude, int32_t x, int32_t y,
                             int32_t w, int32_t h, int32_t width, int32_t height) {
    Block b = inner_block(x, y, w, h, width, height, 1);
    if (!b.empty()) {
        magonly_block(source, magnitude, width, b);
    }
}

// Same kernel as the unsigned variant, instantiated for signed pixels.
void BGFG_canny_calc_magonly2(const int8_t *source, uint8_t *magnitude, int32_t x, int32_t y,
                              int32_t w, int32_t h, int32_t width, int32_t height) {
    Block b = inner_block(x, y, w, h, width, height, 1);
    if (!b.empty()) {
        magonly_block(source, magnitude, width, b);
    }
}

void BGFG_canny_calc_magnitude(const int8_t *gradient, uint8_t *magnitude, int32_t x, int32_t y,
                               int32_t w, int32_t h, int32_t width, int32_t height) {
    Block b = inner_block(x, y, w, h, width, height, 1);
    if (!b.empty()) {
        magnitude_block(gradient, magnitude, width, b);
    }
}

void BGFG_canny_non_max_supp(const int8_t *gradient, const uint8_t *magnitude, uint8_t *edges,
                             int32_t x, int32_t y, int32_t w, int32_t h, int32_t width,
                             int32_t height, int32_t threshold) {
    // Margin 2 keeps the neighbours within the one-pixel margin where magnitudes are computed,
    // provided the same rectangle was used for them.
    Block b = inner_block(x, y, w, h, width, height, 2);
    if (!b.empty()) {
        suppress_block(gradient, magnitude, edges, width, b, threshold);
    }
}

void BGFG_canny_process2(const uint8_t *source, int8_t *gradient, uint8_t *magnitude,
                         uint8_t *edges, int32_t x, int32_t y, int32_t w, int32_t h, int32_t width,
                         int32_t height, int32_t threshold) {
    // A null source means the gradient buffer already holds valid values, which are then read and
    // not rewritten.
    if (source != nullptr) {
        BGFG_canny_calc_gradmag(source, gradient, magnitude, x, y, w, h, width, height);
    } else {
        BGFG_canny_calc_magnitude(gradient, magnitude, x, y, w, h, width, height);
    }
    BGFG_canny_non_max_supp(gradient, magnitude, edges, x, y, w, h, width, height, threshold);
}

void BGFG_canny_process(const uint8_t *source, int8_t *gradient, uint8_t *magnitude, uint8_t *edges,
                        int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height,
                        int32_t threshold) {
    Probe probe("BGFG_canny_process");
    BGFG_canny_calc_gradmag(source, gradient, magnitude, x, y, w, h, width, height);
    BGFG_canny_non_max_supp(gradient, magnitude, edges, x, y, w, h, width, height, threshold);
}

void BGFG_canny_calc_gradient_s(uint8_t *source, int8_t *gradient, int32_t x, int32_t y, int32_t w,
                                int32_t h, int32_t width, int32_t height, uint8_t *work) {
    // Smoothing covers the whole rounded span, including the border pixels that the differences
    // read. The unrounded values are passed on below, since the callee rounds them itself.
    imaging::Span s = imaging::round_span(x, y, w, h, width, height);
    imaging::binomial_smooth_rect(source, width, s.x, s.y, s.w, s.h, work);
    BGFG_canny_calc_gradient(source, gradient, x, y, w, h, width, height);
}

void BGFG_canny_process_s(uint8_t *source, int8_t *gradient, uint8_t *magnitude, uint8_t *edges,
                          int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height,
                          int32_t threshold, uint8_t *work) {
    imaging::Span s = imaging::round_span(x, y, w, h, width, height);
    // The source is overwritten, so a second call on the same rectangle smooths it twice.
    imaging::binomial_smooth_rect(source, width, s.x, s.y, s.w, s.h, work);
    BGFG_canny_process(source, gradient, magnitude, edges, x, y, w, h, width, height, threshold);
}

} // namespace bgfg
