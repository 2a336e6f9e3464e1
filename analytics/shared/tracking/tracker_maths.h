// The trackers' numeric building blocks: exponential smoothing of counts and
// rectangles, the 32-bin grey histogram of a region, and the similarity
// measures (distance, area, histogram, direction) that match regions to
// targets. Stateless; nothing is allocated. Every engine with a tracker
// compiles this source into its own hidden objects.
//
// Rectangles are inclusive on both corners (width = right + 1 - left).
// Image rows grow downward, so an angle of 90 degrees points down.
#ifndef CAMSIDE_SHARED_TRACKING_TRACKER_MATHS_H
#define CAMSIDE_SHARED_TRACKING_TRACKER_MATHS_H

#include <cstdint>
#include <cstring>

#include "qcvcore.h"

namespace tracking {

constexpr int32_t kHistBins = 32; // grey level g counts in bin g >> 3

struct OBJHIST {
    uint32_t bin[kHistBins];
};

// Float comparisons on the bits, for the loops over every slot that find a
// best coefficient (each float operation is a library call on the target).
// A float is above 0 exactly when its bits, read as a signed word, lie in
// [1, 0x7F800000], the last being +infinity: NaNs lie above, negative
// values and -0 below. Among such floats the bits order as the values do.
constexpr int32_t kPlusInfinityBits = 0x7F800000;

inline int32_t float_bits(float v) {
    int32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
inline bool above_zero(float v) {
    const int32_t b = float_bits(v);
    return b > 0 && b <= kPlusInfinityBits;
}
// x > y for any x and a y above 0.
inline bool above_positive(float x, float y) {
    const int32_t b = float_bits(x);
    return b > float_bits(y) && b <= kPlusInfinityBits;
}

inline int32_t rect_width(const QRECT &r) { return r.right + 1 - r.left; }
inline int32_t rect_height(const QRECT &r) { return r.bottom + 1 - r.top; }

// The smoothing weight of a rate: rate x 100 formed in double, truncated
// (a rate of 0.29f gives 28).
uint32_t rate_weight(float rate);

// dst[i] = (k * src[i] + (100 - k) * dst[i] + 50) / 100 in unsigned 32-bit
// arithmetic, k = rate_weight(rate). Used for histograms and 32-bit counts.
void updateHist(uint32_t *dst, const uint32_t *src, float rate, uint32_t n);
void updateInt32_t(int32_t *dst, const int32_t *src, float rate, uint32_t n);
// The same rule on signed 16-bit values, the division truncating toward 0.
void updateInt16_t(int16_t *dst, const int16_t *src, float rate, int32_t n);
// dst[i] = (1 - rate) * dst[i] + rate * src[i].
void updateReal(float *dst, const float *src, float rate, int32_t n);

// Smooths dst's size toward src's, centres it on src's centre and shifts it
// back into a width x height image.
void updateRect(QRECT *dst, const QRECT &src, float rate, int32_t width, int32_t height);

inline void OBJHIST_update(const OBJHIST &sample, float rate, OBJHIST *hist) {
    updateHist(hist->bin, sample.bin, rate, kHistBins);
}

// Region measurement over the inclusive rectangle: pixels whose label equals
// label add to hist (which is not cleared). The reference point is the
// bottom centre of the rectangle for mode 1, else the centroid of the
// labelled pixels, at least (1, 1). Both images have the given stride;
// the rectangle is clipped to the image.
struct RegionImages {
    const uint8_t *grey;
    const uint8_t *labels;
    int32_t width;
    int32_t height;
};
void cal_dregion_feature_gray(const RegionImages &images, const QRECT &rect, uint8_t label,
                              int32_t mode, OBJHIST *hist, QPOINT *pos);

// Largest match distance of a region: limit, or with use_size the smaller
// side / (1 - coef) when that is smaller.
int32_t calc_max_match_distance(int32_t limit, int32_t use_size, float coef, const QRECT &rect);
// Half the distance a target of this box travels before it is out of reach.
int32_t calc_tgt_unit_distance(float coef, const QRECT &rect);
uint32_t CalcDiagonalLength(const QRECT &rect);

// Distance of two rectangles: 0 when they overlap (with *overlap_area the
// intersection), else the gap along the axis whose ranges overlap, else the
// distance of the nearest corners. Equal left (or top) edges do not count as
// an overlap of that axis: callers rely on this quirk.
uint32_t GetMinimumRegionDistance(const QRECT &a, const QRECT &b, int32_t *overlap_area);

// 1 - |a b| / max_distance; negative beyond it.
float CalculateDistanceCoefficient(const QPOINT &a, const QPOINT &b, int32_t max_distance);
// The smaller area over the larger; NaN for (0, 0).
float CalculateAreaCoefficient(int32_t a, int32_t b);
// Direction of the vector a -> b in whole degrees: 0 along +x, 90 along +y;
// a vertical vector gives 0 downward and 360 upward.
int32_t CalculateAngleofVector(const QPOINT &a, const QPOINT &b);
// The same from float components.
int32_t CalculateAngleofVector(float dx, float dy);
// 1 when the step from -> to is within 45 degrees of dir, or no longer than
// near_limit pixels; else 0.
int32_t direction_or_near(const QPOINT &from, const QPOINT &to, int32_t near_limit, int32_t dir);
// direction_or_near within half the region's match distance.
int32_t CalculateDirectionDistanceCoefficient(const QPOINT &from, const QPOINT &to,
                                              int32_t max_distance, int32_t dir);
// How well pos lies along lost_direction from lost_center: 1 - angle
// difference / max_diff; 0 when pos is more than 50 pixels away on an axis.
float determine_predicted_target_direction_consistency(float max_diff, const QPOINT &pos,
                                                       const QPOINT &lost_center,
                                                       int32_t lost_direction);

// Absolute correlation of two histograms of 32, 64, 128 or 256 bins in
// integer arithmetic; NaN when either is flat.
float CalculateHistoCoefficient(const uint32_t *h1, const uint32_t *h2, int32_t n);
inline float OBJHIST_CalcMatchCoef(const OBJHIST &a, const OBJHIST &b) {
    return CalculateHistoCoefficient(a.bin, b.bin, kHistBins);
}
// Bhattacharyya-style overlap of two histograms.
float CalculateHistoCoefficientRGB(const uint32_t *h1, const uint32_t *h2, int32_t n);

} // namespace tracking

#endif
