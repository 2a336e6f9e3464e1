// Parameters of the behaviour analysts: the analyst text, overlaid by the
// scene's advanced values, and the sub-record each analyst reads.
#ifndef DTCA_ANALYST_ANALYST_PARAMS_H
#define DTCA_ANALYST_ANALYST_PARAMS_H

#include <cstdint>

#include "engine/scene.h"

namespace dtca {

// Camera geometry of the perimeter analyst, in the scene's order.
struct CAMERA_VALUES {
    int32_t use_caminfo, use_posinfo, cam_fov_vert, cam_height, cam_tilt_ang, tolerance_rat;
    int32_t tgt_height_min, view_dis_max, reftgt_height, reftgt_pos_hy, reftgt_pos_fy;
};

struct PERIMETER_PARAM {
    int32_t PERIMETER_USE_MTREND;
    int32_t PERIMETER_USE_BOTTOM;
    int32_t PERIMETER_TYPE_NUM;
    int32_t PERIMETER_DELICACY;
    int32_t PERIMETER_INTRUSION_RATIO;
    int32_t object_area_ratio;
    CAMERA_VALUES camera;
    int32_t posinfo_top_row, posinfo_bottom_row, posinfo_min_height; // derived
    DTCASCN *scene;
};

struct TRIPWIRE_PARAM {
    int32_t TRIPWIRE_USE_MTREND;
    int32_t TRIPWIRE_USE_BOTTOM;
    int32_t TRIPWIRE_USE_OBJECT_TREND;
    int32_t TRIPWIRE_ANALYST_LEN;
    int32_t TRIPWIRE_VALID_RATIO;
    int32_t TRIPWIRE_TOLERANCE_ANGLE;
    int32_t object_area_ratio;
    DTCASCN *scene;
};

struct LOITER_PARAM {
    int32_t LOITER_USE_MTREND;
    float LOITER_SHIFT2PATH_RATIO;
    int32_t LOITER_DEVIATION; // kept, read by no analyst
    int32_t LOITER_TIMETHRED; // ms in the text, frames after configuration
    int32_t object_area_ratio;
    DTCASCN *scene;
};

struct MLOITER_PARAM {
    int32_t MLOITER_COUNTER_MODEL; // 0 presence, else entries and exits
    int32_t MLOITER_USE_MTREND;
    int32_t MLOITER_DELICACY;
    int32_t MLOITER_USE_BOTTOM;
    int32_t MLOITER_ENTER_RATIO;
    int32_t MLOITER_EXIT_RATIO;
    int32_t MLOITER_INTRUSION_RATIO;
    int32_t MLOITER_ANALYST_LEN;
    int32_t MLOITER_VALID_RATIO;
    int32_t MLOITER_TIME_INTERVAL;            // ms, frames after configuration
    int32_t MLOITER_INSTRUSION_TIME_INTERVAL; // ms, frames after configuration
    int32_t MLOITER_EZERO_FLAGE;
    int32_t MLOITER_THRE_WIDTH;
    int32_t MLOITER_THRE_HEIGHT;
    int32_t MLOITER_FLAGE_ALONE;
    int32_t object_area_ratio;
    int32_t frame_duration;
    DTCASCN *scene;
};

struct SLIPUP_PARAM {
    int32_t SLIPUP_USE_MTREND;
    int32_t object_area_ratio;
    DTCASCN *scene;
};

struct ANALYST_PARAM {
    int32_t OBJECT_AREA_RATIO; // percent
    PERIMETER_PARAM perimeter;
    TRIPWIRE_PARAM tripwire;
    LOITER_PARAM loiter;
    MLOITER_PARAM mloiter;
    SLIPUP_PARAM slipup;
    int32_t OUTPUT_EVENT;    // 0 per target and rule, else per event code
    int32_t INIT_EVENT_LIFE; // ms in the text, frames after configuration
    int32_t FRM_DURA;        // ms per frame, always the holder's
    int32_t function_mask;
    DTCASCN *scene;
};

// The text the engine hands out as its default analyst text.
extern const char kDefaultAnalystText[];
int32_t default_analyst_text_length();

// Sets the fields named in text[0..length) (later values win).
void parse_analyst_paradata_i(const uint8_t *text, int32_t length, ANALYST_PARAM *param);
// Zeroes param, then parses the default text and the given one.
void parse_analyst_paradata(const uint8_t *text, int32_t length, ANALYST_PARAM *param);

} // namespace dtca

#endif
