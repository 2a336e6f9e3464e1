// Line geometry of the tripwire analyst.
#ifndef DTCA_ANALYST_TRIPWIRE_H
#define DTCA_ANALYST_TRIPWIRE_H

#include <cstdint>

#include "analyst/analyst.h"
#include "tracking/line_crossing.h"

namespace dtca {

using tracking::get_line_paras;
using tracking::LINE_PARAS;
using tracking::line_side;
using tracking::tripwire_needed_points;
// 1 when segment ab meets segment cd (touching counts).
int32_t crossed(QPOINT a, QPOINT b, QPOINT c, QPOINT d);
// Edges of the target's polygon at point that meet the line.
int32_t is_cross(const TRACKED_TARGET &t, const TRAJECTORY_POINT &point, const GRAYIMAGE *labels,
                 const QCV_LINE &line);
// 1 when the target crossed line ab in a way that counts; for a one-way
// line the crossing's time goes to *out.
int32_t tripwire_is_through(const TRIPWIRE_PARAM &p, int32_t angle, QPOINT a, QPOINT b,
                            TRACKED_TARGET &t, int32_t bidir, uint32_t *out, int32_t touched);

} // namespace dtca

#endif
