// Video exceptions: a picture too dark, too bright or blurred, and a camera
// moved or covered. Each is an event 0x2011 with a begin and an end.
#ifndef BGFG_BGMODEL_VIDEO_EXCEPTION_H
#define BGFG_BGMODEL_VIDEO_EXCEPTION_H

#include "bgmodel/mas_data.h"

namespace bgfg {

// Kinds reported with the event.
constexpr int32_t kExceptMoved = 1;
constexpr int32_t kExceptOccluded = 2;
constexpr int32_t kExceptDark = 5;
constexpr int32_t kExceptBright = 6;
constexpr int32_t kExceptBlurred = 9;

struct VeEventFlag {
    int32_t kind;
    int32_t active;
    uint32_t event_id; // 0: no begin event open
    int32_t value;
};

struct ImageQuality {
    VeEventFlag dark, bright, blurred;
};

constexpr int32_t kSceneChangeRing = 128;

struct SceneChange {
    VeEventFlag flag;
    int32_t results[kSceneChangeRing];
    uint32_t recorded;
    int32_t last_result;
    int32_t begin_now;
    uint32_t since;                                     // 0: none pending
    int32_t valid_measure, edge_measure, match_measure; // -1: not run
};

struct VideoException {
    MM_MANAGER *mgr;
    BGFG_RESULT *result;
    MasData *mas;
    VideoExceptionParams params;
    ImageQuality quality;
    SceneChange change;
};

void VEEVTFLAG_Clear(VeEventFlag *flag, int32_t kind);
// Sends the pending begin or end event of the flag.
void VEEVTFLAG_AddEvent(VeEventFlag *flag, VAEVTMGR *ids, VAEVTSET *list);

void BGFG_initialize_bgm_vexcept(VideoException *v, MasData *mas, BGFG_RESULT *result,
                                 MM_MANAGER *mgr);
void BGFG_config_bgm_vexcept(VideoException *v, const VideoExceptionParams *params);
void BGFG_start_bgm_vexcept(VideoException *v);
void BGFG_stop_bgm_vexcept(VideoException *v);
void BGFG_terminate_bgm_vexcept(VideoException *v);
int32_t BGFG_process_bgm_vexcept(VideoException *v);
void BGFG_postprocess_bgm_vexcept(VideoException *v);

// The image-quality verdicts: mean background luminance against the dark
// and bright limits with their hysteresis; gradient ratio and sharpness
// against the blur limits.
void judge_luminance(ImageQuality *q, int32_t luminance, const VideoExceptionParams &p);
void judge_blur(VeEventFlag *blur, int32_t ratio, int32_t sharpness, const VideoExceptionParams &p);

void BGFG_process_bgm_veimgqua(VideoException *v);
void BGFG_process_bgm_vescnchg(VideoException *v);
// The grid comparison of the scene-change test: 0 unchanged, 1 moved,
// 2 occluded.
int32_t compare_scene_grid(VideoException *v);

} // namespace bgfg

#endif
