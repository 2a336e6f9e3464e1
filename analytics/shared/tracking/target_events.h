// The per-target flow of the target event managers: one entry per target
// slot remembers the target it follows and the open event of every rule and
// event column; rising rule flags begin events, falling ones end them, and a
// new line crossing while the flag is held ends the event and begins another.
//
// The engine supplies a Manager with
//   int32_t rule_count() const;          // rules to examine, 0..32
//   bool rule_enabled(int32_t r) const;
//   uint32_t column_bit(int32_t j) const; // 0: the column never opens
//   bool new_crossing(int32_t j, const Target &t, int32_t r) const;
//   uint32_t begin(int32_t j, int32_t r, const Target &t); // the ID, 0 when not added
//   void end(int32_t j, int32_t r, uint32_t id, uint32_t target_id);
// and a Target with in_use, target_id, alarm_flags and rule_flags[32].
#ifndef CAMSIDE_SHARED_TRACKING_TARGET_EVENTS_H
#define CAMSIDE_SHARED_TRACKING_TARGET_EVENTS_H

#include <cstdint>

namespace tracking {

constexpr int32_t kEventRules = 32;
constexpr int32_t kEventColumns = 16;

struct TARGET_EVENT_ENTRY {
    uint32_t target_id;                             // 0 = the entry holds no target
    uint32_t event_ids[kEventRules][kEventColumns]; // 0 = no open event
};

// Begins every flagged event of the target.
template <typename Manager, typename Target>
void begin_all(Manager &m, TARGET_EVENT_ENTRY &e, const Target &t) {
    e.target_id = 0;
    if (t.alarm_flags == 0) {
        return;
    }
    for (int32_t r = 0; r < m.rule_count(); ++r) {
        if (!m.rule_enabled(r) || t.rule_flags[r] == 0) {
            continue;
        }
        for (int32_t j = 0; j < kEventColumns; ++j) {
            if ((t.rule_flags[r] & m.column_bit(j)) != 0) {
                e.event_ids[r][j] = m.begin(j, r, t);
                e.target_id = t.target_id;
            }
        }
    }
}

// Ends every open event of the entry's enabled rules; IDs of disabled rules
// are left as they are.
template <typename Manager>
void end_all(Manager &m, TARGET_EVENT_ENTRY &e) {
    for (int32_t r = 0; r < m.rule_count(); ++r) {
        if (!m.rule_enabled(r)) {
            continue;
        }
        for (int32_t j = 0; j < kEventColumns; ++j) {
            if (e.event_ids[r][j] != 0) {
                m.end(j, r, e.event_ids[r][j], e.target_id);
                e.event_ids[r][j] = 0;
            }
        }
    }
    e.target_id = 0;
}

template <typename Manager, typename Target>
void follow_target(Manager &m, TARGET_EVENT_ENTRY &e, const Target &t) {
    for (int32_t r = 0; r < m.rule_count(); ++r) {
        if (!m.rule_enabled(r)) {
            continue;
        }
        for (int32_t j = 0; j < kEventColumns; ++j) {
            const bool flagged = (t.rule_flags[r] & m.column_bit(j)) != 0;
            uint32_t &id = e.event_ids[r][j];
            if (flagged && id == 0) {
                id = m.begin(j, r, t);
            } else if (flagged && m.new_crossing(j, t, r)) {
                m.end(j, r, id, t.target_id);
                id = m.begin(j, r, t);
            } else if (!flagged && id != 0) {
                m.end(j, r, id, t.target_id);
                id = 0;
            }
        }
    }
}

// One frame over the slots: entry i follows target slot i.
template <typename Manager, typename Target>
void process_per_target(Manager &m, TARGET_EVENT_ENTRY *entries, const Target *slots,
                        int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        TARGET_EVENT_ENTRY &e = entries[i];
        const Target &t = slots[i];
        if (e.target_id != 0) {
            if (t.in_use == 0) {
                end_all(m, e);
            } else if (t.target_id != e.target_id) {
                end_all(m, e);
                begin_all(m, e, t);
            } else {
                follow_target(m, e, t);
            }
        } else if (t.in_use != 0) {
            begin_all(m, e, t);
        }
    }
}

// Ends the open events of every entry that follows a target.
template <typename Manager>
void stop_per_target(Manager &m, TARGET_EVENT_ENTRY *entries, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (entries[i].target_id != 0) {
            end_all(m, entries[i]);
        }
    }
}

} // namespace tracking

#endif
