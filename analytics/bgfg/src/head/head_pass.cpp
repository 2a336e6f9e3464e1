// The head detector's frame pass: per region the votes, the grouping of
// peak pixels into candidates, their measurement and confirmation, the
// removal of duplicate circles and the top test; then the trace.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "head/head_detector.h"
#include "probe.h"

namespace bgfg {
namespace {

// Least width and height of a finished candidate; also the shortest run that may start one once
// slots have run short, and the area below which unfinished candidates are shed.
constexpr int32_t kMinSide = 3;
constexpr int32_t kAreaStart = 8;
constexpr int32_t kAreaStep = 8;
constexpr int32_t kAreaLargest = 64;
constexpr uint8_t kPeak = kPeakPixel;

uint16_t state_of(const HeadCandidate &c) { return c.flags & kHeadStateMask; }
void set_state(HeadCandidate &c, uint16_t s) {
    c.flags = static_cast<uint16_t>((c.flags & ~kHeadStateMask) | s);
}

// Four-connected runs of peak pixels into candidates of the shared set.
struct Grouper {
    // The set is shared by the regions of a frame, while min_area and mode start afresh with each
    // region's Grouper.
    HeadCandidateSet &set;
    GRAYIMAGE &labels;
    int32_t min_area = kAreaStart;
    int32_t mode = 2; // 2 no shortage yet, 1 room was made, 0 a shortage stayed

    HeadCandidate &cand(int32_t s) { return set.slot[s]; }
    bool used(int32_t s) { return set.slot[s].flags != 0; }
    void remove(int32_t s) { remove_region_helper(&set, s, 0); }

    // Sheds candidates in two steps, cheapest first: unfinished ones of one or two pixels, then,
    // only while the set is still full, finished ones under a rising area limit. The limit goes
    // 16, 24 and so on up to 64 and stays raised for the rest of this region, so later blobs must
    // meet it too. If 62 finished candidates of 64 pixels or more hold the slots, nothing is
    // freed.
    void make_room() {
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
            const uint16_t st = state_of(cand(s));
            if (used(s) && (st == kHeadGrowing || st == kHeadClosed) && cand(s).area < kMinSide) {
                remove(s);
            }
        }
        while (set.next_free > BGFG_MAX_REGIONS && min_area <= kAreaLargest - kAreaStep) {
            min_area += kAreaStep;
            for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
                if (used(s) && state_of(cand(s)) == kHeadFinal && cand(s).area < min_area)
                    remove(s);
            }
        }
    }

    // Starts a candidate from a run that touches nothing above it. Until the first shortage a run
    // of any length may take a slot; afterwards only runs of 3 pixels or more may. Room is made
    // only for such a run, and not again once an attempt has failed, though a slot freed later can
    // still be taken.
    void create(uint8_t *row, int32_t xs, int32_t xe, int32_t y) {
        const int32_t n = xe - xs + 1;
        const bool asked = mode == 2 || n >= kMinSide;
        int32_t k = asked ? alloc_candidate(&set) : 0;
        if (k == 0 && (mode == 0 || n < kMinSide)) {
            // A run without a slot is erased, since the next row takes a nonzero pixel above it as
            // a slot number and a leftover 255 would index past the 64 slots.
            memset(row + xs, 0, static_cast<size_t>(n));
            return;
        }
        if (k == 0) {
            make_room();
            k = alloc_candidate(&set);
            mode = k != 0 ? 1 : 0;
            if (k == 0) {
                memset(row + xs, 0, static_cast<size_t>(n));
                return;
            }
        }
        memset(row + xs, k, static_cast<size_t>(n));
        HeadCandidate &c = cand(k);
        c.x0 = static_cast<int16_t>(xs);
        c.x1 = static_cast<int16_t>(xe);
        c.y0 = c.y1 = static_cast<int16_t>(y);
        c.area = n;
    }

