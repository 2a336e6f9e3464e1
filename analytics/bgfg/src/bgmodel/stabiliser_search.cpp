// The full motion search of the stabiliser and the vote of the cells.
#include "bgmodel/stabiliser.h"
#include "imaging/gradient.h"
#include "regions/gradfg.h"

namespace bgfg {
namespace {

struct Score {
    int32_t sad;
    int32_t count;
};

// Searches one cell; offsets that take the rectangle out of the frame are
// skipped.
struct CellSearch {
    // Gives run() one cell's search: a method picks an offset d, measures the cell at it and keeps
    // the lowest score. d moves only the current image; the cell's place in the reference stays
    // put. The search writes nothing but its counters to the stabiliser, and the result goes to
    // the SearchCell handed to run().
    Stabiliser *s;
    const MasCell &cell;
    // An even bound lets a grid that starts at -reach and goes in steps of 2 land on 0 and on
    // +reach. A working range of 7 gives 8 and the grid -8, -6, ... 0 ... 6, 8; starting from -7
    // it would miss the zero offset.
    int32_t reach; // s' = the working range rounded up to even

    const BGFG_RESULT *r() const { return s->result; }

    // right and bottom are inclusive, hence the strict comparison: with w = 320 and q.right = 319,
    // d.x = 0 fits and d.x = 1 does not.
    static bool fits(const QRECT &q, QPOINT d, int32_t w, int32_t h) {
        return q.left + d.x >= 0 && q.top + d.y >= 0 && q.right + d.x < w && q.bottom + d.y < h;
    }

    // Both images are walked with the width of ref, so they must have the same width, and d must
    // have passed fits(). The sums are not scaled for step: with step 2 about a quarter of the
    // pixels is read, so scores compare only with others of the same step.
    Score luminance(const GRAYIMAGE *ref, const GRAYIMAGE *cur, const QRECT &q, QPOINT d,
                    int32_t step) const {
        const int32_t w = ref->width;
        const int32_t threshold = s->params.rgn_diff_fg;
        Score sc{0, 0};
        for (int32_t y = q.top; y <= q.bottom; y += step) {
            const uint8_t *a = ref->data + y * w;
            const uint8_t *b = cur->data + (y + d.y) * w + d.x;
            for (int32_t x = q.left; x <= q.right; x += step) {
                const int32_t diff = imaging::abs32(a[x] - b[x]);
                sc.sad += diff;
                sc.count += diff >= threshold;
            }
        }
        s->luminance_positions += 1;
        return sc;
    }

    // Gradient elements take two bytes, so pixel offsets are doubled to address them as int8_t.
    // The result is the count for the cell with the current gradient displaced by d and the
    // background gradient in place.
    int32_t gradient(QPOINT d) const {
        const int32_t w = r()->width;
        const QRECT &q = cell.rect;
        const int8_t *cur = reinterpret_cast<const int8_t *>(r()->gradient->data) +
                            2 * ((q.top + d.y) * w + q.left + d.x);
        const int8_t *ref = reinterpret_cast<const int8_t *>(r()->background_gradient->data) +
                            2 * (q.top * w + q.left);
        int32_t n = 0;
        BGFG_calc_region_gradfg_i(&s->params.gradfg, w, q.right - q.left + 1, q.bottom - q.top + 1,
                                  cur, ref, &n);
        s->gradient_positions += 1;
        return n;
    }

    // Criterion at an offset: SAD (methods 0, 1, 3) or gradient count (2).
    bool measure(QPOINT d, bool by_gradient, int32_t step, Score *out) const {
        if (!fits(cell.rect, d, r()->width, r()->height)) {
            return false;
        }
        if (by_gradient) {
            int32_t n = gradient(d);
            *out = Score{n, n};
        } else {
            *out = luminance(r()->background, r()->luminance, cell.rect, d, step);
        }
        return true;
    }

    // Tries the first (2 * range + 1)^2 entries of the spiral table, 25 for a range of 2, so the
    // table must hold that many. It goes by the working range itself, not by reach. Of equal SADs
    // the earlier entry wins.
    QPOINT spiral(Score *best) const {
        const int32_t range = s->params.working_range;
        const int32_t n = (2 * range + 1) * (2 * range + 1);
        QPOINT chosen{0, 0};
        bool any = false;
        for (int32_t k = 0; k < n; ++k) {
            Score sc;
            if (!measure(s->spiral[k], false, 1, &sc)) continue;
            if (!any || sc.sad < best->sad) {
                *best = sc;
                chosen = s->spiral[k];
                any = true;
            }
            // The count tested belongs to the best SAD so far, not to the position just measured.
            // As best is filled only by a position that fits, it is the caller's zero score until
            // then, but the continue above keeps that from being tested.
            if (best->count < cell.accept_threshold) break;
        }
        // No position fitted. A count equal to the match threshold fails the strict comparison in
        // run(), so the cell does not pass as a perfect match on its zero SAD.
        if (!any) *best = Score{0, cell.match_threshold};
        return chosen;
    }

