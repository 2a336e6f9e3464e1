/*
 * The host's analytics run-time: text slots, the parameter carrier, result
 * clearing and the event list with its ID manager. Every call runs on the
 * caller's thread; only the ID managers keep state beside their records
 * (the IDs still open), under a lock of their own.
 */
#ifndef VA_RUNTIME_H
#define VA_RUNTIME_H

#include "va_records.h"

QCV_EXTERN_C_BEGIN

/* Gives each of the n slots from `first` an empty zero-filled buffer of the
 * capacity from the manager (null: heap). A slot the manager refuses is
 * left with a null buffer of capacity 0. */
VA_HOST_API void ADVPARA_alloc(QDATBUF *first, int32_t n, int32_t capacity, MM_MANAGER *mgr);
/* Empties the n texts (length 0, bytes zeroed). */
VA_HOST_API void ADVPARA_clear(QDATBUF *first, int32_t n, MM_MANAGER *mgr);
/* Copies the n texts, each within the smaller of the two capacities. */
VA_HOST_API void ADVPARA_clone(QDATBUF *src, QDATBUF *dst, int32_t n, int32_t capacity);
/* Returns the n buffers and zeroes the slots. */
VA_HOST_API void ADVPARA_free(QDATBUF *first, int32_t n, MM_MANAGER *mgr);

/* A zeroed carrier (mask 0: it carries nothing until filled) with its two
 * scene texts of the given capacities and n_adv (at most 32) empty advanced
 * texts, all from the manager (null: heap). Null when the carrier itself
 * cannot be had; the caller owns it until VAPARA_free. */
VA_HOST_API VAPARA *VAPARA_alloc(int32_t clbr_capacity, int32_t module_capacity, int32_t n_adv,
                                 int32_t adv_capacity, MM_MANAGER *mgr);
/* Returns the texts and the carrier; a null carrier does nothing. */
VA_HOST_API void VAPARA_free(VAPARA *para, int32_t n_adv, MM_MANAGER *mgr);

/* Empties the result: every count and record zeroed. */
VA_HOST_API void VARESULT_clear(VARESULT *res);

/* Starts handing out the IDs of [first, last] (0 is never handed out), none
 * of them open. */
VA_HOST_API void VAEVTMGR_Initialize(VAEVTMGR *ids, uint32_t first, uint32_t last);
/* Ends it: the record is zeroed and its open IDs forgotten. The memory
 * manager may be null. */
VA_HOST_API void VAEVTMGR_Terminate(VAEVTMGR *ids, MM_MANAGER *mgr);
/* The next nonzero ID of the range, in turn, passing over the IDs still
 * open; the ID is open from here until an end event (phase 2) carries it to
 * the list that this manager's begin events went to. 0 for a manager that
 * has no nonzero ID to give or whose whole range is open. */
VA_HOST_API uint32_t VAEVTMGR_AllocID(VAEVTMGR *ids);

/* Appends an event and writes its code, ID, level, phase and rule index,
 * zeroing the rest; null when the list already holds 128 events. An end
 * event (phase 2) closes its ID, also when the list is full. */
VA_HOST_API VAEVENT *VAEVTSET_AddEvent(VAEVTSET *list, int32_t code, uint32_t event_id,
                                       int32_t level, int32_t phase, int32_t rule_index);
/* Takes a new ID (stored at id_out when it is not null, also when the list
 * is full: the ID then stays in use), then appends as VAEVTSET_AddEvent. */
VA_HOST_API VAEVENT *VAEVTSET_AddEventNoID(VAEVTMGR *ids, VAEVTSET *list, int32_t code,
                                           uint32_t *id_out, int32_t level, int32_t phase,
                                           int32_t rule_index);

QCV_EXTERN_C_END

#endif
