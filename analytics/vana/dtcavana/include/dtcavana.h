/*
 * How a host drives it: `pkg-config --cflags --libs dtcavana` gives the
 * compile and link line (one include folder). The host provides the
 * analytics run-time (va_runtime.h) and the XML element and scene-envelope
 * services (va_element.h, va_envelope.h); camside-standin-analytics plays
 * them off the camera. Drive: records in, records out, from any thread for
 * distinct records; no thread of its own. Messages go to the console
 * (standard output). docs/hosting.md has a minimal program.
 */
/*
 * Scene module of the target tracking and behaviour-analysis engine
 * ("QVADTCA").
 *
 * A DTCAVANA_PARAM holds the analysis rules, the target-type limits, the
 * scene's advanced values for tracker, classifier, analysts and camera, and
 * an embedded detector scene (BGFGVANA_PARAM), which the envelope calls read
 * and write as the sibling element "Module-QVABGFG". DTCAVANA_Calculate
 * turns the rules into the engine's working form: enacode, the detector's
 * work mode, the rule bit mask and the rule lines in mask coordinates.
 *
 * Envelope calls return nonzero on success and 0 on failure; a failed parse
 * leaves the record as it was. Elements missing from a text leave their
 * fields as they were, except that a present advanced group first marks its
 * values DTCAVANA_NOT_GIVEN (-1000000), so that a value the scene leaves out
 * keeps the engine's own parameter in force.
 *
 * Nothing here prints on standard output but the memory manager's
 * "general memory allocation failed!" for an allocation its pool cannot
 * serve.
 */
#ifndef DTCAVANA_H
#define DTCAVANA_H

#include "bgfgvana.h"

#if defined(__GNUC__)
#define DTCAVANA_API __attribute__((visibility("default")))
#else
#define DTCAVANA_API
#endif

QCV_EXTERN_C_BEGIN

#define DTCAVANA_VERSION 0x1000u
#define DTCAVANA_NAME_SIZE 32
#define DTCAVANA_MAX_RULES 32
#define DTCAVANA_TRIPWIRE_LINES 8
#define DTCAVANA_MTRIPWIRE_PAIRS 4
#define DTCAVANA_ROOM 4096 /* bytes kept for the advanced block and for the detector scene */
#define DTCAVANA_NOT_GIVEN (-1000000)

/* Rule types: the type word of a rule and the bits of enacode. */
#define DTCAVANA_TYPE_PERIMETER 1
#define DTCAVANA_TYPE_TRIPWIRE 4
#define DTCAVANA_TYPE_MTRIPWIRE 8
#define DTCAVANA_TYPE_LOITER 16
#define DTCAVANA_TYPE_MLOITER 32
#define DTCAVANA_TYPE_SLIPUP 64
#define DTCAVANA_TYPE_OBJLEFT 256
#define DTCAVANA_TYPE_OBJREMOVED 512
#define DTCAVANA_MOTION_TYPES 0x7Du /* the rules that need moving targets */

typedef struct DTCAVANA_INTERVAL {
    int32_t forbidden, minimum, maximum;
} DTCAVANA_INTERVAL;

typedef struct DTCAVANA_ACCEL {
    int32_t mode, th_val;
} DTCAVANA_ACCEL;

/* Every block with a region holds it first. Sizes are pixels, times ms. */
typedef struct DTCAVANA_PERIMETER {
    QCV_POLYGON region;
    int32_t type_constrain, type_human, type_vehicle, size_constrain, size_min, size_max;
    int32_t mode, dist_min, time_min, constrain_velocity;
    DTCAVANA_INTERVAL velocity_range;
    int32_t constrain_direction;
    DTCAVANA_INTERVAL direction_range;
    int32_t constrain_accel;
    DTCAVANA_ACCEL accel_range;
} DTCAVANA_PERIMETER;

typedef struct DTCAVANA_TWLINE {
    int32_t valid, bidir, angle;
    QCV_LINE line;
} DTCAVANA_TWLINE;

typedef struct DTCAVANA_TRIPWIRE {
    int32_t type_constrain, type_human, type_vehicle, size_constrain, size_min, size_max;
    DTCAVANA_TWLINE Twline[DTCAVANA_TRIPWIRE_LINES];
} DTCAVANA_TRIPWIRE;

