// The suppression driver: edge information around the regions, then the
// light stage, the region types and the shadow split, in this order.
#include "suppress/suppress.h"

#include <cstring>

#include "ops/canny.h"
#include "ops/zero_fill.h"
#include "probe.h"
#include "regions/gradfg.h"
#include "regions/region_set_ops.h"
#include "suppress/region_type.h"

namespace bgfg {
namespace {

constexpr int32_t kBandDepth = 3; // near pixels, then as many far pixels

void prepare(const RegionParams &p, BGFG_DETECTED_REGION_SET *set, DetData *dd) {
    Probe probe("suppress_regionset_prepare");
    BGFG_RESULT *r = result_of(set);
    QRECT rects[kRectSetSize];
    calc_rectset_onrgs(set, rects, 0);
    // The set keeps its own copy of the narrow rectangles; the wider ones for dd are computed only
    // when both update settings are on.
    memcpy(set->work, rects, sizeof rects);
    if (p.update_frame != 0 && p.edge_learn_refresh != 0) calc_rectset_onrgs(set, dd->rects, 1);
    if (dd->gradient_flag == 0 && p.gradients_once != 0) {
        // Gradients are computed inside the rectangles only, so values from earlier use would
        // otherwise remain everywhere else.
        zero_image(r->gradient);
        int8_t *gradient = reinterpret_cast<int8_t *>(r->gradient->data);
        for (const QRECT &rc : rects) {
            // A left of -1 marks an empty slot or a rectangle already merged into another.
            if (rc.left == -1) continue;
            BGFG_canny_calc_gradient(r->luminance->data, gradient, rc.left, rc.top,
                                     rc.right - rc.left + 1, rc.bottom - rc.top + 1,
                                     r->luminance->width, r->luminance->height);
        }
        dd->gradient_flag = 1;
    }
    // With gradients_once set, the codes are built once and reused until gradfg_flag is cleared;
    // without it they are rebuilt on every call.
    if (p.gradients_once == 0 || dd->gradfg_flag == 0) {
        zero_image(r->gradfg_codes);
        const GradFgImages images{r->gradient, r->background_gradient, r->foreground_difference,
                                  r->gradfg_codes};
        BGFG_calc_image_gradfg(&p.gradfg, rects, kRectSetSize, &images);
        if (p.gradients_once != 0) dd->gradfg_flag = 1;
    }
}

// Counts of the band beside the region's changed edges.
struct Surroundings {
    const BGFG_RESULT &images;
    int32_t threshold;
    LightRecord &rec;

    // Positive where the frame is brighter than the background at that pixel.
    int32_t lighter(int32_t x, int32_t y) const {
        const int32_t i = y * images.luminance->width + x;
        return static_cast<int32_t>(images.luminance->data[i]) - images.background->data[i];
    }
    uint8_t &code(int32_t x, int32_t y) const {
        return images.gradfg_codes->data[y * images.gradfg_codes->width + x];
    }

    // One side: (x, y) is the edge pixel, (sx, sy) the step outward.
    void row_side(int32_t x, int32_t y, int32_t sx, bool mark) {
        // Compares the three pixels next to the edge with the three beyond them. Both sums cover
        // three pixels, so they compare without dividing: differences of 20, 15, 10 and then 5, 3,
        // 0 give 45 against 8, a bright side.
        int32_t near = 0, far = 0, over = 0;
        for (int32_t k = 1; k <= kBandDepth; ++k) {
            const int32_t dl = lighter(x + k * sx, y);
            near += dl;
            over += dl > threshold ? 1 : 0;
            far += lighter(x + (k + kBandDepth) * sx, y);
            uint8_t &c = code(x + k * sx, y);
            // Only the mark bit changes; the edge level and the other flags in the code must
            // survive for the later stages.
            c = static_cast<uint8_t>(mark ? (c | kCodeWorkMark) : (c & ~kCodeWorkMark));
        }
        // The clearing pass stops here, so that no side is counted twice.
        if (!mark) return;
        ++rec.sides;
        rec.bright_sides += near > far ? 1 : 0;
        rec.band_pixels += kBandDepth;
        rec.band_bright += over;
    }

