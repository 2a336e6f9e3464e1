/*
 * Holds the measuring tools and work memory that the suppression stages share. Scans turn a
 * region's changed edge pixels into row and column profiles, which store the first and last offset
 * and a count. Walking those profiles visits the outline, either to weigh new edges against lost
 * ones or to mark it. Other functions draw a hull boundary from row profiles and keep sets of
 * rectangles around regions, where a left of -1 means unused. Profile offsets are relative to the
 * region's box, so profiles and region must belong together.
 */
#include "suppress/suppress_data.h"

#include <cstring>

#include "engine/pool_release.h"
#include "regions/gradfg.h"
#include "regions/region_set_ops.h"

namespace bgfg {
namespace {

// Scales the outline strength: 100 pixels that each weigh 8 give 80000 / 808, or 99.
constexpr int32_t kLargestWeight = 8;

// Relies on positions arriving in ascending order, since last is simply overwritten. A count of 0
// means that first and last hold nothing yet.
void add_to_profile(ProfileEntry &e, int32_t at) {
    if (e.count == 0) e.first = static_cast<int16_t>(at);
    e.last = static_cast<int16_t>(at);
    ++e.count;
}

int32_t box_width(const BGFG_DETECTED_REGION &r) { return r.x1 - r.x0 + 1; }
int32_t box_height(const BGFG_DETECTED_REGION &r) { return r.y1 - r.y0 + 1; }

// Clears only as many entries as the box has rows and columns; entries beyond that keep old data
// and must not be read.
void zero_profiles(const BGFG_DETECTED_REGION &r, ProfileEntry *rows, ProfileEntry *columns) {
    memset(rows, 0, sizeof(ProfileEntry) * static_cast<size_t>(box_height(r)));
    memset(columns, 0, sizeof(ProfileEntry) * static_cast<size_t>(box_width(r)));
}

bool is_row_end(const ProfileEntry &row, int32_t q) {
    return row.count > 0 && (q == row.first || q == row.last);
}

// Visits every outline pixel once, as offsets from the box's corner: the
// ends of each row, then the ends of each column that no row end holds.
template <typename Visit>
void walk_outline(const BGFG_DETECTED_REGION &r, const ProfileEntry *rows,
                  const ProfileEntry *columns, Visit visit) {
    const int32_t h = box_height(r), w = box_width(r);
    // Rows and columns must come from the same scan. If row 3 runs from 2 to 9 and column 2 begins
    // at row 3, that pixel was visited as a row end and the column loop passes it over.
    for (int32_t y = 0; y < h; ++y) {
        if (rows[y].count == 0) continue;
        visit(rows[y].first, y);
        if (rows[y].last != rows[y].first) visit(rows[y].last, y);
    }
    for (int32_t q = 0; q < w; ++q) {
        const ProfileEntry &c = columns[q];
        if (c.count == 0) continue;
        if (!is_row_end(rows[c.first], q)) visit(q, c.first);
        if (c.last != c.first && !is_row_end(rows[c.last], q)) visit(q, c.last);
    }
}

bool is_edge_pixel(uint8_t code, int32_t min_level) {
    return (code >> kCodeLevelShift) >= min_level &&
           (code & (kCodeStrongFrameEdge | kCodeStrongBackgroundEdge)) != 0;
}

void grow_rect(QRECT &rc, const BGFG_DETECTED_REGION &r, int32_t mode) {
    int32_t gx = 2, gy = 2;
    if (mode != 0) {
        // Half the box extent, but at least 2: x from 10 to 30 grows to 0 to 40. The result may
        // leave the image, so callers limit it afterwards.
        gx = (r.x1 - r.x0) >> 1;
        gy = (r.y1 - r.y0) >> 1;
        if (gx < 2) gx = 2;
        if (gy < 2) gy = 2;
    }
    rc = QRECT{static_cast<int16_t>(r.x0 - gx), static_cast<int16_t>(r.y0 - gy),
               static_cast<int16_t>(r.x1 + gx), static_cast<int16_t>(r.y1 + gy)};
}

bool overlap(const QRECT &a, const QRECT &b) {
    QRECT both;
    QRECT_and(&a, &b, &both);
    // Bounds are inclusive, so rectangles that share a single row or column still overlap.
    return both.left <= both.right && both.top <= both.bottom;
}

void union_sweep(QRECT *rects, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        if (rects[i].left == -1) continue;
        for (int32_t j = 0; j < n; ++j) {
            if (j == i || rects[j].left == -1 || !overlap(rects[i], rects[j])) continue;
            // The union stays in slot i and slot j is freed; entries are not moved, so users must
            // skip those with a left of -1.
            QRECT_or(&rects[i], &rects[j], &rects[i]);
            rects[j].left = -1;
        }
    }
}

} // namespace

