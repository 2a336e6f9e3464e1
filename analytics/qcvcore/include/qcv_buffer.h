/*
 * Text and data buffers, their files, CRC-32, integer sort and square root,
 * the blank skipper of the text parsers, the library version and the stage
 * timing probes.
 */
#ifndef QCV_BUFFER_H
#define QCV_BUFFER_H

#include "qcv_memory.h"

QCV_EXTERN_C_BEGIN

/* A text or data buffer: the shape of every scene-XML and advanced-text
 * slot. A text carries no terminator: readers stop at length. The bytes past
 * length are zero as long as the buffer was allocated or cleared before it
 * was filled. */
typedef struct QDATBUF {
    int32_t capacity; /* bytes of data */
    int32_t length;   /* bytes in use */
    int32_t position; /* read position of a parser */
    uint8_t *data;
} QDATBUF;

#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(QDATBUF) == 16, "QDATBUF is four words");
#endif

/* Capacity stored, length and position 0, zero-filled data from pool 1;
 * returns the data (null when the manager refuses; capacity then 0). */
QCV_API uint8_t *QDATBUF_alloc(QDATBUF *buf, int32_t capacity, MM_MANAGER *mgr);
/* Returns the data and zeroes the four fields. */
QCV_API void QDATBUF_free(QDATBUF *buf, MM_MANAGER *mgr);
/* Length and position 0, every data byte 0. */
QCV_API void QDATBUF_clear(QDATBUF *buf);
/* Copies min(capacities) bytes; dst length := src length, at most dst's
 * capacity; both positions := 0. */
QCV_API void QDATBUF_clone(QDATBUF *src, QDATBUF *dst);

/* Reads at most capacity bytes of the file into the data from its start;
 * length := bytes read. 1, or 0 when the file cannot be opened (the buffer is
 * then unchanged) or there is no buffer. */
QCV_API int32_t read_filedata(const char *path, QDATBUF *buf);
/* Appends the string's characters, as many as fit, at data + length. 1, or
 * 0 without a buffer. */
QCV_API int32_t read_stringdata(const char *text, QDATBUF *buf);
/* Replaces the file with the length bytes of data as a whole: 1, or 0 when
 * it cannot be written (or there is no buffer), leaving any earlier file as
 * it was. */
QCV_API int32_t write_filedata(const QDATBUF *buf, const char *path);

/* CRC-32 of the reflected polynomial 0xEDB88320 with a register that starts
 * at 0 and is never inverted ("abc" gives 0xCA6598D0). Generate stores it
 * as four little-endian bytes at buf + length (room for them is the
 * caller's) and returns it; a null buffer gives 0. Check gives 1 when the
 * four bytes at buf + length hold the CRC of the first length bytes. */
QCV_API uint32_t QCV_GenerateCRC(uint8_t *buf, int32_t length);
QCV_API int32_t QCV_CheckCRC(const uint8_t *buf, int32_t length);

/* Sorts a[first..last] (both included) ascending in place. */
QCV_API void QCV_quicksort(int32_t *a, int32_t first, int32_t last);
/* The largest r with r * r <= n. */
QCV_API uint32_t sqrt_int(uint32_t n);
/* The first of the first n characters that is neither blank nor tab; null
 * when there is none (also for n <= 0). */
QCV_API char *skip_spacechar(const char *text, int32_t n);

/* QCVCORE_VERSION. */
QCV_API uint32_t QCVCORE_GetVersion(void);

/* Stage timing probes. They measure nothing: Begin gives 0 and End -1.0,
 * and no caller depends on either. */
QCV_API int64_t TimeStatTimeBegin(const char *label);
QCV_API double TimeStatTimeEnd(const char *label, int64_t begin);
QCV_API void TimeStatSetPrint(int32_t on);
QCV_API void TimeStatSetStatis(int32_t on);
QCV_API void TimeStatClearStatis(void);
QCV_API void TimeStatCalculate(void);
QCV_API void TimeStatPrintStatis(void);

QCV_EXTERN_C_END

#endif
