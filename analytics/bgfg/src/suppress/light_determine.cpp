// The judgement of one sub-region (or of a region as a whole): grown back
// over its parent's pixels, measured, and declared light, doubtful, left or
// removed.
#include <cstring>

#include "regions/gradfg.h"
#include "regions/region_set_ops.h"
#include "suppress/suppress.h"

namespace bgfg {
namespace {

constexpr int32_t kNoDifferenceReaches = 256;

struct Fill {
    const RegionParams &p;
    SuppressData &d;
    BGFG_DETECTED_REGION &g;
    LightRecord &rec;
    const BGFG_RESULT &images;
    uint8_t parent; // the pass value, 0 for the unlabelled value
    int32_t w, h;
    // g's label, kept apart: a store to a label byte could otherwise be g's
    // own field, read again after each store.
    uint8_t label;

    uint8_t *labels(int32_t y) {
        return images.labels->data + (g.y0 + y) * images.labels->width + g.x0;
    }
    const int8_t *diff(int32_t y) {
        return reinterpret_cast<const int8_t *>(images.foreground_difference->data) +
               (g.y0 + y) * images.labels->width + g.x0;
    }

    static void add(ProfileEntry &e, int32_t at) {
        if (e.count == 0) e.first = static_cast<int16_t>(at);
        e.last = static_cast<int16_t>(at);
        ++e.count;
    }

    // Own-pixel profiles; with mean set also the mean absolute difference.
    void own_profiles(bool hull, bool mean, int64_t &sum, int32_t &n) {
        memset(d.rows_a, 0, sizeof(ProfileEntry) * static_cast<size_t>(h));
        memset(d.columns, 0, sizeof(ProfileEntry) * static_cast<size_t>(w));
        if (hull) memset(d.rows_b, 0, sizeof(ProfileEntry) * static_cast<size_t>(h));
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t *lab = labels(y);
            const int8_t *df = diff(y);
            // The row's entry in locals, stored once the row is done.
            int32_t first = 0, last = 0, count = 0;
            for (int32_t q = 0; q < w; ++q) {
                if (lab[q] != label) continue;
                if (count == 0) first = q;
                last = q;
                ++count;
                add(d.columns[q], y);
                if (mean) {
                    sum += df[q] < 0 ? -df[q] : df[q];
                    ++n;
                }
            }
            if (count > 0) {
                d.rows_a[y] = ProfileEntry{static_cast<int16_t>(first), static_cast<int16_t>(last),
                                           static_cast<int16_t>(count), 0};
            }
        }
    }

    // Whether a parent pixel of row y goes to the sub-region: inside the hull
    // line, or by the spans and the difference. Its fields are locals of the
    // row pass, since any label store could otherwise alias them.
    struct ParentRule {
        bool hull;
        int32_t mode, threshold, y;
        ProfileEntry row; // the row's hull line, or its own-pixel profile
        const ProfileEntry *columns;

        bool takes(int32_t q, int8_t df) const {
            if (hull) return row.first <= q && q <= row.last;
            const ProfileEntry &col = columns[q];
            const bool inrow = row.count > 0 && row.first <= q && q <= row.last;
            const bool incol = col.count > 0 && col.first <= y && y <= col.last;
            if (mode == 1 && (inrow || incol)) return true;
            if (mode == 2 && inrow && incol) return true;
            return (df < 0 ? -df : df) >= threshold;
        }
    };

    // The count and edge sums of the taken pixels.
    struct Tally {
        int32_t min_level, cap;
        int32_t taken, edges, edge_sum, changed, changed_sum;

        void add(uint8_t code, int8_t df) {
            if ((code >> kCodeLevelShift) < min_level ||
                (code & (kCodeStrongFrameEdge | kCodeStrongBackgroundEdge)) == 0) {
                return;
            }
            const int32_t weight = edge_weight(cap, code, df);
            ++edges;
            edge_sum += weight;
            if ((code & kCodeChangedEdge) != 0) {
                ++changed;
                changed_sum += weight;
            }
        }
    };

    // Takes the row's own pixels and the parent pixels the rule gives it.
    // The rule and the tally are locals of the pass, which no label store
    // can alias, so that they stay in registers over the row.
    template <bool Statistics>
    static void take_row(uint8_t *lab, const int8_t *df, const uint8_t *code, int32_t w,
                         uint8_t label, uint8_t parent, const ParentRule &rule, Tally &tally) {
        for (int32_t q = 0; q < w; ++q) {
            const uint8_t v = lab[q];
            if (v != label) {
                if (v != parent || !rule.takes(q, df[q])) continue;
                lab[q] = label;
            }
            ++tally.taken;
            if (Statistics) tally.add(code[q], df[q]);
        }
    }

    // The hull fill without statistics: the row's own pixels are counted by
    // its profile already, and only parent pixels inside the hull line
    // change, so only that span is read.
    static int32_t take_hull_span(uint8_t *lab, int32_t w, uint8_t label, uint8_t parent,
                                  const ProfileEntry &own, const ProfileEntry &line) {
        int32_t taken = own.count;
        if (parent == label) return taken;
        const int32_t from = line.first > 0 ? line.first : 0;
        const int32_t to = line.last < w - 1 ? line.last : w - 1;
        for (int32_t q = from; q <= to; ++q) {
            if (lab[q] != parent) continue;
            lab[q] = label;
            ++taken;
        }
        return taken;
    }

