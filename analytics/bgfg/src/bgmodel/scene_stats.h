// The scene-statistics module: the cell grid with its two users, the video
// exception and the stabiliser, and the scene status (learning, working,
// lost) with its events.
#ifndef BGFG_BGMODEL_SCENE_STATS_H
#define BGFG_BGMODEL_SCENE_STATS_H

#include "bgmodel/stabiliser.h"
#include "bgmodel/video_exception.h"

namespace bgfg {

struct SceneStats {
    MM_MANAGER *mgr;
    BGFG_RESULT *result;
    MasData mas;
    SceneStatusParams params;
    uint32_t ready_stamp;     // the working ratio last reached the threshold while learning
    uint32_t not_ready_stamp; // it last fell below it while working
    VideoException exception;
    Stabiliser stabiliser;
};

bool BGFG_initialize_bgm_mastat(SceneStats *s, BgmData *bgm, BGFG_RESULT *result, MM_MANAGER *mgr);
void BGFG_config_bgm_mastat(SceneStats *s, const BackgroundParams *params);
void BGFG_start_bgm_mastat(SceneStats *s);
void BGFG_stop_bgm_mastat(SceneStats *s);
void BGFG_terminate_bgm_mastat(SceneStats *s);
void BGFG_preprocess_bgm_mastat(SceneStats *s);
int32_t BGFG_process_bgm_mastat(SceneStats *s);
void BGFG_postprocess_bgm_mastat(SceneStats *s);
// The scene status step of the postprocessing.
void update_scene_status(SceneStats *s);

} // namespace bgfg

#endif
