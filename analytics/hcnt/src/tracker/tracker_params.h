// The head tracker's parameter block and its advanced-parameter text.
#ifndef HCNT_TRACKER_TRACKER_PARAMS_H
#define HCNT_TRACKER_TRACKER_PARAMS_H

#include <cstdint>

namespace hcnt {

// Times are milliseconds unless said otherwise.
struct HCNT_TRACKER_PARAM {
    // Velocity.
    int32_t TIME_CALCULATE_VELOCITY;
    int32_t FRMCNT_CALCULATE_VELOCITY;
    int32_t ECV_SWITCH;
    int32_t ECV_DIRECTION_KEEPER;
    int32_t ECV_VEL_PIXEL_LIMIT;
    // Matching.
    int32_t WET_STBALE_TGT;
    int32_t DIS_CRL_SIZE;
    float DIS_CRL_COEF;
    int32_t MAX_DISTANCE_MOTION; // pixels
    int32_t DIRECTION_DISTANCE_LIMIT;
    float DIST_COEF_MIN;
    float AREA_COEF_MIN;
    float HIST_COEF_MIN;
    float DIST_WEIGHT;
    float HIST_WEIGHT;
    float AREA_WEIGHT;
    float PREDICT_TARGET_DIST_WET;
    float PREDICT_TARGET_HIST_WET;
    float PREDICT_TARGET_AREA_WET;
    float MIN_MATCH_COEF_LOW;
    float MIN_MATCH_COEF_HIGH;
    // Lost targets.
    int32_t PROCESS_DISAPPEAR_TARGET;
    float MAX_DIRECT_DIFF; // degrees
    int32_t USED_TRAJECT_LEN;
    // Trajectory smoothing.
    int32_t SMOOTH_TRAJECTORY;
    int32_t SMOOTH_TIME_WND;
    // Stitching.
    int32_t STITCH_TRAJECTORY;
    float STITCH_OVERLAP_RATIO;
    float STITCH_TGT_DIST_WET;
    float STITCH_TGT_HIST_WET;
    float STITCH_TGT_AREA_WET;
    float STITCH_DIST_COEF_MIN;
    float STITCH_AREA_COEF_MIN;
    float STITCH_HIST_COEF_MIN;
    float STITCH_MIN_MATCH_COEF;
    // Update rates.
    float AREA_UPDATE_RATE;
    float SIZE_UPDATE_RATE;
    float HIST_UPDATE_RATE;
    int32_t line_or_zone; // the scene has a perimeter or counting-line rule
    // Target life.
    int32_t STABLE_OCCLUSION_TIME; // frames after configuration
    int32_t STABLE_BORDER_WIDTH;   // pixels
    int32_t STABLE_MIN_FRMCNT;
    int32_t STABLE_MIN_TIME; // frames after configuration
    int32_t STABLE_MAX_TIME; // frames after configuration
    int32_t STABLE_VALID_FRMCNT;
    int32_t STABLE_VALID_RATIO; // percent
    int32_t STABLE_HCONF_FRMCNT;
    int32_t STABLE_SHAPE_RATIO;  // percent
    int32_t STABLE_MIN_DISTANCE; // pixels
    int32_t STABLE_MAX_DISTANCE; // pixels
    int32_t frame_duration;      // ms per frame
};

// Parses one text into the block.
void parse_tracker_paradata_i(const char *text, int32_t length, HCNT_TRACKER_PARAM *block);
// Zeroes the block, parses the built-in text and then the given one.
void hcnt_parse_tracker_paradata(const char *text, int32_t length, HCNT_TRACKER_PARAM *block);

} // namespace hcnt

#endif
