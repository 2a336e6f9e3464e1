// Shifting an image by a vector: new(x, y) = old(x + dx, y + dy), zero
// (an all-zero element) where that lies outside. |dx| < width and
// |dy| < height.
#ifndef BGFG_BGMODEL_TRANSLATE_H
#define BGFG_BGMODEL_TRANSLATE_H

#include <cstring>

#include "qcvcore.h"

namespace bgfg {

template <typename Element>
void translate_elements(Element *data, int32_t width, int32_t height, QPOINT v) {
    const int32_t dx = v.x, dy = v.y;
    if (dx <= -width || dx >= width || dy <= -height || dy >= height) {
        memset(static_cast<void *>(data), 0, sizeof(Element) * static_cast<size_t>(width * height));
        return;
    }
    const int32_t n = width * height;
    const int32_t s = width * dy + dx;
    if (s > 0) {
        memmove(static_cast<void *>(data), data + s, sizeof(Element) * static_cast<size_t>(n - s));
    } else if (s < 0) {
        memmove(static_cast<void *>(data - s), data, sizeof(Element) * static_cast<size_t>(n + s));
    }
    if (dy > 0) {
        memset(static_cast<void *>(data + (height - dy) * width), 0,
               sizeof(Element) * static_cast<size_t>(dy * width));
    } else if (dy < 0) {
        memset(static_cast<void *>(data), 0, sizeof(Element) * static_cast<size_t>(-dy * width));
    }
    if (dx != 0) {
        const int32_t first = dx > 0 ? width - dx : 0;
        const int32_t count = dx > 0 ? dx : -dx;
        for (int32_t r = 0; r < height; ++r) {
            memset(static_cast<void *>(data + r * width + first), 0,
                   sizeof(Element) * static_cast<size_t>(count));
        }
    }
}

// The same shift for pixels not held as one array of elements: Pixels has
// copy(to, from), which sets pixel to to pixel from, and clear(at, count),
// which zeroes count pixels from pixel at.
template <typename Pixels>
void translate_pixels(const Pixels &px, int32_t width, int32_t height, QPOINT v) {
    const int32_t dx = v.x, dy = v.y;
    const int32_t n = width * height;
    if (dx <= -width || dx >= width || dy <= -height || dy >= height) {
        px.clear(0, n);
        return;
    }
    const int32_t s = width * dy + dx;
    if (s > 0) {
        for (int32_t i = 0; i < n - s; ++i) {
            px.copy(i, i + s);
        }
    } else if (s < 0) {
        for (int32_t i = n - 1; i >= -s; --i) {
            px.copy(i, i + s);
        }
    }
    if (dy > 0) {
        px.clear((height - dy) * width, dy * width);
    } else if (dy < 0) {
        px.clear(0, -dy * width);
    }
    if (dx != 0) {
        const int32_t first = dx > 0 ? width - dx : 0;
        const int32_t count = dx > 0 ? dx : -dx;
        for (int32_t r = 0; r < height; ++r) {
            px.clear(r * width + first, count);
        }
    }
}

inline void translate_image_i(GRAYIMAGE *img, QPOINT v) {
    translate_elements(img->data, img->width, img->height, v);
}
inline void translate_image_i2(GRAYIMAGE2 *img, QPOINT v) {
    translate_elements(img->data, img->width, img->height, v);
}

} // namespace bgfg

#endif
