// The per-frame entry: pacing, the layers, and the output targets.
#include <cstring>

#include "api/instance.h"
#include "va_runtime.h"

namespace hcnt {
namespace {

constexpr int32_t kMaxOutputPoints = VATARGET_MAX_TRAJECT;

// Comparing squares avoids a root. The products are 64-bit because a difference of 46341 already
// squares past the int32 range.
int64_t squared_distance(const QPOINT &a, const QPOINT &b) {
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Marks the points to keep in the output trajectory: each kept point is at
// least dist from the previous kept one.
void thin_trajectory(HCNT_TARGET *t, int32_t dist) {
    // The count n keeps growing while the ring holds only the latest points, so valid indices run
    // from n - m to n - 1.
    const int32_t n = t->traject_count;
    const int32_t m = n < kTrajectoryRing ? n : kTrajectoryRing;
    if (m <= 0) {
        return;
    }
    const int64_t limit = static_cast<int64_t>(dist) * dist;
    const int32_t first = n - m;
    int32_t last_marked = -1;
    for (int32_t k = n - 1; k >= first; --k) {
        if ((t->point(k).flags & kPointKept) != 0) {
            last_marked = k;
            break;
        }
    }
    // With a kept point still in the ring, only the newest point is tested, so this relies on
    // being called for each new point. With dist 10 the limit is 100, and a point 6 across and 8
    // down from the last kept one (36 + 64) is just kept.
    if (last_marked >= 0) {
        HCNT_TRAJ_POINT &p = t->point(n - 1);
        if (last_marked != n - 1 &&
            squared_distance(p.center, t->point(last_marked).center) >= limit) {
            p.flags |= kPointKept;
        }
        return;
    }
    // No kept point is left, as on the first call for a target: the whole window is thinned,
    // starting from its oldest point.
    t->point(first).flags |= kPointKept;
    last_marked = first;
    for (int32_t k = first + 1; k < n; ++k) {
        if (squared_distance(t->point(k).center, t->point(last_marked).center) >= limit) {
            t->point(k).flags |= kPointKept;
            last_marked = k;
        }
    }
}

// The test for predicted heads comes first, so with OUTPUT_PREDICTED at 0 even an alarmed head is
// dropped in a frame without a match.
bool selected(const HCNT_PROC_PARA &proc, const HCNT_TARGET &t) {
    if (proc.OUTPUT_PREDICTED == 0 && (t.status & kUpdateMask) != kUpdateMatched) {
        return false;
    }
    switch (proc.OUTPUT_ALLTGTS) {
        case 1:
            return true;
        case 2:
            return (t.status & tracking::status::kOutputMask) == tracking::status::kOutputSteady ||
                   t.alarm_flags != 0;
        default:
            return t.alarm_flags != 0;
    }
}

void write_entry(const HCNT_PROC_PARA &proc, HCNT_TARGET &t, const QRECT &limit, VATARGET *e) {
    const HCNT_TRAJ_POINT &p = t.newest();
    e->target_id = t.target_id;
    e->status = t.status;
    e->class_type = t.class_type;
    e->alarm_flags = t.alarm_flags;
    e->point = p.center;
    QPOINT_limit(&e->point, &limit);
    e->rect = p.rect;
    QRECT_limit(&e->rect, &limit);
    e->size = p.size;
    e->actual_area = 0;
    e->time = p.time;
    // Distance 0 turns the trajectory output off: output_targets has then marked no points either.
    if (proc.TRAJECT_DIST == 0) {
        e->actual_speed = 0;
        e->direction = 0;
        e->traject_count = 0;
        return;
    }
    e->speed = p.speed;
    e->actual_speed = 0;
    e->accel = p.accel;
    e->actual_accel = 0;
    // Reverses the sense of rotation: 90 becomes 270, and 0 becomes 360.
    e->direction = 360 - p.direction;
    const int32_t n = t.traject_count;
    const int32_t first = n - (n < kTrajectoryRing ? n : kTrajectoryRing);
    int32_t count = 0;
    // Goes from newest to oldest, so when the output is full it is the oldest kept points that are
    // left out. The clamping works on a copy, and the stored centre stays as tracked.
    for (int32_t k = n - 1; k >= first && count < kMaxOutputPoints; --k) {
        if ((t.point(k).flags & kPointKept) != 0) {
            QPOINT c = t.point(k).center;
            QPOINT_limit(&c, &limit);
            e->traject[count++] = c;
        }
    }
    e->traject_count = count;
}

} // namespace

// Appends to the result list, which HCNT_ProcessImage has emptied for this frame. The limits are
// inclusive: a width of 1920 gives 1919.
void output_targets(const HCNT_PROC_PARA &proc, HCNT_RESULT *r) {
    const QRECT limit{0, 0, static_cast<int16_t>(r->width - 1),
                      static_cast<int16_t>(r->height - 1)};
    VATGTSET &out = r->result.targets;
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        HCNT_TARGET &t = r->targets.slots[i];
        if (t.in_use == 0 || (t.status & kStateMask) != kStateConfirmed || t.traject_count <= 0) {
            continue;
        }
        // Done before the selection, so that the marks stay up to date for targets that are not
        // output in this frame.
        if (proc.TRAJECT_DIST != 0) {
            thin_trajectory(&t, proc.TRAJECT_DIST);
        }
        if (!selected(proc, t) || out.count >= VARESULT_MAX_TARGETS) {
            continue;
        }
        write_entry(proc, t, limit, &out.target[out.count++]);
    }
}

// The first frame is always taken. Later ones need a stamp at least the interval after the last
// accepted one: with interval 2 and last stamp 10, 11 is refused and 12 taken. A refusal puts the
// old stamp back, so short gaps add up instead of restarting the wait. The mark not_processed
// stays 2 until HCNT_ProcessImage finishes the frame.
bool accept_frame(HCNT_RESULT *r, uint32_t stamp, int32_t interval) {
    const uint32_t old_last = r->stamp;
    r->prev_stamp = old_last;
    r->not_processed = 2;
    r->stamp = stamp;
    if (r->started == 0) {
        r->started = 1;
        r->prev_stamp = stamp;
        r->first_stamp[0] = stamp;
        r->first_stamp[1] = stamp;
        return true;
    }
    if (stamp > old_last && static_cast<int32_t>(stamp - old_last) >= interval) {
        return true;
    }
    r->stamp = old_last;
    return false;
}

} // namespace hcnt

