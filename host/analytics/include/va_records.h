/*
 * Records that the engines, the scene modules, the public channels and the
 * host's analytics framework exchange: the result list with its targets and
 * events, the event-ID manager, the parameter carrier and its text slots,
 * the frame record and the engine algorithm object.
 */
#ifndef VA_RECORDS_H
#define VA_RECORDS_H

#include "qcvcore.h"

#if defined(__GNUC__)
#define VA_HOST_API __attribute__((visibility("default")))
#else
#define VA_HOST_API
#endif

QCV_EXTERN_C_BEGIN

#define VARESULT_MAX_TARGETS 64
#define VARESULT_MAX_EVENTS 128
#define VARESULT_MAX_EXTRAS 16
#define VATARGET_MAX_TRAJECT 40
#define VAEVENT_INFO_SIZE 44 /* bytes of an event's data, words 5 to 15 */
#define VAEXTRA_SIZE 320     /* bytes of a third-list record */

/* One output target (256 bytes, little-endian). The detector reuses the
 * first word as its region's output kind. */
typedef struct VATARGET {
    uint32_t target_id;
    uint32_t status;
    int32_t class_type;
    uint32_t alarm_flags;
    QPOINT point; /* newest centre, clamped to the image */
    QRECT rect;   /* newest box, clamped to the image */
    int32_t size;
    int32_t actual_area;
    uint32_t time;
    int32_t speed;
    int32_t actual_speed;
    int32_t accel;
    int32_t actual_accel;
    int32_t direction;
    int32_t traject_count;                /* 0..40 */
    QPOINT traject[VATARGET_MAX_TRAJECT]; /* newest first */
    uint8_t reserved[32];
} VATARGET;

/* Event data after the five header words of a target event. */
typedef struct VAEVENT_TARGET {
    uint32_t target_id;
    QRECT rect;       /* begin events with a target only */
    uint8_t data[32]; /* begin events: by event code */
} VAEVENT_TARGET;

/* Event data of a video-exception event (code 0x2011). */
typedef struct VAEVENT_EXCEPT {
    int32_t kind;
    int32_t value;
} VAEVENT_EXCEPT;

#define VAEVENT_BEGIN 1
#define VAEVENT_END 2

/* One event (64 bytes). VAEVTSET_AddEvent writes the five header words; the
 * caller writes the rest. */
typedef struct VAEVENT {
    int32_t code;
    uint32_t event_id;
    int32_t level;
    int32_t phase; /* 1 begin, 2 end, 0 scene status */
    int32_t rule_index;
    union {
        VAEVENT_TARGET target;
        VAEVENT_EXCEPT except;
        uint8_t raw[VAEVENT_INFO_SIZE];
    } info;
} VAEVENT;

/* A record of the third list, which the engines only carry along. */
typedef struct VAEXTRA {
    uint8_t raw[VAEXTRA_SIZE];
} VAEXTRA;

typedef struct VATGTSET {
    int32_t count;
    VATARGET target[VARESULT_MAX_TARGETS];
} VATGTSET;

/* The event list of a result. */
typedef struct VAEVTSET {
    int32_t count;
    VAEVENT event[VARESULT_MAX_EVENTS];
} VAEVTSET;

typedef struct VAEXTSET {
    int32_t count;
    VAEXTRA record[VARESULT_MAX_EXTRAS];
} VAEXTSET;

/* The result list of an engine: 29 708 bytes on every target, copied whole. */
typedef struct VARESULT {
    VATGTSET targets;
    VAEVTSET events;
    VAEXTSET extras;
} VARESULT;

QCV_STATIC_ASSERT(sizeof(VATARGET) == 256, "target record is 256 bytes");
QCV_STATIC_ASSERT(offsetof(VATARGET, point) == 16, "target centre at byte 16");
QCV_STATIC_ASSERT(offsetof(VATARGET, rect) == 20, "target box at byte 20");
QCV_STATIC_ASSERT(offsetof(VATARGET, size) == 28, "target size at byte 28");
QCV_STATIC_ASSERT(offsetof(VATARGET, speed) == 40, "target speed at byte 40");
QCV_STATIC_ASSERT(offsetof(VATARGET, traject_count) == 60, "trajectory count at byte 60");
QCV_STATIC_ASSERT(offsetof(VATARGET, traject) == 64, "trajectory at byte 64");
QCV_STATIC_ASSERT(offsetof(VATARGET, reserved) == 224, "trajectory ends at byte 224");
QCV_STATIC_ASSERT(sizeof(VAEVENT) == 64, "event record is 64 bytes");
QCV_STATIC_ASSERT(offsetof(VAEVENT, info) == 20, "event data from word 5");
QCV_STATIC_ASSERT(offsetof(VAEVENT, info.target.rect) == 24, "event box at byte 24");
QCV_STATIC_ASSERT(offsetof(VAEVENT, info.target.data) == 32, "event data at byte 32");
QCV_STATIC_ASSERT(offsetof(VAEVENT, info.except.value) == 24, "exception value at word 6");
QCV_STATIC_ASSERT(sizeof(VAEXTRA) == 320, "third-list record is 320 bytes");
QCV_STATIC_ASSERT(offsetof(VARESULT, targets.target) == 4, "targets from byte 4");
QCV_STATIC_ASSERT(offsetof(VARESULT, events) == 16388, "event count at byte 16388");
QCV_STATIC_ASSERT(offsetof(VARESULT, events.event) == 16392, "events from byte 16392");
QCV_STATIC_ASSERT(offsetof(VARESULT, extras) == 24584, "third-list count at byte 24584");
QCV_STATIC_ASSERT(offsetof(VARESULT, extras.record) == 24588, "third list from byte 24588");
QCV_STATIC_ASSERT(sizeof(VARESULT) == 29708, "VARESULT is 29 708 bytes");

