/*
 * The target tracking and behaviour-analysis engine "QVADTCA".
 *
 * Runs its own background/foreground detector on each frame, tracks the
 * detected regions as targets with trajectories and reports them. A host
 * reaches it through these plain functions or the algorithm object of
 * DTCA_GetInstObject, in this order: DTCA_GetMemReq (the caller allocates
 * the three blocks and a zeroed DTCA_INSTANCE), DTCA_Initialize,
 * DTCA_InitParaVAPARA (or the caller's own carrier), DTCA_ConfigParameter
 * (any number of times between frames), DTCA_Start, per frame
 * DTCA_ProcessImage and, when it returned 0, DTCA_GetResults, DTCA_Stop,
 * then DTCA_Start again or DTCA_Terminate, after which the caller frees the
 * blocks.
 *
 * Every operation returns 0 on success; 1 only from DTCA_ProcessImage (the
 * frame was not processed); 2 for a bad argument or a refusal; 3 for a
 * special command the detector does not answer. All memory comes from the
 * caller's blocks: nothing is taken from the heap after DTCA_Initialize. An
 * instance is used by one thread at a time; instances share nothing.
 *
 * Standard output: DTCA_Terminate prints the closing lines of the engine's
 * memory manager and of its detector's, "max used mem is (pool size, peak
 * bytes)" for pools 0 and 1 of each: four lines (a pool that still holds a
 * block first prints "there is memory leak in mem_mgr!" and the block's
 * address followed by "!"); an allocation that a pool cannot serve prints
 * "general memory allocation failed!" (or "memory allocation NODE_T is not
 * enough!"). With head detection on (DETECT_HEAD in the detector's text)
 * DTCA_ProcessImage prints the detector's head trace (see bgfg.h). Nothing
 * else prints.
 */
#ifndef DTCA_H
#define DTCA_H

#include "qcvcore.h"
#include "va_records.h"

#if defined(__GNUC__)
#define DTCA_API __attribute__((visibility("default")))
#else
#define DTCA_API
#endif

QCV_EXTERN_C_BEGIN

#define DTCA_VERSION 0x1000u
#define DTCA_FUNCODE \
    125u /* perimeter, tripwire, double tripwire, loiter, multi-target loiter, slip-up */
#define DTCA_DEBUG_BUFFER_SIZE 4264

/* The instance, allocated zeroed by the caller. Its memory manager comes
 * first, so the instance pointer is the manager pointer. */
typedef struct DTCA_INSTANCE {
    MM_MANAGER mm;
    uint32_t idma_word;
    void *param;    /* the parameter holder */
    void *sys;      /* the system parameter block */
    void *result;   /* the engine result */
    void *objrecg;  /* the recognition layer */
    void *evtanls;  /* the event-analysis layer */
    void *detector; /* the own detector's instance */
    IVA_MEMREQ detector_memreq;
    int32_t external_detector;
} DTCA_INSTANCE;

/* Scene or text file paths of DTCA_InitParaVAPARA; a null array or null
 * entries take the built-in defaults. Scene paths: [0] the scene XML,
 * [1] the calibration XML; text paths: six texts by slot. */
typedef const char *const *DTCA_PATHS;

/* Argument of DTCA_CheckScene: a nonzero selector checks a calibration. */
typedef struct DTCA_SCENE_CHECK {
    int32_t selector;
    QDATBUF text[2];
} DTCA_SCENE_CHECK;

DTCA_API const IVA_OBJ *DTCA_GetInstObject(void);
DTCA_API extern const IVA_OBJ iva_obj_ivp;

DTCA_API int32_t DTCA_GetVersion(void *inst, uint32_t *out);
DTCA_API int32_t DTCA_GetFuncode(void *inst, uint32_t *out);
/* The three blocks by the frame size of the request; 2 for an odd width
 * or height (nothing written). */
DTCA_API int32_t DTCA_GetMemReq(void *inst, IVA_MEMREQ *req);
DTCA_API int32_t DTCA_GetDmaReq(void *inst, uint32_t *out);
DTCA_API int32_t DTCA_CheckScene(void *inst, void *check);
/* 2 when block 2 has the wrong size or the detector cannot be built. An
 * external detector in the request is refused (2): no hand-over of its
 * result exists. */
DTCA_API int32_t DTCA_Initialize(void *inst, IVA_MEMREQ *req);
DTCA_API int32_t DTCA_Terminate(void *inst);
DTCA_API int32_t DTCA_InitIdmaChs(void *inst, uint32_t *arg);
/* 2 when the detector refuses its configuration; the previous scene, the
 * system block and the layers then stay as they were. */
DTCA_API int32_t DTCA_ConfigParameter(void *inst, VAPARA *para);
DTCA_API int32_t DTCA_GetParameter(void *inst, void **out);
DTCA_API int32_t DTCA_GetEnacode(void *inst, uint32_t *out);
DTCA_API int32_t DTCA_GetScene(void *inst, void **out);
DTCA_API int32_t DTCA_Start(void *inst);
/* Ends open events; with out given also stops the detector and writes the
 * final results into out. */
DTCA_API int32_t DTCA_Stop(void *inst, VARESULT *out);
DTCA_API int32_t DTCA_ProcessImage(void *inst, IVA_FRAME *frame);
DTCA_API int32_t DTCA_GetResults(void *inst, VARESULT *out);
/* buffer: DTCA_DEBUG_BUFFER_SIZE bytes, the command (at most 128
 * characters) at its start, the answer from byte 128. */
DTCA_API int32_t DTCA_GetDebugInfo(void *inst, char *buffer);
DTCA_API int32_t DTCA_DoSpecial(void *inst, IVA_SPECIAL_CMD *cmd);

/* out: 32 entries; 0 the system, 2 the tracker, 4 the analyst and 5 the PTZ text; the
 * others null. */
DTCA_API void DTCA_GetAdvParamStrings(const char *out[32]);
DTCA_API void DTCA_InitParaVAPARA(VAPARA *para, DTCA_PATHS scene_paths, DTCA_PATHS text_paths,
                                  int32_t width, int32_t height, MM_MANAGER *mgr);
DTCA_API void DTCA_InitParaScene(VAPARA_SCENE *scene, DTCA_PATHS scene_paths, int32_t width,
                                 int32_t height, MM_MANAGER *mgr);
DTCA_API void DTCA_InitParaAdvance(QDATBUF *slots, DTCA_PATHS text_paths, MM_MANAGER *mgr);
DTCA_API void DTCA_DefaultParaVAPARA(void *holder, MM_MANAGER *mgr);

/* The built-in advanced texts. */
DTCA_API extern const char *const par_ivprocessor;
DTCA_API extern const char *const par_tracker;
DTCA_API extern const char *const par_classifier;
DTCA_API extern const char *const par_analyst;
DTCA_API extern const char *const par_ptzctrl;

QCV_EXTERN_C_END

#endif