    // Attaches a run to the first candidate found above it and merges further ones into that. In a
    // U shape the two arms start as separate candidates, and the run closing the bottom joins them
    // under the left arm's label.
    void join(uint8_t *row, const uint8_t *above, int32_t xs, int32_t xe, int32_t y) {
        int32_t joined = 0;
        for (int32_t i = xs; i <= xe; ++i) {
            if (above[i] == 0) continue;
            while (i + 1 <= xe && above[i + 1] != 0) ++i;
            // A stretch of labelled pixels above is handled once, by the label of its last pixel.
            const int32_t l = above[i];
            if (joined == 0) {
                joined = l;
                const int32_t n = xe - xs + 1;
                memset(row + xs, l, static_cast<size_t>(n));
                HeadCandidate &c = cand(l);
                if (xs < c.x0) c.x0 = static_cast<int16_t>(xs);
                if (xe > c.x1) c.x1 = static_cast<int16_t>(xe);
                c.y1 = static_cast<int16_t>(y);
                c.area += xe - xs + 1;
                // The row began by closing the growing candidates; being touched by this run
                // reopens this one, so that it is not settled yet.
                set_state(c, kHeadGrowing);
            } else if (l != joined) {
                HeadCandidate &a = cand(joined);
                const HeadCandidate &b = cand(l);
                if (b.x0 < a.x0) a.x0 = b.x0;
                if (b.y0 < a.y0) a.y0 = b.y0;
                if (b.x1 > a.x1) a.x1 = b.x1;
                if (b.y1 > a.y1) a.y1 = b.y1;
                a.area += b.area;
                // Repainting also changes the row above, so a further stretch of the absorbed
                // candidate in this scan already reads as the joined label and its area is not
                // added twice.
                remove_region_helper(&set, l, static_cast<uint8_t>(joined));
            }
        }
        if (joined == 0) create(row, xs, xe, y);
    }

    // Decides the candidates that the row just scanned did not extend: those with enough area
    // become final, the rest are erased. On the last row the growing ones are closed first, as no
    // further row can extend them. With the limit at 8, a blob of 3 by 3 pixels stays and one of 3
    // by 2 goes.
    void settle_row(bool last) {
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
            if (!used(s)) continue;
            if (last && state_of(cand(s)) == kHeadGrowing) set_state(cand(s), kHeadClosed);
            if (state_of(cand(s)) != kHeadClosed) continue;
            if (cand(s).area >= min_area) {
                set_state(cand(s), kHeadFinal);
            } else {
                remove(s);
            }
        }
    }

    void final_check() {
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
            const uint16_t st = state_of(cand(s));
            if (!used(s) || (st != kHeadClosed && st != kHeadFinal)) continue;
            const HeadCandidate &c = cand(s);
            if (c.x1 - c.x0 + 1 >= kMinSide && c.y1 - c.y0 + 1 >= kMinSide && c.area >= min_area) {
                set_state(cand(s), kHeadFinal);
            } else {
                remove(s);
            }
        }
    }

    void run(const QRECT &rect) {
        for (int32_t y = rect.top; y <= rect.bottom; ++y) {
            for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
                if (used(s) && state_of(cand(s)) == kHeadGrowing) set_state(cand(s), kHeadClosed);
            }
            uint8_t *row = labels.data + y * labels.width;
            for (int32_t x = rect.left; x <= rect.right; ++x) {
                if (row[x] != kPeak) continue;
                const int32_t xs = x;
                while (x + 1 <= rect.right && row[x + 1] == kPeak) ++x;
                // The first row is not compared with the one above it, which lies outside the
                // rectangle and may not exist in the image.
                if (y > rect.top) {
                    join(row, row - labels.width, xs, x, y);
                } else {
                    create(row, xs, x, y);
                }
            }
            settle_row(y == rect.bottom);
        }
        final_check();
    }
};