/* Event-ID manager: hands out the IDs of [first_id, last_id] in turn. */
typedef struct VAEVTMGR {
    uint32_t first_id;
    uint32_t last_id;
    uint32_t next_id; /* 0 before VAEVTMGR_Initialize */
} VAEVTMGR;

QCV_STATIC_ASSERT(sizeof(VAEVTMGR) == 12, "event-ID manager is three words");

/* Text slots of a parameter holder or carrier. */
#define VA_ADVPARA_SLOTS 32
#define VA_ADVPARA_CAPACITY 8192

typedef struct ADVPARA {
    QDATBUF text[VA_ADVPARA_SLOTS];
} ADVPARA;

/* The two scene texts of a carrier, in this order. */
typedef struct VAPARA_SCENE {
    QDATBUF clbr_xml;   /* calibration scene XML */
    QDATBUF module_xml; /* "VANA-Parameters" document with the engine's module element */
} VAPARA_SCENE;

/* Mask bits of a carrier. */
#define VAPARA_MASK_FRAME 0x1u   /* frame duration and function mask */
#define VAPARA_MASK_SCENE 0x2u   /* the scene XML */
#define VAPARA_MASK_ADVANCE 0x4u /* the advanced texts */
#define VAPARA_MASK_ALL 0xFFFFFFFFu

/* The parameter carrier of ConfigParameter (556 bytes on the target). */
typedef struct VAPARA {
    uint32_t mask;
    int32_t frame_dura;    /* milliseconds per frame, default 40 */
    int32_t function_mask; /* default -1; carried, not interpreted by the detector */
    VAPARA_SCENE scene;
    ADVPARA adv;
} VAPARA;

#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(VAPARA) == 556, "VAPARA is 556 bytes");
QCV_STATIC_ASSERT(offsetof(VAPARA, adv) == 44, "advanced texts at byte 44");
#endif

/* The engines' frame record, read only. */
typedef struct IVA_FRAME {
    int32_t width;
    int32_t height;
    uint8_t *plane[3]; /* luminance first */
    uint32_t time;     /* frame stamp: a frame number */
    int32_t reserved;
} IVA_FRAME;

/* Argument of an engine's DoSpecial. */
typedef struct IVA_SPECIAL_CMD {
    int32_t code;
    void *out;
} IVA_SPECIAL_CMD;

/* Argument of an engine's CheckScene: a selector and two texts. */
typedef struct IVA_SCENE_CHECK {
    int32_t selector;
    QDATBUF text[2];
} IVA_SCENE_CHECK;

#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(IVA_FRAME) == 28, "frame record is seven words");
QCV_STATIC_ASSERT(offsetof(IVA_SCENE_CHECK, text[1]) == 20, "second text at byte 20");
#endif

/* Engine operation results. */
#define IVA_OK 0
#define IVA_NOT_PROCESSED 1
#define IVA_ERROR 2
#define IVA_UNKNOWN_SPECIAL 3

/* An engine's algorithm object: name, version word, then 17 operations in
 * this fixed order. Every operation takes the engine instance first. */
typedef struct IVA_OBJ {
    const char *name;
    uint32_t version;
    int32_t (*GetVersion)(void *inst, uint32_t *out);
    int32_t (*GetFuncode)(void *inst, uint32_t *out);
    int32_t (*GetMemReq)(void *inst, IVA_MEMREQ *req);
    int32_t (*GetDmaReq)(void *inst, uint32_t *out);
    int32_t (*CheckScene)(void *inst, void *scene);
    int32_t (*Initialize)(void *inst, IVA_MEMREQ *req);
    int32_t (*Terminate)(void *inst);
    int32_t (*InitIdmaChs)(void *inst, uint32_t *channels);
    int32_t (*ConfigParameter)(void *inst, VAPARA *para);
    int32_t (*GetParameter)(void *inst, void **out);
    int32_t (*GetEnacode)(void *inst, uint32_t *out);
    int32_t (*Start)(void *inst);
    int32_t (*Stop)(void *inst, VARESULT *out);
    int32_t (*ProcessImage)(void *inst, IVA_FRAME *frame);
    int32_t (*GetResults)(void *inst, VARESULT *out);
    int32_t (*GetDebugInfo)(void *inst, char *buffer);
    int32_t (*DoSpecial)(void *inst, IVA_SPECIAL_CMD *cmd);
} IVA_OBJ;

#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(IVA_OBJ) == 76, "IVA_OBJ is 19 words");
#endif

QCV_EXTERN_C_END

#endif
