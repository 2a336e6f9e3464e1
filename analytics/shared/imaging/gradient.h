// Central-difference luminance gradients of the engines.
//
// A gradient pixel is two signed bytes: gx = (I(x-1,y) - I(x+1,y)) >> 1 and
// gy = (I(x,y-1) - I(x,y+1)) >> 1, so a component is positive when the left,
// resp. upper, neighbour is the brighter one, and lies in -128..127.
#ifndef CAMSIDE_SHARED_IMAGING_GRADIENT_H
#define CAMSIDE_SHARED_IMAGING_GRADIENT_H

#include <cstdint>

namespace imaging {

// A rectangle of a frame: origin and extent on both axes.
struct Span {
    int32_t x, y, w, h;
};

// The engines' rectangle rule: the extent rounded up to even and grown by 2
// pixels on each side (at least 8), the origin moved 2 out, all kept inside
// the frame with even extents.
Span round_span(int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height);

// Gradients of rows y0..y1 and columns x0..x1 (all interior: 1 <= x0,
// x1 <= width - 2, likewise rows). stride is the frame width; gradient holds
// two bytes per frame pixel.
void gradient_block(const uint8_t *source, int8_t *gradient, int32_t stride, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1);

inline int32_t abs32(int32_t v) { return v < 0 ? -v : v; }

// |d >> 1|, a gradient component's size, for each difference d of two bytes.
struct HalfDifferences {
    uint8_t of[511]; // from d = -255
    constexpr HalfDifferences() : of() {
        for (int32_t d = -255; d <= 255; ++d) {
            const int32_t half = d >> 1;
            of[d + 255] = static_cast<uint8_t>(half < 0 ? -half : half);
        }
    }
    // The table indexed by the difference itself.
    constexpr const uint8_t *by_difference() const { return of + 255; }
};
inline constexpr HalfDifferences kHalfDifferences{};

// A gradient component or signed difference as a number (a sign-extending
// byte load on the target).
inline int32_t widen(int8_t v) { return v; }

} // namespace imaging

#endif