void start_light_record(LightRecord *rec, BGFG_DETECTED_REGION_SET *set, int32_t slot) {
    const BGFG_DETECTED_REGION &g = set->region[slot];
    *rec = LightRecord{};
    // calc_region_whole_feature_mr finds its region through set and slot, so a record has to be
    // started before it is measured.
    rec->set = set;
    rec->slot = slot;
    rec->x0 = g.x0;
    rec->y0 = g.y0;
    rec->x1 = g.x1;
    rec->y1 = g.y1;
    rec->width = g.x1 - g.x0 + 1;
    rec->height = g.y1 - g.y0 + 1;
}

bool BGFG_SUPFGDATA_create(SuppressData *d, int32_t width, int32_t height, MM_MANAGER *mgr) {
    memset(d, 0, sizeof *d);
    const int32_t row_bytes = height * static_cast<int32_t>(sizeof(ProfileEntry));
    d->rows_a = static_cast<ProfileEntry *>(engine::take_block(mgr, row_bytes));
    d->columns = engine::take<ProfileEntry>(mgr, width);
    d->rows_b = static_cast<ProfileEntry *>(engine::take_block(mgr, row_bytes));
    // These are second names for two of the tables above, not blocks of their own, which is why
    // destroy does not release them.
    d->profile_pair[0] = d->rows_a;
    d->profile_pair[1] = d->columns;
    const bool shadow = BGFG_SHADOW_IMAGE_create(&d->shadow, width, height, mgr);
    return shadow && d->rows_a != nullptr && d->columns != nullptr && d->rows_b != nullptr;
}

// The profile tables are left alone, because each scan clears the part it is about to fill.
void BGFG_SUPFGDATA_clear(SuppressData *d) { BGFG_SHADOW_IMAGE_clear(&d->shadow); }

void BGFG_SUPFGDATA_destroy(SuppressData *d, MM_MANAGER *mgr) {
    engine::release_block(mgr, d->rows_a);
    engine::release_block(mgr, d->columns);
    engine::release_block(mgr, d->rows_b);
    BGFG_SHADOW_IMAGE_destroy(&d->shadow, mgr);
    memset(d, 0, sizeof *d);
}

void scan_region_profile_hvline(const BGFG_DETECTED_REGION *r, ProfileEntry *rows,
                                ProfileEntry *columns, const GRAYIMAGE *codes,
                                const GRAYIMAGE *labels, int32_t min_level) {
    zero_profiles(*r, rows, columns);
    const int32_t w = box_width(*r), h = box_height(*r);
    for (int32_t y = 0; y < h; ++y) {
        // One offset serves both images, so labels and codes must have the same width.
        const int32_t offset = (r->y0 + y) * labels->width + r->x0;
        const uint8_t *lab = labels->data + offset;
        const uint8_t *code = codes->data + offset;
        for (int32_t q = 0; q < w; ++q) {
            if (lab[q] != r->label || (code[q] & kCodeChangedEdge) == 0 ||
                (code[q] >> kCodeLevelShift) < min_level) {
                continue;
            }
            add_to_profile(rows[y], q);
            add_to_profile(columns[q], y);
        }
    }
}