    void column_side(int32_t x, int32_t y, int32_t sy) {
        int32_t near = 0, far = 0, over = 0, examined = 0;
        for (int32_t k = 1; k <= kBandDepth; ++k) {
            const int32_t dl = lighter(x, y + k * sy);
            near += dl;
            over += dl > threshold ? 1 : 0;
            far += lighter(x, y + (k + kBandDepth) * sy);
            // Reads the marks left by the marking row_pass, which therefore has to run before any
            // column side.
            examined += (code(x, y + k * sy) & kCodeWorkMark) != 0 ? 1 : 0;
        }
        ++rec.sides;
        rec.bright_sides += near > far ? 1 : 0;
        rec.band_pixels += examined;
        if ((code(x, y + kBandDepth * sy) & kCodeWorkMark) != 0) rec.band_bright += over;
    }

    void row_pass(const BGFG_DETECTED_REGION &a, const ProfileEntry *rows, bool mark) {
        const int32_t width = images.gradfg_codes->width;
        for (int32_t r = 0; r <= a.y1 - a.y0; ++r) {
            if (rows[r].count == 0) continue;
            const int32_t y = a.y0 + r, left = a.x0 + rows[r].first, right = a.x0 + rows[r].last;
            // The band reaches six pixels outward, so a side is taken only if all six lie inside
            // the image. In an image 320 wide, the last right edge accepted is at 313, whose far
            // pixel is 319.
            if (left >= 2 * kBandDepth) row_side(left, y, -1, mark);
            if (right + 2 * kBandDepth - 1 < width - 1) row_side(right, y, 1, mark);
        }
    }

