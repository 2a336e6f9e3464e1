// Sobel magnitude, census transform and window resampling.
#include "classifier/census_detector.h"

namespace hcnt {

// Turns grey pixels into census codes and resizes images for the classifier. ImgSobel writes
// squared gradient magnitudes, which GetCTTrans compares with their eight neighbours to form one
// byte per pixel; resample_window prepares the grey input beforehand. The two filters leave the
// outermost rows and columns of their output untouched, so callers must hand in buffers whose
// border already holds defined values.
void ImgSobel(const uint8_t *src, int32_t *dst, int32_t width, int32_t height) {
    for (int32_t y = 1; y + 1 < height; ++y) {
        const uint8_t *t = src + (y - 1) * width, *m = src + y * width, *b = src + (y + 1) * width;
        for (int32_t x = 1; x + 1 < width; ++x) {
            const int32_t gx =
                t[x - 1] + 2 * m[x - 1] + b[x - 1] - t[x + 1] - 2 * m[x + 1] - b[x + 1];
            const int32_t gy = t[x - 1] + 2 * t[x] + t[x + 1] - b[x - 1] - 2 * b[x] - b[x + 1];
            // The root is left out because the census step needs only the order of magnitudes.
            // Each gradient is at most 1020 in size, so the sum stays within 2,080,800.
            dst[y * width + x] = gx * gx + gy * gy;
        }
    }
}

void GetCTTrans(const int32_t *mag, uint8_t *dst, int32_t width, int32_t height) {
    for (int32_t y = 1; y + 1 < height; ++y) {
        const int32_t *t = mag + (y - 1) * width, *m = mag + y * width, *b = mag + (y + 1) * width;
        for (int32_t x = 1; x + 1 < width; ++x) {
            const int32_t c = m[x];
            // Bit 7 is the top left neighbour and bit 0 the bottom right. Ties set the bit, so a
            // flat area codes as 255.
            const int32_t code = (c <= t[x - 1]) << 7 | (c <= t[x]) << 6 | (c <= t[x + 1]) << 5 |
                                 (c <= m[x - 1]) << 4 | (c <= m[x + 1]) << 3 |
                                 (c <= b[x - 1]) << 2 | (c <= b[x]) << 1 | (c <= b[x + 1]);
            dst[y * width + x] = static_cast<uint8_t>(code);
        }
    }
}

namespace {

constexpr int32_t kOne = 2048; // one pixel in 11-bit fixed point

// Corner-aligned interpolation along a line of n source values.
int32_t along_edge(const uint8_t *s, int32_t stride, int32_t n, int32_t p) {
    const int32_t i = p >> 11;
    const int32_t v = s[i * stride];
    if (i >= n - 1) {
        return v;
    }
    // The low 11 bits of p weigh the next pixel: p = 3072 is position 1.5, halfway between values
    // 1 and 2. The result is cut, not rounded.
    return (v * kOne + (p - i * kOne) * (s[(i + 1) * stride] - v)) >> 11;
}

int32_t row_value(const uint8_t *row, int32_t sw, int32_t j, int32_t wx) {
    const int32_t v = row[j];
    return j < sw - 1 ? v * kOne + wx * (row[j + 1] - v) : v * kOne;
}

} // namespace

void resample_window(const uint8_t *src, int32_t sw, int32_t sh, uint8_t *dst, int32_t dw,
                     int32_t dh) {
    const int32_t sx = sw * kOne / dw, sy = sh * kOne / dh;
    dst[dw - 1] = src[sw - 1];
    for (int32_t r = 1; r <= dh - 2; ++r) {
        dst[r * dw + dw - 1] = static_cast<uint8_t>(along_edge(src + sw - 1, sw, sh, r * sy));
    }
    dst[(dh - 1) * dw] = src[(sh - 1) * sw];
    for (int32_t k = 1; k <= dw - 2; ++k) {
        dst[(dh - 1) * dw + k] =
            static_cast<uint8_t>(along_edge(src + (sh - 1) * sw, 1, sw, k * sx));
    }
    for (int32_t r = 0; r <= dh - 2; ++r) {
        int32_t py = (sy >> 1) - 1024 + r * sy;
        // Enlarging puts the first centre before the image: sy = 1024 gives -512, which is clamped
        // to the first row.
        py = py < 0 ? 0 : py;
        const int32_t i = py >> 11, wy = py - i * kOne;
        const uint8_t *top_row = src + i * sw;
        // The last source row is its own lower neighbour, which keeps the read inside the image.
        const uint8_t *bottom_row = i < sh - 1 ? top_row + sw : top_row;
        for (int32_t k = 0; k <= dw - 2; ++k) {
            int32_t px = (sx >> 1) - 1024 + k * sx;
            px = px < 0 ? 0 : px;
            const int32_t j = px >> 11, wx = px - j * kOne;
            const int64_t top = row_value(top_row, sw, j, wx);
            const int64_t bottom = row_value(bottom_row, sw, j, wx);
            // Both passes scale by 2048; the first shift removes one factor, and adding 1024
            // rounds the second to nearest.
            dst[r * dw + k] =
                static_cast<uint8_t>((((top * kOne + wy * (bottom - top)) >> 11) + 1024) >> 11);
        }
    }
    dst[(dh - 1) * dw + dw - 1] = src[(sh - 1) * sw + sw - 1];
}

} // namespace hcnt
