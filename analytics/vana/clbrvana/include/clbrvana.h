/*
 * How a host drives it: `pkg-config --cflags --libs clbrvana` gives the
 * compile and link line (one include folder). The host provides the
 * analytics run-time (va_runtime.h) and the XML element and scene-envelope
 * services (va_element.h, va_envelope.h); camside-standin-analytics plays
 * them off the camera. Drive: records in, records out, from any thread for
 * distinct records; no thread of its own. Messages go to the console
 * (standard output). docs/hosting.md has a minimal program.
 */
/*
 * Scene module of the camera calibration ("QVACLBR"), its field-depth fit
 * and the field-depth queries.
 *
 * A calibration divides the image into up to 32 zones. A zone of type 0 or
 * 1 carries measuring lines of known real length from which the fit derives
 * the zone's field depth: image pixels per unit of real length at (x, y) =
 * cx * x + cy * y + cf (type 0 fits cy and cf only). Types 2 and 3 carry a
 * line and camera-model values that are stored and written but not fitted.
 * CLBR_Calculate fits every zone and paints the record's two maps, which the
 * FDEPTH_ queries read: the zone-index map (the zone that owns each pixel)
 * and the resolution map (per pair of columns, a byte r: 0 none, else r / 10
 * units of real length per pixel).
 *
 * Envelope calls return nonzero on success and 0 on failure; a failed parse
 * leaves the record as it was; elements missing from a text leave their
 * fields as they were (a zone's and a measuring line's type read as 0).
 *
 * Nothing here prints on standard output but the memory manager's
 * "general memory allocation failed!" for an allocation its pool cannot
 * serve.
 */
#ifndef CLBRVANA_H
#define CLBRVANA_H

#include "qcvcore.h"
#include "va_envelope.h"

#if defined(__GNUC__)
#define CLBRVANA_API __attribute__((visibility("default")))
#else
#define CLBRVANA_API
#endif

QCV_EXTERN_C_BEGIN

#define CLBRVANA_VERSION 0x1000u
#define CLBR_NAME_SIZE 32
#define CLBR_MAX_ZONES 32
#define CLBR_MAX_FDLINES 8
#define CLBR_PARAM_WORDS 12 /* the camera-model values, as the largest model takes them */

/* Results of the fit and the queries. */
#define CLBR_OK 0
#define CLBR_ERR_UNSUPPORTED (-3)    /* zone type 2 or 3, point position */
#define CLBR_ERR_NO_ZONE (-10)       /* no zones, too few lines, outside the zones, bad flag */
#define CLBR_ERR_UNCERTAIN (-11)     /* measuring lines not certain enough to fit */
#define CLBR_ERR_NO_RESOLUTION (-12) /* no resolution at the point */

/* Measuring-line types. */
#define CLBR_FDLINE_SEGMENT 0 /* measured along its length */
#define CLBR_FDLINE_UPRIGHT \
    1 /* any other value: an upright object from its top (xs, ys) to its foot (xe, ye) */

/* One measuring line; length is its real length in the user's unit. */
typedef struct CLBR_FDLINE {
    int32_t type;
    QCV_LINE line;
    int32_t length;
} CLBR_FDLINE;

typedef struct CLBR_FDLINES {
    int32_t count; /* 0..8 */
    CLBR_FDLINE line[CLBR_MAX_FDLINES];
} CLBR_FDLINES;

/* Types 0 and 1 measure with lines, types 2 and 3 with one line. */
typedef union CLBR_MEASURE {
    CLBR_FDLINES fdlines;
    QCV_LINE line;
} CLBR_MEASURE;

/* Camera-model values by zone type. */
typedef struct CLBR_MODEL0 {
    int32_t u0, v0, flength, height, angle, b_vanish, v_vanish, lamda;
    float sincita, coscita;
} CLBR_MODEL0;
typedef struct CLBR_MODEL1 {
    float k_vanish, b_vanish, lamda, yu, yv, yc, cu, cv, cc;
} CLBR_MODEL1;
typedef struct CLBR_MODEL2 {
    float xa, xb, xc, ya, yb, yc, ca, cb, cc, cosalfa;
    int32_t x_vanish, y_vanish;
} CLBR_MODEL2;
typedef struct CLBR_MODEL3 {
    int32_t h_p2g, h_c2p, lamda;
} CLBR_MODEL3;
typedef union CLBR_PARAMS {
    CLBR_MODEL0 type0;
    CLBR_MODEL1 type1;
    CLBR_MODEL2 type2;
    CLBR_MODEL3 type3;
    int32_t word[CLBR_PARAM_WORDS];
} CLBR_PARAMS;

