/*
 * Cuts the shadow off one region by working on its columns. Each column is measured and flagged as
 * shadow when it is dark, and the flag survives only if the column is also short. The columns left
 * over are gathered into runs, near runs are joined and narrow ones dropped. The largest run keeps
 * the region's slot and label, the others get new slots, and the flagged columns are wiped from
 * the label image. The steps share the column and run tables and must run in that order.
 */
#include "suppress/shadow.h"

#include <cstring>

#include "engine/pool_release.h"
#include "regions/region_set_ops.h"
#include "suppress/suppress_data.h"

namespace bgfg {
namespace {

struct ShadowPass {
    const ShadowParams &p;
    ShadowImage &s;
    BGFG_DETECTED_REGION_SET *set;
    const GRAYIMAGE *labels;
    const int8_t *difference;
    // A copy, because place_runs overwrites the region's slot while the old box, flags and label
    // are still needed.
    BGFG_DETECTED_REGION r; // the region as it was
    int32_t tallest = 1, most = 0;

    // The table is indexed from the region's left edge, so x must lie within r.x0 to r.x1.
    ShadowColumn &column(int32_t x) { return s.columns[x - r.x0]; }

    // Rows are taken in pairs from an even to an odd row; a row outside the
    // frame holds none of the region's pixels.
    void scan_columns() {
        // A box from row 5 to row 8 is scanned from 4 to 9, or to 8 in an image 9 rows high.
        const int32_t top = r.y0 & ~1;
        const int32_t bottom = (r.y1 | 1) < labels->height ? r.y1 | 1 : labels->height - 1;
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            const ShadowColumn c = scan_column(x, top, bottom);
            const int32_t height = c.pixels == 0 ? 1 : c.bottom - c.top + 1;
            if (height > tallest) tallest = height;
            if (c.pixels > most) most = c.pixels;
            column(x) = c;
        }
    }

    // The counts in locals and the image's fields read once: the column
    // table's stores could otherwise be any of them.
    ShadowColumn scan_column(int32_t x, int32_t top, int32_t bottom) const {
        const int32_t width = labels->width;
        const uint8_t *const data = labels->data;
        const uint8_t label = r.label;
        // The first and the last pixel are found apart, so that the count
        // between them keeps no row.
        int32_t first = top, i = top * width + x;
        while (first <= bottom && data[i] != label) {
            ++first;
            i += width;
        }
        // An empty column starts out as shadow, so it parts the runs on either side of it.
        if (first > bottom) return ShadowColumn{-1, -1, 0, 1};
        int32_t last = bottom, end = bottom * width + x;
        // No bound is needed: the search above found a pixel with this label, so this loop stops
        // there at the latest.
        while (data[end] != label) {
            --last;
            end -= width;
        }
        int32_t pixels = 0, dark = 0;
        for (; i <= end; i += width) {
            if (data[i] != label) continue;
            ++pixels;
            if (difference[i] <= 0) ++dark;
        }
        // A difference of zero counts as dark. With num_ratio 80 a column of 10 pixels needs 8
        // dark ones; a ratio of 0 lets every column pass as dark.
        const bool shadow =
            p.num_ratio == 0 || 100 * dark >= static_cast<int64_t>(p.num_ratio) * pixels;
        return ShadowColumn{static_cast<int16_t>(first), static_cast<int16_t>(last),
                            static_cast<int16_t>(pixels), static_cast<int16_t>(shadow ? 1 : 0)};
    }

    // Needs tallest and most from scan_columns. It can only take the shadow flag away: with
    // height_flag 0, height_ratio 50 and a tallest column of 40, a dark column spanning 20 rows
    // stays shadow and one spanning 21 becomes object.
    void mark_short_columns() {
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            ShadowColumn &c = column(x);
            if (c.pixels == 0) continue;
            const bool short_one =
                p.height_flag == 0
                    ? 100 * (c.bottom - c.top + 1) <= static_cast<int64_t>(p.height_ratio) * tallest
                    : 100 * c.pixels <= static_cast<int64_t>(p.height_ratio) * most;
            c.shadow = (c.shadow != 0 && short_one) ? 1 : 0;
        }
    }

