// Reference cells of the stabiliser: textured background cells, listed
// best first across the four quarters of the grid, and the zero-motion test.
#include <cstring>

#include "bgmodel/stabiliser.h"
#include "imaging/gradient.h"
#include "regions/gradfg.h"

namespace bgfg {
namespace {

// Quarters divide the fixed 16 x 16 index space, not the configured grid: an 8 x 8 grid lies
// wholly in the first one.
constexpr int32_t kQuarter = kGridMax / 2;
const QPOINT kNeighbours[3] = {{1, 0}, {0, 1}, {1, 1}};

int64_t clamp_to_int(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v);
}

// Counts the pixels of r whose difference from the pixel displaced by d in b reaches the
// threshold. Nothing is checked against the borders: the caller must keep r and r + d inside, and
// both images need the same width.
int32_t luminance_count(const GRAYIMAGE *a, const GRAYIMAGE *b, const QRECT &r, QPOINT d,
                        int32_t threshold) {
    const int32_t w = a->width;
    int32_t n = 0;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        const uint8_t *pa = a->data + y * w;
        const uint8_t *pb = b->data + (y + d.y) * w + d.x;
        for (int32_t x = r.left; x <= r.right; ++x) {
            n += imaging::abs32(pa[x] - pb[x]) >= threshold;
        }
    }
    return n;
}

int32_t gradient_count(const Stabiliser *s, const GRAYIMAGE2 *current, const GRAYIMAGE2 *reference,
                       const QRECT &r, QPOINT d) {
    const int32_t w = reference->width;
    // Each pixel holds two bytes, hence the doubled offset. The displacement applies to the
    // current image, while the reference stays at the cell.
    const int8_t *cur =
        reinterpret_cast<const int8_t *>(current->data) + 2 * ((r.top + d.y) * w + r.left + d.x);
    const int8_t *ref =
        reinterpret_cast<const int8_t *>(reference->data) + 2 * (r.top * w + r.left);
    int32_t n = 0;
    BGFG_calc_region_gradfg_i(&s->params.gradfg, w, r.right - r.left + 1, r.bottom - r.top + 1, cur,
                              ref, &n);
    return n;
}

// Compares the background with itself moved by one pixel in three directions. A cell is useful if
// no direction changes too much (noise) and every direction changes enough. Horizontal stripes
// give 0 for the move to the right, so they fail: motion along them could not be seen.
void measure_cell(Stabiliser *s, MasCell &cell, const QRECT &r, int32_t cw, int32_t ch) {
    const StabiliserParams &p = s->params;
    const BGFG_RESULT *res = s->result;
    int32_t big = 0, small = 0;
    for (int32_t k = 0; k < 3; ++k) {
        int32_t c = p.feature_method == 0
                        ? luminance_count(res->background, res->background, r, kNeighbours[k],
                                          p.rgn_diff_fg)
                        : gradient_count(s, res->background_gradient, res->background_gradient, r,
                                         kNeighbours[k]);
        if (k == 0 || c > big) big = c;
        if (k == 0 || c < small) small = c;
    }
    cell.rect = r;
    const int32_t perimeter = cw + ch;
    // A 38 x 38 cell has area 1444 and perimeter 76. With both ratios at 50, busy is 722 and flat
    // 38, so counts of 60, 45 and 90 make a valid cell.
    const int64_t busy = static_cast<int64_t>(cw) * ch * p.rgn_valid_ratio_t / 100;
    const int64_t flat = static_cast<int64_t>(perimeter) * p.rgn_valid_ratio_b / 100;
    cell.valid = (big <= busy && small >= flat) ? 1 : 0;
    const int64_t floor = static_cast<int64_t>(perimeter) * p.rgnmat_ratio_l / 100;
    // Continuing with big = 90, a high ratio of 50 gives 45, and a low ratio of 20 gives a floor
    // of 15. The larger is taken, so the match threshold is never below the acceptance threshold.
    const int64_t match = static_cast<int64_t>(big) * p.rgnmat_ratio_h / 100;
    cell.match_threshold = static_cast<int32_t>(clamp_to_int(match > floor ? match : floor));
    cell.accept_threshold = static_cast<int32_t>(clamp_to_int(floor));
    cell.smallest_count = small;
    cell.measured = 1;
}

// The valid cells of one quarter, best (largest smallest count) first.
int32_t sorted_quarter(const MasData *m, int32_t row0, int32_t col0, int32_t *out) {
    int32_t n = 0;
    for (int32_t j = row0; j < row0 + kQuarter; ++j) {
        for (int32_t i = col0; i < col0 + kQuarter; ++i) {
            if (m->cells[kGridMax * j + i].valid != 0) out[n++] = kGridMax * j + i;
        }
    }
    for (int32_t a = 0; a < n; ++a) {
        int32_t best = a;
        for (int32_t b = a + 1; b < n; ++b) {
            if (m->cells[out[b]].smallest_count > m->cells[out[best]].smallest_count) best = b;
        }
        // Moving the best to the front keeps equal counts in their order.
        int32_t chosen = out[best];
        // The entries before the best move up by one place; a plain swap would reorder equal
        // counts.
        memmove(out + a + 1, out + a, sizeof(int32_t) * static_cast<size_t>(best - a));
        out[a] = chosen;
    }
    return n;
}

