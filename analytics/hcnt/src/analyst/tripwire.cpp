// Counting-line analyst: counts a head once per line of a counting-line rule
// that its trajectory crosses in the line's direction (or either way for a
// two-way line), and flags it for that rule from then on.
#include "analyst/analyst.h"
#include "tracking/line_crossing.h"

namespace hcnt {
namespace {

using tracking::LINE_PARAS;

// The head's trajectory as the line tests read it: centres, newest first.
struct HeadPath {
    const HCNT_TARGET &t;

    int32_t points() const {
        return t.traject_count < kTrajectoryRing ? (t.traject_count > 0 ? t.traject_count : 0)
                                                 : kTrajectoryRing;
    }
    const HCNT_TRAJ_POINT &point(int32_t age) const {
        return t.trajectory[(t.traject_count - 1 - age) & (kTrajectoryRing - 1)];
    }
    bool observed(int32_t age) const { return (point(age).flags & kUpdateMask) == kUpdateMatched; }
    QPOINT at(int32_t age) const { return point(age).center; }
};

bool line_empty(const QCV_LINE &l) { return l.xs == 0 && l.ys == 0 && l.xe == 0 && l.ye == 0; }

// Tries the rule's lines in order; the first one crossed counts.
void scan_lines(const HCNT_TRIPWIRE_PARAM &p, const HCNT_TARGET &t, const HCNTVANA_TRIPWIRE &rule,
                HCNT_TRIPWIRE_TARGET_DATA &d, int32_t r) {
    for (int32_t k = 0; k < kCountingLines; ++k) {
        const HCNTVANA_TWLINE &l = rule.twline[k];
        if (l.valid == 0 || (d.tripwire_done[r] >> k & 1u) != 0 || line_empty(l.line)) {
            continue;
        }
        if (hcnt_tripwire_is_through(p, t, l) == 1) {
            d.tripwire_done[r] |= 1u << k;
            d.tripwire_count[r] += 1;
            d.tripwire_new[r] = k + 1;
            return;
        }
    }
}

void analyse(const HCNT_TRIPWIRE_PARAM &p, const HCNTVANA_PARAM &scene, int32_t rules,
             HCNT_TARGET &t, HCNT_TRIPWIRE_TARGET_DATA &d) {
    for (int32_t r = 0; r < rules; ++r) {
        const HCNTVANA_RULE &rule = scene.rule[r];
        if (rule.enable == 0 || rule.type != HCNTVANA_TYPE_TRIPWIRE) {
            continue;
        }
        if (p.TRIPWIRE_USE_MTREND != 0 && (t.status & kMovingTrend) == 0) {
            continue;
        }
        if (p.TRIPWIRE_ONLY_ONE == 0 || d.tripwire_count[r] == 0) {
            scan_lines(p, t, rule.param.tripwire, d, r);
        }
        if (d.tripwire_count[r] != 0) {
            t.rule_flags[r] |= kRuleCountingLine;
            t.alarm_level = rule.level;
        }
    }
}

} // namespace

int32_t hcnt_tripwire_is_through(const HCNT_TRIPWIRE_PARAM &p, const HCNT_TARGET &t,
                                 const HCNTVANA_TWLINE &l) {
    const HeadPath path{t};
    const int32_t m = path.points();
    const QPOINT a{l.line.xs, l.line.ys}, b{l.line.xe, l.line.ye};
    const LINE_PARAS line = tracking::get_line_paras(b, a);
    const int32_t c = tracking::find_crossing(path, line, a, b);
    if (c < 0) {
        return 0;
    }
    // Points before the crossing: up to the window's end, or when the
    // crossing lies beyond the window, a window's length behind it.
    const int32_t n = p.TRIPWIRE_ANALYST_LEN;
    const int32_t w = tracking::analysis_window(path, n);
    int32_t last = c < w ? w : c + (n > 0 ? n : 0);
    last = last > m - 1 ? m - 1 : last;
    const int32_t after_age = c < w ? 0 : c - 1;
    tracking::CROSSING_SIDES s{};
    if (!tracking::crossing_sides(path, line, c, last, after_age, p.TRIPWIRE_VALID_RATIO, &s)) {
        return 0;
    }
    if (l.bidir != 0) {
        return s.before != s.after ? 1 : 0;
    }
    return tracking::direction_allowed(line.angle, l.angle, s.before, s.after) ? 1 : 0;
}

int32_t hcnt_process_tripwire_analyst_i(TRIPWIRE_ANALYST *a) {
    const HCNT_TRIPWIRE_PARAM &p = *a->param;
    const HCNTVANA_PARAM *scene = scene_of(p.scene);
    const int32_t rules = scene_rule_count(scene);
    for (HCNT_TARGET &t : a->result->targets.slots) {
        HCNT_ANALYST_TARGET_DATA *data = analyst_data(t);
        if (!confirmed(t) || data == nullptr) {
            continue;
        }
        HCNT_TRIPWIRE_TARGET_DATA &d = *hcnt_get_tripwire_tardat(data);
        for (int32_t &k : d.tripwire_new) {
            k = 0;
        }
        if (scene != nullptr && matched(t) && t.traject_count > 0) {
            analyse(p, *scene, rules, t, d);
        }
    }
    return 1;
}

} // namespace hcnt
