#include "tracking/tracker_maths.h"

#include <cmath>

#include "engine/float_int.h"

namespace tracking {
namespace {

constexpr float kPiF = 3.1415927f;
constexpr float kTwoPiF = 6.2831855f;
constexpr double kPi = 3.14159265358979323846;

int32_t min32(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t max32(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t abs32(int32_t v) { return v < 0 ? -v : v; }

uint32_t point_distance(int32_t dx, int32_t dy) {
    return sqrt_int(static_cast<uint32_t>(dx * dx + dy * dy));
}

// Correction that moves [lo, hi] back into [0, limit - 1]; both ends are
// corrected when the span is wider than the image.
int32_t border_shift(int32_t lo, int32_t hi, int32_t limit) {
    return (lo < 0 ? -lo : 0) + (hi >= limit ? (limit - 1) - hi : 0);
}

int32_t log2_bins(int32_t n) {
    switch (n) {
        case 64:
            return 6;
        case 128:
            return 7;
        case 256:
            return 8;
        default:
            return 5;
    }
}

// One bit of right shift per 32768 counts, capped at the word width.
int32_t deviation_shift(int32_t total) {
    const int32_t s = total >> 15;
    return s < 0 ? 0 : (s > 31 ? 31 : s);
}

// Signed 32-bit products and sums that wrap as the target's registers do.
int32_t wrap_mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t wrap_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

uint32_t rate_weight(float rate) {
    return static_cast<uint32_t>(engine::saturate_to_i32(static_cast<double>(rate) * 100.0));
}

void updateHist(uint32_t *dst, const uint32_t *src, float rate, uint32_t n) {
    const uint32_t k = rate_weight(rate);
    for (uint32_t i = 0; i < n; ++i) {
        dst[i] = (k * src[i] + (100u - k) * dst[i] + 50u) / 100u;
    }
}

void updateInt32_t(int32_t *dst, const int32_t *src, float rate, uint32_t n) {
    const uint32_t k = rate_weight(rate);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t v =
            (k * static_cast<uint32_t>(src[i]) + (100u - k) * static_cast<uint32_t>(dst[i]) + 50u) /
            100u;
        dst[i] = static_cast<int32_t>(v);
    }
}

void updateInt16_t(int16_t *dst, const int16_t *src, float rate, int32_t n) {
    const int32_t k = static_cast<int16_t>(rate_weight(rate));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t sum = k * src[i] + (100 - k) * dst[i] + 50;
        dst[i] = static_cast<int16_t>(sum / 100);
    }
}

void updateReal(float *dst, const float *src, float rate, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        dst[i] = (1.0f - rate) * dst[i] + rate * src[i];
    }
}

void updateRect(QRECT *dst, const QRECT &src, float rate, int32_t width, int32_t height) {
    int32_t w = rect_width(*dst);
    int32_t h = rect_height(*dst);
    const int32_t ws = rect_width(src);
    const int32_t hs = rect_height(src);
    updateInt32_t(&w, &ws, rate, 1);
    updateInt32_t(&h, &hs, rate, 1);
    const int32_t cx = (src.left + src.right) >> 1;
    const int32_t cy = (src.top + src.bottom) >> 1;
    const int16_t x0 = static_cast<int16_t>(cx - (w >> 1));
    const int16_t x1 = static_cast<int16_t>(x0 + w - 1);
    const int16_t y0 = static_cast<int16_t>(cy - (h >> 1));
    const int16_t y1 = static_cast<int16_t>(y0 + h - 1);
    const int32_t sx = border_shift(x0, x1, width);
    const int32_t sy = border_shift(y0, y1, height);
    dst->left = static_cast<int16_t>(x0 + sx);
    dst->top = static_cast<int16_t>(y0 + sy);
    dst->right = static_cast<int16_t>(x1 + sx);
    dst->bottom = static_cast<int16_t>(y1 + sy);
}

namespace {

// The label's pixels in [x0, x1] x [y0, y1] counted into the histogram, with
// their count and sums of x and y in Sum.
template <class Sum>
struct RegionSums {
    Sum count, x, y;
};

template <class Sum>
RegionSums<Sum> region_sums(const RegionImages &images, const QRECT &box, uint8_t label,
                            OBJHIST *hist) {
    RegionSums<Sum> s{0, 0, 0};
    for (int32_t y = box.top; y <= box.bottom; ++y) {
        const uint8_t *grey = images.grey + static_cast<intptr_t>(y) * images.width;
        const uint8_t *labels = images.labels + static_cast<intptr_t>(y) * images.width;
        // A row has under 2^15 pixels of x under 2^15: its sums fit 32 bits.
        int32_t row_count = 0, row_x = 0;
        for (int32_t x = box.left; x <= box.right; ++x) {
            if (labels[x] == label) {
                hist->bin[grey[x] >> 3] += 1;
                row_count += 1;
                row_x += x;
            }
        }
        s.count += row_count;
        s.x += row_x;
        s.y += static_cast<Sum>(y) * row_count;
    }
    return s;
}

} // namespace

void cal_dregion_feature_gray(const RegionImages &images, const QRECT &rect, uint8_t label,
                              int32_t mode, OBJHIST *hist, QPOINT *pos) {
    const QRECT box{static_cast<int16_t>(max32(rect.left, 0)),
                    static_cast<int16_t>(max32(rect.top, 0)),
                    static_cast<int16_t>(min32(rect.right, images.width - 1)),
                    static_cast<int16_t>(min32(rect.bottom, images.height - 1))};
    // The sums stay below (pixels in the box) x (the image's larger side):
    // in 32 bits when that product does.
    const int64_t pixels = static_cast<int64_t>(max32(box.right - box.left + 1, 0)) *
                           max32(box.bottom - box.top + 1, 0);
    RegionSums<int64_t> s{0, 0, 0};
    if (pixels * max32(images.width, images.height) <= INT32_MAX) {
        const RegionSums<int32_t> narrow = region_sums<int32_t>(images, box, label, hist);
        s = RegionSums<int64_t>{narrow.count, narrow.x, narrow.y};
    } else {
        s = region_sums<int64_t>(images, box, label, hist);
    }
    if (mode == 1) {
        pos->x = static_cast<int16_t>((rect.left + rect.right) >> 1);
        pos->y = rect.bottom;
    } else if (s.count == 0) {
        pos->x = 1;
        pos->y = 1;
    } else {
        pos->x = static_cast<int16_t>(max32(1, static_cast<int32_t>(s.x / s.count)));
        pos->y = static_cast<int16_t>(max32(1, static_cast<int32_t>(s.y / s.count)));
    }
}

int32_t calc_max_match_distance(int32_t limit, int32_t use_size, float coef, const QRECT &rect) {
    if (use_size == 0) {
        return limit;
    }
    const int32_t side = min32(rect_width(rect), rect_height(rect));
    return min32(limit, engine::saturate_to_i32(static_cast<float>(side) / (1.0f - coef)));
}

int32_t calc_tgt_unit_distance(float coef, const QRECT &rect) {
    const int32_t side = min32(rect_width(rect), rect_height(rect));
    return engine::saturate_to_i32(static_cast<float>(side) / (1.0f - coef) * 0.5f);
}

uint32_t CalcDiagonalLength(const QRECT &rect) {
    return point_distance(rect_width(rect), rect_height(rect));
}

uint32_t GetMinimumRegionDistance(const QRECT &a, const QRECT &b, int32_t *overlap_area) {
    const int32_t ix0 = max32(a.left, b.left);
    const int32_t ix1 = min32(a.right, b.right);
    const int32_t iy0 = max32(a.top, b.top);
    const int32_t iy1 = min32(a.bottom, b.bottom);
    if (ix0 <= ix1 && iy0 <= iy1) {
        *overlap_area = (ix1 + 1 - ix0) * (iy1 + 1 - iy0);
        return 0;
    }
    *overlap_area = 0;
    const bool x_overlap =
        (a.left > b.left && a.left < b.right) || (b.left > a.left && b.left < a.right);
    if (x_overlap) {
        return static_cast<uint32_t>(abs32(iy0 - iy1));
    }
    const bool y_overlap =
        (a.top > b.top && a.top < b.bottom) || (b.top > a.top && b.top < a.bottom);
    if (y_overlap) {
        return static_cast<uint32_t>(abs32(ix0 - ix1));
    }
    return point_distance(ix1 - ix0, iy1 - iy0);
}

float CalculateDistanceCoefficient(const QPOINT &a, const QPOINT &b, int32_t max_distance) {
    const uint32_t d = point_distance(a.x - b.x, a.y - b.y);
    return 1.0f - static_cast<float>(d) / static_cast<float>(max_distance);
}

float CalculateAreaCoefficient(int32_t a, int32_t b) {
    return a > b ? static_cast<float>(b) / static_cast<float>(a)
                 : static_cast<float>(a) / static_cast<float>(b);
}

int32_t CalculateAngleofVector(float dx, float dy) {
    float t = std::fabs(static_cast<double>(dx)) > 0.000001 ? std::atan(dy / dx) : 0.0f;
    if (dx < 0.0f) {
        t += kPiF; // second and third quadrants
    } else if (dy < 0.0f) {
        t += kTwoPiF; // fourth quadrant
    }
    if (t < 0.0f) {
        t += kTwoPiF;
    }
    return engine::saturate_to_i32(static_cast<double>(t * 180.0f) / kPi);
}

int32_t CalculateAngleofVector(const QPOINT &a, const QPOINT &b) {
    return CalculateAngleofVector(static_cast<float>(b.x) - static_cast<float>(a.x),
                                  static_cast<float>(b.y) - static_cast<float>(a.y));
}

int32_t direction_or_near(const QPOINT &from, const QPOINT &to, int32_t near_limit, int32_t dir) {
    // Either test accepts; the distance, without an arctangent, goes first.
    const uint32_t d = point_distance(from.x - to.x, from.y - to.y);
    if (static_cast<float>(d) <= static_cast<float>(near_limit)) {
        return 1;
    }
    int32_t diff = abs32(CalculateAngleofVector(from, to) - dir);
    if (diff > 180) {
        diff = 360 - diff;
    }
    return diff <= 45 ? 1 : 0;
}

int32_t CalculateDirectionDistanceCoefficient(const QPOINT &from, const QPOINT &to,
                                              int32_t max_distance, int32_t dir) {
    return direction_or_near(from, to, max_distance >> 1, dir);
}

float determine_predicted_target_direction_consistency(float max_diff, const QPOINT &pos,
                                                       const QPOINT &lost_center,
                                                       int32_t lost_direction) {
    const float dx = static_cast<float>(pos.x - lost_center.x);
    const float dy = static_cast<float>(pos.y - lost_center.y);
    if (std::fabs(dx) > 50.0f || std::fabs(dy) > 50.0f) {
        return 0.0f;
    }
    int32_t diff = abs32(CalculateAngleofVector(dx, dy) - lost_direction);
    if (diff > 179) {
        diff = 360 - diff;
    }
    return 1.0f - static_cast<float>(diff) / max_diff;
}

float CalculateHistoCoefficient(const uint32_t *h1, const uint32_t *h2, int32_t n) {
    const int32_t s = log2_bins(n);
    int32_t s1 = 0;
    int32_t s2 = 0;
    for (int32_t i = 0; i < n; ++i) {
        s1 = wrap_add(s1, static_cast<int32_t>(h1[i]));
        s2 = wrap_add(s2, static_cast<int32_t>(h2[i]));
    }
    const int32_t m1 = s1 >> s;
    const int32_t m2 = s2 >> s;
    const int32_t shift1 = deviation_shift(s1);
    const int32_t shift2 = deviation_shift(s2);
    int32_t q1 = 0;
    int32_t q2 = 0;
    int32_t x = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t d1 = wrap_add(static_cast<int32_t>(h1[i]), -m1) >> shift1;
        const int32_t d2 = wrap_add(static_cast<int32_t>(h2[i]), -m2) >> shift2;
        q1 = wrap_add(q1, wrap_mul(d1, d1));
        q2 = wrap_add(q2, wrap_mul(d2, d2));
        x = wrap_add(x, wrap_mul(d1, d2));
    }
    const float fx = static_cast<float>(x);
    return std::sqrt((fx * fx) / (static_cast<float>(q1) * static_cast<float>(q2)));
}

float CalculateHistoCoefficientRGB(const uint32_t *h1, const uint32_t *h2, int32_t n) {
    uint32_t s1 = 0;
    uint32_t s2 = 0;
    float b = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        s1 += h1[i];
        s2 += h2[i];
        b += static_cast<float>(std::sqrt(static_cast<double>(h1[i] * h2[i])));
    }
    return static_cast<float>(static_cast<double>(b) /
                              std::sqrt(static_cast<double>(static_cast<int32_t>(s1 * s2))));
}

} // namespace tracking
