// Loiter analyst: flags a target that has spent the rule's time in its
// zone and, when the rule asks, wandered rather than walked through.
#include <cmath>
#include <cstring>

#include "analyst/analyst.h"
#include "analyst/geometry.h"
#include "engine/float_int.h"

namespace dtca {
namespace {

int32_t distance(QPOINT a, QPOINT b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return engine::saturate_to_i32(std::sqrt(dx * dx + dy * dy) + 0.5);
}

bool same_point(QPOINT a, QPOINT b) { return a.x == b.x && a.y == b.y; }

// Extends the path of the target in rule r's zone by the newest centre n. It must run for each
// observed in-zone frame, since last_time is what tells a short absence from a long one.
void follow_path(LOITER_TARGET_DATA &d, const TRACKED_TARGET &t, const TRAJECTORY_POINT &n,
                 int32_t r, int32_t away_limit) {
    // A changed id means the stored data describes another target. The whole record is cleared,
    // not just rule r, so no rule inherits that target's path or dwell time.
    if (d.owner_id != t.target_id) {
        std::memset(&d, 0, sizeof d);
        d.owner_id = t.target_id;
        d.entry_point[r] = d.last_point[r] = n.center;
    } else if (static_cast<int64_t>(n.time) - d.last_time[r] > away_limit) {
        // Away too long: a new path begins, the dwell time stays.
        d.entry_point[r] = d.last_point[r] = n.center;
        d.path_length[r] = 0;
    } else if (same_point(n.center, d.last_point[r])) {
        d.path_length[r] += d.last_step[r];
    } else {
        const int32_t step = distance(d.last_point[r], n.center);
        d.path_length[r] += step;
        d.last_point[r] = n.center;
        d.last_step[r] = step;
    }
    d.last_time[r] = n.time;
}

bool wandered(const LOITER_TARGET_DATA &d, int32_t r, float shift_to_path) {
    const int32_t shift = distance(d.entry_point[r], d.last_point[r]);
    float ratio = 1.0f;
    // The ratio of straight shift to walked path falls as the target doubles back: 30 of shift
    // over a path of 120 gives 0.25, which counts as wandering under a limit of 0.5. A path of 0
    // or one equal to the shift keeps 1.0, so standing still or walking straight does not count
    // under limits up to 1.
    if (d.path_length[r] != 0 && d.path_length[r] != shift) {
        ratio = static_cast<float>(shift) / static_cast<float>(d.path_length[r]);
    }
    return shift_to_path > ratio;
}

void check_rule(LOITER_ANALYST *a, TRACKED_TARGET &t, int32_t r, const DTCAVANA_RULE &rule) {
    const LOITER_PARAM &p = *a->param;
    LOITER_TARGET_DATA &d = *get_loiter_tardat(analyst_data(t));
    const ZoneTest zone{0, 0, 0, 0, 0};
    if (zone_object_effective(t, p.scene->dtca->rule_mask, label_image(a->result), r, zone) == 0) {
        return;
    }
    if (!observed(t.status)) {
        // An unobserved target still in the zone adds no path or dwell, but its last_time moves on
        // to the previous point, so the gap is not taken for time away when it is observed again.
        if (t.traject_count > 1) {
            d.last_time[r] = point_back(t, 1).time;
        }
        return;
    }
    const DTCAVANA_LOITER &lr = rule.param.loiter;
    const TRAJECTORY_POINT &n = point_back(t, 0);
    bool class_ok = true;
    if (lr.type_constrain != 0) {
        // Class is a running vote over frames: three accepted and two refused leave 1, which
        // passes, and one more refusal brings it to 0, which fails.
        d.class_count += class_accepted(t, lr.type_human, lr.type_vehicle) ? 1 : -1;
        class_ok = d.class_count > 0;
    }
    const bool size_ok =
        size_in_range(t, p.object_area_ratio, lr.size_constrain, lr.size_min, lr.size_max);
    follow_path(d, t, n, r, p.LOITER_TIMETHRED);
    const int32_t time_min = a->frames->time[r];
    // These checks come after follow_path so the path is kept up even while they fail, but before
    // the dwell sum, so a failing frame adds no time. A minimum time of 0 keeps the rule from
    // firing.
    if ((p.LOITER_USE_MTREND != 0 && (t.status & status::kSteady) == 0) || !class_ok || !size_ok ||
        time_min == 0) {
        return;
    }
    // Dwell grows by the time between the two newest points, so it totals time over separate
    // visits rather than measuring from the first entry.
    if (t.traject_count >= 3) {
        d.dwell_time[r] += static_cast<int32_t>(n.time - point_back(t, 1).time);
    }
    if (d.dwell_time[r] < time_min ||
        (lr.analysis_path != 0 && !wandered(d, r, p.LOITER_SHIFT2PATH_RATIO))) {
        return;
    }
    t.rule_flags[r] |= event_bit::kLoiter;
    t.alarm_level = rule.level;
}

} // namespace

int32_t process_loiter_analyst_i(LOITER_ANALYST *a) {
    const DTCASCN *scene = a->param->scene;
    const int32_t rules = scene_rule_count(scene);
    for (TRACKED_TARGET &t : a->result->targets.slots) {
        if (!confirmed_unlatched(t) || t.traject_count < 1) {
            continue;
        }
        for (int32_t r = 0; r < rules; ++r) {
            const DTCAVANA_RULE &rule = scene->dtca->rule[r];
            if (rule.enable != 0 && rule.type == DTCAVANA_TYPE_LOITER) {
                check_rule(a, t, r, rule);
            }
        }
    }
    return 1;
}

} // namespace dtca
