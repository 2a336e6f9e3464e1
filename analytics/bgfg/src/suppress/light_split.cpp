// The split of a doubtful region into sub-regions along its changed edges,
// the judgement of each part, and the combination of the parts with the
// region they came from.
#include <cstring>

#include "regions/gradfg.h"
#include "regions/region_set_ops.h"
#include "suppress/suppress.h"

namespace bgfg {
namespace {

constexpr int32_t kLocalMergeBit = 1;
constexpr int32_t kLargestWeight = 8;

// The fields from the flags to the head flag, without the special data.
void copy_region(BGFG_DETECTED_REGION &to, const BGFG_DETECTED_REGION &from) {
    // The special data holds buffer pointers and is left out, so that two slots never come to
    // share a buffer.
    memcpy(&to, &from, offsetof(BGFG_DETECTED_REGION, special));
}

// The region's fields and the edge width in locals: a store to a label
// byte could otherwise be any of them, read again after each store.
void mark_changed_edges(const RegionParams &p, const BGFG_DETECTED_REGION &a,
                        const BGFG_RESULT &images) {
    const int32_t width = images.labels->width;
    uint8_t *const labels = images.labels->data;
    const uint8_t *const codes = images.gradfg_codes->data;
    const uint8_t label = a.label;
    const int32_t x0 = a.x0, x1 = a.x1, y1 = a.y1, edge_width = p.profile_edge_width;
    for (int32_t y = a.y0; y <= y1; ++y) {
        uint8_t *lab = labels + y * width;
        const uint8_t *code = codes + y * width;
        for (int32_t x = x0; x <= x1; ++x) {
            // Returns the region's strong enough changed edges to the unlabelled value, from which
            // the next labelling pass can build sub-regions. Pixels of other regions in the same
            // box keep their label.
            if (lab[x] == label && (code[x] & kCodeChangedEdge) != 0 &&
                (code[x] >> kCodeLevelShift) >= edge_width) {
                lab[x] = kUnlabelled;
            }
        }
    }
}

// Local slot 1 is the region, then its sub-regions in slot order; returns
// the local next free slot.
int32_t build_local_set(SuppressData &d, BGFG_DETECTED_REGION_SET *set, int32_t i) {
    BGFG_RESULT &local = d.local;
    const BGFG_RESULT &main = *result_of(set);
    // Functions given the local set find their images through result_of, which then leads to this
    // local record, so it needs the main record's fields. Label changes made through it reach the
    // shared label image.
    memcpy(&local.frame_difference, &main.frame_difference,
           offsetof(BGFG_RESULT, event_ids) - offsetof(BGFG_RESULT, frame_difference));
    BGFG_DETECTED_REGION_SET &ls = local.regions;
    const uint8_t parent = set->region[i].label;
    ls.count = 1;
    ls.next_free = 2;
    copy_region(ls.region[1], set->region[i]);
    d.slot_map[1] = i;
    for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
        // The sub-labelling ran with the parent's label as its pass value, which is how its parts
        // are told from other regions. For a region in slot 3 with parts in 5 and 9,
        // slot_map[1..3] becomes 3, 5, 9 and the result is 4.
        if (set->region[s].flags == 0 || set->region[s].pass != parent) continue;
        const int32_t k = static_cast<int32_t>(ls.next_free);
        copy_region(ls.region[k], set->region[s]);
        d.slot_map[k] = s;
        ++ls.next_free;
        ++ls.count;
    }
    return static_cast<int32_t>(ls.next_free);
}

void copy_back(SuppressData &d, BGFG_DETECTED_REGION_SET *set, uint8_t parent) {
    BGFG_DETECTED_REGION_SET &ls = d.local.regions;
    int32_t k = 2;
    for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
        // The same test in the same slot order as in build_local_set, so k stays in step with s.
        // No matching slot may be added to or removed from the main set between the two calls.
        if (set->region[s].flags == 0 || set->region[s].pass != parent) continue;
        if (ls.region[k].flags != 0) {
            copy_region(set->region[s], ls.region[k]);
            // Points the record at the main slot, because combine reaches the parts through set
            // and slot, and the local slot is emptied below.
            d.records[s].set = set;
            d.records[s].slot = s;
        } else {
            // The local slot was emptied after the copy was made, as when a merge absorbs a part,
            // so its main slot goes too.
            BGFG_DETECTED_REGION_SET_free(set, s);
        }
        ls.region[k].flags = 0;
        ++k;
    }
}

void fill_combined(CombinedRecord &m, const LightRecord &own, const SubRegionList &subs,
                   const BGFG_DETECTED_REGION &a) {
    m = CombinedRecord{};
    m.label = a.label;
    m.pixels = a.pixels;
    m.own = own;
    for (int32_t n = 0; n < subs.count; ++n) {
        const LightRecord &r = *subs.records[n];
        m.sub_darker += r.darker;
        m.sub_brighter += r.brighter;
        m.sub_edge_pixels += r.edge_pixels;
        m.sub_changed_pixels += r.changed_pixels;
        m.sub_edge_weight += r.edge_weight;
        m.sub_changed_weight += r.changed_weight;
        m.sub_new_pixels += r.outline.new_pixels;
        m.sub_lost_pixels += r.outline.lost_pixels;
        m.sub_new_strength += r.outline.new_strength;
        m.sub_lost_strength += r.outline.lost_strength;
    }
    // The added 1 keeps the divisor above zero when the parts have no edges. A changed weight of
    // 45 in an edge weight of 59 gives 4500 / 60 = 75.
    m.sub_changed_ratio = static_cast<int32_t>(100 * static_cast<int64_t>(m.sub_changed_weight) /
                                               (m.sub_edge_weight + 1));
    // Mean strength per pixel as a percentage of the largest weight. Strengths 300 and 100 over 60
    // and 39 pixels give 40000 / (100 * 8) = 50.
    m.sub_strength = static_cast<int32_t>(
        100 * static_cast<int64_t>(m.sub_new_strength + m.sub_lost_strength) /
        ((static_cast<int64_t>(m.sub_new_pixels) + m.sub_lost_pixels + 1) * kLargestWeight));
    m.sub_new_share = static_cast<int32_t>(100 * static_cast<int64_t>(m.sub_new_strength) /
                                           (m.sub_new_strength + m.sub_lost_strength + 1));
}

