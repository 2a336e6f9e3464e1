/*
 * Turns KEY=value text into a TRACKER_PARAM block. A table ties key names to a value kind and a
 * byte offset, so one generic scanner can write both integers and floats into the struct without
 * code for single keys. Parsing makes up to two passes over the same block: the built-in text
 * supplies the starting values, then a caller's text overwrites what it names. Both passes share
 * the table, so a key has to be listed there before either text can set its field. Values come out
 * as written, with times such as STABLE_MIN_TIME still in milliseconds.
 */
#include "tracker/tracker_params.h"

#include <cstddef>
#include <cstring>

#include "engine/keyvalue_scan.h"

namespace dtca {
namespace {

using engine::KeyField;
using engine::ValueKind;

// Keys in matching order: a written key matches the first name it begins
// with. The mean-shift keys come before the steady-target keys, and
// STITCH_HIST_COEF_MIN before STITCH_AREA_COEF_MIN, as stored texts expect.
constexpr KeyField kTrackerKeys[] = {
    // clang-format off
    {"REMOVE_CALB_FAIL_DREGION", ValueKind::Int, offsetof(TRACKER_PARAM, remove_calb_fail_dregion)},
    {"MERGE_DREGION", ValueKind::Int, offsetof(TRACKER_PARAM, merge_dregion)},
    {"MERGE_TTARGET", ValueKind::Int, offsetof(TRACKER_PARAM, merge_ttarget)},
    {"DISTANCE_CALCULATE_VELOCITY", ValueKind::Int, offsetof(TRACKER_PARAM, distance_calculate_velocity)},
    {"TIME_CALCULATE_VELOCITY", ValueKind::Int, offsetof(TRACKER_PARAM, time_calculate_velocity)},
    {"FRMCNT_CALCULATE_VELOCITY", ValueKind::Int, offsetof(TRACKER_PARAM, frmcnt_calculate_velocity)},
    {"ECV_SWITCH", ValueKind::Int, offsetof(TRACKER_PARAM, ecv_switch)},
    {"ECV_DIRECTION_KEEPER", ValueKind::Int, offsetof(TRACKER_PARAM, ecv_direction_keeper)},
    {"ECV_VEL_PIXEL_LIMIT", ValueKind::Int, offsetof(TRACKER_PARAM, ecv_vel_pixel_limit)},
    {"ECV2_MIN_PIXEL_DIST", ValueKind::Int, offsetof(TRACKER_PARAM, ecv2_min_pixel_dist)},
    {"ECV2_MAX_PIXEL_DIST", ValueKind::Int, offsetof(TRACKER_PARAM, ecv2_max_pixel_dist)},
    {"TM_STATIC_VELO_MAX", ValueKind::Int, offsetof(TRACKER_PARAM, tm_static_velo_max)},
    {"TM_STATIC_TIME_MIN", ValueKind::Int, offsetof(TRACKER_PARAM, tm_static_time_min)},
    {"TRAJECT_USE_BOTTOM", ValueKind::Int, offsetof(TRACKER_PARAM, traject_use_bottom)},
    {"WET_STBALE_TGT", ValueKind::Int, offsetof(TRACKER_PARAM, wet_stbale_tgt)},
    {"DIS_CRL_SIZE", ValueKind::Int, offsetof(TRACKER_PARAM, dis_crl_size)},
    {"DIS_CRL_COEF", ValueKind::Float, offsetof(TRACKER_PARAM, dis_crl_coef)},
    {"MAX_DISTANCE_MOTION", ValueKind::Int, offsetof(TRACKER_PARAM, max_distance_motion)},
    {"MAX_DISTANCE_STATIC", ValueKind::Int, offsetof(TRACKER_PARAM, max_distance_static)},
    {"DIRECTION_DISTANCE_LIMIT", ValueKind::Int, offsetof(TRACKER_PARAM, direction_distance_limit)},
    {"DIST_COEF_MIN", ValueKind::Float, offsetof(TRACKER_PARAM, dist_coef_min)},
    {"AREA_COEF_MIN", ValueKind::Float, offsetof(TRACKER_PARAM, area_coef_min)},
    {"HIST_COEF_MIN", ValueKind::Float, offsetof(TRACKER_PARAM, hist_coef_min)},
    {"DIST_WEIGHT", ValueKind::Float, offsetof(TRACKER_PARAM, dist_weight)},
    {"HIST_WEIGHT", ValueKind::Float, offsetof(TRACKER_PARAM, hist_weight)},
    {"AREA_WEIGHT", ValueKind::Float, offsetof(TRACKER_PARAM, area_weight)},
    {"PREDICT_TARGET_DIST_WET", ValueKind::Float, offsetof(TRACKER_PARAM, predict_target_dist_wet)},
    {"PREDICT_TARGET_HIST_WET", ValueKind::Float, offsetof(TRACKER_PARAM, predict_target_hist_wet)},
    {"PREDICT_TARGET_AREA_WET", ValueKind::Float, offsetof(TRACKER_PARAM, predict_target_area_wet)},
    {"MIN_MATCH_COEF_LOW", ValueKind::Float, offsetof(TRACKER_PARAM, min_match_coef_low)},
    {"MIN_MATCH_COEF_HIGH", ValueKind::Float, offsetof(TRACKER_PARAM, min_match_coef_high)},
    {"MIN_MATCH_COEF_INAIR", ValueKind::Float, offsetof(TRACKER_PARAM, min_match_coef_inair)},
    {"PROCESS_DISAPPEAR_TARGET", ValueKind::Int, offsetof(TRACKER_PARAM, process_disappear_target)},
    {"MAX_DIRECT_DIFF", ValueKind::Float, offsetof(TRACKER_PARAM, max_direct_diff)},
    {"USED_TRAJECT_LEN", ValueKind::Int, offsetof(TRACKER_PARAM, used_traject_len)},
    {"COLLISION_SPLIT", ValueKind::Int, offsetof(TRACKER_PARAM, collision_split)},
    {"SPLIT_DEFAULT_FEATURE", ValueKind::Int, offsetof(TRACKER_PARAM, split_default_feature)},
    {"STABLE_COLLISION", ValueKind::Int, offsetof(TRACKER_PARAM, stable_collision)},
    {"STABLE_COLLISION_MAX_TIME", ValueKind::Int, offsetof(TRACKER_PARAM, stable_collision_max_time)},
    {"MULTI_TGT_SPLIT", ValueKind::Int, offsetof(TRACKER_PARAM, multi_tgt_split)},
    {"REFINED_TGT_DISPLAY", ValueKind::Int, offsetof(TRACKER_PARAM, refined_tgt_display)},
    {"CORRECT_COLLISION_TRAJECTORY", ValueKind::Int, offsetof(TRACKER_PARAM, correct_collision_trajectory)},
    {"C_OVERLAP_AREA_RATIO", ValueKind::Float, offsetof(TRACKER_PARAM, c_overlap_area_ratio)},
    {"C_TM_AREA_RATIO", ValueKind::Float, offsetof(TRACKER_PARAM, c_tm_area_ratio)},
    {"C_TT_AREA_RATIO", ValueKind::Float, offsetof(TRACKER_PARAM, c_tt_area_ratio)},
    {"S_OVERLAP_AREA_RATIO", ValueKind::Float, offsetof(TRACKER_PARAM, s_overlap_area_ratio)},
    {"S_MT_AREA_RATIO", ValueKind::Float, offsetof(TRACKER_PARAM, s_mt_area_ratio)},
    {"S_MM_AREA_RATIO", ValueKind::Float, offsetof(TRACKER_PARAM, s_mm_area_ratio)},
    {"ALPHA_AREA_COEF_PLUS", ValueKind::Float, offsetof(TRACKER_PARAM, alpha_area_coef_plus)},
    {"ALPHA_AREA_COEF_MINUS", ValueKind::Float, offsetof(TRACKER_PARAM, alpha_area_coef_minus)},
    {"SMOOTH_TRAJECTORY", ValueKind::Int, offsetof(TRACKER_PARAM, smooth_trajectory)},
    {"SMOOTH_TIME_WND", ValueKind::Int, offsetof(TRACKER_PARAM, smooth_time_wnd)},
    {"TRAJECTORY_SIZE_SMOOTHNESS_ANALYSIS", ValueKind::Int, offsetof(TRACKER_PARAM, trajectory_size_smoothness_analysis)},
    {"SMOOTHNESS_ANALYSIS_TIME_WND", ValueKind::Int, offsetof(TRACKER_PARAM, smoothness_analysis_time_wnd)},
    {"SMOOTHNESS_ANALYSIS_MODE", ValueKind::Int, offsetof(TRACKER_PARAM, smoothness_analysis_mode)},
    {"TRAJECTORY_SIZE_CONTINUITY_ANALYSIS", ValueKind::Int, offsetof(TRACKER_PARAM, trajectory_size_continuity_analysis)},
    {"CONTINUITY_THROUGH_RATIO", ValueKind::Float, offsetof(TRACKER_PARAM, continuity_through_ratio)},
    {"TRAJECTORY_RANDOM_MOTION_ANALYSIS", ValueKind::Int, offsetof(TRACKER_PARAM, trajectory_random_motion_analysis)},
    {"RANDOM_MOTION_THRESHOLD", ValueKind::Float, offsetof(TRACKER_PARAM, random_motion_threshold)},
    {"ABNORMAL_ANALYSIS_TIME_WND", ValueKind::Int, offsetof(TRACKER_PARAM, abnormal_analysis_time_wnd)},
    {"ABNORMAL_RATIO", ValueKind::Float, offsetof(TRACKER_PARAM, abnormal_ratio)},
    {"STITCH_TRAJECTORY", ValueKind::Int, offsetof(TRACKER_PARAM, stitch_trajectory)},
    {"STITCH_OVERLAP_RATIO", ValueKind::Float, offsetof(TRACKER_PARAM, stitch_overlap_ratio)},
    {"STITCH_TGT_DIST_WET", ValueKind::Float, offsetof(TRACKER_PARAM, stitch_tgt_dist_wet)},
    {"STITCH_TGT_HIST_WET", ValueKind::Float, offsetof(TRACKER_PARAM, stitch_tgt_hist_wet)},
    {"STITCH_TGT_AREA_WET", ValueKind::Float, offsetof(TRACKER_PARAM, stitch_tgt_area_wet)},
    {"STITCH_DIST_COEF_MIN", ValueKind::Float, offsetof(TRACKER_PARAM, stitch_dist_coef_min)},
    {"STITCH_HIST_COEF_MIN", ValueKind::Float, offsetof(TRACKER_PARAM, stitch_hist_coef_min)},
    {"STITCH_AREA_COEF_MIN", ValueKind::Float, offsetof(TRACKER_PARAM, stitch_area_coef_min)},
    {"STITCH_MIN_MATCH_COEF", ValueKind::Float, offsetof(TRACKER_PARAM, stitch_min_match_coef)},
    {"AREA_UPDATE_RATE", ValueKind::Float, offsetof(TRACKER_PARAM, area_update_rate)},
    {"SIZE_UPDATE_RATE", ValueKind::Float, offsetof(TRACKER_PARAM, size_update_rate)},
    {"HIST_UPDATE_RATE", ValueKind::Float, offsetof(TRACKER_PARAM, hist_update_rate)},
    {"MEANSHIFT_ASSISTANCE", ValueKind::Int, offsetof(TRACKER_PARAM, meanshift_assistance)},
    {"MMS_ITER_MAX", ValueKind::Int, offsetof(TRACKER_PARAM, mms_iter_max)},
    {"MMS_DELTA_B", ValueKind::Float, offsetof(TRACKER_PARAM, mms_delta_b)},
    {"MMS_FG_WEIGHT", ValueKind::Int, offsetof(TRACKER_PARAM, mms_fg_weight)},
    {"MMS_START_LIFE", ValueKind::Int, offsetof(TRACKER_PARAM, mms_start_life)},
    {"MMS_START_COEF", ValueKind::Float, offsetof(TRACKER_PARAM, mms_start_coef)},
    {"MMS_END_COEF", ValueKind::Float, offsetof(TRACKER_PARAM, mms_end_coef)},
    {"MMS_UPDATE_ALPHA", ValueKind::Float, offsetof(TRACKER_PARAM, mms_update_alpha)},
    {"MMS_SEARCH_SIZE_ROOM", ValueKind::Float, offsetof(TRACKER_PARAM, mms_search_size_room)},
    {"STABLE_OCCLUSION_TIME", ValueKind::Int, offsetof(TRACKER_PARAM, stable_occlusion_time)},
    {"STABLE_BORDER_WIDTH", ValueKind::Int, offsetof(TRACKER_PARAM, stable_border_width)},
    {"STABLE_MIN_FRMCNT", ValueKind::Int, offsetof(TRACKER_PARAM, stable_min_frmcnt)},
    {"STABLE_MIN_TIME", ValueKind::Int, offsetof(TRACKER_PARAM, stable_min_time)},
    {"STABLE_MAX_TIME", ValueKind::Int, offsetof(TRACKER_PARAM, stable_max_time)},
    {"STABLE_VALID_FRMCNT", ValueKind::Int, offsetof(TRACKER_PARAM, stable_valid_frmcnt)},
    {"STABLE_VALID_RATIO", ValueKind::Int, offsetof(TRACKER_PARAM, stable_valid_ratio)},
    {"STABLE_SHAPE_RATIO", ValueKind::Int, offsetof(TRACKER_PARAM, stable_shape_ratio)},
    {"STABLE_MIN_DISTANCE", ValueKind::Int, offsetof(TRACKER_PARAM, stable_min_distance)},
    {"STABLE_MAX_DISTANCE", ValueKind::Int, offsetof(TRACKER_PARAM, stable_max_distance)},
    {"STABLE_SHPYX_RATIO", ValueKind::Int, offsetof(TRACKER_PARAM, stable_shpyx_ratio)},
    {"STABLE_TREND_RATIO", ValueKind::Int, offsetof(TRACKER_PARAM, stable_trend_ratio)},
    {"STABLE_TRDIS_MODE", ValueKind::Int, offsetof(TRACKER_PARAM, stable_trdis_mode)},
    {"STABLE_TRDIS_RATIO", ValueKind::Int, offsetof(TRACKER_PARAM, stable_trdis_ratio)},
    {"STABLE_DONT_MODE", ValueKind::Int, offsetof(TRACKER_PARAM, stable_dont_mode)},
    {"STABLE_DONT_DIST", ValueKind::Int, offsetof(TRACKER_PARAM, stable_dont_dist)},
    {"STABLE_DONT_TIME", ValueKind::Int, offsetof(TRACKER_PARAM, stable_dont_time)},
    {"STABLE_DWH_RATIO", ValueKind::Int, offsetof(TRACKER_PARAM, stable_dwh_ratio)},
    {"STABLE_DWH_MINDIS", ValueKind::Int, offsetof(TRACKER_PARAM, stable_dwh_mindis)},
    {"STABLE_DWH_MAXDIS", ValueKind::Int, offsetof(TRACKER_PARAM, stable_dwh_maxdis)},
    {"STABLE_DIS1_RATIO", ValueKind::Int, offsetof(TRACKER_PARAM, stable_dis1_ratio)},
    {"STABLE_DIS2_RATIO", ValueKind::Int, offsetof(TRACKER_PARAM, stable_dis2_ratio)},
    {"CHG_STABLE_OCCLUSION_TIME", ValueKind::Int, offsetof(TRACKER_PARAM, chg_stable_occlusion_time)},
    {"CHG_STABLE_MIN_FRMCNT", ValueKind::Int, offsetof(TRACKER_PARAM, chg_stable_min_frmcnt)},
    {"CHG_STABLE_MIN_TIME", ValueKind::Int, offsetof(TRACKER_PARAM, chg_stable_min_time)},
    {"HEAD_TREND", ValueKind::Int, offsetof(TRACKER_PARAM, head_trend)},
    {"HEAD_POS_FRMCNT", ValueKind::Int, offsetof(TRACKER_PARAM, head_pos_frmcnt)},
    {"HEAD_VALID_FRMCNT", ValueKind::Int, offsetof(TRACKER_PARAM, head_valid_frmcnt)},
    // clang-format on
};

} // namespace

// The starting values, scanned on every parse. The literals join into one string, so each line
// needs its own newline or two settings would run together. A table key without a line here starts
// at 0. Some values change later: at 40 ms a frame, config_target_tracker_i turns STABLE_MIN_TIME
// 1000 into 25 frames and STABLE_MAX_TIME 60000 into 1500, while TIME_CALCULATE_VELOCITY is not
// divided there and stays 1000. The distance, histogram and area weights add up to 1 in each of
// their three groups: 0.50, 0.20 and 0.30 for matching, 0.20, 0.50 and 0.30 for prediction, and
// 0.5, 0.2 and 0.3 for stitching.
const char par_tracker[] =
    "####[DTCA_TRACKER]=0\n"
    "###[TARGET_AIR]=0\n"
    "REMOVE_CALB_FAIL_DREGION=1\n"
    "###[TARGET_MERGE]=0\n"
    "MERGE_DREGION=1\n"
    "MERGE_TTARGET=0\n"
    "###[VELOCITY_CALC]=0\n"
    "DISTANCE_CALCULATE_VELOCITY=5\n"
    "TIME_CALCULATE_VELOCITY=1000\n"
    "FRMCNT_CALCULATE_VELOCITY=4\n"
    "ECV_SWITCH=1\n"
    "ECV_DIRECTION_KEEPER=0\n"
    "ECV_VEL_PIXEL_LIMIT=3\n"
    "ECV2_MIN_PIXEL_DIST=5\n"
    "ECV2_MAX_PIXEL_DIST=40\n"
    "###[TARGET_STATIC]=0\n"
    "TM_STATIC_VELO_MAX=20\n"
    "TM_STATIC_TIME_MIN=0\n"
    "###[TARGET_MATCH]=0\n"
    "TRAJECT_USE_BOTTOM=0\n"
    "WET_STBALE_TGT=1\n"
    "DIS_CRL_SIZE=1\n"
    "DIS_CRL_COEF=0.80\n"
    "MAX_DISTANCE_MOTION=200\n"
    "MAX_DISTANCE_STATIC=10\n"
    "DIRECTION_DISTANCE_LIMIT=1\n"
    "DIST_COEF_MIN=0.50\n"
    "AREA_COEF_MIN=0.50\n"
    "HIST_COEF_MIN=0.30\n"
    "DIST_WEIGHT=0.50\n"
    "HIST_WEIGHT=0.20\n"
    "AREA_WEIGHT=0.30\n"
    "PREDICT_TARGET_DIST_WET=0.20\n"
    "PREDICT_TARGET_HIST_WET=0.50\n"
    "PREDICT_TARGET_AREA_WET=0.30\n"
    "MIN_MATCH_COEF_LOW=0.60\n"
    "MIN_MATCH_COEF_HIGH=0.80\n"
    "MIN_MATCH_COEF_INAIR=0.80\n"
    "###[TARGET_DISAPPEAR]=0\n"
    "PROCESS_DISAPPEAR_TARGET=1\n"
    "MAX_DIRECT_DIFF=45\n"
    "USED_TRAJECT_LEN=20\n"
    "###[COLLISION_SPLIT]=0\n"
    "COLLISION_SPLIT=1\n"
    "SPLIT_DEFAULT_FEATURE=1\n"
    "STABLE_COLLISION=1\n"
    "STABLE_COLLISION_MAX_TIME=5\n"
    "MULTI_TGT_SPLIT=1\n"
    "REFINED_TGT_DISPLAY=0\n"
    "CORRECT_COLLISION_TRAJECTORY=2\n"
    "C_OVERLAP_AREA_RATIO=0.4\n"
    "C_TM_AREA_RATIO=0.04\n"
    "C_TT_AREA_RATIO=0.05\n"
    "S_OVERLAP_AREA_RATIO=0.3\n"
    "S_MT_AREA_RATIO=0.1\n"
    "S_MM_AREA_RATIO=0.05\n"
    "ALPHA_AREA_COEF_PLUS=1.3\n"
    "ALPHA_AREA_COEF_MINUS=0.55\n"
    "###[TRAJECTORY_SMOOTH]=0\n"
    "SMOOTH_TRAJECTORY=2\n"
    "SMOOTH_TIME_WND=10\n"
    "###[TRAJECTORY_ABNORMAL_ANALYSIS]=0\n"
    "TRAJECTORY_SIZE_SMOOTHNESS_ANALYSIS=0\n"
    "SMOOTHNESS_ANALYSIS_TIME_WND=5\n"
    "SMOOTHNESS_ANALYSIS_MODE=7\n"
    "TRAJECTORY_SIZE_CONTINUITY_ANALYSIS=0\n"
    "CONTINUITY_THROUGH_RATIO=0.3\n"
    "TRAJECTORY_RANDOM_MOTION_ANALYSIS=0\n"
    "RANDOM_MOTION_THRESHOLD=0.5\n"
    "ABNORMAL_ANALYSIS_TIME_WND=20\n"
    "ABNORMAL_RATIO=0.30\n"
    "###[STITCH_TRAJECTORY]=0\n"
    "STITCH_TRAJECTORY=1\n"
    "STITCH_OVERLAP_RATIO=0.4\n"
    "STITCH_TGT_DIST_WET=0.5\n"
    "STITCH_TGT_HIST_WET=0.2\n"
    "STITCH_TGT_AREA_WET=0.3\n"
    "STITCH_DIST_COEF_MIN=0.2\n"
    "STITCH_AREA_COEF_MIN=0.2\n"
    "STITCH_HIST_COEF_MIN=0.2\n"
    "STITCH_MIN_MATCH_COEF=0.60\n"
    "###[TARGET_UPDATE]=0\n"
    "AREA_UPDATE_RATE=0.2\n"
    "SIZE_UPDATE_RATE=0.2\n"
    "HIST_UPDATE_RATE=0.2\n"
    "###[TARGET_STABLE]=0\n"
    "STABLE_OCCLUSION_TIME=3000\n"
    "STABLE_BORDER_WIDTH=8\n"
    "STABLE_MIN_FRMCNT=4\n"
    "STABLE_MIN_TIME=1000\n"
    "STABLE_MAX_TIME=60000\n"
    "STABLE_VALID_FRMCNT=8\n"
    "STABLE_VALID_RATIO=80\n"
    "STABLE_SHAPE_RATIO=50\n"
    "STABLE_MIN_DISTANCE=5\n"
    "STABLE_MAX_DISTANCE=20\n"
    "STABLE_SHPYX_RATIO=80\n"
    "STABLE_TREND_RATIO=80\n"
    "STABLE_TRDIS_MODE=1\n"
    "STABLE_TRDIS_RATIO=60\n"
    "STABLE_DONT_MODE=0\n"
    "STABLE_DONT_DIST=30\n"
    "STABLE_DONT_TIME=15000\n"
    "STABLE_DWH_RATIO=0\n"
    "STABLE_DWH_MINDIS=5\n"
    "STABLE_DWH_MAXDIS=10\n"
    "STABLE_DIS1_RATIO=2\n"
    "STABLE_DIS2_RATIO=2\n"
    "###[MEANSHIFT_ASSISTANCE]=0\n"
    "MEANSHIFT_ASSISTANCE=0\n"
    "MMS_ITER_MAX=2\n"
    "MMS_DELTA_B=0.1\n"
    "MMS_FG_WEIGHT=200\n"
    "MMS_START_LIFE=20\n"
    "MMS_START_COEF=1.95\n"
    "MMS_END_COEF=0.75\n"
    "MMS_UPDATE_ALPHA=0.04\n"
    "MMS_SEARCH_SIZE_ROOM=1.5\n"
    "###[CHANGE_TRACKER]=0\n"
    "CHG_STABLE_OCCLUSION_TIME=2000\n"
    "CHG_STABLE_MIN_FRMCNT=2\n"
    "CHG_STABLE_MIN_TIME=1000\n"
    "###[HEAD]=0\n"
    "HEAD_TREND=0\n"
    "HEAD_POS_FRMCNT=2\n"
    "HEAD_VALID_FRMCNT=2\n"
    "###[OTHER]=0\n"
    "FRM_DURA=40\n";

// Makes one pass and writes into the block in place. It does not clear anything first, so a field
// whose key is absent from the text keeps the value it had; this is what lets a short text be laid
// over the built-in one. The block must therefore be initialized before the call. For example,
// after the built-in pass a text with only STABLE_MIN_TIME=2000 moves that field from 1000 to 2000
// and leaves STABLE_MAX_TIME at 60000.
void parse_tracker_paradata_i(const uint8_t *text, int32_t length, TRACKER_PARAM *param) {
    // The offsets in the table count from the start of TRACKER_PARAM, so param has to point at a
    // whole block of that type. An entry's value kind must agree with the type of its field,
    // because the scanner works from kind and offset and cannot see the member: an integer 1
    // stored in the bytes of a float would read back as a tiny fraction, not 1.0. The number of
    // entries is computed from the array, so a new row needs no count changed, and offsetof
    // follows a field that moves within the struct.
    engine::scan_keyvalue_text(text, length, kTrackerKeys,
                               sizeof kTrackerKeys / sizeof kTrackerKeys[0], param);
}

// Builds the whole block from scratch, so nothing from an earlier configuration carries over.
// Precedence rises in three steps: zero, the built-in text, the caller's text. TRACKER_Config can
// then put scene values on top. For MIN_MATCH_COEF_LOW the built-in text gives 0.60; a caller's
// text with 0.70 makes it 0.70, and a scene value that is not the keep marker replaces that in
// turn. A null text is allowed and leaves the built-in settings; param must not be null.
void parse_tracker_paradata(const uint8_t *text, int32_t length, TRACKER_PARAM *param) {
    // TRACKER_Config passes a local block with no initial values, so this clear is what gives a
    // known value to fields that the table does not reach. frame_duration, scene and
    // motion_functions have no key and stay zero until TRACKER_Config fills them in after the
    // parse. The clear has to come before both passes, since a later one would wipe what they had
    // written.
    std::memset(param, 0, sizeof *param);
    // The array size includes the terminating null, so one is subtracted and the scanner gets the
    // characters alone: a text of four characters has size 5 and length 4. This depends on
    // par_tracker being an array; for a pointer, sizeof would give the size of the pointer. The
    // cast only changes how the bytes are viewed, from char to uint8_t. This pass has to come
    // before the caller's, because in the reverse order the built-in values would overwrite the
    // stored ones.
    parse_tracker_paradata_i(reinterpret_cast<const uint8_t *>(par_tracker),
                             static_cast<int32_t>(sizeof par_tracker - 1), param);
    // With no text the built-in values stand as they are. The pointer alone decides this:
    // TRACKER_Config sends length 0 along with a null pointer, and a text that is not null goes to
    // the scanner even when its length is 0.
    if (text != nullptr) {
        // Scans into the same block, so a stored text needs to hold only the settings that differ:
        // MERGE_DREGION=0 alone turns that field from 1 to 0 and leaves MIN_MATCH_COEF_LOW at
        // 0.60. The length travels with the pointer because it is the only mark of where the text
        // ends that this function passes on; it must not exceed the buffer.
        parse_tracker_paradata_i(text, length, param);
    }
}

} // namespace dtca
