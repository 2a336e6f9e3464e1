// The update stage: every live head target's entry of this frame filled
// from its matched region or from its prediction, the recent trajectory of
// moving heads smoothed and every ring clamped into the frame.
#include "tracker/update.h"

#include "tracking/trajectory_ring.h"

namespace hcnt {
namespace {

// An update writes its kind into bits 4-5 and keeps the rest of the lower
// half; the upper half is cleared.
constexpr uint32_t kKeptOnUpdate = tracking::status::kWord & ~kUpdateMask;

// The entry of this frame carried forward by the prediction: the previous
// point's box and motion moved to the predicted position.
void update_from_prediction(HCNT_MOTION_TRACKER &m, HCNT_TARGET &t) {
    HCNT_TRACK_DATA &d = track_of(t);
    HCNT_TRAJ_POINT &p = t.point(t.traject_count - 1);
    const HCNT_TRAJ_POINT &q = t.point(t.traject_count - 2);
    d.pos = d.pred_pos;
    p.direction = q.direction;
    p.flags = kPointPredicted;
    p.center = d.pos;
    p.rect.left = static_cast<int16_t>(q.rect.left - q.center.x + p.center.x);
    p.rect.right = static_cast<int16_t>(p.rect.left + (q.rect.right - q.rect.left));
    p.rect.top = static_cast<int16_t>(q.rect.top - q.center.y + p.center.y);
    p.rect.bottom = static_cast<int16_t>(p.rect.top + (q.rect.bottom - q.rect.top));
    d.rect = p.rect;
    p.size = q.size;
    p.speed = q.speed;
    p.accel = q.accel;
    p.time = m.result->stamp;
    p.region_byte = 0;
    t.region_index = 0;
    t.region_set = nullptr;
    t.status = (t.status & kKeptOnUpdate) | kUpdatePredicted;
}

} // namespace

void UpdateTargetFromRegionH(HCNT_MOTION_TRACKER &m, HCNT_TARGET &t, HCNT_REGION_SET &set,
                             int32_t j) {
    const HCNT_TRACKER_PARAM &param = *m.param;
    const HCNT_REGION &g = set.regions[j];
    const HCNT_REGION_FEATURE &f = feature_of(set.regions[j]);
    HCNT_TRACK_DATA &d = track_of(t);
    d.update_stamp = f.stamp;
    d.pos = f.pos;
    const HCNT_TRAJ_POINT &q = t.point(t.traject_count - 2);
    if ((q.flags & kUpdateMask) == kUpdateMatched && (t.status & kMovingTrend) != 0) {
        const int32_t size = static_cast<int32_t>(g.size);
        tracking::updateInt32_t(&d.size, &size, param.AREA_UPDATE_RATE, 1);
        tracking::updateRect(&d.rect, f.rect, param.SIZE_UPDATE_RATE, m.result->width,
                             m.result->height);
        tracking::OBJHIST_update(f.hist, param.HIST_UPDATE_RATE, &d.hist);
    } else {
        d.rect = f.rect;
        d.size = static_cast<int32_t>(g.size);
        d.hist = f.hist;
    }
    HCNT_TRAJ_POINT &p = t.point(t.traject_count - 1);
    p.time = f.stamp;
    p.flags = kPointMatched; // a reused entry keeps no mark of its earlier use
    p.center = d.pos;
    p.rect = d.rect;
    p.size = d.size;
    p.region_byte = g.head_class;
    t.region_set = &set;
    t.region_index = j;
    t.status = (t.status & kKeptOnUpdate) | kUpdateMatched;
}

void HCNT_UpdatTargetInfo(HCNT_MOTION_TRACKER &m) {
    HCNT_RESULT &r = *m.result;
    const HCNT_TRACKER_PARAM &param = *m.param;
    for_each_target(r.targets, [&](int32_t, HCNT_TARGET &t) {
        const int32_t j = track_of(t).match_region;
        if (j != 0) {
            UpdateTargetFromRegionH(m, t, r.regions, j);
        } else {
            update_from_prediction(m, t);
        }
        if ((t.status & kMovingTrend) != 0) {
            tracking::smooth_ring_centres(t.trajectory, t.traject_count, valid_points(t),
                                          param.SMOOTH_TRAJECTORY, param.SMOOTH_TIME_WND);
        }
        tracking::clamp_ring_into_image(t.trajectory, t.traject_count, valid_points(t), r.width,
                                        r.height);
    });
}

} // namespace hcnt
