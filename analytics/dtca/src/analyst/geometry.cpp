/*
 * Measures a tracked target by walking its trajectory backwards from the newest point, age 0, and
 * tests it against the per-rule bits of a zone mask. Speed and area are plain averages over a few
 * recent points. Direction sorts fast points into angular bands and lets the fullest band decide,
 * falling back to centre displacement when none was fast. The zone test either checks a few
 * outline points or counts the target's labelled pixels, and both routes read the mask through
 * mask_has, which treats points off the image as outside.
 */
#include "analyst/geometry.h"

#include <cmath>

#include "engine/float_int.h"

namespace dtca {

int32_t isacoordant_angle_range(int32_t a, int32_t b, int32_t tolerance) {
    int32_t d = b - a;
    if (d < 0) {
        d += 360;
    } else if (d > 360) {
        d -= 360;
    }
    // The shorter way round is the one compared: 350 and 10 give d = -340, then 20 after the wrap,
    // while 10 and 350 give 340, then 360 - 340 = 20.
    if (d > 180) {
        d = 360 - d;
    }
    return d <= tolerance ? 1 : 0;
}

void set_bit_value(int32_t index, uint32_t *word) {
    // The range check matters because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined; such an index leaves the word unchanged.
    if (index >= 0 && index < 32) {
        *word |= 1u << index;
    }
}

int32_t get_object_velocity(TRACKED_TARGET &target, int32_t n) {
    const int32_t m = valid_points(target);
    // With enough history the five oldest valid points are kept out of the average; a short track
    // uses what it has. For n = 0, 10 valid points give cap 5 and ages 0 to 5, while 4 valid
    // points give cap 3 and ages 0 to 3. No valid points give cap -1, so the function returns 0
    // before dividing.
    const int32_t cap = m - 5 >= 1 ? m - 5 : m - 1;
    const int32_t last = n + 5 < cap ? n + 5 : cap;
    if (n > last) {
        return 0;
    }
    int64_t sum = 0;
    for (int32_t a = n; a <= last; ++a) {
        sum += point_back(target, a).actual_speed;
    }
    return static_cast<int32_t>(sum / (last - n + 1));
}

int32_t get_object_actual_area(TRACKED_TARGET &target) {
    const int32_t k = target.traject_count < 5 ? target.traject_count : 5;
    if (k < 1) {
        return 0;
    }
    int64_t sum = 0;
    for (int32_t a = 0; a < k; ++a) {
        sum += point_back(target, a).actual_area;
    }
    return static_cast<int32_t>(sum / k);
}

int32_t compute_points_in_zone(const TRACKED_TARGET &target, const TRAJECTORY_POINT &point,
                               const GRAYIMAGE4U &mask, const GRAYIMAGE *labels, int32_t r) {
    if (!observed(target.status)) {
        return 0;
    }
    QPOINT poly[8];
    compute_target_polygon(target, point, labels, poly);
    // The range stays empty for a target that is neither vehicle nor human, so its count is 0 and
    // point_mode_inside tests such a target by its rectangle instead.
    int32_t first = 0, last = 0;
    if (target.class_type == target_class::kVehicle) {
        last = 8;
    } else if (target.class_type == target_class::kHuman) {
        first = 2; // the two ground points on the bottom edge
        last = 4;
    }
    int32_t count = 0;
    for (int32_t i = first; i < last; ++i) {
        count += mask_has(mask, poly[i].x, poly[i].y, r) ? 1 : 0;
    }
    return count;
}

namespace {

bool point_mode_inside(TRACKED_TARGET &target, const TRAJECTORY_POINT &p, const GRAYIMAGE4U &mask,
                       const GRAYIMAGE *labels, int32_t r, const ZoneTest &test) {
    if (test.use_bottom == 0) {
        return mask_has(mask, p.center.x, p.center.y, r);
    }
    const int32_t inside = compute_points_in_zone(target, p, mask, labels, r);
    if (target.class_type == target_class::kVehicle) {
        // Converts points out of eight to a truncated percentage: 5 inside give 500 >> 3 = 62,
        // which meets a ratio of 60 but not 63.
        const int32_t pct = (inside * 100) >> 3;
        return test.ratio == 100 ? pct == 100 : pct >= test.ratio;
    }
    if (target.class_type == target_class::kHuman) {
        // A human has two ground points, so a ratio of 100 asks for both and each other ratio is
        // met by one.
        return test.ratio == 100 ? inside == 2 : inside >= 1;
    }
    return mask_has(mask, (p.rect.left + p.rect.right) >> 1, p.rect.bottom, r);
}

// Counts the target's region pixels inside the zone; -1 when no corner of
// its rectangle is inside, which rules the target out.
int32_t zone_pixel_count(const TRACKED_TARGET &target, const TRAJECTORY_POINT &p,
                         const GRAYIMAGE4U &mask, const GRAYIMAGE *labels, int32_t r) {
    const QRECT &b = p.rect;
    if (target.region_set == nullptr || labels == nullptr) {
        return -1;
    }
    // Rejecting on the four corners first avoids scanning the rectangle. The price is that a zone
    // lying wholly between the corners does not count as touched.
    if (!mask_has(mask, b.left, b.top, r) && !mask_has(mask, b.right, b.top, r) &&
        !mask_has(mask, b.left, b.bottom, r) && !mask_has(mask, b.right, b.bottom, r)) {
        return -1;
    }
    const uint8_t label =
        target.region_set->region[target.region_index & (BGFG_REGION_SLOTS - 1)].label;
    // The same index serves the label image, so labels must have the mask's width for its rows to
    // line up; limit keeps the read inside the label buffer.
    const int32_t stride = mask.width;
    const int32_t limit = labels->width * labels->height;
    int32_t count = 0;
    for (int32_t y = b.top < 0 ? 0 : b.top; y < b.bottom && y < mask.height; ++y) {
        for (int32_t x = b.left < 0 ? 0 : b.left; x < b.right && x < mask.width; ++x) {
            const int32_t at = y * stride + x;
            if (at < limit && labels->data[at] == label && mask_has(mask, x, y, r)) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

int32_t zone_object_effective(TRACKED_TARGET &target, const GRAYIMAGE4U &mask,
                              const GRAYIMAGE *labels, int32_t r, const ZoneTest &test) {
    if (target.traject_count < 1) {
        return 0;
    }
    const TRAJECTORY_POINT &p = point_back(target, 0);
    if (test.delicacy == 0) {
        return point_mode_inside(target, p, mask, labels, r, test) ? 1 : 0;
    }
    const int32_t count = zone_pixel_count(target, p, mask, labels, r);
    // A ruled-out target scores below zero so that it fails even at ratio 0, where a count of 0
    // would pass. Otherwise the test is ratio * size <= count * 100: at ratio 50 a target of size
    // 400 needs 200 pixels. The products are 64-bit to avoid overflow.
    const int64_t score = count < 0 ? -100 : static_cast<int64_t>(count) * 100;
    if (test.use_count != 0 && count >= test.min_count) {
        return 1;
    }
    return static_cast<int64_t>(test.ratio) * p.size <= score ? 1 : 0;
}

namespace {

int32_t band_of(int32_t d) {
    if ((d >= 0 && d <= 45) || (d >= 315 && d <= 359)) {
        return kBandForward;
    }
    if (d >= 136 && d <= 224) {
        return kBandBackward;
    }
    return kBandSide;
}

struct Part {
    int32_t count = 0;
    int32_t sum = 0;
};

// Direction from the displacement over the last points, for a target that
// never moved fast enough to trust its per-point directions.
int32_t displacement_direction(TRACKED_TARGET &target, int32_t n) {
    const int32_t m = valid_points(target);
    const int32_t far = m - 8 > 0 ? m - 8 : m - 1;
    const QPOINT a = point_back(target, n).center;
    int32_t age = n + 7 < far ? n + 7 : far;
    // Steps back seven points at a time until the centre differs from the newest one considered,
    // so that a pause does not hide earlier motion. Age is capped at far, which ends the loop for
    // a target that never moved.
    while (point_back(target, age).center.x == a.x && point_back(target, age).center.y == a.y &&
           age < far) {
        age = age + 7 < far ? age + 7 : far;
    }
    const QPOINT b = point_back(target, age).center;
    const float dy = static_cast<float>(a.y - b.y);
    const float dx = static_cast<float>(a.x - b.x);
    int32_t angle = engine::saturate_to_i32(std::atan(dy / dx) * 57.29578f + 0.5f);
    if (angle < 0) {
        angle += 360;
    }
    return angle;
}

} // namespace

int32_t get_object_direction(TRACKED_TARGET &target, int32_t n, int32_t *out) {
    const int32_t m = valid_points(target);
    Part back, side_low, side_high, fwd_low, fwd_high;
    int32_t k = 0, total = 0, largest = INT32_MIN, smallest = INT32_MAX, last_band = 0;
    // Ages run from new to old, so after the loop last_band is the band of the oldest point
    // sampled. Slow points are skipped without using up one of the eight samples.
    for (int32_t a = n; a < m && k < 8; ++a) {
        const TRAJECTORY_POINT &p = point_back(target, a);
        if (p.actual_speed <= 10) {
            continue;
        }
        const int32_t d = p.direction;
        ++k;
        total += d;
        largest = d > largest ? d : largest;
        smallest = d < smallest ? d : smallest;
        last_band = band_of(d);
        // Forward and side are each split in two halves because their angles cannot be averaged
        // directly: 10 and 350 would give 180, and so would 90 and 270.
        Part &part = last_band == kBandBackward
                         ? back
                         : (last_band == kBandForward ? (d <= 45 ? fwd_low : fwd_high)
                                                      : (d <= 135 ? side_low : side_high));
        part.count += 1;
        part.sum += d;
    }
    if (k == 0) {
        *out = displacement_direction(target, n);
        return band_of(*out);
    }
    // From four samples on, the largest and smallest are dropped: 80, 90, 100 and 200 give (470 -
    // 200 - 80) / 2 = 95. This mean is used only when no band wins, as when forward and backward
    // tie ahead of side.
    const int32_t mean = k >= 4 ? (total - largest - smallest) / (k - 2) : total / k;
    const int32_t count0 = back.count;
    const int32_t count2 = fwd_low.count + fwd_high.count;
    // Just the fuller side half competes, so left and right motion do not add up to a side
    // majority.
    const Part &side = side_low.count > side_high.count ? side_low : side_high;
    const int32_t count1 = side.count;
    if (count0 > count2 && count0 > count1) {
        *out = back.sum / count0;
        return kBandBackward;
    }
    if (count2 > count1 && count2 > count0) {
        // Fold the smaller part across 0 degrees onto the larger one.
        const bool fold_high = fwd_high.count < fwd_low.count;
        // Folding d gives 360 - d. With 10 and 20 kept and 350 folded, the result is (30 + 360 -
        // 350) / 3 = 13; with 340 and 350 kept and 10 folded it is (690 + 360 - 10) / 3 = 346.
        const Part &kept = fold_high ? fwd_low : fwd_high;
        const Part &folded = fold_high ? fwd_high : fwd_low;
        *out = (kept.sum + 360 * folded.count - folded.sum) / count2;
        return kBandForward;
    }
    if (count1 >= count2 && count1 >= count0 && count1 > 0) {
        *out = side.sum / count1;
        return kBandSide;
    }
    *out = mean;
    return last_band;
}

} // namespace dtca
