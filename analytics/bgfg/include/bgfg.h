/*
 * How a host drives it: `pkg-config --cflags --libs bgfg` gives the compile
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
 * The background/foreground detector "QVABGFG".
 *
 * Turns the luminance of each frame into detected regions, scene-status
 * events (0x2220 learning, 0x2221 working, 0x2222 lost) and video-exception
 * events (0x2011). A host reaches it through these plain functions or the
 * algorithm object of BGFG_GetInstObject, in this order: BGFG_GetMemReq
 * (the caller allocates the blocks), BGFG_Initialize, BGFG_ConfigParameter
 * (any number of times), BGFG_Start, per frame BGFG_ProcessImage and
 * BGFG_GetResults, BGFG_Stop, then BGFG_Start again or BGFG_Terminate.
 *
 * Every operation returns 0 on success; 1 only from BGFG_ProcessImage (the
 * frame was not processed); 2 for a bad argument or a refusal; 3 for a
 * special command outside the table. All memory comes from the caller's
 * blocks: nothing is taken from the heap after BGFG_Initialize. An instance
 * is used by one thread at a time.
 *
 * Standard output: BGFG_Terminate prints the memory manager's closing
 * lines, "max used mem is (pool size, peak bytes)" for pools 0 and 1 (a
 * pool that still holds a block first prints "there is memory leak in
 * mem_mgr!" and the block's address followed by "!"); an allocation that a
 * pool cannot serve prints "general memory allocation failed!" (or "memory
 * allocation NODE_T is not enough!"). With head detection on (DETECT_HEAD
 * in the detector's text) every processed frame prints its head trace: a
 * line "toppos: (x,y,r),(left,right,above,below)" for each head found by
 * its neighbourhood, then "Circles: " and a line "circle N: (...)" for each
 * confirmed circle. Nothing else prints.
 */
#ifndef BGFG_H
#define BGFG_H

#include "bgfgvana.h"
#include "qcvcore.h"
#include "va_records.h"

#if defined(__GNUC__)
#define BGFG_API __attribute__((visibility("default")))
#else
#define BGFG_API
#endif

QCV_EXTERN_C_BEGIN

#define BGFG_VERSION 0x1000u
#define BGFG_MAX_REGIONS 62 /* slots 1..62 hold regions */
#define BGFG_REGION_SLOTS 64
#define BGFG_DEBUG_BUFFER_SIZE 4264

/* Special commands of BGFG_DoSpecial. */
#define BGFG_SPECIAL_BACKGROUND 0x1100 /* out: GRAYIMAGE** background luminance */
#define BGFG_SPECIAL_LABELS 0x1101     /* out: GRAYIMAGE** region label image */
#define BGFG_SPECIAL_UNCOVERED                                                                     \
    0x1102                              /* out: GRAYIMAGE* filled with foreground no region covers \
                                         */
#define BGFG_SPECIAL_RESULT 0x1103      /* out: BGFG_RESULT** */
#define BGFG_SPECIAL_PIXEL_STATE 0x1104 /* out: GRAYIMAGE** pixel state map */

/* Event codes. */
#define BGFG_EVENT_VIDEO_EXCEPTION 0x2011
#define BGFG_EVENT_SCENE_LEARNING 0x2220
#define BGFG_EVENT_SCENE_WORKING 0x2221
#define BGFG_EVENT_SCENE_LOST 0x2222

/* Four buffers of the embedding engine's modules; a clear zeroes each. */
typedef struct SMODULE_SPECIAL_DATA {
    struct {
        void *buffer;
        uint32_t size;
    } item[4];
} SMODULE_SPECIAL_DATA;

