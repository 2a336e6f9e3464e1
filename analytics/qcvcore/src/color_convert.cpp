// Colour conversions of 3-byte B, G, R pixels and of YV12 frames.
#include <algorithm>

#include "pool_bytes.h"
#include "qcv_color.h"

namespace qcv {
namespace {

struct Bgr {
    int32_t b, g, r;
};

Bgr bgr_at(const uint8_t *p) { return Bgr{p[0], p[1], p[2]}; }

// BT.601 studio range in 16.16 fixed point: Y 16..235, U and V 16..240.
uint8_t luma(Bgr c) {
    return static_cast<uint8_t>((6423 * c.b + 33030 * c.g + 16842 * c.r + 1048576) >> 16);
}
uint8_t chroma_u(Bgr c) {
    return static_cast<uint8_t>((28770 * c.b - 19071 * c.g - 9699 * c.r + 8388608) >> 16);
}
uint8_t chroma_v(Bgr c) {
    return static_cast<uint8_t>((28770 * c.r - 24117 * c.g - 4653 * c.b + 8388608) >> 16);
}

// Calls visit(row, column, pixel) for each destination position, reading
// source pixel (c * col_step, r * row_step) of a source col_step * width wide.
template <class Visit>
void walk_source(const RGBIMAGE *src, int32_t col_step, int32_t row_step, int32_t width,
                 int32_t height, Visit visit) {
    const size_t row_bytes = static_cast<size_t>(col_step) * row_step * width * 3;
    for (int32_t r = 0; r < height; ++r) {
        const uint8_t *row = src->data + r * row_bytes;
        for (int32_t c = 0; c < width; ++c)
            visit(r, c, row + static_cast<size_t>(c) * col_step * 3);
    }
}

bool hsv_of(Bgr c, HSVPIXEL *out) {
    const int32_t mx = std::max({c.b, c.g, c.r});
    const int32_t mn = std::min({c.b, c.g, c.r});
    if (mx == 0 || mx == mn) return false; // no hue: the entry keeps its content
    const int32_t d = mx - mn;
    int32_t hue;
    if (c.r == mx)
        hue = (c.g - c.b) * 60 / d;
    else if (c.g == mx)
        hue = (c.b - c.r) * 60 / d + 120;
    else
        hue = (c.r - c.g) * 60 / d + 240;
    if (hue < 0) hue += 360;
    *out = HSVPIXEL{static_cast<uint16_t>(hue), static_cast<uint8_t>(d * 100 / mx),
                    static_cast<uint8_t>(mx)};
    return true;
}

// What one U, V pair adds to the luminance of its 2 x 2 block. The shifts
// are arithmetic: negative terms round toward minus infinity.
struct Chroma {
    int32_t b, g, r;
};

Chroma chroma_offsets(int32_t U, int32_t V) {
    const int32_t u = U - 128;
    const int32_t v = V - 128;
    return Chroma{(1814 * u) >> 10, (731 * v + 352 * u) >> 10, (1436 * V - 183808) >> 10};
}

uint8_t clamp255(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The source plane 0 as a pixel header, when the source converts at all.
bool bgr_source(const QCVIMAGE *src, RGBIMAGE *view) {
    if (src->valid == 0 || src->kind != QCVIMAGE_KIND_BGR) return false;
    *view = RGBIMAGE{src->width, src->height, src->plane[0], {0, 0, 0}};
    return true;
}

// A destination that reads no further than the source holds.
template <class Dst>
bool fits(const RGBIMAGE &src, const Dst *dst, int32_t step) {
    return int64_t{dst->width} * step <= src.width && int64_t{dst->height} * step <= src.height;
}

template <class Dst, class Convert>
void colorxform(const QCVIMAGE *src, Dst *dst, int32_t step, Convert convert) {
    RGBIMAGE view;
    if (!bgr_source(src, &view) || !fits(view, dst, step)) return;
    convert(&view, step, step, dst);
    dst->tag[0] = src->tag[0];
    dst->tag[1] = src->tag[1];
}

} // namespace
} // namespace qcv

using namespace qcv;

extern "C" {

QCV_API void convert_image_rgb2yuv(const RGBIMAGE *src, int32_t col_step, int32_t row_step,
                                   YUVIMAGE422 *dst) {
    const int32_t w = dst->width;
    // With an odd width the even columns give more chroma samples than the
    // planes hold; conversion stops filling them at their size.
    const int64_t chroma_size = held(buffer_bytes(w, dst->height, 1)) / 2;
    int64_t k = 0;
    walk_source(src, col_step, row_step, w, dst->height,
                [&](int32_t r, int32_t c, const uint8_t *p) {
                    const Bgr px = bgr_at(p);
                    dst->y[static_cast<size_t>(r) * w + c] = luma(px);
                    if (c % 2 != 0 || k >= chroma_size) return;
                    dst->u[k] = chroma_u(px);
                    dst->v[k] = chroma_v(px);
                    ++k;
                });
}

QCV_API void convert_image_rgb2hsv(const RGBIMAGE *src, int32_t col_step, int32_t row_step,
                                   HSVIMAGE *dst) {
    const int32_t w = dst->width;
    walk_source(src, col_step, row_step, w, dst->height,
                [&](int32_t r, int32_t c, const uint8_t *p) {
                    hsv_of(bgr_at(p), &dst->data[static_cast<size_t>(r) * w + c]);
                });
}

QCV_API void QCVIMAGE_colorxform_2yuv422(const QCVIMAGE *s, YUVIMAGE422 *d) {
    colorxform(s, d, 1, convert_image_rgb2yuv);
}
QCV_API void QCVIMAGE_colorxform_2yuv422_downsample(const QCVIMAGE *s, YUVIMAGE422 *d) {
    colorxform(s, d, 2, convert_image_rgb2yuv);
}
QCV_API void QCVIMAGE_colorxform_2hsv(const QCVIMAGE *s, HSVIMAGE *d) {
    colorxform(s, d, 1, convert_image_rgb2hsv);
}
QCV_API void QCVIMAGE_colorxform_2hsv_downsample(const QCVIMAGE *s, HSVIMAGE *d) {
    colorxform(s, d, 2, convert_image_rgb2hsv);
}
QCV_API void QCVIMAGE_colorxform(const QCVIMAGE * /*src*/, QCVIMAGE * /*dst*/) {}

QCV_API void RGBIMAGE_downsample(const RGBIMAGE *src, int32_t col_step, int32_t row_step,
                                 RGBIMAGE *dst) {
    const int32_t w = dst->width;
    walk_source(src, col_step, row_step, w, dst->height,
                [&](int32_t r, int32_t c, const uint8_t *p) {
                    uint8_t *out = dst->data + (static_cast<size_t>(r) * w + c) * 3;
                    out[0] = p[0];
                    out[1] = p[1];
                    out[2] = p[2];
                });
}

QCV_API void QCV_YV12ToRGB24(const uint8_t *yv12, uint8_t *bgr, int32_t width, int32_t height) {
    const size_t luma_size = static_cast<size_t>(width) * height;
    const uint8_t *vplane = yv12 + luma_size;
    const uint8_t *uplane = yv12 + luma_size * 5 / 4;
    const int32_t half_w = width / 2;
    for (int32_t by = 0; by < height / 2; ++by) {
        for (int32_t bx = 0; bx < half_w; ++bx) {
            const size_t c = static_cast<size_t>(by) * half_w + bx;
            const Chroma d = chroma_offsets(uplane[c], vplane[c]);
            for (int32_t y = 2 * by; y < 2 * by + 2; ++y)
                for (int32_t x = 2 * bx; x < 2 * bx + 2; ++x) {
                    const size_t i = static_cast<size_t>(y) * width + x;
                    const int32_t luma_v = yv12[i];
                    uint8_t *out = bgr + i * 3;
                    out[0] = clamp255(luma_v + d.b);
                    out[1] = clamp255(luma_v - d.g);
                    out[2] = clamp255(luma_v + d.r);
                }
        }
    }
}

} // extern "C"
