// The detector's tuning record, filled from the detector text, the scene's
// overrides and the consistency checks, then converted from milliseconds to
// frames. Each stage receives its own typed slice of it.
#ifndef BGFG_PARAMS_DETECTOR_PARAMS_H
#define BGFG_PARAMS_DETECTOR_PARAMS_H

#include <cstdint>

#include "qcvcore.h"

struct BGFGVANA_PARAM;

namespace bgfg {

// Cell grid of the scene statistics: columns, rows, then the range of
// cells used (first column, first row, last column, last row, inclusive).
struct GridParams {
    int16_t columns, rows;
    int16_t first_column, first_row, last_column, last_row;
};

// Gradient-foreground classification (GDFG_*).
struct GradFgParams {
    int32_t crl_coef;       // direction similarity, percent of cos^2
    int32_t mag_crl;        // magnitude threshold; 0: the frame's edge threshold
    int32_t min_mag_diff;   // least L1 magnitude difference of a changed edge
    int32_t noise_value;    // magnitudes up to this are noise
    int32_t edw_factor;     // edge-change scale, 1/1024
    int32_t edw_darkgd;     // lenient level scale for darker, stronger pixels
    int32_t edge_width;     // least level of the profile scans
    int32_t edge_threshold; // the frame's edge threshold, set each frame
};

// Codebook model slice.
struct MatchParams {
    int32_t do_smooth, edge_region, edge_thld, edge_learn_mode;
    int32_t theta_crl_gray, theta_i_max, theta_i_min, theta_i_inc, learn_rate_h;
    int32_t t_cdg_delta;                          // frames
    int32_t static_on;                            // left or removed objects detected
    int32_t t_init_acce;                          // ms
    int32_t t_init_add, t_work_add, t_static_add; // frames
    int32_t t_init_del, t_work_del;               // update periods, at most 255
    int32_t t_change_add;                         // frames
    int32_t nr_mnrl, nr_attl;                     // percent
    int32_t t_prd_add, nr_prd_mnrl, dynamic_bg, bgmw_work_ratio;
    int32_t static_on_again;
    int32_t use_motion, use_static_left, use_static_removed; // feedback marks per kind
    int32_t fback_tgt2rgn, fback_carea_limit, fback_carea_max, fback_carea_min;
    int32_t fast_init_bgm;
    int32_t t_ad_period;                  // frames
    int32_t t_static_inc;                 // ms
    int32_t tstatic_max_m, tstatic_max_s; // ms, from the scene
    int32_t bgmw_chk_period;              // frames
};

struct MorphParams {
    int32_t morph_motion, morph_change, use_motion_only;
};

struct SceneStatusParams {
    int32_t th_bg_work_ratio; // percent
    int32_t t_scene_stable;   // frames
    GridParams grid;
};

struct VideoExceptionParams {
    int32_t detect, reinit_scene, detect_imgqua, det_luminance;
    int32_t lumi_black, lumi_white, lumi_devia;
    int32_t det_imagefuzzy, grad_ratio, sharp_conf;
    int32_t detect_scnchg;
    GridParams grid;
    int32_t except_time_min; // frames
    int32_t fgratio_l, fgratio_h, gnum_ratio_l, gnum_ratio_h, gmat_ratio_l, gmat_ratio_h;
    int32_t valid_num, match_num, histr_len, valid_len;
    int32_t det_camera_moved, det_camera_occluded, det_light_changed;
    GradFgParams gradfg;
};

struct StabiliserParams {
    int32_t do_stabilize;
    GridParams grid;
    int32_t time_update_refdata; // frames
    int32_t valid_rgn_cnt_min, valid_rgn_cnt_max;
    int32_t rgn_valid_ratio_t, rgn_valid_ratio_b;
    int32_t rgnmat_ratio_h, rgnmat_ratio_l;
    int32_t feature_method, rgn_diff_fg;
    int32_t search_scopes[2];
    int32_t working_range;
    int32_t search_method, search_dwsamp;
    int32_t eval_rgn_cnt_h, eval_rgn_cnt_l, match_dis;
    int32_t shake_history_len, shake_valid_len;
    int32_t time_det_constmv; // frames
    int32_t cmv_bigmv;
    GradFgParams gradfg;
};

struct BackgroundParams {
    MatchParams match;
    MorphParams morph;
    SceneStatusParams status;
    VideoExceptionParams exception;
    StabiliserParams stabiliser;
};

// Labelling: smallest side, initial smallest pixel count, its ceiling, its
// raise step, and the working smallest pixel count.
struct LabelParams {
    int32_t min_size_wh, min_size_init, min_size_max, min_size_step, min_size_current;
};

// Merging: mode bits, containment and neighbour switches, two working pass
// values, neighbour ratio (percent) and distance (pixels).
struct MergeParams {
    int32_t merge_region, merge_inner, merge_neighbor, pass_value, pass_value_again, neighbor_ratio,
        nei_dis_min;
};

// A light-mode record: the switches of the light suppression.
struct LightMode {
    int32_t light, suppress, determine, detmn_mr, detmn_sr, detmn_ms, dtm_mr_grad, dtm_sr_grad,
        dtm_ms_grad, around;
};

struct LightThresholds {
    int32_t min_area, max_area, diff_max, fill_mode, judge_stype, edwt_max, bpix_ratio, dpix_ratio;
    int32_t ec_ratio_low, ec_ratio_high, eg_light_ratio, msr_ratio_l, msr_ratio_h, real_bwidth,
        real_gbratio;
    int32_t around, a_th_light, a_th_ratio, a_th_pixnum, a_ibo_thre_rato, debug;
};

// Region typing: [0] all-static copy, [1] static settings agree, then the
// keys, the edge width and whether light suppression is off.
struct TypeParams {
    int32_t all_static_copy, static_agree_copy;
    int32_t all_static, difg_ratio, widh_ratio, strength_ratio;
    int32_t edge_width, light_off;
};

struct ShadowParams {
    int32_t detect, static_mode, min_width, min_height, max_area_pixel, height_flag;
    int32_t shp_height_ratio, num_ratio, height_ratio, merge, del;
};

struct FilterParams {
    int32_t min_size_wh, min_size_pixel, max_size_ratio, fill_ratio, aspect_ratio, indiv_h2w_ratio;
};

struct RegionParams {
    LabelParams label;
    MergeParams merge;
    GradFgParams gradfg;
    LightMode light; // per frame: copy of light_checked
    LightThresholds light_thresholds;
    LabelParams sub_label;
    MergeParams sub_merge;
    TypeParams type_copy; // per frame: copy of type
    int32_t profile_edge_width;
    TypeParams type;
    ShadowParams shadow;
    int32_t gradients_once;     // per frame: 1
    int32_t edge_learn_refresh; // EDGE_LEARN_MODE has refresh bits
    int32_t update_frame;       // per frame: the frame right after a model update
    FilterParams filter;
    LightMode light_checked; // the first light record after the rules
    LightMode light_change;  // the change-mode light record after the rules
    int32_t static_agree;
    int32_t reserved;
    int32_t labelmod_sl[3];
};

struct HeadParams {
    int32_t detect_head, h_edge_thld, edgdet_mask, edgfil_gth, head_radmin, vote_thmag, vote_ratio,
        vote_thmin;
    int32_t vote_mode, angle_step, angle_count, angle_vote, cirrdev_rat, cirrdev_max, circonf_rat;
    float circonf_w2b;
    int32_t ciruniq_rad;
    float topdis_rat;
    int32_t topvalid_rat;
};

struct WorkMode {
    int32_t det_mode, det_motion, det_static_l, det_static_r;
};

// The detector parameter record (BGFG_DETPARA).
struct DetectorParams {
    WorkMode work;
    BackgroundParams background;
    RegionParams region;
    HeadParams head;
    int32_t frame_duration; // ms
};

// The system parameters (BGFG_SYSPARA).
struct SystemParams {
    int32_t output_dregion;
    int32_t proc_interval; // ms in the text, frames after configuration
    int32_t stat_time_length;
    float stat_time_factor;
    int32_t max_process_time;
    int32_t frame_duration; // ms
};
static_assert(sizeof(SystemParams) == 24, "system parameters are six words");

// Defaults applied to a frame duration or adjust period of 0 or below.
constexpr int32_t kDefaultFrameDuration = 40;
constexpr int32_t kDefaultAdjustPeriod = 1000;
// A scene value that leaves the text's value in force.
constexpr int32_t kSceneKeepText = -1000000;

const char *default_system_text();
const char *default_detector_text();

// Zeroes the record, parses the default text, then text[0..length).
void parse_system_text(const uint8_t *text, int32_t length, SystemParams *out);
void parse_detector_text(const uint8_t *text, int32_t length, DetectorParams *out);

// The scene's overrides: Advance values when enabled (each unless it holds
// kSceneKeepText), then the Application values always.
void apply_scene_overrides(const BGFGVANA_PARAM *scene, DetectorParams *p);
// The consistency checks and derived values (times still in ms).
void check_detector_params(DetectorParams *p);
void check_light_mode(LightMode *mode);
// Forces the switched-off stages and converts ms to frames with the record's
// frame duration.
void convert_detector_params(DetectorParams *p);

} // namespace bgfg

#endif
