/*
 * How a host drives it: `pkg-config --cflags --libs oqe_hcnt_param` gives
 * the compile and link line (one include folder). The host provides the XML
 * element services (va_element.h); camside-standin-analytics plays them off
 * the camera. Drive: parse and write texts from any thread for distinct
 * records; nothing kept between calls. Messages go to the console (standard
 * output). docs/hosting.md has a minimal program.
 */
/*
 * Public parameters of the head-counting channel and their XML text (root
 * element "Module-OQEHCNT"): perimeter zones and counting lines, and an
 * Advance block of detector, tracker and analyst tuning values that the
 * channel hands to the engine when Advance enable is nonzero.
 *
 * Every coordinate is given in the frame dim_w x dim_h. Each tuning value
 * means what the engine's setting of the same name means; sensi_mtrend
 * selects a tracker preset (0, 1 or 2) and only_one_time counts a target on
 * a line only once.
 *
 * Functions return 1 on success and 0 on failure (also for a null
 * argument). The caller owns every
 * record and buffer; the library keeps nothing between calls. A failed parse
 * leaves the record as it was; elements missing from a text leave their
 * fields as they were. Values are not range-checked. Texts are read and
 * written the same way whatever the C locale.
 */
#ifndef OQE_HCNT_PARAM_H
#define OQE_HCNT_PARAM_H

#include "oqe_clbr.h"

#ifndef OQE_HCNT_PARAM_API
#if defined(__GNUC__)
#define OQE_HCNT_PARAM_API __attribute__((visibility("default")))
#else
#define OQE_HCNT_PARAM_API
#endif
#endif

QCV_EXTERN_C_BEGIN

#define OQE_HCNT_MAX_RULES 32
#define OQE_HCNT_NAME_SIZE 32
#define OQE_HCNT_PATH_SIZE 256

/* Rule types. */
#define OQE_HCNT_PERIMETER 1  /* heads entering a zone */
#define OQE_HCNT_HUMANCOUNT 2 /* heads crossing a counting line, both ways apart */

/* A zone's polygon, or a counting line at the start of the area. */
typedef union OQE_HCNT_RULE_PARAM {
    QCV_POLYGON region;
    QCV_LINE cutline;
} OQE_HCNT_RULE_PARAM;

typedef struct OQE_HCNT_RULE {
    char name[OQE_HCNT_NAME_SIZE]; /* zero-terminated */
    uint32_t enable;
    uint32_t level;
    int32_t type; /* OQE_HCNT_PERIMETER, OQE_HCNT_HUMANCOUNT; any other never fires */
    OQE_HCNT_RULE_PARAM param;
} OQE_HCNT_RULE;

/* Paths are zero-terminated. */
typedef struct OQE_HCNT_ADVANCE {
    int32_t enable;
    int32_t proc_interval; /* "system" */
    /* "detector" */
    int32_t use_clbr, head_radius;
    float head_radevi;
    int32_t do_smooth, frmdif_time, frmdif_thld, hdet_method, edge_thld;
    int32_t vote_thmag, vote_ratio, vote_thmin, vote_mode, only_uphalf;
    int32_t edgfil_mode, edgfil_gth, angle_step, angle_count, angle_vote;
    int32_t cirrdev_rat, cirrdev_max, circonf_rat;
    float circonf_w2b;
    int32_t lrhalf_enable, lrhalf_conf, uphalf_enable, uphalf_conf;
    int32_t hflat_enable, hflat_ratio, hflat_conf, ciruniq_rad;
    int32_t c4vrf_enable, c4vrf_ls_enable, c4vrf_ls_range, c4vrf_ls_step;
    int32_t c4det_pyrlevel, c4mdl_extratio, c4mdl_use_file;
    char c4mdl_path_lin[OQE_HCNT_PATH_SIZE];
    char c4mdl_path_ziz[OQE_HCNT_PATH_SIZE];
    int32_t c4mdl_use_ziz;
    float c4mdl_th_lin, c4mdl_th_ziz;
    char hogmdl_path[OQE_HCNT_PATH_SIZE];
    float hogmdl_thres;
    int32_t sensi_mtrend;  /* "tracker" */
    int32_t only_one_time; /* "analyst" */
} OQE_HCNT_ADVANCE;

typedef struct OQE_HCNT_PARAM {
    int32_t dim_w;
    int32_t dim_h;
    QCV_POLYGON region; /* default perimeter zone */
    QCV_LINE cutline;   /* default counting line */
    int32_t rule_count; /* 0..32; the writer takes at most 32 */
    OQE_HCNT_RULE rules[OQE_HCNT_MAX_RULES];
    OQE_HCNT_ADVANCE advance;
} OQE_HCNT_PARAM;

QCV_STATIC_ASSERT(sizeof(OQE_HCNT_RULE) == 44 + 132, "rule layout");
QCV_STATIC_ASSERT(sizeof(OQE_HCNT_ADVANCE) == 45 * 4 + 3 * 256, "Advance block layout");
QCV_STATIC_ASSERT(sizeof(OQE_HCNT_PARAM) == 8 + 132 + 8 + 4 + 32 * 176 + 948, "parameter layout");

/* The built-in default text: a 352 x 288 frame, a full-frame perimeter rule,
 * a disabled counting line across the middle row and the default tuning
 * values. The library owns it; it lives as long as the library.
 * par_oqedata_hcnt holds the same pointer. */
OQE_HCNT_PARAM_API const char *OQE_HCNT_GetParamString(void);
OQE_HCNT_PARAM_API extern const char *par_oqedata_hcnt;

/* Writes the version text of the parameter texts, "V1.1.0"; returns 1. */
OQE_HCNT_PARAM_API int32_t OQE_HCNT_GetSceneVersion(char *buffer);

/* Read a text (or a file of at most 262 143 bytes) into the record. 0 when the
 * text does not load as XML (printing "Failed to load document."), has no
 * "Module-OQEHCNT" root (printing "Failed to load document,"), or the file
 * cannot be read (printing nothing); the record is then untouched. At most 32
 * rules are read; a <func> holding neither a perimeter nor a humancount element
 * is dropped, and one holding both is a perimeter rule. A region reads at most
 * 32 points; paths are cut to 255 bytes. */
OQE_HCNT_PARAM_API int32_t OQE_HCNT_ParseParamString(const char *text, OQE_HCNT_PARAM *param);
OQE_HCNT_PARAM_API int32_t OQE_HCNT_ParseParamFile(const char *path, OQE_HCNT_PARAM *param);

/* Write the record as text into buffer (size bytes with the terminator). 0 when
 * the text does not fit, or when a rule name or model path is not UTF-8 or
 * holds a control character (it would not read back as it is); buffer then
 * holds an empty text. A rule of no known type is written without a rule
 * element. */
OQE_HCNT_PARAM_API int32_t OQE_HCNT_PacketParamString(const OQE_HCNT_PARAM *param, char *buffer,
                                                      int32_t size);
/* Write the record as text into the file, replacing it in one step through a
 * temporary file beside it ("<path>.tmp"); 0, with any old file as it was,
 * when the text cannot be written as above, does not fit 256 KiB or a
 * write fails. */
OQE_HCNT_PARAM_API int32_t OQE_HCNT_PacketParamFile(const OQE_HCNT_PARAM *param, const char *path);

QCV_EXTERN_C_END

#endif
