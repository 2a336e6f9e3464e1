// The moving-trend test of a confirmed head: it must be a verified head over
// several consecutive points and have moved from its first position by a
// share of its size. A head that never moves expires.
#include <cstdlib>

#include "tracker/post_tracking.h"

namespace hcnt {
namespace {

constexpr int32_t kHeadRunWindow = 32; // newest points searched for verified heads

bool point_matched(const HCNT_TRAJ_POINT &p) { return (p.flags & kUpdateMask) == kPointMatched; }

// N × ratio of the newest N points must have been matched, in percent.
bool valid_enough(const HCNT_TRACKER_PARAM &p, HCNT_TARGET &t) {
    const int32_t n = valid_points(t);
    const int32_t window = n < p.STABLE_VALID_FRMCNT ? n : p.STABLE_VALID_FRMCNT;
    if (window <= 0) {
        return true; // nothing examined
    }
    int32_t matched = 0;
    for (int32_t k = 0; k < window; ++k) {
        matched += point_matched(t.point(t.traject_count - 1 - k)) ? 1 : 0;
    }
    return static_cast<int64_t>(window) * p.STABLE_VALID_RATIO <=
           static_cast<int64_t>(matched) * 100;
}

// K consecutive points from head regions among the newest 32.
bool verified_head_run(HCNT_TARGET &t, int32_t run_length) {
    const int32_t n = valid_points(t);
    const int32_t window = n < kHeadRunWindow ? n : kHeadRunWindow;
    int32_t run = 0;
    for (int32_t k = 0; k < window && run < run_length; ++k) {
        run = t.point(t.traject_count - 1 - k).region_byte != 0 ? run + 1 : 0;
    }
    return run >= run_length;
}

// Adds the boxes of the matched points newer than the last walk.
void sum_head_sizes(HCNT_TARGET &t, HCNT_TRACK_DATA &d) {
    const int32_t newest = t.traject_count - 1;
    const int32_t oldest = t.traject_count - valid_points(t);
    const uint32_t now = t.point(newest).time;
    if (d.trend_count == 0) {
        d.trend_stamp = d.birth_point.time;
        d.trend_sum_w = 0;
        d.trend_sum_h = 0;
    }
    if (!(now > d.trend_stamp)) {
        return;
    }
    int32_t a = newest;
    for (;;) {
        int32_t b = a - 1;
        while (b > oldest && !point_matched(t.point(b))) {
            --b;
        }
        const QRECT &box = t.point(a).rect;
        d.trend_sum_w += tracking::rect_width(box);
        d.trend_sum_h += tracking::rect_height(box);
        d.trend_count += 1;
        a = b;
        if (!(t.point(b).time > d.trend_stamp) || b <= oldest) {
            break;
        }
    }
    d.trend_stamp = now;
}

// About the head size times STABLE_SHAPE_RATIO percent, held within the
// minimum and maximum distances.
int32_t moving_threshold(const HCNT_TRACKER_PARAM &p, const HCNT_TRACK_DATA &d) {
    const int32_t w = d.trend_sum_w / d.trend_count;
    const int32_t h = d.trend_sum_h / d.trend_count;
    const int64_t size = w > h ? w : h;
    const int64_t t = (static_cast<int64_t>(p.STABLE_SHAPE_RATIO) * 10 * size + 1000) >> 10;
    if (t < p.STABLE_MIN_DISTANCE) {
        return p.STABLE_MIN_DISTANCE;
    }
    return t >= p.STABLE_MAX_DISTANCE ? p.STABLE_MAX_DISTANCE : static_cast<int32_t>(t);
}

} // namespace

void hcnt_analyse_trend(const HCNT_TRACKER_PARAM &p, HCNT_TARGET &t) {
    HCNT_TRACK_DATA &d = track_of(t);
    const HCNT_TRAJ_POINT &now = t.newest();
    const int32_t lived = static_cast<int32_t>(now.time - d.birth_point.time);
    if (std::abs(static_cast<int64_t>(lived)) > p.STABLE_MAX_TIME || !valid_enough(p, t)) {
        set_life_state(t, 0);
        return;
    }
    if (!point_matched(now) || valid_points(t) <= 1) {
        return;
    }
    if (d.head_confirmed == 0) {
        if (valid_points(t) < p.STABLE_HCONF_FRMCNT ||
            !verified_head_run(t, p.STABLE_HCONF_FRMCNT)) {
            return;
        }
        d.head_confirmed = 1;
    }
    sum_head_sizes(t, d);
    if (d.trend_count == 0) {
        return; // no matched point newer than the birth point: nothing to size
    }
    const int32_t threshold = moving_threshold(p, d);
    const int32_t dx = now.center.x - d.birth_point.center.x;
    const int32_t dy = now.center.y - d.birth_point.center.y;
    if ((dx != 0 && std::abs(dx) >= threshold) || (dy != 0 && std::abs(dy) >= threshold)) {
        t.status |= kMovingTrend;
    }
}

} // namespace hcnt
