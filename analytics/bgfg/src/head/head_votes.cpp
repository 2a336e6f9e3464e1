// For one region: the candidate rectangle at its top, the edges of a work
// window around it, and the circle-centre votes of those edges.
#include <algorithm>
#include <cstdlib>

#include "head/head_detector.h"
#include "head/head_lut.h"
#include "probe.h"

namespace bgfg {
namespace {

// Bounds the counts array in calc_candidate_region: however tall a region is, its width is judged
// from at most this many top rows.
constexpr int32_t kMaxExaminedRows = 32;
constexpr int32_t kMinDepth = 8;
constexpr int32_t kLargestRadius = 127; // the direction table's reach
// Steps on each side of the edge direction: a fan of unit steps reaches
// half a turn each way with 180, and ANGLE_COUNT x ANGLE_STEP is meant to
// stay within a turn, so larger counts are held here.
constexpr int32_t kWidestFan = 180;

// Odd sizes go up by one and small ones up to 4, so 13 gives 14 and 3 gives 4.
int32_t even_at_least_4(int32_t v) {
    v += v & 1;
    return v < 4 ? 4 : v;
}

// The span x0..x1 is inclusive and clipped to the image; a row outside the image counts as 0.
int32_t row_count(const GRAYIMAGE *labels, int32_t y, int32_t x0, int32_t x1, uint8_t label) {
    if (y < 0 || y >= labels->height) return 0;
    const uint8_t *row = labels->data + y * labels->width;
    int32_t n = 0;
    for (int32_t x = x0 < 0 ? 0 : x0; x <= x1 && x < labels->width; ++x) n += row[x] == label;
    return n;
}

// Direction a turned by k steps, brought back into 0..359. A fan wider
// than a full turn needs more than one turn back, and its step times k may
// not fit 32 bits.
int32_t fan_direction(int32_t a, int32_t k, int32_t step) {
    // The remainder takes the sign of the sum, hence the correction below: a = 10, k = -3, step =
    // 5 gives -5, then 355.
    const int32_t b = static_cast<int32_t>((a + static_cast<int64_t>(k) * step) % 360);
    return b < 0 ? b + 360 : b;
}

struct Window {
    int32_t left, top, width, height;
};

// The rectangle's size made even, plus two border pixels on each side. Rows 10..22 of a 100-row
// frame give 13, then 14, so top 8 and height 18. At the frame's end the size is cut but stays
// even: rows 90..99 give top 88 and height 14, cut to 12.
Window work_window(const QRECT &rect, int32_t w, int32_t h) {
    const int32_t hh = even_at_least_4(rect.bottom - rect.top + 1);
    const int32_t ww = even_at_least_4(rect.right - rect.left + 1);
    Window win{0, 0, ww + 4, hh + 4};
    win.top = std::max(std::min<int32_t>(rect.top, h - hh) - 2, 0);
    win.left = std::max(std::min<int32_t>(rect.left, w - ww) - 2, 0);
    if (h - win.top < win.height) win.height = (h - win.top) & ~1;
    if (w - win.left < win.width) win.width = (w - win.left) & ~1;
    return win;
}

// Holds references to the caller's HeadData and rectangle, so it must not outlive them. Its stages
// hand results on through the planes of h, so each relies on the one before having run.
struct Voter {
    HeadData &h;
    const GRAYIMAGE *labels;
    const GRAYIMAGE *luminance;
    const QRECT &rect;
    int32_t rmin, rmax;

    uint8_t &edge(int32_t x, int32_t y) { return h.edges.data[y * h.width + x]; }
    int8_t *grad(int32_t x, int32_t y) {
        // The offset counts elements of gradient.data; the element found is read as two signed
        // bytes, the x difference first.
        return reinterpret_cast<int8_t *>(h.gradient.data + y * h.width + x);
    }
    int32_t magnitude(int32_t x, int32_t y) {
        const int8_t *g = grad(x, y);
        return std::abs(g[0]) + std::abs(g[1]);
    }
    bool in_rect(int32_t x, int32_t y) const {
        return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
    }