typedef struct DTCAVANA_MTWLINE {
    int32_t valid, time_max, angle1, angle2;
    QCV_LINE line1, line2;
} DTCAVANA_MTWLINE;

typedef struct DTCAVANA_MTRIPWIRE {
    int32_t type_constrain, type_human, type_vehicle, size_constrain, size_min, size_max;
    DTCAVANA_MTWLINE Twline[DTCAVANA_MTRIPWIRE_PAIRS];
} DTCAVANA_MTRIPWIRE;

typedef struct DTCAVANA_LOITER {
    QCV_POLYGON region;
    int32_t type_constrain, type_human, type_vehicle, size_constrain, size_min, size_max, time_min,
        analysis_path;
} DTCAVANA_LOITER;

typedef struct DTCAVANA_MLOITER {
    QCV_POLYGON region;
    int32_t size_constrain, size_min, size_max, time_min;
    DTCAVANA_INTERVAL tgtnum_interval;
} DTCAVANA_MLOITER;

typedef struct DTCAVANA_SLIPUP {
    QCV_POLYGON region;
    int32_t type_constrain, size_constrain, size_min, size_max, time_dura, height_ratio;
} DTCAVANA_SLIPUP;

typedef struct DTCAVANA_OBJLEFT {
    QCV_POLYGON region;
    int32_t size_min, size_max, time_min, type_constrain;
} DTCAVANA_OBJLEFT;

typedef struct DTCAVANA_OBJREMOVED {
    QCV_POLYGON region;
    int32_t size_min, size_max, time_min;
} DTCAVANA_OBJREMOVED;

/* One block of each type: the defaults a user interface starts a rule from. */
typedef struct DTCAVANA_DEFPARAM {
    DTCAVANA_PERIMETER perimeter;
    DTCAVANA_TRIPWIRE tripwire;
    DTCAVANA_MTRIPWIRE mtripwire;
    DTCAVANA_LOITER loiter;
    DTCAVANA_MLOITER mloiter;
    DTCAVANA_SLIPUP slipup;
    DTCAVANA_OBJLEFT objleft;
    DTCAVANA_OBJREMOVED objremoved;
} DTCAVANA_DEFPARAM;

typedef union DTCAVANA_RULE_PARAM {
    DTCAVANA_PERIMETER perimeter;
    DTCAVANA_TRIPWIRE tripwire;
    DTCAVANA_MTRIPWIRE mtripwire;
    DTCAVANA_LOITER loiter;
    DTCAVANA_MLOITER mloiter;
    DTCAVANA_SLIPUP slipup;
    DTCAVANA_OBJLEFT objleft;
    DTCAVANA_OBJREMOVED objremoved;
} DTCAVANA_RULE_PARAM;

typedef struct DTCAVANA_RULE {
    char name[DTCAVANA_NAME_SIZE];
    uint32_t enable;
    uint32_t level;
    int32_t type; /* DTCAVANA_TYPE_ */
    DTCAVANA_RULE_PARAM param;
} DTCAVANA_RULE;

typedef struct DTCAVANA_TGTTYPE {
    int32_t possible_type, human_size_min, human_size_max, human_velo_min, human_velo_max;
    int32_t vehicle_size_min, vehicle_size_max, vehicle_velo_min, vehicle_velo_max;
} DTCAVANA_TGTTYPE;

typedef struct DTCAVANA_TGTOUT {
    int32_t max_static_time; /* ms */
    int32_t enable_innerclbr;
} DTCAVANA_TGTOUT;

typedef struct DTCAVANA_TRACKER {
    int32_t merge_dregion, time_cal_velocity, traject_use_bottom;
    float min_match_coef_low, min_match_coef_high;
    int32_t init_min_frmcnt, init_min_time, collision_split, refined_target_display,
        stable_occlusion_time;
    int32_t stable_valid_ratio, stable_trend_ratio, stable_trdis_mode, stable_shape_ratio,
        stable_min_distance;
    int32_t stable_max_distance, stable_dont_mode, stable_dwh_ratio, stable_dis1_ratio,
        stable_dis2_ratio;
    int32_t meanshift_assistance, head_trend;
} DTCAVANA_TRACKER;

