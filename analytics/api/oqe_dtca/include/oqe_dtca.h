/*
 * How a host drives it: `pkg-config --cflags --libs oqe_dtca` gives the
 * compile and link line (one include folder). The host provides the
 * analytics run-time (va_runtime.h) and the XML element and scene-envelope
 * services (va_element.h, va_envelope.h); camside-standin-analytics plays
 * them off the camera. Drive: Init once, Process per frame from one thread,
 * UnInit once; a time stamp counts frames of OQE_FRAME_DURATION_MS, so a
 * host steps it by its frame interval over that. No thread of its own.
 * Results come back in OQE_RESULT; messages go to the console (standard
 * output). docs/hosting.md has a minimal program.
 */
/*
 * Behaviour-analysis channel and tripwire-counting channel.
 *
 * A channel wraps one instance of the tracking engine. OQE_DTCA_Init takes
 * the processing size and the public rule set (and, optionally, public
 * calibration lines), sets the engine up and starts it; OQE_DTCA_Process
 * runs one frame and reports targets and events in an OQE_RESULT;
 * OQE_DTCA_UnInit stops the engine, reports the events it closes and frees
 * everything. The counting channel (OQE_TCNT_*) takes only counting lines and
 * turns every tripwire crossing into a people count.
 *
 * Ownership: a handle owns all its memory and frees it in UnInit. The caller
 * owns the init records, the frames and the result records; a channel keeps
 * no pointer to any of them after a call returns.
 *
 * Calling order: Init once, Process per frame with non-decreasing time
 * stamps, UnInit once. A handle is used by one thread at a time; separate
 * handles share nothing and may run on separate threads.
 *
 * Standard output: OQE_DTCA_UnInit and OQE_TCNT_UnInit print the memory
 * managers' closing lines, "max used mem is (pool size, peak bytes)" for
 * pools 0 and 1 of the engine's manager and of its detector's: four lines
 * (a pool that still holds a block first prints "there is memory leak in
 * mem_mgr!" and the block's address followed by "!"). The Init calls print
 * "general memory allocation failed!" (or "memory allocation NODE_T is not
 * enough!") for an allocation that an engine's pool cannot serve, and those
 * four lines when they fail after the engine was set up. Process prints
 * nothing.
 */
#ifndef OQE_DTCA_H
#define OQE_DTCA_H

#include "oqe_channel.h"
#include "oqe_clbr.h"
#include "oqe_dtca_param.h"

#ifndef OQE_DTCA_API
#if defined(__GNUC__)
#define OQE_DTCA_API __attribute__((visibility("default")))
#else
#define OQE_DTCA_API
#endif
#endif

QCV_EXTERN_C_BEGIN

#define OQE_TCNT_MAX_LINES 32

typedef struct OQE_DTCA_INIT_PARAM {
    int32_t width; /* the processing size: the size of every frame handed to Process */
    int32_t height;
    int32_t reserved; /* carried along, not read */
    OQE_DTCA_PARAM param;
} OQE_DTCA_INIT_PARAM;

typedef struct OQE_DTCA_HANDLE OQE_DTCA_HANDLE;

/* Opens a channel; calib may be null (the engine's default calibration
 * applies). Null for a null init record, a processing size the engine has
 * no memory for (odd, 0 or below, a side above 32767, or a work pool above
 * 2 GiB), a failed allocation (nothing is left allocated), or rules the
 * engine could not read back, such as a name that is not UTF-8 (it would
 * run its built-in rules in their place). Rules
 * beyond 32 and polygon points beyond 32 are not read. */
OQE_DTCA_API OQE_DTCA_HANDLE *OQE_DTCA_Init(const OQE_DTCA_INIT_PARAM *init,
                                            const OQE_CLBR_PARAM *calib);
/* 1 processed, 2 skipped by the engine's frame pacing, 0 error (also for a
 * null argument or a frame not of the processing size; out is then written
 * only for an engine error, with no events). A frame not processed reports
 * no events, and the last targets only within 10 time units of the last
 * processed frame. */
OQE_DTCA_API int32_t OQE_DTCA_Process(OQE_DTCA_HANDLE *handle, const OQE_IMAGE *image,
                                      uint32_t time, OQE_RESULT *out);
/* Stops the engine, puts the events it closes into out (if not null) and
 * frees the handle. 1, or 0 for a null handle. */
OQE_DTCA_API int32_t OQE_DTCA_UnInit(OQE_DTCA_HANDLE *handle, OQE_RESULT *out);
/* The handle's error word: 0 for every open handle (and for null). */
OQE_DTCA_API int32_t OQE_DTCA_GetLastError(const OQE_DTCA_HANDLE *handle);
/* Copy "1.1.1600.ALG_MODU.0723" (23 bytes with the terminator) or "MODU"
 * into buffer; 1 (0 for a null buffer). */
OQE_DTCA_API int32_t OQE_DTCA_GetAlgoVersion(char *buffer);
OQE_DTCA_API int32_t OQE_DTCA_GetAlgoName(char *buffer);

/* One counting line, drawn in the dim_w x dim_h frame. A crossing counts
 * size / (ref_size x factor) people, rounded. */
typedef struct OQE_TCNT_LINE {
    int32_t bidir; /* 1 counts crossings in both directions */
    int32_t angle; /* degrees: the crossing direction that counts */
    QCV_LINE line;
    int32_t ref_size; /* pixel size of one person in the dim_w x dim_h frame */
    float factor;
} OQE_TCNT_LINE;

typedef struct OQE_TCNT_PARAM {
    int32_t width; /* processing size */
    int32_t height;
    int32_t reserved;
    int32_t dim_w; /* the frame the lines are drawn in */
    int32_t dim_h;
    int32_t line_count; /* more than 32 is taken as 32 */
    OQE_TCNT_LINE lines[OQE_TCNT_MAX_LINES];
} OQE_TCNT_PARAM;

typedef struct OQE_TCNT_HANDLE OQE_TCNT_HANDLE;

/* Null for a null record, a line frame of zero width or height, or any
 * failure of OQE_DTCA_Init. */
OQE_DTCA_API OQE_TCNT_HANDLE *OQE_TCNT_Init(const OQE_TCNT_PARAM *param);
/* The status of OQE_DTCA_Process. out is cleared and receives the targets
 * and one 1201 event per tripwire crossing begun by a reported target; a
 * frame refused with 0 (a null argument or a frame not of the processing
 * size) reports neither. A null out is skipped. */
OQE_DTCA_API int32_t OQE_TCNT_Process(OQE_TCNT_HANDLE *handle, const OQE_IMAGE *image,
                                      uint32_t time, OQE_RESULT *out);
/* The status of OQE_DTCA_UnInit (1); the final counts go to out (skipped
 * when null). 1 for a null handle. */
OQE_DTCA_API int32_t OQE_TCNT_UnInit(OQE_TCNT_HANDLE *handle, OQE_RESULT *out);
/* Copy "1.1.1600.ALG_TCNT.0723"; 1 (0 for a null buffer). */
OQE_DTCA_API int32_t OQE_TCNT_GetAlgoVersion(char *buffer);

QCV_EXTERN_C_END

#endif
