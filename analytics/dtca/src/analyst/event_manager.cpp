/*
 * Compares the alarm flags on the target slots with the event IDs it holds open and writes begin
 * and end events into the engine result. Depending on OUTPUT_EVENT, events are kept per target and
 * rule through the shared tracking flow, or one per event code for the whole scene. An ID of 0
 * means that no event is open. Configuration only notes which rules were dropped; the next Process
 * or Stop ends their events before doing anything else. Initialize must come first, since it sets
 * the result that all events go to.
 */
#include "analyst/event_manager.h"

#include <cstring>

#include "analyst/target_data.h"
#include "va_runtime.h"

namespace dtca {
namespace {

// Pairs a bit of alarm_flags with the event code it raises. The row's position is also the index
// into global_event_id and the second index of event_ids, so reordering rows changes what a stored
// ID refers to.
struct EventColumn {
    uint32_t bit;
    int32_t code;
};

// Column j of the event-ID tables; a bit of 0 never matches. Multi-target
// loiter (bit 32) raises its own events and has no column.
constexpr EventColumn kColumns[kEventColumns] = {{event_bit::kPerimeter, 0x2201},
                                                 {event_bit::kTripwire, 0x2203},
                                                 {event_bit::kDoubleTripwire, 0x2204},
                                                 {event_bit::kLoiter, 0x2205},
                                                 {event_bit::kSlipUp, 0x2207}};

// A per-code event may stem from several rules at once, so it takes this fixed level and no rule
// number.
constexpr int32_t kSceneLevel = 3;
constexpr int32_t kNoRule = -1;

// The offset counts bytes from the start of the VAEVENT, not of its info part. Copying bytes
// avoids any demand on alignment or type at that place.
void put_i32(VAEVENT *e, int32_t offset, int32_t v) {
    std::memcpy(reinterpret_cast<uint8_t *>(e) + offset, &v, 4);
}
void put_line(VAEVENT *e, int32_t offset, const QCV_LINE &line) {
    std::memcpy(reinterpret_cast<uint8_t *>(e) + offset, &line, sizeof line);
}

// Adds the details of a begin event. Loiter and slip-up events get the rectangle alone, the other
// columns also their rule's geometry.
void fill_event_data(VAEVENT *e, int32_t code, int32_t rule, const TRACKED_TARGET &t,
                     const DTCAVANA_PARAM *scene) {
    if (code == 0x2206 || code == 0x2202 || code < 0x2201 || code > 0x2207) {
        return;
    }
    // Written before the scene and rule are checked, so the rectangle is there even when no rule
    // details can be given.
    e->info.target.rect = point_back(const_cast<TRACKED_TARGET &>(t), 0).rect;
    if (scene == nullptr || rule < 0 || rule >= kRules) {
        return;
    }
    const DTCAVANA_RULE_PARAM &p = scene->rule[rule].param;
    if (code == 0x2201) {
        put_i32(e, 32, p.perimeter.mode);
    } else if (code == 0x2203) {
        // The line number counts from 1, with 0 for no new crossing: 2 reads Twline[1]. Any number
        // out of range leaves the line details unwritten.
        const int32_t k = target_new_tripwire(t, rule);
        if (k >= 1 && k <= kTripwireLines) {
            const DTCAVANA_TWLINE &l = p.tripwire.Twline[k - 1];
            put_i32(e, 32, l.bidir);
            put_i32(e, 36, l.angle);
            put_line(e, 40, l.line);
        }
    } else if (code == 0x2204) {
        const int32_t k = target_new_mtripwire(t, rule);
        if (k >= 1 && k <= kTripwirePairs) {
            const DTCAVANA_MTWLINE &l = p.mtripwire.Twline[k - 1];
            // Two angles fill bytes 32 to 39; the first line starts at 40 and has 8 bytes before
            // the second at 48.
            put_i32(e, 32, l.angle1);
            put_i32(e, 36, l.angle2);
            put_line(e, 40, l.line1);
            put_line(e, 48, l.line2);
        }
    }
}

VAEVTSET *events_of(TGTEVTMGR *m) { return &m->result->result.events; }
// Clamps the count to 0..kRules, and to 0 without a scene. Loops bounded by it may therefore use
// is_enabled and rule_level, which read the scene unchecked.
int32_t configured_rules(const TGTEVTMGR *m) {
    if (m->scene == nullptr) {
        return 0;
    }
    const int32_t n = m->scene->rule_count;
    return n < 0 ? 0 : (n > kRules ? kRules : n);
}
bool is_enabled(const TGTEVTMGR *m, int32_t r) { return m->scene->rule[r].enable != 0; }
int32_t rule_level(const TGTEVTMGR *m, int32_t r) {
    return static_cast<int32_t>(m->scene->rule[r].level);
}

// Opens an event; its ID is kept only when the record reached the list, so
// a begin lost to a full list is tried again and no orphan end follows.
uint32_t begin_event(TGTEVTMGR *m, int32_t j, int32_t r, const TRACKED_TARGET &t) {
    const uint32_t id = VAEVTMGR_AllocID(&m->result->event_ids);
    const VAEVENT *e = TGTEVTMGR_AddTargetEvent(
        m, events_of(m), kColumns[j].code, id, rule_level(m, r), VAEVENT_BEGIN, r, t.target_id, &t);
    return e != nullptr ? id : 0;
}

// Takes the level from the current scene, so the rule must still be configured; end_dropped_rules
// uses the saved levels instead.
void end_event(TGTEVTMGR *m, int32_t j, int32_t r, uint32_t id, uint32_t target_id) {
    TGTEVTMGR_AddTargetEvent(m, events_of(m), kColumns[j].code, id, rule_level(m, r), VAEVENT_END,
                             r, target_id, nullptr);
}

bool starts_new_crossing(int32_t code, const TRACKED_TARGET &t, int32_t r) {
    return (code == 0x2203 && target_new_tripwire(t, r) != 0) ||
           (code == 0x2204 && target_new_mtripwire(t, r) != 0);
}

// The manager as the shared per-target flow sees it.
struct Flow {
    TGTEVTMGR &m;