typedef struct DTCAVANA_CLASSIFIER {
    int32_t classifier_animal, class_crawl, class_bicycle, use_border_constrain, inair_process;
} DTCAVANA_CLASSIFIER;

typedef struct DTCAVANA_ANALYST {
    int32_t perimeter_use_mtrend, perimeter_use_bottom, perimeter_delicacy,
        perimeter_intrusion_ratio;
    int32_t tripwire_use_mtrend, tripwire_use_bottom, loiter_use_mtrend;
    float shift2path_raito;
    int32_t mloiter_use_mtrend, mloiter_use_bottom, mloiter_counter_model, mloiter_ezero_flage;
    int32_t output_events, init_event_life;
} DTCAVANA_ANALYST;

typedef struct DTCAVANA_CAMERA {
    int32_t use_caminfo, use_posinfo, cam_fov_vert, cam_height, cam_tilt_ang, tolerance_rat;
    int32_t tgt_height_min, view_dis_max, reftgt_height, reftgt_pos_hy, reftgt_pos_fy;
} DTCAVANA_CAMERA;

/* Applied by the engine only when enable is nonzero. */
typedef struct DTCAVANA_ADVANCE {
    int32_t enable;
    int32_t proc_interval; /* ms; "system"/"proc_interval" */
    DTCAVANA_TRACKER tracker;
    DTCAVANA_CLASSIFIER classifier;
    DTCAVANA_ANALYST analyst;
    DTCAVANA_CAMERA camera;
} DTCAVANA_ADVANCE;

/* The module's own note of the scene coordinates of the rule lines, which
 * Calculate rescales into the rules: line j of a tripwire rule, or line1
 * (2k) and line2 (2k + 1) of pair k of a double tripwire. Rules rescaled
 * again start from these, and the scene text is written from them. */
typedef struct DTCAVANA_LINE_HOLD {
    QCV_LINE line[DTCAVANA_MAX_RULES][DTCAVANA_TRIPWIRE_LINES];
} DTCAVANA_LINE_HOLD;

typedef struct DTCAVANA_PARAM {
    uint32_t enacode; /* OR of the types of the enabled rules */
    int32_t dim_w;    /* size the coordinates refer to */
    int32_t dim_h;
    char name[DTCAVANA_NAME_SIZE];
    DTCAVANA_DEFPARAM defparam;
    int32_t rule_count; /* 0..32 */
    DTCAVANA_RULE rule[DTCAVANA_MAX_RULES];
    GRAYIMAGE4U rule_mask; /* bit i set inside rule i's region */
    DTCAVANA_TGTTYPE tgttype;
    DTCAVANA_TGTOUT tgtout;
    DTCAVANA_ADVANCE advance;
    DTCAVANA_LINE_HOLD line_hold;
    uint8_t reserved_advance[DTCAVANA_ROOM - sizeof(DTCAVANA_ADVANCE) - sizeof(DTCAVANA_LINE_HOLD)];
    BGFGVANA_PARAM bgfg; /* the embedded detector scene */
    uint8_t reserved_bgfg[DTCAVANA_ROOM - sizeof(BGFGVANA_PARAM)];
} DTCAVANA_PARAM;

QCV_STATIC_ASSERT(sizeof(DTCAVANA_RULE) == 256, "a rule slot is 256 bytes");
QCV_STATIC_ASSERT(sizeof(DTCAVANA_DEFPARAM) == 1320, "the default blocks take 1320 bytes");
#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(DTCAVANA_PARAM) == 17808,
                  "the behaviour-analysis scene record is 17808 bytes");
#endif

/* DTCAVANA_VERSION. */
DTCAVANA_API uint32_t DTCAVANA_GetVersion(void);
/* A zero-filled record with its rule mask of width x height (none for a
 * size of 0 or below), except that its advanced numbers and those of its
 * detector scene read DTCAVANA_NOT_GIVEN (dim_w and dim_h stay 0 until
 * parsed). Null when the manager refuses the record or the mask. The
 * caller owns it until DTCAVANA_Free. */
