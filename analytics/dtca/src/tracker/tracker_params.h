// The tracker's parameter block and its advanced-parameter text.
//
// Every key of the tracker text has a field; the block is zeroed, the
// built-in default text parsed, then the configured text, so a text need
// only name the keys it changes. Times marked in milliseconds are turned
// into frames at configuration (the block here holds the parsed values).
#ifndef DTCA_TRACKER_TRACKER_PARAMS_H
#define DTCA_TRACKER_TRACKER_PARAMS_H

#include <cstdint>

namespace dtca {

struct DTCASCN;

struct TRACKER_PARAM {
    // clang-format off
    int32_t remove_calb_fail_dregion;
    int32_t merge_dregion;
    int32_t merge_ttarget;
    int32_t distance_calculate_velocity;
    int32_t time_calculate_velocity;
    int32_t frmcnt_calculate_velocity;
    int32_t ecv_switch;
    int32_t ecv_direction_keeper;
    int32_t ecv_vel_pixel_limit;
    int32_t ecv2_min_pixel_dist;
    int32_t ecv2_max_pixel_dist;
    int32_t tm_static_velo_max;
    int32_t tm_static_time_min; // ms in the text, frames after configuration
    int32_t traject_use_bottom;
    int32_t wet_stbale_tgt;
    int32_t dis_crl_size;
    float dis_crl_coef;
    int32_t max_distance_motion;
    int32_t max_distance_static;
    int32_t direction_distance_limit;
    float dist_coef_min;
    float area_coef_min;
    float hist_coef_min;
    float dist_weight;
    float hist_weight;
    float area_weight;
    float predict_target_dist_wet;
    float predict_target_hist_wet;
    float predict_target_area_wet;
    float min_match_coef_low;
    float min_match_coef_high;
    float min_match_coef_inair;
    int32_t process_disappear_target;
    float max_direct_diff;
    int32_t used_traject_len;
    int32_t collision_split;
    int32_t split_default_feature;
    int32_t stable_collision;
    int32_t stable_collision_max_time;
    int32_t reserved; // always 0
    int32_t multi_tgt_split;
    int32_t refined_tgt_display;
    int32_t correct_collision_trajectory;
    float c_overlap_area_ratio;
    float c_tm_area_ratio;
    float c_tt_area_ratio;
    float s_overlap_area_ratio;
    float s_mt_area_ratio;
    float s_mm_area_ratio;
    float alpha_area_coef_plus;
    float alpha_area_coef_minus;
    int32_t smooth_trajectory;
    int32_t smooth_time_wnd;
    int32_t trajectory_size_smoothness_analysis;
    int32_t smoothness_analysis_time_wnd;
    int32_t smoothness_analysis_mode;
    int32_t trajectory_size_continuity_analysis;
    float continuity_through_ratio;
    int32_t trajectory_random_motion_analysis;
    float random_motion_threshold;
    int32_t abnormal_analysis_time_wnd;
    float abnormal_ratio;
    int32_t stitch_trajectory;
    float stitch_overlap_ratio;
    float stitch_tgt_dist_wet;
    float stitch_tgt_hist_wet;
    float stitch_tgt_area_wet;
    float stitch_dist_coef_min;
    float stitch_area_coef_min;
    float stitch_hist_coef_min;
    float stitch_min_match_coef;
    float area_update_rate;
    float size_update_rate;
    float hist_update_rate;
    int32_t motion_functions;
    int32_t stable_occlusion_time; // ms in the text, frames after configuration
    int32_t stable_border_width;
    int32_t stable_min_frmcnt;
    int32_t stable_min_time; // ms in the text, frames after configuration
    int32_t stable_max_time; // ms in the text, frames after configuration
    int32_t stable_valid_frmcnt;
    int32_t stable_valid_ratio;
    int32_t stable_shape_ratio;
    int32_t stable_min_distance;
    int32_t stable_max_distance;
    int32_t stable_shpyx_ratio;
    int32_t stable_trend_ratio;
    int32_t stable_trdis_mode;
    int32_t stable_trdis_ratio;
    int32_t stable_dont_mode;
    int32_t stable_dont_dist;
    int32_t stable_dont_time; // ms in the text, frames after configuration
    int32_t stable_dwh_ratio;
    int32_t stable_dwh_mindis;
    int32_t stable_dwh_maxdis;
    int32_t stable_dis1_ratio;
    int32_t stable_dis2_ratio;
    int32_t meanshift_assistance;
    int32_t mms_iter_max;
    float mms_delta_b;
    int32_t mms_fg_weight;
    int32_t mms_start_life;
    float mms_start_coef;
    float mms_end_coef;
    float mms_update_alpha;
    float mms_search_size_room;
    int32_t chg_stable_occlusion_time; // ms in the text, frames after configuration
    int32_t chg_stable_min_frmcnt;
    int32_t chg_stable_min_time; // ms in the text, frames after configuration
    int32_t head_trend;
    int32_t head_pos_frmcnt;
    int32_t head_valid_frmcnt;
    int32_t frame_duration;
    // clang-format on
    const DTCASCN *scene; // set at configuration
};

// The built-in default text.
extern const char par_tracker[];

// One pass over text[0..length): sets the fields of the keys it names.
void parse_tracker_paradata_i(const uint8_t *text, int32_t length, TRACKER_PARAM *param);

// Zeroes param, parses the default text, then text[0..length).
void parse_tracker_paradata(const uint8_t *text, int32_t length, TRACKER_PARAM *param);

} // namespace dtca

#endif
