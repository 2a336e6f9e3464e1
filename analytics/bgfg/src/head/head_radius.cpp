// Radius confirmation of a head candidate: a histogram of the distances of
// the edges whose gradient fits a disc, then the local peaks of it tried
// along 120 directions out from the centre.
#include <algorithm>
#include <cstdlib>

#include "head/head_detector.h"
#include "head/head_lut.h"

namespace bgfg {
namespace {

constexpr int32_t kDistances = 200;
constexpr int32_t kDirections = 120;
constexpr int32_t kDirectionStep = 3; // degrees

// Takes the shorter way round the circle: 350 and 10 degrees are 20 apart, not 340.
int32_t angular_difference(int32_t a, int32_t b) {
    const int32_t d = std::abs(a - b);
    return d < 360 - d ? d : 360 - d;
}

// Direction in which the luminance rises at a pixel; the gradient points to
// the dark side and is negated, saturated so that -128 stays in the table.
int32_t rise_direction(const GRAYIMAGE2 *gradient, int32_t x, int32_t y) {
    const int8_t *g = gradient_at(gradient, x, y);
    const int32_t gx = g[0] == -128 ? 127 : -g[0];
    const int32_t gy = g[1] == -128 ? 127 : -g[1];
    return vector_angle(gx, gy);
}

int32_t clamp_bound(int32_t v, int32_t size) {
    if (v < 0) v = 0;
    return v >= size ? size - 1 : v;
}

struct Confirm {
    const HeadCandidate &c;
    const GRAYIMAGE *edges;
    const GRAYIMAGE2 *gradient;
    const HeadParams &p;
    int32_t histogram[kDistances + 1];

    bool strong(int32_t x, int32_t y) const {
        return edges->data[y * edges->width + x] == kEdgeStrong;
    }

    void fill_histogram(int32_t rmax) {
        for (int32_t &h : histogram) h = 0;
        const int32_t x0 = clamp_bound(c.cx - rmax, edges->width);
        const int32_t x1 = clamp_bound(c.cx + rmax, edges->width);
        const int32_t y0 = clamp_bound(c.cy - rmax, edges->height);
        const int32_t y1 = clamp_bound(c.cy + rmax, edges->height);
        // Luminance rises outward from a dark disc and inward to a bright one. Negating the offset
        // for bright discs makes its direction comparable with the rise in both cases.
        const int32_t sign = c.polarity == 0 ? 1 : -1;
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                if (!strong(x, y)) continue;
                const int32_t dx = sign * (x - c.cx), dy = sign * (y - c.cy);
                // The angle table covers only this range, so edges farther out along either axis
                // are not counted.
                if (dx < -128 || dx > 127 || dy < -128 || dy > 127) continue;
                const int32_t a1 = vector_angle(dx, dy);
                // The table holds 1/128 pixels: an offset of (3, 4) has length 640, and (640 + 64)
                // >> 7 gives 5.
                const int32_t dist = whole_pixels(vector_length(std::abs(dx), std::abs(dy)));
                if (angular_difference(a1, rise_direction(gradient, x, y)) <= p.angle_vote &&
                    dist < kDistances) {
                    ++histogram[dist];
                }
            }
        }
    }

