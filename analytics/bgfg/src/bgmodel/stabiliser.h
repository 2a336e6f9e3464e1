// The image stabiliser: measures the shake of each frame against textured
// reference cells of the background, shifts the frame back, and shifts the
// model instead when the camera has moved for good.
#ifndef BGFG_BGMODEL_STABILISER_H
#define BGFG_BGMODEL_STABILISER_H

#include "bgmodel/mas_data.h"

namespace bgfg {

constexpr int32_t kSearchScopeMax = 32;
constexpr int32_t kSpiralEntries = (2 * kSearchScopeMax + 1) * (2 * kSearchScopeMax + 1);
constexpr int32_t kShakeHistory = 128;

struct SearchCell {
    int32_t cell; // index into the grid cells
    int16_t dx, dy;
    int32_t count; // difference count at that vector
    int32_t matched;
    int32_t sum_dx, sum_dy, votes;
};

struct Stabiliser {
    MM_MANAGER *mgr;
    BGFG_RESULT *result;
    MasData *mas;
    StabiliserParams params;
    SearchCell search[kGridCells];
    QPOINT spiral[kSpiralEntries];
    uint32_t same_since;      // 0: none
    uint32_t last_mean_check; // 0: none
    int32_t since_mean_check;
    int32_t found, vote_found, votes;
    QPOINT vector, previous;
    int32_t matched_count;
    CellRef matched[kGridCells];
    int32_t voted;
    int32_t shaking, moved;
    uint32_t history[kShakeHistory]; // dx in the low half, dy in the high half
    uint32_t history_count;
    double mean_dx, mean_dy, std_dx, std_dy;
    int32_t quick_luminance_tests, quick_gradient_tests, luminance_positions, gradient_positions,
        cells_searched;
    GRAYIMAGE half_reference, half_current;
};

bool BGFG_initialize_bgm_stabilizer(Stabiliser *s, MasData *mas, BGFG_RESULT *result,
                                    MM_MANAGER *mgr);
void BGFG_config_bgm_stabilizer(Stabiliser *s, const StabiliserParams *params);
void BGFG_start_bgm_stabilizer(Stabiliser *s);
void BGFG_terminate_bgm_stabilizer(Stabiliser *s);
// 1 when switched off or handled, 0 when too few valid cells exist.
int32_t BGFG_process_bgm_stabilizer(Stabiliser *s);
void BGFG_postprocess_bgm_stabilizer(Stabiliser *s);

// Steps, exposed for the tests.
void measure_reference_cells(Stabiliser *s);
void calc_motion_vector_quick(Stabiliser *s, bool gradient_mode);
void search_motion_vector(Stabiliser *s);

} // namespace bgfg

#endif
