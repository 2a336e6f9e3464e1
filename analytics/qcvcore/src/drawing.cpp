// Rectangles and circles drawn into pixel buffers.
#include <cstring>

#include "qcv_color.h"

namespace qcv {
namespace {

// A pixel buffer of bpp-byte pixels with a row stride in bytes.
struct Canvas {
    uint8_t *pixels;
    int32_t stride;
    const void *value;
    int32_t bpp;

    void put(int32_t x, int32_t y) const {
        std::memcpy(pixels + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * bpp,
                    value, bpp);
    }
    void span(int32_t x0, int32_t x1, int32_t y) const {
        for (int32_t x = x0; x <= x1; ++x) put(x, y);
    }
};

// Rows top and bottom from left to right, then columns left and right.
void outline(const Canvas &c, const QRECT &r) {
    c.span(r.left, r.right, r.top);
    c.span(r.left, r.right, r.bottom);
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        c.put(r.left, y);
        c.put(r.right, y);
    }
}

void filled(const Canvas &c, const QRECT &r) {
    for (int32_t y = r.top; y <= r.bottom; ++y) c.span(r.left, r.right, y);
}

// The canvas limited to width x height.
struct ClippedCanvas {
    Canvas c;
    int32_t width, height;

    bool row_inside(int32_t y) const { return y >= 0 && y < height; }
    void put(int32_t x, int32_t y) const {
        if (row_inside(y) && x >= 0 && x < width) c.put(x, y);
    }
    void span(int32_t x0, int32_t x1, int32_t y) const {
        if (!row_inside(y)) return;
        if (x0 < 0) x0 = 0;
        if (x1 > width - 1) x1 = width - 1;
        if (x0 <= x1) c.span(x0, x1, y);
    }
};

void circle_step(const ClippedCanvas &cv, int32_t cx, int32_t cy, int32_t x, int32_t y, bool fill) {
    if (fill) {
        cv.span(cx - x, cx + x, cy - y);
        cv.span(cx - x, cx + x, cy + y);
        cv.span(cx - y, cx + y, cy - x);
        cv.span(cx - y, cx + y, cy + x);
        return;
    }
    const int32_t pts[8][2] = {{x, y}, {-x, y}, {x, -y}, {-x, -y},
                               {y, x}, {-y, x}, {y, -x}, {-y, -x}};
    for (const auto &p : pts) cv.put(cx + p[0], cy + p[1]);
}

} // namespace
} // namespace qcv

using namespace qcv;

extern "C" {

QCV_API void DrawRect(RGBIMAGE *img, const QRECT *r, const uint8_t bgr[3]) {
    outline(Canvas{img->data, img->width * 3, bgr, 3}, *r);
}

QCV_API void QCV_RectImage(uint8_t *pixels, int32_t /*width*/, int32_t /*height*/, int32_t stride,
                           const QRECT *r, const void *value, int32_t bpp, int32_t fill) {
    const Canvas c{pixels, stride, value, bpp};
    if (fill != 0)
        filled(c, *r);
    else
        outline(c, *r);
}

QCV_API void QCV_CircleImage(uint8_t *pixels, int32_t width, int32_t height, int32_t stride,
                             int32_t cx, int32_t cy, int32_t radius, const void *value, int32_t bpp,
                             int32_t fill) {
    if (radius < 0) return;
    const ClippedCanvas cv{Canvas{pixels, stride, value, bpp}, width, height};
    // Midpoint circle with an integer error term.
    int32_t x = 0, y = radius, e = 0, t = 2 * radius - 1;
    while (x <= y) {
        circle_step(cv, cx, cy, x, y, fill != 0);
        e += 2 * x + 1;
        ++x;
        if (e > 0) {
            --y;
            e -= t;
            t -= 2;
        }
    }
}

QCV_API void GRAYIMAGE_set_onrc(GRAYIMAGE *img, const QRECT *r, int32_t value) {
    const uint8_t v = static_cast<uint8_t>(value & 0xFF);
    filled(Canvas{img->data, img->width, &v, 1}, *r);
}

} // extern "C"
