/*
 * How a host drives it: `pkg-config --cflags --libs dtca` gives the compile
 * and link line (one include folder). The host provides the analytics run-
 * time (va_runtime.h) and the XML element and scene-envelope services
 * (va_element.h, va_envelope.h); camside-standin-analytics plays them off
 * the camera. Drive: one thread at a time per instance; the library starts
 * no thread and takes all memory from the caller's blocks. Results come back
 * in the caller's records; messages go to the console (standard output),
 * never between the results a host writes elsewhere. docs/hosting.md has a
 * minimal program.
 */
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

/* Slots of the advanced texts: the carrier's texts, the text paths of
 * DTCA_InitParaVAPARA and the entries of DTCA_GetAdvParamStrings. */
#define DTCA_TEXT_SYSTEM 0
#define DTCA_TEXT_DETECTOR 1 /* the detector's own detector text */
#define DTCA_TEXT_TRACKER 2
#define DTCA_TEXT_CLASSIFIER 3
#define DTCA_TEXT_ANALYST 4
#define DTCA_TEXT_PTZ 5
#define DTCA_TEXT_COUNT 6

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

/* Scene or text file paths of DTCA_InitParaVAPARA; a null array takes the
 * built-in texts. Scene paths: [0] the scene XML, [1] the calibration XML,
 * a null entry taking the built-in one; text paths: the six texts by
 * DTCA_TEXT_* slot, a null entry leaving its slot empty. */
typedef const char *const *DTCA_PATHS;

/* Argument of DTCA_CheckScene: a nonzero selector checks a calibration. */
typedef struct DTCA_SCENE_CHECK {
    int32_t selector;
    QDATBUF text[2];
} DTCA_SCENE_CHECK;

/* The algorithm object "QVADTCA": the version and the operations below in
 * the order of IVA_OBJ. Static; owned by the library. */
DTCA_API const IVA_OBJ *DTCA_GetInstObject(void);
DTCA_API extern const IVA_OBJ iva_obj_ivp;

/* *out := DTCA_VERSION; 0, or 2 for a null out. The instance is not read. */
DTCA_API int32_t DTCA_GetVersion(void *inst, uint32_t *out);
/* *out := DTCA_FUNCODE; 0, or 2 for a null out. The instance is not read. */
DTCA_API int32_t DTCA_GetFuncode(void *inst, uint32_t *out);
/* Fills the three blocks (sizes and attributes, the pointers null) for the
 * request's frame size, the work pool grown beyond its size class where the
 * frame needs more, and sets the count to 3; 0. 2 (nothing written) for a
 * null request, an odd width or height, a size of 0 or below, a side above
 * 32767 or a pool above 2 GiB. The instance is not read. */
DTCA_API int32_t DTCA_GetMemReq(void *inst, IVA_MEMREQ *req);
/* *out := 1; 0, or 2 for a null out. The instance is not read. */
DTCA_API int32_t DTCA_GetDmaReq(void *inst, uint32_t *out);
/* check: a DTCA_SCENE_CHECK. 0 when its first text holds a scene document
 * with this module's element and version (selector 0) or the calibration
 * module's (any other selector); 2 otherwise or for a null check. The
 * instance is not read. */
DTCA_API int32_t DTCA_CheckScene(void *inst, void *check);
/* Zeroes the instance, builds its memory manager on the request's blocks
 * and takes from them the parameter holder (filled with the built-in scene
 * and texts), the system block, the result, the own detector with its own
 * three blocks, and the recognition and event-analysis layers; 0. 2, with
 * nothing allocated, for a null instance or request, or when a block is
 * missing or smaller than DTCA_GetMemReq gives or block 2 has the wrong
 * size; 2 when the detector or a layer cannot be built (the managers print
 * their lines). An external detector in the request is refused (2): no
 * hand-over of its result exists. Everything lives in the caller's blocks
 * until DTCA_Terminate. */
DTCA_API int32_t DTCA_Initialize(void *inst, IVA_MEMREQ *req);
/* Terminates the layers and the detector, returns everything to the pools
 * and zeroes the instance; 0, also for a null or uninitialised instance
 * (nothing done). The detector's manager and the instance's print, per
 * pool, "max used mem is (size, peak)" on standard output, and before it,
 * when blocks are still in use, "there is memory leak in mem_mgr!" and their
 * addresses. The blocks stay the caller's to free. */
DTCA_API int32_t DTCA_Terminate(void *inst);
/* Keeps arg[0] (0 for a null arg) as the DMA word, read by nothing else;
 * 0, or 2 for a null instance. */
DTCA_API int32_t DTCA_InitIdmaChs(void *inst, uint32_t *arg);
/* Applies what para's mask selects: VAPARA_MASK_FRAME the frame duration
 * (0 or below keeps the one in force) and the function mask, which selects
 * the analysts; VAPARA_MASK_SCENE the scene and calibration XML, calculated
 * and written back into para's two texts as applied, or the built-in scene
 * and calibration when either does not parse; VAPARA_MASK_ADVANCE the six
 * texts, copied into the holder. The own detector is then configured from
 * para's frame duration, scene XML and first two texts whatever the mask,
 * and the system text and the layers last; 0. 2 for a null instance or
 * para, an uninitialised instance, or when the detector refuses its
 * configuration; the previous scene, the system block and the layers then
 * stay as they were, while the frame words and texts taken from para stay
 * taken. para stays the caller's. */
DTCA_API int32_t DTCA_ConfigParameter(void *inst, VAPARA *para);
/* *out := the instance's parameter holder, whose layout is the engine's
 * own (DTCA_DefaultParaVAPARA takes it); 0, or 2 for an uninitialised
 * instance or a null out. The holder is the instance's until
 * DTCA_Terminate. */