/* Region flag bits. */
#define BGFG_REGION_STATE_MASK 0x0003u /* labelling state */
#define BGFG_REGION_PROTECTED 0x0080u  /* never removed or absorbed */
#define BGFG_REGION_TYPE_MASK 0x0700u
#define BGFG_REGION_TYPE_MOVING 0x0100u
#define BGFG_REGION_TYPE_LEFT 0x0200u
#define BGFG_REGION_TYPE_REMOVED 0x0300u
#define BGFG_REGION_TYPE_RESERVED4 0x0400u /* reported as moving */
#define BGFG_REGION_TYPE_LIGHT 0x0500u
#define BGFG_REGION_TYPE_RESERVED6 0x0600u /* counted as light */
#define BGFG_REGION_LIGHT_CANDIDATE 0x0800u
/* Output kinds, low four bits of the kind word. */
#define BGFG_KIND_MOVING 1
#define BGFG_KIND_LEFT 2
#define BGFG_KIND_REMOVED 3
#define BGFG_KIND_LIGHT 4
#define BGFG_KIND_MASK 0x000Fu
/* Kind-word bits that only the embedding engine sets. */
#define BGFG_KIND_STATIC_MARK 0x1000u
#define BGFG_KIND_HOLD_MARK 0x2000u

/* One detected region (60 bytes on the target). */
typedef struct BGFG_DETECTED_REGION {
    uint16_t flags; /* 0: slot free */
    uint8_t label;  /* its pixels' value in the label image: its slot */
    uint8_t pass;   /* pass value of the labelling pass that made it */
    uint16_t kind;
    uint16_t reserved0;
    int16_t x0, y0, x1, y1; /* inclusive box */
    int32_t pixels;
    int32_t area; /* written by the embedding engine only */
    uint8_t head; /* 1: a head was confirmed at its top */
    uint8_t reserved1[3];
    SMODULE_SPECIAL_DATA special;
} BGFG_DETECTED_REGION;

typedef struct BGFG_DETECTED_REGION_SET {
    uint32_t count;
    uint32_t next_free; /* lowest slot that may be free; 63 when none is */
    BGFG_DETECTED_REGION region[BGFG_REGION_SLOTS];
    uint8_t work[512]; /* working bytes of the region stages */
    SMODULE_SPECIAL_DATA special;
} BGFG_DETECTED_REGION_SET;

/* Scene status codes. */
#define BGFG_SCENE_LEARNING 1
#define BGFG_SCENE_WORKING 2
#define BGFG_SCENE_LOST 3

#define BGFG_TIME_RING 128

/* Values of BGFG_RESULT.restart_request and restart_done. */
#define BGFG_RESTART_NONE 0
#define BGFG_RESTART_MODEL 1    /* re-learn the background model */
#define BGFG_RESTART_DETECTOR 2 /* restart the detector: model, regions, events */
/* Values of BGFG_RESULT.busy. */
#define BGFG_IDLE 0 /* the last frame offered was processed */
#define BGFG_BUSY 2 /* from the entry of BGFG_ProcessImage until the frame is processed */

/* Slots of the advanced texts: BGFGPARA.text, the text paths of the carrier
 * presets and the entries of BGFG_GetAdvParamStrings. */
#define BGFG_TEXT_SYSTEM 0
#define BGFG_TEXT_DETECTOR 1
#define BGFG_TEXT_COUNT 2

/* The detector's state and output. The embedding engine reads the status
 * words and the region set, writes the ring of processing times, force and
 * restart_request between frames; the layout is therefore fixed. */
typedef struct BGFG_RESULT {
    int32_t width;
    int32_t height;
    uint32_t processed;       /* 1 once a frame was processed since the start */
    uint32_t first_processed; /* 1 once since the last start or restart */
    uint32_t stamp;
    uint32_t previous_stamp;
    uint32_t first_stamp;
    uint32_t first_processed_stamp;
    int32_t scene_status;
    int32_t previous_scene_status;
    int32_t video_exception;
    int32_t previous_video_exception;
    int32_t model_established;
    int32_t frames_since_update;
    int32_t static_detection;
    int32_t restart_request; /* BGFG_RESTART_* */
    int32_t restart_done;    /* BGFG_RESTART_DETECTOR on the frame of a restart */
    int32_t busy;            /* BGFG_BUSY, or BGFG_IDLE once the frame is processed */
    int32_t force;           /* nonzero: the minimum interval is not applied */
    int32_t skip_stages;     /* nonzero: processed frames run no stage */
    int32_t stabilised;      /* motion found by the stabiliser */
    BGFG_DETECTED_REGION_SET regions;
    GRAYIMAGE *frame_difference;
    GRAYIMAGE *luminance;
    GRAYIMAGE *unused_1121;
    GRAYIMAGE *unused_1122;
    GRAYIMAGE2 *gradient;
    GRAYIMAGE *background;
    GRAYIMAGE *unused_1125;
    GRAYIMAGE *unused_1126;
    GRAYIMAGE2 *background_gradient;
    GRAYIMAGE *foreground_difference;
    GRAYIMAGE *labels; /* binary mask, then the region label image */
    GRAYIMAGE2 *update_gradient;
    GRAYIMAGE *gradfg_codes;
    GRAYIMAGE *pixel_state;
    GRAYIMAGE *scratch;
    VAEVTMGR event_ids;
    VARESULT list;
    int32_t time_ring[BGFG_TIME_RING]; /* ms, written by the embedding engine */
    uint32_t time_count;
    uint32_t time_stamp;
} BGFG_RESULT;

