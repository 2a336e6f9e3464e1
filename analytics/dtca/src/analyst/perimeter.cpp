// Perimeter analyst: flags targets inside a perimeter rule's zone that meet
// the rule's class, size, time, distance, speed, acceleration and direction
// constraints, optionally checked against the camera geometry.
#include <cmath>
#include <cstdlib>

#include "analyst/analyst.h"
#include "analyst/geometry.h"
#include "engine/float_int.h"

namespace dtca {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kPositionPoints = 6;
constexpr int32_t kPositionNeeded = 4;

double tan_deg(double deg) { return std::tan(deg * kPi / 180.0); }
double atan_deg(double v) { return std::atan(v) * 180.0 / kPi; }

// Row offset from the image centre (down positive) of a point c below the
// camera at ground distance d.
double calc_pos_from_dis(double c, double tilt, double d, double f) {
    // The angle down to the point, atan(c / d), less the camera's tilt, is projected through the
    // focal length f in pixels. With c equal to d the angle is 45 degrees: a tilt of 45 puts the
    // point on the centre row, a tilt of 30 about 0.27 * f below it.
    return f * tan_deg(atan_deg(c / d) - tilt);
}

// Rows are summed in 64 bits: the scene's camera values are not bounded.
int32_t clamp_row(int64_t v, int32_t h) {
    return static_cast<int32_t>(v < 0 ? 0 : (v > h - 1 ? h - 1 : v));
}

// Turns the camera geometry into three limits for position_ok: the lowest row a target's top edge
// may have, the highest row its bottom edge may have, and its least height in rows. The field of
// view must not be 0, which config_perimeter_analyst_i ensures.
void derive_position_rows(PERIMETER_PARAM *p, int32_t height) {
    CAMERA_VALUES &c = p->camera;
    const int32_t half = height / 2;
    const int64_t tol = int64_t{half} * c.tolerance_rat / 100;
    const double h = c.cam_height, hmin = c.tgt_height_min, tilt = c.cam_tilt_ang;
    // Focal length in pixels: a height of 480 and a vertical view of 90 degrees give 240 / tan(45)
    // = 240.
    const double f = half / tan_deg(c.cam_fov_vert / 2.0);
    int64_t top = height - 1;
    if (c.tgt_height_min > 0) {
        // The nearest visible ground lies on the ray through the bottom edge of the image. The
        // head of a target of minimum height standing there gives the lowest row allowed for a top
        // edge.
        const double dnear = h * tan_deg(90.0 - (tilt + atan_deg(half / f)));
        top = engine::saturate_to_i32(half + calc_pos_from_dis(h - hmin, tilt, dnear, f));
        const int32_t near_round = engine::saturate_to_i32(dnear + 0.5);
        // A viewing limit closer than the nearest visible ground would describe a range outside
        // the picture, so it is raised to that distance.
        if (c.view_dis_max != 0 && c.view_dis_max < near_round) {
            c.view_dis_max = near_round;
        }
    }
    int64_t bottom = 0;
    int32_t min_height = 0;
    if (c.view_dis_max > 0) {
        // At the far limit g is the row offset of the feet and t that of the head, so g - t is the
        // smallest height expected. With 40 rows between them and a tolerance of 10 percent, the
        // least height is 40 * 90 / 100 = 36.
        const double g = calc_pos_from_dis(h, tilt, c.view_dis_max, f);
        const double t = calc_pos_from_dis(h - hmin, tilt, c.view_dis_max, f);
        const int64_t far_top = engine::saturate_to_i32(half + t);
        top = far_top > top ? far_top : top;
        bottom = engine::saturate_to_i32(half + g);
        const int64_t scaled =
            int64_t{engine::saturate_to_i32(g - t)} * (100 - int64_t{c.tolerance_rat}) / 100;
        min_height = engine::saturate_to_i32(static_cast<double>(scaled));
    } else {
        // Without a viewing limit the ground reaches to the horizon, which lies tan(tilt) * f rows
        // above the centre; at tilt 0 it is the centre row itself. No least height follows, so
        // min_height stays 0.
        const int64_t horizon = half - int64_t{engine::saturate_to_i32(tan_deg(tilt) * f)};
        top = horizon > top ? horizon : top;
        bottom = horizon;
    }
    // The tolerance loosens both limits, moving the top limit down and the bottom limit up, before
    // they are clamped to the image.
    p->posinfo_top_row = clamp_row(top + tol, height);
    p->posinfo_bottom_row = clamp_row(bottom - tol, height);
    p->posinfo_min_height = min_height;
}

bool position_ok(TRACKED_TARGET &t, const PERIMETER_PARAM &p) {
    if (p.camera.use_posinfo == 0) {
        return true;
    }
    // Judges up to six recent points and needs four that fit, so one or two bad boxes are
    // forgiven, but a target with fewer than four valid points fails.
    const int32_t n = valid_points(t) < kPositionPoints ? valid_points(t) : kPositionPoints;
    int32_t count = 0;
    for (int32_t a = 0; a < n; ++a) {
        const QRECT &b = point_back(t, a).rect;
        count += (b.top <= p.posinfo_top_row && b.bottom >= p.posinfo_bottom_row &&
                  b.bottom + 1 - b.top >= p.posinfo_min_height)
                     ? 1
                     : 0;
    }
    return count >= kPositionNeeded;
}

bool velocity_ok(TRACKED_TARGET &t, const DTCAVANA_INTERVAL &range) {
    const int32_t v = get_object_velocity(t, 0);
    const bool unbounded = range.maximum == -1;
    // With forbidden set, speeds inside the range match; otherwise those outside it do. For a
    // range of 10 to 20, a speed of 15 matches in the first case and 25 in the second. A maximum
    // of -1 leaves the range open upwards.
    if (range.forbidden != 0) {
        return range.minimum <= v && (unbounded || v <= range.maximum);
    }
    return v < range.minimum || (!unbounded && v > range.maximum);
}

bool accel_ok(int32_t a, const DTCAVANA_ACCEL &range) {
    switch (range.mode) {
        case 0:
            // Widening to 64 bits first keeps the negation in modes 0 and 2 defined for the
            // smallest 32-bit value.
            return std::abs(static_cast<int64_t>(a)) >= range.th_val;
        case 1:
            return a >= range.th_val;
        case 2:
            return -static_cast<int64_t>(a) >= range.th_val;
        default:
            return false;
    }
}

bool direction_ok(TRACKED_TARGET &t, const DTCAVANA_INTERVAL &range) {
    int32_t d = 0;
    get_object_direction(t, 0, &d);
    const int32_t lo = range.minimum, hi = range.maximum;
    // A minimum above the maximum describes a range through 0 degrees: from 315 to 45, both 350
    // and 20 are inside and 100 is outside.
    const bool in = lo <= hi ? (lo <= d && d <= hi) : ((lo <= d && d <= 360) || (0 <= d && d < hi));
    return range.forbidden != 0 ? in : !in;
}

struct PerimeterCheck {
    PERIMETER_ANALYST *a;
    TRACKED_TARGET &t;
    PERIMETER_TARGET_DATA &d;
    int32_t r;
};

bool constraints_hold(const PerimeterCheck &c, const DTCAVANA_PERIMETER &rule) {
    const TRAJECTORY_POINT &n = point_back(c.t, 0);
    const int32_t time_min = c.a->frames->time[c.r];
    if (time_min > 0 && static_cast<int64_t>(n.time) - c.d.start_time < time_min) {
        return false;
    }
    if (rule.dist_min > 0) {
        const CLBRVANA_PARAM *clbr = c.a->param->scene->clbr;
        const QCV_LINE line{c.d.start_point.x, c.d.start_point.y, n.center.x, n.center.y};
        int32_t length = 0;
        // The greatest distance from the start point is kept, so a target that has once gone far
        // enough still passes after turning back. A failed measurement, or a scene without
        // calibration, leaves the earlier maximum in place.
        if (clbr != nullptr && FDEPTH_get_line_length(clbr, &line, 0, &length) == 0) {
            c.d.max_distance = length > c.d.max_distance ? length : c.d.max_distance;
        }
        if (c.d.max_distance < rule.dist_min) {
            return false;
        }
    }
    if (rule.constrain_velocity != 0 && !velocity_ok(c.t, rule.velocity_range)) {
        return false;
    }
    if (rule.constrain_accel != 0 && !accel_ok(n.actual_accel, rule.accel_range)) {
        return false;
    }
    return rule.constrain_direction == 0 || direction_ok(c.t, rule.direction_range);
}

void check_rule(const PerimeterCheck &c, const DTCAVANA_RULE &rule) {
    const PERIMETER_PARAM &p = *c.a->param;
    const DTCAVANA_PERIMETER &pr = rule.param.perimeter;
    const ZoneTest zone{p.PERIMETER_USE_BOTTOM, p.PERIMETER_DELICACY, p.PERIMETER_INTRUSION_RATIO,
                        0, 0};
    if (zone_object_effective(c.t, p.scene->dtca->rule_mask, label_image(c.a->result), c.r, zone) ==
            0 ||
        (pr.mode & 1) == 0) {
        return;
    }
    bool class_ok = true;
    if (pr.type_constrain != 0) {
        // The class must be accepted in an unbroken run: a single refusal sets the count back to
        // 0, unlike a vote that could absorb it.
        c.d.class_count =
            class_accepted(c.t, pr.type_human, pr.type_vehicle) ? c.d.class_count + 1 : 0;
        class_ok = c.d.class_count >= p.PERIMETER_TYPE_NUM;
    }
    const bool size_ok =
        size_in_range(c.t, p.object_area_ratio, pr.size_constrain, pr.size_min, pr.size_max);
    const bool place_ok = position_ok(c.t, p);
    if (p.PERIMETER_USE_MTREND != 0 && (c.t.status & status::kSteady) == 0) {
        return;
    }
    // constraints_hold comes last, so the distance is measured only on frames where the cheaper
    // class, size and position tests have passed.
    if (!class_ok || !size_ok || !place_ok || !constraints_hold(c, pr)) {
        return;
    }
    c.t.rule_flags[c.r] |= event_bit::kPerimeter;
    c.t.alarm_level = rule.level;
}

} // namespace

