// The best processing size for a sensor, a lens, a distance and a target.
#include <cmath>
#include <cstdio>
#include <limits>

#include "oqe_best_resolution.h"

namespace oqehcnt {
namespace {

// One row of the lens table: the format in inches is the lookup key, and the width in millimetres
// goes into the field-of-view formula.
struct Sensor {
    float format; // inches
    float width;  // mm
};

// clang-format off
constexpr Sensor kSensors[] = {
    {0.25f, 3.2f},     {0.27778f, 4.0f},  {0.3125f, 4.536f}, {0.33333f, 4.8f},
    {0.37037f, 5.27f}, {0.4f, 5.76f},     {0.43478f, 6.16f}, {0.5f, 6.4f},
    {0.55556f, 7.176f}, {0.58824f, 7.6f}, {0.625f, 8.08f},   {0.66667f, 8.8f},
    {1.0f, 12.8f},
};
// clang-format on

constexpr double kFormatTolerance = 0.001; // inches
constexpr float kSixteenByNine = 1.7777778f;
constexpr float kAspectTolerance = 0.001f;

struct Size {
    int32_t width, height;
};

// 16:9, largest first.
constexpr Size kLadder[] = {{1920, 1080}, {1280, 720}, {960, 540}, {640, 360}, {480, 270},
                            {384, 216},   {320, 180},  {240, 135}, {192, 108}, {160, 90},
                            {128, 72},    {96, 54},    {64, 36}};
constexpr int kLadderSteps = sizeof kLadder / sizeof kLadder[0];

// Converts with saturation, because casting a NaN or an out-of-range double to an integer is
// undefined in C++. NaN becomes 0.
int32_t to_int(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Clears the lowest bit, so odd values go down by one: 533 becomes 532.
int32_t even(int32_t v) { return v & ~1; }

// The target size test is negated so that NaN is refused along with zero and negative sizes.
bool refused(const OQE_RESOLUTION_PARAM &p) {
    const float a = p.distance, b = p.distance_offset;
    return a < b || b < 1.0 || p.pixels <= 3 || p.focal < 1.0 || p.focal > 20.0 || p.format > 1.0 ||
           static_cast<double>(p.format) < 0.1 || p.src_width <= 79 || p.src_height <= 59 ||
           !(p.target_size > 0.0f);
}

// Tangent of half the horizontal field of view, or 0 when the sensor or
// the lens is not known.
double half_angle_tangent(const OQE_RESOLUTION_PARAM &p) {
    if (p.format < 0.2 || p.focal < 2.0) {
        std::printf("Unknown Target size or focal length!\n");
        return 0.0;
    }
    for (const Sensor &s : kSensors) {
        // Table entries lie much further apart than twice the tolerance, so at most one can match.
        // A format of 0.333 finds the 0.33333 row, while 0.33 finds none.
        if (std::fabs(p.format - s.format) >= kFormatTolerance) continue;
        const float slope = s.width / (p.focal + p.focal);
        const float angle = static_cast<float>(2.0 * std::atan(static_cast<double>(slope)));
        return std::tan(0.5 * angle);
    }
    std::printf("Target size not support!\n");
    return 0.0;
}

bool strictly_between(const Size &c, const Size &small, const Size &large) {
    return small.width < c.width && c.width < large.width && small.height < c.height &&
           c.height < large.height;
}

// Rounds a size up to a standard one. A 16:9 size goes to the next ladder step, so 800 x 450 lies
// between 640 x 360 and 960 x 540 and becomes 960 x 540. Other shapes are compared with repeated
// halvings of the source.
Size snapped(const Size &c, const Size &source) {
    const float ratio =
        (static_cast<float>(c.width) + 0.0001f) / (static_cast<float>(c.height) + 0.000001f);
    if (std::fabs(ratio - kSixteenByNine) < kAspectTolerance) {
        for (int i = 0; i + 1 < kLadderSteps; ++i)
            if (strictly_between(c, kLadder[i + 1], kLadder[i])) return kLadder[i];
    }
    // The strict comparison above skips exact ladder sizes, so they are kept here before the
    // halving search could enlarge them.
    for (const Size &s : kLadder)
        if (s.width == c.width && s.height == c.height) return c;
    for (Size s = source; s.width > 1 && s.height > 1; s = {s.width / 2, s.height / 2}) {
        const Size half = {s.width / 2, s.height / 2};
        // Adding 1 first makes odd sides round up: with a 1440 x 1080 source, 100 x 70 falls
        // between 90 x 67 and 180 x 135 and yields 180 x 136.
        if (strictly_between(c, half, s)) return {even(s.width + 1), even(s.height + 1)};
    }
    return c;
}

} // namespace
} // namespace oqehcnt

extern "C" OQE_HCNT_API int32_t OQE_CalcBestResolution(const OQE_RESOLUTION_PARAM *param,
                                                       int32_t *width, int32_t *height) {
    using namespace oqehcnt;
    if (param == nullptr || width == nullptr || height == nullptr || refused(*param)) {
        std::printf("Please check input params!\n");
        return 0;
    }
    const OQE_RESOLUTION_PARAM &p = *param;
    // A tangent of 0 leads to a size of 0 x 0, still with return value 1.
    const double t = half_angle_tangent(p);
    // (float)(2N) is 2 x (float)N exactly, without 2N overflowing.
    const float span = 2.0f * static_cast<float>(p.pixels) * (p.distance - p.distance_offset);
    // The scene is 2 x distance x tangent wide, and each target size in it must cover the wanted
    // pixels. With 40 pixels, a net distance of 10, a tangent of 0.6 and a target of 0.5, the
    // width is 960.
    const float wf = static_cast<float>(static_cast<double>(span) * t / p.target_size);
    const double aspect =
        (static_cast<float>(p.src_width) + 0.0001) / (static_cast<float>(p.src_height) + 0.000001);
    Size size = {even(to_int(wf + 0.5)), even(to_int(wf / aspect + 0.5))};
    if (p.snap != 0 && size.width > 9 && size.height > 9)
        size = snapped(size, {p.src_width, p.src_height});
    *width = size.width;
    *height = size.height;
    return 1;
}