QCV_STATIC_ASSERT(offsetof(BGFG_DETECTED_REGION, pixels) == 16, "pixel count at byte 16");
#if QCV_POINTERS_32
QCV_STATIC_ASSERT(offsetof(BGFG_RESULT, regions) == 84, "region set at byte 84");
QCV_STATIC_ASSERT(sizeof(BGFG_DETECTED_REGION) == 60, "a region is 60 bytes");
QCV_STATIC_ASSERT(sizeof(BGFG_DETECTED_REGION_SET) == 4392, "the region set is 4392 bytes");
QCV_STATIC_ASSERT(offsetof(BGFG_RESULT, frame_difference) == 4476, "images at word 1119");
QCV_STATIC_ASSERT(offsetof(BGFG_RESULT, event_ids) == 4536, "event-ID manager at byte 4536");
QCV_STATIC_ASSERT(offsetof(BGFG_RESULT, list) == 4548, "result list at byte 4548");
QCV_STATIC_ASSERT(offsetof(BGFG_RESULT, time_ring) == 34256, "time ring at byte 34256");
QCV_STATIC_ASSERT(sizeof(BGFG_RESULT) == 34776, "the result is 34 776 bytes");
#endif

typedef struct BGFGSCN {
    BGFGVANA_PARAM *record;
} BGFGSCN;

/* The parameter holder that BGFG_GetParameter hands out. */
typedef struct BGFGPARA {
    BGFGSCN *scene;
    int32_t frame_dura;             /* ms */
    int32_t carried_word;           /* copied from the carrier, not interpreted */
    QDATBUF text[VA_ADVPARA_SLOTS]; /* by BGFG_TEXT_* slot */
} BGFGPARA;

/* The instance: its memory manager first, so the instance pointer is the
 * manager pointer. The caller supplies at least sizeof(BGFG_INSTANCE). */
typedef struct BGFG_INSTANCE {
    MM_MANAGER mgr;
    uint32_t idma;
    BGFGPARA *para;
    void *syspara;
    BGFG_RESULT *result;
    void *layer;
} BGFG_INSTANCE;

#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(BGFGPARA) == 524, "the holder is 524 bytes");
QCV_STATIC_ASSERT(sizeof(BGFG_INSTANCE) == 100, "the instance is 100 bytes");
#endif

/* Scene and text file paths of the carrier presets; null entries or a null
 * array mean the built-in defaults. */
typedef const char *const *BGFG_PATHS;

/* The algorithm object "QVABGFG": the version and the operations below in
 * the order of IVA_OBJ. Static; owned by the library. */
BGFG_API const IVA_OBJ *BGFG_GetInstObject(void);
BGFG_API extern const IVA_OBJ iva_obj_bfg;

/* *out := BGFG_VERSION; 0. The handle is not read. */
BGFG_API int32_t BGFG_GetVersion(void *handle, uint32_t *out);
/* *out := 0; 0. The handle is not read. */
BGFG_API int32_t BGFG_GetFuncode(void *handle, uint32_t *out);
/* Fills blocks 0..2 for the request's width and height (sizes and
 * attributes; the pointers null, for the caller to allocate) and sets the
 * count to 3; 0. 2 (nothing written) for a null request, an odd size, a
 * size of 0 or below, one too small for the grid, the stabiliser search
 * and the sharpness test, a side above 32767 or a pool above 2 GiB. The
 * handle is not read. */
