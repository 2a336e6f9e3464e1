// The detector's result record, its region set and the per-frame data that
// the stages share.
#ifndef BGFG_RESULT_RESULT_H
#define BGFG_RESULT_RESULT_H

#include "bgfg.h"

namespace bgfg {

// Scene status phases of the shared data; the low nibble marks a running
// stability timer.
constexpr int32_t kStatusLearning = 0x10;
constexpr int32_t kStatusWorking = 0x20;
constexpr int32_t kStatusPhaseMask = 0xF0;
constexpr int32_t kStatusTimerMask = 0x0F;

// Who computed this frame's current gradient and gradient-foreground codes.
constexpr int32_t kGradientByMatch = 2;
constexpr int32_t kGradientByStabiliser = 3;
constexpr int32_t kGradFgByStabiliser = 4;
constexpr int32_t kGradFgBySceneChange = 5;

constexpr int32_t kRectSetSize = 64;

// Data of one frame shared by the stages (BGFG_DETDATA).
struct DetData {
    int32_t scene_status;
    int32_t previous_scene_status;
    int32_t theta_i_max;
    int32_t theta_i_min;
    int32_t base_edge_threshold;
    int32_t edge_threshold_copy;
    int32_t edge_threshold; // of this frame
    int32_t edge_region;
    int32_t gradient_flag;
    int32_t gradfg_flag;
    int32_t smoothed;
    int32_t foreground_pixels;
    int32_t foreground_percent;
    int32_t region_area;
    int32_t region_percent;
    int32_t light_suppressed_area;
    QRECT rects[kRectSetSize]; // x0 (left) = -1 marks an empty entry
};

void BGFG_RESULT_init(BGFG_RESULT *r, int32_t width, int32_t height);
void BGFG_RESULT_clear(BGFG_RESULT *r);
void BGFG_RESULT_term(BGFG_RESULT *r, MM_MANAGER *mgr);

void BGFG_DETECTED_REGION_SET_clear(BGFG_DETECTED_REGION_SET *set);
void BGFG_DETECTED_REGION_clear(BGFG_DETECTED_REGION *region);
// Slot 1..62, or 0 when the set is full.
int32_t BGFG_DETECTED_REGION_SET_alloc(BGFG_DETECTED_REGION_SET *set);
// Slots outside 1..62 or already free are ignored.
void BGFG_DETECTED_REGION_SET_free(BGFG_DETECTED_REGION_SET *set, int32_t slot);
// 1 when no slot can be handed out.
int32_t BGFG_DETECTED_REGION_SET_is_empty(const BGFG_DETECTED_REGION_SET *set);
void SMODULE_SPECIAL_DATA_clear(SMODULE_SPECIAL_DATA *data);
void BGFG_DETDATA_clear(DetData *d);

int32_t calc_rgs_area(const BGFG_DETECTED_REGION_SET *set);
int32_t calc_rgs_area_real(const BGFG_DETECTED_REGION_SET *set);
// 1 when the region's pixel count equals its labelled pixels in its box.
int32_t check_region_fgnum(const BGFG_DETECTED_REGION_SET *set, const GRAYIMAGE *labels,
                           int32_t slot);

// Consistency probes for debugging; nothing calls them and they hold.
int32_t check_regionset_consistency(const BGFG_DETECTED_REGION_SET *set);
int32_t check_fgpix_consistency();

// The result record that holds a region set.
inline BGFG_RESULT *result_of(BGFG_DETECTED_REGION_SET *set) {
    return reinterpret_cast<BGFG_RESULT *>(reinterpret_cast<uint8_t *>(set) -
                                           offsetof(BGFG_RESULT, regions));
}

} // namespace bgfg

#endif
