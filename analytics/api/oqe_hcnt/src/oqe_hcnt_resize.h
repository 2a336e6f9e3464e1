// Bilinear resizing of a luminance plane in 16.16 fixed point.
#ifndef OQE_HCNT_RESIZE_H
#define OQE_HCNT_RESIZE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace oqe_hcnt {

// Source index and weight (0..65536 of the next pixel) per destination
// column or row.
struct ResizeAxis {
    std::vector<int32_t> index;
    std::vector<uint32_t> weight;
};

// The axis from a source of n pixels (at least 2) to m; index at most n - 2.
void build_axis(int32_t n, int32_t m, ResizeAxis &axis);

// Resizes src (sw x sh bytes, rows of sw bytes, both at least 2) into dst
// (dw x dh bytes) with the tables of build_axis.
void resize_plane(const uint8_t *src, int32_t sw, const ResizeAxis &cols, const ResizeAxis &rows,
                  uint8_t *dst, int32_t dw, int32_t dh);

} // namespace oqe_hcnt

#endif
