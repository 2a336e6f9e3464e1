/*
 * The scene-XML envelope of the scene modules, and the module object.
 *
 * A scene text is a "VANA-Parameters" document holding one element
 * "Module-" + module name per module, each with an optional "version"
 * attribute (written as "0x1000"; when present it must equal the module's
 * version). A module's inner reader and writer work on its element; the
 * elements of a sub-module table are siblings of the module's own.
 * Envelope calls return nonzero on success and 0 on failure.
 */
#ifndef VA_ENVELOPE_H
#define VA_ENVELOPE_H

#include "va_element.h"

QCV_EXTERN_C_BEGIN

#define VAVANA_ROOT "VANA-Parameters"
#define VAVANA_MODULE_PREFIX "Module-"

/* A module's inner reader (module element, record) and writer (record,
 * module element); both return 1. */
typedef int32_t (*VAVANA_READER)(mxml_node_t *module, void *record);
typedef int32_t (*VAVANA_WRITER)(void *record, mxml_node_t *module);

/* A scene module's object: its name and its operations in this order. */
typedef struct ivana_obj {
    const char *name;
    uint32_t (*GetVersion)(void);
    void *(*Alloc)(int32_t width, int32_t height, MM_MANAGER *mgr);
    void (*Free)(void *record, MM_MANAGER *mgr);
    void (*Clone)(void *src, void *dst);
    void (*Clear)(void *record);
    int32_t (*Calculate)(void *record, int32_t mode);
    int32_t (*CheckValid)(const void *text, const void *second);
    int32_t (*Default)(const char *xml, void *record, MM_MANAGER *mgr);
    int32_t (*PacketString)(void *record, QDATBUF *xml, MM_MANAGER *mgr);
    int32_t (*ParseString)(const QDATBUF *xml, void *record, MM_MANAGER *mgr);
    int32_t (*PacketFile)(void *record, const char *path, MM_MANAGER *mgr);
    int32_t (*ParseFile)(const char *path, void *record, MM_MANAGER *mgr);
    VAVANA_WRITER PacketStringInner;
    VAVANA_READER ParseStringInner;
} ivana_obj;

#define SUBMDL_MAX 4

/* Modules read and written beside the main one, through their objects. */
typedef struct SUBMDL_OBJS {
    int32_t count; /* 0..4 */
    void *record[SUBMDL_MAX];
    const ivana_obj *obj[SUBMDL_MAX];
} SUBMDL_OBJS;

#if QCV_POINTERS_32
QCV_STATIC_ASSERT(sizeof(ivana_obj) == 60, "ivana_obj is 15 words");
QCV_STATIC_ASSERT(sizeof(SUBMDL_OBJS) == 36, "SUBMDL_OBJS is nine words");
#endif

/* Fills the record from a NUL-terminated default text: the module element
 * goes to the reader, each table entry to its object's inner reader. The
 * table may be null; the manager is not used by the stand-in. */
VA_HOST_API int32_t VAVANA_Default(const char *module, uint32_t version, const char *xml,
                                   void *record, VAVANA_READER reader, const SUBMDL_OBJS *subs,
                                   MM_MANAGER *mgr);
/* The same from the length bytes of a buffer. */
VA_HOST_API int32_t VAVANA_ParseString(const char *module, uint32_t version, const QDATBUF *xml,
                                       void *record, VAVANA_READER reader, const SUBMDL_OBJS *subs,
                                       MM_MANAGER *mgr);
/* The same from a file. */
VA_HOST_API int32_t VAVANA_ParseFile(const char *module, uint32_t version, const char *path,
                                     void *record, VAVANA_READER reader, const SUBMDL_OBJS *subs,
                                     MM_MANAGER *mgr);
/* Writes the document into the buffer (length, position 0, the rest of the
 * capacity zeroed); 0 with the buffer unchanged when it does not fit. */
VA_HOST_API int32_t VAVANA_PacketString(const char *module, uint32_t version, void *record,
                                        QDATBUF *xml, VAVANA_WRITER writer, const SUBMDL_OBJS *subs,
                                        MM_MANAGER *mgr);
/* Replaces the file with the document as a whole; 0 leaves the old file. */
VA_HOST_API int32_t VAVANA_PacketFile(const char *module, uint32_t version, void *record,
                                      const char *path, VAVANA_WRITER writer,
                                      const SUBMDL_OBJS *subs, MM_MANAGER *mgr);
/* Nonzero when `text` (a QDATBUF*, the first text of a scene check record)
 * holds a scene document with this module's element and version. The
 * second pointer is not read. */
VA_HOST_API int32_t VAVANA_CheckValid(const char *module, uint32_t version, const void *text,
                                      const void *second);

QCV_EXTERN_C_END

#endif
