// Integral images: cell (r, c) sums the pixels of rows < r and columns < c.
#ifndef VFD_INTEGRAL_H
#define VFD_INTEGRAL_H

#include "records.h"

namespace vfd {

// Fills the pixel sums (and the square sums when store_sq) of m_pSrc.
void VXA_VFD_Integral(const GRAY_IMAGE_S *m_pSrc, SAT_BUFF_S *m_sDst, VXA_BOOL store_sq);

// The sum of a rectangle from its four corner cells, in the cells' modular
// arithmetic: exact whenever the true sum is below 2^31.
inline int32_t cornerSum(const uint32_t *cells, int32_t p0, int32_t p1, int32_t p2, int32_t p3) {
    return static_cast<int32_t>(cells[p0] - cells[p1] - cells[p2] + cells[p3]);
}

inline int64_t cornerSum(const uint64_t *cells, int32_t p0, int32_t p1, int32_t p2, int32_t p3) {
    return static_cast<int64_t>(cells[p0] - cells[p1] - cells[p2] + cells[p3]);
}

// The sum over the box (x, y, w, h) of an integral with row offsets sumTb.
template <typename Cell>
auto boxSum(const Cell *cells, const int32_t *sumTb, int x, int y, int w, int h) {
    const int32_t p0 = x + sumTb[y];
    const int32_t p2 = x + sumTb[y + h];
    return cornerSum(cells, p0, p0 + w, p2, p2 + w);
}

} // namespace vfd

#endif
