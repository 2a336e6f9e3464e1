/*
 * Shrinks or enlarges a byte plane using integer arithmetic per pixel. build_axis works out one
 * table for columns and one for rows, and resize_plane blends four neighbouring pixels through
 * them. The tables must match the plane sizes passed in, since resize_plane checks no index.
 */
#include "oqe_hcnt_resize.h"

namespace oqe_hcnt {
namespace {

constexpr uint32_t kOne = 65536;
constexpr uint32_t kRound =
    256; // 256, not half of kOne: the channel's resized frames are defined so

// The sum peaks at 65536 x 255 + 256, well inside 32 bits. Halfway between 10 and 11 gives 10, as
// the small rounding term hardly lifts the result.
uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    return ((kOne - w) * a + w * b + kRound) >> 16;
}

} // namespace

void build_axis(int32_t n, int32_t m, ResizeAxis &axis) {
    axis.index.resize(static_cast<size_t>(m));
    axis.weight.resize(static_cast<size_t>(m));
    const double step = static_cast<double>(n) * 65536.0 / m;
    for (int32_t x = 0; x < m; ++x) {
        const auto f = static_cast<int32_t>(x * step + 0.5);
        int32_t i = f >> 16;
        // Keeps index + 1 inside the source. For n = 4 and m = 8, x = 7 lands at 3.5: the index
        // drops to 2 and the weight of 1.5 is capped at 1, which selects pixel 3.
        if (i >= n - 1) i = n - 2;
        const int64_t u = static_cast<int64_t>(f) - (static_cast<int64_t>(i) << 16);
        axis.index[static_cast<size_t>(x)] = i;
        axis.weight[static_cast<size_t>(x)] = static_cast<uint32_t>(u > kOne ? kOne : u);
    }
}

void resize_plane(const uint8_t *src, int32_t sw, const ResizeAxis &cols, const ResizeAxis &rows,
                  uint8_t *dst, int32_t dw, int32_t dh) {
    for (int32_t y = 0; y < dh; ++y) {
        const uint8_t *row =
            src + static_cast<size_t>(rows.index[static_cast<size_t>(y)]) * static_cast<size_t>(sw);
        const uint32_t v = rows.weight[static_cast<size_t>(y)];
        uint8_t *out = dst + static_cast<size_t>(y) * static_cast<size_t>(dw);
        for (int32_t x = 0; x < dw; ++x) {
            const uint8_t *p = row + cols.index[static_cast<size_t>(x)];
            const uint32_t u = cols.weight[static_cast<size_t>(x)];
            const uint32_t top = blend(p[0], p[1], u);
            const uint32_t bottom = blend(p[sw], p[sw + 1], u);
            out[x] = static_cast<uint8_t>(blend(top, bottom, v));
        }
    }
}

} // namespace oqe_hcnt
