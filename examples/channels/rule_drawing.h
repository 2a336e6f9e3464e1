// The rules of a behaviour-analysis rule set drawn into a picture.
#ifndef EXAMPLES_CHANNELS_RULE_DRAWING_H
#define EXAMPLES_CHANNELS_RULE_DRAWING_H

#include <cstdint>

#include "oqe_dtca_param.h"
#include "shape_drawing.h"

namespace examples {

inline void draw_rules(Picture &pic, const OQE_DTCA_PARAM &p) {
    const FrameScale s(p.dim_w, p.dim_h, pic);
    const int32_t n = p.rule_count < 0 ? 0 : (p.rule_count > 32 ? 32 : p.rule_count);
    for (int32_t i = 0; i < n; ++i) {
        const OQE_DTCA_RULE &r = p.rules[i];
        if (r.enable == 0) continue;
        const OQE_DTCA_RULE_PARAM &q = r.param;
        switch (r.type) {
            case OQE_DTCA_PERIMETER:
                draw_zone(pic, s, q.perimeter.region);
                break;
            case OQE_DTCA_LOITER:
                draw_zone(pic, s, q.loiter.region);
                break;
            case OQE_DTCA_CONVERSE:
                draw_zone(pic, s, q.converse.region);
                break;
            case OQE_DTCA_TRIPWIRE:
                draw_wire(pic, s, q.tripwire.line, q.tripwire.angle, q.tripwire.bidir != 0);
                break;
            case OQE_DTCA_MTRIPWIRE:
                draw_wire(pic, s, q.mtripwire.line1, q.mtripwire.angle1, false);
                draw_wire(pic, s, q.mtripwire.line2, q.mtripwire.angle2, false);
                break;
            default:
                break;
        }
    }
}

} // namespace examples

#endif
