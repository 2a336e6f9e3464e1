// Radius estimation and the shape checks of a vote region.
#include <cstring>

#include "detector/circle_detector.h"
#include "detector/edge_detector.h"
#include "detector/lookup_tables.h"
#include "engine/float_int.h"

namespace hcnt {
namespace {

// Turns a vote region's centre into a radius in two stages. Voting edges near the centre are
// counted by distance, then peaks of that histogram are tested by how many directions meet a
// suitably oriented edge at about that radius. The best-covered radius wins, and its per-direction
// record feeds the half and flatness checks. calc_circle_radius drives the sequence and writes the
// results into the region; flat_check alters the direction record, so half_checks must read it
// first.
constexpr int32_t kMinRadius = 4;
// The histogram box reaches at most 127 pixels on each axis, so its corner is about 180 pixels
// from the centre and still has a bin.
constexpr int32_t kHistogramSize = 200;

struct View {
    const HDETCOMMDATA &c;
    int32_t width, height;
    bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Does no bounds check: callers clamp their box or test inside() first. The reference is
    // writable even through a const View, which outline_hits relies on.
    uint8_t &edge(int32_t x, int32_t y) const { return c.edge_image.data[y * width + x]; }
    // Direction of the negated gradient (dark to bright); a component of
    // -128 is read as -127 so that its negation stays in the table.
    int32_t bright_direction(int32_t x, int32_t y) const {
        const int8_t *g =
            reinterpret_cast<const int8_t *>(c.gradient_image.data) + 2 * (y * width + x);
        const int32_t gx = gradient_component(&g[0]) < -127 ? -127 : gradient_component(&g[0]);
        const int32_t gy = gradient_component(&g[1]) < -127 ? -127 : gradient_component(&g[1]);
        return table_angle(-gx, -gy);
    }
};

// Takes angles in 0..359 and measures the shorter way round: 350 and 10 differ by 340, which folds
// to 20.
inline int32_t folded_difference(int32_t a, int32_t b) {
    int32_t d = a - b;
    d = d < 0 ? -d : d;
    return d < 360 - d ? d : 360 - d;
}

inline int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

void radius_histogram(const View &v, const HCNT_REGION &r, int32_t r_max, int32_t angle_vote,
                      uint32_t *hist) {
    const int32_t cx = r.center.x, cy = r.center.y;
    const int32_t x0 = clamp(cx - r_max, 0, v.width - 1), x1 = clamp(cx + r_max, 0, v.width - 1);
    const int32_t y0 = clamp(cy - r_max, 0, v.height - 1), y1 = clamp(cy + r_max, 0, v.height - 1);
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            // Only kEdgeVoted and kEdgeOnOutline exceed 126, so static edges and those that cast
            // no vote are left out.
            if (v.edge(x, y) <= 126) {
                continue;
            }
            // The vector runs from centre to edge for vote_dir 0 and from edge to centre for 1;
            // either way a matching edge's negated gradient points along it.
            const int32_t dx = r.vote_dir == 0 ? x - cx : cx - x;
            const int32_t dy = r.vote_dir == 0 ? y - cy : cy - y;
            const int32_t delta = folded_difference(table_angle(dx, dy), v.bright_direction(x, y));
            const int32_t rho = table_length(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
            if (delta <= angle_vote && rho < kHistogramSize) {
                ++hist[rho];
            }
        }
    }
}

// Directions around the centre in which an edge of the right orientation
// lies within t of radius R; hits are marked on the outline.
int32_t outline_hits(const View &v, const HCNT_REGION &r, int32_t R, int32_t t, int32_t angle_vote,
                     uint8_t *bins) {
    int32_t hits = 0;
    memset(bins, 0, kDirections);
    for (int32_t k = 0; k < kDirections; ++k) {
        const int32_t a = 3 * k;
        const int32_t expected = r.vote_dir == 0 ? a : (a + 180) % 360;
        const VecXY u = lut360_vecxy2[a];
        // Searches from the inside out and stops at the first match, so a direction adds at most
        // one hit, though neighbouring directions may share a pixel at small radii.
        for (int32_t rho = R - t; rho <= R + t; ++rho) {
            const int32_t qx = (1024 * r.center.x + 512 + rho * u.x) >> 10;
            const int32_t qy = (1024 * r.center.y + 512 + rho * u.y) >> 10;
            if (!v.inside(qx, qy) || v.edge(qx, qy) <= 126 ||
                folded_difference(expected, v.bright_direction(qx, qy)) > angle_vote) {
                continue;
            }
            bins[k] = 1;
            // The new mark is still above 126, so later directions and later peaks can match this
            // pixel again.
            v.edge(qx, qy) = kEdgeOnOutline;
            ++hits;
            break;
        }
    }
    return hits;
}

} // namespace

