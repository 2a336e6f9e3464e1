// Slip-up analyst: flags a target that stood upright for a while and then
// lies low and still for longer than the rule's duration.
#include <cstdlib>

#include "analyst/analyst.h"
#include "analyst/geometry.h"

namespace dtca {
namespace {

constexpr int32_t kUprightAngle = 10; // degrees of the region ellipse
constexpr int32_t kPostureMax = 7;
// With the count at its cap of 7, two frames below kUprightAngle leave 5, which still passes; a
// third leaves 4 and check_rule clears fall_start.
constexpr int32_t kPostureNeeded = 5;

// Nonzero while post-tracking finds the target slow.
uint32_t isaccordant_static(const TRACKED_TARGET &t) { return t.static_since; }

// Steps the posture counter; false when this frame ends the rule's check.
bool step_posture(SLIPUP_TARGET_DATA &d, const TRACKED_TARGET &t, int32_t r) {
    // The sign of the angle is ignored, so -12 and 12 both count as upright.
    if (std::abs(t.ellipse_angle) >= kUprightAngle) {
        // The first upright frame of a spell sets the count to 1, stops the timer and ends the
        // check, so at least four more upright frames are needed to reach kPostureNeeded.
        if (d.seen_upright[r] == 0) {
            d.seen_upright[r] = 1;
            d.posture_count[r] = 1;
            d.fall_start[r] = 0;
            return false;
        }
        d.posture_count[r] =
            d.posture_count[r] + 1 < kPostureMax ? d.posture_count[r] + 1 : kPostureMax;
        return true;
    }
    // The count falls only while a spell is open; once it drops to 0 the spell closes and the next
    // upright frame starts again at 1.
    if (d.seen_upright[r] != 0) {
        d.posture_count[r] -= 1;
    }
    if (d.posture_count[r] < 1) {
        d.seen_upright[r] = 0;
    }
    return true;
}

// Takes one rule through zone, class and size, posture and timer in that order. Failing the zone
// test leaves the timer as it was, while failing a later limit clears fall_start, so the whole
// duration has to be collected afresh.
void check_rule(SLIPUP_ANALYST *a, TRACKED_TARGET &t, int32_t r, const DTCAVANA_RULE &rule) {
    const SLIPUP_PARAM &p = *a->param;
    SLIPUP_TARGET_DATA &d = *get_slipup_tardat(analyst_data(t));
    const ZoneTest zone{0, 0, 0, 0, 0};
    if (zone_object_effective(t, p.scene->dtca->rule_mask, label_image(a->result), r, zone) == 0) {
        return;
    }
    const DTCAVANA_SLIPUP &sr = rule.param.slipup;
    bool human = true;
    // A person adds 1 to the tally and any other class takes 1 away; the limit holds only above 0.
    // Three person frames and then two others leave 1, which is still accepted.
    if (sr.type_constrain != 0) {
        d.class_count += t.class_type == target_class::kHuman ? 1 : -1;
        human = d.class_count > 0;
    }
    const bool size_ok =
        size_in_range(t, p.object_area_ratio, sr.size_constrain, sr.size_min, sr.size_max);
    if ((p.SLIPUP_USE_MTREND != 0 && (t.status & status::kSteady) == 0) || !human || !size_ok) {
        d.fall_start[r] = 0;
        return;
    }
    if (!step_posture(d, t, r)) {
        return;
    }
    if (d.posture_count[r] < kPostureNeeded) {
        d.fall_start[r] = 0;
        return;
    }
    const TRAJECTORY_POINT &n = point_back(t, 0);
    if (d.fall_start[r] == 0) {
        d.fall_start[r] = n.time;
        return;
    }
    const auto duration = static_cast<uint32_t>(a->frames->time[r]);
    const int64_t box_height = static_cast<int64_t>(n.rect.bottom - n.rect.top) * 100;
    // The duration must be exceeded, not just met. The height test multiplies instead of dividing:
    // with ellipse_major 100 and height_ratio 40, a box 40 high passes (4000 <= 4000) and one 41
    // high fails.
    if (n.time - d.fall_start[r] > duration && isaccordant_static(t) != 0 &&
        box_height <= static_cast<int64_t>(t.ellipse_major) * sr.height_ratio) {
        t.rule_flags[r] |= event_bit::kSlipUp;
        t.alarm_level = rule.level;
    }
}

} // namespace

int32_t process_slipup_analyst_i(SLIPUP_ANALYST *a) {
    const DTCASCN *scene = a->param->scene;
    const int32_t rules = scene_rule_count(scene);
    for (TRACKED_TARGET &t : a->result->targets.slots) {
        // check_rule reads the newest trajectory point, so a target without points has to be
        // skipped here.
        if (!confirmed_unlatched(t) || !observed(t.status) || t.traject_count < 1) {
            continue;
        }
        for (int32_t r = 0; r < rules; ++r) {
            const DTCAVANA_RULE &rule = scene->dtca->rule[r];
            if (rule.enable != 0 && rule.type == DTCAVANA_TYPE_SLIPUP) {
                check_rule(a, t, r, rule);
            }
        }
    }
    return 1;
}

} // namespace dtca
