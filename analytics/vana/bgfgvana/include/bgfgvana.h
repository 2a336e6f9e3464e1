/*
 * How a host drives it: `pkg-config --cflags --libs bgfgvana` gives the
 * compile and link line (one include folder). The host provides the
 * analytics run-time (va_runtime.h) and the XML element and scene-envelope
 * services (va_element.h, va_envelope.h); camside-standin-analytics plays
 * them off the camera. Drive: records in, records out, from any thread for
 * distinct records; no thread of its own. Messages go to the console
 * (standard output). docs/hosting.md has a minimal program.
 */
/*
 * Scene module of the background/foreground detector ("QVABGFG").
 *
 * The detector's scene configuration (work mode, switches, and the scene's
 * advanced values for the detector) is held in a BGFGVANA_PARAM that this
 * module defaults, reads from and writes to scene XML, copies, clears and
 * checks. The record belongs to the caller and comes from BGFGVANA_Alloc on
 * the caller's memory manager (null: the heap).
 *
 * Envelope calls (Default, Parse*, Packet*, CheckValid) return nonzero on
 * success and 0 on failure; a failed parse leaves the record as it was.
 * Elements missing from a text leave their fields as they were, except that
 * a present advanced group ("system", "detector") first marks its values
 * BGFGVANA_NOT_GIVEN, so that a value the scene leaves out keeps the
 * detector's own parameter in force.
 *
 * Nothing here prints on standard output but the memory manager's
 * "general memory allocation failed!" for an allocation its pool cannot
 * serve.
 */
#ifndef BGFGVANA_H
#define BGFGVANA_H

#include "qcvcore.h"
#include "va_envelope.h"

#if defined(__GNUC__)
#define BGFGVANA_API __attribute__((visibility("default")))
#else
#define BGFGVANA_API
#endif

QCV_EXTERN_C_BEGIN

#define BGFGVANA_VERSION 0x1000u
#define BGFGVANA_NAME_SIZE 32
#define BGFGVANA_RECORD_SIZE 2128 /* bytes the record has always been allocated with */
/* Bytes that the fields of BGFGVANA_PARAM take before its reserved tail. */
#define BGFGVANA_FIELDS_SIZE 416
/* An advanced value that the scene does not give. */
#define BGFGVANA_NOT_GIVEN (-1000000)

/* Which detections run and their static-object limits; times in ms. */
typedef struct BGFGVANA_WORKMODE {
    int32_t det_motion;      /* moving targets */
    int32_t det_static_l;    /* left objects */
    int32_t det_static_r;    /* removed objects */
    int32_t Tstatic_max_m;   /* longest a moving target may stand still */
    int32_t Tstatic_max_s;   /* time before a static object is reported */
    int32_t fback_carea_max; /* largest static-object area, pixels */
    int32_t fback_carea_min; /* smallest static-object area, pixels */
} BGFGVANA_WORKMODE;

typedef struct BGFGVANA_SWITCH {
    int32_t enable;
} BGFGVANA_SWITCH;

/* The scene's values of the detector's advanced parameters of the same
 * names (upper-cased there), in the order of the scene text. */
typedef struct BGFGVANA_DETECTOR {
    int32_t do_smooth, edge_learn_mode, theta_Imax, theta_Imin, theta_Iinc, learn_rate_h,
        learn_rate_l, update_slow;
    int32_t fast_init_bgm, Tinit_acce, Tinit_add, Twork_add, Tstatic_add, Tinit_del, Twork_del,
        Tchange_add;
    int32_t NRmnrl, NRattl, Tprd_add, NRprd_mnrl, dynamic_bg, bgmw_chk_period, bgmw_work_ratio;
    int32_t use_motion, use_static_left, use_static_removed, fback_carea_limit, th_bg_work_ratio;
    int32_t ve_reinit_scene, ve_det_luminance, ve_th_except_time, th_fg_area_ratio, ve_th_valid_num;
    int32_t ve_th_match_num, ve_det_camera_moved, ve_det_camera_occluded, ve_det_light_changed;
    int32_t stb_search_scope, th_eval_rgn_cnt_h, th_eval_rgn_cnt_l;
    int32_t th_drg_min_size_wh, th_drg_min_size_pixel, th_drg_max_size_ratio, th_drg_fill_ratio,
        th_drg_aspect_ratio;
    int32_t merge_region, merge_inner, merge_neighbor, th_neighbor_ratio, th_nei_dis_min;
    int32_t rgt_all_static, th_rgts_strength_ratio;
    int32_t m_supfg_light, m_supfglt_suppress, m_supfglt_determine, m_supfglt_detmn_mr,
        m_supfglt_detmn_sr;
    int32_t m_supfglt_detmn_ms, m_supfglt_dtm_mr_grad, m_supfglt_dtm_sr_grad, m_supfglt_dtm_ms_grad;
    int32_t c_supfg_light, c_supfglt_suppress, c_supfglt_determine, c_supfglt_detmn_mr,
        c_supfglt_detmn_sr;
    int32_t c_supfglt_detmn_ms, c_supfglt_dtm_mr_grad, c_supfglt_dtm_sr_grad, c_supfglt_dtm_ms_grad;
    int32_t supfglt_ec_ratio_low, supfglt_ec_ratio_high, supfglt_msr_ratio_l, supfglt_msr_ratio_h;
    int32_t supfglt_real_bwidth, supfglt_real_gbratio;
    int32_t detect_shadow, shadow_height_flag, detect_head, vote_mode, vote_ratio, circonf_rat;
} BGFGVANA_DETECTOR;