    // edges() leaves a two-pixel border unwritten and gradients() a one-pixel border, so both are
    // zeroed here. A rectangle at the frame's edge reaches into that border, where votes() would
    // otherwise meet values left by an earlier region.
    void clear_borders(const Window &w) {
        for (int32_t y = 0; y < w.height; ++y) {
            const bool outer_row = y < 2 || y >= w.height - 2;
            for (int32_t x = 0; x < w.width; ++x) {
                const int32_t fx = w.left + x, fy = w.top + y;
                if (outer_row || x < 2 || x >= w.width - 2) edge(fx, fy) = 0;
                if (y == 0 || y == w.height - 1 || x == 0 || x == w.width - 1) {
                    grad(fx, fy)[0] = grad(fx, fy)[1] = 0;
                }
            }
        }
    }

    void gradients(const Window &w) {
        const int32_t stride = luminance->width;
        for (int32_t y = w.top + 1; y < w.top + w.height - 1; ++y) {
            const uint8_t *I = luminance->data + y * stride;
            for (int32_t x = w.left + 1; x < w.left + w.width - 1; ++x) {
                int8_t *g = grad(x, y);
                // Labels are indexed with the luminance stride, so both images need the same
                // width. A zeroed gradient cannot become an edge, since edge_value demands a
                // strict win.
                if (h.params.edgdet_mask != 0 && labels->data[y * stride + x] == 0) {
                    g[0] = g[1] = 0;
                    continue;
                }
                // Halving fits the difference into a signed byte: 0 on the left and 255 on the
                // right give -255 >> 1 = -128.
                g[0] = static_cast<int8_t>((static_cast<int32_t>(I[x - 1]) - I[x + 1]) >> 1);
                g[1] =
                    static_cast<int8_t>((static_cast<int32_t>(I[x - stride]) - I[x + stride]) >> 1);
            }
        }
    }

    // Non-maximum suppression, interpolated between the axis and diagonal
    // neighbours along the gradient.
    uint8_t edge_value(int32_t x, int32_t y) {
        const int8_t *g = grad(x, y);
        const int32_t ax = std::abs(g[0]), ay = std::abs(g[1]), mag = ax + ay;
        if (mag <= h.params.h_edge_thld) return 0;
        const int32_t sx = g[0] >= 0 ? 1 : -1, sy = g[1] >= 0 ? 1 : -1;
        const bool horizontal = ax >= ay;
        const int32_t M = horizontal ? ax : ay, m = horizontal ? ay : ax;
        const int32_t px = horizontal ? sx : 0, py = horizontal ? 0 : sy;
        const int32_t mA = magnitude(x - px, y - py), mB = magnitude(x + px, y + py);
        const int32_t mC = magnitude(x + sx, y + sy), mD = magnitude(x - sx, y - sy);
        // Both sides are multiplied by M to avoid a division. With g = (6, 2), mag is 8 and M *
        // mag is 48; neighbours of 7 give 4 * 7 + 2 * 7 = 42, a peak, while neighbours of 8 give
        // 48 and fail the strict test.
        const bool peak = M * mag > (M - m) * mB + m * mC && M * mag > (M - m) * mA + m * mD;
        if (!peak) return 0;
        return h.params.edgfil_gth != 0 ? kEdgeWeak : kEdgeStrong;
    }

    // Needs gradients() finished for the whole window, because edge_value reads magnitudes one
    // pixel around each point.
    void edges(const Window &w) {
        for (int32_t y = w.top + 2; y < w.top + w.height - 2; ++y) {
            for (int32_t x = w.left + 2; x < w.left + w.width - 2; ++x)
                edge(x, y) = edge_value(x, y);
        }
    }

