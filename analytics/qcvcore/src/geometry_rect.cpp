// Rectangle and point operations of the trackers and detectors.
#include <algorithm>

#include "qcv_geometry.h"

extern "C" {

QCV_API void QRECT_and(const QRECT *a, const QRECT *b, QRECT *out) {
    *out = QRECT{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
}

QCV_API void QRECT_or(const QRECT *a, const QRECT *b, QRECT *out) {
    *out = QRECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                 std::max(a->bottom, b->bottom)};
}

QCV_API void QRECT_limit(QRECT *r, const QRECT *limit) { QRECT_and(r, limit, r); }

QCV_API int32_t QRECT_point(const QRECT *r, int32_t x, int32_t y) {
    return r->left <= x && x <= r->right && r->top <= y && y <= r->bottom ? 1 : 0;
}

QCV_API void QPOINT_limit(QPOINT *p, const QRECT *r) {
    // Lower bound first, so that an inverted rectangle's right and bottom win.
    p->x = std::max(p->x, r->left);
    if (p->x > r->right) p->x = r->right;
    p->y = std::max(p->y, r->top);
    if (p->y > r->bottom) p->y = r->bottom;
}

} // extern "C"