// Deals the valid cells out in turns, one per quarter, so any leading part of the list is spread
// over the grid. Sizes 2, 0, 1 and 1 give the first of quarters 0, 2 and 3, then the second of
// quarter 0.
void build_list(MasData *m, const GridRange &g) {
    int32_t quarters[4][kQuarter * kQuarter];
    int32_t sizes[4];
    const int32_t origins[4][2] = {{0, 0}, {0, kQuarter}, {kQuarter, 0}, {kQuarter, kQuarter}};
    int32_t longest = 0;
    for (int32_t q = 0; q < 4; ++q) {
        sizes[q] = sorted_quarter(m, origins[q][0], origins[q][1], quarters[q]);
        if (sizes[q] > longest) longest = sizes[q];
    }
    int32_t n = 0;
    for (int32_t k = 0; k < longest; ++k) {
        for (int32_t q = 0; q < 4; ++q) {
            if (k < sizes[q]) {
                int32_t c = quarters[q][k];
                m->list[n++] =
                    CellRef{static_cast<int16_t>(c % kGridMax), static_cast<int16_t>(c / kGridMax)};
            }
        }
    }
    // Measured but invalid cells go to the end. A search limited to to_search entries does not
    // reach them, because that number never exceeds the valid count.
    for (int32_t j = g.first_row; j <= g.last_row; ++j) {
        for (int32_t i = g.first_column; i <= g.last_column; ++i) {
            const MasCell &c = m->cells[kGridMax * j + i];
            if (c.measured != 0 && c.valid == 0) {
                m->list[n++] = CellRef{static_cast<int16_t>(i), static_cast<int16_t>(j)};
            }
        }
    }
    m->listed = n;
}

} // namespace

// Rebuilds the cells, the counts, the list and the stamp together; the list order depends on the
// fresh smallest counts, so none of these may be refreshed alone.
void measure_reference_cells(Stabiliser *s) {
    MasData *m = s->mas;
    const GRAYIMAGE *bg = s->result->background;
    const GridRange g = clamp_grid(s->params.grid);
    const GridGeometry geo =
        BGFG_calc_grid_dimension(bg->width, bg->height, g.columns, g.rows, kGridBorder);
    int32_t valid = 0;
    for (int32_t j = g.first_row; j <= g.last_row; ++j) {
        for (int32_t i = g.first_column; i <= g.last_column; ++i) {
            MasCell &cell = m->cells[kGridMax * j + i];
            QRECT r;
            // The neighbour counts read one pixel right of and below the cell.
            if (!cell_rect(geo, i, j, bg->width - 1, bg->height - 1, &r)) {
                // Clearing both marks keeps a cell that no longer fits out of either part of the
                // list.
                cell.measured = cell.valid = 0;
                continue;
            }
            measure_cell(s, cell, r, geo.cell_width, geo.cell_height);
            valid += cell.valid;
        }
    }
    m->valid = valid;
    m->to_search = valid < s->params.valid_rgn_cnt_max ? valid : s->params.valid_rgn_cnt_max;
    build_list(m, g);
    m->reference_stamp = s->result->stamp;
}

// Tests whether the frame stands still, by comparing each listed cell at displacement zero. If too
// few cells agree, found stays 0 and the caller goes on to the next method.
void calc_motion_vector_quick(Stabiliser *s, bool gradient_mode) {
    MasData *m = s->mas;
    const BGFG_RESULT *r = s->result;
    // All cells are reset before any is tested, because the early return below would otherwise
    // leave old values in the later ones.
    for (int32_t k = 0; k < m->to_search; ++k) {
        SearchCell &sc = s->search[kGridMax * m->list[k].row + m->list[k].column];
        sc.dx = sc.dy = 0;
        sc.count = sc.matched = 0;
    }
    for (int32_t k = 0; k < m->to_search; ++k) {
        const CellRef ref = m->list[k];
        SearchCell &sc = s->search[kGridMax * ref.row + ref.column];
        const MasCell &cell = m->cells[sc.cell];
        const int32_t count =
            gradient_mode
                ? gradient_count(s, r->gradient, r->background_gradient, cell.rect, QPOINT{0, 0})
                : luminance_count(r->background, r->luminance, cell.rect, QPOINT{0, 0},
                                  s->params.rgn_diff_fg);
        if (gradient_mode) {
            ++s->quick_gradient_tests;
        } else {
            ++s->quick_luminance_tests;
        }
        // Stored one higher, so that 0 is left to mean not tested, even for a perfect match with
        // count 0.
        sc.count = count + 1;
        // Strictly below: with a threshold of 15, a count of 14 matches and 15 does not, and a
        // threshold of 0 matches nothing.
        if (count < cell.accept_threshold) {
            sc.matched = 1;
            s->matched[s->matched_count++] = ref;
            // Enough agreeing cells settle the frame as unmoved, and the remaining cells are
            // skipped.
            if (s->matched_count >= s->params.eval_rgn_cnt_h) {
                s->found = 1;
                s->vector = QPOINT{0, 0};
                s->votes = s->matched_count;
                return;
            }
        }
    }
}

} // namespace bgfg
