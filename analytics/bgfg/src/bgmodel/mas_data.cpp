/*
 * Lays the cell grid over a frame: the configured grid is clamped, then sized and centred, and
 * each cell becomes a pixel rectangle, with no state kept between calls.
 */
#include "bgmodel/mas_data.h"

namespace bgfg {
namespace {
int32_t clamp32(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
} // namespace

GridGeometry BGFG_calc_grid_dimension(int32_t width, int32_t height, int32_t columns, int32_t rows,
                                      int32_t border) {
    GridGeometry g;
    // Dividing by twice the count and doubling rounds down to an even size: width 642, 16 columns
    // and border 8 give 626 / 32 = 19, so 38.
    g.cell_width = ((width - 2 * border) / (2 * columns)) * 2;
    g.cell_height = ((height - 2 * border) / (2 * rows)) * 2;
    g.x_offset = ((width - g.cell_width * columns) / 2) & ~1;
    g.y_offset = ((height - g.cell_height * rows) / 2) & ~1;
    return g;
}

GridRange clamp_grid(const GridParams &g) {
    GridRange r;
    r.columns = clamp32(g.columns, 1, kGridMax);
    r.rows = clamp32(g.rows, 1, kGridMax);
    r.first_column = clamp32(g.first_column, 0, r.columns - 1);
    r.last_column = clamp32(g.last_column, 0, r.columns - 1);
    r.first_row = clamp32(g.first_row, 0, r.rows - 1);
    r.last_row = clamp32(g.last_row, 0, r.rows - 1);
    return r;
}

bool cell_rect(const GridGeometry &g, int32_t column, int32_t row, int32_t width, int32_t height,
               QRECT *out) {
    const int32_t x0 = column * g.cell_width + g.x_offset;
    const int32_t y0 = row * g.cell_height + g.y_offset;
    const int32_t x1 = x0 + g.cell_width - 1;
    const int32_t y1 = y0 + g.cell_height - 1;
    *out = QRECT{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
                 static_cast<int16_t>(y1)};
    // Edges are inclusive, so a zero-sized cell ends before it starts and is refused; out is
    // written either way.
    return x0 >= 0 && y0 >= 0 && x1 < width && y1 < height && x1 >= x0 && y1 >= y0;
}

} // namespace bgfg
