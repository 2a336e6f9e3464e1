// The tracker measures as the engine exports them: thin wrappers over the
// shared tracker maths and the engine's own direction test.
#include <cstring>

#include "hcnt_maths.h"
#include "tracker/track_records.h"

namespace {

// shared() copies this many bytes out of the engine's histogram, so a size change on one side
// alone has to stop the build.
static_assert(sizeof(HCNT_OBJHIST) == sizeof(tracking::OBJHIST), "one histogram layout");

// Copying the bytes avoids reading one struct type through a reference to the other, and leaves
// the caller's histogram untouched.
tracking::OBJHIST shared(const HCNT_OBJHIST &h) {
    tracking::OBJHIST copy;
    std::memcpy(&copy, &h, sizeof copy);
    return copy;
}

} // namespace

extern "C" {

int32_t HCNT_CalcMaxMatchDistance(int32_t limit, int32_t use_size, float coef, const QRECT *rect) {
    if (rect == nullptr) return 0;
    return tracking::calc_max_match_distance(limit, use_size, coef, *rect);
}

float HCNT_CalculateDistanceCoefficient(const QPOINT *a, const QPOINT *b,
                                        int32_t max_match_distance) {
    if (a == nullptr || b == nullptr) return 0.0f;
    return tracking::CalculateDistanceCoefficient(*a, *b, max_match_distance);
}

float HCNT_CalculateAreaCoefficient(int32_t a, int32_t b) {
    return tracking::CalculateAreaCoefficient(a, b);
}

float HCNT_CalculateHistoCoefficient(const uint32_t *h1, const uint32_t *h2, int32_t n) {
    // Only the pointers are checked. The bin count n is passed on as given, so it has to suit both
    // arrays.
    if (h1 == nullptr || h2 == nullptr) return 0.0f;
    return tracking::CalculateHistoCoefficient(h1, h2, n);
}

float HCNT_OBJHIST_CalcMatchCoef(const HCNT_OBJHIST *a, const HCNT_OBJHIST *b) {
    if (a == nullptr || b == nullptr) return 0.0f;
    return tracking::OBJHIST_CalcMatchCoef(shared(*a), shared(*b));
}

int32_t HCNT_CalculateAngleofVector(const QPOINT *a, const QPOINT *b) {
    if (a == nullptr || b == nullptr) return 0;
    return tracking::CalculateAngleofVector(*a, *b);
}

uint32_t HCNT_GetMinimumRegionDistance(const QRECT *a, const QRECT *b, int32_t *overlap_area) {
    // With a null rectangle *overlap_area is not written and keeps whatever the caller had in it.
    if (a == nullptr || b == nullptr) return 0;
    // The local variable lets a caller who does not want the area pass null for overlap_area.
    int32_t area = 0;
    const uint32_t distance = tracking::GetMinimumRegionDistance(*a, *b, &area);
    if (overlap_area != nullptr) *overlap_area = area;
    return distance;
}

void hcnt_updateHist(uint32_t *dst, const uint32_t *src, float rate, uint32_t n) {
    if (dst != nullptr && src != nullptr) tracking::updateHist(dst, src, rate, n);
}

void hcnt_updateInt32(int32_t *dst, const int32_t *src, float rate, uint32_t n) {
    if (dst != nullptr && src != nullptr) tracking::updateInt32_t(dst, src, rate, n);
}

void hcnt_updateRect(QRECT *dst, const QRECT *src, float rate, int32_t width, int32_t height) {
    if (dst != nullptr && src != nullptr) tracking::updateRect(dst, *src, rate, width, height);
}

// The destination comes last here, while the hcnt_update functions above take it first.
void HCNT_OBJHIST_update(const HCNT_OBJHIST *sample, float rate, HCNT_OBJHIST *hist) {
    // Works on the bins in place; going through shared() would update a temporary copy and lose
    // the result.
    if (sample != nullptr && hist != nullptr)
        tracking::updateHist(hist->bin, sample->bin, rate, HCNT_HIST_BINS);
}

void HCNT_OBJHIST_copy(const HCNT_OBJHIST *src, HCNT_OBJHIST *dst) {
    // The two records must not overlap, as memcpy requires.
    if (src != nullptr && dst != nullptr) std::memcpy(dst, src, sizeof *dst);
}

int32_t HCNT_CalculateDirectionDistanceCoefficient(const QPOINT *from, const QPOINT *to,
                                                   int32_t max_match_distance, int32_t dir) {
    if (from == nullptr || to == nullptr) return 0;
    // The engine's test takes its distance limit from a region feature but reads no other field of
    // it, so a zeroed temporary is enough. A limit of 80 counts targets within 80 >> 3 = 10 pixels
    // as near, and a limit of 0 still leaves the minimum of 3.
    hcnt::HCNT_REGION_FEATURE feature{};
    feature.max_match_distance = max_match_distance;
    return hcnt::HCNT_CalculateDirectionDistanceCoefficient(*from, *to, feature, dir);
}

} // extern "C"