    void region_filter() {
        Probe probe("and_two_image");
        for (int32_t y = rect.top; y <= rect.bottom; ++y) {
            for (int32_t x = rect.left; x <= rect.right; ++x) {
                if (edge(x, y) != 0 && labels->data[y * labels->width + x] == 0) {
                    edge(x, y) = kEdgeOffRegion;
                }
            }
        }
    }

    // Fixed point with 10 fraction bits; 512 starts at the pixel's centre, so the shift rounds to
    // the nearest pixel. From 100, d = 5 and u = 724 give 106532 >> 10 = 104.
    static int32_t step(int32_t at, int32_t d, int32_t u) {
        return (at * 1024 + 512 + d * u) >> 10;
    }

    // A weak edge with a stronger edge close by along its ray casts nothing.
    bool ray_blocked(int32_t x, int32_t y, int32_t ux, int32_t uy, int32_t mag) {
        // The neighbour need not be stronger: with edgfil_gth = 5 and mag = 20, a neighbour of 16
        // blocks (21 > 20) and one of 15 does not. Distance 1 is left out.
        for (int32_t d = 2; d < rmin; ++d) {
            const int32_t px = step(x, d, ux), py = step(y, d, uy);
            if (in_rect(px, py) && edge(px, py) >= kEdgeWeak &&
                magnitude(px, py) + h.params.edgfil_gth > mag) {
                return true;
            }
        }
        return false;
    }

    void cast(int32_t x, int32_t y, int32_t a, int32_t count, int32_t sign) {
        const HeadParams &p = h.params;
        const int32_t steps = p.angle_count < kWidestFan ? p.angle_count : kWidestFan;
        // Casts 2 * steps + 1 rays: a = 90, two steps of 5 give 80, 85, 90, 95 and 100. A negative
        // count casts none.
        for (int32_t k = -steps; k <= steps; ++k) {
            const int32_t b = fan_direction(a, k, p.angle_step);
            const int32_t ux = sign * lut360_vecxy[b].x, uy = sign * lut360_vecxy[b].y;
            for (int32_t d = rmin; d <= rmax; ++d) {
                const int32_t px = step(x, d, ux), py = step(y, d, uy);
                if (!in_rect(px, py)) continue;
                int16_t &v = votes_at(&h.votes, px, py)[count];
                // Saturates, since a wrap to negative would lose the strongest centres.
                if (v < INT16_MAX) ++v;
            }
        }
    }

    void vote(int32_t x, int32_t y) {
        const HeadParams &p = h.params;
        const int8_t *g = grad(x, y);
        const int32_t a = vector_angle(g[0], g[1]), mag = magnitude(x, y);
        const bool weak = edge(x, y) == kEdgeWeak;
        bool raised = false;
        for (int32_t count = 0; count < 2; ++count) {
            // Bit 0 of vote_mode enables plane 0, voting along the edge direction; bit 1 enables
            // plane 1, voting the opposite way. A blocked ray skips its own plane alone.
            if ((p.vote_mode & (1 << count)) == 0) continue;
            const int32_t sign = count == 0 ? 1 : -1;
            const int32_t ux = sign * lut360_vecxy[a].x, uy = sign * lut360_vecxy[a].y;
            if (p.edgfil_gth != 0 && weak && rmin > 2 && ray_blocked(x, y, ux, uy, mag)) continue;
            raised = true;
            cast(x, y, a, count, sign);
        }
        if (raised) edge(x, y) = kEdgeStrong;
    }

    void votes() {
        Probe probe("hough_vote");
        // cast() adds to what is there and stays inside the rectangle, so clearing both planes
        // over the rectangle is enough.
        for (int32_t y = rect.top; y <= rect.bottom; ++y) {
            for (int32_t x = rect.left; x <= rect.right; ++x)
                votes_at(&h.votes, x, y)[0] = votes_at(&h.votes, x, y)[1] = 0;
        }
        for (int32_t y = rect.top; y <= rect.bottom; ++y) {
            for (int32_t x = rect.left; x <= rect.right; ++x) {
                const uint8_t e = edge(x, y);
                if (e == kEdgeStrong || (e == kEdgeWeak && h.params.edgfil_gth != 0)) vote(x, y);
            }
        }
    }

