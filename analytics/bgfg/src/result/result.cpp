/*
 * Sets up, resets and ends the result record, hands out the slots of its region set and sums
 * region areas. A slot is in use exactly when its flags are nonzero, and the allocation, the
 * release and the area sums all rest on that test. Allocation and release keep next_free at the
 * lowest free slot, or at 63 when the set is full. Slot 0 is never handed out, which leaves 0 free
 * to mean failure.
 */
#include "result/result.h"

#include <cstring>

#include "va_runtime.h"

namespace bgfg {

namespace {
constexpr uint32_t kFirstEventId = 0x9F000000u;
constexpr uint32_t kLastEventId = 0x9FFFFFFFu;
constexpr uint32_t kNoFreeSlot = 63;
} // namespace

void BGFG_RESULT_init(BGFG_RESULT *r, int32_t width, int32_t height) {
    memset(r, 0, sizeof *r);
    r->width = width;
    r->height = height;
    VAEVTMGR_Initialize(&r->event_ids, kFirstEventId, kLastEventId);
}

void BGFG_RESULT_clear(BGFG_RESULT *r) {
    // Stamps, restart states and scene states get their starting values only while processed is 0;
    // later clears keep them and reset just the fields below.
    if (r->processed == 0) {
        r->stamp = r->previous_stamp = r->first_stamp = 0;
        r->restart_request = r->restart_done = BGFG_RESTART_NONE;
        r->scene_status = r->previous_scene_status = BGFG_SCENE_WORKING;
        r->video_exception = r->previous_video_exception = 1;
    }
    r->first_processed = 0;
    r->first_processed_stamp = 0;
    r->model_established = 0;
    r->frames_since_update = 0;
    r->busy = BGFG_IDLE;
    r->force = 0;
    r->skip_stages = 0;
    BGFG_DETECTED_REGION_SET_clear(&r->regions);
    memset(r->time_ring, 0, sizeof r->time_ring);
    r->time_count = 0;
}

void BGFG_RESULT_term(BGFG_RESULT *r, MM_MANAGER *mgr) {
    VAEVTMGR_Terminate(&r->event_ids, mgr);
    memset(r, 0, sizeof *r);
}

void SMODULE_SPECIAL_DATA_clear(SMODULE_SPECIAL_DATA *data) {
    for (auto &item : data->item) {
        if (item.buffer != nullptr) {
            memset(item.buffer, 0, item.size);
        }
    }
}

void BGFG_DETECTED_REGION_clear(BGFG_DETECTED_REGION *region) {
    // Stops short of the special data, whose buffer pointers must survive; the call below zeroes
    // only what those buffers hold.
    memset(region, 0, offsetof(BGFG_DETECTED_REGION, special));
    SMODULE_SPECIAL_DATA_clear(&region->special);
}

void BGFG_DETECTED_REGION_SET_clear(BGFG_DETECTED_REGION_SET *set) {
    set->count = 0;
    set->next_free = 1;
    for (BGFG_DETECTED_REGION &region : set->region) {
        BGFG_DETECTED_REGION_clear(&region);
    }
    memset(set->work, 0, sizeof set->work);
    SMODULE_SPECIAL_DATA_clear(&set->special);
}

int32_t BGFG_DETECTED_REGION_SET_alloc(BGFG_DETECTED_REGION_SET *set) {
    uint32_t slot = set->next_free;
    if (slot < 1 || slot > BGFG_MAX_REGIONS) {
        return 0;
    }
    BGFG_DETECTED_REGION &region = set->region[slot];
    // State 1 makes the flags nonzero and so takes the slot. The other fields are not reset here:
    // a reused slot still holds the box and pixel count of its former region until they are
    // written.
    region.flags = static_cast<uint16_t>((region.flags & ~BGFG_REGION_STATE_MASK) | 1u);
    ++set->count;
    uint32_t next = slot + 1;
    // Slots below the one taken are in use, so the search can start above it. With 1, 2 and 4
    // taken, slot 3 is handed out and next_free moves to 5.
    while (next <= BGFG_MAX_REGIONS && set->region[next].flags != 0) {
        ++next;
    }
    set->next_free = next <= BGFG_MAX_REGIONS ? next : kNoFreeSlot;
    return static_cast<int32_t>(slot);
}

void BGFG_DETECTED_REGION_SET_free(BGFG_DETECTED_REGION_SET *set, int32_t slot) {
    // The flags test also keeps a second release of the same slot from lowering count twice.
    if (slot < 1 || slot > BGFG_MAX_REGIONS || set->region[slot].flags == 0) {
        return;
    }
    set->region[slot].flags = 0;
    --set->count;
    if (static_cast<uint32_t>(slot) < set->next_free) {
        set->next_free = static_cast<uint32_t>(slot);
    }
}

int32_t BGFG_DETECTED_REGION_SET_is_empty(const BGFG_DETECTED_REGION_SET *set) {
    // Looks at next_free, not at count: a set just cleared gives 0, and one whose next_free is 63
    // gives 1.
    return static_cast<int32_t>(set->next_free) > BGFG_MAX_REGIONS ? 1 : 0;
}

void BGFG_DETDATA_clear(DetData *d) {
    d->scene_status = kStatusLearning;
    d->previous_scene_status = kStatusWorking;
    // The thresholds are taken from theta_i_min, which this function leaves as it is, so it must
    // be set beforehand.
    d->base_edge_threshold = d->theta_i_min;
    d->edge_threshold_copy = d->theta_i_min;
    d->edge_threshold = d->edge_region = d->gradient_flag = d->gradfg_flag = 0;
    d->foreground_pixels = d->foreground_percent = d->region_area = d->region_percent = 0;
    d->light_suppressed_area = 0;
    memset(d->rects, 0, sizeof d->rects);
}

int32_t calc_rgs_area(const BGFG_DETECTED_REGION_SET *set) {
    int32_t area = 0;
    for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
        // A freed slot keeps its old pixel count, which must not enter the sum.
        if (set->region[s].flags != 0) {
            area += set->region[s].pixels;
        }
    }
    return area;
}

int32_t calc_rgs_area_real(const BGFG_DETECTED_REGION_SET *set) {
    int32_t area = 0;
    for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
        uint32_t type = set->region[s].flags & BGFG_REGION_TYPE_MASK;
        if (set->region[s].flags != 0 && type != BGFG_REGION_TYPE_LIGHT &&
            type != BGFG_REGION_TYPE_RESERVED6) {
            area += set->region[s].pixels;
        }
    }
    return area;
}

int32_t check_regionset_consistency(const BGFG_DETECTED_REGION_SET *) { return 1; }
int32_t check_fgpix_consistency() { return 1; }

int32_t check_region_fgnum(const BGFG_DETECTED_REGION_SET *set, const GRAYIMAGE *labels,
                           int32_t slot) {
    const BGFG_DETECTED_REGION &r = set->region[slot];
    int32_t n = 0;
    for (int32_t y = r.y0; y <= r.y1; ++y) {
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            n += labels->data[y * labels->width + x] == r.label;
        }
    }
    return n == r.pixels ? 1 : 0;
}

} // namespace bgfg
