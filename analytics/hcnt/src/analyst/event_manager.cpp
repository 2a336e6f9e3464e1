/*
 * Turns the rule flags of the target slots into begin and end events in the result's event list.
 * The flow shared with other engines walks the slots and the table of open event IDs, and calls
 * back into a small adapter here for rules, levels, IDs and the events themselves. Starting a run
 * clears the table; stopping it ends what is still open, then clears it again. Without a scene no
 * event is raised.
 */
#include "analyst/event_manager.h"

#include <cstddef>
#include <cstring>

#include "analyst/analyst.h"
#include "va_runtime.h"

namespace hcnt {
namespace {

using tracking::kEventColumns;

// Columns of the event-ID table: only the first two can open events.
constexpr struct {
    // Columns past the two listed are zero-filled, so their bit matches no flag.
    uint32_t bit;
    int32_t code;
} kColumns[kEventColumns] = {{kRulePerimeter, kEventPerimeter},
                             {kRuleCountingLine, kEventCountingLine}};

// Byte offsets of a crossing's data in a begin event.
constexpr int32_t kDataBidir = 32;
constexpr int32_t kDataAngle = 36;
constexpr int32_t kDataLine = 40;
// The offsets are written as plain numbers, so this stops the build if the record's layout moves
// the data block.
static_assert(offsetof(VAEVENT, info) + offsetof(VAEVENT_TARGET, data) == kDataBidir,
              "crossing data opens the event's data block");

// Copies bytes instead of storing through a cast pointer, so the types of the fields and their
// alignment do not matter.
void put_bytes(VAEVENT *e, int32_t offset, const void *v, size_t n) {
    std::memcpy(reinterpret_cast<uint8_t *>(e) + offset, v, n);
}

// Begin-event data: the head's box, and for a crossing the crossed line.
void fill_event_data(VAEVENT *e, int32_t code, int32_t rule, const HCNT_TARGET &t,
                     const HCNTVANA_PARAM *scene) {
    if (t.traject_count > 0) {
        e->info.target.rect = t.newest().rect;
    }
    if (code != kEventCountingLine || scene == nullptr) {
        return;
    }
    // Line numbers are 1-based with 0 for no crossing: 3 reads twline[2]. The range check also
    // keeps a bad number from indexing outside the rule's lines.
    const int32_t k = hcnt_target_new_tripwire(t, rule);
    if (k >= 1 && k <= kCountingLines) {
        const HCNTVANA_TWLINE &l = scene->rule[rule].param.tripwire.twline[k - 1];
        put_bytes(e, kDataBidir, &l.bidir, sizeof l.bidir);
        put_bytes(e, kDataAngle, &l.angle, sizeof l.angle);
        put_bytes(e, kDataLine, &l.line, sizeof l.line);
    }
}

// The manager as the shared per-target flow sees it.
struct Flow {
    HCNT_TGTEVTMGR &m;

    int32_t rule_count() const { return scene_rule_count(m.scene); }
    // Reads the scene without a null check, as level() does; Process and Stop build a Flow only
    // when a scene is set.
    bool rule_enabled(int32_t r) const { return m.scene->rule[r].enable != 0; }
    uint32_t column_bit(int32_t j) const { return kColumns[j].bit; }
    int32_t level(int32_t r) const { return static_cast<int32_t>(m.scene->rule[r].level); }
    VAEVENT *add(int32_t j, uint32_t id, int32_t r, int32_t phase, uint32_t target_id) const {
        VAEVENT *e =
            VAEVTSET_AddEvent(&m.result->result.events, kColumns[j].code, id, level(r), phase, r);
        // A null event means that it did not reach the list, and begin() reports this as ID 0.
        if (e != nullptr) {
            e->info.target.target_id = target_id;
        }
        return e;
    }
    // True only in the counting-line column, and only in a frame where the head crossed one of
    // this rule's lines.
    bool new_crossing(int32_t j, const HCNT_TARGET &t, int32_t r) const {
        return kColumns[j].code == kEventCountingLine && hcnt_target_new_tripwire(t, r) != 0;
    }
    // The ID is kept only when the event reached the list, so a begin lost
    // to a full list is tried again and no end without a begin follows.
    uint32_t begin(int32_t j, int32_t r, const HCNT_TARGET &t) const {
        const uint32_t id = VAEVTMGR_AllocID(&m.result->event_ids);
        VAEVENT *e = add(j, id, r, VAEVENT_BEGIN, t.target_id);
        if (e == nullptr) {
            return 0;
        }
        fill_event_data(e, kColumns[j].code, r, t, m.scene);
        return id;
    }
    void end(int32_t j, int32_t r, uint32_t id, uint32_t target_id) const {
        add(j, id, r, VAEVENT_END, target_id);
    }
};

} // namespace

void HCNT_TGTEVTMGR_Initialize(HCNT_TGTEVTMGR *m, HCNT_RESULT *result) {
    std::memset(m, 0, sizeof *m);
    m->result = result;
}

void HCNT_TGTEVTMGR_Config(HCNT_TGTEVTMGR *m, HCNTVANA_PARAM *scene) { m->scene = scene; }

void HCNT_TGTEVTMGR_Clear(HCNT_TGTEVTMGR *m) { std::memset(m->entry, 0, sizeof m->entry); }

void HCNT_TGTEVTMGR_Start(HCNT_TGTEVTMGR *m) { HCNT_TGTEVTMGR_Clear(m); }

void HCNT_TGTEVTMGR_Process(HCNT_TGTEVTMGR *m) {
    if (m->scene == nullptr) {
        return;
    }
    Flow flow{*m};
    tracking::process_per_target(flow, m->entry, m->result->targets.slots, kTargetSlots);
}

void HCNT_TGTEVTMGR_Stop(HCNT_TGTEVTMGR *m) {
    // End events take their level from the scene, so they need one; the table is cleared either
    // way, and no ID carries over into the next run.
    if (m->scene != nullptr) {
        Flow flow{*m};
        tracking::stop_per_target(flow, m->entry, kTargetSlots);
    }
    HCNT_TGTEVTMGR_Clear(m);
}

void HCNT_TGTEVTMGR_Terminate(HCNT_TGTEVTMGR *m) { std::memset(m, 0, sizeof *m); }

int32_t hcnt_target_new_tripwire(const HCNT_TARGET &t, int32_t rule) {
    const HCNT_ANALYST_TARGET_DATA *d = analyst_data(t);
    // The record is null once the analyst has been terminated, and a rule outside the table counts
    // as no crossing.
    if (d == nullptr || rule < 0 || rule >= kMaxRules) {
        return 0;
    }
    return d->tripwire.tripwire_new[rule];
}

} // namespace hcnt