int32_t calc_region_profile_feature(const BGFG_DETECTED_REGION *r, const ProfileEntry *rows,
                                    const ProfileEntry *columns, const GRAYIMAGE *codes,
                                    OutlineFeatures *out) {
    OutlineFeatures f{};
    const uint8_t *base = codes->data + r->y0 * codes->width + r->x0;
    walk_outline(*r, rows, columns, [&](int32_t q, int32_t y) {
        const uint8_t b = base[y * codes->width + q];
        // Profile ends need not lie on a changed edge, for instance when the profiles describe a
        // drawn boundary; such pixels add nothing.
        if ((b & kCodeChangedEdge) == 0) return;
        // Each level doubles the weight, so a pixel of level 2 counts 4.
        const int32_t weight = 1 << (b >> kCodeLevelShift);
        if ((b & kCodeFrameStronger) != 0) {
            ++f.new_pixels;
            f.new_strength += weight;
        } else {
            ++f.lost_pixels;
            f.lost_strength += weight;
        }
    });
    // The added 1 keeps both divisions defined for an empty outline, which gives 0. Three new
    // pixels of weight 4 and one lost of weight 8 give a strength of 2000 / 40 = 50 and a new
    // share of 1200 / 21 = 57.
    f.strength = 100 * (f.new_strength + f.lost_strength) /
                 ((f.new_pixels + f.lost_pixels + 1) * kLargestWeight);
    f.new_share = 100 * f.new_strength / (f.new_strength + f.lost_strength + 1);
    *out = f;
    return f.new_share;
}

void label_region_profile_feature(const BGFG_DETECTED_REGION *r, const ProfileEntry *rows,
                                  const ProfileEntry *columns, GRAYIMAGE *codes) {
    uint8_t *base = codes->data + r->y0 * codes->width + r->x0;
    walk_outline(*r, rows, columns,
                 [&](int32_t q, int32_t y) { base[y * codes->width + q] |= kCodeWorkMark; });
}

void calc_chull_bline_helper(int32_t n, int32_t side, ProfileEntry *in, ProfileEntry *out) {
    // Side 0 works on the left boundary and side 1 on the right. Counts in out are added to, so a
    // row covered by both sides gains 2.
    auto x_of = [&](int32_t row) -> int32_t { return side == 0 ? in[row].first : in[row].last; };
    auto set_x = [&](int32_t row, int32_t x) {
        (side == 0 ? out[row].first : out[row].last) = static_cast<int16_t>(x);
        ++out[row].count;
    };
    // The stack of chain vertices lives in the spare fields.
    int32_t depth = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (in[i].count <= 0) continue;
        while (depth >= 2) {
            const int32_t b = in[depth - 1].spare, a = in[depth - 2].spare;
            // The sign tells on which side of the line from a to i the vertex b lies. On the left
            // side, x values 0, 3, 0 in rows 0, 1, 2 give -6, so the middle row is dented inward
            // and is popped; points on the line stay.
            const int64_t t = static_cast<int64_t>(b - a) * (x_of(i) - x_of(a)) -
                              static_cast<int64_t>(i - a) * (x_of(b) - x_of(a));
            if (side == 0 ? t >= 0 : t <= 0) break;
            --depth;
        }
        // The stack never holds more entries than rows already read, so it fits in the spare
        // fields of the input.
        in[depth++].spare = static_cast<int16_t>(i);
    }
    for (int32_t k = 0; k < depth; ++k) {
        const int32_t v = in[k].spare;
        if (k == 0 || v == in[k - 1].spare + 1) {
            set_x(v, x_of(v));
            continue;
        }
        const int32_t u = in[k - 1].spare;
        const int32_t dy = v - u;
        const int32_t dx = x_of(v) < x_of(u) ? x_of(u) - x_of(v) : x_of(v) - x_of(u);
        const int32_t step = x_of(v) < x_of(u) ? -1 : 1;
        // Starting at half of dy rounds to the nearest column. From x 10 in row 0 to x 12 in row
        // 4, rows 1 to 4 get 11, 11, 12, 12, so the line ends exactly on the vertex. Row u was
        // already written by the step before.
        int32_t acc = dy >> 1, x = x_of(u);
        for (int32_t row = u + 1; row <= v; ++row) {
            acc += dx;
            while (acc >= dy) {
                acc -= dy;
                x += step;
            }
            set_x(row, x);
        }
    }
    for (int32_t k = 0; k < depth; ++k) in[k].spare = 0;
}

void calc_chull_bline(int32_t n, ProfileEntry *in, ProfileEntry *out) {
    calc_chull_bline_helper(n, 0, in, out);
    calc_chull_bline_helper(n, 1, in, out);
}