// Peak, polarity and the vote-weighted centre of a candidate's pixels.
void measure(HeadData *h, HeadCandidate &c) {
    const GRAYIMAGE &labels = h->labels;
    // Below any count, so that a pixel with no votes can still become the peak.
    int32_t best = -1;
    for (int32_t y = c.y0; y <= c.y1; ++y) {
        for (int32_t x = c.x0; x <= c.x1; ++x) {
            if (labels.data[y * labels.width + x] != c.label) continue;
            const int16_t *v = votes_at(&h->votes, x, y);
            const int32_t most = v[0] > v[1] ? v[0] : v[1];
            // Equal counts pass, so among tied pixels the last in row order is the peak.
            if (most < best) continue;
            best = most;
            c.peak_x = x;
            c.peak_y = y;
            c.peak_votes = most;
        }
    }
    const int16_t *pv = votes_at(&h->votes, c.peak_x, c.peak_y);
    // The peak alone settles the polarity, a tie counting as dark; the sums below then read only
    // that one of the two counts.
    c.polarity = pv[0] < pv[1] ? 1 : 0;
    int64_t sum = 0, n = 0;
    for (int32_t y = c.y0; y <= c.y1; ++y)
        for (int32_t x = c.x0; x <= c.x1; ++x)
            if (labels.data[y * labels.width + x] == c.label) {
                sum += votes_at(&h->votes, x, y)[c.polarity];
                ++n;
            }
    c.pixels = static_cast<int32_t>(n);
    // Pixels under the rounded mean are left out of the centre. Votes 2, 3 and 5 at x = 10, 11 and
    // 12 give a mean of 3; the last two then give (3 * 11 + 5 * 12 + 4) / 8 = 12.
    const int64_t mean = n > 0 ? (sum + n / 2) / n : 0;
    int64_t s = 0, sx = 0, sy = 0, strong = 0;
    for (int32_t y = c.y0; y <= c.y1; ++y)
        for (int32_t x = c.x0; x <= c.x1; ++x) {
            if (labels.data[y * labels.width + x] != c.label) continue;
            const int32_t v = votes_at(&h->votes, x, y)[c.polarity];
            if (v < mean) continue;
            s += v;
            sx += static_cast<int64_t>(v) * x;
            sy += static_cast<int64_t>(v) * y;
            ++strong;
        }
    c.strong_pixels = static_cast<int32_t>(strong);
    // Without votes (VOTE_THMAG of 0 or less) the peak stands for the centre.
    c.cx = static_cast<int16_t>(s > 0 ? (sx + s / 2) / s : c.peak_x);
    c.cy = static_cast<int16_t>(s > 0 ? (sy + s / 2) / s : c.peak_y);
}

// Counts the pixels of an inclusive box that equal label, or with same false those that differ
// from it. There is no clipping, so the caller must keep the box inside the image.
int32_t count_box(const GRAYIMAGE *labels, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                  uint8_t label, bool same) {
    int32_t n = 0;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            n += (labels->data[y * labels->width + x] == label) == same;
    return n;
}

void handle_region(HeadData *h, BGFG_DETECTED_REGION_SET *set, int32_t i) {
    BGFG_DETECTED_REGION &region = set->region[i];
    QRECT rect;
    int32_t rmin = 0, rmax = 0;
    // Without a candidate rectangle the region is left as it is, its head flag included.
    if (calc_candidate_region(set, i, &rect, &rmin, &rmax) == 0) return;
    const BGFG_RESULT *result = result_of(set);
    head_edges_and_votes(h, result, rect, rmin, rmax);
    group_peaks(h, rect);
    uint8_t list[BGFG_REGION_SLOTS] = {};
    int32_t n = 0;
    {
        Probe probe("calc_regions_data");
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
            HeadCandidate &c = h->candidates.slot[s];
            // A radius above 0 marks a candidate already confirmed for an earlier region of this
            // frame; skipping it keeps the list to this region's own circles.
            if (state_of(c) != kHeadFinal || c.radius > 0) continue;
            measure(h, c);
            if (calc_circle_radius(&c, &h->edges, &h->gradient, rmin, rmax, h->params) == 0 ||
                c.radius <= 0) {
                free_candidate(&h->candidates, s);
            } else {
                list[n++] = static_cast<uint8_t>(s);
            }
        }
    }
    // Duplicates go before the top test, so a removed circle cannot set the region's head flag; a
    // setting of 0 turns the removal off.
    if (h->params.ciruniq_rad != 0) remove_duplicate_circles(h, list, n);
    region.head = 0;
    for (int32_t k = 0; k < n; ++k) {
        if (list[k] == 0) continue;
        HeadCandidate &c = h->candidates.slot[list[k]];
        c.top = head_top_test(h->params, c, region, result->labels) ? 1 : 0;
        if (c.top != 0) region.head = 1;
    }
}

void trace(const HeadCandidateSet &set) {
    printf("Circles: \n");
    for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
        const HeadCandidate &c = set.slot[s];
        if (state_of(c) != kHeadFinal) continue;
        // The printed number is the slot plus one: slot 1 appears as circle 2.
        printf("circle %d: (%d,%d,%d,%d), (%d,%d), (%d,%d), (%d,%d), (%d,%d,%d).\n", s + 1,
               c.radius, c.voted_radius, c.polarity, c.radii_examined, c.cx, c.cy, c.pixels,
               c.strong_pixels, c.radius_votes, c.support, c.peak_x, c.peak_y, c.peak_votes);
    }
}

} // namespace