    void run(bool statistics) {
        const LightThresholds &lt = p.light_thresholds;
        const bool hull = lt.fill_mode < 1;
        const int32_t diff_max = lt.diff_max;
        int64_t sum = 0;
        int32_t n = 0;
        own_profiles(hull, !hull && diff_max != 0, sum, n);
        int32_t t = kNoDifferenceReaches;
        if (hull) {
            calc_chull_bline(h, d.rows_a, d.rows_b);
        } else if (diff_max != 0) {
            const int64_t mean = sum / (n + 1);
            t = static_cast<int32_t>(mean < diff_max ? mean : diff_max);
        }
        Tally tally{p.profile_edge_width, lt.edwt_max, 0, 0, 0, 0, 0};
        const ProfileEntry *spans = hull ? d.rows_b : d.rows_a;
        const GRAYIMAGE *codes = images.gradfg_codes;
        for (int32_t y = 0; y < h; ++y) {
            if (hull && !statistics) {
                tally.taken += take_hull_span(labels(y), w, label, parent, d.rows_a[y], spans[y]);
                continue;
            }
            const uint8_t *code = codes->data + (g.y0 + y) * codes->width + g.x0;
            const ParentRule rule{hull, lt.fill_mode, t, y, spans[y], d.columns};
            if (statistics) {
                take_row<true>(labels(y), diff(y), code, w, label, parent, rule, tally);
            } else {
                take_row<false>(labels(y), diff(y), code, w, label, parent, rule, tally);
            }
        }
        g.pixels = tally.taken;
        if (statistics) {
            rec.edge_pixels += tally.edges;
            rec.edge_weight += tally.edge_sum;
            rec.changed_pixels += tally.changed;
            rec.changed_weight += tally.changed_sum;
            rec.darker = rec.brighter = 0;
            rec.changed_ratio = static_cast<int32_t>(
                100 * static_cast<int64_t>(rec.changed_weight) / (rec.edge_weight + 1));
        }
    }
};

} // namespace

LightVerdict decide_light(int32_t mode, bool loose, bool strict) {
    if ((mode & kModeStrictOnly) != 0) return {!strict, !strict};
    if ((mode & kModeLoose) != 0) {
        if (!loose) return {true, true};
        return {false, (mode & kModeDoubtful) != 0 && !strict};
    }
    if ((mode & kModeDoubtful) != 0) return {false, !strict};
    return {false, false};
}

int32_t SUPLTRGN_SR_determine(const RegionParams *p, SuppressData *d, BGFG_DETECTED_REGION_SET *set,
                              int32_t k, int32_t r) {
    const LightMode &m = p->light;
    const LightThresholds &lt = p->light_thresholds;
    const bool jst = lt.judge_stype != 0 && p->type_copy.static_agree_copy == 0;
    BGFG_DETECTED_REGION &g = set->region[k];
    LightRecord &rec = d->records[r];
    start_light_record(&rec, set, k);
    d->subs.records[d->subs.count++] = &rec;
    const BGFG_RESULT &images = *result_of(set);
    Fill fill{*p,        *d,         g,
              rec,       images,     static_cast<uint8_t>(g.pass == kUnlabelled ? 0 : g.pass),
              rec.width, rec.height, g.label};
    if (m.dtm_sr_grad == 0 && m.dtm_ms_grad == 0) {
        fill.run(false);
    } else if (m.dtm_sr_grad != 0 && m.suppress == 0 && m.detmn_ms == 0) {
        calc_region_whole_feature_mr(p, &rec, d->rows_a, d->columns, images.gradfg_codes,
                                     images.labels, images.foreground_difference);
    } else {
        fill.run(true);
    }
    if (m.dtm_sr_grad != 0 || jst || m.dtm_ms_grad != 0) {
        calc_region_profile_feature(&g, d->rows_a, d->columns, images.gradfg_codes, &rec.outline);
    }
    if (m.detmn_sr != 0) {
        const bool loose = 100 * static_cast<int64_t>(rec.changed_pixels) >
                               static_cast<int64_t>(lt.eg_light_ratio) * (rec.width + rec.height) &&
                           rec.changed_ratio > 100 - static_cast<int64_t>(lt.ec_ratio_low);
        const int32_t new_share = rec.outline.new_share;
        const bool strict = loose && rec.outline.strength >= lt.real_bwidth &&
                            rec.outline.strength + rec.changed_ratio +
                                    (new_share > 100 - new_share ? new_share : 100 - new_share) >=
                                lt.real_gbratio;
        const LightVerdict v = decide_light(m.dtm_sr_grad, loose, strict);
        rec.light_candidate = v.flag ? 1 : 0;
        if (v.flag) g.flags |= kFlagLightCandidate;
        if (v.light) {
            set_region_type(g, kTypeLight);
            return 1;
        }
    }
    if (jst) {
        set_region_type(g, determine_static_kind(rec.outline, p->type_copy.strength_ratio));
        g.flags |= kFlagStaticChosen;
    }
    return rec.light_candidate != 0 ? 0 : 2;
}

} // namespace bgfg
