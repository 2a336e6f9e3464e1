/*
 * Runs the background-model stage by passing each life-cycle call to two modules, the codebook
 * match and the scene statistics, which share one BgmData and the caller's result. A frame takes
 * two calls: process prepares both modules, matches, gathers statistics and turns the foreground
 * difference into the mask; postprocess finishes both after region extraction. Initialisation must
 * precede configuration and start, since it zeroes the whole state, parameters included.
 */
#include "bgmodel/background_stage.h"

#include <cstring>

#include "ops/image_utils.h"
#include "ops/morphology.h"
#include "probe.h"

namespace bgfg {

bool BGFG_initialize_background_model(BackgroundStage *s, DetData *detdata, BGFG_RESULT *result,
                                      MM_MANAGER *mgr) {
    memset(s, 0, sizeof *s);
    s->mgr = mgr;
    s->result = result;
    s->data.detdata = detdata;
    bool ok = BGFG_BGMDATA_create(&s->data, result->width, result->height, mgr);
    // The call stands before && ok, so a failed step does not stop the later ones; the result is
    // true when all three succeed.
    ok = BGFG_initialize_bgm_match(&s->match, &s->data, result, mgr) && ok;
    ok = BGFG_initialize_bgm_mastat(&s->stats, &s->data, result, mgr) && ok;
    return ok;
}

void BGFG_config_background_model(BackgroundStage *s, const BackgroundParams *params) {
    s->params = *params;
    BGFG_config_bgm_match(&s->match, &params->match);
    BGFG_config_bgm_mastat(&s->stats, params);
}

void BGFG_start_background_model(BackgroundStage *s) {
    BGFG_BGMDATA_clear(&s->data);
    BGFG_start_bgm_match(&s->match);
    BGFG_start_bgm_mastat(&s->stats);
}

void BGFG_process_bgm_morph(const MorphParams *params, BGFG_RESULT *result) {
    switch (params->morph_motion) {
        case 1:
            BGFG_morph_close_image(result->foreground_difference, result->labels, result->scratch);
            break;
        case 2:
            BGFG_morph_open_image2(result->foreground_difference, result->labels, result->scratch);
            break;
        default:
            binarise_mask(result->foreground_difference, result->labels);
            break;
    }
}

int32_t BGFG_process_background_model(BackgroundStage *s) {
    Probe probe("BGFG_process_background_model");
    BGFG_preprocess_bgm_match(&s->match);
    BGFG_preprocess_bgm_mastat(&s->stats);
    BGFG_process_bgm_match(&s->match);
    BGFG_process_bgm_mastat(&s->stats);
    BGFG_process_bgm_morph(&s->params.morph, s->result);
    return 0;
}

void BGFG_postprocess_background_model(BackgroundStage *s) {
    Probe probe("BGFG_postprocess_background_model");
    // The match goes last because it may reset working_ratio and frames_since_update, which until
    // then still hold this frame's values.
    BGFG_postprocess_bgm_mastat(&s->stats);
    BGFG_postprocess_bgm_match(&s->match);
}

void BGFG_stop_background_model(BackgroundStage *s) { BGFG_stop_bgm_mastat(&s->stats); }

void BGFG_terminate_background_model(BackgroundStage *s) {
    BGFG_BGMDATA_destroy(&s->data, s->mgr);
    BGFG_terminate_bgm_match(&s->match);
    BGFG_terminate_bgm_mastat(&s->stats);
    memset(s, 0, sizeof *s);
}

} // namespace bgfg
