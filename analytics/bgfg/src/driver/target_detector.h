// The target detector: the per-instance detection state, the fixed order of
// the stages in a frame, and the "md" debug answer. The object-recognition
// and detector layers above it only forward.
#ifndef BGFG_DRIVER_TARGET_DETECTOR_H
#define BGFG_DRIVER_TARGET_DETECTOR_H

#include "bgmodel/background_stage.h"
#include "head/head_detector.h"
#include "regions/region_stage.h"

namespace bgfg {

// The work images. The detector's list of them gives the order in which
// they are created, cleared and released.
struct WorkImages {
    GRAYIMAGE frame_difference, luminance, background;
    GRAYIMAGE2 background_gradient, gradient;
    GRAYIMAGE foreground_difference, labels, gradfg_codes;
    GRAYIMAGE2 update_gradient;
    GRAYIMAGE pixel_state, scratch;
};

struct TargetDetector {
    MM_MANAGER *mgr;
    BGFG_RESULT *result;
    DetectorParams params;
    DetData detdata;
    BackgroundStage background;
    RegionStage regions;
    HeadData head;
    WorkImages images;
};

struct ObjRecg; // the layer a host instance holds

// Null when the pools cannot hold the detector.
ObjRecg *BGFG_OBJRECG_Initialize(BGFG_RESULT *result, MM_MANAGER *mgr);
void BGFG_OBJRECG_Config(ObjRecg *layer, const BGFGPARA *holder);
void BGFG_OBJRECG_Start(ObjRecg *layer);
int32_t BGFG_OBJRECG_Process(ObjRecg *layer);
int32_t BGFG_OBJRECG_PostProcess(ObjRecg *layer);
void BGFG_OBJRECG_Stop(ObjRecg *layer);
// 1 answered at byte 128 of buffer, 0 refused.
int32_t BGFG_OBJRECG_GetDbgInfo(ObjRecg *layer, char *buffer, const char *request);
void BGFG_OBJRECG_Terminate(ObjRecg *layer);
TargetDetector *target_detector_of(ObjRecg *layer);

void BGFG_config_target_detector_i(TargetDetector *t, const DetectorParams *params);
void BGFG_start_target_detector_i(TargetDetector *t);
int32_t BGFG_process_target_detector_i(TargetDetector *t);
int32_t BGFG_postprocess_target_detector_i(TargetDetector *t);
// Writes the answer text at buffer (at most 4096 bytes with its NUL).
void BGFG_DETECTOR_GetDbgInfo(TargetDetector *t, char *answer, size_t capacity);

} // namespace bgfg

#endif
