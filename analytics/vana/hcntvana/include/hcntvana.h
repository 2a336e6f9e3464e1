/*
 * How a host drives it: `pkg-config --cflags --libs hcntvana` gives the
 * compile and link line (one include folder). The host provides the
 * analytics run-time (va_runtime.h) and the XML element and scene-envelope
 * services (va_element.h, va_envelope.h); camside-standin-analytics plays
 * them off the camera. Drive: records in, records out, from any thread for
 * distinct records; no thread of its own. Messages go to the console
 * (standard output). docs/hosting.md has a minimal program.
 */
/*
 * Scene module of the head-counting engine ("QVAHCNT").
 *
 * An HCNTVANA_PARAM holds the counting rules (perimeter zones and counting
 * lines) and the scene's advanced values for the head detector, tracker and
 * analyst. HCNTVANA_Calculate gives the engine enacode, the rule bit mask and
 * the counting lines in mask coordinates.
 *
 * Envelope calls return nonzero on success and 0 on failure; a failed parse
 * leaves the record as it was. Elements missing from a text leave their
 * fields as they were, except that a present advanced group first marks its
 * numbers HCNTVANA_NOT_GIVEN (-1000000), so that a value the scene leaves
 * out keeps the engine's own parameter in force.
 *
 * Nothing here prints on standard output but the memory manager's
 * "general memory allocation failed!" for an allocation its pool cannot
 * serve.
 */
#ifndef HCNTVANA_H
#define HCNTVANA_H

#include "qcvcore.h"
#include "va_envelope.h"

#if defined(__GNUC__)
#define HCNTVANA_API __attribute__((visibility("default")))
#else
#define HCNTVANA_API
#endif

QCV_EXTERN_C_BEGIN

#define HCNTVANA_VERSION 0x1000u
#define HCNTVANA_NAME_SIZE 32
#define HCNTVANA_PATH_SIZE 256
#define HCNTVANA_MAX_RULES 32
#define HCNTVANA_TRIPWIRE_LINES 4
#define HCNTVANA_ADVANCE_ROOM 4096
#define HCNTVANA_NOT_GIVEN (-1000000)

/* Rule types: the type word of a rule and the bits of enacode. */
#define HCNTVANA_TYPE_PERIMETER 1
#define HCNTVANA_TYPE_TRIPWIRE 4 /* a counting line */

typedef struct HCNTVANA_TWLINE {
    int32_t valid, bidir, angle;
    QCV_LINE line; /* a line of four zero coordinates is not counted on */
} HCNTVANA_TWLINE;

typedef struct HCNTVANA_PERIMETER {
    QCV_POLYGON region;
} HCNTVANA_PERIMETER;

typedef struct HCNTVANA_TRIPWIRE {
    HCNTVANA_TWLINE twline[HCNTVANA_TRIPWIRE_LINES];
} HCNTVANA_TRIPWIRE;

typedef struct HCNTVANA_DEFPARAM {
    HCNTVANA_PERIMETER perimeter;
    HCNTVANA_TRIPWIRE tripwire;
} HCNTVANA_DEFPARAM;

typedef union HCNTVANA_RULE_PARAM {
    HCNTVANA_PERIMETER perimeter;
    HCNTVANA_TRIPWIRE tripwire;
} HCNTVANA_RULE_PARAM;

typedef struct HCNTVANA_RULE {
    char name[HCNTVANA_NAME_SIZE];
    uint32_t enable;
    uint32_t level;
    int32_t type; /* HCNTVANA_TYPE_, or 0 */
    HCNTVANA_RULE_PARAM param;
} HCNTVANA_RULE;