    void peaks() {
        for (int32_t y = rect.top; y <= rect.bottom; ++y) {
            for (int32_t x = rect.left; x <= rect.right; ++x) {
                const int16_t *v = votes_at(&h.votes, x, y);
                // The planes compete and are not summed: votes of 10 and 9 miss a threshold of 12.
                const int32_t most = v[0] > v[1] ? v[0] : v[1];
                h.labels.data[y * h.width + x] = most >= h.params.vote_thmag ? kPeakPixel : 0;
            }
        }
    }
};

} // namespace

// Returns 0, with the outputs untouched, when the widened box is under 8 pixels either way or its
// top rows hold no pixel of the label.
int32_t calc_candidate_region(const BGFG_DETECTED_REGION_SET *set, int32_t slot, QRECT *rect,
                              int32_t *rmin, int32_t *rmax) {
    const BGFG_DETECTED_REGION &r = set->region[slot];
    const GRAYIMAGE *labels = result_of(const_cast<BGFG_DETECTED_REGION_SET *>(set))->labels;
    // Even starts and odd inclusive ends make both sizes even: 5..10 becomes 4..11, 8 wide.
    const int32_t X0 = r.x0 & ~1, Y0 = r.y0 & ~1, X1 = r.x1 | 1, Y1 = r.y1 | 1;
    const int32_t w = X1 + 1 - X0, h = Y1 + 1 - Y0;
    if (h <= 7 || w <= 7) return 0;
    const int32_t n = (h >> 2) & ~1;
    // A quarter of the height, made even, with a floor of 8. Height 200 gives n = 50: 32 rows are
    // measured, yet the rectangle still uses a depth of 50.
    const int32_t examined = n <= 7 ? kMinDepth : std::min(n, kMaxExaminedRows);
    const int32_t depth = n <= 7 ? kMinDepth : n;
    int32_t counts[kMaxExaminedRows];
    int32_t k = 0;
    for (int32_t y = Y0; y < Y0 + examined; ++y) {
        const int32_t c = row_count(labels, y, X0, X1, r.label);
        if (c != 0) counts[k++] = c;
    }
    if (k == 0) return 0;
    QCV_quicksort(counts, 0, k - 1);
    // Half the median width of the non-empty rows. Sorted counts 18, 20, 22, 24 pick 22, so radius
    // 11, q = 6 and a range of 5..17.
    const int32_t radius = counts[k / 2] / 2;
    if (radius <= 2) {
        *rmin = 3;
        *rmax = 5;
    } else {
        const int32_t q = (radius + 1) / 2;
        *rmin = std::max(radius - q, 3);
        *rmax = std::min(radius + q, kLargestRadius);
    }
    // Kept inside the frame: the widened box can pass its last row or column.
    *rect = QRECT{static_cast<int16_t>(X0), static_cast<int16_t>(Y0),
                  static_cast<int16_t>(std::min(X1, labels->width - 1)),
                  static_cast<int16_t>(std::min(Y0 + depth, labels->height - 1))};
    return 1;
}

// The rectangle must lie inside the frame, as calc_candidate_region leaves it: the voting stages
// index it without a check.
void head_edges_and_votes(HeadData *h, const BGFG_RESULT *result, const QRECT &rect, int32_t rmin,
                          int32_t rmax) {
    Voter v{*h, result->labels, result->luminance, rect, rmin, rmax};
    const Window w = work_window(rect, h->width, h->height);
    v.clear_borders(w);
    v.gradients(w);
    v.edges(w);
    // With the mask on, gradients outside the region are already zero and no edge arises there to
    // filter.
    if (h->params.edgdet_mask == 0) v.region_filter();
    v.votes();
    v.peaks();
}

} // namespace bgfg
