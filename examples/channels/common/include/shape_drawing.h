// Rule shapes drawn into a picture: zones as outlines, counting lines as
// lines with a tick on the side they count towards, mapped from the frame
// the rules are drawn in to the picture's own coordinates.
#ifndef EXAMPLES_CHANNELS_SHAPE_DRAWING_H
#define EXAMPLES_CHANNELS_SHAPE_DRAWING_H

#include <cmath>
#include <cstdint>

#include "picture.h"
#include "qcv_geometry.h"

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

} // namespace examples

#endif
