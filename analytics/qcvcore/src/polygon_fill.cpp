// Scan-line fill of a closed polygon into a 32-bit map.
#include <algorithm>

#include "qcv_geometry.h"

namespace qcv {
namespace {

// At most one crossing per edge, and at most 32 edges.
constexpr int kMaxCrossings = QCV_POLYGON_MAX_POINTS;

// Where the edge from a to b crosses row y, measured from its later point b,
// in single precision and truncated toward zero; false when it does not.
bool crossing(QPOINT a, QPOINT b, int32_t y, int32_t *x) {
    if (a.y == b.y) return false; // horizontal edges give none
    if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) return false;
    const float t = static_cast<float>(y - b.y) / static_cast<float>(a.y - b.y);
    *x = static_cast<int32_t>(static_cast<float>(b.x) + t * static_cast<float>(a.x - b.x));
    return true;
}

int row_crossings(const QCV_POLYGON &poly, int32_t y, int32_t *xs) {
    int n = 0;
    for (int32_t k = 0; k < poly.count; ++k) {
        const QPOINT a = poly.point[k == 0 ? poly.count - 1 : k - 1];
        if (crossing(a, poly.point[k], y, &xs[n])) ++n;
    }
    std::sort(xs, xs + n);
    return n;
}

void paint_span(uint32_t *row, int32_t s, int32_t e, uint32_t value, int32_t mode) {
    for (int32_t x = s; x <= e; ++x) row[x] = mode != QCV_FILL_OR ? value : row[x] | value;
}

// Pairs of crossings (c0, c1), (c2, c3), ... bound the spans; an odd last
// crossing is ignored.
void fill_row(uint32_t *row, int32_t w, const int32_t *xs, int n, uint32_t value, int32_t mode) {
    if (n == 0 || xs[0] > w - 1) return;
    for (int i = 0; i + 1 < n; i += 2) {
        const int32_t e = std::min(xs[i + 1], w - 1);
        if (xs[i + 1] >= 0) {
            const int32_t s = std::max(xs[i], 0);
            if (e >= s) paint_span(row, s, e, value, mode);
        }
        if (i + 2 < n && xs[i + 2] > w - 1) return;
    }
}

} // namespace
} // namespace qcv

extern "C" QCV_API void FillRegionWithValue(GRAYIMAGE4U *map, const QCV_POLYGON *poly,
                                            uint32_t value, int32_t mode) {
    if (poly->count <= 0 || poly->count > QCV_POLYGON_MAX_POINTS) return;
    int32_t top = poly->point[0].y;
    int32_t bottom = top;
    for (int32_t k = 1; k < poly->count; ++k) {
        top = std::min<int32_t>(top, poly->point[k].y);
        bottom = std::max<int32_t>(bottom, poly->point[k].y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, map->height - 1);
    int32_t xs[qcv::kMaxCrossings];
    for (int32_t y = top; y <= bottom; ++y) {
        const int n = qcv::row_crossings(*poly, y, xs);
        qcv::fill_row(map->data + static_cast<size_t>(y) * map->width, map->width, xs, n, value,
                      mode);
    }
}
