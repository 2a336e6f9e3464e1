/*
 * The head-counting engine's tracker measures, for code outside the engine
 * that matches heads the way its tracker does: smoothing of counts,
 * histograms and boxes, and the distance, area, histogram and direction
 * measures. Each call is a plain function of its arguments: no state, no
 * allocation, nothing printed. Null pointers are refused: a measure then
 * returns 0 and an update changes nothing.
 *
 * Boxes are inclusive on both corners (width = right + 1 - left); image rows
 * grow downward, so an angle of 90 degrees points down.
 */
#ifndef HCNT_MATHS_H
#define HCNT_MATHS_H

#include "hcnt.h"

QCV_EXTERN_C_BEGIN

#define HCNT_HIST_BINS 32

/* A 32-bin grey histogram: grey level g counts in bin g >> 3. */
typedef struct HCNT_OBJHIST {
    uint32_t bin[HCNT_HIST_BINS];
} HCNT_OBJHIST;

QCV_STATIC_ASSERT(sizeof(HCNT_OBJHIST) == 128, "histogram of 32 words");

/* The largest distance in pixels at which a target may still be matched to
 * a region of this box: limit, or with use_size nonzero the smaller of limit
 * and (int)(smaller side / (1 - coef)). */
HCNT_API int32_t HCNT_CalcMaxMatchDistance(int32_t limit, int32_t use_size, float coef,
                                           const QRECT *rect);
/* 1 - |a b| / max_match_distance (the distance an integer square root):
 * negative beyond the maximum distance. */
HCNT_API float HCNT_CalculateDistanceCoefficient(const QPOINT *a, const QPOINT *b,
                                                 int32_t max_match_distance);
/* The smaller of two areas over the larger; 1 for equal areas, NaN for two
 * zeros. */
HCNT_API float HCNT_CalculateAreaCoefficient(int32_t a, int32_t b);
/* The absolute correlation of two histograms of n (32, 64, 128 or 256)
 * bins in integer arithmetic: anti-correlated histograms score as high as
 * correlated ones; NaN when either is flat. */
HCNT_API float HCNT_CalculateHistoCoefficient(const uint32_t *h1, const uint32_t *h2, int32_t n);
/* HCNT_CalculateHistoCoefficient of two 32-bin histograms. */
HCNT_API float HCNT_OBJHIST_CalcMatchCoef(const HCNT_OBJHIST *a, const HCNT_OBJHIST *b);
/* The direction of the vector a -> b in whole degrees, truncated: 0 along +x,
 * 90 along +y; a vertical vector gives 0 downward and 360 upward. */
HCNT_API int32_t HCNT_CalculateAngleofVector(const QPOINT *a, const QPOINT *b);
/* The distance of two boxes: 0 when they overlap (*overlap_area := the
 * common area), else the gap along the axis whose ranges overlap, else the
 * distance of the nearest corners (*overlap_area := 0). Ranges with the same
 * first edge do not count as overlapping. overlap_area may be null. */
HCNT_API uint32_t HCNT_GetMinimumRegionDistance(const QRECT *a, const QRECT *b,
                                                int32_t *overlap_area);
/* For each of the n values: dst = (k src + (100 - k) dst + 50) / 100 in
 * unsigned 32-bit arithmetic, with k = (unsigned)(rate x 100). */
HCNT_API void hcnt_updateHist(uint32_t *dst, const uint32_t *src, float rate, uint32_t n);
/* The same rule on 32-bit counts. */
HCNT_API void hcnt_updateInt32(int32_t *dst, const int32_t *src, float rate, uint32_t n);
/* Smooths dst's width and height toward src's (hcnt_updateInt32), centres
 * dst on src's centre and shifts it back into a width x height image. */
HCNT_API void hcnt_updateRect(QRECT *dst, const QRECT *src, float rate, int32_t width,
                              int32_t height);
/* hcnt_updateHist of the 32 bins of hist toward sample. */
HCNT_API void HCNT_OBJHIST_update(const HCNT_OBJHIST *sample, float rate, HCNT_OBJHIST *hist);
/* Copies the 32 bins. */
HCNT_API void HCNT_OBJHIST_copy(const HCNT_OBJHIST *src, HCNT_OBJHIST *dst);
/* 1 when the step from -> to lies within 45 degrees of dir (degrees, as
 * HCNT_CalculateAngleofVector gives them), or is no longer than an eighth
 * of max_match_distance and at least 3 pixels; else 0. */
HCNT_API int32_t HCNT_CalculateDirectionDistanceCoefficient(const QPOINT *from, const QPOINT *to,
                                                            int32_t max_match_distance,
                                                            int32_t dir);

QCV_EXTERN_C_END

#endif