DTCAVANA_API DTCAVANA_PARAM *DTCAVANA_Alloc(int32_t width, int32_t height, MM_MANAGER *mgr);
/* Destroys the rule mask, zeroes and frees the record; a null record does
 * nothing. */
DTCAVANA_API void DTCAVANA_Free(DTCAVANA_PARAM *p, MM_MANAGER *mgr);
/* Copies name, tgttype, tgtout, the advanced block, the detector scene, the
 * mask pixels (the smaller of the two sizes) and all 32 rule slots;
 * enacode, dim_w, dim_h, defparam and the rule count stay. Null records, or
 * src equal to dst, do nothing. */
DTCAVANA_API void DTCAVANA_Clone(const DTCAVANA_PARAM *src, DTCAVANA_PARAM *dst);
/* Zeroes what DTCAVANA_Clone copies; a null record does nothing. */
DTCAVANA_API void DTCAVANA_Clear(DTCAVANA_PARAM *p);
/* Modes 0 and 1: enacode, the detector's work mode, static times and
 * areas; mode 0 also paints the rule mask and rescales the rule lines from
 * the scene to the mask size (from their scene coordinates each time, so a
 * second call gives the same lines). Other modes change nothing. 0. */
DTCAVANA_API int32_t DTCAVANA_Calculate(DTCAVANA_PARAM *p, int32_t mode);
/* Nonzero when text (a QDATBUF*) holds a scene document with this module's
 * element and version; second is not read. */
DTCAVANA_API int32_t DTCAVANA_CheckValid(const void *text, const void *second);
/* Fills the record, and its detector scene from the element
 * "Module-QVABGFG", from a NUL-terminated scene text (the built-in one is
 * DTCAVANA_GetParamString()); nonzero, or 0 with the record as it was when
 * the text is not XML, lacks either element, or gives one another
 * version: nothing is read unless both are there. */
DTCAVANA_API int32_t DTCAVANA_Default(const char *xml, DTCAVANA_PARAM *p, MM_MANAGER *mgr);
/* The same from the length bytes of a buffer. */
DTCAVANA_API int32_t DTCAVANA_ParseString(const QDATBUF *xml, DTCAVANA_PARAM *p, MM_MANAGER *mgr);
/* The same from a file; 0 also when it cannot be read. */
DTCAVANA_API int32_t DTCAVANA_ParseFile(const char *path, DTCAVANA_PARAM *p, MM_MANAGER *mgr);
/* Writes the record and its detector scene as a scene document into the
 * buffer, rule lines in scene coordinates: length set, position 0, the rest
 * of the capacity zeroed; nonzero. 0 with the buffer unchanged when the
 * document and a terminating zero do not fit in its capacity, or the
 * buffer has no data (as the host's envelope, VAVANA_PacketString, does
 * it). */
DTCAVANA_API int32_t DTCAVANA_PacketString(DTCAVANA_PARAM *p, QDATBUF *xml, MM_MANAGER *mgr);
/* Replaces the file with the document as a whole; nonzero, or 0 with the
 * old file left when it cannot be written. */
DTCAVANA_API int32_t DTCAVANA_PacketFile(DTCAVANA_PARAM *p, const char *path, MM_MANAGER *mgr);
/* Appends the module's own tree (a DTCAVANA_PARAM, without the detector
 * scene) to the module element, or reads it from there, missing elements
 * leaving their fields as they were; 1, or 0 for a null record. */
DTCAVANA_API int32_t DTCAVANA_PacketStringInner(void *record, mxml_node_t *module);
DTCAVANA_API int32_t DTCAVANA_ParseStringInner(mxml_node_t *module, void *record);
/* The built-in default scene text, with its detector element: static,
 * NUL-terminated, owned by the library and made once on first use (an
 * empty text, which every parse refuses, when it cannot be made). */
DTCAVANA_API const char *DTCAVANA_GetParamString(void);
/* The module object, named "QVADTCA": static, owned by the library. */
DTCAVANA_API const ivana_obj *DTCAVANA_GetInstObject(void);
DTCAVANA_API extern const ivana_obj ivana_obj_dtca;

QCV_EXTERN_C_END

#endif
