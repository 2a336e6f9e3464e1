// Copies between rows of 3-byte pixels and plane 0 of an image.
#include <cstring>

#include "qcv_color.h"

namespace qcv {
namespace {

constexpr size_t kPixel = 3;

void dib_to_image(const uint8_t *dib, int32_t src_width, int32_t step, QCVIMAGE *dst,
                  bool bottom_up) {
    const int32_t w = dst->width;
    const int32_t h = dst->height;
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t *row = dib + static_cast<size_t>(y) * step * src_width * kPixel;
        uint8_t *out = dst->plane[0] + static_cast<size_t>(bottom_up ? h - 1 - y : y) * w * kPixel;
        for (int32_t x = 0; x < w; ++x)
            std::memcpy(out + x * kPixel, row + static_cast<size_t>(x) * step * kPixel, kPixel);
    }
}

void image_to_dib(const QCVIMAGE *src, uint8_t *dib, bool bottom_up) {
    const size_t row_bytes = static_cast<size_t>(src->width) * kPixel;
    for (int32_t y = 0; y < src->height; ++y) {
        const int32_t to = bottom_up ? src->height - 1 - y : y;
        std::memcpy(dib + to * row_bytes, src->plane[0] + y * row_bytes, row_bytes);
    }
}

} // namespace
} // namespace qcv

extern "C" {

QCV_API void convert_dib_to_image(const uint8_t *dib, int32_t src_width, int32_t step,
                                  QCVIMAGE *dst) {
    qcv::dib_to_image(dib, src_width, step, dst, false);
}

QCV_API void convert_dib_to_image_neg(const uint8_t *dib, int32_t src_width, int32_t step,
                                      QCVIMAGE *dst) {
    qcv::dib_to_image(dib, src_width, step, dst, true);
}

QCV_API void convert_image_to_dib(const QCVIMAGE *src, uint8_t *dib) {
    qcv::image_to_dib(src, dib, false);
}

QCV_API void convert_image_to_dib_neg(const QCVIMAGE *src, uint8_t *dib) {
    qcv::image_to_dib(src, dib, true);
}

} // extern "C"
