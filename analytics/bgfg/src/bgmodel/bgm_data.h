// Data shared by the modules of the background-model stage.
#ifndef BGFG_BGMODEL_BGM_DATA_H
#define BGFG_BGMODEL_BGM_DATA_H

#include "result/result.h"

namespace bgfg {

struct BgmData {
    DetData *detdata;
    int32_t working_ratio;   // percent of pixels whose model is working
    int32_t mean_background; // mean background luminance
    int32_t translate_model; // shift the model by translate_vector this frame
    int32_t camera_shaking;
    QPOINT translate_vector;
    int32_t update_model;    // update the model after this frame
    GRAYIMAGE raw_luminance; // unsmoothed copy, or the blur test's smoothed one
    GRAYIMAGE sharpness_work;
    int32_t sharpness_result[3]; // gradient ratio, sharpness, (unused)
};

bool BGFG_BGMDATA_create(BgmData *d, int32_t width, int32_t height, MM_MANAGER *mgr);
void BGFG_BGMDATA_clear(BgmData *d);
void BGFG_BGMDATA_destroy(BgmData *d, MM_MANAGER *mgr);

// Pixel state map bits.
constexpr uint8_t kStateForeground = 0x03;
constexpr uint8_t kStateWorking = 0x04;
constexpr uint8_t kStateMovingMark = 0x20;
constexpr uint8_t kStateHoldMark = 0x40;
constexpr uint8_t kStateKeepOnMatch = 0x9C; // clears foreground and marks

// Frames from the previous processed frame to this one.
inline int32_t frame_step(const BGFG_RESULT *r) {
    return static_cast<int32_t>(r->stamp - r->previous_stamp);
}

} // namespace bgfg

#endif
