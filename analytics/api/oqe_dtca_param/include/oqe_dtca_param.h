/*
 * How a host drives it: `pkg-config --cflags --libs oqe_dtca_param` gives
 * the compile and link line (one include folder). The host provides the XML
 * element services (va_element.h); camside-standin-analytics plays them off
 * the camera. Drive: parse and write texts from any thread for distinct
 * records; nothing kept between calls. Messages go to the console (standard
 * output). docs/hosting.md has a minimal program.
 */
/*
 * Public rule set of the behaviour-analysis channel and its XML text (root
 * element "Module-OQEDTCA").
 *
 * Every coordinate is given in the frame dim_w x dim_h; the channel rescales
 * it to the processing size. Sizes are pixels of that frame, times seconds,
 * angles and directions degrees. type_mode: 0 humans and vehicles, 1 humans
 * only, 2 vehicles only.
 *
 * Functions return 1 on success and 0 on failure (also for a null
 * argument). The caller owns every
 * record and buffer; the library keeps nothing between calls. A failed parse
 * leaves the record as it was; elements missing from a text leave their
 * fields as they were. Values are not range-checked. Texts are read and
 * written the same way whatever the C locale.
 */
#ifndef OQE_DTCA_PARAM_H
#define OQE_DTCA_PARAM_H

#include "oqe_clbr.h"

#ifndef OQE_DTCA_PARAM_API
#if defined(__GNUC__)
#define OQE_DTCA_PARAM_API __attribute__((visibility("default")))
#else
#define OQE_DTCA_PARAM_API
#endif
#endif

QCV_EXTERN_C_BEGIN

#define OQE_DTCA_MAX_RULES 32
#define OQE_RULE_NAME_SIZE 32

/* Rule types. */
#define OQE_DTCA_PERIMETER 1  /* intrusion into a zone */
#define OQE_DTCA_LOITER 2     /* staying in a zone */
#define OQE_DTCA_CONVERSE 8   /* moving against a direction in a zone */
#define OQE_DTCA_TRIPWIRE 16  /* crossing a line */
#define OQE_DTCA_MTRIPWIRE 32 /* crossing two lines in turn */

/* Target constraints, the same five words in every block: type_constrain
 * and size_constrain switch the type and the size test on; a target passes
 * the size test with a size of size_min..size_max pixels. */
typedef struct OQE_DTCA_PERIMETER_PARAM {
    QCV_POLYGON region;
    int32_t type_constrain, type_mode, size_constrain, size_min, size_max;
} OQE_DTCA_PERIMETER_PARAM;

typedef struct OQE_DTCA_TRIPWIRE_PARAM {
    int32_t bidir; /* 1: both directions count */
    int32_t angle; /* the crossing direction that counts */
    QCV_LINE line;
    int32_t type_constrain, type_mode, size_constrain, size_min, size_max;
} OQE_DTCA_TRIPWIRE_PARAM;

typedef struct OQE_DTCA_MTRIPWIRE_PARAM {
    int32_t time_max; /* seconds from the first line to the second */
    int32_t angle1, angle2;
    QCV_LINE line1, line2;
    int32_t type_constrain, type_mode, size_constrain, size_min, size_max;
} OQE_DTCA_MTRIPWIRE_PARAM;

typedef struct OQE_DTCA_LOITER_PARAM {
    QCV_POLYGON region;
    int32_t type_constrain, type_mode, size_constrain, size_min, size_max;
    int32_t time_min; /* seconds */
    int32_t analysis_path;
} OQE_DTCA_LOITER_PARAM;

typedef struct OQE_DTCA_CONVERSE_PARAM {
    QCV_POLYGON region;
    int32_t type_constrain, type_mode, size_constrain, size_min, size_max;
    int32_t direction; /* the allowed direction */
} OQE_DTCA_CONVERSE_PARAM;

/* One block of each type: the values a new rule starts from. */
typedef struct OQE_DTCA_DEFPARAM {
    OQE_DTCA_PERIMETER_PARAM perimeter;
    OQE_DTCA_TRIPWIRE_PARAM tripwire;
    OQE_DTCA_MTRIPWIRE_PARAM mtripwire;
    OQE_DTCA_LOITER_PARAM loiter;
    OQE_DTCA_CONVERSE_PARAM converse;
} OQE_DTCA_DEFPARAM;