typedef struct HCNTVANA_DETECTOR {
    int32_t use_clbr, head_radius;
    float head_radevi;
    int32_t do_smooth, frmdif_time, frmdif_thld, hdet_method, edge_thld_l, edge_thld_h;
    int32_t vote_thmag, vote_ratio, vote_thmin, vote_mode, only_uphalf, edgfil_mode, edgfil_gth;
    int32_t angle_step, angle_count, angle_vote, cirrdev_rat, cirrdev_max, circonf_rat;
    float circonf_w2b;
    int32_t lrhalf_enable, lrhalf_conf, uphalf_enable, uphalf_conf, hflat_enable, hflat_ratio,
        hflat_conf;
    int32_t ciruniq_rad, c4vrf_enable, c4vrf_ls_enable, c4vrf_ls_range, c4vrf_ls_step,
        c4det_pyrlevel;
    int32_t c4mdl_extratio, c4mdl_use_file;
    char c4mdl_path_lin[HCNTVANA_PATH_SIZE];
    char c4mdl_path_ziz[HCNTVANA_PATH_SIZE];
    int32_t c4mdl_use_ziz;
    float c4mdl_th_lin, c4mdl_th_ziz;
    char hogmdl_path[HCNTVANA_PATH_SIZE];
    float hogmdl_thres;
} HCNTVANA_DETECTOR;

typedef struct HCNTVANA_TRACKER {
    float min_match_coef_low, min_match_coef_high;
    int32_t init_min_frmcnt, init_min_time, stable_valid_ratio, stable_hconf_frmcnt,
        stable_shape_ratio;
    int32_t stable_min_distance, stable_max_distance;
} HCNTVANA_TRACKER;

typedef struct HCNTVANA_ANALYST {
    int32_t perimeter_use_mtrend, tripwire_use_mtrend, tripwire_only_one, init_event_life;
} HCNTVANA_ANALYST;

/* Applied by the engine only when enable is nonzero. */
typedef struct HCNTVANA_ADVANCE {
    int32_t enable;
    int32_t proc_interval; /* ms; "system"/"proc_interval" */
    HCNTVANA_DETECTOR detector;
    HCNTVANA_TRACKER tracker;
    HCNTVANA_ANALYST analyst;
} HCNTVANA_ADVANCE;

/* The module's own note of the scene coordinates of the counting lines,
 * which Calculate rescales into the rules: rules rescaled again start from
 * these, and the scene text is written from them. */
typedef struct HCNTVANA_LINE_HOLD {
    QCV_LINE line[HCNTVANA_MAX_RULES][HCNTVANA_TRIPWIRE_LINES];
} HCNTVANA_LINE_HOLD;

typedef struct HCNTVANA_PARAM {
    uint32_t enacode; /* OR of the types of the enabled rules */
    int32_t dim_w;    /* size the coordinates refer to */
    int32_t dim_h;
    char name[HCNTVANA_NAME_SIZE];
    HCNTVANA_DEFPARAM defparam;
    int32_t rule_count; /* 0..32 */
    HCNTVANA_RULE rule[HCNTVANA_MAX_RULES];
    GRAYIMAGE4U rule_mask; /* bit i set inside the region of perimeter rule i */
    HCNTVANA_ADVANCE advance;
    HCNTVANA_LINE_HOLD line_hold;
    uint8_t reserved_advance[HCNTVANA_ADVANCE_ROOM - sizeof(HCNTVANA_ADVANCE) -
                             sizeof(HCNTVANA_LINE_HOLD)];
} HCNTVANA_PARAM;

QCV_STATIC_ASSERT(sizeof(HCNTVANA_RULE) == 176, "a rule slot is 176 bytes");
#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(HCNTVANA_PARAM) == 10000, "the head-counting scene record is 10000 bytes");
#endif

/* HCNTVANA_VERSION. */
HCNTVANA_API uint32_t HCNTVANA_GetVersion(void);
/* A zero-filled record with its rule mask of width x height (none for a
 * size of 0 or below), except that its advanced numbers read
 * HCNTVANA_NOT_GIVEN (dim_w and dim_h stay 0 until parsed). Null when the
 * manager refuses the record or the mask. The caller owns it until
 * HCNTVANA_Free. */