void remove_duplicate_circles(HeadData *h, uint8_t *list, int32_t n) {
    HeadCandidateSet &set = h->candidates;
    for (int32_t i = 0; i < n; ++i) {
        // The outer circle may itself be removed inside this loop, so its entry is checked again
        // before each further comparison.
        for (int32_t j = i + 1; j < n && list[i] != 0 && set.slot[list[i]].flags != 0; ++j) {
            if (list[j] == 0 || set.slot[list[j]].flags == 0) continue;
            const HeadCandidate &a = set.slot[list[i]], &b = set.slot[list[j]];
            const int64_t dx = a.cx - b.cx, dy = a.cy - b.cy;
            const int32_t small = a.radius < b.radius ? a.radius : b.radius;
            // Radii 10 and 12 with ciruniq_rad 20 give 22 - (2000 >> 10) = 21, so centres 20
            // pixels apart are duplicates and centres 21 apart are not. Comparing squares avoids a
            // root.
            const int64_t L = a.radius + b.radius - ((h->params.ciruniq_rad * 10 * small) >> 10);
            // A distance of 0 or below means no duplicate.
            if (L <= 0 || dx * dx + dy * dy >= L * L) continue;
            if (a.pixels < b.pixels) {
                remove_region_helper(&set, list[i], 0);
                list[i] = 0;
            } else {
                remove_region_helper(&set, list[j], 0);
                list[j] = 0;
            }
        }
    }
}

void group_peaks(HeadData *h, const QRECT &rect) { Grouper{h->candidates, h->labels}.run(rect); }

bool head_top_test(const HeadParams &p, const HeadCandidate &c, const BGFG_DETECTED_REGION &region,
                   const GRAYIMAGE *labels) {
    const int32_t cx = c.cx, cy = c.cy, r = c.radius;
    const int32_t dy = cy - region.y0;
    // With topdis_rat 1.5 and a radius of 10, a centre 0 to 15 rows below the region's top edge
    // passes at once; one above that edge goes on to the area test.
    if (dy >= 0 && static_cast<float>(dy) <= p.topdis_rat * static_cast<float>(r)) return true;
    // The four boxes reach 3r + 1 pixels from the centre; a circle nearer to the image border is
    // refused, which spares count_box any clipping.
    if (!(3 * r < cx && cx + 3 * r + 1 < labels->width && 3 * r < cy &&
          cy + 3 * r + 1 < labels->height)) {
        return false;
    }
    const uint8_t l = region.label;
    // Each box is a square of 2r + 1 pixels a side, touching the circle's bounding square. Above,
    // left and right count pixels without this region's label, so another region's pixels count as
    // background there.
    const int32_t above = count_box(labels, cx - r, cy - 3 * r - 1, cx + r, cy - r - 1, l, false);
    const int32_t below = count_box(labels, cx - r, cy + r + 1, cx + r, cy + 3 * r + 1, l, true);
    const int32_t left = count_box(labels, cx - 3 * r - 1, cy - r, cx - r - 1, cy + r, l, false);
    const int32_t right = count_box(labels, cx + r + 1, cy - r, cx + 3 * r + 1, cy + r, l, false);
    const int64_t side = (2 * r + 1) * (2 * r + 1);
    const int64_t T = p.topvalid_rat * side;
    // Shares are compared as percentages without dividing, and the better of the two sides is
    // enough. For radius 10 a box has 441 pixels, so topvalid_rat 50 asks for at least 221.
    if (100 * below < T || 100 * above < T || 100 * std::max(left, right) < T) return false;
    printf("toppos: (%d,%d,%d),(%d,%d,%d,%d)\n", cx, cy, r, static_cast<int>(100 * left / side),
           static_cast<int>(100 * right / side), static_cast<int>(100 * above / side),
           static_cast<int>(100 * below / side));
    return true;
}

int32_t process_head_detector(HeadData *h, BGFG_DETECTED_REGION_SET *set) {
    Probe probe("process_head_detector");
    HeadCandidateSet &cands = h->candidates;
    // The slots and the label image are emptied together, so no label of the last frame can refer
    // to a slot of this one. Within the frame both carry over from region to region.
    cands.count = 0;
    cands.next_free = 1;
    memset(cands.slot, 0, sizeof cands.slot);
    start_head_detector(h);
    for (int32_t i = 1; i <= BGFG_MAX_REGIONS; ++i) {
        const uint16_t f = set->region[i].flags;
        // Only regions with all the state bits set are examined.
        if (f != 0 && (f & BGFG_REGION_STATE_MASK) == BGFG_REGION_STATE_MASK)
            handle_region(h, set, i);
    }
    trace(cands);
    return 1;
}

} // namespace bgfg