bool half_checks(HCNT_REGION *r, const uint8_t *bins, const CircleParams &p) {
    if (p.UPHALF_CONF <= 0 && p.LRHALF_CONF == 0) {
        return true;
    }
    int32_t q[4] = {0, 0, 0, 0};
    for (int32_t k = 0; k < kDirections; ++k) {
        // Needs bins of 0 or 1, as outline_hits leaves them; each quadrant covers 30 directions.
        q[k / 30] += bins[k];
    }
    for (int32_t i = 0; i < 4; ++i) {
        r->sector_counts[i] = static_cast<uint8_t>(q[i]);
    }
    const int32_t right = q[3] + q[0], left = q[1] + q[2];
    // The weaker half is measured against its 60 directions: LRHALF_CONF 40 asks for at least 24
    // hits on each side.
    const bool lr = p.LRHALF_CONF <= 0 || (right < left ? right : left) * 100 >= p.LRHALF_CONF * 60;
    const bool up = p.UPHALF_CONF <= 0 || (q[2] < q[3] ? q[2] : q[3]) * 100 >= p.UPHALF_CONF * 30;
    return lr && up;
}

bool flat_check(const HDETCOMMDATA &c, HCNT_REGION *r, uint8_t *bins, const CircleParams &p) {
    if (p.HFLAT_RATIO <= 0) {
        return true;
    }
    const View v{c, c.gray_image.width, c.gray_image.height};
    const int32_t R = r->radius;
    // For R = 10 the samples run from 3 to 16, seven on each side of the outline.
    const int32_t r_in = R - (3 * R) / 4, r_out = R + (3 * R) / 4;
    // Replaces the quadrant counts of half_checks with counts by bin value.
    memset(r->sector_counts, 0, sizeof r->sector_counts);
    for (int32_t k = 0; k < kDirections; ++k) {
        const VecXY u = lut360_vecxy2[3 * k];
        int64_t s_in = 0, n_in = 0, s_out = 0, n_out = 0;
        for (int32_t rho = r_in; rho < r_out; ++rho) {
            const int32_t qx = (1024 * r->center.x + 512 + rho * u.x) >> 10;
            const int32_t qy = (1024 * r->center.y + 512 + rho * u.y) >> 10;
            if (!v.inside(qx, qy)) {
                continue;
            }
            const int32_t grey = v.c.gray_image.data[qy * v.width + qx];
            if (rho < R) {
                s_in += grey;
                ++n_in;
            } else {
                s_out += grey;
                ++n_out;
            }
        }
        // Cross-multiplying compares the two means without division. A side with no samples inside
        // the frame makes both products 0, and the direction is not flat.
        const int64_t a = s_in * n_out, b = s_out * n_in;
        if (a > 0 && b > 0 && a * 100 >= b * p.HFLAT_CONF && p.HFLAT_CONF * a <= 100 * b) {
            bins[k] |= 2;
        }
        // Bit 0 means an edge was found and bit 1 means flat, so entry 2 counts flat directions
        // without an edge. With HFLAT_RATIO 25, 30 of them already fail the head.
        ++r->sector_counts[bins[k] & 3];
    }
    return r->sector_counts[2] * 100 < p.HFLAT_RATIO * 120;
}

bool too_few_votes(uint32_t pixel_count, int32_t vote_ratio, int32_t radius) {
    const int64_t h = radius >> 1 > kMinRadius ? radius >> 1 : kMinRadius;
    return static_cast<int64_t>(pixel_count) * 100 < static_cast<int64_t>(vote_ratio) * h * h;
}

