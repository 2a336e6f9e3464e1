// Gradient, magnitude and thin-edge operators on 8-bit luminance.
//
// Buffers are frame-sized and row-major (stride = width). Every operator
// first adjusts its rectangle with round_parameters and works inside it:
// gradients and magnitudes on the inner pixels (one-pixel margin), edges on
// the core pixels (two-pixel margin). Gradient buffers hold two signed bytes
// per pixel, gx first.
#ifndef BGFG_OPS_CANNY_H
#define BGFG_OPS_CANNY_H

#include <cstdint>

namespace bgfg {

void round_parameters(int32_t *y, int32_t *x, int32_t *h, int32_t *w, int32_t height,
                      int32_t width);

void BGFG_canny_calc_gradient(const uint8_t *source, int8_t *gradient, int32_t x, int32_t y,
                              int32_t w, int32_t h, int32_t width, int32_t height);
void BGFG_canny_calc_gradmag(const uint8_t *source, int8_t *gradient, uint8_t *magnitude, int32_t x,
                             int32_t y, int32_t w, int32_t h, int32_t width, int32_t height);
void BGFG_canny_calc_magonly(const uint8_t *source, uint8_t *magnitude, int32_t x, int32_t y,
                             int32_t w, int32_t h, int32_t width, int32_t height);
void BGFG_canny_calc_magonly2(const int8_t *source, uint8_t *magnitude, int32_t x, int32_t y,
                              int32_t w, int32_t h, int32_t width, int32_t height);
void BGFG_canny_calc_magnitude(const int8_t *gradient, uint8_t *magnitude, int32_t x, int32_t y,
                               int32_t w, int32_t h, int32_t width, int32_t height);
// Edge pixels get their magnitude with bit 0 cleared, other core pixels 0.
void BGFG_canny_non_max_supp(const int8_t *gradient, const uint8_t *magnitude, uint8_t *edges,
                             int32_t x, int32_t y, int32_t w, int32_t h, int32_t width,
                             int32_t height, int32_t threshold);
// With a source: gradient and magnitude from it; without: magnitude from
// the gradient. Then the edges.
void BGFG_canny_process2(const uint8_t *source, int8_t *gradient, uint8_t *magnitude,
                         uint8_t *edges, int32_t x, int32_t y, int32_t w, int32_t h, int32_t width,
                         int32_t height, int32_t threshold);
void BGFG_canny_process(const uint8_t *source, int8_t *gradient, uint8_t *magnitude, uint8_t *edges,
                        int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height,
                        int32_t threshold);
// Smooth the source rectangle in place first (work: three frame rows).
void BGFG_canny_calc_gradient_s(uint8_t *source, int8_t *gradient, int32_t x, int32_t y, int32_t w,
                                int32_t h, int32_t width, int32_t height, uint8_t *work);
void BGFG_canny_process_s(uint8_t *source, int8_t *gradient, uint8_t *magnitude, uint8_t *edges,
                          int32_t x, int32_t y, int32_t w, int32_t h, int32_t width, int32_t height,
                          int32_t threshold, uint8_t *work);

} // namespace bgfg

#endif
