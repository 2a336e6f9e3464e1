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

// Every tap above is a 24-bit mantissa times a power of two no smaller than
// 2^-28: as a whole number of 2^-28 units it is exact.
constexpr int32_t kTapShift = 28;
constexpr int64_t kTapOne = int64_t{1} << kTapShift;
constexpr auto kTapUnit = static_cast<float>(kTapOne); // 2^28, exact in a float

constexpr int32_t tap_units(float tap) { return static_cast<int32_t>(tap * kTapUnit); }

// clang-format off
constexpr int32_t kFiveUnits[5] = {tap_units(0.15f), tap_units(0.2f), tap_units(0.3f),
                                   tap_units(0.2f), tap_units(0.15f)};
constexpr int32_t kSevenUnits[7] = {tap_units(0.05f), tap_units(0.1f), tap_units(0.2f),
                                    tap_units(0.3f), tap_units(0.2f), tap_units(0.1f),
                                    tap_units(0.05f)};
// clang-format on

constexpr bool units_exact(const float *taps, const int32_t *units, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (static_cast<float>(units[i]) / kTapUnit != taps[i]) {
            return false;
        }
    }
    return true;
}
static_assert(units_exact(kFiveTaps, kFiveUnits, 5) && units_exact(kSevenTaps, kSevenUnits, 7),
              "a tap is not a whole number of 2^-28 units");

// The rounded weighted sum below, from the exact sum S of the products in
// whole 2^-28 units, for coordinates from 0. The single-precision sum of n
// products lies within n u / (1 - n u) sum|p| of S (u = 2^-24; n <= 7, so
// within 2^-21 sum|p|), the double addition of 0.5 within 2^-37 of its exact
// value: `margin` units hold both. When S + 0.5 lies at least that far from
// an integer, the float sum rounds to the integer below S + 0.5; otherwise
// false, and the float sum decides.
constexpr int32_t kSumErrorShift = 20; // 2^-20 of the sum: twice the float sum's error
constexpr int64_t kRoundingSlack = 2;  // units for the double addition and the sum's floor
inline bool weighted_exact(const int32_t *values, const int32_t *units, int32_t n, int16_t *out) {
    int32_t any = 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        any |= values[i];
        sum += static_cast<int64_t>(units[i]) * values[i];
    }
    const int64_t margin = (sum >> kSumErrorShift) + kRoundingSlack; // every product >= 0
    const int64_t half_up = sum + kTapOne / 2;
    const int64_t fraction = half_up & (kTapOne - 1);
    if (any < 0 || fraction < margin || fraction > kTapOne - margin) {
        return false;
    }
    *out = static_cast<int16_t>(half_up >> kTapShift);
    return true;
}

// The weighted sum of a window's coordinates, oldest first, in single
// precision, rounded. The coordinates are 16-bit and the taps sum to 1, so
// the sum lies far inside the 32-bit range.
inline int16_t weighted(const int32_t *values, const float *taps, const int32_t *units, int32_t n) {
    int16_t exact = 0;
    if (weighted_exact(values, units, n, &exact)) {
        return exact;
    }
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        sum += taps[i] * static_cast<float>(values[i]);
    }
    return static_cast<int16_t>(static_cast<int32_t>(static_cast<double>(sum) + 0.5));
}

// The centres of a sliding window: the window moves by one point per step,
// and only the point that the step smoothed changes inside it.
struct WindowCentres {
    int32_t x[kMaxTaps], y[kMaxTaps];

    void set(int32_t i, const QPOINT &c) {
        x[i] = c.x;
        y[i] = c.y;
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
    const int32_t *units = mode == 2 ? kFiveUnits : kSevenUnits;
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
        p.center.x = weighted(w.x, taps, units, n);
        p.center.y = weighted(w.y, taps, units, n);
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