using namespace hcnt;

extern "C" int32_t HCNT_ProcessImage(void *handle, IVA_FRAME *frame) {
    if (handle == nullptr || frame == nullptr || frame->plane[0] == nullptr ||
        instance_of(handle)->result == nullptr) {
        return IVA_ERROR;
    }
    const int64_t t0 = TimeStatTimeBegin("HCNT_ProcessImage");
    HCNT_INSTANCE *inst = instance_of(handle);
    HCNT_RESULT *r = result_of(inst);
    const HCNT_PROC_PARA &proc = *proc_of(inst);
    if (!accept_frame(r, frame->time, proc.PROC_INTERVAL)) {
        TimeStatTimeEnd("HCNT_ProcessImage", t0);
        return IVA_NOT_PROCESSED;
    }
    // Emptied only after the pacing test, so a refused frame leaves the previous result readable.
    VARESULT_clear(&r->result);
    // The plane is read at the size given to HCNT_Initialize, so frames must come in that size.
    const GRAYIMAGE src{r->width, r->height, frame->plane[0]};
    GRAYIMAGE_clone(&src, r->images.gray_image);
    HCNT_OBJRECG_Process(objrecg_of(inst));
    HCNT_EVTANLS_Process(evtanls_of(inst));
    HCNT_EVTANLS_PostProcess(evtanls_of(inst));
    HCNT_OBJRECG_PostProcess(objrecg_of(inst));
    // Runs after both layers' post-processing, as it picks targets by their final status and alarm
    // flags.
    output_targets(proc, r);
    r->not_processed = 0;
    TimeStatTimeEnd("HCNT_ProcessImage", t0);
    return IVA_OK;
}
