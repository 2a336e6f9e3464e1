/*
 * The records that every analytics channel shares: the frame handed to
 * Process and the result it fills, with the public event codes. Records
 * only; no library code goes with this header.
 */
#ifndef OQE_CHANNEL_H
#define OQE_CHANNEL_H

#include <stdint.h>

#include "qcv_geometry.h"

QCV_EXTERN_C_BEGIN

#define OQE_MAX_TARGETS 64
#define OQE_MAX_EVENTS 128
#define OQE_MAX_TRAJECT 40

/* The channels' engines take Process's time stamp as a count of frames of
 * this many milliseconds: a host whose frames come at another interval
 * steps the stamp by the interval over this duration. */
#define OQE_FRAME_DURATION_MS 40

/* Public event codes. */
#define OQE_EVENT_PERIMETER 1000
#define OQE_EVENT_LOITER 1001
#define OQE_EVENT_CONVERSE 1003
#define OQE_EVENT_TRIPWIRE 1004
#define OQE_EVENT_MTRIPWIRE 1005
#define OQE_EVENT_COUNT 1201 /* people count on a counting line */
#define OQE_EVENT_LINE_CROSS 1202
#define OQE_EVENT_VIDEO_EXCEPTION 2001

/* Event states. */
#define OQE_EVENT_ONCE 0 /* counts, raised once */
#define OQE_EVENT_BEGIN 1
#define OQE_EVENT_END 2

/* One frame; only the luminance plane 0 is read. */
typedef struct OQE_IMAGE {
    int32_t reserved;
    int32_t width;
    int32_t height;
    uint8_t *planes[3];
} OQE_IMAGE;

typedef struct OQE_TARGET {
    uint32_t id;
    uint32_t class_type;
    QPOINT center;
    QRECT rect;
    uint32_t size; /* pixels */
    uint32_t area;
    int32_t direction; /* degrees */
    float speed;
    int32_t traject_count;           /* 0..40 */
    QPOINT traject[OQE_MAX_TRAJECT]; /* newest first */
} OQE_TARGET;

/* data by code: 2001 data[0] the exception kind (1..5, 0 other) and data[1]
 * the engine's value; 1201 data[0] the count; 1202 data[0] and data[1] the
 * crossed line's two end points (QPOINT each, in processing coordinates) and
 * data[2] the line's angle as int16_t followed by 1 as int16_t. Other words
 * are not written. */
typedef struct OQE_EVENT {
    int32_t code;
    uint32_t id;
    uint32_t state;     /* OQE_EVENT_BEGIN, OQE_EVENT_END or OQE_EVENT_ONCE */
    int32_t rule;       /* the public rule (the counting line for 1201) */
    uint32_t target_id; /* 0 for video exceptions */
    int32_t data[4];
} OQE_EVENT;

/* Entries beyond the counts are left as they were by the behaviour-analysis
 * and head-counting channels; the counting channel zeroes the whole record. */
typedef struct OQE_RESULT {
    int32_t target_count;
    OQE_TARGET targets[OQE_MAX_TARGETS];
    int32_t event_count;
    OQE_EVENT events[OQE_MAX_EVENTS];
} OQE_RESULT;

QCV_STATIC_ASSERT(sizeof(OQE_TARGET) == 40 + OQE_MAX_TRAJECT * 4, "public target layout");
QCV_STATIC_ASSERT(sizeof(OQE_EVENT) == 36, "an event is nine words");

QCV_EXTERN_C_END

#endif
