// Tripwire and double-tripwire analyst: counts each line of a rule, and
// each pair of lines crossed in order within its time, once per target.
#include "analyst/tripwire.h"

#include "analyst/geometry.h"

namespace dtca {
namespace {

constexpr int32_t kCollisionCycle = 8; // held on 7 of every 8 collision frames

// A line whose four coordinates are all 0 counts as not set.
bool line_empty(const QCV_LINE &l) { return l.xs == 0 && l.ys == 0 && l.xe == 0 && l.ye == 0; }
QPOINT start_of(const QCV_LINE &l) { return QPOINT{l.xs, l.ys}; }
QPOINT end_of(const QCV_LINE &l) { return QPOINT{l.xe, l.ye}; }

// Built once per call from the analyst's current scene and result. It only refers to them, so it
// must not be kept beyond that call.
struct TripwireScan {
    TRIPWIRE_ANALYST *a;
    const DTCAVANA_PARAM &scene;
    int32_t rules;
    const GRAYIMAGE *labels;
};

// Marks which lines a vehicle's box has touched.
void touch_pass(const TripwireScan &s, TRACKED_TARGET &t, TRIPWIRE_TARGET_DATA &d) {
    // Cleared ahead of the class test, so the marks of the previous frame go away for vehicles and
    // other classes alike.
    for (int32_t &n : d.tripwire_new) {
        n = 0;
    }
    for (int32_t &n : d.mtripwire_new) {
        n = 0;
    }
    // The touch bits matter only to the vehicle box test in tripwire_is_through, so other classes
    // skip the polygon work.
    if (t.class_type != target_class::kVehicle || t.traject_count < 1) {
        return;
    }
    const TRAJECTORY_POINT &newest = point_back(t, 0);
    for (int32_t r = 0; r < s.rules; ++r) {
        const DTCAVANA_RULE &rule = s.scene.rule[r];
        if (rule.enable == 0) {
            continue;
        }
        if (rule.type == DTCAVANA_TYPE_TRIPWIRE) {
            for (int32_t k = 0; k < kTripwireLines; ++k) {
                const DTCAVANA_TWLINE &l = rule.param.tripwire.Twline[k];
                // A touch bit stays set in later frames, so the polygon is tested against a line
                // only until the first touch.
                if (l.valid != 0 && (d.tripwire_touch[r] >> k & 1u) == 0 &&
                    is_cross(t, newest, s.labels, l.line) != 0) {
                    d.tripwire_touch[r] |= 1u << k;
                }
            }
        } else if (rule.type == DTCAVANA_TYPE_MTRIPWIRE) {
            for (int32_t k = 0; k < kTripwirePairs; ++k) {
                const DTCAVANA_MTWLINE &l = rule.param.mtripwire.Twline[k];
                if (l.valid == 0) {
                    continue;
                }
                // Each pair owns two bits, line1 at 2k and line2 at 2k + 1, so pair 3 uses bits 6
                // and 7. scan_pairs reads the same layout.
                if ((d.mtripwire_touch[r] >> (2 * k) & 1u) == 0 &&
                    is_cross(t, newest, s.labels, l.line1) != 0) {
                    d.mtripwire_touch[r] |= 1u << (2 * k);
                }
                if ((d.mtripwire_touch[r] >> (2 * k + 1) & 1u) == 0 &&
                    is_cross(t, newest, s.labels, l.line2) != 0) {
                    d.mtripwire_touch[r] |= 1u << (2 * k + 1);
                }
            }
        }
    }
}

// Counts at most one line per rule and frame: it returns at the first new crossing, and lines
// further on wait for the next frame. The done bit keeps a counted line from counting again for
// the same target.
void scan_lines(const TripwireScan &s, TRACKED_TARGET &t, TRIPWIRE_TARGET_DATA &d, int32_t r) {
    const DTCAVANA_TRIPWIRE &rule = s.scene.rule[r].param.tripwire;
    for (int32_t k = 0; k < kTripwireLines; ++k) {
        const DTCAVANA_TWLINE &l = rule.Twline[k];
        if (l.valid == 0 || (d.tripwire_done[r] >> k & 1u) != 0 || line_empty(l.line)) {
            continue;
        }
        // A single line has no use for the crossing time, but tripwire_is_through writes through
        // the pointer regardless.
        uint32_t scratch = 0;
        if (tripwire_is_through(*s.a->param, l.angle, start_of(l.line), end_of(l.line), t, l.bidir,
                                &scratch,
                                static_cast<int32_t>(d.tripwire_touch[r] >> k & 1u)) == 1) {
            d.tripwire_done[r] |= 1u << k;
            d.tripwire_count[r] += 1;
            d.tripwire_new[r] = k + 1;
            return;
        }
    }
}

// One line of a pair: 0 when it is not (yet) crossed, which ends the pair
// for this frame.
bool pair_line(const TripwireScan &s, TRACKED_TARGET &t, int32_t angle, const QCV_LINE &line,
               uint32_t *time, uint32_t touched) {
    return tripwire_is_through(*s.a->param, angle, start_of(line), end_of(line), t, 0, time,
                               static_cast<int32_t>(touched)) != 0;
}

// Looks for line1 and then line2 of each open pair and completes the pair once both times are
// known, in order and close enough. Like scan_lines, it completes at most one per frame.
void scan_pairs(const TripwireScan &s, TRACKED_TARGET &t, TRIPWIRE_TARGET_DATA &d, int32_t r) {
    const DTCAVANA_MTRIPWIRE &rule = s.scene.rule[r].param.mtripwire;
    for (int32_t k = 0; k < kTripwirePairs; ++k) {
        const DTCAVANA_MTWLINE &l = rule.Twline[k];
        if (l.valid == 0 || (d.mtripwire_done[r] >> k & 1u) != 0) {
            continue;
        }
        const uint32_t touch = d.mtripwire_touch[r];
        // tripwire_is_through zeroes its time slot on entry, so line1 is not tested again once it
        // has a time; a second call would wipe the time the pair is waiting on.
        if (!line_empty(l.line1) && d.line1_time[r][k] == 0 &&
            !pair_line(s, t, l.angle1, l.line1, &d.line1_time[r][k], touch >> (2 * k) & 1u)) {
            continue;
        }
        // Unlike line1, this line is tested in each frame that gets here, so its time is always
        // that of the latest test.
        if (!line_empty(l.line2) &&
            !pair_line(s, t, l.angle2, l.line2, &d.line2_time[r][k], touch >> (2 * k + 1) & 1u)) {
            continue;
        }
        // A line that is not set keeps time 0, and a 0 on either side stops the pair from
        // completing.
        const uint32_t t1 = d.line1_time[r][k], t2 = d.line2_time[r][k];
        const auto limit = static_cast<uint32_t>(s.a->frames->pair_time_max[r][k]);
        // The order is checked before subtracting because the times are unsigned and would wrap.
        // With t1 = 1000, t2 = 4000 and a limit of 3000 the pair completes; at t2 = 4001 it does
        // not.
        if (t1 != 0 && t2 != 0 && t1 <= t2 && t2 - t1 <= limit) {
            d.mtripwire_done[r] |= 1u << k;
            d.mtripwire_count[r] += 1;
            d.mtripwire_new[r] = k + 1;
            return;
        }
    }
}

// Collision frames 1 to 7 return true; the 8th returns false and sets the count back to 0. Leaving
// a collision does not reset the count, so the next one carries on from where it stood.
bool collision_hold(TRACKED_TARGET &t, TRIPWIRE_TARGET_DATA &d) {
    if ((t.status & status::kInCollision) == 0) {
        return false;
    }
    d.collision_count += 1;
    const bool hold = d.collision_count < kCollisionCycle;
    if (d.collision_count >= kCollisionCycle) {
        d.collision_count = 0;
    }
    return hold;
}

void raise(TRACKED_TARGET &t, int32_t r, uint32_t bit, uint32_t level) {
    t.rule_flags[r] |= bit;
    t.alarm_level = level;
}

void analyse(const TripwireScan &s, TRACKED_TARGET &t, TRIPWIRE_TARGET_DATA &d) {
    // Runs before the observed test, so the collision cycle also advances in frames where the
    // target is not observed.
    const bool hold = collision_hold(t, d);
    if (!observed(t.status)) {
        return;
    }
    const TRIPWIRE_PARAM &p = *s.a->param;
    for (int32_t r = 0; r < s.rules; ++r) {
        const DTCAVANA_RULE &rule = s.scene.rule[r];
        const bool single = rule.type == DTCAVANA_TYPE_TRIPWIRE;
        if (rule.enable == 0 || (!single && rule.type != DTCAVANA_TYPE_MTRIPWIRE)) {
            continue;
        }
        const uint32_t bit = single ? event_bit::kTripwire : event_bit::kDoubleTripwire;
        const int32_t count = single ? d.tripwire_count[r] : d.mtripwire_count[r];
        // During a held collision frame, a target that has already counted keeps its flag without
        // new scans or limits. One with no count yet still goes through the normal path.
        if (hold && count != 0) {
            raise(t, r, bit, rule.level);
            continue;
        }
        if (p.TRIPWIRE_USE_MTREND != 0 && (t.status & status::kSteady) == 0) {
            continue;
        }
        // Both rule kinds begin with the same class and size limits.
        const DTCAVANA_TRIPWIRE &limits = rule.param.tripwire;
        bool class_ok = true;
        // The tally rises by 1 for an accepted class and falls by 1 otherwise, and must be above
        // 0, so one odd frame does not drop a target with a longer good record.
        if (limits.type_constrain != 0) {
            d.class_count += class_accepted(t, limits.type_human, limits.type_vehicle) ? 1 : -1;
            class_ok = d.class_count > 0;
        }
        if (!size_in_range(t, p.object_area_ratio, limits.size_constrain, limits.size_min,
                           limits.size_max) ||
            !class_ok) {
            continue;
        }
        if (single) {
            scan_lines(s, t, d, r);
        } else {
            scan_pairs(s, t, d, r);
        }
        // Tests the running count, not this frame's mark, so the flag is raised again in each
        // later frame that passes the limits above.
        if ((single ? d.tripwire_count[r] : d.mtripwire_count[r]) != 0) {
            raise(t, r, bit, rule.level);
        }
    }
}

} // namespace

int32_t process_tripwire_analyst_i(TRIPWIRE_ANALYST *a) {
    const DTCASCN *scene = a->param->scene;
    const TripwireScan s{a, *scene->dtca, scene_rule_count(scene), label_image(a->result)};
    // The touch pass has to come first: it clears the per-frame marks that the scans set, and it
    // supplies the touch bits they read.
    for (TRACKED_TARGET &t : a->result->targets.slots) {
        if (confirmed_unlatched(t)) {
            touch_pass(s, t, *get_tripwire_tardat(analyst_data(t)));
        }
    }
    for (TRACKED_TARGET &t : a->result->targets.slots) {
        if (confirmed_unlatched(t) && t.traject_count > 0) {
            analyse(s, t, *get_tripwire_tardat(analyst_data(t)));
        }
    }
    return 1;
}

} // namespace dtca
