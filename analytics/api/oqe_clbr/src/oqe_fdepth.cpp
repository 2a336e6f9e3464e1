// Field depth: the least-squares fit of the depth coefficients and the real
// measures computed from them.
#include <algorithm>
#include <cmath>

#include "engine/float_int.h"
#include "oqe_fdepth.h"

namespace oqeclbr {
namespace {

// Pixel length of a segment: the first square in double precision, the
// second as an integer product, as the fit has always measured it (in 64
// bits: a 16-bit difference can reach 65535, whose square is beyond i32).
double pixel_length(const QCV_LINE &l) {
    const double dx = static_cast<double>(l.xe - l.xs);
    const int64_t dy = l.ye - l.ys;
    return std::sqrt(dx * dx + static_cast<double>(dy * dy));
}

// One measuring line as a sample of the depth map: the row it measures at
// and the pixels one real unit spans there.
struct Sample {
    double row;
    double pixels_per_unit;
};

Sample sample_of(const OQE_CLBR_LINE &m) {
    const QCV_LINE &l = m.line;
    if (m.type != OQE_CLBR_LINE_SEGMENT) {
        // Upright: signed, so a line drawn upward gives a negative sample.
        return {static_cast<double>(l.ye), static_cast<double>(l.ye - l.ys) / m.length};
    }
    return {static_cast<double>((l.ys + l.ye) >> 1), pixel_length(l) / m.length};
}

// Sums of the least-squares fit of pixels per unit over rows. A line
// without real length (0) has no sample.
struct Sums {
    double n = 0, sy = 0, syy = 0, sg = 0, syg = 0;
    void add(const Sample &s) {
        n += 1;
        sy += s.row;
        syy += s.row * s.row;
        sg += s.pixels_per_unit;
        syg += s.row * s.pixels_per_unit;
    }
};

// Tenths of a real unit per pixel at the point: 1..254, or 0 where the
// depth is not positive (or not a number).
int32_t resolution_tenths(const OQE_CLBR_PARAM &p, int32_t x, int32_t y) {
    // Single precision in this order, as the coefficients are stored.
    const float depth_f = static_cast<float>(x) * p.cx + static_cast<float>(y) * p.cy + p.cf;
    const double depth = depth_f;
    if (!(depth > 0.0)) return 0;
    const double q = 10.0 / depth;
    if (q > 254.0) return 254;
    if (q < 1.0) return 1;
    return static_cast<int32_t>(q + 0.5);
}

double resolution(const OQE_CLBR_PARAM &p, int32_t x, int32_t y) {
    return resolution_tenths(p, x, y) * 0.1;
}

} // namespace
} // namespace oqeclbr

extern "C" {

OQE_CLBR_API int32_t OQE_FDEPTH_Calculate(OQE_CLBR_PARAM *param) {
    if (param == nullptr) return 0;
    param->cx = param->cy = param->cf = 0.0f;
    oqeclbr::Sums sums;
    for (int32_t i = 0; i < std::clamp(param->line_count, 0, OQE_CLBR_MAX_LINES); ++i)
        if (param->lines[i].length != 0) sums.add(oqeclbr::sample_of(param->lines[i]));
    // The sums of rows are whole numbers, so a singular system is exactly 0.
    const double d = sums.sy * sums.sy - sums.syy * sums.n;
    if (d == 0.0) return 0;
    param->cy = static_cast<float>((sums.sy * sums.sg - sums.syg * sums.n) / d);
    param->cf = static_cast<float>((sums.sy * sums.syg - sums.syy * sums.sg) / d);
    return 1;
}

OQE_CLBR_API int32_t OQE_FDEPTH_GetPointResolution(const OQE_CLBR_PARAM *param, int32_t x,
                                                   int32_t y, double *rx, double *ry) {
    if (param == nullptr || rx == nullptr || ry == nullptr) return 0;
    *rx = *ry = oqeclbr::resolution(*param, x, y);
    return 1;
}

OQE_CLBR_API int32_t OQE_FDEPTH_GetRectDimension(const OQE_CLBR_PARAM *param, int32_t reserved,
                                                 const QPOINT *point, double area, double ratio,
                                                 int32_t *width, int32_t *height) {
    (void)reserved;
    if (param == nullptr || point == nullptr || width == nullptr || height == nullptr) return 0;
    const double r = oqeclbr::resolution(*param, point->x, point->y);
    if (r == 0.0) return 0;
    const double pixels = area / (r * r);
    double side = std::sqrt(pixels * ratio);
    int32_t h = 1;
    if (!(side >= 1.0)) // also a negative area or ratio, whose root is no number
        side = 1.0;
    else
        h = engine::saturate_to_i32(side + 0.5);
    const double q = pixels / side;
    *width = q < 1.0 ? 1 : engine::saturate_to_i32(q + 0.5);
    *height = h;
    return 1;
}

OQE_CLBR_API int32_t OQE_FDEPTH_GetLineLength(const OQE_CLBR_PARAM *param, const QCV_LINE *line,
                                              int32_t at_end, int32_t *length) {
    if (param == nullptr || line == nullptr || length == nullptr) return 0;
    const int32_t x = at_end != 0 ? line->xe : (line->xs + line->xe) >> 1;
    const int32_t y = at_end != 0 ? line->ye : (line->ys + line->ye) >> 1;
    const double r = oqeclbr::resolution(*param, x, y);
    *length = engine::saturate_to_i32(oqeclbr::pixel_length(*line) * r);
    return 1;
}

} // extern "C"
