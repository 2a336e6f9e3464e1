#include "tracking/line_crossing.h"

#include <cmath>

namespace tracking {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kVerticalSlope = 1e-6f; // never read: vertical lines use x only

} // namespace

LINE_PARAS get_line_paras(QPOINT p1, QPOINT p2) {
    LINE_PARAS l{kVerticalSlope, static_cast<float>(p1.x), 90.0f, true};
    if (p1.x != p2.x) {
        l.vertical = false;
        l.slope = static_cast<float>(p1.y - p2.y) / static_cast<float>(p1.x - p2.x);
        l.intercept = static_cast<float>(p1.y) - l.slope * static_cast<float>(p1.x);
        float theta = std::atan(l.slope);
        if (theta < 0.0f) {
            theta += kPi;
        }
        l.angle = theta * 180.0f / kPi;
    }
    return l;
}

float line_side(const LINE_PARAS &l, int32_t x, int32_t y) {
    const auto fx = static_cast<float>(x);
    return l.vertical ? fx - l.intercept : static_cast<float>(y) - l.slope * fx - l.intercept;
}

int32_t tripwire_needed_points(int32_t length, int32_t valid_ratio) {
    const float q = static_cast<float>(valid_ratio) / 100.0f;
    return static_cast<int32_t>(static_cast<float>(length) * q);
}

bool direction_allowed(float line_angle, int32_t angle, int32_t before, int32_t after) {
    const auto a = static_cast<float>(angle);
    const bool inside = line_angle <= a && a < line_angle + 180.0f;
    const int32_t wanted_before = (line_angle < 90.0f) == inside ? -1 : 1;
    return before == wanted_before && after == -wanted_before;
}

} // namespace tracking
