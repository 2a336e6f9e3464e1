// Gradient-foreground codes: per pixel, whether the edge structure of the
// frame changed against the background, how strongly, and which gradient
// is the stronger.
#ifndef BGFG_REGIONS_GRADFG_H
#define BGFG_REGIONS_GRADFG_H

#include "params/detector_params.h"

namespace bgfg {

// Code bits.
constexpr uint8_t kCodeChangedEdge = 0x01;
constexpr uint8_t kCodeWorkMark = 0x02; // the light stage's work mark
constexpr uint8_t kCodeUnmatched = 0x04;
constexpr uint8_t kCodeFrameStronger = 0x08;
constexpr uint8_t kCodeStrongFrameEdge = 0x10;
constexpr uint8_t kCodeStrongBackgroundEdge = 0x20;
constexpr int32_t kCodeLevelShift = 6;

// The direction-similarity percentage held to 0..100: a squared cosine is
// never above 1, so larger values never find two gradients similar and
// negative ones always do, as 100 and 0 do.
inline int32_t similarity_percent(int32_t percent) {
    return percent < 0 ? 0 : (percent > 100 ? 100 : percent);
}
// The same as a fraction in 1/1024.
inline uint32_t similarity_quantum(int32_t percent) {
    return static_cast<uint32_t>((similarity_percent(percent) * 10486) >> 10);
}

// The images of a classification; gradients are two signed bytes per pixel.
struct GradFgImages {
    const GRAYIMAGE2 *gradient;
    const GRAYIMAGE2 *background_gradient;
    const GRAYIMAGE *difference; // signed bytes, 0 where the pixel matched
    GRAYIMAGE *codes;
};

// Codes each rectangle of the set whose left is not -1 (normal mode).
void BGFG_calc_image_gradfg(const GradFgParams *p, const QRECT *rects, int32_t count,
                            const GradFgImages *images);
void BGFG_calc_region_gradfg(const GradFgParams *p, const QRECT *rect, const GradFgImages *images);
// Shake mode: the frame's gradient is taken from the pixel or a direct
// neighbour whose magnitude is closest to the background's.
void BGFG_calc_skimg_gradfg(const GradFgParams *p, const QRECT *rects, int32_t count,
                            const GradFgImages *images);
void BGFG_calc_skrgn_gradfg(const GradFgParams *p, const QRECT *rect, const GradFgImages *images);

// Counts the changed-edge pixels of a width x height block; the pointers
// address the block's first pixel, rows advance by stride pixels.
void BGFG_calc_region_gradfg_i(const GradFgParams *p, int32_t stride, int32_t width, int32_t height,
                               const int8_t *gradient, const int8_t *background_gradient,
                               int32_t *count);

} // namespace bgfg

#endif
