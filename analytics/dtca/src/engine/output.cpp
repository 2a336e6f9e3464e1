// The confirmed targets written into the engine's result, with their
// trajectories thinned to points a minimum distance apart.
#include <cstring>

#include "engine/engine.h"

namespace dtca {
namespace {

using point_flag::kKept;

// Squares in 64 bits: a thinning distance can be any i32.
int64_t squared_distance(QPOINT a, QPOINT b) {
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Marks the newest point as kept when it lies far enough from the last kept one. With TRAJECT_DIST
// 8, d2 is 64: a step of (6, 6) gives 72 and is kept, (5, 6) gives 61 and is not.
void thin(TRACKED_TARGET &t, int64_t d2) {
    TRAJECTORY_POINT &newest = point_back(t, 0);
    if ((newest.flags & kKept) != 0) {
        return;
    }
    const int32_t m = valid_points(t);
    for (int32_t i = 1; i < m; ++i) {
        const TRAJECTORY_POINT &p = point_back(t, i);
        if ((p.flags & kKept) != 0) {
            if (squared_distance(newest.center, p.center) >= d2) {
                newest.flags |= kKept;
            }
            // The search ends at the most recent kept point whether or not the newest one passed,
            // as older points were judged on earlier calls.
            return;
        }
    }
    // No kept point left among the valid ones: a full pass from the oldest.
    TRAJECTORY_POINT *reference = &point_back(t, m - 1);
    reference->flags |= kKept;
    for (int32_t i = m - 2; i >= 0; --i) {
        TRAJECTORY_POINT &p = point_back(t, i);
        // The distance is taken from the last point kept, not from the neighbour, so many small
        // steps add up until one passes.
        if (squared_distance(p.center, reference->center) >= d2) {
            p.flags |= kKept;
            reference = &p;
        }
    }
}

// The prediction test comes first, so with OUTPUT_PREDICTED at 0 even a target with an alarm is
// dropped while it is not observed. When OUTPUT_ALLTGTS is neither 1 nor 2, only targets with
// alarm flags pass.
bool selected(const TRACKED_TARGET &t, const DTCA_SYSTEM_PARAM &sys) {
    if (sys.OUTPUT_PREDICTED == 0 && !observed(t.status)) {
        return false;
    }
    return sys.OUTPUT_ALLTGTS == 1 ||
           (sys.OUTPUT_ALLTGTS == 2 && (t.status & status::kOutputMask) == status::kOutputSteady) ||
           t.alarm_flags != 0;
}

void write_target(VATARGET &r, TRACKED_TARGET &t, const QRECT &image, int64_t d2) {
    std::memset(&r, 0, sizeof r); // no stale words from another target
    const TRAJECTORY_POINT &p = point_back(t, 0);
    r.target_id = t.target_id;
    r.status = t.status;
    r.class_type = t.class_type;
    r.alarm_flags = t.alarm_flags;
    r.rect = p.rect;
    QRECT_limit(&r.rect, &image);
    r.point = p.center;
    QPOINT_limit(&r.point, &image);
    r.size = p.size;
    r.actual_area = p.actual_area;
    r.time = p.time;
    // Without a thinning distance the speeds, the direction and the trajectory stay at the zeros
    // written above.
    if (d2 == 0) {
        return;
    }
    r.speed = p.speed;
    r.actual_speed = p.actual_speed;
    r.accel = p.accel;
    r.actual_accel = p.actual_accel;
    // Turns the sense of rotation round: a stored 90 goes out as 270, and 0 goes out as 360.
    r.direction = 360 - p.direction;
    const int32_t m = valid_points(t);
    // Runs from the newest point back, so when the result's array is full it is the oldest kept
    // points that are left out.
    for (int32_t i = 0; i < m && r.traject_count < VATARGET_MAX_TRAJECT; ++i) {
        const TRAJECTORY_POINT &q = point_back(t, i);
        if ((q.flags & kKept) != 0) {
            // Limits a copy, so the ring keeps the unclipped centre for later distance tests.
            QPOINT c = q.center;
            QPOINT_limit(&c, &image);
            r.traject[r.traject_count++] = c;
        }
    }
}

} // namespace

void output_targets(DTCA_RESULT *result, const DTCA_SYSTEM_PARAM &sys) {
    const int64_t d2 = static_cast<int64_t>(sys.TRAJECT_DIST) * sys.TRAJECT_DIST;
    const QRECT image{0, 0, static_cast<int16_t>(result->width - 1),
                      static_cast<int16_t>(result->height - 1)};
    VATGTSET &list = result->result.targets;
    int32_t n = 0;
    for (TRACKED_TARGET &t : result->targets.slots) {
        if (t.in_use == 0 || life(t.status) != status::kConfirmed) {
            continue;
        }
        if (d2 != 0) {
            // Done for a confirmed target even if it is not written this time: thin normally
            // judges the newest point alone, so a skipped call would leave that point unjudged.
            thin(t, d2);
        }
        if (selected(t, sys) && n < VARESULT_MAX_TARGETS) {
            write_target(list.target[n++], t, image, d2);
        }
    }
    // Entries from n on keep what an earlier frame wrote; only the count tells which are valid.
    list.count = n;
}

} // namespace dtca
