// The built-in camera-geometry calibration: without camera values a fixed
// test calibration of three 20-unit lines at the image centre; with them
// two upright lines of the camera's height below the horizon, the horizon
// and tilt solved from a reference target when one is given.
#include <cmath>

#include "engine/engine.h"
#include "engine/float_int.h"

namespace dtca {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kMinViewDistance = 500;

// An absent camera value counts as 0.
int32_t camera_value(int32_t v) { return v == kSceneKeepText ? 0 : v; }

QCV_LINE line(int32_t xs, int32_t ys, int32_t xe, int32_t ye) {
    return QCV_LINE{static_cast<int16_t>(xs), static_cast<int16_t>(ys), static_cast<int16_t>(xe),
                    static_cast<int16_t>(ye)};
}

void one_zone(CLBRVANA_PARAM *c, int32_t width, int32_t height) {
    CLBRVANA_Clear(c);
    c->algcfg = 0;
    c->dim_w = width;
    c->dim_h = height;
    c->zone_count = 1;
    c->zone[0].type = 0;
    c->zone[0].region.count = 0;
}

void add_line(CLBR_FDLINES &lines, int32_t type, QCV_LINE l, int32_t length) {
    lines.line[lines.count] = CLBR_FDLINE{type, l, length};
    lines.count += 1;
}

void test_calibration(CLBRVANA_PARAM *c, int32_t w, int32_t h) {
    one_zone(c, w, h);
    CLBR_FDLINES &lines = c->zone[0].measure.fdlines;
    for (int32_t k = 0; k < 3; ++k) {
        add_line(lines, CLBR_FDLINE_SEGMENT,
                 line(w / 2 - 10, h / 2 + 10 * k, w / 2 + 10, h / 2 + 10 * k), 20);
    }
}

// Solves the tilt from a reference target of known height whose head and
// foot rows are given; returns the horizon row, or cy when the rows give no
// solution (the camera values then stay as configured).
int32_t solve_reference(DTCAVANA_CAMERA &cam, int32_t height) {
    const double cy = height / 2;
    const double fov = camera_value(cam.cam_fov_vert);
    const double head = camera_value(cam.reftgt_pos_hy);
    const double foot = camera_value(cam.reftgt_pos_fy);
    if (fov == 0.0 || head == foot) {
        return static_cast<int32_t>(cy);
    }
    const double f = cy / std::tan(fov * kPi / 180.0 * 0.5);
    const double hc = camera_value(cam.cam_height);
    const double a1 = std::atan((foot - cy) / f);
    const double a2 = std::atan((head - cy) / f);
    const double r = (hc - camera_value(cam.reftgt_height)) / hc;
    const double t = std::tan(a1 - a2);
    const double k = r - 1.0;
    const double d = k * k - 4.0 * r * t * t;
    if (!(d >= 0.0)) {
        return static_cast<int32_t>(cy);
    }
    const double tilt = std::atan((-k - std::sqrt(d)) / (2.0 * t)) - a2;
    const double distance = hc * std::tan(kPi / 2.0 - (a1 + tilt));
    const double horizon = cy - std::trunc(f * std::tan(tilt));
    if (!std::isfinite(tilt) || !std::isfinite(distance) || !std::isfinite(horizon)) {
        return static_cast<int32_t>(cy);
    }
    const int32_t view = engine::saturate_to_i32(distance);
    cam.view_dis_max = view < kMinViewDistance ? kMinViewDistance : view;
    cam.cam_tilt_ang = engine::saturate_to_i32(tilt * 180.0 / kPi + 0.5);
    return engine::saturate_to_i32(horizon);
}

} // namespace

void build_camera_calibration(DTCASCN *scene, int32_t w, int32_t h) {
    DTCAVANA_ADVANCE &advance = scene->dtca->advance;
    DTCAVANA_CAMERA &cam = advance.camera;
    CLBRVANA_PARAM *c = scene->clbr;
    if (advance.enable == 0 || camera_value(cam.use_caminfo) == 0 ||
        camera_value(cam.cam_height) < 1) {
        test_calibration(c, w, h);
        CLBRVANA_Calculate(c, 0);
        return;
    }
    const int32_t horizon = camera_value(cam.reftgt_height) != 0 ? solve_reference(cam, h) : h / 2;
    one_zone(c, w, h);
    CLBR_FDLINES &lines = c->zone[0].measure.fdlines;
    add_line(lines, CLBR_FDLINE_UPRIGHT, line(w / 2, horizon, w / 2, horizon + h / 8),
             cam.cam_height);
    add_line(lines, CLBR_FDLINE_UPRIGHT, line(w / 2, horizon, w / 2, horizon + h / 8 + h / 4),
             cam.cam_height);
    CLBRVANA_Calculate(c, 0);
}

} // namespace dtca