// A field of view of 0 gives no focal length: the rows are then left as
// they are and the position test is not used.
void config_perimeter_analyst_i(PERIMETER_ANALYST *a, PERIMETER_PARAM *p) {
    // The result must already be attached to the analyst, since its image height is read here when
    // position checking is on.
    a->param = p;
    if (p->camera.use_posinfo == 0) {
        return;
    }
    // A height below 2 would make half the height 0, and with it the focal length that
    // derive_position_rows divides by.
    if (p->camera.cam_fov_vert == 0 || a->result->height < 2) {
        p->camera.use_posinfo = 0;
        return;
    }
    derive_position_rows(p, a->result->height);
}

int32_t process_perimeter_analyst_i(PERIMETER_ANALYST *a) {
    const DTCASCN *scene = a->param->scene;
    const int32_t rules = scene_rule_count(scene);
    for (TRACKED_TARGET &t : a->result->targets.slots) {
        if (!confirmed_unlatched(t) || !observed(t.status) || t.traject_count < 1) {
            continue;
        }
        PERIMETER_TARGET_DATA &d = get_perimeter_tardat(analyst_data(t))[0];
        // A start_time of 0 marks a target not yet seeded. Its start is taken from the oldest
        // point still stored, not the current one, so time and distance also cover the track
        // before this analyst first handled it.
        if (d.start_time == 0) {
            const TRAJECTORY_POINT &oldest =
                t.traject_count < kTrajectoryRing
                    ? t.trajectory[0]
                    : t.trajectory[static_cast<uint32_t>(t.traject_count) & (kTrajectoryRing - 1)];
            d.start_point = oldest.center;
            d.start_time = oldest.time;
        }
        for (int32_t r = 0; r < rules; ++r) {
            const DTCAVANA_RULE &rule = scene->dtca->rule[r];
            if (rule.enable != 0 && rule.type == DTCAVANA_TYPE_PERIMETER) {
                check_rule(PerimeterCheck{a, t, d, r}, rule);
            }
        }
    }
    return 1;
}

} // namespace dtca
