// Line crossing of a trajectory: on which side of a counting line each
// trajectory point lies, where the path first crosses the line, and whether
// the points before the crossing agree on one side. Stateless; both engines
// with line analysts compile it in.
//
// A trajectory is read through a Path: any type with
//   int32_t points() const;              // points in the ring, newest at age 0
//   bool observed(int32_t age) const;    // updated from a region in its frame
//   QPOINT at(int32_t age) const;        // the point the side tests use
#ifndef CAMSIDE_SHARED_TRACKING_LINE_CROSSING_H
#define CAMSIDE_SHARED_TRACKING_LINE_CROSSING_H

#include <cstdint>

#include "qcvcore.h"

namespace tracking {

struct LINE_PARAS {
    float slope;
    float intercept; // the x of a vertical line
    float angle;     // degrees in [0, 180)
    bool vertical;
};

LINE_PARAS get_line_paras(QPOINT p1, QPOINT p2);
// Signed side of (x, y) with respect to the line: y - slope x - intercept,
// or x - intercept for a vertical line.
float line_side(const LINE_PARAS &l, int32_t x, int32_t y);
inline float side_of(const LINE_PARAS &l, QPOINT p) { return line_side(l, p.x, p.y); }
// Points of a before-interval of `length` that must lie on one side
// (single precision, truncating: 8 points at 80 percent need 6).
int32_t tripwire_needed_points(int32_t length, int32_t valid_ratio);
// One-way lines: true when the sides before and after a crossing go the way
// that `angle` (degrees) names, for a line at line_angle.
bool direction_allowed(float line_angle, int32_t angle, int32_t before, int32_t after);

// Age of the newer end of the first crossing of line ab by the observed
// points of the path (the age of a point lying on the line), or -1.
template <typename Path>
int32_t find_crossing(const Path &path, const LINE_PARAS &line, QPOINT a, QPOINT b) {
    int32_t newer = -1;
    for (int32_t age = 0; age < path.points(); ++age) {
        if (!path.observed(age)) {
            continue;
        }
        if (newer >= 0) {
            const QPOINT qp = path.at(age), rp = path.at(newer);
            const float sq = side_of(line, qp), sr = side_of(line, rp);
            if (sq * sr <= 0.0f && !(sq == 0.0f && sr == 0.0f)) {
                const LINE_PARAS step = get_line_paras(qp, rp);
                if (side_of(step, a) * side_of(step, b) <= 0.0f) {
                    return sq * sr == 0.0f ? age : age - 1;
                }
            }
        }
        newer = age;
    }
    return -1;
}

// One past the age of the n-th newest observed point; all points when there
// are fewer observed points or n exceeds them.
template <typename Path>
int32_t analysis_window(const Path &path, int32_t n) {
    const int32_t m = path.points();
    if (n > m || n < 1) {
        return m;
    }
    int32_t seen = 0;
    for (int32_t age = 0; age < m; ++age) {
        if (path.observed(age) && ++seen == n) {
            return age + 1;
        }
    }
    return m;
}

// +1 or -1 for the side that enough points of ages first..last (observed or
// not) lie on, 0 when neither side has enough.
template <typename Path>
int32_t side_before(const Path &path, const LINE_PARAS &line, int32_t first, int32_t last,
                    int32_t ratio) {
    int32_t pos = 0, neg = 0;
    for (int32_t age = first; age <= last; ++age) {
        const float s = side_of(line, path.at(age));
        pos += s > 0.0f ? 1 : 0;
        neg += s < 0.0f ? 1 : 0;
    }
    const int32_t need = tripwire_needed_points(last - first + 1, ratio);
    if (pos >= need && pos > 0) {
        return 1;
    }
    return neg >= need && neg > 0 ? -1 : 0;
}

// The sides of a crossing at age c: `before` from ages c + 1..last, `after`
// from the point of after_age (each +1 or -1). False when the interval is
// empty, neither side has enough points before, or the after point lies on
// the line.
struct CROSSING_SIDES {
    int32_t before, after;
};
template <typename Path>
bool crossing_sides(const Path &path, const LINE_PARAS &line, int32_t c, int32_t last,
                    int32_t after_age, int32_t ratio, CROSSING_SIDES *out) {
    if (c + 1 > last) {
        return false;
    }
    out->before = side_before(path, line, c + 1, last, ratio);
    const float after_side = side_of(line, path.at(after_age));
    if (out->before == 0 || after_side == 0.0f) {
        return false;
    }
    out->after = after_side > 0.0f ? 1 : -1;
    return true;
}

} // namespace tracking

#endif
