/*
 * The head-counting engine "QVAHCNT".
 *
 * Finds heads in the luminance of each frame of a top-view camera, tracks
 * them and raises perimeter (0x2201) and counting-line (0x2203) events. A
 * host reaches it through these plain functions or the algorithm object of
 * HCNT_GetInstObject, in this order: HCNT_GetMemReq (the caller allocates
 * and zeroes the three blocks and an HCNT_INSTANCE), HCNT_Initialize,
 * HCNT_InitParaVAPARA and HCNT_ConfigParameter (any number of times),
 * HCNT_Start, per frame HCNT_ProcessImage and HCNT_GetResults, HCNT_Stop,
 * then HCNT_Start again or HCNT_Terminate.
 *
 * Every operation returns 0 on success; 1 only from HCNT_ProcessImage (the
 * frame was not processed); 2 for a refusal; 3 from HCNT_DoSpecial, which
 * knows no command. All per-instance memory comes from the caller's blocks.
 *
 * Process-wide state: three lookup tables (lengths, angles, unit vectors,
 * about 257 KiB of heap) are built by the first instance that initialises
 * and freed by the last that terminates, under a plain reference count with
 * no lock. Two instances must therefore not be initialised or terminated at
 * the same time on different threads. Once built the tables are only read,
 * so instances may process frames on separate threads.
 *
 * Standard output: HCNT_Terminate prints the memory manager's closing
 * lines, "max used mem is (pool size, peak bytes)" for pools 0 and 1 (a
 * pool that still holds a block first prints "there is memory leak in
 * mem_mgr!" and the block's address followed by "!"); an allocation that a
 * pool cannot serve prints "general memory allocation failed!" (or "memory
 * allocation NODE_T is not enough!"). The census classifier (detector text
 * HDET_METHOD=1) and the circle detector's verifier (C4VRF_ENABLE) load
 * their models at HCNT_Start: the loader prints "ObjectDet Module Init
 * Success!" when they load, else one of "Failed opening input file!",
 * "inflateInit() failed!", "inflate() failed with status N!", "inflateEnd()
 * failed!", "Failed to alloc memcpy for s_inbuf!", "Failed to alloc memcpy
 * for pModel N!" (a model refused by the further checks of its layout gets
 * no message). HCNT_Stop prints "ObjDet Module Free Success!" and "ObjVrf
 * Module Free Success!" for what was loaded. Per frame the classifier prints
 * "c4detobj is full!" for each box past 64 and "Please Check Input!" for a
 * frame too small for its window, the verifier "oqeGetRoiTranToSamp Input
 * Params Error!" for a box it cannot sample. When the classifier's models do
 * not load, the engine runs the circle detector in its place: this library's
 * own choice, so that a missing model file does not leave every frame
 * without heads.
 */
#ifndef HCNT_H
#define HCNT_H

#include "qcvcore.h"
#include "va_records.h"

#if defined(__GNUC__)
#define HCNT_API __attribute__((visibility("default")))
#else
#define HCNT_API
#endif

QCV_EXTERN_C_BEGIN

#define HCNT_VERSION 0x1002u
#define HCNT_FUNCODE 5u /* bit 0 perimeter, bit 2 counting line */
#define HCNT_DEBUG_BUFFER_SIZE 4264

#define HCNT_EVENT_PERIMETER 0x2201
#define HCNT_EVENT_COUNTING_LINE 0x2203

/* The instance area the caller provides; HCNT_Initialize zeroes it. */
typedef struct HCNT_INSTANCE {
    MM_MANAGER mgr; /* every allocation of the engine comes from its pool 1 */
    uint32_t dma_channel;
    void *param;   /* parameter holder */
    void *proc;    /* processor block */
    void *result;  /* the engine's state and result */
    void *objrecg; /* recognition layer: detector, tracker */
    void *evtanls; /* event-analysis layer (null: no analysts run) */
} HCNT_INSTANCE;

HCNT_API extern const IVA_OBJ iva_obj_hcnt;
HCNT_API const IVA_OBJ *HCNT_GetInstObject(void);

HCNT_API int32_t HCNT_GetVersion(void *inst, uint32_t *out);
HCNT_API int32_t HCNT_GetFuncode(void *inst, uint32_t *out);
/* Fills the three block sizes for req's width and height; 2 for an odd size. */
HCNT_API int32_t HCNT_GetMemReq(void *inst, IVA_MEMREQ *req);
HCNT_API int32_t HCNT_GetDmaReq(void *inst, uint32_t *out);
/* scene: an IVA_SCENE_CHECK; selector 0 checks a head-counting scene, any
 * other a calibration scene. 0 valid, 2 invalid. */
HCNT_API int32_t HCNT_CheckScene(void *inst, void *scene);
/* Builds the engine on the caller's blocks with the default parameters;
 * 2 when block 2 is not the size HCNT_GetMemReq gave. */
HCNT_API int32_t HCNT_Initialize(void *inst, IVA_MEMREQ *req);
HCNT_API int32_t HCNT_Terminate(void *inst);
HCNT_API int32_t HCNT_InitIdmaChs(void *inst, uint32_t *channels);
/* Applies what para's mask selects. A rejected scene or calibration text
 * loads the default scene, the rest is still applied, and the result is 2.
 * A frame duration of 0 or below is ignored. */
HCNT_API int32_t HCNT_ConfigParameter(void *inst, VAPARA *para);
HCNT_API int32_t HCNT_GetParameter(void *inst, void **out);
HCNT_API int32_t HCNT_GetScene(void *inst, void **out);
HCNT_API int32_t HCNT_GetEnacode(void *inst, uint32_t *out);
HCNT_API int32_t HCNT_Start(void *inst);
/* Closes open events into the result; copies it to out when out is given. */
HCNT_API int32_t HCNT_Stop(void *inst, VARESULT *out);
/* 0 processed; 1 when the stamp is not after the last processed one or
 * comes sooner than the processing interval (nothing else changes). */
HCNT_API int32_t HCNT_ProcessImage(void *inst, IVA_FRAME *frame);
HCNT_API int32_t HCNT_GetResults(void *inst, VARESULT *out);
/* buffer: HCNT_DEBUG_BUFFER_SIZE bytes, the command in bytes 0..127. */
HCNT_API int32_t HCNT_GetDebugInfo(void *inst, char *buffer);
HCNT_API int32_t HCNT_DoSpecial(void *inst, IVA_SPECIAL_CMD *cmd);

/* Fills a carrier (mask -1, 40 ms, function mask -1) with the scene texts
 * from scene_paths[0] (module) and scene_paths[1] (calibration) and the four
 * advanced texts from adv_paths[0..3], or the defaults where a table or path
 * is null. */
HCNT_API void HCNT_InitParaVAPARA(VAPARA *para, const char *const *scene_paths,
                                  const char *const *adv_paths, int32_t width, int32_t height,
                                  MM_MANAGER *mgr);
/* out[0..31]: the built-in processor, detector, tracker and analyst texts,
 * the rest null. */
HCNT_API void HCNT_GetAdvParamStrings(const char **out);

QCV_EXTERN_C_END

#endif
