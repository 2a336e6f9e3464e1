/*
 * How a host drives it: `pkg-config --cflags --libs vfd` gives the compile
 * and link line (one include folder). The host provides nothing but memory.
 * Drive: one thread at a time per handle; the library starts no thread and
 * takes its memory from the heap when a handle is made. Results come back in
 * the caller's records; settings are taken as given, and the only message is
 * VXA_VFD_sobel's (below, on standard output). docs/hosting.md has a minimal
 * program.
 */
/*
 * Face detection: integer Haar-cascade detection with edge or skin pruning,
 * motion gating between frames, and block-matching tracking that gives each
 * face a stable identity. Plain C interface; no call takes a lock and no
 * exception leaves the library.
 *
 * Use: VXA_VFD_Create, VXA_VFD_ConfigParameter (may be repeated), then per
 * frame VXA_VFD_Process and VXA_VFD_GetResult, and VXA_VFD_Release at the end.
 * Calls return 0 for success and -1 for a null handle or argument, for a
 * handle that has not been configured, or when memory ran out.
 *
 * Threads: one handle is used by one thread at a time. The library keeps one
 * process-wide frame counter that every accepted VXA_VFD_Process call
 * advances, whatever the handle; the frame-number rules (a detection pass on
 * every tenth frame when tracking, on even frames in video mode, the age of a
 * remembered face) read it. Two detectors therefore must not run at the same
 * time on different threads.
 */
#ifndef VXA_VFD_H
#define VXA_VFD_H

#include <time.h>

#include "vxa_common.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VXA_VFD_MAX_VERTICES 8
#define VXA_VFD_MAX_FACES 40

/* A convex region; vertices beyond VXA_VFD_MAX_VERTICES are ignored. */
typedef struct {
    VXA_U32 u32VertexNum;
    VXA_POINT_S s32Vertex[VXA_VFD_MAX_VERTICES];
} VXA_POLYGON_S;

/* A region of interest: a rectangle (unused when stRect.s16X1 < 0) and a
 * polygon (used when s32Enable is nonzero and it has vertices). A window is
 * scanned when all four of its corners lie in an enabled polygon or its
 * top-left corner lies in a rectangle. */
typedef struct {
    VXA_RECT_S stRect;
    VXA_POLYGON_S stPolygon;
    VXA_S32 s32Enable;
    VXA_U32 u32Para; /* not read */
} VFD_ROI_S;

/* Detector parameters; the handle keeps its own copy. Values are taken as
 * given. */
typedef struct {
    VFD_ROI_S stROI[2];
    VXA_S32 s32Sizemax;     /* largest face side scanned, pixels */
    VXA_S32 s32Sizemin;     /* smallest face side scanned, pixels */
    VXA_S32 s32Numax;       /* most faces reported (at most 40) */
    VXA_U32 u32EnableColor; /* nonzero: prune windows by skin share, else by edges */
    VXA_U32 u32EnableVideo; /* 1: detect only on motion or on even frames */
    VXA_U32 u32EnableTrack; /* with u32EnableVideo: track faces between detections */
    VXA_S32 s32Level;       /* scale step: growth 20/15/18/20/25% for levels 1-5, else 20% */
    VXA_S32 s32Reserved1;
    VXA_S32 s32Reserved2;
    VXA_U32 u32Reserved3;
    VXA_U32 u32Reserved4;
} VXA_VFD_PARA_S;

/* One face: the square (x, y)-(x + s, y + s) with s = s32Facesize. */
typedef struct {
    VXA_RECT_S stPosition;
    VXA_S32 s32Facesize;
    VXA_U32 u32FaceID; /* stable identity in tracking mode, else 0 */
    VXA_U32 u32Flag;   /* always 0 */
} VFD_FACE_PROP_S;

