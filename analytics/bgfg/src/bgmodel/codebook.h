// The codebook background model: per pixel a main codeword for the
// background and a candidate codeword for a new stable value that may
// replace it. Luminance is held in 1/256 grey level in 16-bit words whose
// low four bits are flags; learning rates are right shifts.
#ifndef BGFG_BGMODEL_CODEBOOK_H
#define BGFG_BGMODEL_CODEBOOK_H

#include "bgmodel/bgm_data.h"
#include "params/detector_params.h"

namespace bgfg {

// Codeword flag bits.
constexpr uint16_t kWordValid = 0x1;
constexpr uint16_t kWordMatchedSinceUpdate = 0x2; // candidate only
constexpr uint16_t kWordMatchedLastFrame = 0x4;   // candidate only
constexpr uint16_t kWordValueMask = 0xFFF0;

// One pixel's model (18 bytes).
struct BgModelPixel {
    uint16_t main;
    uint16_t main_time; // sum of frame steps with a main match since the last working check
    uint8_t last;       // luminance of the previous processed frame
    uint8_t deviation;  // running 8 x |luminance - main value|
    uint16_t candidate;
    uint16_t birth; // low 16 bits of the stamp where its stable run began
    uint16_t candidate_time;
    uint16_t candidate_static; // part of candidate_time under the moving mark
    uint8_t stable_miss;
    uint8_t life; // update periods left to an unmatched candidate
    uint8_t spare[2];
};
static_assert(sizeof(BgModelPixel) == 18, "a model pixel is 18 bytes");

struct BgModelImage {
    int32_t width, height;
    BgModelPixel *pixels;
};

struct CodebookState {
    MM_MANAGER *mgr;
    BGFG_RESULT *result;
    BgmData *bgm;
    MatchParams params;
    int32_t last_update_stamp; // 0: none yet
    int32_t last_check_stamp;  // 0: none yet
    int32_t mean_luminance;
    GRAYIMAGE edge_mask;
    GRAYIMAGE spare;
    BgModelImage model;
};

bool BGFG_initialize_bgm_match(CodebookState *s, BgmData *bgm, BGFG_RESULT *result,
                               MM_MANAGER *mgr);
void BGFG_config_bgm_match(CodebookState *s, const MatchParams *params);
void BGFG_start_bgm_match(CodebookState *s);
void BGFG_terminate_bgm_match(CodebookState *s);
void BGFG_preprocess_bgm_match(CodebookState *s);
int32_t BGFG_process_bgm_match(CodebookState *s);
void BGFG_postprocess_bgm_match(CodebookState *s);

// Inner steps, exposed for the stage's tests.
void match_background_model_i(CodebookState *s);
void update_background_model_i(CodebookState *s, uint32_t stamp, uint32_t check_stamp,
                               int32_t elapsed);
void fastinit_background_model_i(BgModelImage *model, GRAYIMAGE *state, const GRAYIMAGE *luminance);
void reinit_background_model_i(BgModelImage *model, GRAYIMAGE *state);
void clear_new_bgm_codeword_i(BgModelImage *model);
void absorb_dregions_feadback(CodebookState *s);
void calc_backgroud_edgedata0(CodebookState *s, bool use_rects);
void BGMODEL_IMAGE_translate(BgModelImage *model, QPOINT v);

} // namespace bgfg

#endif