    // Takes the row sides first and the column sides second, then walks the same rows again to
    // clear the marks, so the codes leave without them. The profiles must belong to this region,
    // since their offsets are added to its box corner.
    void measure(const BGFG_DETECTED_REGION &a, const ProfileEntry *rows,
                 const ProfileEntry *columns) {
        row_pass(a, rows, true);
        const int32_t height = images.gradfg_codes->height;
        for (int32_t q = 0; q <= a.x1 - a.x0; ++q) {
            if (columns[q].count == 0) continue;
            const int32_t x = a.x0 + q, top = a.y0 + columns[q].first,
                          bottom = a.y0 + columns[q].last;
            if (top >= 2 * kBandDepth) column_side(x, top, -1);
            if (bottom + 2 * kBandDepth - 1 < height - 1) column_side(x, bottom, 1);
        }
        row_pass(a, rows, false);
    }
};

bool surroundings_light(const RegionParams &p, const LightRecord &r) {
    const LightThresholds &t = p.light_thresholds;
    // All conditions must hold, and the comparisons are strict. With a_ibo_thre_rato 60 and 40
    // sides, 25 bright ones pass (2500 over 2400) and 24 do not.
    return p.light.around != 0 &&
           100 * static_cast<int64_t>(r.bright_sides) >
               static_cast<int64_t>(r.sides) * t.a_ibo_thre_rato &&
           r.sides > t.a_th_pixnum && r.band_pixels > t.a_th_pixnum &&
           100 * static_cast<int64_t>(r.band_bright) >
               static_cast<int64_t>(r.band_pixels) * t.a_th_ratio;
}

bool brightness_light(const RegionParams &p, int32_t mode, const LightRecord &r) {
    const LightThresholds &t = p.light_thresholds;
    if ((mode & kModeLoose) == 0) return false;
    // Enough changed edge pixels for the box size, carrying a large enough share of the edge
    // weight, speak for a real object and rule light out.
    const bool edges = 100 * static_cast<int64_t>(r.changed_pixels) >
                           static_cast<int64_t>(t.eg_light_ratio) * (r.width + r.height) &&
                       r.changed_ratio > 100 - static_cast<int64_t>(t.ec_ratio_high);
    if (edges) return false;
    const int64_t n = static_cast<int64_t>(r.darker) + r.brighter;
    // The limits never go below 50, so at least half of the differing pixels must lean one way.
    // With 200 such pixels and a limit of 80, 160 brighter ones make the region light. If no pixel
    // differs, both sides are 0 and the test holds.
    const int32_t bright = t.bpix_ratio > 50 ? t.bpix_ratio : 50;
    const int32_t dark = t.dpix_ratio > 50 ? t.dpix_ratio : 50;
    return 100 * static_cast<int64_t>(r.brighter) >= n * bright ||
           100 * static_cast<int64_t>(r.darker) >= n * dark;
}

void restore_marked(const BGFG_DETECTED_REGION &a, GRAYIMAGE *labels) {
    for (int32_t y = a.y0; y <= a.y1; ++y) {
        uint8_t *row = labels->data + y * labels->width;
        for (int32_t x = a.x0; x <= a.x1; ++x) {
            if (row[x] == kUnlabelled) row[x] = a.label;
        }
    }
}

// Whole-region measurement and decision; true when the region is light.
bool judge_whole_region(RegionParams &p, SuppressData &d, BGFG_DETECTED_REGION_SET *set,
                        int32_t i) {
    // Fills the light record of slot i, then decides. The measurements come first because both
    // light tests and the static choice read only what they left in the record.
    BGFG_DETECTED_REGION &a = set->region[i];
    const LightMode &m = p.light;
    const bool jst = p.light_thresholds.judge_stype != 0 && p.type_copy.static_agree_copy == 0 &&
                     m.suppress == 0;
    BGFG_RESULT &images = *result_of(set);
    LightRecord &r = d.records[i];
    start_light_record(&r, set, i);
    d.subs.parent = &r;
    // Pixels set to 255 here go back to the region whenever it is light.
    bool marked = false;
    if (m.dtm_mr_grad == 0 && m.dtm_ms_grad == 0) {
        // Without a gradient mode the profiles are needed only for the static choice or the
        // surroundings, so otherwise the scan is skipped.
        if (jst || m.around != 0) {
            scan_region_profile_hvline(&a, d.rows_a, d.columns, images.gradfg_codes, images.labels,
                                       p.profile_edge_width);
        }
    } else {
        calc_region_whole_feature_mr(&p, &r, d.rows_a, d.columns, images.gradfg_codes,
                                     images.labels, images.foreground_difference);
        // Must match the condition under which calc_region_whole_feature_mr relabels pixels, or
        // restore_marked would be left out when it is needed.
        marked = m.suppress != 0 || m.detmn_ms != 0;
    }
    if (m.dtm_mr_grad != 0 || jst || m.dtm_ms_grad != 0) {
        calc_region_profile_feature(&a, d.rows_a, d.columns, images.gradfg_codes, &r.outline);
    }
    if (m.around != 0) {
        Surroundings{images, p.light_thresholds.a_th_light, r}.measure(a, d.rows_a, d.columns);
    }
    if (m.detmn_mr != 0) {
        // Saved before the bits are cleared, because m refers to the same p.light and would show
        // the reduced value.
        const int32_t mode = p.light.dtm_mr_grad;
        // The decision spends the candidate bits for the rest of the frame.
        p.light.dtm_mr_grad = mode & ~(kModeDoubtful | kModeStrictOnly);
        if (surroundings_light(p, r) || brightness_light(p, mode, r)) {
            a.flags |= kFlagLightCandidate;
            r.light_candidate = 1;
            set_region_type(a, kTypeLight);
            if (marked) restore_marked(a, images.labels);
            a.flags |= kFlagLightHandled;
            return true;
        }
        r.light_candidate = 0;
    }
    if (jst) {
        set_region_type(a, determine_static_kind(r.outline, p.type_copy.strength_ratio));
        // Tells the type stage to take this left or removed choice instead of scanning the outline
        // again.
        a.flags |= kFlagStaticChosen;
    }
    return false;
}

void light_region(RegionParams &p, SuppressData &d, BGFG_DETECTED_REGION_SET *set, int32_t i) {
    // The sub-region list and slot map belong to one region at a time and must not carry over from
    // the previous one.
    d.subs = SubRegionList{};
    memset(d.slot_map, 0, sizeof d.slot_map);
    const BGFG_DETECTED_REGION &a = set->region[i];
    if (a.pixels < p.light_thresholds.min_area || a.pixels > p.light_thresholds.max_area) return;
    const LightMode &m = p.light;
    // On a false return, pixels may still be labelled kUnlabelled. That happens only with suppress
    // or detmn_ms set, the same settings that lead on to the split below.
    if ((m.detmn_mr != 0 || m.detmn_ms != 0) && judge_whole_region(p, d, set, i)) return;
    if (m.suppress == 0 && m.detmn_ms == 0) {
        if (m.detmn_sr != 0) {
            // The region is passed as its own and only part, with its slot also naming the light
            // record.
            SUPLTRGN_SR_determine(&p, &d, set, i, i);
            set->region[i].flags |= kFlagLightHandled;
        }
        return;
    }
    split_light_region(&p, &d, set, i);
}

void light_stage(RegionParams &p, SuppressData &d, BGFG_DETECTED_REGION_SET *set) {
    Probe probe("suppress_regionset_light");
    d.area_before = calc_rgs_area_real(set);
    zero_bytes(d.records, sizeof d.records);
    zero_bytes(d.combined, sizeof d.combined);
    for (int32_t i = 1; i <= BGFG_MAX_REGIONS; ++i) {
        const uint16_t f = set->region[i].flags;
        if (f == 0 || (f & (kFlagLightHandled | kFlagTypeHigh)) != 0) continue;
        light_region(p, d, set, i);
    }
    // Removal waits until every region has been judged. With debug set, the light regions are left
    // in the set.
    if (p.light_thresholds.debug == 0) {
        for (int32_t i = 1; i <= BGFG_MAX_REGIONS; ++i) {
            if (set->region[i].flags != 0 && region_type(set->region[i]) == kTypeLight) {
                BGFG_remove_region_helper(set, i, 0);
            }
        }
    }
    d.area_after = calc_rgs_area_real(set);
    // The area lost during this stage: a sum of 5000 before and 4200 after gives 800.
    d.light_area = d.area_before - d.area_after;
}

void type_loop(const RegionParams &p, SuppressData &d, BGFG_DETECTED_REGION_SET *set) {
    Probe probe("determine_regionset_type");
    for (int32_t i = 1; i <= BGFG_MAX_REGIONS; ++i) {
        const uint16_t f = set->region[i].flags;
        if (f != 0 && (f & kFlagTypeHigh) == 0) {
            // The profile pair is the same memory the light stage used for its row and column
            // profiles, so nothing from that stage may still be needed in it.
            BGFG_determine_region_type(&p.type, d.profile_pair, set, i);
        }
    }
}

void shadow_loop(const RegionParams &p, SuppressData &d, BGFG_DETECTED_REGION_SET *set) {
    Probe probe("suppress_regionset_shadow");
    for (int32_t i = 1; i <= BGFG_MAX_REGIONS; ++i) {
        // Flags are read when the loop reaches the slot, so regions split off into higher slots
        // already show that they were checked.
        const uint16_t f = set->region[i].flags;
        if (f != 0 && (f & (kFlagShadowChecked | kFlagTypeHigh)) == 0) {
            BGFG_detect_region_shadow(&p.shadow, &d.shadow, set, i);
        }
    }
}

} // namespace

void BGFG_suppress_regionset_m(RegionParams *p, SuppressData *d, BGFG_DETECTED_REGION_SET *set,
                               DetData *detdata) {
    Probe probe("BGFG_suppress_regionset_m");
    // Has to come first: the light and type stages both read the edge codes built here.
    prepare(*p, set, detdata);
    if (p->light.light != 0) light_stage(*p, *d, set);
    // Types are set before shadows are cut, because the runs split off copy the flags and kind of
    // the region they come from.
    type_loop(*p, *d, set);
    if (p->shadow.detect != 0) shadow_loop(*p, *d, set);
}

} // namespace bgfg
