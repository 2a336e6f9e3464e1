// Rescaling of coordinates between frame sizes.
#include <cmath>

#include "qcv_geometry.h"

namespace qcv {
namespace {

int32_t clamp_to_range(double r, int32_t to) {
    if (r >= to) return to - 1 < 0 ? 0 : to - 1;
    if (r < 0) return 0;
    return static_cast<int32_t>(r);
}

// A rescaling from one frame size to another, applied to (x, y) pairs.
struct Zoom {
    int32_t from_w, from_h, to_w, to_h;

    void apply(int16_t &x, int16_t &y) const {
        x = static_cast<int16_t>(XformZoom(x, from_w, to_w));
        y = static_cast<int16_t>(XformZoom(y, from_h, to_h));
    }
};

bool valid_count(const QCV_POLYGON &poly) {
    return poly.count > 0 && poly.count <= QCV_POLYGON_MAX_POINTS;
}

} // namespace
} // namespace qcv

using namespace qcv;

extern "C" {

QCV_API int32_t XformZoom(int32_t v, int32_t from, int32_t to) {
    // No range to scale from: the value is only kept inside the target range.
    if (from <= 0) return clamp_to_range(v, to);
    const float ratio = static_cast<float>(to) / static_cast<float>(from);
    const float p = static_cast<float>(v) * ratio;
    // Rounded half up and truncated toward zero, then clamped while still
    // wide, so that no value wraps through a 16-bit cut.
    return clamp_to_range(std::trunc(static_cast<double>(p) + 0.5), to);
}

QCV_API void QCV_POINT_XformZoom(QPOINT *p, int32_t from_w, int32_t from_h, int32_t to_w,
                                 int32_t to_h) {
    Zoom{from_w, from_h, to_w, to_h}.apply(p->x, p->y);
}

QCV_API void QCV_LINE_XformZoom(QCV_LINE *l, int32_t from_w, int32_t from_h, int32_t to_w,
                                int32_t to_h) {
    const Zoom z{from_w, from_h, to_w, to_h};
    z.apply(l->xs, l->ys);
    z.apply(l->xe, l->ye);
}

QCV_API void QCV_RECT_XformZoom(QRECT *r, int32_t from_w, int32_t from_h, int32_t to_w,
                                int32_t to_h) {
    const Zoom z{from_w, from_h, to_w, to_h};
    z.apply(r->left, r->top);
    z.apply(r->right, r->bottom);
}

QCV_API void QCV_POLYGON_XformZoom(QCV_POLYGON *poly, int32_t from_w, int32_t from_h, int32_t to_w,
                                   int32_t to_h) {
    if (!valid_count(*poly)) return;
    const Zoom z{from_w, from_h, to_w, to_h};
    for (int32_t i = 0; i < poly->count; ++i) z.apply(poly->point[i].x, poly->point[i].y);
}

} // extern "C"