HCNTVANA_API HCNTVANA_PARAM *HCNTVANA_Alloc(int32_t width, int32_t height, MM_MANAGER *mgr);
/* Destroys the rule mask, zeroes and frees the record; a null record does
 * nothing. */
HCNTVANA_API void HCNTVANA_Free(HCNTVANA_PARAM *p, MM_MANAGER *mgr);
/* Copies name, the advanced block, the mask pixels (the smaller of the two
 * sizes) and all 32 rule slots; enacode, dim_w, dim_h, defparam and the
 * rule count stay. Null records, or src equal to dst, do nothing. */
HCNTVANA_API void HCNTVANA_Clone(const HCNTVANA_PARAM *src, HCNTVANA_PARAM *dst);
/* Zeroes what HCNTVANA_Clone copies; a null record does nothing. */
HCNTVANA_API void HCNTVANA_Clear(HCNTVANA_PARAM *p);
/* Modes 0 and 1: enacode; mode 0 also paints the rule mask and rescales the
 * counting lines from the scene to the mask size (from their scene
 * coordinates each time). Other modes change nothing. 0. */
HCNTVANA_API int32_t HCNTVANA_Calculate(HCNTVANA_PARAM *p, int32_t mode);
/* Nonzero when text (a QDATBUF*) holds a scene document with this module's
 * element and version; second is not read. */
HCNTVANA_API int32_t HCNTVANA_CheckValid(const void *text, const void *second);
/* Fills the record from a NUL-terminated scene text (the built-in one is
 * HCNTVANA_GetParamString()); nonzero, or 0 with the record as it was when
 * the text is not XML, lacks this module's element, or gives the element
 * another version. */
HCNTVANA_API int32_t HCNTVANA_Default(const char *xml, HCNTVANA_PARAM *p, MM_MANAGER *mgr);
/* The same from the length bytes of a buffer. */
HCNTVANA_API int32_t HCNTVANA_ParseString(const QDATBUF *xml, HCNTVANA_PARAM *p, MM_MANAGER *mgr);
/* The same from a file; 0 also when it cannot be read. */
HCNTVANA_API int32_t HCNTVANA_ParseFile(const char *path, HCNTVANA_PARAM *p, MM_MANAGER *mgr);
/* Writes the record as a scene document into the buffer, counting lines
 * in scene coordinates: length set, position 0, the rest of the capacity
 * zeroed; nonzero. 0 with the buffer unchanged when the document and a
 * terminating zero do not fit in its capacity, or the buffer has no data
 * (as the host's envelope, VAVANA_PacketString, does it). */
HCNTVANA_API int32_t HCNTVANA_PacketString(HCNTVANA_PARAM *p, QDATBUF *xml, MM_MANAGER *mgr);
/* Replaces the file with the document as a whole; nonzero, or 0 with the
 * old file left when it cannot be written. */
HCNTVANA_API int32_t HCNTVANA_PacketFile(HCNTVANA_PARAM *p, const char *path, MM_MANAGER *mgr);
/* Appends the module's tree (an HCNTVANA_PARAM) to the module element, or
 * reads it from there, missing elements leaving their fields as they were;
 * 1, or 0 for a null record. */
HCNTVANA_API int32_t HCNTVANA_PacketStringInner(void *record, mxml_node_t *module);
HCNTVANA_API int32_t HCNTVANA_ParseStringInner(mxml_node_t *module, void *record);
/* The built-in default scene text: static, NUL-terminated, owned by the
 * library and made once on first use (an empty text, which every parse
 * refuses, when it cannot be made). */
HCNTVANA_API const char *HCNTVANA_GetParamString(void);
/* The module object, named "QVAHCNT": static, owned by the library. */
HCNTVANA_API const ivana_obj *HCNTVANA_GetInstObject(void);
HCNTVANA_API extern const ivana_obj ivana_obj_hcnt;

QCV_EXTERN_C_END

#endif