int32_t calc_region_whole_feature_mr(const RegionParams *p, LightRecord *rec, ProfileEntry *rows,
                                     ProfileEntry *columns, const GRAYIMAGE *codes,
                                     GRAYIMAGE *labels, const GRAYIMAGE *difference) {
    const BGFG_DETECTED_REGION &r = rec->set->region[rec->slot];
    // The same settings let judge_whole_region know that pixels were relabelled and may have to be
    // put back.
    const bool mark = p->light.suppress != 0 || p->light.detmn_ms != 0;
    const int32_t min_level = p->profile_edge_width;
    zero_profiles(r, rows, columns);
    const int32_t w = box_width(r), h = box_height(r);
    for (int32_t y = 0; y < h; ++y) {
        const int32_t offset = (r.y0 + y) * labels->width + r.x0;
        uint8_t *lab = labels->data + offset;
        const uint8_t *code = codes->data + offset;
        const int8_t *diff = reinterpret_cast<const int8_t *>(difference->data) + offset;
        for (int32_t q = 0; q < w; ++q) {
            if (lab[q] != r.label) continue;
            // Counted for every pixel of the region, edge or not; a difference of 0 goes into
            // neither count.
            if (diff[q] < 0) ++rec->darker;
            if (diff[q] > 0) ++rec->brighter;
            if (!is_edge_pixel(code[q], min_level)) continue;
            const int32_t weight = edge_weight(p, code[q], diff[q]);
            ++rec->edge_pixels;
            rec->edge_weight += weight;
            if ((code[q] & kCodeChangedEdge) == 0) continue;
            ++rec->changed_pixels;
            rec->changed_weight += weight;
            add_to_profile(rows[y], q);
            add_to_profile(columns[q], y);
            // From here on a test against the region's label misses this pixel, until it is
            // restored or labelled anew.
            if (mark) lab[q] = kUnlabelled; // for the split to label
        }
    }
    // The added 1 avoids a division by zero when there are no edge pixels. A changed weight of 60
    // out of 119 gives 6000 / 120 = 50.
    rec->changed_ratio = static_cast<int32_t>(100 * static_cast<int64_t>(rec->changed_weight) /
                                              (rec->edge_weight + 1));
    return rec->changed_ratio;
}

void calc_rectset_onrgs(const BGFG_DETECTED_REGION_SET *set, QRECT *rects, int32_t mode) {
    const GRAYIMAGE *labels = result_of(const_cast<BGFG_DETECTED_REGION_SET *>(set))->labels;
    const QRECT frame{0, 0, static_cast<int16_t>(labels->width - 1),
                      static_cast<int16_t>(labels->height - 1)};
    for (int32_t k = 0; k < BGFG_REGION_SLOTS; ++k) {
        rects[k] = QRECT{-1, 0, 0, 0};
        if (set->region[k].flags == 0) continue;
        grow_rect(rects[k], set->region[k], mode);
        // Limiting also protects the unused mark: a region starting at x 1 grows to a left of -1,
        // which would otherwise read as an empty slot.
        QRECT_limit(&rects[k], &frame);
    }
    union_sweep(rects, BGFG_REGION_SLOTS);
}

void accum_rectset_onrgs(QRECT *acc, QRECT *added, int32_t n, int32_t grow, int32_t width,
                         int32_t height) {
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < n; ++j) {
            if (added[j].left == -1) continue;
            // A free slot takes the first rectangle still waiting, then absorbs later ones that
            // overlap it. Whatever is taken is marked unused in added, so the caller's list is
            // consumed.
            if (acc[i].left == -1) {
                acc[i] = added[j];
                added[j].left = -1;
            } else if (overlap(acc[i], added[j])) {
                QRECT_or(&acc[i], &added[j], &acc[i]);
                added[j].left = -1;
            }
        }
    }
    if (grow != 0) {
        const QRECT frame{0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1)};
        for (int32_t i = 0; i < n; ++i) {
            if (acc[i].left == -1) continue;
            // A temporary region that only carries the box into grow_rect, which adds half the
            // extent on each side.
            BGFG_DETECTED_REGION box{};
            box.x0 = acc[i].left;
            box.y0 = acc[i].top;
            box.x1 = acc[i].right;
            box.y1 = acc[i].bottom;
            grow_rect(acc[i], box, 1);
            QRECT_limit(&acc[i], &frame);
        }
    }
    // Runs last because growing can make rectangles overlap that were apart before.
    union_sweep(acc, n);
}

} // namespace bgfg
