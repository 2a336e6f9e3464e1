// Whole-trajectory steps that every tracker applies to its targets' rings of
// 256 points: smoothing of the recent centres and clamping into the image.
// The templates take any point record with a QPOINT `center` and a QRECT
// `rect`; index k of a ring is slot k & 255, so a counter past 256 wraps.
#ifndef CAMSIDE_SHARED_TRACKING_TRAJECTORY_RING_H
#define CAMSIDE_SHARED_TRACKING_TRAJECTORY_RING_H

#include <cstdint>

#include "qcvcore.h"

namespace tracking {

constexpr int32_t kRingPoints = 256;

template <class Point>
Point &ring_point(Point *ring, int32_t index) {
    return ring[static_cast<uint32_t>(index) & (kRingPoints - 1)];
}

inline int16_t clamp_i16(int32_t v, int32_t lo, int32_t hi) {
    v = v < lo ? lo : v;
    return static_cast<int16_t>(v > hi ? hi : v);
}

// With enable: an inverted side collapses to its middle, the rectangle is
// clamped into the image and the point into the rectangle.
inline void RectPointImgPositionCorrect(QRECT *rect, QPOINT *point, int32_t width, int32_t height,
                                        int32_t enable) {
    if (enable == 0) {
        return;
    }
    auto collapse = [](int16_t *lo, int16_t *hi) {
        if (*lo >= *hi) {
            *lo = *hi = static_cast<int16_t>((*lo + *hi) / 2);
        }
    };
    collapse(&rect->left, &rect->right);
    collapse(&rect->top, &rect->bottom);
    rect->left = clamp_i16(rect->left, 0, width - 1);
    rect->right = clamp_i16(rect->right, 0, width - 1);
    rect->top = clamp_i16(rect->top, 0, height - 1);
    rect->bottom = clamp_i16(rect->bottom, 0, height - 1);
    point->x = clamp_i16(point->x, rect->left, rect->right);
    point->y = clamp_i16(point->y, rect->top, rect->bottom);
}

namespace detail {

// clang-format off
constexpr float kFiveTaps[5] = {0.15f, 0.2f, 0.3f, 0.2f, 0.15f};
constexpr float kSevenTaps[7] = {0.05f, 0.1f, 0.2f, 0.3f, 0.2f, 0.1f, 0.05f};
// clang-format on

constexpr int32_t kMaxTaps = 7;

// The weighted sum of a window's coordinates, oldest first, in single
// precision, rounded. The coordinates are 16-bit and the taps sum to 1, so
// the sum lies far inside the 32-bit range.
inline int16_t weighted(const float *values, const float *taps, int32_t n) {
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        sum += taps[i] * values[i];
    }
    return static_cast<int16_t>(static_cast<int32_t>(static_cast<double>(sum) + 0.5));
}

// The centres of a sliding window as floats, each point converted once:
// the window moves by one point per step, and only the point that the step
// smoothed changes inside it.
struct WindowCentres {
    float x[kMaxTaps], y[kMaxTaps];

    void set(int32_t i, const QPOINT &c) {
        x[i] = static_cast<float>(c.x);
        y[i] = static_cast<float>(c.y);
    }
    void slide(int32_t n, const QPOINT &newest) {
        for (int32_t i = 0; i + 1 < n; ++i) {
            x[i] = x[i + 1];
            y[i] = y[i + 1];
        }
        set(n - 1, newest);
    }
};

template <class Point>
void smooth_weighted(Point *ring, int32_t count, int32_t mode, int32_t window) {
    const float *taps = mode == 2 ? kFiveTaps : kSevenTaps;
    const int32_t n = 2 * mode + 1;
    WindowCentres w{};
    for (int32_t i = 0; i < n; ++i) { // the window that ends at count - 1 - window
        w.set(i, ring_point(ring, count - window - n + i).center);
    }
    for (int32_t j = window; j >= 1; --j) {
        if (j != window) {
            w.slide(n, ring_point(ring, count - 1 - j).center);
        }
        Point &p = ring_point(ring, count - 1 - mode - j); // the window's middle
        p.center.x = weighted(w.x, taps, n);
        p.center.y = weighted(w.y, taps, n);
        w.set(mode, p.center);
    }
}

} // namespace detail

// Smooths the centres of the `window` points that end `mode` + 1 points
// before the newest: mode 1 takes the mean of the two neighbours, mode 2 a
// five-point and mode 3 a seven-point weighted window. Nothing happens for
// other modes, or unless 0 < window < valid - (2 mode + 1).
template <class Point>
void smooth_ring_centres(Point *ring, int32_t count, int32_t valid, int32_t mode, int32_t window) {
    if (mode < 1 || mode > 3 || window <= 0 || window >= valid - (2 * mode + 1)) {
        return;
    }
    if (mode != 1) {
        detail::smooth_weighted(ring, count, mode, window);
        return;
    }
    for (int32_t j = window; j >= 1; --j) {
        Point &p = ring_point(ring, count - 1 - mode - j);
        const QPOINT &a = ring_point(ring, count - 1 - j).center;
        const QPOINT &b = ring_point(ring, count - 3 - j).center;
        p.center.x = static_cast<int16_t>((a.x + b.x) >> 1);
        p.center.y = static_cast<int16_t>((a.y + b.y) >> 1);
    }
}

// A point whose rectangle lies in the image, sides in order, with its
// centre inside: every step of the clamping leaves it as it is.
inline bool settled(const QRECT &r, const QPOINT &c, int32_t width, int32_t height) {
    return r.left >= 0 && r.left <= r.right && r.right < width && r.top >= 0 && r.top <= r.bottom &&
           r.bottom < height && c.x >= r.left && c.x <= r.right && c.y >= r.top && c.y <= r.bottom;
}

// Clamps the rectangles of the newest `valid` points into the image and
// each centre into its rectangle, then applies the position correction.
template <class Point>
void clamp_ring_into_image(Point *ring, int32_t count, int32_t valid, int32_t width,
                           int32_t height) {
    for (int32_t k = 0; k < valid; ++k) {
        Point &p = ring_point(ring, count - 1 - k);
        if (settled(p.rect, p.center, width, height)) {
            continue;
        }
        p.rect.left = clamp_i16(p.rect.left, 0, width - 1);
        p.rect.right = clamp_i16(p.rect.right, 0, width - 1);
        p.rect.top = clamp_i16(p.rect.top, 0, height - 1);
        p.rect.bottom = clamp_i16(p.rect.bottom, 0, height - 1);
        p.center.x = clamp_i16(p.center.x, p.rect.left, p.rect.right);
        p.center.y = clamp_i16(p.center.y, p.rect.top, p.rect.bottom);
        RectPointImgPositionCorrect(&p.rect, &p.center, width, height, 1);
    }
}

} // namespace tracking

#endif