    int32_t collect_runs() {
        int32_t n = 0;
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            const ShadowColumn &c = column(x);
            if (c.shadow != 0) continue;
            if (n == 0 || s.runs[n - 1].last != x - 1) {
                // The run starts with no pixels because take_column below adds this first column
                // as well.
                s.runs[n++] =
                    ShadowRun{static_cast<int16_t>(x), static_cast<int16_t>(x), c.top, c.bottom, 0};
            }
            ShadowRun &run = s.runs[n - 1];
            run.last = static_cast<int16_t>(x);
            take_column(run, c);
        }
        return n;
    }

    static void take_column(ShadowRun &run, const ShadowColumn &c) {
        // Empty columns carry -1 as top and bottom, which must not reach the run's box.
        if (c.pixels > 0) {
            if (c.top < run.top || run.top < 0) run.top = c.top;
            if (c.bottom > run.bottom) run.bottom = c.bottom;
        }
        run.pixels += c.pixels;
    }

    void join(ShadowRun &left, ShadowRun &right) {
        for (int32_t x = left.last + 1; x < right.first; ++x) {
            ShadowColumn &c = column(x);
            // Columns in the gap become object columns, or erase_shadow_columns would cut the
            // joined run apart again.
            c.shadow = 0;
            take_column(left, c);
        }
        for (int32_t x = right.first; x <= right.last; ++x) take_column(left, column(x));
        left.last = right.last;
        // A negative first marks the entry as used up, and place_runs skips it.
        right = ShadowRun{-1, -1, -1, -1, 0};
    }

    void drop(ShadowRun &run) {
        // Flagging the run's columns as shadow is what gets its pixels erased later.
        for (int32_t x = run.first; x <= run.last; ++x) column(x).shadow = 1;
        run = ShadowRun{-1, -1, -1, -1, 0};
    }

    // Joins close runs and drops narrow ones; returns the largest run or -1.
    int32_t settle_runs(int32_t n) {
        int32_t largest = -1;
        auto consider = [&](int32_t k) {
            // With del 4 a run of four columns, last minus first being 3, is dropped and one of
            // five is kept. On equal pixel counts the run further right stays the largest, since
            // it is seen first.
            if (s.runs[k].last - s.runs[k].first < p.del) {
                drop(s.runs[k]);
            } else if (largest < 0 || s.runs[k].pixels > s.runs[largest].pixels) {
                largest = k;
            }
        };
        // Going from right to left lets a joined run take part in the next comparison with its
        // full extent. A run is weighed only once nothing more can join it from the left.
        for (int32_t k = n - 1; k >= 1; --k) {
            // With merge 3, runs parted by one column differ by 2 and are joined; runs parted by
            // two columns differ by 3 and stay apart.
            if (s.runs[k].first - s.runs[k - 1].last < p.merge) {
                join(s.runs[k - 1], s.runs[k]);
            } else {
                consider(k);
            }
        }
        if (n > 0) consider(0);
        return largest;
    }

    void relabel(const ShadowRun &run, uint8_t from, uint8_t to) {
        for (int32_t x = run.first; x <= run.last; ++x) {
            if (column(x).pixels == 0) continue;
            for (int32_t y = r.y0; y <= r.y1; ++y) {
                uint8_t &v = labels->data[y * labels->width + x];
                if (v == from) v = to;
            }
        }
    }

    void place_runs(int32_t n, int32_t largest) {
        for (int32_t k = 0; k < n; ++k) {
            const ShadowRun &run = s.runs[k];
            if (run.first < 0) continue;
            int32_t slot = r.label;
            if (k != largest) {
                slot = BGFG_DETECTED_REGION_SET_alloc(set);
                if (slot == 0) continue;
            }
            BGFG_DETECTED_REGION &g = set->region[slot];
            // The flag keeps shadow_loop from examining a run again when its new slot lies further
            // on in the loop.
            g.flags = static_cast<uint16_t>(r.flags | kFlagShadowChecked);
            g.kind = r.kind;
            g.label = static_cast<uint8_t>(slot);
            g.x0 = run.first;
            g.x1 = run.last;
            g.y0 = run.top;
            g.y1 = run.bottom;
            g.pixels = run.pixels;
            if (k != largest) relabel(run, r.label, static_cast<uint8_t>(slot));
        }
    }

    void erase_shadow_columns() {
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            if (column(x).shadow == 0) continue;
            for (int32_t y = r.y0; y <= r.y1; ++y) {
                uint8_t &v = labels->data[y * labels->width + x];
                if (v == r.label) v = 0;
            }
        }
    }
};

} // namespace

bool BGFG_SHADOW_IMAGE_create(ShadowImage *s, int32_t width, int32_t height, MM_MANAGER *mgr) {
    s->width = width;
    s->height = height;
    s->first_column = s->last_column = 0;
    // Both tables get the larger dimension, so the width entries that clear resets always fit.
    const int32_t n = width > height ? width : height;
    s->runs = engine::take<ShadowRun>(mgr, n);
    s->columns = engine::take<ShadowColumn>(mgr, n);
    return s->runs != nullptr && s->columns != nullptr;
}

void BGFG_SHADOW_IMAGE_clear(ShadowImage *s) {
    if (s->columns != nullptr) memset(s->columns, 0, sizeof(ShadowColumn) * s->width);
    if (s->runs != nullptr) memset(s->runs, 0, sizeof(ShadowRun) * s->width);
}

void BGFG_SHADOW_IMAGE_destroy(ShadowImage *s, MM_MANAGER *mgr) {
    engine::release_block(mgr, s->runs);
    engine::release_block(mgr, s->columns);
    memset(s, 0, sizeof *s);
}

void BGFG_detect_region_shadow(const ShadowParams *p, ShadowImage *s, BGFG_DETECTED_REGION_SET *set,
                               int32_t slot) {
    const BGFG_DETECTED_REGION &r = set->region[slot];
    // Regions that are too small or too large are left untouched and do not get the checked flag.
    if (r.x1 - r.x0 + 1 < p->min_width || r.y1 - r.y0 + 1 < p->min_height ||
        r.pixels > p->max_area_pixel) {
        return;
    }
    BGFG_RESULT *result = result_of(set);
    ShadowPass pass{*p,
                    *s,
                    set,
                    result->labels,
                    reinterpret_cast<const int8_t *>(result->foreground_difference->data),
                    r};
    s->first_column = r.x0;
    s->last_column = r.x1;
    pass.scan_columns();
    const int64_t box_height = r.y1 - r.y0 + 1;
    // With shp_height_ratio 50 and a box 40 rows high, a tallest column of 19 removes the whole
    // region and one of 20 keeps it.
    if (100 * static_cast<int64_t>(pass.tallest) < p->shp_height_ratio * box_height) {
        BGFG_remove_region_helper(set, slot, 0);
        return;
    }
    pass.mark_short_columns();
    const int32_t n = pass.collect_runs();
    const int32_t largest = pass.settle_runs(n);
    // Either no column was left as object or every run was too narrow, so nothing of the region
    // remains to keep.
    if (largest < 0) {
        BGFG_remove_region_helper(set, slot, 0);
        return;
    }
    pass.place_runs(n, largest);
    pass.erase_shadow_columns();
}

} // namespace bgfg