/* Applied by the detector only when enable is nonzero. */
typedef struct BGFGVANA_ADVANCE {
    int32_t enable;
    int32_t proc_interval; /* ms; "system"/"proc_interval" */
    BGFGVANA_DETECTOR detector;
} BGFGVANA_ADVANCE;

typedef struct BGFGVANA_PARAM {
    uint32_t enacode;
    int32_t dim_w; /* size the scene's coordinates refer to */
    int32_t dim_h;
    /* Clone and Clear work from here to the end of the record. */
    char name[BGFGVANA_NAME_SIZE];
    BGFGVANA_WORKMODE work_mode;
    BGFGVANA_SWITCH image_stable;
    BGFGVANA_SWITCH video_except;
    BGFGVANA_ADVANCE advance;
    uint8_t reserved[BGFGVANA_RECORD_SIZE - BGFGVANA_FIELDS_SIZE];
} BGFGVANA_PARAM;

QCV_STATIC_ASSERT(sizeof(BGFGVANA_DETECTOR) == 82 * 4, "82 detector values");
QCV_STATIC_ASSERT(sizeof(BGFGVANA_PARAM) == BGFGVANA_RECORD_SIZE,
                  "the detector scene record is 2128 bytes");

/* BGFGVANA_VERSION. */
BGFGVANA_API uint32_t BGFGVANA_GetVersion(void);
/* A zero-filled record, except that its advanced numbers read
 * BGFGVANA_NOT_GIVEN; width and height are not read (dim_w and dim_h stay
 * 0 until parsed). Null when the manager refuses. The caller owns it until
 * BGFGVANA_Free. */
BGFGVANA_API BGFGVANA_PARAM *BGFGVANA_Alloc(int32_t width, int32_t height, MM_MANAGER *mgr);
/* Zeroes and frees the record; a null record does nothing. */
BGFGVANA_API void BGFGVANA_Free(BGFGVANA_PARAM *p, MM_MANAGER *mgr);
/* Copies everything from name onward; enacode, dim_w and dim_h stay. Null
 * records, or src equal to dst, do nothing. */
BGFGVANA_API void BGFGVANA_Clone(const BGFGVANA_PARAM *src, BGFGVANA_PARAM *dst);
/* Zeroes everything from name onward; enacode, dim_w and dim_h stay. A null
 * record does nothing. */
BGFGVANA_API void BGFGVANA_Clear(BGFGVANA_PARAM *p);
/* Sets enacode to 0 whatever the mode; returns 0. */
BGFGVANA_API int32_t BGFGVANA_Calculate(BGFGVANA_PARAM *p, int32_t mode);
/* Nonzero when text (a QDATBUF*) holds a scene document with this module's
 * element and version; second is not read. */
BGFGVANA_API int32_t BGFGVANA_CheckValid(const void *text, const void *second);
/* Fills the record from a NUL-terminated scene text (the built-in one is
 * BGFGVANA_GetParamString()); nonzero, or 0 with the record as it was when
 * the text is not XML, lacks this module's element, or gives the element
 * another version. */
BGFGVANA_API int32_t BGFGVANA_Default(const char *xml, BGFGVANA_PARAM *p, MM_MANAGER *mgr);
/* The same from the length bytes of a buffer. */
BGFGVANA_API int32_t BGFGVANA_ParseString(const QDATBUF *xml, BGFGVANA_PARAM *p, MM_MANAGER *mgr);
/* The same from a file; 0 also when it cannot be read. */
BGFGVANA_API int32_t BGFGVANA_ParseFile(const char *path, BGFGVANA_PARAM *p, MM_MANAGER *mgr);
/* Writes the record as a scene document into the buffer: length set,
 * position 0, the rest of the capacity zeroed; nonzero. 0 with the buffer
 * unchanged when the document and a terminating zero do not fit in its
 * capacity, or the buffer has no data (as the host's envelope,
 * VAVANA_PacketString, does it). */
BGFGVANA_API int32_t BGFGVANA_PacketString(BGFGVANA_PARAM *p, QDATBUF *xml, MM_MANAGER *mgr);
/* Replaces the file with the document as a whole; nonzero, or 0 with the
 * old file left when it cannot be written. */
BGFGVANA_API int32_t BGFGVANA_PacketFile(BGFGVANA_PARAM *p, const char *path, MM_MANAGER *mgr);
/* Appends the module's tree (a BGFGVANA_PARAM) to the module element, or
 * reads it from there, missing elements leaving their fields as they were;
 * 1, or 0 for a null record. */
BGFGVANA_API int32_t BGFGVANA_PacketStringInner(void *record, mxml_node_t *module);
BGFGVANA_API int32_t BGFGVANA_ParseStringInner(mxml_node_t *module, void *record);
/* The built-in default scene text: static, NUL-terminated, owned by the
 * library and made once on first use (an empty text, which every parse
 * refuses, when it cannot be made). */
BGFGVANA_API const char *BGFGVANA_GetParamString(void);
/* The module object, named "QVABGFG": static, owned by the library. */
BGFGVANA_API const ivana_obj *BGFGVANA_GetInstObject(void);
BGFGVANA_API extern const ivana_obj ivana_obj_bgfg;

QCV_EXTERN_C_END

#endif