    // Counts the directions, out of 120, in which a strong edge with a fitting gradient lies
    // within the tolerance of radius r. Each direction counts at most once, however many edges it
    // meets.
    int32_t support(int32_t r) const {
        const int32_t dev = radial_tolerance(r, p.cirrdev_rat, p.cirrdev_max);
        // Steps farther than twice the frame's width plus height lie outside
        // it in every direction, so the walk is cut there.
        const int64_t reach = 2 * (static_cast<int64_t>(edges->width) + edges->height);
        const int32_t first =
            static_cast<int32_t>(std::clamp<int64_t>(r - int64_t{dev}, -reach, reach + 1));
        const int32_t last =
            static_cast<int32_t>(std::clamp<int64_t>(r + int64_t{dev}, -reach - 1, reach));
        int32_t n = 0;
        for (int32_t k = 0; k < kDirections; ++k) {
            const int32_t theta = k * kDirectionStep;
            // The rise expected at the edge: outward along theta for a dark disc, back toward the
            // centre for a bright one.
            const int32_t phi = c.polarity == 0 ? theta : (theta + 180) % 360;
            const UnitVector u = lut360_vecxy[theta];
            for (int32_t d = first; d <= last; ++d) {
                // The 512 starts the walk at the middle of the centre pixel: from cx = 50, 10
                // steps along +x give 61952 >> 10 = 60.
                const int32_t x = (c.cx * 1024 + 512 + d * u.x) >> 10;
                const int32_t y = (c.cy * 1024 + 512 + d * u.y) >> 10;
                if (x < 0 || y < 0 || x >= edges->width || y >= edges->height || !strong(x, y)) {
                    continue;
                }
                if (angular_difference(rise_direction(gradient, x, y), phi) <= p.angle_vote) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }
};

// CIRCONF_RAT x CIRCONF_W2B in single precision, truncated; a product
// beyond 32 bits is held at the nearest end, and a NaN factor gives 0.
int32_t bright_share(const HeadParams &p) {
    const float share = static_cast<float>(p.circonf_rat) * p.circonf_w2b;
    if (!(share == share)) return 0;
    // The bounds are powers of two, which a float holds exactly; INT32_MAX itself it cannot.
    if (share >= 2147483648.0f) return INT32_MAX;
    if (share <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(share);
}

// Asks for ratio percent of the square of half the radius, that half being at least 4. With ratio
// 50, radius 20 needs 50 pixels and any radius up to 9 needs 8.
bool large_enough(int32_t pixels, int32_t radius, int32_t ratio) {
    const int64_t s = std::max(radius >> 1, 4);
    return 100 * static_cast<int64_t>(pixels) >= ratio * s * s;
}

} // namespace

// Needs the centre, polarity and pixel count that measure() stores in the candidate.
int32_t calc_circle_radius(HeadCandidate *c, const GRAYIMAGE *edges, const GRAYIMAGE2 *gradient,
                           int32_t rmin, int32_t rmax, const HeadParams &p) {
    c->radius = c->voted_radius = c->radii_examined = 0;
    c->radius_votes = c->support = 0;
    // Tested first with the smallest radius, to refuse tiny candidates before the costly search,
    // and again below with the radius found.
    if (!large_enough(c->pixels, rmin, p.vote_ratio)) return 0;
    const int32_t share = c->polarity == 0 ? p.circonf_rat : bright_share(p);
    Confirm k{*c, edges, gradient, p, {}};
    k.fill_histogram(rmax);
    // Radii stop at 198 so that the bin at r + 1 is still one that the histogram fills.
    rmax = std::min(rmax, kDistances - 2);
    int32_t best = 0, most = 0;
    for (int32_t r = std::max(rmin, 0); r <= rmax; ++r) {
        const int32_t v = k.histogram[r];
        const int32_t below = r > 0 ? k.histogram[r - 1] : 0;
        // A local peak must exceed the bin before it but only equal the one after, so a plateau is
        // tried once, at its start: in 4, 7, 7, 3 only the first 7.
        if (v < p.vote_thmin || v <= below || v < k.histogram[r + 1]) continue;
        // voted_radius is the fullest peak bin, while radius is the one with the most supporting
        // directions; the two can differ.
        if (v > most) {
            most = v;
            c->voted_radius = static_cast<int16_t>(r);
        }
        ++c->radii_examined;
        const int32_t s = k.support(r);
        // On equal support the smaller radius, tried earlier, is kept.
        if (s > best) {
            best = s;
            c->radius = static_cast<int16_t>(r);
            c->radius_votes = v;
        }
    }
    c->support = best;
    if (p.head_radmin > c->radius) return 0;
    if (!large_enough(c->pixels, c->radius, p.vote_ratio)) return 0;
    // The share is a percentage of the 120 directions: a share of 40 needs support from 48.
    return 100 * static_cast<int64_t>(c->support) >= static_cast<int64_t>(kDirections) * share ? 1
                                                                                               : 0;
}

} // namespace bgfg