BGFG_API int32_t BGFG_GetMemReq(void *handle, IVA_MEMREQ *req);
/* *out := 1; 0. The handle is not read. */
BGFG_API int32_t BGFG_GetDmaReq(void *handle, uint32_t *out);
/* scene: an IVA_SCENE_CHECK. 0 when its selector is 0 and its first text
 * holds a scene document with this module's element and version
 * (BGFGVANA_CheckValid); 2 otherwise. The handle is not read. */
BGFG_API int32_t BGFG_CheckScene(void *handle, void *scene);
/* Zeroes the instance, builds its memory manager on the request's three
 * blocks and takes from them the parameter holder, filled with the built-in
 * scene and texts, the system block, the result and the detector layer; 0.
 * 2, with nothing allocated, when a block is missing or smaller than
 * BGFG_GetMemReq gives or block 2 has the wrong size; 2 when an allocation
 * fails (the manager prints its line). The instance and everything it takes
 * live in the caller's blocks, so freeing them after a failure leaks
 * nothing. */
BGFG_API int32_t BGFG_Initialize(void *inst, IVA_MEMREQ *req);
/* Returns everything to the pools and zeroes the instance; 0. The manager
 * prints on standard output, per pool, "max used mem is (size, peak)", and
 * before it, when blocks are still in use, "there is memory leak in
 * mem_mgr!" and their addresses. The blocks stay the caller's to free. */
BGFG_API int32_t BGFG_Terminate(void *inst);
/* Keeps *arg as the instance's DMA word, read by nothing else; 0. */
BGFG_API int32_t BGFG_InitIdmaChs(void *inst, uint32_t *arg);
/* Applies what para's mask selects: VAPARA_MASK_FRAME the frame duration
 * and the function mask (kept as carried_word), VAPARA_MASK_SCENE the scene
 * XML (parsed and calculated), VAPARA_MASK_ADVANCE the two texts (copied
 * into the holder's slots). Then, whatever the mask, reads the system text
 * (the scene's proc_interval when its advanced block is enabled; a frame
 * duration of 0 or below becomes 40 ms) and reconfigures the detector from
 * the detector text. 0; 2 when the scene XML cannot be parsed: the default
 * scene is used and the texts are applied all the same. para stays the
 * caller's; nothing of it is kept. */
BGFG_API int32_t BGFG_ConfigParameter(void *inst, VAPARA *para);
/* *out := the instance's BGFGPARA holder; 0. The holder is the instance's
 * (in its pool 1) and valid until BGFG_Terminate. */
BGFG_API int32_t BGFG_GetParameter(void *inst, void **out);
/* *out := the enacode of the instance's scene record, which the detector's
 * scene calculation leaves 0; 0. */
BGFG_API int32_t BGFG_GetEnacode(void *inst, uint32_t *out);
/* *out := the instance's BGFGSCN scene holder; 0. The holder is the
 * instance's and valid until BGFG_Terminate. */
BGFG_API int32_t BGFG_GetScene(void *inst, void **out);
/* Starts a run: clears the result (regions, time ring, stamps and status
 * words) and starts the detector layer; 0. */
BGFG_API int32_t BGFG_Start(void *inst);
/* Empties the result list, stops the detector layer and copies the list
 * into out, which must not be null; 0. Sends no end events: an open video
 * exception stays open. */
BGFG_API int32_t BGFG_Stop(void *inst, VARESULT *out);
/* Processes the frame whose stamp is frame->time: copies width x height
 * bytes of plane 0 (the frame's own size is not read, so it must be the
 * size given at initialisation), restarts the detector when
 * restart_request is BGFG_RESTART_DETECTOR, runs the stages (none while
 * skip_stages is set) and lists the regions that OUTPUT_DREGION asks for as
 * targets; 0. The first frame after BGFG_Start is always processed; a later
 * one gives 1, with busy left at BGFG_BUSY and no stage run, when its
 * stamp is not after the last processed one, comes sooner than the
 * processing interval while force is 0, or lies past MAX_PROCESS_TIME.
 * With the head detector on, the candidate circles and top positions are
 * traced on standard output. */
