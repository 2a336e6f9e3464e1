// The rules of a behaviour-analysis rule set drawn into a picture: zones as
// outlines, tripwires as lines with a tick on the side they count towards,
// in the picture's own coordinates.
#ifndef EXAMPLES_CHANNELS_RULE_DRAWING_H
#define EXAMPLES_CHANNELS_RULE_DRAWING_H

#include <cmath>
#include <cstdint>

#include "oqe_dtca_param.h"
#include "picture.h"

namespace examples {

// Maps points of a dim_w x dim_h frame into a picture.
class FrameScale {
public:
    FrameScale(int32_t dim_w, int32_t dim_h, const Picture &pic)
        : from_w_(dim_w > 0 ? dim_w : pic.width()),
          from_h_(dim_h > 0 ? dim_h : pic.height()),
          to_w_(pic.width()),
          to_h_(pic.height()) {}
    int32_t x(int32_t v) const { return static_cast<int32_t>(int64_t{v} * to_w_ / from_w_); }
    int32_t y(int32_t v) const { return static_cast<int32_t>(int64_t{v} * to_h_ / from_h_); }

private:
    int32_t from_w_, from_h_, to_w_, to_h_;
};

inline void draw_zone(Picture &pic, const FrameScale &s, const QCV_POLYGON &zone) {
    const int32_t n = zone.count < 0 ? 0 : (zone.count > 32 ? 32 : zone.count);
    int32_t xy[2 * 32];
    for (int32_t i = 0; i < n; ++i) {
        xy[2 * i] = s.x(zone.point[i].x);
        xy[2 * i + 1] = s.y(zone.point[i].y);
    }
    pic.polygon(xy, n, colours::kRule);
}

// A line and, from its middle, a tick 8 pixels long pointing along the
// crossing direction that counts (degrees, 0 rightward, 90 downward);
// a line that counts both ways gets ticks both ways.
inline void draw_wire(Picture &pic, const FrameScale &s, const QCV_LINE &l, int32_t angle,
                      bool both_ways) {
    constexpr double kTick = 8, kPi = 3.14159265358979323846;
    const int32_t xs = s.x(l.xs), ys = s.y(l.ys), xe = s.x(l.xe), ye = s.y(l.ye);
    pic.line(xs, ys, xe, ye, colours::kRule);
    const int32_t mx = (xs + xe) / 2, my = (ys + ye) / 2;
    const int32_t dx = static_cast<int32_t>(std::lround(kTick * std::cos(angle * kPi / 180)));
    const int32_t dy = static_cast<int32_t>(std::lround(kTick * std::sin(angle * kPi / 180)));
    pic.line(mx, my, mx + dx, my + dy, colours::kRule);
    if (both_ways) pic.line(mx, my, mx - dx, my - dy, colours::kRule);
}

inline void draw_rules(Picture &pic, const OQE_DTCA_PARAM &p) {
    const FrameScale s(p.dim_w, p.dim_h, pic);
    const int32_t n = p.rule_count < 0 ? 0 : (p.rule_count > 32 ? 32 : p.rule_count);
    for (int32_t i = 0; i < n; ++i) {
        const OQE_DTCA_RULE &r = p.rules[i];
        if (r.enable == 0) continue;
        const OQE_DTCA_RULE_PARAM &q = r.param;
        switch (r.type) {
            case OQE_DTCA_PERIMETER:
                draw_zone(pic, s, q.perimeter.region);
                break;
            case OQE_DTCA_LOITER:
                draw_zone(pic, s, q.loiter.region);
                break;
            case OQE_DTCA_CONVERSE:
                draw_zone(pic, s, q.converse.region);
                break;
            case OQE_DTCA_TRIPWIRE:
                draw_wire(pic, s, q.tripwire.line, q.tripwire.angle, q.tripwire.bidir != 0);
                break;
            case OQE_DTCA_MTRIPWIRE:
                draw_wire(pic, s, q.mtripwire.line1, q.mtripwire.angle1, false);
                draw_wire(pic, s, q.mtripwire.line2, q.mtripwire.angle2, false);
                break;
            default:
                break;
        }
    }
}

} // namespace examples

#endif