/* The block of the rule's type. */
typedef union OQE_DTCA_RULE_PARAM {
    OQE_DTCA_PERIMETER_PARAM perimeter;
    OQE_DTCA_TRIPWIRE_PARAM tripwire;
    OQE_DTCA_MTRIPWIRE_PARAM mtripwire;
    OQE_DTCA_LOITER_PARAM loiter;
    OQE_DTCA_CONVERSE_PARAM converse;
} OQE_DTCA_RULE_PARAM;

typedef struct OQE_DTCA_RULE {
    char name[OQE_RULE_NAME_SIZE]; /* zero-terminated */
    uint32_t enable;
    uint32_t level;
    int32_t type; /* OQE_DTCA_PERIMETER ... OQE_DTCA_MTRIPWIRE; any other never fires */
    OQE_DTCA_RULE_PARAM param;
} OQE_DTCA_RULE;

typedef struct OQE_DTCA_PARAM {
    int32_t dim_w;
    int32_t dim_h;
    OQE_DTCA_DEFPARAM defparam;
    int32_t rule_count; /* 0..32; the writer takes at most 32 */
    OQE_DTCA_RULE rules[OQE_DTCA_MAX_RULES];
    int32_t do_istab;       /* "performance" */
    int32_t scene_mode;     /* 0 or 1 */
    int32_t sensitivity;    /* 0, 1 or 2 */
    int32_t advance_enable; /* "Advance"/"enable" */
} OQE_DTCA_PARAM;

QCV_STATIC_ASSERT(sizeof(OQE_DTCA_PERIMETER_PARAM) == 152, "perimeter block layout");
QCV_STATIC_ASSERT(sizeof(OQE_DTCA_TRIPWIRE_PARAM) == 36, "tripwire block layout");
QCV_STATIC_ASSERT(sizeof(OQE_DTCA_MTRIPWIRE_PARAM) == 48, "double-tripwire block layout");
QCV_STATIC_ASSERT(sizeof(OQE_DTCA_LOITER_PARAM) == 160, "loiter block layout");
QCV_STATIC_ASSERT(sizeof(OQE_DTCA_CONVERSE_PARAM) == 156, "converse block layout");
QCV_STATIC_ASSERT(sizeof(OQE_DTCA_RULE) == 44 + 160, "rule layout");
QCV_STATIC_ASSERT(sizeof(OQE_DTCA_PARAM) == 8 + 552 + 4 + 32 * 204 + 16, "rule set layout");

/* The built-in default text: a 352 x 288 frame, the default blocks and one
 * full-frame perimeter rule. The library owns it; it lives as long as the
 * library. par_oqedata_dtca holds the same pointer. */
OQE_DTCA_PARAM_API const char *OQE_DTCA_GetParamString(void);
OQE_DTCA_PARAM_API extern const char *par_oqedata_dtca;

/* Writes the version text of the parameter texts, "V1.1.0"; returns 1. */
OQE_DTCA_PARAM_API int32_t OQE_DTCA_GetSceneVersion(char *buffer);

/* Read a text (or a file of at most 262 143 bytes) into the record. 0 when the
 * text does not load as XML (printing "Failed to load document."), has no
 * "Module-OQEDTCA" root (printing "Failed to load document,"), or the file
 * cannot be read (printing nothing); the record is then untouched. At most 32
 * rules are read; a <func> holding no rule element is dropped, and one holding
 * several takes the first of perimeter, tripwire, mtripwire, loiter, converse.
 * A region reads at most 32 points. */
OQE_DTCA_PARAM_API int32_t OQE_DTCA_ParseParamString(const char *text, OQE_DTCA_PARAM *param);
OQE_DTCA_PARAM_API int32_t OQE_DTCA_ParseParamFile(const char *path, OQE_DTCA_PARAM *param);

/* Write the record as text into buffer (size bytes with the terminator).
 * 0 when the text does not fit, or when a rule name is not UTF-8 or holds
 * a control character (it would not read back as it is); buffer then holds
 * an empty text. A rule of no known type is written without a rule
 * element. */
OQE_DTCA_PARAM_API int32_t OQE_DTCA_PacketParamString(const OQE_DTCA_PARAM *param, char *buffer,
                                                      int32_t size);
/* Write the record as text into the file, replacing it in one step through a
 * temporary file beside it ("<path>.tmp"); 0, with any old file as it was,
 * when the text cannot be written as above, does not fit 256 KiB or a
 * write fails. */
OQE_DTCA_PARAM_API int32_t OQE_DTCA_PacketParamFile(const OQE_DTCA_PARAM *param, const char *path);

QCV_EXTERN_C_END

#endif