DTCA_API int32_t DTCA_GetParameter(void *inst, void **out);
/* *out := the enacode of the scene in force: the OR of the types of its
 * enabled rules; 0, or 2 for an uninitialised instance or a null out. */
DTCA_API int32_t DTCA_GetEnacode(void *inst, uint32_t *out);
/* *out := the instance's scene holder, two pointers: its DTCAVANA_PARAM,
 * then its CLBRVANA_PARAM; 0, or 2 for an uninitialised instance or a null
 * out. The holder and both records are the instance's until
 * DTCA_Terminate. */
DTCA_API int32_t DTCA_GetScene(void *inst, void **out);
/* Starts a run: starts the detector, drops every target and starts the
 * layers; 0, or 2 for an uninitialised instance. */
DTCA_API int32_t DTCA_Start(void *inst);
/* Ends open events into the engine's result and stops the layers; with out
 * given also stops the detector and writes the final results (the
 * detector's, then the end events) into out. 0, or 2 for an uninitialised
 * instance. */
DTCA_API int32_t DTCA_Stop(void *inst, VARESULT *out);
/* Runs the detector on the frame (stamp frame->time, luminance in plane 0),
 * then, when the detector processed it, restarts the layers on a detector
 * restart, tracks, classifies and analyses the targets and, while
 * OUTPUT_DREGION is 0, lists them in the result; 0. 1 (nothing done) for
 * an uninitialised instance, a null frame or plane, a frame of another size
 * than the instance's, or a frame the detector's pacing skips. */
DTCA_API int32_t DTCA_ProcessImage(void *inst, IVA_FRAME *frame);
/* Writes the detector's result list into out, then appends the engine's
 * targets, events and extra records (as many as the list holds); 0, or 2 for an
 * uninitialised instance or a null out. */
DTCA_API int32_t DTCA_GetResults(void *inst, VARESULT *out);
/* buffer: DTCA_DEBUG_BUFFER_SIZE bytes, the command (at most 128
 * characters) at its start, the answer from byte 128. The detector answers
 * first ("mo md ..."); otherwise "mo ..." goes to the recognition layer and
 * "me ..." to event analysis, whose answer is tagged "QVADTCA" at byte
 * 4224 with its length at byte 4256. 0 when answered, and without an own
 * detector (nothing written); 2 for an uninitialised instance, a null
 * buffer, an empty or overlong command, or one nobody answers. */
DTCA_API int32_t DTCA_GetDebugInfo(void *inst, char *buffer);
/* Hands the command to the detector (BGFG_DoSpecial): 0 when it answers,
 * 3 when it does not (an unknown code, or a refused image); 0 with nothing
 * done without an own detector; 2 for an uninitialised instance. What the
 * detector hands out stays the detector's. */
DTCA_API int32_t DTCA_DoSpecial(void *inst, IVA_SPECIAL_CMD *cmd);

/* out: 32 entries; DTCA_TEXT_SYSTEM, DTCA_TEXT_TRACKER,
 * DTCA_TEXT_CLASSIFIER, DTCA_TEXT_ANALYST and DTCA_TEXT_PTZ get the
 * built-in texts below, the others null (the detector text is the
 * detector's: BGFG_GetAdvParamStrings). */
DTCA_API void DTCA_GetAdvParamStrings(const char *out[32]);
/* Fills a carrier whose texts the caller has allocated (VAPARA_alloc):
 * mask VAPARA_MASK_ALL, 40 ms, function mask -1, the scene texts as
 * DTCA_InitParaScene and the six texts as DTCA_InitParaAdvance give them. */
DTCA_API void DTCA_InitParaVAPARA(VAPARA *para, DTCA_PATHS scene_paths, DTCA_PATHS text_paths,
                                  int32_t width, int32_t height, MM_MANAGER *mgr);
/* Writes the scene document into scene->module_xml and the calibration
 * document into scene->clbr_xml: from the files scene_paths[0] and [1], or
 * the built-in ones where the table or an entry is null (the built-in
 * scene's first rule then has the perimeter type). A file that cannot be
 * read or parsed gives the document of the record as allocated. A
 * temporary holder is taken from mgr (null: the heap) and returned; when it
 * cannot be had, or a document does not fit, the text is left as it was.
 * Nothing is reported. */
DTCA_API void DTCA_InitParaScene(VAPARA_SCENE *scene, DTCA_PATHS scene_paths, int32_t width,
                                 int32_t height, MM_MANAGER *mgr);
/* Empties the six text slots, then reads the file of each non-null entry
 * of text_paths into its slot (a file that cannot be opened leaves it
 * empty), or, for a null table, the built-in texts with the detector's
 * detector text in DTCA_TEXT_DETECTOR (as much of each as fits). */
DTCA_API void DTCA_InitParaAdvance(QDATBUF *slots, DTCA_PATHS text_paths, MM_MANAGER *mgr);
/* Resets the holder that DTCA_GetParameter hands out: 40 ms, function mask
 * -1, the built-in scene and calibration, calculated, and the built-in
 * texts. */
DTCA_API void DTCA_DefaultParaVAPARA(void *holder, MM_MANAGER *mgr);

/* The built-in advanced texts: static, NUL-terminated, owned by the library. */
DTCA_API extern const char *const par_ivprocessor;
DTCA_API extern const char *const par_tracker;
DTCA_API extern const char *const par_classifier;
DTCA_API extern const char *const par_analyst;
DTCA_API extern const char *const par_ptzctrl;

QCV_EXTERN_C_END

#endif
