/*
 * How a host drives it: `pkg-config --cflags --libs hcnt` gives the compile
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

/* Slots of the advanced texts: the carrier's texts, the text paths of
 * HCNT_InitParaVAPARA and the entries of HCNT_GetAdvParamStrings. */
#define HCNT_TEXT_PROCESSOR 0
#define HCNT_TEXT_DETECTOR 1
#define HCNT_TEXT_TRACKER 2
#define HCNT_TEXT_ANALYST 3
#define HCNT_TEXT_COUNT 4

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

/* The algorithm object "QVAHCNT": the version and the operations below in
 * the order of IVA_OBJ. Static; owned by the library. */
HCNT_API extern const IVA_OBJ iva_obj_hcnt;
HCNT_API const IVA_OBJ *HCNT_GetInstObject(void);

/* *out := HCNT_VERSION; 0, or 2 for a null out. The instance is not read. */
HCNT_API int32_t HCNT_GetVersion(void *inst, uint32_t *out);
/* *out := HCNT_FUNCODE; 0, or 2 for a null out. The instance is not read. */
HCNT_API int32_t HCNT_GetFuncode(void *inst, uint32_t *out);
/* Fills the three blocks (sizes and attributes, the pointers null) for
 * req's width and height, the work pool grown beyond its size class where
 * the frame needs more, and sets the count to 3; 0. 2 (nothing written)
 * for a null request, a size of 0 or below, an odd size, a side above 32767
 * or a pool above 2 GiB. The instance is not read. */
HCNT_API int32_t HCNT_GetMemReq(void *inst, IVA_MEMREQ *req);
/* *out := 1; 0, or 2 for a null out. The instance is not read. */
HCNT_API int32_t HCNT_GetDmaReq(void *inst, uint32_t *out);
/* scene: an IVA_SCENE_CHECK; selector 0 checks that its first text holds a
 * head-counting scene document, any other a calibration scene. 0 valid, 2
 * invalid or a null scene. The instance is not read. */
HCNT_API int32_t HCNT_CheckScene(void *inst, void *scene);
/* Zeroes the instance and builds the engine on the caller's blocks with the
 * default parameters: the parameter holder, the processor block, the
 * result, the recognition and event-analysis layers (the first instance
 * also builds the process-wide tables); 0. 2, with nothing allocated, for a
 * null instance or request, or when a block is missing or smaller than
 * HCNT_GetMemReq gives or block 2 is not its size; 2 when an allocation
 * fails (the manager prints its line). The instance and what it takes live
 * in the caller's blocks until HCNT_Terminate; the tables on the heap until
 * the last instance terminates. */
HCNT_API int32_t HCNT_Initialize(void *inst, IVA_MEMREQ *req);
/* Terminates the layers, returns everything to the pool and zeroes the
 * instance; 0, or 2 for a null instance. An initialised instance's manager
 * prints, per pool, "max used mem is (size, peak)" on standard output, and
 * before it, when blocks are still in use, "there is memory leak in
 * mem_mgr!" and their addresses; a head classifier or verifier still in use
 * prints that it was freed. The blocks stay the caller's to free. */
HCNT_API int32_t HCNT_Terminate(void *inst);
/* Keeps channels[0] as the DMA word, read by nothing else; 0, or 2 for a
 * null instance or channels. */
HCNT_API int32_t HCNT_InitIdmaChs(void *inst, uint32_t *channels);
/* Applies what para's mask selects: VAPARA_MASK_FRAME the frame duration
 * (0 or below keeps the one in force) and the function mask, which selects
 * the analysts; VAPARA_MASK_SCENE the scene and calibration XML, calculated
 * and written back into para's two texts as applied; VAPARA_MASK_ADVANCE
 * the four texts, copied into the holder. Then, whatever the mask, reads
 * the processor text and reconfigures the layers. A rejected scene or
 * calibration text loads the default scene, the rest is still applied, and
 * the result is 2; otherwise 0. 2 also for a null instance or para, or an
 * uninitialised instance. para stays the caller's. */
HCNT_API int32_t HCNT_ConfigParameter(void *inst, VAPARA *para);
/* *out := the instance's parameter holder (null before HCNT_Initialize),
 * whose layout is the engine's own; 0, or 2 for a null instance or out. The
 * holder is the instance's until HCNT_Terminate. */
