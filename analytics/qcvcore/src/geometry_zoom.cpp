// Rescaling of coordinates between frame sizes.
#include <cmath>

#include "qcv_geometry.h"

namespace qcv {
namespace {

int32_t clamp_to_range(double r, int32_t to)
{
    if (r >= to) return to - 1 < 0 ? 0 : to - 1;
    if (r < 0) return 0;
    return static_cast<int32_t>(r);
}

int16_t zoom16(int16_t v, int32_t from, int32_t to) { return static_cast<int16_t>(XformZoom(v, from, to)); }

bool valid_count(const QCV_POLYGON& poly) { return poly.count > 0 && poly.count <= QCV_POLYGON_MAX_POINTS; }

} // namespace
} // namespace qcv

using namespace qcv;

extern "C" {

QCV_API int32_t XformZoom(int32_t v, int32_t from, int32_t to)
{
    // No range to scale from: the value is only kept inside the target range.
    if (from <= 0) return clamp_to_range(v, to);
    const float ratio = static_cast<float>(to) / static_cast<float>(from);
    const float p = static_cast<float>(v) * ratio;
    // Rounded half up and truncated toward zero, then clamped while still
    // wide, so that no value wraps through a 16-bit cut.
    return clamp_to_range(std::trunc(static_cast<double>(p) + 0.5), to);
}

QCV_API void QCV_POINT_XformZoom(QPOINT* p, int32_t from_w, int32_t from_h, int32_t to_w, int32_t to_h)
{
    p->x = zoom16(p->x, from_w, to_w);
    p->y = zoom16(p->y, from_h, to_h);
}

QCV_API void QCV_LINE_XformZoom(QCV_LINE* l, int32_t from_w, int32_t from_h, int32_t to_w, int32_t to_h)
{
    l->xs = zoom16(l->xs, from_w, to_w);
    l->ys = zoom16(l->ys, from_h, to_h);
    l->xe = zoom16(l->xe, from_w, to_w);
    l->ye = zoom16(l->ye, from_h, to_h);
}

QCV_API void QCV_RECT_XformZoom(QRECT* r, int32_t from_w, int32_t from_h, int32_t to_w, int32_t to_h)
{
    r->left = zoom16(r->left, from_w, to_w);
    r->top = zoom16(r->top, from_h, to_h);
    r->right = zoom16(r->right, from_w, to_w);
    r->bottom = zoom16(r->bottom, from_h, to_h);
}

QCV_API void QCV_POLYGON_XformZoom(QCV_POLYGON* poly, int32_t from_w, int32_t from_h, int32_t to_w, int32_t to_h)
{
    if (!valid_count(*poly)) return;
    for (int32_t i = 0; i < poly->count; ++i) QCV_POINT_XformZoom(&poly->point[i], from_w, from_h, to_w, to_h);
}

} // extern "C"
