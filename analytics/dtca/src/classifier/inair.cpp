// Screening of targets that fly or sit on a wall (insects, birds, objects
// near the lens): their pixel size does not follow the ground resolution
// under them, or they stand where the ground has none.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "classifier/classifier.h"

namespace dtca {
namespace {

// A foot on a map entry with this value counts as standing on a wall in on_wall.
constexpr int32_t kWallZone = 2;        // calibration zone of walls
// 361 lies outside the -90..90 degrees of a fitted ellipse, so it cannot be taken for a measured
// angle.
constexpr int16_t kNoOrientation = 361; // stored orientation: none measured
constexpr int32_t kNoResolution = -12;  // resolution query: none at that point

// Once in_air is 1, screen_target_in_air skips the tests in later frames and just sets kClassFixed
// again.
void latch(CLASSIFIER_TARGET_DATA &d, TRACKED_TARGET &t) {
    d.in_air = 1;
    t.status |= status::kClassFixed;
}

QPOINT foot_of(const TRAJECTORY_POINT &p) {
    return QPOINT{static_cast<int16_t>((p.rect.left + p.rect.right) >> 1), p.rect.bottom};
}

// Consecutive recent feet in the wall zone of the calibration.
bool on_wall(const CLASSIFIER_PARAM &p, TRACKED_TARGET &t) {
    if (p.scene == nullptr || p.scene->clbr == nullptr) {
        return false;
    }
    const GRAYIMAGE4U &zones = p.scene->clbr->zone_map;
    // The walk goes from the newest point back, and one foot outside restarts the run. With a
    // threshold of 3, the series in, out, in, in, in counts 1, 0, 1, 2, 3 and succeeds, so the run
    // may begin behind the newest point.
    int32_t run = 0;
    for (int32_t k = 0; k < valid_points(t); ++k) {
        const QPOINT f = foot_of(point_back(t, k));
        // The null and bounds tests must stand before the map is indexed; a foot beyond the map
        // counts as not on the wall.
        const bool inside = zones.data != nullptr && f.x >= 0 && f.y >= 0 && f.x < zones.width &&
                            f.y < zones.height &&
                            zones.data[f.y * zones.width + f.x] == static_cast<uint32_t>(kWallZone);
        run = inside ? run + 1 : 0;
        if (run >= p.INSECT_THRE_NUM_IN_WALL) {
            return true;
        }
    }
    return false;
}

bool measured(const TRAJECTORY_POINT &p) {
    // Updated from a region, not in a collision.
    return (p.flags & (status::kObservedMask | point_flag::kCollisionMark)) == status::kFromRegion;
}

// Walks back over the last INAIR_INTV_TIME frames while the pixel size stays
// steady; a hit is a point without ground resolution or a resolution that
// changed more than the size.
bool resolution_hit(const CLASSIFIER_PARAM &p, TRACKED_TARGET &t, CLASSIFIER_TARGET_DATA &d) {
    const uint32_t now = point_back(t, 0).time;
    // The extremes start inverted, so the first measured point sets them. They are 64 bits wide
    // because sizes and resolutions are multiplied together below.
    int64_t smallest = INT64_MAX, largest = 0, low_r = INT64_MAX, high_r = 0;
    for (int32_t k = 0; k < valid_points(t); ++k) {
        const TRAJECTORY_POINT &q = point_back(t, k);
        // The first point outside the window ends the walk without a hit. With an interval of 100
        // and now at 1000, a point of time 901 still counts and one of 900 does not.
        if (!(now < q.time + static_cast<uint32_t>(p.INAIR_INTV_TIME))) {
            return false;
        }
        if (!measured(q)) {
            continue;
        }
        smallest = q.size < smallest ? q.size : smallest;
        largest = q.size > largest ? q.size : largest;
        // A changed resolution tells nothing when the size changed too, so this test comes first.
        // With INAIR_AREA_RATIO 80, sizes 100 and 125 pass, as 10000 > 10000 is false, while 126
        // ends the walk.
        if (largest * p.INAIR_AREA_RATIO > smallest * 100) {
            return false; // the size is not steady
        }
        const int64_t r = q.resolution[0];
        // Leaving here also keeps low_r from becoming 0. The state 0 tells this hit from one by
        // changed resolution, which leaves the 100 set by resolution_test.
        if (r == 0) {
            d.inair_state = 0;
            return true;
        }
        low_r = r < low_r ? r : low_r;
        high_r = r > high_r ? r : high_r;
        // With INAIR_RSLV_RATIO 80, an equal size and resolutions 10 and 13, 80 x 13 > 10 x 100 is
        // a hit. A size that varied raises the bar by largest / smallest.
        if (p.INAIR_RSLV_RATIO * smallest * high_r > largest * low_r * 100) {
            return true;
        }
    }
    return false;
}

void resolution_test(const CLASSIFIER_PARAM &p, TRACKED_TARGET &t, CLASSIFIER_TARGET_DATA &d) {
    if (p.INAIR_PROCESS == 0 ||
        (t.status & (status::kLifeMask | status::kObservedMask)) !=
            (status::kConfirmed | status::kFromRegion) ||
        (t.status & status::kClassFixed) != 0 || !measured(point_back(t, 0))) {
        return;
    }
    d.inair_state = 100;
    if (resolution_hit(p, t, d)) {
        d.inair_count += 1;
        // A hit fixes the class but leaves in_air at 0, unlike latch.
        t.status |= status::kClassFixed;
    } else {
        d.inair_count = 0;
    }
}

QPOINT reference_point(const TRAJECTORY_POINT &q, int32_t which) {
    if (which == 1) {
        return q.center;
    }
    if (which == 2) {
        return QPOINT{static_cast<int16_t>((q.rect.left + q.rect.right) >> 1), q.rect.top};
    }
    return foot_of(q);
}

// Points without ground resolution: one large one, or enough small ones.
bool off_the_ground(const CLASSIFIER_PARAM &p, TRACKED_TARGET &t) {
    int32_t count = 0;
    // The oldest valid point is left out. The scene and its calibration are used without a test,
    // so the caller must have checked them.
    for (int32_t k = 0; k + 1 < valid_points(t); ++k) {
        const TRAJECTORY_POINT &q = point_back(t, k);
        const QPOINT r = reference_point(q, p.INSECT_OBJECT_USING_POINT);
        double rx = 0.0, ry = 0.0;
        const int32_t st = FDEPTH_get_point_resolution(p.scene->clbr, r.x, r.y, &rx, &ry);
        if (st == kNoResolution) {
            if (q.size > p.INSECT_THRE_PIX_NUM) {
                return true;
            }
            ++count;
            if (p.INSECT_THRE_NUM_IN_AIR != 0 && count >= p.INSECT_THRE_NUM_IN_AIR) {
                return true;
            }
        } else if (st == 0) {
            // A point with a resolution restarts the count; a status other than these two leaves
            // it as it is.
            count = 0;
        }
    }
    return false;
}

// Zero lengths make length_ignores_depth start afresh, and the orientation just stored is replaced
// so that shape_unsteady passes over this point in later frames.
void reset_insect(CLASSIFIER_TARGET_DATA &d, TRACKED_TARGET &t) {
    d.min_length = d.max_length = 0;
    d.min_resolution = d.max_resolution = 0.0;
    point_back(t, 0).point_ellipse[kPointOrientation] = kNoOrientation;
}

// The change between two stored orientations; across the sign the half
// turn is tried too and the smaller magnitude kept.
int32_t orientation_change(int32_t older, int32_t newer) {
    // From 80 to -85 the plain change is -165, but with 180 added to the negative angle it is 95 -
    // 80 = 15, which is kept. From -10 to 10 the plain 20 beats -160.
    int32_t c = newer - older;
    if ((older < 0) != (newer < 0)) {
        const int32_t o2 = older < 0 ? older + 180 : older, n2 = newer < 0 ? newer + 180 : newer;
        const int32_t c2 = n2 - o2;
        c = std::abs(c2) < std::abs(c) ? c2 : c;
    }
    return c;
}

// True when size or angle changed too much over the analysed points.
bool shape_unsteady(const CLASSIFIER_PARAM &p, TRACKED_TARGET &t, int32_t *mean_change) {
    int64_t smallest = INT64_MAX, largest = 0;
    int32_t low_o = INT32_MAX, high_o = INT32_MIN, sum = 0, previous = kNoOrientation;
    // INSECT_ANALYSE_LEN must be at least 1 and no more than the valid points, for this indexing
    // and the division below; insect_analysis checks both first.
    for (int32_t k = p.INSECT_ANALYSE_LEN - 1; k >= 0; --k) { // oldest first
        const TRAJECTORY_POINT &q = point_back(t, k);
        smallest = q.size < smallest ? q.size : smallest;
        largest = q.size > largest ? q.size : largest;
        const int32_t o = q.point_ellipse[kPointOrientation];
        if (o == kNoOrientation) {
            continue;
        }
        low_o = o < low_o ? o : low_o;
        high_o = o > 0 && o > high_o ? o : high_o;
        if (previous != kNoOrientation) {
            // The changes are summed with their sign, so a turn in one direction adds up while
            // wobbling to and fro cancels out.
            sum += orientation_change(previous, o);
        }
        previous = o;
    }
    const int32_t range = (high_o == INT32_MIN || low_o == INT32_MAX) ? 0 : high_o - low_o;
    *mean_change = sum / p.INSECT_ANALYSE_LEN;
    // With a ratio of 30, a size that went from 100 to 130 is already unsteady: 30 x 100 <= 30 x
    // 100.
    return p.INSECT_THRE_CHANGE_AREA_RATIO * smallest <= (largest - smallest) * 100 ||
           (p.INSECT_USING_ANGLE != 0 && range >= p.INSECT_THRE_CHANGE_ANGLE);
}

// The length in pixels did not follow a changed ground resolution.
bool length_ignores_depth(const CLASSIFIER_PARAM &p, CLASSIFIER_TARGET_DATA &d, double r,
                          int32_t length) {
    // Two zero lengths mean that nothing is collected yet, the state reset_insect restores.
    if (d.min_length == 0 && d.max_length == 0) {
        d.min_length = d.max_length = length;
        d.min_resolution = d.max_resolution = r;
    } else {
        if (r > d.max_resolution) {
            d.max_resolution = r;
            d.min_length = length < d.min_length ? length : d.min_length;
            d.max_length = length > d.max_length ? length : d.max_length;
        } else if (r == d.max_resolution) {
            // At an unchanged extreme the new length outweighs the kept one: 10 kept and 20
            // measured give 2 + 16 = 18.
            d.min_length = static_cast<int32_t>(0.2 * d.min_length + 0.8 * length);
        }
        if (r < d.min_resolution) {
            d.min_resolution = r;
            d.max_length = length > d.max_length ? length : d.max_length;
        } else if (r == d.min_resolution) {
            d.max_length = static_cast<int32_t>(0.2 * d.max_length + 0.8 * length);
        }
    }
    if (d.min_resolution <= 0.0 || d.max_length == 0) {
        return false;
    }
    const auto spread =
        static_cast<float>((d.max_resolution - d.min_resolution) / d.min_resolution);
    const float lengths = static_cast<float>(d.min_length) / static_cast<float>(d.max_length);
    // Length 20 at resolution 10, then 22 at 15, give a spread of 0.5 and a length quotient of 20
    // / 22 = 0.91. With limits of 0.3 and 0.1 the result is true.
    return spread >= p.INSECT_THRE_RESOLUTION_RATIO &&
           1.0f - p.INSECT_MAXLENGHT_DEVIATION <= lengths &&
           lengths <= 1.0f + p.INSECT_MAXLENGHT_DEVIATION;
}

bool insect_analysis(const CLASSIFIER_PARAM &p, TRACKED_TARGET &t, CLASSIFIER_TARGET_DATA &d) {
    CLASS_FEATURES f{};
    compute_region_ellipse_params(t, f);
    // The ellipse is stored before the first return, so the target and its point have it even
    // without a calibration.
    d.ellipse = f.ellipse;
    TRAJECTORY_POINT &newest = point_back(t, 0);
    store_point_ellipse(newest, f.ellipse);
    if (p.scene == nullptr || p.scene->clbr == nullptr) {
        return false;
    }
    if (off_the_ground(p, t)) {
        return true;
    }
    if (newest.size < p.INSECT_THRE_AREA || valid_points(t) < p.INSECT_ANALYSE_LEN ||
        p.INSECT_ANALYSE_LEN < 1) {
        reset_insect(d, t);
        return false;
    }
    int32_t mean_change = 0;
    if (shape_unsteady(p, t, &mean_change)) {
        reset_insect(d, t);
        return false;
    }
    // The shape is steady here, so a mean turn above the threshold, to either side, is enough to
    // report the target.
    if (p.INSECT_USING_ANGLE != 0 && std::abs(mean_change) > p.INSECT_THRE_ANGLE) {
        return true;
    }
    const QPOINT foot = foot_of(newest);
    double r = 0.0, ry = 0.0;
    if (FDEPTH_get_point_resolution(p.scene->clbr, foot.x, foot.y, &r, &ry) != 0) {
        return false;
    }
    return length_ignores_depth(p, d, r, f.ellipse.major_axis);
}

} // namespace

void screen_target_in_air(const TARGET_CLASSIFIER &c, TRACKED_TARGET &t) {
    if ((t.status & status::kObservedMask) == status::kPredicted) {
        if (t.traject_count > 1) {
            // A predicted point takes over the ellipse of the point before it, so later walks over
            // the trajectory find an orientation there.
            TRAJECTORY_POINT &n = point_back(t, 0);
            const TRAJECTORY_POINT &prev = point_back(t, 1);
            std::memcpy(n.point_ellipse, prev.point_ellipse, sizeof n.point_ellipse);
        }
        return;
    }
    CLASSIFIER_TARGET_DATA *d = classifier_data(t);
    if (!observed(t.status) || d == nullptr) {
        return;
    }
    if (d->in_air != 0) {
        t.status |= status::kClassFixed;
        return;
    }
    const CLASSIFIER_PARAM &p = c.param;
    if (p.INSECT_USING_SPECIAL_PLANE != 0 && on_wall(p, t)) {
        latch(*d, t);
        return;
    }
    if (p.INSECT_CLASS_ASSISTANT == 0) {
        resolution_test(p, t, *d);
    } else if (insect_analysis(p, t, *d)) {
        latch(*d, t);
    } else {
        d->in_air = 0;
    }
}

} // namespace dtca
