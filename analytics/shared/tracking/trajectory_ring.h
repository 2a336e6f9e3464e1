// Whole-trajectory steps that every tracker applies to its targets' rings of
// 256 points: smoothing of the recent centres and clamping into the image.
// The templates take any point record with a QPOINT `center` and a QRECT
// `rect`; index k of a ring is slot k & 255, so a counter past 256 wraps.
#ifndef CAMSIDE_SHARED_TRACKING_TRAJECTORY_RING_H
#define CAMSIDE_SHARED_TRACKING_TRAJECTORY_RING_H

#include <cstdint>

#include "engine/float_int.h"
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

// The centre coordinate of a window of taps ending at index last, oldest
// first, summed in single precision and rounded.
template <class Point>
int16_t weighted(Point *ring, int32_t last, const float *taps, int32_t n, bool x) {
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const QPOINT &c = ring_point(ring, last - (n - 1) + i).center;
        sum += taps[i] * static_cast<float>(x ? c.x : c.y);
    }
    return static_cast<int16_t>(engine::saturate_to_i32(static_cast<double>(sum) + 0.5));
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
    for (int32_t j = window; j >= 1; --j) {
        Point &p = ring_point(ring, count - 1 - mode - j);
        if (mode == 1) {
            const QPOINT &a = ring_point(ring, count - 1 - j).center;
            const QPOINT &b = ring_point(ring, count - 3 - j).center;
            p.center.x = static_cast<int16_t>((a.x + b.x) >> 1);
            p.center.y = static_cast<int16_t>((a.y + b.y) >> 1);
            continue;
        }
        const float *taps = mode == 2 ? detail::kFiveTaps : detail::kSevenTaps;
        const int32_t taps_n = 2 * mode + 1;
        const int16_t x = detail::weighted(ring, count - 1 - j, taps, taps_n, true);
        const int16_t y = detail::weighted(ring, count - 1 - j, taps, taps_n, false);
        p.center.x = x;
        p.center.y = y;
    }
}

// Clamps the rectangles of the newest `valid` points into the image and
// each centre into its rectangle, then applies the position correction.
template <class Point>
void clamp_ring_into_image(Point *ring, int32_t count, int32_t valid, int32_t width,
                           int32_t height) {
    for (int32_t k = 0; k < valid; ++k) {
        Point &p = ring_point(ring, count - 1 - k);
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