/* Field depth: image pixels per unit of real length = cx * x + cy * y + cf. */
typedef struct CLBR_FDCOEF {
    float cx, cy, cf;
} CLBR_FDCOEF;

typedef struct CLBR_ZONE {
    char name[CLBR_NAME_SIZE];
    int32_t type; /* 0..3 */
    CLBR_MEASURE measure;
    int32_t lock_height, lock_vanish, lock_tilt; /* type 0 */
    CLBR_PARAMS params;
    CLBR_FDCOEF fdcoef;
    QCV_POLYGON region; /* in dim_w x dim_h coordinates */
} CLBR_ZONE;

typedef struct CLBRVANA_PARAM {
    uint32_t enacode;
    uint32_t algcfg; /* stored and reported; there is one algorithm */
    int32_t dim_w;   /* size the zone coordinates refer to */
    int32_t dim_h;
    int32_t zone_count; /* 0..32 */
    CLBR_ZONE zone[CLBR_MAX_ZONES];
    GRAYIMAGE4U zone_map; /* zone index per pixel */
    GRAYIMAGE res_map;    /* bytes x and x + 1 of a row: resolution of the pair at even column x */
    int32_t reserved;     /* keeps the record at the 11952 bytes it has always had on the target */
} CLBRVANA_PARAM;

QCV_STATIC_ASSERT(sizeof(CLBR_FDLINE) == 16, "a measuring line is four words");
QCV_STATIC_ASSERT(sizeof(CLBR_PARAMS) == 48, "camera-model values take twelve words");
QCV_STATIC_ASSERT(sizeof(CLBR_ZONE) == 372, "a calibration zone is 372 bytes");
#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(CLBRVANA_PARAM) == 11952, "the calibration record is 11952 bytes");
#endif

/* CLBRVANA_VERSION. */
/* CLBRVANA_VERSION. */
CLBRVANA_API uint32_t CLBRVANA_GetVersion(void);
/* A zero-filled record with dim_w, dim_h := width, height and both maps of
 * width x height (none for a size of 0 or below). Null when the manager
 * refuses the record or a map. The caller owns it until CLBRVANA_Free. */
CLBRVANA_API CLBRVANA_PARAM *CLBRVANA_Alloc(int32_t width, int32_t height, MM_MANAGER *mgr);
/* Destroys both maps, zeroes and frees the record; null does nothing. */
CLBRVANA_API void CLBRVANA_Free(CLBRVANA_PARAM *p, MM_MANAGER *mgr);
/* Copies the 32 zones and both maps (the smaller of the two map sizes);
 * enacode, algcfg, dim_w, dim_h and the zone count stay. Null records, or
 * src equal to dst, do nothing. */
CLBRVANA_API void CLBRVANA_Clone(const CLBRVANA_PARAM *src, CLBRVANA_PARAM *dst);
/* Zeroes what CLBRVANA_Clone copies; a null record does nothing. */
CLBRVANA_API void CLBRVANA_Clear(CLBRVANA_PARAM *p);
/* CLBR_Calculate. */
CLBRVANA_API int32_t CLBRVANA_Calculate(CLBRVANA_PARAM *p, int32_t mode);
/* Nonzero when text (a QDATBUF*) holds a scene document with this module's
 * element and version; second is not read. */
CLBRVANA_API int32_t CLBRVANA_CheckValid(const void *text, const void *second);
/* Fills the record from a NUL-terminated scene text (the built-in one is
 * CLBRVANA_GetParamString()); nonzero, or 0 with the record as it was when
 * the text is not XML, lacks this module's element, or gives the element
 * another version. */
CLBRVANA_API int32_t CLBRVANA_Default(const char *xml, CLBRVANA_PARAM *p, MM_MANAGER *mgr);
/* The same from the length bytes of a buffer. */
CLBRVANA_API int32_t CLBRVANA_ParseString(const QDATBUF *xml, CLBRVANA_PARAM *p, MM_MANAGER *mgr);
/* The same from a file; 0 also when it cannot be read. */
CLBRVANA_API int32_t CLBRVANA_ParseFile(const char *path, CLBRVANA_PARAM *p, MM_MANAGER *mgr);
/* Writes the record as a scene document into the buffer: length set,
 * position 0, the rest of the capacity zeroed; nonzero. 0 with the buffer
 * unchanged when the document and a terminating zero do not fit in its
 * capacity, or the buffer has no data (as the host's envelope,
 * VAVANA_PacketString, does it). */
