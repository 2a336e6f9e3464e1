// The head detector behind the detector layer: configuration with the
// radius maps, and the per-frame stages (smoothing, frame difference,
// dilation, head finding, head mask, history).
#ifndef HCNT_DETECTOR_TARGET_DETECTOR_H
#define HCNT_DETECTOR_TARGET_DETECTOR_H

#include <cstdint>

#include "detector/circle_detector.h"
#include "detector/classifier_front.h"
#include "detector/common_data.h"
#include "detector/detector_params.h"
#include "params/setup.h"

namespace hcnt {

constexpr int32_t kRadiusFloor = 3;
constexpr int32_t kRadiusCeiling = 200;

struct HCNT_TARGET_DETECTOR {
    MM_MANAGER *mm;
    HCNT_RESULT *result;
    HDETCOMMDATA common;
    int32_t min_radius; // smallest radius - deviation over the frame
    int32_t max_radius; // largest radius + deviation
    HCNT_DETECTOR_PARA para;
    HCNT_CIRCLE_DETECTOR circle;
    HCNT_C4CLASS_DETECTOR c4class;
    int32_t method_started; // the method that start built, -1 for none
};

struct RadiusPair {
    int32_t radius;
    int32_t deviation;
};
// Radius and deviation of a head of `radius` pixels: r clamped to 3..200,
// d = (int)(radius * ratio + 0.5) clamped to 0..200.
RadiusPair fixed_radius(int32_t radius, float ratio);

// False, with nothing held, when its common data cannot be had.
bool hcnt_initialize_target_detector_i(HCNT_TARGET_DETECTOR *d, HCNT_RESULT *result,
                                       MM_MANAGER *mm);
void hcnt_terminate_target_detector_i(HCNT_TARGET_DETECTOR *d);
void hcnt_config_target_detector_i(HCNT_TARGET_DETECTOR *d, const HCNT_DETECTOR_PARA &block);
// False, with no method at work, when the circle detector cannot be built.
bool hcnt_start_target_detector_i(HCNT_TARGET_DETECTOR *d);
void hcnt_stop_target_detector_i(HCNT_TARGET_DETECTOR *d);
int32_t hcnt_process_target_detector_i(HCNT_TARGET_DETECTOR *d);

// The detector layer that recognition drives.
struct HCNT_DETECTOR {
    HCNT_TARGET_DETECTOR *detector;
};
HCNT_DETECTOR *HCNT_DETECTOR_Initialize(HCNT_RESULT *result, MM_MANAGER *mm);
void HCNT_DETECTOR_Config(HCNT_DETECTOR *layer, const HCNT_PARAM_HOLDER *holder);
bool HCNT_DETECTOR_Start(HCNT_DETECTOR *layer);
int32_t HCNT_DETECTOR_Process(HCNT_DETECTOR *layer);
int32_t HCNT_DETECTOR_PostProcess(HCNT_DETECTOR *layer);
void HCNT_DETECTOR_Stop(HCNT_DETECTOR *layer);
void HCNT_DETECTOR_Terminate(HCNT_DETECTOR *layer);
int32_t HCNT_DETECTOR_GetDbgInfo(HCNT_DETECTOR *layer, char *buffer);

} // namespace hcnt

#endif
