/*
 * How a host drives it: `pkg-config --cflags --libs cpc2` gives the compile
 * and link line (one include folder). The host provides nothing but memory.
 * Drive: one thread at a time per handle; the library starts no thread and
 * takes its memory from the heap when a handle is made. Results come back in
 * the caller's records; messages (refused settings) go to the console
 * (standard output). Heads are looked for inside the polygon, and a person
 * is counted once, where its track leaves the polygon: VXA_CPC2_ENTER
 * through an edge flagged in s32InOutFlag, VXA_CPC2_LEAVE through another
 * (u32Flag bit 0 swaps the two when u32WalkFlag is 0). Which way the track
 * crosses the edge is not looked at: to count both ways over one line, put
 * a band around it with one long edge flagged. docs/hosting.md has a
 * minimal program.
 */
/*
 * People counting seen from above: heads found by gradient-histogram
 * templates where the picture moves, followed by box matching and optical
 * flow, and counted when they cross an edge of a counting polygon.
 *
 * One handle serves one video stream of one frame size; one thread uses a
 * handle at a time. All memory comes from the heap. Plain C.
 *
 * Life cycle: VXA_CPC2_Create -> VXA_CPC2_Config (must succeed) ->
 * VXA_CPC2_Process per frame -> VXA_CPC2_Release.
 */
#ifndef VXA_CPC2_H
#define VXA_CPC2_H

#include "vxa_common.h"

#ifdef __cplusplus
extern "C" {
#endif

#define CPC2_API VXA_API

#define CPC2_MAX_VERTICES 10
#define CPC2_MAX_TARGETS 10
#define CPC2_TRAJECTORY_POINTS 260

typedef struct {
    VXA_S32 x;
    VXA_S32 y;
    VXA_S32 width;
    VXA_S32 height;
} VXA_Rect;

typedef struct {
    VXA_S32 s32RulePointNum;                    /* polygon vertices, 3 to 10 */
    VXA_S32 s32InOutFlag[CPC2_MAX_VERTICES];    /* per edge k (vertex k to k+1): nonzero marks
                                                   the edges crossed in the first direction */
    VXA_U32 u32WalkFlag;                        /* nonzero: people walk left-right, else up-down */
    VXA_POINT_S stRulePoint[CPC2_MAX_VERTICES]; /* the polygon, frame pixels */
    VXA_S32 s32Sizemin;                         /* head size in frame pixels, at least 32 */
    VXA_S32 s32Sizemax;                         /* kept, not used */
    VXA_S32 s32Countmax;                        /* kept, not used */
    VXA_S32 s32Sensitivity;                     /* 1 (strict) to 5 (lenient) */
    VXA_U32 u32Flag;                            /* bit 0 swaps enter and leave when
                                                   u32WalkFlag is 0 */
} VXA_CPC2_PARA_S;

typedef enum { VXA_CPC2_BUTT = -1, VXA_CPC2_ENTER = 0, VXA_CPC2_LEAVE = 1 } CPC2_TYPE_E;

typedef struct {
    CPC2_TYPE_E enType;
    VXA_RECT_S stArea;                            /* the head box when counted */
    VXA_POINT_S stCenter[CPC2_TRAJECTORY_POINTS]; /* trajectory, oldest first */
    VXA_U32 u32Size;                              /* points used */
} CPC2_TARGET_S;

typedef struct {
    VXA_U32 u32FrameID;   /* the caller's value plus one on every counting frame */
    VXA_U32 u32Targetnum; /* persons counted in this frame */
    CPC2_TARGET_S stCPC2Target[CPC2_MAX_TARGETS];
} CPC2_RESULT_S;

/* Creates a counter for frames of s32Width x s32Height and stores it in
 * *phModule. Returns 0, or -1 (and *phModule NULL) for sizes below one pixel,
 * a NULL phModule or lack of memory. */
CPC2_API VXA_S32 VXA_CPC2_Create(VXA_S32 s32Width, VXA_S32 s32Height, VXA_HANDLE *phModule);

/* Copies and checks the parameters and sets up the buffers for them. A rejected
 * rule prints its reason on standard output, the library's only messages: "The
 * number of vertices (N)is not enough!" (fewer than 3), "Line I and Line J is
 * intersected! " (a polygon crossing itself), "The Values of s32InOutFlag All
 * Equal to 0 !" or "... to 1 !" (the last without a line end). More than 10
 * vertices, or a head size that leaves no detection image, are rejected without
 * a message. Returns 0 when accepted, 1 when rejected or for a NULL argument. A
 * rejected record stays in the handle, vertices pulled inside the frame. */
CPC2_API VXA_S32 VXA_CPC2_Config(VXA_HANDLE hModule, VXA_CPC2_PARA_S *pstCPC2ParaSrc);

/* Reads the Y plane (pu8D1, stride and size of the frame given at creation).
 * The first two frames after creation only fill the motion history and leave
 * the result untouched; from the third on the result holds the persons counted
 * in the frame, in frame pixels. Returns 0, or 1 for a NULL argument or a
 * handle whose configuration never succeeded. */
CPC2_API VXA_S32 VXA_CPC2_Process(VXA_HANDLE hModule, IMAGE3_S *pstImage,
                                  CPC2_RESULT_S *pstCPC2Result);

/* Frees the counter and sets *phModule to NULL; NULL or an empty handle is
 * accepted. Returns 0. */
CPC2_API VXA_S32 VXA_CPC2_Release(VXA_HANDLE *phModule);

/* The rule check of VXA_CPC2_Config on the parameters the handle holds:
 * 0 valid, 1 invalid (reason on standard output). */
CPC2_API VXA_S32 VXA_CPC2CheckInputPara(VXA_HANDLE hModule);

/* Returns 0 and writes nothing. */
CPC2_API VXA_S32 VXA_CPC2_LibInfo(VXA_U32 *pu32Version);

/* The image helpers VXA_Image3Create, Destroy, Clone and Clear are
 * declared in vxa_common.h. */

#ifdef __cplusplus
}
#endif

#endif /* VXA_CPC2_H */
