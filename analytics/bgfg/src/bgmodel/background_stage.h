// The background-model stage: region feedback, stabiliser, codebook match,
// scene statistics and video exceptions, then the foreground mask; after
// region extraction the scene status and the model update.
#ifndef BGFG_BGMODEL_BACKGROUND_STAGE_H
#define BGFG_BGMODEL_BACKGROUND_STAGE_H

#include "bgmodel/codebook.h"
#include "bgmodel/scene_stats.h"

namespace bgfg {

struct BackgroundStage {
    MM_MANAGER *mgr;
    BGFG_RESULT *result;
    BgmData data;
    BackgroundParams params;
    CodebookState match;
    SceneStats stats;
};

bool BGFG_initialize_background_model(BackgroundStage *s, DetData *detdata, BGFG_RESULT *result,
                                      MM_MANAGER *mgr);
void BGFG_config_background_model(BackgroundStage *s, const BackgroundParams *params);
void BGFG_start_background_model(BackgroundStage *s);
int32_t BGFG_process_background_model(BackgroundStage *s);
void BGFG_postprocess_background_model(BackgroundStage *s);
void BGFG_stop_background_model(BackgroundStage *s);
void BGFG_terminate_background_model(BackgroundStage *s);

// The mask from the foreground difference image (binarisation, or one of
// the switched-off morphology variants).
void BGFG_process_bgm_morph(const MorphParams *params, BGFG_RESULT *result);

} // namespace bgfg

#endif
