// Whether a target's trajectory crossed a line, and in which direction.
#include "analyst/geometry.h"
#include "analyst/tripwire.h"

namespace dtca {
namespace {

int32_t sign_of(int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Cross product of pq and pr, widened to 64 bits before multiplying. Its sign tells the side: p
// (0,0), q (10,0), r (0,5) gives 50, r (0,-5) gives -50, and a point in line with pq gives 0.
int64_t orientation(QPOINT p, QPOINT q, QPOINT r) {
    return static_cast<int64_t>(q.x - p.x) * (r.y - p.y) -
           static_cast<int64_t>(q.y - p.y) * (r.x - p.x);
}

// The masked flags must equal kFromRegion exactly; a point with another bit of the mask set does
// not count as observed.
bool observed_point(const TRAJECTORY_POINT &p) {
    return (p.flags & status::kObservedMask) == status::kFromRegion;
}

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
        // band picks a place along the box's width. For left 100 and right 140, band 0 gives 100,
        // band 1 gives 120 and band 2 gives 140.
        const auto x = static_cast<int16_t>(((b.left + b.right) >> 1) +
                                            (band - 1) * ((b.right - b.left) >> 1));
        const int16_t y = vehicle && direction > 180 ? b.top : b.bottom;
        return QPOINT{x, y};
    }
};

// A target's trajectory as the shared line tests read it.
struct TargetPath {
    // An age counts back from the newest point, which is age 0, so a larger age is an earlier
    // moment.
    TRACKED_TARGET &t;
    const ReferencePoints &ref;

    int32_t points() const { return valid_points(t); }
    bool observed(int32_t age) const { return observed_point(point_back(t, age)); }
    QPOINT at(int32_t age) const { return ref.of(point_back(t, age)); }
};

} // namespace

int32_t crossed(QPOINT a, QPOINT b, QPOINT c, QPOINT d) {
    // A segment ab of no length never counts as crossing, so is_cross ignores polygon edges whose
    // corners coincide.
    if (a.x == b.x && a.y == b.y) {
        return 0;
    }
    const int32_t o1 = sign_of(orientation(c, d, a)), o2 = sign_of(orientation(c, d, b));
    const int32_t o3 = sign_of(orientation(a, b, c)), o4 = sign_of(orientation(a, b, d));
    // A segment fails to split the other line only when both its ends lie strictly on the same
    // side. An end exactly on the line has sign 0 and passes, which is why touching counts.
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
    // The edges chain into one closed ring, 0-1-6-7-3-2-5-4-0, so this table must stay in step
    // with the corner order of compute_target_polygon.
    static const int8_t kEdges[8][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7},
                                        {7, 3}, {6, 1}, {0, 4}, {5, 2}};
    const QPOINT s{line.xs, line.ys}, e{line.xe, line.ye};
    int32_t count = 0;
    for (const auto &edge : kEdges) {
        count += crossed(p[edge[0]], p[edge[1]], s, e);
    }
    return count;
}

// Finds the newest-to-oldest age c of a crossing, has the points on either side of it judged, and
// then applies the box test and direction rules. Each refusal returns 0.
int32_t tripwire_is_through(const TRIPWIRE_PARAM &p, int32_t angle, QPOINT a, QPOINT b,
                            TRACKED_TARGET &t, int32_t bidir, uint32_t *out, int32_t touched) {
    *out = 0;
    const int32_t m = valid_points(t);
    if (m < 2) {
        return 0;
    }
    // A vehicle judged by its box edge that has not yet touched the line must also have its centre
    // path cross it.
    const bool box_test =
        p.TRIPWIRE_USE_BOTTOM != 0 && t.class_type == target_class::kVehicle && touched == 0;
    const LINE_PARAS line = get_line_paras(b, a);
    ReferencePoints ref{p.TRIPWIRE_USE_BOTTOM != 0, 0, 0, t.class_type == target_class::kVehicle};
    if (ref.use_bottom) {
        ref.band = get_object_direction(t, 0, &ref.direction);
    }
    const TargetPath path{t, ref};
    const int32_t c = tracking::find_crossing(path, line, a, b);
    if (c < 0) {
        return 0;
    }
    const int32_t n = p.TRIPWIRE_ANALYST_LEN;
    const int32_t w = tracking::analysis_window(path, n);
    // For a crossing older than the window, the sides are read around it: with n = 5, w = 4, m =
    // 20 and c = 10, last is 15 and after_age 9. At c = 17, last is cut from 22 to 19. At c = 3,
    // last is 4 and after_age 0.
    const int32_t span = n < m ? n : m; // the interval ends inside the ring anyway
    int32_t last = c > w ? c + span : w;
    last = last > m - 1 ? m - 1 : last;
    const int32_t after_age = c > w ? c - 1 : 0;
    tracking::CROSSING_SIDES s{};
    if (!tracking::crossing_sides(path, line, c, last, after_age, p.TRIPWIRE_VALID_RATIO, &s)) {
        return 0;
    }
    const int32_t before = s.before, after = s.after;
    bool ok = true;
    if (box_test) {
        // Takes the neighbours of age c, held within 0 and m - 1 so that point_back stays on valid
        // points.
        const int32_t newer = c < 2 ? 0 : c - 1;
        const int32_t older = c + 1 < m - 1 ? c + 1 : m - 1;
        ok = crossed(a, b, point_back(t, newer).center, point_back(t, older).center) != 0;
    }
    // A two-way line needs only a change of side, and *out stays 0. Pairs depend on the time, so
    // they pass bidir as 0.
    if (bidir != 0) {
        return before != after && ok ? 1 : 0;
    }
    if (!tracking::direction_allowed(line.angle, angle, before, after) || !ok) {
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
