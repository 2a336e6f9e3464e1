// Turning the counting rules into the engine's working form.
#include "hcntvana.h"
#include "vana/module.h"
#include "vana/rule_lines.h"

namespace hcntvana {
namespace {

void drawRules(HCNTVANA_PARAM &p, int32_t count) {
    vana::zeroPixels(p.rule_mask);
    const vana::Zoom zoom = vana::sceneToMask(p.dim_w, p.dim_h, p.rule_mask);
    for (int32_t i = 0; i < count; ++i) {
        HCNTVANA_RULE &r = p.rule[i];
        if (r.type == HCNTVANA_TYPE_PERIMETER) {
            vana::paintRule(p.rule_mask, r.param.perimeter.region, i, zoom);
        } else if (r.type == HCNTVANA_TYPE_TRIPWIRE && zoom.rescales()) {
            for (int j = 0; j < HCNTVANA_TRIPWIRE_LINES; ++j)
                if (r.param.tripwire.twline[j].valid)
                    vana::rescaleLine(r.param.tripwire.twline[j].line, p.line_hold.line[i][j],
                                      zoom);
        }
    }
}

} // namespace
} // namespace hcntvana

extern "C" int32_t HCNTVANA_Calculate(HCNTVANA_PARAM *p, int32_t mode) {
    if (!p || (mode != 0 && mode != 1)) return 0;
    const int32_t count = vana::boundedCount(p->rule_count, HCNTVANA_MAX_RULES);
    p->enacode = 0;
    for (int32_t i = 0; i < count; ++i)
        if (p->rule[i].enable) p->enacode |= static_cast<uint32_t>(p->rule[i].type);
    if (mode == 0) hcntvana::drawRules(*p, count);
    return 0;
}
