/*
 * Builds the detector's parameter block in stages that must run in order. Parsing zeroes the block
 * and fills it from the built-in text and then the given one, through a table that ties each key
 * to a value kind and a byte offset. The scene's values are laid over that, and the final check
 * derives or cancels fields from what the earlier stages left. Parsing again discards the later
 * stages' work.
 */
#include "detector/detector_params.h"

#include <cstddef>
#include <cstring>

#include "params/default_texts.h"

namespace hcnt {
namespace {

// The field's own name becomes the key looked for in the text, so renaming a field also renames
// its key. The offset carries no type: the kind given must match the field, or the scan would
// write the wrong sort of value there.
#define HCNT_KEY(name, kind) \
    { #name, KeyKind::kind, offsetof(HCNT_DETECTOR_PARA, name) }
// Model fields lie in a nested record, so their offset is the record's place in the block plus the
// field's place in the record. The scan can then treat them like the others, counted from the
// block's start.
#define HCNT_MODEL_KEY(name, kind) \
    { #name, KeyKind::kind, offsetof(HCNT_DETECTOR_PARA, model) + offsetof(C4ModelPara, name) }

// clang-format off
constexpr TextKey kDetectorKeys[] = {
    HCNT_KEY(USE_CLBR, Int),        HCNT_KEY(HEAD_RADIUS, Int),     HCNT_KEY(HEAD_RADEVI, Float),
    HCNT_KEY(DO_SMOOTH, Int),       HCNT_KEY(FRMDIF_TIME, Int),     HCNT_KEY(FRMDIF_THLD, Int),
    HCNT_KEY(HDET_METHOD, Int),
    HCNT_KEY(EDGE_THLD_L, Int),     HCNT_KEY(EDGE_THLD_H, Int),     HCNT_KEY(VOTE_THMAG, Int),
    HCNT_KEY(VOTE_RATIO, Int),      HCNT_KEY(VOTE_THMIN, Int),      HCNT_KEY(VOTE_MODE, Int),
    HCNT_KEY(ONLY_UPHALF, Int),     HCNT_KEY(EDGFIL_MODE, Int),     HCNT_KEY(EDGFIL_GTH, Int),
    HCNT_KEY(ANGLE_STEP, Int),      HCNT_KEY(ANGLE_COUNT, Int),     HCNT_KEY(ANGLE_VOTE, Int),
    HCNT_KEY(CIRRDEV_RAT, Int),     HCNT_KEY(CIRRDEV_MAX, Int),     HCNT_KEY(CIRCONF_RAT, Int),
    HCNT_KEY(CIRCONF_W2B, Float),   HCNT_KEY(LRHALF_ENABLE, Int),   HCNT_KEY(LRHALF_CONF, Int),
    HCNT_KEY(UPHALF_ENABLE, Int),   HCNT_KEY(UPHALF_CONF, Int),     HCNT_KEY(HFLAT_ENABLE, Int),
    HCNT_KEY(HFLAT_RATIO, Int),     HCNT_KEY(HFLAT_CONF, Int),      HCNT_KEY(CIRUNIQ_RAD, Int),
    HCNT_KEY(C4VRF_ENABLE, Int),    HCNT_KEY(C4VRF_LS_ENABLE, Int), HCNT_KEY(C4VRF_LS_RANGE, Int),
    HCNT_KEY(C4VRF_LS_STEP, Int),   HCNT_KEY(C4DET_PYRLEVEL, Int),
    HCNT_MODEL_KEY(C4MDL_EXTRATIO, Int),  HCNT_MODEL_KEY(C4MDL_USE_FILE, Int),
    HCNT_MODEL_KEY(C4MDL_PATH_LIN, Path), HCNT_MODEL_KEY(C4MDL_PATH_ZIZ, Path),
    HCNT_MODEL_KEY(C4MDL_USE_ZIZ, Int),   HCNT_MODEL_KEY(C4MDL_TH_LIN, Float),
    HCNT_MODEL_KEY(C4MDL_TH_ZIZ, Float),
    HCNT_KEY(HOGMDL_PATH, Path),    HCNT_KEY(HOGMDL_THRES, Float),  HCNT_KEY(FRM_DURA, Int),
};
// clang-format on

#undef HCNT_KEY
#undef HCNT_MODEL_KEY

// Copies at most kPathSize - 1 characters and always ends the text, so a longer path is cut. The
// source is not read beyond that limit, even if it has no terminator.
void copy_path(const char *src, char *dst) {
    const size_t n = strnlen(src, kPathSize - 1);
    memcpy(dst, src, n);
    dst[n] = 0;
}

} // namespace

void hcnt_parse_detector_paradata(const char *text, int32_t length, HCNT_DETECTOR_PARA *block) {
    // Keys found in neither text stay 0, as do the fields without a table entry, such as motion_on
    // and scene.
    memset(block, 0, sizeof *block);
    constexpr size_t n = sizeof kDetectorKeys / sizeof kDetectorKeys[0];
    scan_builtin_text(par_hcnt_detector, kDetectorKeys, n, block);
    // Scanned second so that its values replace the defaults; a key it lacks keeps the built-in
    // value.
    scan_text(text, length, kDetectorKeys, n, block);
}

void apply_detector_scene(const HCNTVANA_PARAM *scene, HCNT_DETECTOR_PARA *b) {
    const HCNTVANA_DETECTOR &d = scene->advance.detector;
    // Each field is passed on by name, so a new parameter needs a line here as well as a table
    // entry to be settable from the scene. FRM_DURA has no line and keeps its parsed value.
    if (scene->advance.enable != 0) {
        overlay(d.use_clbr, &b->USE_CLBR);
        overlay(d.head_radius, &b->HEAD_RADIUS);
        overlay(d.head_radevi, &b->HEAD_RADEVI);
        overlay(d.do_smooth, &b->DO_SMOOTH);
        overlay(d.frmdif_time, &b->FRMDIF_TIME);
        overlay(d.frmdif_thld, &b->FRMDIF_THLD);
        overlay(d.hdet_method, &b->HDET_METHOD);
        overlay(d.edge_thld_l, &b->EDGE_THLD_L);
        overlay(d.edge_thld_h, &b->EDGE_THLD_H);
        overlay(d.vote_thmag, &b->VOTE_THMAG);
        overlay(d.vote_ratio, &b->VOTE_RATIO);
        overlay(d.vote_thmin, &b->VOTE_THMIN);
        overlay(d.vote_mode, &b->VOTE_MODE);
        overlay(d.only_uphalf, &b->ONLY_UPHALF);
        overlay(d.edgfil_mode, &b->EDGFIL_MODE);
        overlay(d.edgfil_gth, &b->EDGFIL_GTH);
        overlay(d.angle_step, &b->ANGLE_STEP);
        overlay(d.angle_count, &b->ANGLE_COUNT);
        overlay(d.angle_vote, &b->ANGLE_VOTE);
        overlay(d.cirrdev_rat, &b->CIRRDEV_RAT);
        overlay(d.cirrdev_max, &b->CIRRDEV_MAX);
        overlay(d.circonf_rat, &b->CIRCONF_RAT);
        overlay(d.circonf_w2b, &b->CIRCONF_W2B);
        overlay(d.lrhalf_enable, &b->LRHALF_ENABLE);
        overlay(d.lrhalf_conf, &b->LRHALF_CONF);
        overlay(d.uphalf_enable, &b->UPHALF_ENABLE);
        overlay(d.uphalf_conf, &b->UPHALF_CONF);
        overlay(d.hflat_enable, &b->HFLAT_ENABLE);
        overlay(d.hflat_ratio, &b->HFLAT_RATIO);
        overlay(d.hflat_conf, &b->HFLAT_CONF);
        overlay(d.ciruniq_rad, &b->CIRUNIQ_RAD);
        overlay(d.c4vrf_enable, &b->C4VRF_ENABLE);
        overlay(d.c4vrf_ls_enable, &b->C4VRF_LS_ENABLE);
        overlay(d.c4vrf_ls_range, &b->C4VRF_LS_RANGE);
        overlay(d.c4vrf_ls_step, &b->C4VRF_LS_STEP);
        overlay(d.c4det_pyrlevel, &b->C4DET_PYRLEVEL);
        overlay(d.c4mdl_extratio, &b->model.C4MDL_EXTRATIO);
        overlay(d.c4mdl_use_file, &b->model.C4MDL_USE_FILE);
        overlay(d.c4mdl_use_ziz, &b->model.C4MDL_USE_ZIZ);
        overlay(d.c4mdl_th_lin, &b->model.C4MDL_TH_LIN);
        overlay(d.c4mdl_th_ziz, &b->model.C4MDL_TH_ZIZ);
        overlay(d.hogmdl_thres, &b->HOGMDL_THRES);
    }
    // Outside the enable test: the scene's paths replace the parsed ones even when Advance is off,
    // and an empty scene path empties the field.
    copy_path(d.c4mdl_path_lin, b->model.C4MDL_PATH_LIN);
    copy_path(d.c4mdl_path_ziz, b->model.C4MDL_PATH_ZIZ);
    copy_path(d.hogmdl_path, b->HOGMDL_PATH);
}

// Has to follow the scene overlay, which can still change the switches and FRMDIF_TIME. A switch
// at 0 clears the value that belongs to it, so a LRHALF_CONF of 60 with LRHALF_ENABLE 0 becomes 0.
void hcnt_check_detector_paradata(HCNT_DETECTOR_PARA *b) {
    if (b->LRHALF_ENABLE == 0) {
        b->LRHALF_CONF = 0;
    }
    if (b->UPHALF_ENABLE == 0) {
        b->UPHALF_CONF = 0;
    }
    if (b->HFLAT_ENABLE == 0) {
        // Here the ratio is cleared; HFLAT_CONF keeps its value.
        b->HFLAT_RATIO = 0;
    }
    // Decided while FRMDIF_TIME still holds milliseconds: 200 gives 1, while 0 or a negative time
    // gives 0.
    b->motion_on = b->FRMDIF_TIME > 0 ? 1 : 0;
}

} // namespace hcnt
