// Whether a target's trajectory crossed a line, and in which direction.
#include <cmath>

#include "analyst/geometry.h"
#include "analyst/tripwire.h"

namespace dtca {
namespace {

constexpr float kVerticalSlope = 1e-6f; // never read: vertical lines use x only

int32_t sign_of(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

int64_t orientation(QPOINT p, QPOINT q, QPOINT r) {
    return static_cast<int64_t>(q.x - p.x) * (r.y - p.y) -
           static_cast<int64_t>(q.y - p.y) * (r.x - p.x);
}

bool observed_point(const TRAJECTORY_POINT &p) { return (p.flags & 0x30) == 0x10; }

// The point of a trajectory point that the side tests use: the centre, or
// the box's leading bottom (top for vehicles moving up) edge.
struct ReferencePoints {
    bool use_bottom;
    int32_t band;
    int32_t direction;
    bool vehicle;

    QPOINT of(const TRAJECTORY_POINT &p) const {
        if (!use_bottom) {
            return p.center;
        }
        const QRECT &b = p.rect;
        const auto x = static_cast<int16_t>(((b.left + b.right) >> 1) +
                                            (band - 1) * ((b.right - b.left) >> 1));
        const int16_t y = vehicle && direction > 180 ? b.top : b.bottom;
        return QPOINT{x, y};
    }
};

float side_of(const LINE_PARAS &l, QPOINT p) { return line_side(l, p.x, p.y); }

// Age of the newer end of the first crossing of the line, or -1.
int32_t find_crossing(TRACKED_TARGET &t, const ReferencePoints &ref, const LINE_PARAS &line,
                      QPOINT a, QPOINT b) {
    const int32_t m = valid_points(t);
    int32_t newer = -1;
    for (int32_t age = 0; age < m; ++age) {
        const TRAJECTORY_POINT &q = point_back(t, age);
        if (!observed_point(q)) {
            continue;
        }
        if (newer >= 0) {
            const QPOINT qp = ref.of(q), rp = ref.of(point_back(t, newer));
            const float sq = side_of(line, qp), sr = side_of(line, rp);
            if (sq * sr <= 0.0f && !(sq == 0.0f && sr == 0.0f)) {
                const LINE_PARAS path = get_line_paras(qp, rp);
                if (side_of(path, a) * side_of(path, b) <= 0.0f) {
                    return sq * sr == 0.0f ? age : age - 1;
                }
            }
        }
        newer = age;
    }
    return -1;
}

// One past the age of the n-th newest observed point; m when there are fewer.
int32_t analysis_window(TRACKED_TARGET &t, int32_t n) {
    const int32_t m = valid_points(t);
    if (n > m || n < 1) {
        return m;
    }
    int32_t seen = 0;
    for (int32_t age = 0; age < m; ++age) {
        if (observed_point(point_back(t, age)) && ++seen == n) {
            return age + 1;
        }
    }
    return m;
}

// +1 or -1 for the side that enough points of ages first..last lie on, 0
// when neither has enough.
int32_t side_before(TRACKED_TARGET &t, const ReferencePoints &ref, const LINE_PARAS &line,
                    int32_t first, int32_t last, int32_t ratio) {
    int32_t pos = 0, neg = 0;
    for (int32_t age = first; age <= last; ++age) {
        const float s = side_of(line, ref.of(point_back(t, age)));
        pos += s > 0.0f ? 1 : 0;
        neg += s < 0.0f ? 1 : 0;
    }
    const int32_t need = tripwire_needed_points(last - first + 1, ratio);
    if (pos >= need && pos > 0) {
        return 1;
    }
    return neg >= need && neg > 0 ? -1 : 0;
}

bool direction_allowed(float line_angle, int32_t angle, int32_t before, int32_t after) {
    const auto a = static_cast<float>(angle);
    const bool inside = line_angle <= a && a < line_angle + 180.0f;
    const int32_t wanted_before = (line_angle < 90.0f) == inside ? -1 : 1;
    return before == wanted_before && after == -wanted_before;
}

} // namespace

LINE_PARAS get_line_paras(QPOINT p1, QPOINT p2) {
    LINE_PARAS l{kVerticalSlope, static_cast<float>(p1.x), 90.0f, true};
    if (p1.x != p2.x) {
        l.vertical = false;
        l.slope = static_cast<float>(p1.y - p2.y) / static_cast<float>(p1.x - p2.x);
        l.intercept = static_cast<float>(p1.y) - l.slope * static_cast<float>(p1.x);
        float theta = std::atan(l.slope);
        if (theta < 0.0f) {
            theta += 3.14159265f;
        }
        l.angle = theta * 180.0f / 3.14159265f;
    }
    return l;
}

float line_side(const LINE_PARAS &l, int32_t x, int32_t y) {
    const auto fx = static_cast<float>(x);
    return l.vertical ? fx - l.intercept : static_cast<float>(y) - l.slope * fx - l.intercept;
}

int32_t crossed(QPOINT a, QPOINT b, QPOINT c, QPOINT d) {
    if (a.x == b.x && a.y == b.y) {
        return 0;
    }
    const int32_t o1 = sign_of(orientation(c, d, a)), o2 = sign_of(orientation(c, d, b));
    const int32_t o3 = sign_of(orientation(a, b, c)), o4 = sign_of(orientation(a, b, d));
    const bool split_cd = !(o1 == o2 && o1 != 0);
    const bool split_ab = !(o3 == o4 && o3 != 0);
    return split_cd && split_ab ? 1 : 0;
}

int32_t is_cross(const TRACKED_TARGET &t, const TRAJECTORY_POINT &point, const GRAYIMAGE *labels,
                 const QCV_LINE &line) {
    if (!observed(t.status)) {
        return 0;
    }
    QPOINT p[8];
    compute_target_polygon(t, point, labels, p);
    static const int8_t kEdges[8][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7},
                                        {7, 3}, {6, 1}, {0, 4}, {5, 2}};
    const QPOINT s{line.xs, line.ys}, e{line.xe, line.ye};
    int32_t count = 0;
    for (const auto &edge : kEdges) {
        count += crossed(p[edge[0]], p[edge[1]], s, e);
    }
    return count;
}

int32_t tripwire_needed_points(int32_t length, int32_t valid_ratio) {
    const float q = static_cast<float>(valid_ratio) / 100.0f;
    return static_cast<int32_t>(static_cast<float>(length) * q);
}

int32_t tripwire_is_through(const TRIPWIRE_PARAM &p, int32_t angle, QPOINT a, QPOINT b,
                            TRACKED_TARGET &t, int32_t bidir, uint32_t *out, int32_t touched) {
    *out = 0;
    const int32_t m = valid_points(t);
    if (m < 2) {
        return 0;
    }
    const bool box_test = p.TRIPWIRE_USE_BOTTOM != 0 && t.class_type == 2 && touched == 0;
    const LINE_PARAS line = get_line_paras(b, a);
    ReferencePoints ref{p.TRIPWIRE_USE_BOTTOM != 0, 0, 0, t.class_type == 2};
    if (ref.use_bottom) {
        ref.band = get_object_direction(t, 0, &ref.direction);
    }
    const int32_t c = find_crossing(t, ref, line, a, b);
    if (c < 0) {
        return 0;
    }
    const int32_t n = p.TRIPWIRE_ANALYST_LEN;
    const int32_t w = analysis_window(t, n);
    const int32_t span = n < m ? n : m; // the interval ends inside the ring anyway
    int32_t last = c > w ? c + span : w;
    last = last > m - 1 ? m - 1 : last;
    const int32_t after_age = c > w ? c - 1 : 0;
    if (c + 1 > last) {
        return 0;
    }
    const int32_t before = side_before(t, ref, line, c + 1, last, p.TRIPWIRE_VALID_RATIO);
    const float after_side = side_of(line, ref.of(point_back(t, after_age)));
    if (before == 0 || after_side == 0.0f) {
        return 0;
    }
    const int32_t after = after_side > 0.0f ? 1 : -1;
    bool ok = true;
    if (box_test) {
        const int32_t newer = c < 2 ? 0 : c - 1;
        const int32_t older = c + 1 < m - 1 ? c + 1 : m - 1;
        ok = crossed(a, b, point_back(t, newer).center, point_back(t, older).center) != 0;
    }
    if (bidir != 0) {
        return before != after && ok ? 1 : 0;
    }
    if (!direction_allowed(line.angle, angle, before, after) || !ok) {
        return 0;
    }
    *out = point_back(t, c).time;
    if (p.TRIPWIRE_USE_OBJECT_TREND == 0) {
        return 1;
    }
    int32_t d = 0;
    get_object_direction(t, c, &d);
    return isacoordant_angle_range(angle, d, p.TRIPWIRE_TOLERANCE_ANGLE);
}

} // namespace dtca