// The region and its parts judged together.
void combine(const RegionParams &p, SuppressData &d, BGFG_DETECTED_REGION_SET *set, int32_t i) {
    BGFG_DETECTED_REGION &a = set->region[i];
    CombinedRecord &m = d.combined[i];
    d.subs.combined = &m;
    fill_combined(m, d.records[i], d.subs, a);
    const LightThresholds &lt = p.light_thresholds;
    // The changed pixels are measured against the region's width plus height, not its area. With
    // eg_light_ratio 50 and a 40 by 20 region the bound is 3000, so at least 31 changed pixels are
    // needed.
    const bool enough =
        100 * static_cast<int64_t>(m.sub_changed_pixels) >
            static_cast<int64_t>(lt.eg_light_ratio) * (m.own.width + m.own.height) &&
        m.sub_changed_ratio > 100 - static_cast<int64_t>(lt.ec_ratio_high);
    // Relates the parts' changed weight to the edges of the whole region, while sub_changed_ratio
    // relates it to the parts' own edges. The loose test uses the former, the strict test the
    // latter.
    const int64_t share =
        100 * static_cast<int64_t>(m.sub_changed_weight) / (m.own.edge_weight + 1);
    const bool loose = enough && share + m.sub_strength > lt.msr_ratio_l;
    const bool strict = enough && m.sub_changed_ratio + m.sub_strength > lt.msr_ratio_h;
    const LightVerdict v = decide_light(p.light.dtm_ms_grad, loose, strict);
    m.light_candidate = v.flag ? 1 : 0;
    if (v.flag) a.flags |= kFlagLightCandidate;
    // A light verdict covers the parts as well, whatever each was judged alone. The early return
    // keeps their slots in the set.
    if (v.light) {
        a.flags |= kFlagLightHandled;
        set_region_type(a, kTypeLight);
        for (int32_t n = 0; n < d.subs.count; ++n) {
            BGFG_DETECTED_REGION &g = d.subs.records[n]->set->region[d.subs.records[n]->slot];
            g.flags |= kFlagLightHandled;
            set_region_type(g, kTypeLight);
        }
        return;
    }
    // The parts are given up and their pixels go back to the region's label. In the remaining
    // case, suppression on and no candidate flag, the parts stay and split_light_region removes
    // the region instead.
    if (p.light.suppress == 0 || (a.flags & kFlagLightCandidate) != 0) {
        for (int32_t n = 0; n < d.subs.count; ++n) {
            LightRecord &r = *d.subs.records[n];
            BGFG_remove_region_helper(r.set, r.slot, a.label);
            // Cleared after the removal, which still reads the set and slot from this record.
            r = LightRecord{};
        }
    }
}

} // namespace

void split_light_region(RegionParams *p, SuppressData *d, BGFG_DETECTED_REGION_SET *set,
                        int32_t i) {
    BGFG_DETECTED_REGION &a = set->region[i];
    const uint8_t parent = a.label;
    a.flags |= kFlagSplitting;
    // Has to run before the labelling below, which picks up only unlabelled pixels.
    if (p->light.dtm_mr_grad == 0 && p->light.dtm_ms_grad == 0) {
        mark_changed_edges(*p, a, *result_of(set));
    }
    const QRECT box{a.x0, a.y0, a.x1, a.y1};
    // With the parent's label as pass value, pixels that end up in no sub-region fall back to the
    // region itself.
    BGFG_extract_regionset(&p->sub_label, set, &box, parent);
    const int32_t n = build_local_set(*d, set, i);
    BGFG_DETECTED_REGION_SET &ls = d->local.regions;
    if ((p->sub_merge.merge_region & kLocalMergeBit) != 0) {
        // Starts at local slot 2, so the region in slot 1 is not merged with its own parts.
        BGFG_merge_regionset(&p->sub_merge, &ls, 2, n, parent);
    }
    for (int32_t k = 2; k < n; ++k) {
        BGFG_DETECTED_REGION &g = ls.region[k];
        if (g.flags == 0 || g.pass != parent) continue;
        // A part inherits the region's flags, type included, before it is judged; the splitting
        // mark belongs to the region alone.
        g.flags = static_cast<uint16_t>(a.flags & ~kFlagSplitting);
        // Takes two slots: the local one for the region data, and the main one to choose the
        // record, so records stay indexed by main slot.
        SUPLTRGN_SR_determine(p, d, &ls, k, d->slot_map[k]);
        g.flags |= kFlagLightHandled;
    }
    // Must come before combine, which changes and removes the parts in the main set.
    copy_back(*d, set, parent);
    if (p->light.detmn_ms != 0) combine(*p, *d, set, i);
    a.flags &= static_cast<uint16_t>(~kFlagSplitting);
    // The region goes if it was judged light, or if suppression is on and it is no light
    // candidate. Its remaining pixels become background; those of surviving parts carry their own
    // labels and stay.
    if ((p->light.suppress != 0 && (a.flags & kFlagLightCandidate) == 0) ||
        region_type(a) == kTypeLight) {
        BGFG_remove_region_helper(set, i, 0);
        d->records[i] = LightRecord{};
    }
}

} // namespace bgfg
