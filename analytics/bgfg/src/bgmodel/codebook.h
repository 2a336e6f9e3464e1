// The codebook background model: per pixel a main codeword for the
// background and a candidate codeword for a new stable value that may
// replace it. Luminance is held in 1/256 grey level in 16-bit words whose
// low four bits are flags; learning rates are right shifts.
#ifndef BGFG_BGMODEL_CODEBOOK_H
#define BGFG_BGMODEL_CODEBOOK_H

#include "bgmodel/bgm_data.h"
#include "imaging/words.h"
#include "params/detector_params.h"

namespace bgfg {

// Codeword flag bits.
constexpr uint16_t kWordValid = 0x1;
constexpr uint16_t kWordMatchedSinceUpdate = 0x2; // candidate only
constexpr uint16_t kWordMatchedLastFrame = 0x4;   // candidate only
constexpr uint16_t kWordValueMask = 0xFFF0;

// Four neighbouring pixels' models, field by field, so that their values
// share words (64 bytes, 16 a pixel). Pixel i is lane i % 4 of group i / 4.
struct alignas(4) BgModelGroup {
    uint16_t main[4];
    // The clock's reading where the main match time was 0: that time, the
    // sum of frame steps with a main match since the last working check, is
    // the clock less this, so that a match leaves it as it is.
    uint16_t main_start[4];
    uint16_t candidate[4];
    uint16_t birth[4]; // low 16 bits of the stamp where its stable run began
    uint16_t candidate_time[4];
    uint16_t candidate_static[4]; // part of candidate_time under the moving mark
    uint8_t last[4];              // luminance of the previous processed frame
    uint8_t deviation[4];         // running 8 x |luminance - main value|
    uint8_t stable_miss[4];
    uint8_t life[4]; // update periods left to an unmatched candidate
};
static_assert(sizeof(BgModelGroup) == 64, "a model group is 16 bytes a pixel");

constexpr int32_t kGroupLanes = 4;

struct BgModelImage {
    int32_t width, height;
    BgModelGroup *groups; // (width x height + 3) / 4
    uint16_t clock;       // sum of the frame steps of every match, wrapping
};

// Pixel i's group and lane (i >= 0).
inline BgModelGroup &group_of(BgModelGroup *groups, int32_t i) {
    return groups[static_cast<uint32_t>(i) / kGroupLanes];
}
inline int32_t lane_of(int32_t i) {
    return static_cast<int32_t>(static_cast<uint32_t>(i) % kGroupLanes);
}

// Lane j of group g's main match time, wrapping at 16 bits like the clock.
inline uint16_t main_time_of(const BgModelImage &m, const BgModelGroup &g, int32_t j) {
    return static_cast<uint16_t>(m.clock - g.main_start[j]);
}
inline void set_main_time(const BgModelImage &m, BgModelGroup &g, int32_t j, int32_t time) {
    g.main_start[j] = static_cast<uint16_t>(m.clock - time);
}

// Lanes 0 and 1 (at p) or 2 and 3 (at p + 2) of a group's 16-bit field, as
// one word.
inline uint32_t load_pair(const uint16_t *p) {
    return imaging::load_word(reinterpret_cast<const uint8_t *>(p));
}
inline void store_pair(uint16_t *p, uint32_t v) {
    imaging::store_word(reinterpret_cast<uint8_t *>(p), v);
}

// The groups that hold n pixels.
inline int32_t bgmodel_groups(int32_t n) { return (n + kGroupLanes - 1) / kGroupLanes; }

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
// The background gradient takes the current one at the n pixels whose mask's
// two low bits are clear.
void refresh_background_gradient(const uint8_t *mask, const int16_t *gradient, int16_t *background,
                                 int32_t n);
void BGMODEL_IMAGE_translate(BgModelImage *model, QPOINT v);

} // namespace bgfg

#endif