    int32_t rule_count() const { return configured_rules(&m); }
    bool rule_enabled(int32_t r) const { return is_enabled(&m, r); }
    uint32_t column_bit(int32_t j) const { return kColumns[j].bit; }
    bool new_crossing(int32_t j, const TRACKED_TARGET &t, int32_t r) const {
        return starts_new_crossing(kColumns[j].code, t, r);
    }
    uint32_t begin(int32_t j, int32_t r, const TRACKED_TARGET &t) {
        return begin_event(&m, j, r, t);
    }
    void end(int32_t j, int32_t r, uint32_t id, uint32_t target_id) {
        end_event(&m, j, r, id, target_id);
    }
};

void end_global(TGTEVTMGR *m, int32_t j) {
    TGTEVTMGR_AddTargetEvent(m, events_of(m), kColumns[j].code, m->global_event_id[j], kSceneLevel,
                             VAEVENT_END, kNoRule, 0, nullptr);
    m->global_event_id[j] = 0;
}

// With two loitering targets there is one begin; the end comes only when neither carries the flag
// any more.
void process_per_code(TGTEVTMGR *m) {
    bool active[kEventColumns] = {};
    for (const TRACKED_TARGET &t : m->result->targets.slots) {
        if (t.in_use == 0 || t.alarm_flags == 0) {
            continue;
        }
        for (int32_t j = 0; j < kEventColumns; ++j) {
            active[j] = active[j] || (t.alarm_flags & kColumns[j].bit) != 0;
        }
    }
    for (int32_t j = 0; j < kEventColumns; ++j) {
        // An open column that is still active matches neither branch, so its event simply
        // continues.
        if (m->global_event_id[j] != 0 && !active[j]) {
            end_global(m, j);
        } else if (m->global_event_id[j] == 0 && active[j]) {
            const uint32_t id = VAEVTMGR_AllocID(&m->result->event_ids);
            const VAEVENT *ev =
                TGTEVTMGR_AddTargetEvent(m, events_of(m), kColumns[j].code, id, kSceneLevel,
                                         VAEVENT_BEGIN, kNoRule, 0, nullptr);
            m->global_event_id[j] = ev != nullptr ? id : 0;
        }
    }
}

// Bit r stands for rule r: rules 0 and 2 enabled give 5.
uint32_t enabled_rule_set(const TGTEVTMGR *m) {
    uint32_t set = 0;
    for (int32_t r = 0; r < configured_rules(m); ++r) {
        set |= is_enabled(m, r) ? 1u << r : 0u;
    }
    return set;
}

// Ends, once, the events still open on rules that a configuration
// disabled or removed: no later frame would end them.
void end_dropped_rules(TGTEVTMGR *m) {
    for (int32_t r = 0; r < kRules && m->dropped_rules != 0; ++r) {
        if ((m->dropped_rules >> r & 1u) == 0) {
            continue;
        }
        for (TARGET_EVENT_ENTRY &e : m->entry) {
            for (int32_t j = 0; j < kEventColumns; ++j) {
                if (e.event_ids[r][j] != 0) {
                    // The scene may no longer hold this rule, hence the saved level and the target
                    // ID kept in the entry.
                    TGTEVTMGR_AddTargetEvent(m, events_of(m), kColumns[j].code, e.event_ids[r][j],
                                             m->rule_levels[r], VAEVENT_END, r, e.target_id,
                                             nullptr);
                    e.event_ids[r][j] = 0;
                }
            }
        }
    }
    m->dropped_rules = 0;
}

} // namespace

void TGTEVTMGR_Initialize(TGTEVTMGR *m, DTCA_RESULT *result) {
    std::memset(m, 0, sizeof *m);
    m->result = result;
}

void TGTEVTMGR_Config(TGTEVTMGR *m, int32_t mode, DTCAVANA_PARAM *scene) {
    m->OUTPUT_EVENT = mode;
    m->scene = scene;
    const uint32_t now_enabled = enabled_rule_set(m);
    // Accumulates until the next Process or Stop. If rules 0 and 2 were enabled (5) and only rule
    // 0 remains (1), 5 & ~1 adds 4, which is rule 2.
    m->dropped_rules |= m->enabled_rules & ~now_enabled;
    m->enabled_rules = now_enabled;
    for (int32_t r = 0; r < configured_rules(m); ++r) {
        // A dropped rule keeps its old level for the end events still due.
        if ((m->dropped_rules >> r & 1u) == 0) {
            m->rule_levels[r] = rule_level(m, r);
        }
    }
}

// Forgets open events without ending them; Stop therefore writes its ends first. Scene, mode and
// rule sets stay.
void TGTEVTMGR_Clear(TGTEVTMGR *m) {
    std::memset(m->entry, 0, sizeof m->entry);
    std::memset(m->global_event_id, 0, sizeof m->global_event_id);
}

void TGTEVTMGR_Start(TGTEVTMGR *m) { TGTEVTMGR_Clear(m); }

void TGTEVTMGR_Process(TGTEVTMGR *m) {
    // Clears the dropped rules' IDs before the per-target flow looks at the entries.
    end_dropped_rules(m);
    if (m->OUTPUT_EVENT == 0) {
        Flow flow{*m};
        tracking::process_per_target(flow, m->entry, m->result->targets.slots, kTargetSlots);
    } else {
        process_per_code(m);
    }
}

void TGTEVTMGR_Stop(TGTEVTMGR *m) {
    end_dropped_rules(m);
    if (m->OUTPUT_EVENT != 0) {
        for (int32_t j = 0; j < kEventColumns; ++j) {
            if (m->global_event_id[j] != 0) {
                end_global(m, j);
            }
        }
    } else {
        Flow flow{*m};
        tracking::stop_per_target(flow, m->entry, kTargetSlots);
    }
    TGTEVTMGR_Clear(m);
}

void TGTEVTMGR_Terminate(TGTEVTMGR *m) { std::memset(m, 0, sizeof *m); }

// Returns null when the list gave no record, which begin_event and process_per_code take as not
// begun.
VAEVENT *TGTEVTMGR_AddTargetEvent(TGTEVTMGR *m, VAEVTSET *list, int32_t code, uint32_t id,
                                  int32_t level, int32_t phase, int32_t rule, uint32_t target_id,
                                  const TRACKED_TARGET *target) {
    VAEVENT *e = VAEVTSET_AddEvent(list, code, id, level, phase, rule);
    if (e == nullptr) {
        return nullptr;
    }
    e->info.target.target_id = target_id;
    if (phase == VAEVENT_BEGIN && target != nullptr) {
        fill_event_data(e, code, rule, *target, m->scene);
    }
    return e;
}

// Gives 0 when the target has no analyst data. The rule index is not checked here, so callers must
// keep it within 0..kRules-1.
int32_t target_new_tripwire(const TRACKED_TARGET &target, int32_t rule) {
    const ANALYST_TARGET_DATA *d = analyst_data(target);
    return d != nullptr ? d->tripwire.tripwire_new[rule] : 0;
}

int32_t target_new_mtripwire(const TRACKED_TARGET &target, int32_t rule) {
    const ANALYST_TARGET_DATA *d = analyst_data(target);
    return d != nullptr ? d->tripwire.mtripwire_new[rule] : 0;
}

} // namespace dtca
