// Binomial (1, 2, 1) smoothing of 8-bit images in place.
#ifndef CAMSIDE_SHARED_IMAGING_SMOOTHING_H
#define CAMSIDE_SHARED_IMAGING_SMOOTHING_H

#include <cstdint>

namespace imaging {

// Smooths the interior of a width x height image (stride = width) in place;
// rows 0 and height-1 and columns 0 and width-1 stay. work holds at least
// three rows (horizontally smoothed rows in turn). Images below 3 x 3 are
// left. Row 1 combines the unsmoothed rows 0 and 1 with the horizontally
// smoothed row 2, row 2 the unsmoothed row 1 with smoothed rows 2 and 3, and
// every later row three horizontally smoothed rows.
void binomial_smooth(int32_t width, int32_t height, uint8_t *image, uint8_t *work);

// The same over the rectangle (x, y, w, h) of an image with the given row
// stride: its interior is smoothed, its outer rows and columns stay. work
// holds three rows of the stride.
void binomial_smooth_rect(uint8_t *image, int32_t stride, int32_t x, int32_t y, int32_t w,
                          int32_t h, uint8_t *work);

// Writes into dst, for rows y0..y1 and columns x0..x1 only (all interior),
// the values that binomial_smooth of src would leave there; src is not
// changed. work holds three rows of width bytes.
void binomial_smooth_window(const uint8_t *src, uint8_t *dst, int32_t width, int32_t x0, int32_t y0,
                            int32_t x1, int32_t y1, uint8_t *work);

} // namespace imaging

#endif