int32_t radial_tolerance(int32_t radius, int32_t rat, int32_t max_px) {
    int64_t t = static_cast<int64_t>(radius) * rat * 10;
    if (t < 1024) {
        t = 1024;
    }
    // Applied after the minimum, so the cap wins: radius 20 at 15 percent gives 3000, rounded to 3
    // pixels, but a cap of 2 gives 2 and a cap of 0 gives 0.
    if (t > static_cast<int64_t>(max_px) * 1024) {
        t = static_cast<int64_t>(max_px) * 1024;
    }
    return static_cast<int32_t>((t + 512) >> 10);
}

int32_t coverage_threshold(int32_t circonf_rat, float w2b, int32_t vote_dir) {
    if (vote_dir != 1) {
        return circonf_rat;
    }
    return engine::saturate_to_i32(static_cast<float>(circonf_rat) * w2b);
}

bool coverage_passes(uint32_t coverage, int32_t threshold) {
    return static_cast<int64_t>(coverage) * 100 >= static_cast<int64_t>(threshold) * kDirections;
}

int32_t calc_circle_radius(HCNT_REGION *r, const HDETCOMMDATA &c, const CircleParams &p) {
    const View v{c, c.gray_image.width, c.gray_image.height};
    const int32_t at = r->center.y * v.width + r->center.x;
    const int32_t rad = c.radius_map.data[at], dev = c.deviation_map.data[at];
    // The vectors of the histogram box stay within the tables' reach.
    const int32_t r_max = clamp(rad + dev, 0, kMaxRayLength);
    // Starting at 4 or above, with r_max at most 127, keeps the neighbour reads hist[R - 1] and
    // hist[R + 1] in range.
    const int32_t r_min = rad - dev > kMinRadius ? rad - dev : kMinRadius;
    r->head_class = 0;
    r->peak_count = 0;
    r->radius = 0;
    r->peak_radius = 0;
    r->radius_votes = 0;
    r->coverage = 0;
    memset(r->sector_counts, 0, sizeof r->sector_counts);
    if (r_max < kMinRadius || too_few_votes(r->pixel_count, p.VOTE_RATIO, r_min)) {
        return 0;
    }
    const int32_t needed = coverage_threshold(p.CIRCONF_RAT, p.CIRCONF_W2B, r->vote_dir);
    uint32_t hist[kHistogramSize + 1] = {};
    radius_histogram(v, *r, r_max, p.ANGLE_VOTE, hist);
    uint8_t bins[kDirections], best_bins[kDirections] = {};
    uint32_t highest = 0;
    int32_t best_hits = 0, peaks = 0;
    for (int32_t R = r_min; R <= r_max; ++R) {
        const uint32_t h = hist[R];
        // In a run of equal bins only the first can be a peak, so a plateau is not tested twice.
        if (static_cast<int64_t>(h) < p.VOTE_THMIN || h <= hist[R - 1] || h < hist[R + 1]) {
            continue;
        }
        ++peaks;
        if (h > highest) {
            highest = h;
            r->peak_radius = static_cast<uint16_t>(R);
        }
        const int32_t t = radial_tolerance(R, p.CIRRDEV_RAT, p.CIRRDEV_MAX);
        const int32_t hits = outline_hits(v, *r, R, t, p.ANGLE_VOTE, bins);
        // Coverage, not histogram height, selects the radius, so it may differ from peak_radius;
        // on a tie the smaller radius stays.
        if (hits > best_hits) {
            best_hits = hits;
            memcpy(best_bins, bins, sizeof bins);
            r->radius_votes = h;
            r->radius = static_cast<uint16_t>(R);
            r->coverage = static_cast<uint32_t>(hits);
        }
    }
    r->peak_count = static_cast<uint8_t>(peaks);
    // The size test is repeated because the chosen radius may demand more pixels than r_min did.
    // With no peak, coverage stays 0 and any positive threshold rejects the region.
    if (too_few_votes(r->pixel_count, p.VOTE_RATIO, r->radius) ||
        !coverage_passes(r->coverage, needed)) {
        return 0;
    }
    const bool halves = half_checks(r, best_bins, p);
    const bool flat = flat_check(c, r, best_bins, p);
    // A failed shape still returns 1, so the region is kept and c4vrf_process can yet confirm it;
    // returning 0 makes region_data free it.
    r->head_class = halves && flat ? kHeadShapePassed : kHeadShapeFailed;
    return 1;
}

} // namespace hcnt