    // Coarse grid in steps of 2, then the 3 x 3 around its best.
    QPOINT two_level(bool by_gradient, Score *best) const {
        // Only the luminance measure can skip pixels; gradient() takes no step, so the value stays
        // 1 for it.
        const int32_t step = (!by_gradient && s->params.search_dwsamp != 0) ? 2 : 1;
        QPOINT coarse{0, 0};
        bool any = false;
        Score sc;
        Score cbest{0, 0};
        // With reach 4 this measures 5 x 5 = 25 offsets and refine() up to 9 more, against 81 for
        // the full square.
        for (int32_t dy = -reach; dy <= reach; dy += 2) {
            for (int32_t dx = -reach; dx <= reach; dx += 2) {
                QPOINT d{static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
                if (measure(d, by_gradient, step, &sc) && (!any || sc.sad < cbest.sad)) {
                    cbest = sc;
                    coarse = d;
                    any = true;
                }
            }
        }
        // The coarse score is dropped and the centre measured again at step 1, since a subsampled
        // SAD and count cannot be held against full ones or against the cell's thresholds.
        return refine(coarse, 1, by_gradient, best);
    }

    // Scale 2 turns an offset found on the half-size images into full-size pixels: centre.x = -3
    // gives -6, and -7 to -5 are tried. Scale 1 just looks around the centre.
    QPOINT refine(QPOINT centre, int32_t scale, bool by_gradient, Score *best) const {
        QPOINT chosen = centre;
        bool any = false;
        Score sc;
        for (int32_t oy = -1; oy <= 1; ++oy) {
            for (int32_t ox = -1; ox <= 1; ++ox) {
                const int32_t dx = scale * centre.x + ox, dy = scale * centre.y + oy;
                // A centre on the rim of the range would otherwise step outside it: with reach 8
                // and centre 8, offset 9 is skipped.
                if (imaging::abs32(dx) > reach || imaging::abs32(dy) > reach) continue;
                QPOINT d{static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
                if (measure(d, by_gradient, 1, &sc) && (!any || sc.sad < best->sad)) {
                    *best = sc;
                    chosen = d;
                    any = true;
                }
            }
        }
        if (!any) *best = Score{0, cell.match_threshold};
        return chosen;
    }

    // Coarse and fine search on the half-size images, then the full size.
    QPOINT half_size(Score *best) const {
        const GRAYIMAGE *ref = &s->half_reference;
        const GRAYIMAGE *cur = &s->half_current;
        // The inclusive corners are halved one by one: columns 16 to 31 become 8 to 15.
        const QRECT q{static_cast<int16_t>(cell.rect.left >> 1),
                      static_cast<int16_t>(cell.rect.top >> 1),
                      static_cast<int16_t>(cell.rect.right >> 1),
                      static_cast<int16_t>(cell.rect.bottom >> 1)};
        const int32_t step = s->params.search_dwsamp != 0 ? 2 : 1;
        QPOINT coarse{0, 0};
        bool any = false;
        Score cbest{0, 0}, sc;
        for (int32_t dy = -reach; dy <= reach; dy += 2) {
            for (int32_t dx = -reach; dx <= reach; dx += 2) {
                QPOINT d{static_cast<int16_t>(dx), static_cast<int16_t>(dy)};
                if (!fits(q, d, ref->width, ref->height)) continue;
                sc = luminance(ref, cur, q, d, step);
                if (!any || sc.sad < cbest.sad) {
                    cbest = sc;
                    coarse = d;
                    any = true;
                }
            }
        }
        QPOINT fine = coarse;
        // Makes the first fine position replace the coarse score. Kept, a coarse SAD summed over a
        // quarter of the pixels would usually beat the full sums and fine would stay at coarse.
        any = false;
        for (int32_t oy = -1; oy <= 1; ++oy) {
            for (int32_t ox = -1; ox <= 1; ++ox) {
                QPOINT d{static_cast<int16_t>(coarse.x + ox), static_cast<int16_t>(coarse.y + oy)};
                if (!fits(q, d, ref->width, ref->height)) continue;
                sc = luminance(ref, cur, q, d, 1);
                if (!any || sc.sad < cbest.sad) {
                    cbest = sc;
                    fine = d;
                    any = true;
                }
            }
        }
        return refine(fine, 2, false, best);
    }

    void run(SearchCell &out) const {
        Score best{0, 0};
        QPOINT d;
        switch (s->params.search_method) {
            case 0:
                d = spiral(&best);
                break;
            case 2:
                d = two_level(true, &best);
                break;
            case 3:
                d = half_size(&best);
                break;
            default:
                d = two_level(false, &best);
                break;
        }
        int32_t count = best.count;
        // The offset was chosen on luminance, but with a feature method set the gradient count at
        // that offset decides the match. The search may have ended on an offset that does not fit,
        // so it is checked again before the gradient is read.
        if (s->params.search_method != 2 && s->params.feature_method != 0 &&
            fits(cell.rect, d, r()->width, r()->height)) {
            count = gradient(d);
        }
        out.dx = d.x;
        out.dy = d.y;
        out.count = count;
        out.matched = count < cell.match_threshold ? 1 : 0;
    }
};

// The relation is symmetric, which lets vote() credit both cells from one comparison.
bool supports(const SearchCell &a, const SearchCell &b, int32_t distance) {
    return imaging::abs32(a.dx - b.dx) <= distance && imaging::abs32(a.dy - b.dy) <= distance;
}

// Rounds halves away from zero, as division truncates: 7 over 2 gives (7 + 1) / 2 = 4, and -7 over
// 2 gives (-7 - 1) / 2 = -4. Adding n / 2 to a negative sum would give -3. n must not be 0; a
// cell's votes start at 1.
int32_t rounded_mean(int32_t sum, int32_t n) {
    return sum >= 0 ? (sum + n / 2) / n : (sum - n / 2) / n;
}

// Cells added since the last vote are compared with all others; the cell
// with the most supporters sets the vector.
void vote(Stabiliser *s) {
    const int32_t distance = s->params.match_dis;
    auto cell_at = [s](int32_t k) -> SearchCell & {
        return s->search[kGridMax * s->matched[k].row + s->matched[k].column];
    };
    // Starting at s->voted counts each pair once over repeated calls. A cell votes for itself, so
    // with distance 1 the dx values 3, 4 and 9 (dy equal) get 2, 2 and 1 votes, and the first two
    // hold the sum 7, mean 4. The offset of a cell that has voted must not change, as other sums
    // contain it.
    for (int32_t a = s->voted; a < s->matched_count; ++a) {
        SearchCell &ca = cell_at(a);
        ca.votes = 1;
        ca.sum_dx = ca.dx;
        ca.sum_dy = ca.dy;
        for (int32_t b = 0; b < a; ++b) {
            SearchCell &cb = cell_at(b);
            if (supports(ca, cb, distance)) {
                ++ca.votes;
                ca.sum_dx += cb.dx;
                ca.sum_dy += cb.dy;
                ++cb.votes;
                cb.sum_dx += ca.dx;
                cb.sum_dy += ca.dy;
            }
        }
    }
    s->voted = s->matched_count;
    int32_t winner = -1;
    for (int32_t k = 0; k < s->matched_count; ++k) {
        const SearchCell &c = cell_at(k);
        // A new vector needs strictly more votes than the one held in s->votes; among equal
        // candidates the one matched first stays.
        if (c.votes >= s->params.eval_rgn_cnt_l && c.votes > s->votes &&
            (winner < 0 || c.votes > cell_at(winner).votes)) {
            winner = k;
        }
    }
    if (winner >= 0) {
        const SearchCell &c = cell_at(winner);
        s->vector = QPOINT{static_cast<int16_t>(rounded_mean(c.sum_dx, c.votes)),
                           static_cast<int16_t>(rounded_mean(c.sum_dy, c.votes))};
        s->found = 1;
        s->vote_found = 1;
        s->votes = c.votes;
    }
}

} // namespace

// Goes through the listed cells in order and stops as soon as the vote is clear enough.
// matched_count, voted and votes are carried on, not reset here, so another call adds to the cells
// already matched.
void search_motion_vector(Stabiliser *s) {
    MasData *m = s->mas;
    const int32_t reach = (s->params.working_range + 1) & ~1;
    for (int32_t k = 0; k < m->to_search; ++k) {
        const CellRef ref = m->list[k];
        SearchCell &sc = s->search[kGridMax * ref.row + ref.column];
        sc.dx = sc.dy = 0;
        sc.matched = 0;
        CellSearch{s, m->cells[sc.cell], reach}.run(sc);
        ++s->cells_searched;
        if (sc.matched == 0) {
            continue;
        }
        s->matched[s->matched_count++] = ref;
        // A winner needs eval_rgn_cnt_l votes and cannot have more votes than there are matched
        // cells, so voting earlier is pointless. The first vote catches up on all cells matched
        // until then.
        if (s->matched_count >= s->params.eval_rgn_cnt_l) {
            vote(s);
        }
        // Enough cells agree: the rest of the list is not searched, and those cells keep what they
        // held before.
        if (s->votes >= s->params.eval_rgn_cnt_h) {
            break;
        }
    }
}

} // namespace bgfg
