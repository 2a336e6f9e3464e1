// The steady-target judgement: a confirmed target becomes steady once its
// observed trajectory shows a consistent net motion of sufficient length,
// and ends when it cannot.
#include "tracker/post_tracking.h"

namespace dtca {
namespace {

int32_t iabs(int32_t v) { return v < 0 ? -v : v; }
int32_t imin(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t imax(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Products and sums of the 16-bit thresholds wrap in 32 bits, as the
// target's registers do; only bits that survive the 16-bit result matter.
int32_t wrap(int32_t a, int32_t b, int32_t c) {
    // Signed overflow is undefined in C++, so the product is formed unsigned. Negative factors
    // still give the right low bits: -2 * 3 * 1 comes back as -6.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b) *
                                static_cast<uint32_t>(c));
}
int32_t wrap_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

QPOINT reference(const TRAJECTORY_POINT &p, int32_t use_bottom) {
    // Only the value 2 selects the middle of the bottom edge. Steps and net motion must use the
    // same choice, or the path length and the net distance would not be comparable.
    if (use_bottom == 2) {
        return QPOINT{static_cast<int16_t>((p.rect.left + p.rect.right) >> 1), p.rect.bottom};
    }
    return p.center;
}

bool observed_point(const TRAJECTORY_POINT &p) {
    return (p.flags & status::kObservedMask) == status::kFromRegion;
}

// Drops the status bits outside the mask; the slot itself is not freed here.
void end_target(TRACKED_TARGET &t) { t.status &= status::kKeptOnLifeChange; }

// One axis of a step into its sums, extremes and counts.
struct AxisStats {
    // Pointers into STABLE_STATS let one routine serve both axes. Callers fill the struct by
    // position, so the order of these fields must match the initialisers in add_step.
    int32_t *abs_sum;
    int16_t *max, *min, *plus1, *minus1, *pos, *neg, *zero;
};
// A step of one pixel is counted twice on purpose of different totals: d = -1 adds to minus1,
// which derive uses to remove jitter, and to neg, which the trend flags use.
void add_axis(const AxisStats &a, int32_t d) {
    *a.abs_sum += iabs(d);
    *a.max = static_cast<int16_t>(imax(*a.max, d));
    *a.min = static_cast<int16_t>(imin(*a.min, d));
    *a.plus1 = static_cast<int16_t>(*a.plus1 + (d == 1 ? 1 : 0));
    *a.minus1 = static_cast<int16_t>(*a.minus1 + (d == -1 ? 1 : 0));
    int16_t *count = d > 0 ? a.pos : (d < 0 ? a.neg : a.zero);
    *count = static_cast<int16_t>(*count + 1);
}

void add_step(STABLE_STATS &s, const TRAJECTORY_POINT &x, const TRAJECTORY_POINT &y,
              int32_t use_bottom) {
    // Size figures come from x, the newer end of the step, so the oldest point of the chain adds
    // none.
    const int32_t w = tracking::rect_width(x.rect);
    const int32_t h = tracking::rect_height(x.rect);
    s.w_sum += w;
    s.w_max = static_cast<int16_t>(imax(s.w_max, w));
    s.w_min = static_cast<int16_t>(imin(s.w_min, w));
    s.h_sum += h;
    s.h_max = static_cast<int16_t>(imax(s.h_max, h));
    s.h_min = static_cast<int16_t>(imin(s.h_min, h));
    s.size_sum += x.size;
    s.size_max = imax(s.size_max, x.size);
    s.size_min = imin(s.size_min, x.size);
    const QPOINT rx = reference(x, use_bottom);
    const QPOINT ry = reference(y, use_bottom);
    // The difference is newer minus older, giving steps the same sign as the net motion in derive.
    add_axis({&s.dx_abs_sum, &s.dx_max, &s.dx_min, &s.dx_plus1, &s.dx_minus1, &s.dx_pos, &s.dx_neg,
              &s.dx_zero},
             rx.x - ry.x);
    add_axis({&s.dy_abs_sum, &s.dy_max, &s.dy_min, &s.dy_plus1, &s.dy_minus1, &s.dy_pos, &s.dy_neg,
              &s.dy_zero},
             rx.y - ry.y);
    s.pairs += 1;
}

// Adds the steps between observed points newer than the last accumulated.
void accumulate(TRACKED_TARGET &target, MOTION_TRACK_DATA &t, int32_t use_bottom) {
    STABLE_STATS &s = t.stable_stats;
    uint32_t since = s.stat_stamp;
    // Before the first step the minima are set high so that the first values replace them. Sums,
    // counts and size maxima are not set here and rely on a zeroed record.
    if (s.pairs == 0) {
        since = t.first_point.time;
        s.size_min = 0x7FFFFFFF;
        s.w_min = s.h_min = s.dx_min = s.dy_min = 0x7FFF;
        s.dx_max = s.dy_max = -1;
    }
    const TRAJECTORY_POINT &p = point_back(target, 0);
    // Without a newer point there is nothing to add; going on would count the latest step again.
    if (p.time <= since) {
        return;
    }
    const int32_t reach = valid_points(target) - 1;
    int32_t x = 0;
    for (;;) {
        int32_t y = x + 1;
        // Points that were not observed are bridged, so a step can span several frames. Index 0 is
        // taken as observed, which the caller checks.
        while (y <= reach && !observed_point(point_back(target, y))) {
            ++y;
        }
        if (y > reach) {
            break;
        }
        add_step(s, point_back(target, x), point_back(target, y), use_bottom);
        // Tested after adding, so the step that joins the new points to the last accumulated one
        // is included once. With since at 50 and observed times 53, 51 and 50, the steps 53-51 and
        // 51-50 are added, then the walk stops.
        if (point_back(target, y).time <= since) {
            break;
        }
        x = y;
    }
    s.stat_stamp = p.time;
}

void derive(STABLE_STATS &s, const TRACKER_PARAM &p, QPOINT newest, QPOINT first, int32_t age) {
    // pairs must be above zero here and in the divisions below; judge_steady_target checks it.
    s.size_mean = s.size_sum / s.pairs;
    // Fractions are kept in units of 1/1024. Sizes from 99 to 199 give 100 * 1024 / 200 = 512, a
    // half; the + 1 keeps the divisor above zero.
    s.size_spread = static_cast<int16_t>((s.size_max - s.size_min) * 1024 / (s.size_max + 1));
    s.w_mean = static_cast<int16_t>(s.w_sum / s.pairs);
    s.h_mean = static_cast<int16_t>(s.h_sum / s.pairs);
    s.w_half_range = static_cast<int16_t>(((s.w_max + 1 - s.w_min) & 0x1FFFF) >> 1);
    s.h_half_range = static_cast<int16_t>(((s.h_max + 1 - s.h_min) & 0x1FFFF) >> 1);
    // A peak takes positive steps only and a trough negative ones only, so motion one way leaves
    // the opposite value alone.
    if (s.dx_max > s.dx_peak && s.dx_max > 0) s.dx_peak = s.dx_max;
    if (s.dx_min < s.dx_trough && s.dx_min < 0) s.dx_trough = s.dx_min;
    if (s.dy_max > s.dy_peak && s.dy_max > 0) s.dy_peak = s.dy_max;
    if (s.dy_min < s.dy_trough && s.dy_min < 0) s.dy_trough = s.dy_min;
    s.net_x = newest.x - first.x;
    s.net_y = newest.y - first.y;
    // Mean steps carry eight fractional bits: 30 pixels over 12 pairs give 640, which is 2.5
    // pixels.
    s.mean_step_x = s.net_x * 256 / s.pairs;
    s.mean_step_y = s.net_y * 256 / s.pairs;
    // Steps of one pixel back and forth are taken out of the path length.
    const int32_t sx = s.dx_abs_sum - 2 * imin(s.dx_plus1, s.dx_minus1);
    // The + 1 keeps this divisor, and the sum used for trend, above zero for a target at rest. In
    // x, steps of 5, 1, -1 and 5 have length 12, less 2 for the jitter; the net 10 then gives 10 *
    // 1024 / 11 = 930.
    const int32_t sy = s.dy_abs_sum + 1 - 2 * imin(s.dy_plus1, s.dy_minus1);
    s.straight_x = static_cast<int16_t>(iabs(s.net_x) * 1024 / (sx + 1));
    s.straight_y = static_cast<int16_t>(iabs(s.net_y) * 1024 / sy);
    s.trend = static_cast<int16_t>((iabs(s.net_x) + iabs(s.net_y)) * 1024 / (sx + sy));
    int32_t d = 0;
    // The extra distance demanded of a young target fades as it ages: distance 40, time 100 and
    // age 25 give 40 * 75 / 100 + 1 = 31. Age is not negative, so passing the age test also means
    // the divisor is positive.
    if (p.stable_dont_mode != 0 && age < p.stable_dont_time && p.stable_dont_dist != 0) {
        int64_t scaled = 0;
        if (__builtin_mul_overflow(int64_t{p.stable_dont_dist}, int64_t{p.stable_dont_time} - age,
                                   &scaled)) {
            scaled = INT64_MAX; // only texts with absurd values get here
        }
        const int64_t v = scaled / p.stable_dont_time + 1;
        d = static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
    }
    s.dont_x = s.dont_y = d;
}

bool trend_towards(int32_t own, int32_t other, int32_t net_sign_ok, int32_t zero, int32_t ratio,
                   int32_t pairs) {
    // Steps this way must outnumber those against it and agree with the net motion. Resting steps
    // count in favour: with ratio 80 and 10 pairs, 6 own and 2 zero steps just pass, 6 and 1 do
    // not.
    return other < own && net_sign_ok != 0 && int64_t{own + zero} * 100 >= int64_t{ratio} * pairs;
}

void trend_flags(STABLE_STATS &s, const TRACKER_PARAM &p) {
    // Cleared first, so the early return below leaves no trend at all, which decide treats as
    // grounds to end the target.
    s.trend_xpos = s.trend_xneg = s.trend_ypos = s.trend_yneg = 0;
    // The trend is in 1/1024 and the ratio in percent, so the factor 10 is a close conversion:
    // ratio 50 asks for 500, about 49 percent.
    if (p.stable_trdis_mode != 0 && s.trend < 10 * p.stable_trdis_ratio) {
        return;
    }
    const int32_t r = p.stable_trend_ratio;
    // A ratio below 1 turns step counting off; the sign of the net motion is then enough.
    if (r < 1) {
        s.trend_xpos = s.net_x > 0;
        s.trend_xneg = s.net_x < 0;
        s.trend_ypos = s.net_y > 0;
        s.trend_yneg = s.net_y < 0;
        return;
    }
    s.trend_xpos = trend_towards(s.dx_pos, s.dx_neg, s.net_x > 0, s.dx_zero, r, s.pairs);
    s.trend_xneg = trend_towards(s.dx_neg, s.dx_pos, s.net_x < 0, s.dx_zero, r, s.pairs);
    s.trend_ypos = trend_towards(s.dy_pos, s.dy_neg, s.net_y > 0, s.dy_zero, r, s.pairs);
    s.trend_yneg = trend_towards(s.dy_neg, s.dy_pos, s.net_y < 0, s.dy_zero, r, s.pairs);
}

// The largest single step when it is more than twice the mean step.
int16_t largest_step(int16_t peak, int16_t trough, int32_t net, int32_t mean_step) {
    int16_t v = 0;
    // The mean has eight fractional bits, so the test reads mean < peak / 2. With a mean of 2.5
    // pixels (640), peak 6 passes as 2560 < 3072, while peak 5 is exactly twice the mean and does
    // not.
    if (peak >= 2 && net > 0 && iabs(4 * mean_step) < 512 * peak) {
        v = peak;
    }
    if (trough <= -2 && net < 0 && -512 * trough > iabs(4 * mean_step)) {
        v = static_cast<int16_t>(-trough);
    }
    return v;
}

// Minimum distance, trend flags and thresholds; returns the minimum distance.
int32_t thresholds(STABLE_STATS &s, const TRACKER_PARAM &p) {
    // Multiplying by 10 and shifting by 10 approximates a percentage without division; the 1000
    // rounds most fractions up. A mean side of 60 at ratio 20 gives 13000 >> 10 = 12.
    int32_t m = static_cast<int16_t>(
        wrap_add(wrap(imax(s.w_mean, s.h_mean), p.stable_shape_ratio, 10), 1000) >> 10);
    m = clampi(m, p.stable_min_distance, p.stable_max_distance);
    s.min_dist = static_cast<int16_t>(m);
    trend_flags(s, p);
    s.dwh_term = 0;
    if (p.stable_dwh_ratio != 0) {
        const int32_t hw = imax(s.w_half_range, s.h_half_range);
        // Unsteady box size raises the threshold. A half range of 10 with spread 512 gives 5632 >>
        // 10 = 5, and the configured allowance is then subtracted.
        const int32_t v = imin(hw, (hw * s.size_spread + 512) >> 10) - p.stable_dwh_mindis;
        s.dwh_term = static_cast<int16_t>(clampi(v, 0, p.stable_dwh_maxdis));
    }
    s.dis1_x = s.dis1_y = 0;
    if (p.stable_dis1_ratio != 0) {
        s.dis1_x = largest_step(s.dx_peak, s.dx_trough, s.net_x, s.mean_step_x);
        s.dis1_y = largest_step(s.dy_peak, s.dy_trough, s.net_y, s.mean_step_y);
    }
    s.dis2_term = 0;
    if (p.stable_dis2_ratio != 0) {
        const int32_t r = imax(imax(s.dx_max - s.dx_min, s.dy_max - s.dy_min), 0);
        // The straighter the path, the less the spread of steps adds. For r = 12, trend 768 gives
        // 3328 >> 9 = 6, trend 1024 gives 0, and 512 or less gives the full 12.
        s.dis2_term = static_cast<int16_t>(imin(r, (r * (1024 - s.trend) + 256) >> 9));
    }
    const int32_t base = wrap_add(wrap(p.stable_dwh_ratio, s.dwh_term, 1), m);
    const int32_t s2 = wrap(s.dis2_term, p.stable_dis2_ratio, 1);
    s.thr_x =
        static_cast<int16_t>(wrap_add(wrap_add(s2, wrap(p.stable_dis1_ratio, s.dis1_x, 1)), base));
    const int32_t y_sum = wrap_add(wrap_add(s2, wrap(p.stable_dis1_ratio, s.dis1_y, 1)), base);
    // The y threshold is the same kind of sum scaled by a percentage: 20 at ratio 80 gives 17000
    // >> 10 = 16.
    s.thr_y = static_cast<int16_t>(wrap_add(wrap(y_sum, p.stable_shpyx_ratio, 10), 1000) >> 10);
    // One axis is enough, but its flag and its distance must point the same way. trend_flags has
    // to run before this.
    s.trend_met = (s.trend_xpos && s.net_x >= s.thr_x) || (s.trend_xneg && -s.net_x >= s.thr_x) ||
                  (s.trend_ypos && s.net_y >= s.thr_y) || (s.trend_yneg && -s.net_y >= s.thr_y);
    return m;
}

void decide(TRACKED_TARGET &target, const STABLE_STATS &s, int32_t m) {
    // Too little motion on both axes settles nothing; the target keeps its status and can be
    // judged again.
    if ((iabs(s.net_x) < m && iabs(s.net_y) < m) ||
        (iabs(s.net_x) < s.dont_x && iabs(s.net_y) < s.dont_y)) {
        return;
    }
    // It has moved far enough, yet in no consistent direction, so it is ended. A target with a
    // trend that is still short of its threshold just waits.
    if (!s.trend_xpos && !s.trend_xneg && !s.trend_ypos && !s.trend_yneg) {
        end_target(target);
        return;
    }
    if (s.trend_met != 0) {
        target.status |= status::kSteady;
    }
}

// Targets whose recent regions carry the detector's mark become steady
// once they have moved the minimum distance.
void head_rule(TRACKED_TARGET &target, const MOTION_TRACK_DATA &t, const TRACKER_PARAM &p) {
    // The point count also guarantees that the loop below reads existing points.
    if (p.head_trend == 0 || valid_points(target) < p.head_pos_frmcnt) {
        return;
    }
    const QPOINT a = point_back(target, 0).center;
    const QPOINT b = t.first_point.center;
    if (iabs(a.x - b.x) < p.stable_min_distance && iabs(a.y - b.y) < p.stable_min_distance) {
        return;
    }
    int32_t marked = 0;
    for (int32_t i = 0; i < p.head_pos_frmcnt; ++i) {
        marked += point_back(target, i).region_byte != 0 ? 1 : 0;
    }
    if (marked >= p.head_valid_frmcnt) {
        target.status |= status::kSteady;
    }
}

} // namespace

void judge_steady_target(MOTION_TRACKER &m, TRACKED_TARGET &target) {
    const TRACKER_PARAM &p = *m.param;
    // The slot number comes from pointer distance, so target must be an element of the tracker's
    // own slot array.
    MOTION_TRACK_DATA &t = track_of(m, static_cast<int32_t>(&target - targets_of(m).slots));
    const TRAJECTORY_POINT &newest = point_back(target, 0);
    const int32_t age = iabs(static_cast<int32_t>(newest.time - t.first_point.time));
    if (age > p.stable_max_time) {
        end_target(target);
        return;
    }
    const int32_t n = imin(valid_points(target), p.stable_valid_frmcnt);
    int32_t obs = 0;
    for (int32_t i = 0; i < n; ++i) {
        obs += (point_back(target, i).flags & status::kUpdateMask) == status::kFromRegion ? 1 : 0;
    }
    // Two tests on the recent window: with ratio 60 and 10 points, 5 from regions end the target,
    // 6 to 9 postpone the judgement, and 10 let it go on.
    if (int64_t{p.stable_valid_ratio} * n > int64_t{100} * obs) {
        end_target(target);
        return;
    }
    if (obs != n) {
        return;
    }
    if (valid_points(target) > 1 && observed_point(newest)) {
        accumulate(target, t, p.traject_use_bottom);
        STABLE_STATS &s = t.stable_stats;
        if (s.pairs > 0) {
            derive(s, p, reference(newest, p.traject_use_bottom),
                   reference(t.first_point, p.traject_use_bottom), age);
            // thresholds runs before the body of decide and fills the flags and limits that decide
            // reads through the same s.
            decide(target, s, thresholds(s, p));
        }
    }
    head_rule(target, t, p);
}

} // namespace dtca
