// Multi-target loiter analyst: one event per rule while the number of people
// in the rule's zone stays in (or out of) its interval long enough. People
// are counted by presence, or by entries minus exits.
#include <cstring>

#include "analyst/analyst.h"
#include "analyst/geometry.h"
#include "va_runtime.h"

namespace dtca {
namespace {

constexpr int32_t kEventCode = 0x2206;
constexpr int32_t kAlarmFramesBeforeReset = 4;

// The type is tested as a bit, so a rule that combines this type with others also qualifies.
bool is_mloiter_rule(const DTCAVANA_RULE &rule) {
    return rule.enable != 0 && (rule.type & DTCAVANA_TYPE_MLOITER) != 0;
}

// Bundles what one pass over the scene needs. It holds references into the parameters and scene,
// so it must not outlive the call that builds it.
struct Scan {
    MLOITER_ANALYST *a;
    const MLOITER_PARAM &p;
    const DTCAVANA_PARAM &scene;
    int32_t rules;
    bool entry_model;
};

bool human_passes(const Scan &s, TRACKED_TARGET &t, int32_t r, bool need_human) {
    const DTCAVANA_MLOITER &mr = s.scene.rule[r].param.mloiter;
    const bool steady_ok = s.p.MLOITER_USE_MTREND == 0 || (t.status & status::kSteady) != 0;
    return (!need_human || t.class_type == target_class::kHuman) && steady_ok &&
           size_in_range(t, s.p.object_area_ratio, mr.size_constrain, mr.size_min, mr.size_max);
}

// targetTypeConstrian: a human, steady when asked, of the rule's size.
bool targetTypeConstrian(const Scan &s, TRACKED_TARGET &t, int32_t r) {
    return human_passes(s, t, r, true);
}

// The count keeps growing and its low bits select the slot, so the newest set is at count - 1 and
// old sets are overwritten. This works only while kTrajectoryRing is a power of two.
void push(uint32_t *ring, int32_t *count, uint32_t set) {
    ring[static_cast<uint32_t>(*count) & (kTrajectoryRing - 1)] = set;
    *count += 1;
}

uint32_t newest(const uint32_t *ring, int32_t count) {
    return ring[static_cast<uint32_t>(count - 1) & (kTrajectoryRing - 1)];
}

// Stores this frame's zone membership of one target as one bit per rule. It must run once per
// frame before count_target and mark, which read the newest entry.
void fill_rings(const Scan &s, TRACKED_TARGET &t, MLOITER_TARGET_DATA &d) {
    const GRAYIMAGE *labels = label_image(s.a->base.result);
    uint32_t enter = 0, exit = 0, intrusion = 0;
    for (int32_t r = 0; r < kRules; ++r) {
        if (r >= s.rules || !is_mloiter_rule(s.scene.rule[r])) {
            continue;
        }
        const uint32_t bit = 1u << r;
        if (s.entry_model) {
            // Entering and leaving use separate ratios, so a target on the zone's edge can be
            // inside by one measure and outside by the other.
            const ZoneTest in{s.p.MLOITER_USE_BOTTOM, 0, s.p.MLOITER_ENTER_RATIO, 0, 0};
            const ZoneTest out{s.p.MLOITER_USE_BOTTOM, 0, s.p.MLOITER_EXIT_RATIO, 0, 0};
            enter |= zone_object_effective(t, s.scene.rule_mask, labels, r, in) != 0 ? bit : 0u;
            exit |= zone_object_effective(t, s.scene.rule_mask, labels, r, out) != 0 ? bit : 0u;
        } else {
            const ZoneTest z{s.p.MLOITER_USE_BOTTOM, s.p.MLOITER_DELICACY,
                             s.p.MLOITER_INTRUSION_RATIO, 0, 0};
            intrusion |= zone_object_effective(t, s.scene.rule_mask, labels, r, z) != 0 ? bit : 0u;
        }
    }
    // All three rings are pushed in both models, with 0 in those not in use, so their counts
    // advance together.
    push(d.enter_ring, &d.enter_ring_count, enter);
    push(d.exit_ring, &d.exit_ring_count, exit);
    push(d.intrusion_ring, &d.intrusion_ring_count, intrusion);
}

// True when enough of the last frames had (with) or lacked (!with) rule r.
bool ring_shows(const Scan &s, const uint32_t *ring, int32_t count, int32_t r, bool with) {
    int32_t len = count < kTrajectoryRing ? count : kTrajectoryRing;
    len = len < s.p.MLOITER_ANALYST_LEN ? len : s.p.MLOITER_ANALYST_LEN;
    if (len < 1) {
        return false;
    }
    int32_t hits = 0;
    for (int32_t k = 0; k < len; ++k) {
        const uint32_t set = ring[static_cast<uint32_t>(count - 1 - k) & (kTrajectoryRing - 1)];
        hits += ((set >> r & 1u) != 0) == with ? 1 : 0;
    }
    // The share needed is truncated: 60 percent of 5 frames is 3, but 10 percent of 5 is 0. The
    // test for hits != 0 keeps a need of 0 from passing with no matching frame.
    const int32_t need =
        static_cast<int32_t>(static_cast<int64_t>(s.p.MLOITER_VALID_RATIO) * len / 100);
    return hits >= need && hits != 0;
}

void count_target(const Scan &s, TRACKED_TARGET &t, MLOITER_TARGET_DATA &d, int32_t r) {
    MLOITER_ANALYST &a = *s.a;
    const uint32_t bit = 1u << r;
    if (!s.entry_model) {
        if ((newest(d.intrusion_ring, d.intrusion_ring_count) & bit) != 0 &&
            targetTypeConstrian(s, t, r)) {
            const QRECT &b = point_back(t, 0).rect;
            const int32_t w = b.right + 1 - b.left, h = b.bottom + 1 - b.top;
            // When this option is on, a box wider or higher than the limits counts as two people.
            // Width and height include both edge pixels, hence the + 1.
            const bool large = s.p.MLOITER_FLAGE_ALONE != 0 &&
                               (w > s.p.MLOITER_THRE_WIDTH || h > s.p.MLOITER_THRE_HEIGHT);
            a.cur_count[r] += large ? 2 : 1;
        }
        return;
    }
    const bool human = human_passes(s, t, r, true);
    // An entry is a target that is inside now although enough of its recent frames were outside.
    // At a 60 percent need over 5 frames, at least 3 must be outside. The entered flag limits a
    // target to one entry per rule.
    if ((newest(d.enter_ring, d.enter_ring_count) & bit) != 0 && d.entered[r] != 1 &&
        ring_shows(s, d.enter_ring, d.enter_ring_count, r, false) && human) {
        d.entered[r] = 1;
        a.enter_count[r] += 1;
    }
    // An exit is the mirror case: outside now, with enough recent frames inside. It does not ask
    // for a counted entry, so a target first seen inside the zone can push exits above entries;
    // decide handles the negative total.
    if ((newest(d.exit_ring, d.exit_ring_count) & bit) == 0 && d.exited[r] != 1 &&
        ring_shows(s, d.exit_ring, d.exit_ring_count, r, true) && human) {
        d.exited[r] = 1;
        a.exit_count[r] += 1;
    }
}

int32_t people_count(const Scan &s, int32_t r, uint32_t now) {
    MLOITER_ANALYST &a = *s.a;
    if (s.entry_model) {
        return a.enter_count[r] - a.exit_count[r];
    }
    // A rise in the presence count is taken at once, but a fall must last longer than the
    // interval, which hides brief detection losses. With 5 held, 3 seen from stamp 100 and an
    // interval of 50, the result stays 5 through stamp 150 and becomes 3 at 151.
    if (a.held_count[r] == 0 || a.cur_count[r] >= a.held_count[r]) {
        a.held_count[r] = a.cur_count[r];
        a.drop_time[r] = 0;
    } else if (a.drop_time[r] == 0) {
        a.drop_time[r] = now;
    } else if (static_cast<int64_t>(now - a.drop_time[r]) > s.p.MLOITER_INSTRUSION_TIME_INTERVAL) {
        a.held_count[r] = a.cur_count[r];
    }
    return a.held_count[r];
}

bool in_interval(const DTCAVANA_INTERVAL &i, int32_t n) {
    // A maximum of -1 means no upper limit. The forbidden flag picks which side alarms: with
    // minimum 3 and no maximum, 4 people match when it is set, and 2 people match when it is
    // clear.
    const bool inside = i.minimum <= n && (i.maximum == -1 || n <= i.maximum);
    return i.forbidden != 0 ? inside : !inside;
}

// Clears the rule's totals but not the entered and exited flags of each target, so people already
// counted are not counted again after a reset.
void reset_entries(MLOITER_ANALYST &a, int32_t r) {
    a.enter_count[r] = a.exit_count[r] = a.prev_enter_count[r] = 0;
}

// Returns whether the rule alarmed in this frame's in-range step.
bool decide(const Scan &s, int32_t r, uint32_t now) {
    MLOITER_ANALYST &a = *s.a;
    int32_t n = people_count(s, r, now);
    if (n < 0) {
        reset_entries(a, r);
        a.cur_count[r] = 0;
        n = 0;
    }
    bool alarmed = false;
    if (in_interval(s.scene.rule[r].param.mloiter.tgtnum_interval, n)) {
        const bool fresh = a.start_time[r] == 0;
        if (fresh) {
            a.start_time[r] = now;
        }
        a.last_in_time[r] = now;
        if (s.p.MLOITER_EZERO_FLAGE != 0 && s.entry_model && !fresh &&
            a.enter_count[r] > a.prev_enter_count[r]) {
            a.start_time[r] = 0; // someone new came in: the period starts again
        }
        // The stamps are unsigned, so a start that is not before now gives a duration of 0 instead
        // of wrapping to a huge one.
        const uint32_t dur = a.start_time[r] < now ? now - a.start_time[r] : 0;
        if (a.start_time[r] == 0 || static_cast<int64_t>(dur) < s.a->base.frames->time[r]) {
            a.cur_alarm[r] = 0;
        } else {
            a.cur_alarm[r] = 1;
            a.alarm_frames[r] += 1;
            alarmed = true;
        }
    } else {
        // The count has left the range. An open period, which in the presence model means one
        // already alarming, survives gaps shorter than the interval with cur_alarm unchanged, so
        // the event does not break up. A presence period that has not yet alarmed is dropped at
        // once.
        const bool open = s.entry_model ? a.start_time[r] != 0 : a.cur_alarm[r] == 1;
        if (open && static_cast<int64_t>(now - a.last_in_time[r]) >= s.p.MLOITER_TIME_INTERVAL) {
            a.start_time[r] = a.last_in_time[r] = 0;
            a.cur_alarm[r] = 0;
        } else if (!s.entry_model && a.cur_alarm[r] != 1) {
            a.start_time[r] = a.last_in_time[r] = 0;
        }
    }
    // Must follow the comparison above, which needs the entry total of the previous frame to
    // notice a newcomer.
    a.prev_enter_count[r] = a.enter_count[r];
    return alarmed;
}

void report(const Scan &s, int32_t r) {
    MLOITER_ANALYST &a = *s.a;
    DTCA_RESULT *res = a.base.result;
    const auto level = static_cast<int32_t>(s.scene.rule[r].level);
    if (a.cur_alarm[r] == 1 && a.event_id[r] == 0) {
        // A begin lost to a full list keeps no ID and is tried again.
        if (VAEVTSET_AddEventNoID(&res->event_ids, &res->result.events, kEventCode, &a.event_id[r],
                                  level, VAEVENT_BEGIN, r) == nullptr) {
            a.event_id[r] = 0;
        }
    } else if (a.prev_alarm[r] == 1 && a.cur_alarm[r] != 1 && a.event_id[r] != 0) {
        VAEVTSET_AddEvent(&res->result.events, kEventCode, a.event_id[r], level, VAEVENT_END, r);
        a.event_id[r] = 0;
    }
}

// Flags a target that contributes to an alarming rule. The entry model takes those counted as
// entered and still inside by the exit ratio; the presence model repeats the conditions under
// which count_target counted the target.
void mark(const Scan &s, TRACKED_TARGET &t, MLOITER_TARGET_DATA &d, int32_t r) {
    const uint32_t bit = 1u << r;
    bool marked;
    if (s.entry_model) {
        marked = (newest(d.exit_ring, d.exit_ring_count) & bit) != 0 && d.entered[r] != 0;
    } else {
        marked = (newest(d.intrusion_ring, d.intrusion_ring_count) & bit) != 0 &&
                 ((t.status & status::kSteady) != 0 || s.p.MLOITER_USE_MTREND == 0) &&
                 targetTypeConstrian(s, t, r);
    }
    if (marked) {
        t.rule_flags[r] |= event_bit::kMultiLoiter;
    }
}

// The level of rule r in the scene, 0 for a rule the scene no longer has.
int32_t rule_level(const DTCASCN *scene, int32_t r) {
    return r < scene_rule_count(scene) ? static_cast<int32_t>(scene->dtca->rule[r].level) : 0;
}

// Ends an open event of rule r and forgets the rule's state.
void end_rule(MLOITER_ANALYST &a, const DTCASCN *scene, int32_t r) {
    if (a.event_id[r] != 0) {
        VAEVTSET_AddEvent(&a.base.result->result.events, kEventCode, a.event_id[r],
                          rule_level(scene, r), VAEVENT_END, r);
    }
    a.event_id[r] = 0;
    a.cur_alarm[r] = a.prev_alarm[r] = 0;
    a.start_time[r] = a.last_in_time[r] = 0;
    a.alarm_frames[r] = 0;
    reset_entries(a, r);
}

// A reconfiguration that disables or removes a rule ends its open event once.
void end_dropped_rules(const Scan &s, const DTCASCN *scene) {
    for (int32_t r = 0; r < kRules; ++r) {
        // The r >= s.rules test comes first so that a rule slot beyond the scene's count is not
        // read. Since end_rule clears event_id, a dropped rule is ended just once.
        if (s.a->event_id[r] != 0 && (r >= s.rules || !is_mloiter_rule(s.scene.rule[r]))) {
            end_rule(*s.a, scene, r);
        }
    }
}

template <typename F>
void for_matched(const Scan &s, F &&f) {
    for (TRACKED_TARGET &t : s.a->base.result->targets.slots) {
        if (confirmed_unlatched(t) && observed(t.status) && t.traject_count > 0) {
            f(t, *get_mloiter_tardat(analyst_data(t)));
        }
    }
}

} // namespace

// Divides the intervals in place, so it must run once per freshly filled parameter block; a second
// run would shrink them again. An interval of 2000 with a frame duration of 40 becomes 50. The
// frame duration must not be 0.
void config_mloiter_analyst_i(MLOITER_ANALYST *a, MLOITER_PARAM *p) {
    p->MLOITER_TIME_INTERVAL /= p->frame_duration;
    p->MLOITER_INSTRUSION_TIME_INTERVAL /= p->frame_duration;
    a->base.param = p;
}

int32_t process_mloiter_analyst_i(MLOITER_ANALYST *a) {
    const DTCASCN *scene = a->base.param->scene;
    const Scan s{a, *a->base.param, *scene->dtca, scene_rule_count(scene),
                 a->base.param->MLOITER_COUNTER_MODEL != 0};
    end_dropped_rules(s, scene);
    // Unobserved targets are included here, unlike in for_matched, so their rings still get an
    // entry for each frame while they are not being counted.
    for (TRACKED_TARGET &t : a->base.result->targets.slots) {
        if (confirmed_unlatched(t) && t.traject_count > 0) {
            fill_rings(s, t, *get_mloiter_tardat(analyst_data(t)));
        }
    }
    // The previous alarm state has to be saved before decide overwrites cur_alarm, as report finds
    // the end of an alarm by comparing the two.
    for (int32_t r = 0; r < s.rules; ++r) {
        a->prev_alarm[r] = a->cur_alarm[r];
    }
    // Presence is counted afresh each frame; the smoothed value lives on in held_count.
    std::memset(a->cur_count, 0, sizeof a->cur_count);
    const auto rule_loop = [&](auto &&f) {
        for (int32_t r = 0; r < s.rules; ++r) {
            if (is_mloiter_rule(s.scene.rule[r])) {
                f(r);
            }
        }
    };
    for_matched(s, [&](TRACKED_TARGET &t, MLOITER_TARGET_DATA &d) {
        rule_loop([&](int32_t r) { count_target(s, t, d, r); });
    });
    const uint32_t now = a->base.result->detector_words.stamp;
    rule_loop([&](int32_t r) {
        const bool alarmed = decide(s, r, now);
        report(s, r);
        // On the fifth alarming frame the entry totals start over. Zeroing last_in_time makes the
        // time since the last match look as long as the stamp itself, so a following frame out of
        // range can close the period without waiting out the interval.
        if (s.entry_model && alarmed && a->alarm_frames[r] > kAlarmFramesBeforeReset) {
            reset_entries(*a, r);
            a->last_in_time[r] = 0;
            a->alarm_frames[r] = 0;
        }
    });
    // Marking needs a second pass over the targets because cur_alarm is known only after all of
    // them have been counted.
    for_matched(s, [&](TRACKED_TARGET &t, MLOITER_TARGET_DATA &d) {
        rule_loop([&](int32_t r) {
            if (a->cur_alarm[r] == 1) {
                mark(s, t, d, r);
            }
        });
    });
    return 1;
}

void stop_mloiter_analyst_i(MLOITER_ANALYST *a) {
    DTCA_RESULT *res = a->base.result;
    const DTCASCN *scene = a->base.param != nullptr ? a->base.param->scene : nullptr;
    for (int32_t r = 0; r < kRules; ++r) {
        // Open events are closed before the state is wiped, as their IDs are lost with it.
        if (a->event_id[r] != 0) {
            VAEVTSET_AddEvent(&res->result.events, kEventCode, a->event_id[r], rule_level(scene, r),
                              VAEVENT_END, r);
        }
    }
    // The base holds the result and parameter pointers, which the memset would clear, so it is
    // saved and put back.
    const ANALYST_BASE<MLOITER_PARAM> base = a->base;
    std::memset(a, 0, sizeof *a);
    a->base = base;
}

} // namespace dtca
