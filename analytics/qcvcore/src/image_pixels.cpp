// Pixel access, per-pixel operators and the image-size classes.
#include <cstring>

#include "pool_bytes.h"
#include "qcv_image.h"

namespace qcv {
namespace {

constexpr uint8_t kOn = 255;

size_t index_of(int32_t width, int32_t x, int32_t y) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

// Pixels an operator walks: the destination's width by height.
template <class Img>
size_t pixels(const Img &dst) {
    return held(buffer_bytes(dst.width, dst.height, 1));
}

// dst[i] := rule(src[i]) over the destination's pixels.
template <class Src, class Rule>
void map_pixels(const Src *src, GRAYIMAGE *dst, Rule rule) {
    const size_t n = pixels(*dst);
    for (size_t i = 0; i < n; ++i) dst->data[i] = rule(src->data[i], i);
}

uint8_t scaled(int16_t v, float factor) {
    const float f = static_cast<float>(v) * factor;
    if (!(f > 0.0f)) return 0; // also NaN
    if (f >= 255.0f) return 255;
    return static_cast<uint8_t>(static_cast<int32_t>(f));
}

// Pixel counts of the standard frames that bound the size classes.
constexpr int64_t kD1 = 720 * 576;
constexpr int64_t kD1Narrow = 704 * 576;
constexpr int64_t kCif = 352 * 288;
constexpr int64_t kQcif = 176 * 144;

} // namespace
} // namespace qcv

using namespace qcv;

extern "C" {

QCV_API uint8_t GRAYIMAGE_get_pixel_val(const GRAYIMAGE *img, int32_t x, int32_t y) {
    return img->data[index_of(img->width, x, y)];
}

QCV_API void GRAYIMAGE_set_pixel_val(GRAYIMAGE *img, int32_t x, int32_t y, int32_t value) {
    img->data[index_of(img->width, x, y)] = static_cast<uint8_t>(value & 0xFF);
}

QCV_API uint32_t GRAYIMAGE4U_get_pixel_val(const GRAYIMAGE4U *img, int32_t x, int32_t y) {
    return img->data[index_of(img->width, x, y)];
}

QCV_API void RGBIMAGE_get_pixel_val(const RGBIMAGE *img, int32_t x, int32_t y, uint8_t bgr[3]) {
    std::memcpy(bgr, img->data + 3 * index_of(img->width, x, y), 3);
}

QCV_API void RGBIMAGE_set_pixel_val(RGBIMAGE *img, int32_t x, int32_t y, const uint8_t bgr[3]) {
    std::memcpy(img->data + 3 * index_of(img->width, x, y), bgr, 3);
}

QCV_API void GRAYIMAGE_cloneb(const GRAYIMAGE *src, GRAYIMAGE *dst) {
    map_pixels(src, dst, [](uint8_t v, size_t) { return v != 0 ? kOn : 0; });
}

QCV_API void GRAYIMAGE_binary(GRAYIMAGE *img, int32_t threshold, int32_t value) {
    const uint8_t on = static_cast<uint8_t>(value & 0xFF);
    map_pixels(img, img, [=](uint8_t v, size_t) { return v <= threshold ? 0 : on; });
}

QCV_API void GRAYIMAGE_threshold1(const GRAYIMAGE *src, GRAYIMAGE *dst, int32_t threshold) {
    map_pixels(src, dst, [=](uint8_t v, size_t) { return v >= threshold ? kOn : 0; });
}

QCV_API void GRAYIMAGE_threshold2(const GRAYIMAGE *src, GRAYIMAGE *dst, int32_t threshold) {
    map_pixels(src, dst, [=](uint8_t v, size_t) { return v < threshold ? kOn : 0; });
}

QCV_API void GRAYIMAGE2_threshold(const GRAYIMAGE2 *src, GRAYIMAGE *dst, int32_t threshold) {
    map_pixels(src, dst, [=](int16_t v, size_t) { return v >= threshold ? kOn : 0; });
}

QCV_API void GRAYIMAGE2_threshold2(const GRAYIMAGE2 *src, GRAYIMAGE *dst,
                                   const GRAYIMAGE *threshold) {
    const uint8_t *t = threshold->data;
    map_pixels(src, dst, [=](int16_t v, size_t i) { return v >= t[i] ? kOn : 0; });
}

QCV_API void GRAYIMAGE2_scale(const GRAYIMAGE2 *src, GRAYIMAGE *dst, float factor) {
    map_pixels(src, dst, [=](int16_t v, size_t) { return scaled(v, factor); });
}

QCV_API int32_t CheckImageFormat(int32_t width, int32_t height) {
    if (width % 2 != 0 || height % 2 != 0) return 0;
    const int64_t p = static_cast<int64_t>(width) * height;
    if (p > kD1) return 1;
    if (p == kD1 || p == kD1Narrow) return 2;
    if (p > kCif) return 3;
    if (p == kCif) return 4;
    if (p > kQcif) return 5;
    if (p == kQcif) return 6;
    return 7;
}

} // extern "C"
