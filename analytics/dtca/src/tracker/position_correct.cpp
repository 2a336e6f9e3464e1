#include "tracker/position_correct.h"

namespace dtca {
namespace {

int16_t clamp16(int32_t v, int32_t lo, int32_t hi) {
    return static_cast<int16_t>(v < lo ? lo : (v > hi ? hi : v));
}

void collapse(int16_t *lo, int16_t *hi) {
    if (*lo >= *hi) {
        *lo = *hi = static_cast<int16_t>((*lo + *hi) / 2);
    }
}

} // namespace

void RectPointImgPositionCorrect(QRECT *rect, QPOINT *point, int32_t width, int32_t height,
                                 int32_t enable) {
    if (enable == 0) {
        return;
    }
    collapse(&rect->left, &rect->right);
    collapse(&rect->top, &rect->bottom);
    rect->left = clamp16(rect->left, 0, width - 1);
    rect->right = clamp16(rect->right, 0, width - 1);
    rect->top = clamp16(rect->top, 0, height - 1);
    rect->bottom = clamp16(rect->bottom, 0, height - 1);
    point->x = clamp16(point->x, rect->left, rect->right);
    point->y = clamp16(point->y, rect->top, rect->bottom);
}

void DrawRectGrayImg(GRAYIMAGE *image, const QRECT *r, uint8_t value) {
    uint8_t *d = image->data;
    const int32_t w = image->width;
    for (int32_t x = r->left; r->left <= r->right && x <= r->right; ++x) {
        d[r->top * w + x] = value;
        d[r->bottom * w + x] = value;
    }
    for (int32_t y = r->top; r->top <= r->bottom && y <= r->bottom; ++y) {
        d[y * w + r->left] = value;
        d[y * w + r->right] = value;
    }
}

void DrawCrossGrayImg(GRAYIMAGE *image, const QPOINT *p, uint8_t value, int32_t n) {
    uint8_t *d = image->data;
    const int32_t w = image->width;
    for (int32_t k = 1; n >= 2 && k < n; ++k) {
        if (p->x + k < w) d[p->y * w + p->x + k] = value;
        if (p->x - k >= 0) d[p->y * w + p->x - k] = value;
        if (p->y + k < image->height) d[(p->y + k) * w + p->x] = value;
        if (p->y - k >= 0) d[(p->y - k) * w + p->x] = value;
    }
}

} // namespace dtca
