#include "clbr_fit.h"

#include <cmath>

#include "engine/float_int.h"
#include "vana/module.h"

namespace clbrvana {

namespace {

struct Sample {
    double x, y; // image point of the line
    double d;    // pixels per unit of real length there
};

int64_t squaredPixels(const QCV_LINE &l) {
    const int64_t dx = l.xe - l.xs;
    const int64_t dy = l.ye - l.ys;
    return dx * dx + dy * dy;
}

// A segment is sampled at its midpoint by its length, an upright object at
// its foot by its signed height.
Sample lineSample(const CLBR_FDLINE &m) {
    const QCV_LINE &l = m.line;
    const double real = m.length;
    if (m.type == CLBR_FDLINE_SEGMENT)
        return {double((l.xs + l.xe) >> 1), double((l.ys + l.ye) >> 1),
                std::sqrt(double(squaredPixels(l))) / real};
    return {double(l.xe), double(l.ye), double(l.ye - l.ys) / real};
}

// The lines are long enough, not too long, and spread far enough apart in y
// (and in x as well unless the fit spares that test).
bool certain(const CLBR_FDLINE *lines, int32_t n, bool spareX) {
    if (n == 0) return false;
    for (int32_t i = 0; i < n; ++i) {
        const int64_t sq = squaredPixels(lines[i].line);
        if (sq < int64_t{kMinLinePixels} * kMinLinePixels ||
            sq > int64_t{kMaxLinePixels} * kMaxLinePixels)
            return false;
    }
    bool spreadY = false;
    bool spreadX = false;
    for (int32_t i = 0; i < n; ++i) {
        const Sample a = lineSample(lines[i]);
        for (int32_t j = i + 1; j < n; ++j) {
            const Sample b = lineSample(lines[j]);
            spreadY = spreadY || std::fabs(a.y - b.y) >= kMinSpread;
            spreadX = spreadX || std::fabs(a.x - b.x) >= kMinSpread;
        }
    }
    return spreadY && (spareX || spreadX);
}

bool positiveLengths(const CLBR_FDLINE *lines, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (lines[i].length <= 0) return false;
    return true;
}

// Least-squares line d = cy * y + cf.
int32_t fitLine(CLBR_ZONE &zone, const CLBR_FDLINE *lines, int32_t n) {
    double sy = 0, sd = 0, syy = 0, syd = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Sample s = lineSample(lines[i]);
        sy += s.y;
        sd += s.d;
        syy += s.y * s.y;
        syd += s.y * s.d;
    }
    const double det = n * syy - sy * sy;
    if (det == 0) return CLBR_ERR_UNCERTAIN;
    const double cy = (n * syd - sy * sd) / det;
    const double cf = (syy * sd - sy * syd) / det;
    // cy of 0 leaves the row of zero field depth undefined.
    if (!std::isfinite(cy) || !std::isfinite(cf) || cy == 0) return CLBR_ERR_UNCERTAIN;
    zone.fdcoef.cy = static_cast<float>(cy);
    zone.fdcoef.cf = static_cast<float>(cf);
    zone.params.type0.b_vanish =
        engine::saturate_to_i32(-cf / cy); // row where the field depth reaches 0
    return CLBR_OK;
}

double det3(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Least-squares plane d = cx * x + cy * y + cf, by Cramer's rule on the
// normal equations.
int32_t fitPlane(CLBR_ZONE &zone, const CLBR_FDLINE *lines, int32_t n) {
    double a[3][3] = {};
    double b[3] = {};
    for (int32_t i = 0; i < n; ++i) {
        const Sample s = lineSample(lines[i]);
        const double v[3] = {s.x, s.y, 1.0};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) a[r][c] += v[r] * v[c];
            b[r] += v[r] * s.d;
        }
    }
    const double det = det3(a);
    if (det == 0 || !std::isfinite(det)) return CLBR_ERR_UNCERTAIN;
    double coef[3];
    for (int k = 0; k < 3; ++k) {
        double m[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m[r][c] = c == k ? b[r] : a[r][c];
        coef[k] = det3(m) / det;
        if (!std::isfinite(coef[k])) return CLBR_ERR_UNCERTAIN;
    }
    zone.fdcoef = {static_cast<float>(coef[0]), static_cast<float>(coef[1]),
                   static_cast<float>(coef[2])};
    return CLBR_OK;
}

} // namespace

int32_t fitZone(CLBR_ZONE &zone) {
    zone.fdcoef = {0, 0, 0};
    const CLBR_FDLINE *lines = zone.measure.fdlines.line;
    const int32_t n = vana::boundedCount(zone.measure.fdlines.count, CLBR_MAX_FDLINES);
    switch (zone.type) {
        case 0:
            if (n < 2) return CLBR_ERR_NO_ZONE;
            if (!positiveLengths(lines, n) || !certain(lines, n, true)) return CLBR_ERR_UNCERTAIN;
            return fitLine(zone, lines, n);
        case 1:
            if (n < 3) return CLBR_ERR_NO_ZONE;
            if (!positiveLengths(lines, n) || !certain(lines, n, false)) return CLBR_ERR_UNCERTAIN;
            return fitPlane(zone, lines, n);
        case 2:
        case 3:
            return CLBR_ERR_UNSUPPORTED;
        default:
            return CLBR_OK; // no coefficients: the zone has no resolution
    }
}

const CLBR_FDCOEF &fieldDepth(const CLBRVANA_PARAM &p, int32_t k) {
    const CLBR_ZONE &zone = p.zone[k];
    // Zones measured by camera model borrow the first zone's field depth.
    return zone.type == 2 || zone.type == 3 ? p.zone[0].fdcoef : zone.fdcoef;
}

uint8_t pointResolution(const CLBRVANA_PARAM &p, int32_t k, int32_t x, int32_t y) {
    const CLBR_FDCOEF &c = fieldDepth(p, k);
    const float d = (static_cast<float>(x) * c.cx + static_cast<float>(y) * c.cy) + c.cf;
    if (!(d > 0)) return 0;
    const double units = 10.0 / d; // tenths of a unit per pixel
    if (units > kMaxResolution) return kMaxResolution;
    if (units < 1) return 1;
    return static_cast<uint8_t>(units + 0.5);
}

int64_t zoneAt(const CLBRVANA_PARAM &p, int32_t x, int32_t y) {
    const GRAYIMAGE4U &map = p.zone_map;
    if (!map.data || x < 0 || y < 0 || x >= map.width || y >= map.height) return -1;
    return map.data[int64_t{y} * map.width + x];
}

int32_t zoneCount(const CLBRVANA_PARAM &p) {
    return vana::boundedCount(p.zone_count, CLBR_MAX_ZONES);
}

} // namespace clbrvana
