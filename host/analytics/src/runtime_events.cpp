// Result clearing, the event list and its ID manager.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "va_runtime.h"

namespace {

// The IDs of a manager that are still open: handed out and not yet carried
// by an end event. The manager record is three words, so they are kept
// beside it, keyed by its address. An ID closes when an end event with it
// goes to the event list that this manager's begin events go to. The room
// is taken when the manager starts, so that no frame allocates; an ID
// handed out while the room is full is not kept.
struct OpenIds {
    std::vector<uint32_t> ids;
    const VAEVTSET *list = nullptr; // null until a begin event shows it

    static constexpr size_t kRoom = 4096;
    OpenIds() { ids.reserve(kRoom); }
    bool holds(uint32_t id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    void add(uint32_t id) {
        if (ids.size() < kRoom) ids.push_back(id);
    }
    void remove(uint32_t id) {
        auto at = std::find(ids.begin(), ids.end(), id);
        if (at == ids.end()) return;
        *at = ids.back();
        ids.pop_back();
    }
};

std::mutex g_open_lock;

std::map<const VAEVTMGR *, OpenIds> &open_ids() {
    static std::map<const VAEVTMGR *, OpenIds> table;
    return table;
}

constexpr int32_t kPhaseBegin = 1;
constexpr int32_t kPhaseEnd = 2;

uint32_t lowest_id(const VAEVTMGR &ids) { return ids.first_id == 0 ? 1 : ids.first_id; }

uint32_t following_id(const VAEVTMGR &ids, uint32_t id) {
    return id >= ids.last_id ? lowest_id(ids) : id + 1;
}

// A begin event with an ID that a manager handed out ties that manager to
// the list.
void note_begin(const VAEVTSET *list, uint32_t id) {
    for (auto &[mgr, open] : open_ids())
        if (open.list == nullptr && open.holds(id)) {
            open.list = list;
            return;
        }
}

// Closes the ID in the managers tied to the list and in those not yet tied
// to any.
void note_end(const VAEVTSET *list, uint32_t id) {
    for (auto &[mgr, open] : open_ids())
        if (open.list == list || open.list == nullptr) open.remove(id);
}

} // namespace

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
    const std::lock_guard<std::mutex> lock(g_open_lock);
    open_ids()[ids] = OpenIds{};
}

VA_HOST_API void VAEVTMGR_Terminate(VAEVTMGR *ids, MM_MANAGER * /*mgr*/) {
    if (ids == nullptr) return;
    std::memset(ids, 0, sizeof(*ids));
    const std::lock_guard<std::mutex> lock(g_open_lock);
    open_ids().erase(ids);
}

VA_HOST_API uint32_t VAEVTMGR_AllocID(VAEVTMGR *ids) {
    if (ids == nullptr || ids->first_id > ids->last_id) return 0;
    if (ids->last_id == 0) return 0; // the range holds only 0
    uint32_t id = ids->next_id;
    if (id < ids->first_id || id > ids->last_id || id == 0) id = lowest_id(*ids);
    const std::lock_guard<std::mutex> lock(g_open_lock);
    auto entry = open_ids().find(ids);
    if (entry != open_ids().end()) {
        // Each open ID is passed at most once, so a free one turns up within
        // one more step than there are open IDs, unless the whole range is
        // open.
        OpenIds &open = entry->second;
        const uint64_t range = uint64_t{ids->last_id} - lowest_id(*ids) + 1;
        for (uint64_t tried = 0; open.holds(id); id = following_id(*ids, id))
            if (++tried >= range) return 0;
        open.add(id);
    }
    ids->next_id = following_id(*ids, id);
    return id;
}

VA_HOST_API VAEVENT *VAEVTSET_AddEvent(VAEVTSET *list, int32_t code, uint32_t event_id,
                                       int32_t level, int32_t phase, int32_t rule_index) {
    if (list == nullptr) return nullptr;
    {
        // Also when the list is full: the caller takes the event as ended.
        const std::lock_guard<std::mutex> lock(g_open_lock);
        if (phase == kPhaseBegin) note_begin(list, event_id);
        if (phase == kPhaseEnd) note_end(list, event_id);
    }
    if (list->count < 0 || list->count >= VARESULT_MAX_EVENTS) return nullptr;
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
    if (ids != nullptr) {
        const std::lock_guard<std::mutex> lock(g_open_lock);
        auto open = open_ids().find(ids);
        if (open != open_ids().end()) open->second.list = list;
    }
    return VAEVTSET_AddEvent(list, code, id, level, phase, rule_index);
}

} // extern "C"
