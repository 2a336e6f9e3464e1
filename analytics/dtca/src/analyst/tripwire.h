// Line geometry of the tripwire analyst.
#ifndef DTCA_ANALYST_TRIPWIRE_H
#define DTCA_ANALYST_TRIPWIRE_H

#include <cstdint>

#include "analyst/analyst.h"

namespace dtca {

struct LINE_PARAS {
    float slope;
    float intercept; // the x of a vertical line
    float angle;     // degrees in [0, 180)
    bool vertical;
};

LINE_PARAS get_line_paras(QPOINT p1, QPOINT p2);
// Signed side of (x, y) with respect to the line.
float line_side(const LINE_PARAS &l, int32_t x, int32_t y);
// 1 when segment ab meets segment cd (touching counts).
int32_t crossed(QPOINT a, QPOINT b, QPOINT c, QPOINT d);
// Edges of the target's polygon at point that meet the line.
int32_t is_cross(const TRACKED_TARGET &t, const TRAJECTORY_POINT &point, const GRAYIMAGE *labels,
                 const QCV_LINE &line);
// Points of a before-interval of `length` that must lie on one side.
int32_t tripwire_needed_points(int32_t length, int32_t valid_ratio);
// 1 when the target crossed line ab in a way that counts; for a one-way
// line the crossing's time goes to *out.
int32_t tripwire_is_through(const TRIPWIRE_PARAM &p, int32_t angle, QPOINT a, QPOINT b,
                            TRACKED_TARGET &t, int32_t bidir, uint32_t *out, int32_t touched);

} // namespace dtca

#endif
