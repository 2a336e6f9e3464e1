/*
 * How a host drives it: `pkg-config --cflags --libs oqe_hcnt` gives the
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
 * Head-counting channel.
 *
 * A channel wraps one instance of the head-counting engine. OQE_HCNT_Init
 * takes the processing size and the public head-counting parameters (and,
 * optionally, public calibration lines), sets the engine up and starts it.
 * OQE_HCNT_Process runs one frame of any size: a frame of another size than
 * the processing size is resized bilinearly, and the targets are scaled
 * back to the frame. A perimeter rule reports event 1000 while a head is in
 * its zone; a counting line (humancount rule) reports event 1202, state 0,
 * once per head and crossing direction, the direction told by the angle in
 * data[2] (the line's direction + 90 or - 90 degrees, in 0..359).
 * OQE_HCNT_UnInit stops the engine, reports the events it closes and frees
 * everything.
 *
 * Ownership: a handle owns all its memory and frees it in UnInit. The caller
 * owns the init records, the frames and the result records; a channel keeps
 * no pointer to any of them after a call returns.
 *
 * Calling order: Init once, Process per frame with non-decreasing time
 * stamps (frame numbers), UnInit once. A handle is used by one thread at a
 * time. The engine shares lookup tables process-wide without a lock: two
 * head-counting channels must not be initialised, terminated or run at the
 * same time on different threads.
 *
 * Standard output: OQE_HCNT_UnInit prints the engine memory manager's two
 * closing lines, "max used mem is (pool size, peak bytes)" for pools 0 and 1 (a
 * pool that still holds a block first prints "there is memory leak in mem_mgr!"
 * and the block's address followed by "!"). OQE_HCNT_Init prints "general
 * memory allocation failed!" (or "memory allocation NODE_T is not enough!") for
 * an allocation that an engine's pool cannot serve, and those two lines when it
 * fails after the engine was set up. With the census classifier (Advance
 * hdet_method 1), or the circle detector's verifier (c4vrf_enable), Init also
 * prints what the model loader says (see hcnt.h): "ObjectDet Module Init
 * Success!" when the models load, else the reason; UnInit then prints "ObjDet
 * Module Free Success!" (the classifier) or "ObjVrf Module Free Success!" (the
 * verifier), and Process may print the classifier's frame messages. When the
 * classifier's models do not load, the engine counts with the circle detector
 * instead: that is this library's own choice, so that a missing model file does
 * not leave the channel without heads.
 */
#ifndef OQE_HCNT_H
#define OQE_HCNT_H

#include "oqe_channel.h"
#include "oqe_clbr.h"
#include "oqe_hcnt_param.h"

#ifndef OQE_HCNT_API
#if defined(__GNUC__)
#define OQE_HCNT_API __attribute__((visibility("default")))
#else
#define OQE_HCNT_API
#endif
#endif

QCV_EXTERN_C_BEGIN

typedef struct OQE_HCNT_INIT_PARAM {
    int32_t width; /* the processing size */
    int32_t height;
    int32_t reserved;     /* carried along, not read */
    OQE_HCNT_PARAM param; /* coordinates in its own dim_w x dim_h frame */
} OQE_HCNT_INIT_PARAM;

typedef struct OQE_HCNT_HANDLE OQE_HCNT_HANDLE;

/* Opens a channel; calib may be null (the engine's default calibration
 * applies). Null for a null init record, a processing size the engine has
 * no memory for (odd, 0 or below, a side above 32767, or a work pool above
 * 2 GiB), a failed allocation (nothing is left allocated), or rules the
 * engine could not read back, such as a name that is not UTF-8 (it would
 * run its built-in rules in their place). Rules
 * beyond 32 and polygon points beyond 32 are not read; the Advance values
 * reach the engine only when the record's Advance enable is nonzero. */
OQE_HCNT_API OQE_HCNT_HANDLE *OQE_HCNT_Init(const OQE_HCNT_INIT_PARAM *init,
                                            const OQE_CLBR_PARAM *calib);
/* 1 processed, 2 skipped by the engine's frame pacing, 0 error; 0 also for a
 * null argument, a frame without a luminance plane, one below 2 x 2 pixels
 * or one wider or higher than 32767 (out is then not written). Only plane 0
 * is read; its row stride is the frame's width. A frame not processed
 * reports no events, and the last targets only within 10 time units of the
 * last processed frame. */
OQE_HCNT_API int32_t OQE_HCNT_Process(OQE_HCNT_HANDLE *handle, const OQE_IMAGE *image,
                                      uint32_t time, OQE_RESULT *out);
/* Stops the engine, puts the events it closes into out (if not null; scaled
 * to the size of the last frame) and frees the handle. 1, or 0 for a null
 * handle. */
OQE_HCNT_API int32_t OQE_HCNT_UnInit(OQE_HCNT_HANDLE *handle, OQE_RESULT *out);
/* The handle's error word: 0 for every open handle (and for null). */
OQE_HCNT_API int32_t OQE_HCNT_GetLastError(const OQE_HCNT_HANDLE *handle);
/* Copy "1.1.1600.ALG_HCNT.0723" (23 bytes with the terminator) into buffer;
 * 1 (0 for a null buffer). */
OQE_HCNT_API int32_t OQE_HCNT_GetAlgoVersion(char *buffer);

QCV_EXTERN_C_END

#endif
