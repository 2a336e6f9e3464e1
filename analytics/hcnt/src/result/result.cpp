/*
 * Sets up, clears and tears down the one result record and hands out its region and target slots
 * by index. Index 0 means "none" in both sets, so both allocators return 0 when nothing is free.
 * Regions follow a cached lowest free index, while targets are found by a scan. Clearing a slot
 * wipes the fields ahead of its special_data and zeroes the attached buffers, so attachments last
 * until the whole record is initialised or terminated.
 */
#include "result/result.h"

#include <cstddef>
#include <cstring>

#include "va_runtime.h"

namespace hcnt {

void SMDL_SPECIAL_DATA_clear(SMDL_SPECIAL_DATA *d) {
    for (auto &p : d->pair) {
        if (p.buffer != nullptr) {
            memset(p.buffer, 0, p.size);
        }
    }
}

void HCNT_RESULT_init(HCNT_RESULT *r, int32_t width, int32_t height) {
    // This also wipes the attachment pointers, so modules must hang their buffers after this call.
    memset(r, 0, sizeof *r);
    r->width = width;
    r->height = height;
    VAEVTMGR_Initialize(&r->event_ids, kFirstEventId, kLastEventId);
}

void HCNT_RESULT_term(HCNT_RESULT *r) {
    // Must come before the memset, which erases the manager's own state.
    VAEVTMGR_Terminate(&r->event_ids, nullptr);
    memset(r, 0, sizeof *r);
}

void HCNT_RESULT_clear(HCNT_RESULT *r) {
    r->started = 0;
    r->stamp = 0;
    r->prev_stamp = 0;
    r->first_stamp[0] = 0;
    r->first_stamp[1] = 0;
    r->not_processed = 0;
    HCNT_REGION_SET_clear(&r->regions);
    HCNT_TARGET_SET_clear(&r->targets);
}

int32_t HCNT_REGION_SET_alloc(HCNT_REGION_SET *set) {
    const int32_t index = set->next_free;
    if (index < 1 || index > kLastRegion) {
        return 0;
    }
    set->regions[index].set_state(kRegionOpen);
    ++set->count;
    // Restores next_free to the lowest free index: with 1, 2 and 4 in use, handing out 3 skips 4
    // and stops at 5. A full set ends at 63, which the range test above turns into 0.
    int32_t next = index + 1;
    while (next <= kLastRegion && set->regions[next].flags != 0) {
        ++next;
    }
    set->next_free = next;
    return index;
}

void HCNT_REGION_SET_free(HCNT_REGION_SET *set, int32_t index) {
    set->regions[index].flags = 0;
    --set->count;
    if (index < set->next_free) {
        set->next_free = index;
    }
}

// Tells whether the free indices are used up, not whether the set holds no regions: right after a
// clear next_free is 1 and this is false.
bool HCNT_REGION_SET_is_empty(const HCNT_REGION_SET *set) { return set->next_free > kLastRegion; }

void HCNT_REGION_clear(HCNT_REGION *region) {
    // Relies on special_data being the last member; a field placed after it would not be cleared.
    memset(region, 0, offsetof(HCNT_REGION, special_data));
    SMDL_SPECIAL_DATA_clear(&region->special_data);
}

void HCNT_REGION_SET_clear(HCNT_REGION_SET *set) {
    set->count = 0;
    set->next_free = 1;
    for (HCNT_REGION &r : set->regions) {
        HCNT_REGION_clear(&r);
    }
}

int32_t HCNT_TARGET_SET_alloc(HCNT_TARGET_SET *set) {
    for (int32_t i = 1; i < kTargetSlots; ++i) {
        if (set->slots[i].in_use == 0) {
            set->slots[i].in_use = 1;
            ++set->count;
            return i;
        }
    }
    return 0;
}

void HCNT_TARGET_SET_free(HCNT_TARGET_SET *set, int32_t index) {
    set->slots[index].in_use = 0;
    // Also zeroes the buffers other modules hung on the slot, so the next target there starts from
    // blank records.
    HCNT_TARGET_clear(&set->slots[index]);
    --set->count;
}

void HCNT_TARGET_clear(HCNT_TARGET *target) {
    memset(target, 0, offsetof(HCNT_TARGET, special_data));
    SMDL_SPECIAL_DATA_clear(&target->special_data);
}

void HCNT_TARGET_SET_clear(HCNT_TARGET_SET *set) {
    set->count = 0;
    for (HCNT_TARGET &t : set->slots) {
        HCNT_TARGET_clear(&t);
    }
}

} // namespace hcnt
