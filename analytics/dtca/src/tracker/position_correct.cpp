/*
 * Draws debug shapes by writing grey values straight to row * width + column.
 */
#include "tracker/position_correct.h"

namespace dtca {

// The two sides are independent: with left > right but top <= bottom, the two vertical edges are
// still drawn.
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

// Just the moving coordinate is checked, so the point itself must lie inside the image. With x = 1
// and n = 4 the right arm covers 2 to 4 and the left arm only 0.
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
