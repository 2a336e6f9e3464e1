// Result clearing, the event list and its ID manager.
#include <cstring>

#include "va_runtime.h"

extern "C" {

VA_HOST_API void VARESULT_clear(VARESULT *res) {
    // The whole record, not only the counts: a record's unwritten words then
    // read 0 instead of an earlier frame's values.
    if (res != nullptr) std::memset(res, 0, sizeof(*res));
}

VA_HOST_API void VAEVTMGR_Initialize(VAEVTMGR *ids, uint32_t first, uint32_t last) {
    if (ids == nullptr) return;
    ids->first_id = first;
    ids->last_id = last;
    ids->next_id = first;
}

VA_HOST_API void VAEVTMGR_Terminate(VAEVTMGR *ids, MM_MANAGER * /*mgr*/) {
    if (ids != nullptr) std::memset(ids, 0, sizeof(*ids));
}

VA_HOST_API uint32_t VAEVTMGR_AllocID(VAEVTMGR *ids) {
    if (ids == nullptr || ids->first_id > ids->last_id) return 0;
    if (ids->last_id == 0) return 0; // the range holds only 0
    uint32_t id = ids->next_id;
    if (id < ids->first_id || id > ids->last_id || id == 0)
        id = ids->first_id == 0 ? 1 : ids->first_id;
    ids->next_id = id == ids->last_id ? ids->first_id : id + 1;
    return id;
}

VA_HOST_API VAEVENT *VAEVTSET_AddEvent(VAEVTSET *list, int32_t code, uint32_t event_id,
                                       int32_t level, int32_t phase, int32_t rule_index) {
    if (list == nullptr || list->count < 0 || list->count >= VARESULT_MAX_EVENTS) return nullptr;
    VAEVENT *ev = &list->event[list->count++];
    std::memset(ev, 0, sizeof(*ev));
    ev->code = code;
    ev->event_id = event_id;
    ev->level = level;
    ev->phase = phase;
    ev->rule_index = rule_index;
    return ev;
}

VA_HOST_API VAEVENT *VAEVTSET_AddEventNoID(VAEVTMGR *ids, VAEVTSET *list, int32_t code,
                                           uint32_t *id_out, int32_t level, int32_t phase,
                                           int32_t rule_index) {
    const uint32_t id = VAEVTMGR_AllocID(ids);
    if (id_out != nullptr) *id_out = id;
    return VAEVTSET_AddEvent(list, code, id, level, phase, rule_index);
}

} // extern "C"