HCNT_API int32_t HCNT_GetParameter(void *inst, void **out);
/* *out := the instance's scene holder, two pointers: its HCNTVANA_PARAM,
 * then its CLBRVANA_PARAM; 0, or 2 for a null instance or out or an
 * uninitialised instance. The holder and both records are the instance's
 * until HCNT_Terminate. */
HCNT_API int32_t HCNT_GetScene(void *inst, void **out);
/* *out := the enacode of the scene in force; 0, or 2 for a null instance
 * or out or an uninitialised instance. */
HCNT_API int32_t HCNT_GetEnacode(void *inst, uint32_t *out);
/* Starts a run: clears the result and starts the layers, the detector
 * building its head classifier or verifier when the detector text asks
 * for one (which prints whether its models loaded); 0, or 2 for a null or
 * uninitialised instance. */
HCNT_API int32_t HCNT_Start(void *inst);
/* Closes open events into the result and stops the layers (a head
 * classifier or verifier in use prints that it was freed); copies the
 * result list to out when out is given; 0, or 2 for a null or
 * uninitialised instance. */
HCNT_API int32_t HCNT_Stop(void *inst, VARESULT *out);
/* Processes the frame whose stamp is frame->time: copies width x height
 * bytes of plane 0 (the frame's own size is not read, so it must be the
 * size given at initialisation), runs the layers and lists the confirmed
 * targets that OUTPUT_ALLTGTS and OUTPUT_PREDICTED select; 0. 1 when the
 * stamp is not after the last processed one or comes sooner than the
 * processing interval (nothing else changes); the first frame after
 * HCNT_Start is always processed. 2 for a null instance, frame or plane,
 * or an uninitialised instance. */
HCNT_API int32_t HCNT_ProcessImage(void *inst, IVA_FRAME *frame);
/* Copies the result list of the last processed frame into out; 0, or 2 for
 * a null instance or out or an uninitialised instance. */
HCNT_API int32_t HCNT_GetResults(void *inst, VARESULT *out);
/* buffer: HCNT_DEBUG_BUFFER_SIZE bytes, the command in bytes 0..127, the
 * answer from byte 128. "momd", "momt" and "mema", each followed by
 * something other than blanks, ask the detector, the tracker and the
 * analysts; one that answers writes its state, "QVAHCNT" at byte 4224, the
 * answer's length at byte 4256 and 0 at byte 4260; 0. 2 for a null
 * instance or buffer, an uninitialised instance, an empty command, one of
 * more than 128 characters, or a command nobody answers. */
HCNT_API int32_t HCNT_GetDebugInfo(void *inst, char *buffer);
/* Knows no command: 3 whatever the arguments. */
HCNT_API int32_t HCNT_DoSpecial(void *inst, IVA_SPECIAL_CMD *cmd);

/* Fills a carrier whose texts the caller has allocated (VAPARA_alloc):
 * mask -1, 40 ms, function mask -1, the scene texts from scene_paths[0]
 * (module) and scene_paths[1] (calibration) and the four advanced texts
 * from adv_paths by HCNT_TEXT_* slot, or the built-in ones where a table is
 * null or a scene path is (the built-in scene's first rule then has the
 * perimeter type); a null advanced path leaves its slot empty. A scene file
 * that cannot be read or parsed gives the document of the record as
 * allocated. A temporary scene holder is taken from mgr (null: the heap)
 * and returned; when it cannot be had, or a document does not fit, the
 * scene texts are left as they were. A null para does nothing; nothing is
 * reported. */
HCNT_API void HCNT_InitParaVAPARA(VAPARA *para, const char *const *scene_paths,
                                  const char *const *adv_paths, int32_t width, int32_t height,
                                  MM_MANAGER *mgr);
/* out[0..31]: the built-in processor, detector, tracker and analyst texts
 * by HCNT_TEXT_* slot, the rest null. The texts are static, NUL-terminated
 * and owned by the library. A null out does nothing. */
HCNT_API void HCNT_GetAdvParamStrings(const char **out);

QCV_EXTERN_C_END

#endif
