// The cell grid shared by the video-exception tests and the stabiliser.
#ifndef BGFG_BGMODEL_MAS_DATA_H
#define BGFG_BGMODEL_MAS_DATA_H

#include "bgmodel/bgm_data.h"
#include "params/detector_params.h"

namespace bgfg {

constexpr int32_t kGridMax = 16;
constexpr int32_t kGridCells = kGridMax * kGridMax;
constexpr int32_t kGridBorder = 8; // pixels kept free around the grid

struct MasCell {
    QRECT rect;
    int32_t measured;
    int32_t valid;
    int32_t smallest_count; // of the three neighbour-difference counts
    int32_t match_threshold;
    int32_t accept_threshold; // early acceptance
};

struct CellRef {
    int16_t column, row;
};

struct MasData {
    BgmData *bgm;
    MasCell cells[kGridCells]; // column i, row j at 16 j + i
    CellRef list[kGridCells];
    int32_t listed;
    int32_t valid;
    int32_t to_search;
    uint32_t reference_stamp; // 0: never
};

// Even-sized cells centred on even coordinates, b pixels kept free.
struct GridGeometry {
    int32_t cell_width, cell_height, x_offset, y_offset;
};
GridGeometry BGFG_calc_grid_dimension(int32_t width, int32_t height, int32_t columns, int32_t rows,
                                      int32_t border);

// The grid as configured, clamped to 1..16 cells and the range to the grid.
struct GridRange {
    int32_t columns, rows, first_column, first_row, last_column, last_row;
};
GridRange clamp_grid(const GridParams &g);

// A cell's rectangle; false when it leaves the frame.
bool cell_rect(const GridGeometry &g, int32_t column, int32_t row, int32_t width, int32_t height,
               QRECT *out);

} // namespace bgfg

#endif