typedef struct {
    VXA_S32 s32Facenumber;
    VFD_FACE_PROP_S stFace[VXA_VFD_MAX_FACES];
    VXA_S32 s32Reserved1; /* the four reserved words are always 0 */
    VXA_S32 s32Reserved2;
    VXA_U32 u32Reserved3;
    VXA_U32 u32Reserved4;
} VFD_RESULT_S;

/* A rectangle (x, y, w, h), (x, y) its top-left pixel. */
typedef union {
    VXA_S32 s[4];
    struct {
        VXA_S32 x, y, w, h;
    };
    struct {
        VXA_S32 s0, s1, s2, s3;
    };
} VXA_INT4_S;

/* A detector for frames of s32Width x s32Height pixels; NULL when a size is
 * not positive, the frame is too large for 32-bit buffer offsets
 * ((W + 1) * (H + 1) above 2^28) or memory ran out. Release it with
 * VXA_VFD_Release. */
VXA_API VXA_HANDLE VXA_VFD_Create(VXA_S32 s32Width, VXA_S32 s32Height);

/* Copies the parameters into the handle and builds the scan windows, masks
 * and buffers for them, replacing those of an earlier configuration (the face
 * list and identities start empty again). */
VXA_API VXA_S32 VXA_VFD_ConfigParameter(VXA_HANDLE hModule, VXA_VFD_PARA_S *pstVFDParaSrc);

/* Runs one frame: detection, or tracking when both u32EnableVideo and
 * u32EnableTrack are set. -1 leaves everything unchanged, the frame counter
 * too: for a frame of another size than the handle's, a missing Y plane or an
 * unconfigured handle. The chroma planes are read only with u32EnableColor
 * (enFormat tells 4:2:2 from 4:2:0). */
VXA_API VXA_S32 VXA_VFD_Process(VXA_HANDLE hModule, IMAGE3_S *pstImage);

/* Fills the caller's record with the faces of the last frame, the later of
 * two strongly overlapping faces left out. */
VXA_API VXA_S32 VXA_VFD_GetResult(VXA_HANDLE hModule, VFD_RESULT_S *pstVFDResult);

/* Frees everything of the handle and sets *phModule to NULL; -1 when
 * phModule or *phModule is NULL. */
VXA_API VXA_S32 VXA_VFD_Release(VXA_HANDLE *phModule);

/* The image helpers VXA_Image3Create, Destroy, Clone and Clear are
 * declared in vxa_common.h. */

/* Clock helpers: GetRunTime returns d2 - d1; GetTime ignores its argument
 * and returns the processor clock. */
VXA_API clock_t GetRunTime(clock_t d1, clock_t d2);
VXA_API clock_t GetTime(clock_t d);

/* 3x3 Sobel derivative of the interior of an 8-bit image into a 16-bit one
 * (border 0): in x for (1, 0), in y for (0, 1). Returns 0, or -1 for a NULL
 * image or another order pair (then pDst is left as it was). Another order
 * pair prints "error:VXA_VFD_sobel", the library's only message on standard
 * output. */
VXA_API VXA_S32 VXA_VFD_sobel(const VXA_U8 *pSrc, VXA_S16 *pDst, VXA_S32 wd, VXA_S32 ht,
                              VXA_S32 x_order, VXA_S32 y_order);

/* Motion helpers: 1 when some pixel of rect, widened by a quarter of its
 * size on every side and clipped to the image, is brighter in cur than in pre
 * by more than 15; IsMotionRect asks it for every face of the last detection.
 * 0 for a NULL image or handle. */
VXA_API VXA_S32 VXA_VFD_IsMotion(const VXA_U8 *cur, const VXA_U8 *pre, VXA_S32 w, VXA_S32 h,
                                 VXA_INT4_S rect);
VXA_API VXA_S32 VXA_VFD_IsMotionRect(const VXA_U8 *cur, const VXA_U8 *pre, VXA_HANDLE hModule);

#ifdef __cplusplus
}
#endif

#endif /* VXA_VFD_H */
