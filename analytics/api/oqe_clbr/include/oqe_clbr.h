/*
 * How a host drives it: `pkg-config --cflags --libs oqe_clbr` gives the
 * compile and link line (one include folder). The host provides the XML
 * element services (va_element.h); camside-standin-analytics plays them off
 * the camera. Drive: parse and write texts from any thread for distinct
 * records; nothing kept between calls. Messages go to the console (standard
 * output). docs/hosting.md has a minimal program.
 */
/*
 * Public calibration parameters and the version formatter shared by the
 * public analytics libraries.
 *
 * A calibration record holds up to eight measuring lines of known real
 * length drawn in a frame of dim_w x dim_h pixels, and the field-depth
 * coefficients fitted from them (oqe_fdepth.h): at image point (x, y) one
 * real unit spans cx * x + cy * y + cf pixels.
 *
 * Its XML text has the root element "Module-OQECLBR". Functions return 1 on
 * success and 0 on failure (also for a null argument). The caller owns
 * every record and buffer; the library keeps nothing between calls. A
 * failed parse leaves the record as it was; elements missing from a text
 * leave their fields as they were.
 * Texts are read and written the same way whatever the C locale.
 */
#ifndef OQE_CLBR_H
#define OQE_CLBR_H

#include <stdint.h>

#include "qcv_geometry.h"

#ifndef OQE_CLBR_API
#if defined(__GNUC__)
#define OQE_CLBR_API __attribute__((visibility("default")))
#else
#define OQE_CLBR_API
#endif
#endif

QCV_EXTERN_C_BEGIN

/* Version of the public parameter texts and algorithms (V1.1.0). */
#define OQE_SCENE_VERSION 0x1080u

#define OQE_CLBR_MAX_LINES 8

/* Measuring-line types. */
/* A segment: its length is the real length. */
#define OQE_CLBR_LINE_SEGMENT 0
/* Any nonzero type: an upright object standing on (xe, ye) whose real
 * height is length. */
#define OQE_CLBR_LINE_UPRIGHT 1

/* Laid out as a measuring line of the calibration scene module, so a count
 * and eight lines copy over to it as one block. */
typedef struct OQE_CLBR_LINE {
    int32_t type;
    QCV_LINE line;
    int32_t length; /* real length in the scene's unit; 0 keeps the line out of the fit */
} OQE_CLBR_LINE;

typedef struct OQE_CLBR_PARAM {
    int32_t dim_w; /* the frame in which the lines are drawn */
    int32_t dim_h;
    int32_t line_count; /* 0..8; the writers and the fit take at most 8 */
    OQE_CLBR_LINE lines[OQE_CLBR_MAX_LINES];
    float cx; /* field-depth coefficients; the fit sets cx to 0 */
    float cy;
    float cf;
} OQE_CLBR_PARAM;

QCV_STATIC_ASSERT(sizeof(OQE_CLBR_LINE) == 16, "a measuring line is 16 bytes");
QCV_STATIC_ASSERT(sizeof(OQE_CLBR_PARAM) == 12 + 8 * 16 + 12, "calibration record layout");

/* Writes "V<major>.<minor>.<patch>" of a version word (major in bits 12-15,
 * minor 7-11, patch 0-6) into buffer, which holds at least 11 bytes; returns
 * the number of characters written (0 for a null buffer). 0x1000 gives
 * "V1.0.0". */
OQE_CLBR_API int32_t OQECORE_FormatVersion(uint32_t version, char *buffer);

/* Write the version text of OQE_SCENE_VERSION, "V1.1.0"; return 1. */
OQE_CLBR_API int32_t OQE_CLBR_GetSceneVersion(char *buffer);
OQE_CLBR_API int32_t OQE_CLBR_GetAlgoVersion(char *buffer);

/* The built-in default text: a 352 x 288 frame with four upright lines and
 * their fitted coefficients. The library owns it; it lives as long as the
 * library. par_oqedata_clbr holds the same pointer. */
OQE_CLBR_API const char *OQE_CLBR_GetParamString(void);
OQE_CLBR_API extern const char *par_oqedata_clbr;

/* Read a text (or a file of at most 262 143 bytes) into the record. 0 when
 * the text does not load as XML (printing "Failed to load document."), has
 * no "Module-OQECLBR" root (printing "Failed to load document,"), or the
 * file cannot be read (printing nothing); the record is then untouched. At
 * most 8 lines are read. */
OQE_CLBR_API int32_t OQE_CLBR_ParseParamString(const char *text, OQE_CLBR_PARAM *param);
OQE_CLBR_API int32_t OQE_CLBR_ParseParamFile(const char *path, OQE_CLBR_PARAM *param);

/* Write the record as text into buffer (size bytes with the terminator).
 * 0 when the text does not fit; buffer then holds an empty text. */
OQE_CLBR_API int32_t OQE_CLBR_PacketParamString(const OQE_CLBR_PARAM *param, char *buffer,
                                                int32_t size);
/* Write the record as text into the file, replacing it in one step through a
 * temporary file beside it ("<path>.tmp"); 0, with any old file as it was,
 * when the text does not fit 256 KiB or a write fails. */
OQE_CLBR_API int32_t OQE_CLBR_PacketParamFile(const OQE_CLBR_PARAM *param, const char *path);

QCV_EXTERN_C_END

#endif
