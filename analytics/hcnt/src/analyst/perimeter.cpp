// Perimeter analyst: flags a matched head whose centre lies in the zone of
// an enabled perimeter rule.
#include "analyst/analyst.h"

namespace hcnt {

// Each mask pixel carries one bit per rule, and the centre of the newest trajectory point picks
// the pixel. A pixel value of 4 is 1 for rule 2 (4 >> 2 & 1) and 0 for rule 1. A centre off the
// mask counts as outside the zone.
int32_t hcnt_zone_object_effective(const HCNT_TARGET &t, const GRAYIMAGE4U &mask, int32_t r) {
    if (t.traject_count <= 0 || r < 0 || r >= kMaxRules || mask.data == nullptr) {
        return 0;
    }
    const QPOINT c = t.newest().center;
    if (c.x < 0 || c.y < 0 || c.x >= mask.width || c.y >= mask.height) {
        return 0;
    }
    return (mask.data[c.y * mask.width + c.x] >> r) & 1u;
}

int32_t hcnt_process_perimeter_analyst_i(PERIMETER_ANALYST *a) {
    const HCNT_PERIMETER_PARAM &p = *a->param;
    const HCNTVANA_PARAM *scene = scene_of(p.scene);
    const int32_t rules = scene_rule_count(scene);
    for (HCNT_TARGET &t : a->result->targets.slots) {
        if (!confirmed(t) || !matched(t)) {
            continue;
        }
        if (p.PERIMETER_USE_MTREND != 0 && (t.status & kMovingTrend) == 0) {
            continue;
        }
        // The scene is read only inside this loop, so a rule count of 0 leaves it untouched.
        for (int32_t r = 0; r < rules; ++r) {
            const HCNTVANA_RULE &rule = scene->rule[r];
            if (rule.enable != 0 && rule.type == HCNTVANA_TYPE_PERIMETER &&
                hcnt_zone_object_effective(t, scene->rule_mask, r) != 0) {
                t.rule_flags[r] |= kRulePerimeter;
                // When several rules match, the level of the last one stays.
                t.alarm_level = rule.level;
            }
        }
    }
    return 1;
}

} // namespace hcnt