BGFG_API int32_t BGFG_ProcessImage(void *inst, IVA_FRAME *frame);
/* Copies the result list of the last processed frame into out (not null);
 * 0. */
BGFG_API int32_t BGFG_GetResults(void *inst, VARESULT *out);
/* buffer: BGFG_DEBUG_BUFFER_SIZE bytes, the command at its start
 * ("mo md ..."), the answer written from byte 128. The command "mo md"
 * followed by anything but blanks writes the detector's state as text (at
 * most 4096 bytes), "QVABGFG" at byte 4224, the answer's length at byte 4256
 * and 0 at byte 4260; 0. 2 for an empty command, one of more than 128
 * characters, or any other command. */
BGFG_API int32_t BGFG_GetDebugInfo(void *inst, char *buffer);
/* Answers a BGFG_SPECIAL_* command into cmd->out (not null); 0. The
 * images and the result handed out are the instance's, valid until
 * BGFG_Terminate. BGFG_SPECIAL_UNCOVERED fills the caller's image instead,
 * as many pixels as both it and the frame hold, and gives 2 when the image
 * or its data is null. 3 for any other code. */
BGFG_API int32_t BGFG_DoSpecial(void *inst, IVA_SPECIAL_CMD *cmd);

/* out[BGFG_TEXT_SYSTEM] := the default system text, out[BGFG_TEXT_DETECTOR]
 * := the default detector text, the other 30 entries null. The texts are
 * static, NUL-terminated and owned by the library. */
BGFG_API void BGFG_GetAdvParamStrings(const char *out[32]);
/* Fills a carrier whose texts the caller has allocated (VAPARA_alloc):
 * mask VAPARA_MASK_ALL, 40 ms, function mask -1, the scene and the two
 * texts as BGFG_InitParaScene and BGFG_InitParaAdvance give them. */
BGFG_API void BGFG_InitParaVAPARA(VAPARA *para, BGFG_PATHS scene_paths, BGFG_PATHS text_paths,
                                  int32_t width, int32_t height, MM_MANAGER *mgr);
/* Writes a scene document into scene->module_xml: the scene file
 * scene_paths[0], or the built-in scene when the table or the entry is
 * null. A file that cannot be read or parsed gives the document of the
 * record as allocated. A temporary record is taken from mgr (null: the
 * heap) and returned; when it cannot be had, or the document does not fit,
 * the text is left as it was. Nothing is reported. */
BGFG_API void BGFG_InitParaScene(VAPARA_SCENE *scene, BGFG_PATHS scene_paths, int32_t width,
                                 int32_t height, MM_MANAGER *mgr);
/* Empties the two text slots, then reads the files text_paths[0] and
 * text_paths[1] into them (a null entry or a file that cannot be opened
 * leaves its slot empty), or, for a null table, the two built-in texts (as
 * much of each as fits). */
BGFG_API void BGFG_InitParaAdvance(QDATBUF *slots, BGFG_PATHS text_paths, MM_MANAGER *mgr);
/* Fills the holder's record with the built-in scene and calculates it. */
BGFG_API void BGFG_DefaultParaScene(BGFGSCN *scene, MM_MANAGER *mgr);
/* Resets a holder whose scene and text slots are allocated: 40 ms,
 * carried word -1, the built-in scene and the two built-in texts. */
BGFG_API void BGFG_DefaultParaVAPARA(BGFGPARA *para, MM_MANAGER *mgr);
/* A scene holder and its record (BGFGVANA_Alloc) from mgr (null: the heap);
 * null when either is refused. The caller owns it until BGFGSCN_free. */
BGFG_API BGFGSCN *BGFGSCN_alloc(int32_t width, int32_t height, MM_MANAGER *mgr);
/* Returns the record and the holder to mgr; a null holder does nothing. */
BGFG_API void BGFGSCN_free(BGFGSCN *scene, MM_MANAGER *mgr);
/* Copies the record as BGFGVANA_Clone does. */
BGFG_API void BGFGSCN_clone(const BGFGSCN *src, BGFGSCN *dst);

QCV_EXTERN_C_END

#endif