CLBRVANA_API int32_t CLBRVANA_PacketString(CLBRVANA_PARAM *p, QDATBUF *xml, MM_MANAGER *mgr);
/* Replaces the file with the document as a whole; nonzero, or 0 with the
 * old file left when it cannot be written. */
CLBRVANA_API int32_t CLBRVANA_PacketFile(CLBRVANA_PARAM *p, const char *path, MM_MANAGER *mgr);
/* Appends the module's tree (a CLBRVANA_PARAM) to the module element, or
 * reads it from there, missing elements leaving their fields as they were;
 * 1, or 0 for a null record. A type-3 zone's line is written "line" and
 * read as "line" or "Line". */
CLBRVANA_API int32_t CLBRVANA_PacketStringInner(void *record, mxml_node_t *module);
CLBRVANA_API int32_t CLBRVANA_ParseStringInner(mxml_node_t *module, void *record);
/* The built-in default scene text: static, NUL-terminated, owned by the
 * library and made once on first use (an empty text, which every parse
 * refuses, when it cannot be made). */
CLBRVANA_API const char *CLBRVANA_GetParamString(void);
/* The module object, named "QVACLBR": static, owned by the library. */
CLBRVANA_API const ivana_obj *CLBRVANA_GetInstObject(void);
CLBRVANA_API extern const ivana_obj ivana_obj_clbr;

/* *version := CLBRVANA_VERSION (a null pointer does nothing); the first
 * word is not read. */
CLBRVANA_API void CLBR_GetVersion(uint32_t unused, uint32_t *version);
/* p->algcfg := algcfg; a null record does nothing. */
CLBRVANA_API void CLBR_Configure(CLBRVANA_PARAM *p, uint32_t algcfg);
/* *algcfg := p->algcfg; null pointers do nothing. */
CLBRVANA_API void CLBR_GetConfig(const CLBRVANA_PARAM *p, uint32_t *algcfg);
/* enacode := 0, then mode 0 fits every zone and paints both maps, mode 1
 * fits only, a higher mode fits nothing. 0, or the first zone's error (the
 * maps are then left as they were); -10 for a null record or one without
 * zones. */
CLBRVANA_API int32_t CLBR_Calculate(CLBRVANA_PARAM *p, uint32_t mode);

/* Real length per map pixel in x and y at (x, y) of the maps: 0, or -12 with
 * both 0 when the map has no resolution there or the point is off the map. */
CLBRVANA_API int32_t FDEPTH_get_point_resolution(const CLBRVANA_PARAM *p, int32_t x, int32_t y,
                                                 double *rx, double *ry);
/* -10 when the point lies outside the zones, else -3 (not supported). */
CLBRVANA_API int32_t FDEPTH_get_point_position(const CLBRVANA_PARAM *p, const QPOINT *point,
                                               int32_t unused1, int32_t unused2);
/* The real length of the segment, rounded down. Flag 0: both ends in the
 * same zone, resolution at the midpoint; otherwise both ends in zones,
 * resolution at the end point. 0, -10 or -12. */
CLBRVANA_API int32_t FDEPTH_get_line_length(const CLBRVANA_PARAM *p, const QCV_LINE *line,
                                            int32_t flag, int32_t *length);
/* Flag 1 only: moves the start point to the top of an upright object of the
 * real height `length` standing on the end point. 0, -10 or -12. */
CLBRVANA_API int32_t FDEPTH_get_line_coordinate(const CLBRVANA_PARAM *p, QCV_LINE *line,
                                                int32_t flag, int32_t length);
/* Pixel width and height (each at least 1) of a rectangle of the real area
 * and height-to-width ratio at the point; a failed lookup returns its error
 * and leaves both untouched. */
CLBRVANA_API int32_t FDEPTH_get_rect_dimension(const CLBRVANA_PARAM *p, int32_t unused,
                                               const QPOINT *point, double area, double ratio,
                                               int32_t *width, int32_t *height);

QCV_EXTERN_C_END

#endif
