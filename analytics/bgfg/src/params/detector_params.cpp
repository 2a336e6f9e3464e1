/*
 * Turns key/value texts into tuning records by laying the caller's text over built-in defaults,
 * then prepares the detector record in two further stages. The check stage settles contradictory
 * switches and fills derived fields, and the conversion stage turns millisecond times into frame
 * counts. All stages rewrite the same record in place, so their order matters: the checks clamp
 * and compare times in milliseconds and treat some zeros as special, and the conversion divides
 * what they leave. System parameters only go through the parse here.
 */
#include "params/detector_params.h"

#include <cstdint>
#include <cstring>

#include "bgfgvana.h"
#include "params/param_tables.h"

namespace bgfg {
namespace {

// Runs one key table over two texts that write into the same record. The record arrives as an
// untyped pointer, so nothing checks that the table's offsets belong to its type; each caller must
// pair a table with its own record.
void scan_over_default(const char *defaults, const uint8_t *text, int32_t length,
                       const engine::KeyField *table, size_t count, void *record) {
    // The defaults go first so that keys in the caller's text overwrite them. Their length comes
    // from strlen, so the built-in text must end in a NUL.
    engine::scan_keyvalue_text(reinterpret_cast<const uint8_t *>(defaults),
                               static_cast<int32_t>(strlen(defaults)), table, count, record);
    // The caller's text is bounded by its length instead of a terminator. A text holding only
    // FRM_DURA=50 leaves a frame duration of 50 and the built-in values in the other keyed fields.
    engine::scan_keyvalue_text(text, length, table, count, record);
}

int32_t max32(int32_t a, int32_t b) { return a > b ? a : b; }
// Narrows to 32 bits by pinning to the nearest limit instead of wrapping: 3000000000 becomes
// 2147483647.
int32_t saturate(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}
// The cast widens the sum to 64 bits, where two 32-bit values cannot overflow. 2147483647 + 60000
// therefore stays at 2147483647, so a huge static limit cannot turn into a negative time.
int32_t sat_add(int32_t a, int32_t b) { return saturate(static_cast<int64_t>(a) + b); }
// Needs lo <= hi; both ends are allowed results.
int32_t clamp32(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Bits 1 and 2 of a feedback setting: bit 2 implies bit 1.
int32_t with_mark_implied(int32_t use) { return (use & 4) != 0 ? (use | 2) : use; }

// Neighbour merging takes precedence over inner merging, and with neither switch set the mode bits
// are cleared too. The built-in values (region 3, inner 1, neighbour 1) end as region 3, inner 0,
// neighbour 1.
void check_merge(MergeParams *m) {
    if (m->merge_neighbor != 0) {
        m->merge_inner = 0;
    } else if (m->merge_inner == 0) {
        // Reached only when both switches are 0, so a nonzero merge_region afterwards means that
        // at least one kind of merging is on.
        m->merge_region = 0;
    }
}

// Brings the feedback marks, the static-object flags and shadow detection into line with the work
// mode. The feedback settings are normalised first and then widened for the enabled kinds, and
// only the final values are compared for agreement.
void check_static_detection(DetectorParams *p) {
    MatchParams &m = p->background.match;
    RegionParams &r = p->region;
    // A setting of 4 becomes 6, while 2 and 6 stay as they are.
    m.use_motion = with_mark_implied(m.use_motion);
    m.use_static_left = with_mark_implied(m.use_static_left);
    m.use_static_removed = with_mark_implied(m.use_static_removed);
    m.static_on = 0;
    m.static_on_again = 0;
    r.static_agree = 0;
    r.reserved = 0;
    // Either kind of static object is enough to raise both flags; they are cleared above so that a
    // repeated check does not keep an old 1.
    if (p->work.det_static_l != 0 || p->work.det_static_r != 0) {
        m.static_on = 1;
        m.static_on_again = 1;
        // With a static mode set, static-object detection switches shadow detection off. The
        // built-in text does this: WM_DET_STATIC_L=1 and DETSHD_STATIC_MODE=1 turn DETECT_SHADOW=1
        // into 0.
        if (r.shadow.static_mode != 0) {
            r.shadow.detect = 0;
        }
        // Detecting a kind forces both of its feedback marks, whatever the text asked for. The
        // other kind keeps its own setting.
        if (p->work.det_static_l != 0) {
            m.use_static_left |= 6;
        }
        if (p->work.det_static_r != 0) {
            m.use_static_removed |= 6;
        }
    }
    // Must follow the forcing above. Only bits 1 and 2 are compared: the built-in values give left
    // 6 and removed 0, whose XOR is 6, so the result is 0; with both kinds detected both hold 6
    // and the result is 1.
    r.static_agree = ((m.use_static_left ^ m.use_static_removed) & 6) == 0 ? 1 : 0;
}

// Expects milliseconds, so it has to run before the conversion to frames; the limits of 1000 and
// 8000 would otherwise be compared with frame counts.
void check_times(MatchParams *m) {
    // The static promotion time follows the scene's static limits.
    int32_t x = m->tstatic_max_s == 0
                    ? m->t_work_add
                    : max32(m->t_work_add, sat_add(m->tstatic_max_s, m->t_static_inc));
    // Replaces whatever the text gave for this time. With t_work_add 8000, t_static_inc 60000 and
    // tstatic_max_s 30000, x is 90000; a tstatic_max_m of 120000 then wins, while 0 leaves 90000.
    // With both scene limits at 0 the result is t_work_add, 8000.
    m->t_static_add = max32(m->tstatic_max_m, x);
    // At 40 ms per frame this range comes to 25 to 200 frames; the built-in 3000 passes unchanged
    // and gives 75.
    m->t_change_add = clamp32(m->t_change_add, 1000, 8000);
    if (m->t_work_add < 1000) {
        m->t_work_add = 1000;
    }
    if (m->t_cdg_delta == 0) {
        m->t_cdg_delta = 0x0FFFFFFF; // no limit
    }
    // The initial acceleration is kept only together with a nonzero t_prd_add.
    if (m->t_prd_add == 0) {
        m->t_init_acce = 0;
    }
    // A deletion time of 0 also turns the dynamic background off. The built-in 60000 keeps
    // DYNAMIC_BG=3.
    if (m->t_work_del == 0) {
        m->dynamic_bg = 0;
    }
}

// Truncates toward zero, so 100 ms at 40 ms per frame gives 2 frames. The unit must not be 0; the
// conversion replaces a frame duration of 0 or below before calling this.
int32_t per(int32_t value, int32_t unit) { return value / unit; }

// Both arguments are in the same unit and the period must be positive. With a period of 1000,
// 60000 gives 60 and 300000 gives 300, which is cut to 255. Only the upper end is limited.
int32_t periods_capped(int32_t value, int32_t period) {
    int32_t n = value / period;
    return n > 255 ? 255 : n;
}

} // namespace

// The times stay in milliseconds on return.
void parse_system_text(const uint8_t *text, int32_t length, SystemParams *out) {
    memset(out, 0, sizeof *out);
    scan_over_default(default_system_text(), text, length, kSystemKeys, kSystemKeyCount, out);
}

void parse_detector_text(const uint8_t *text, int32_t length, DetectorParams *out) {
    // Some fields have no key, such as the scene's static limits and the per-module copies of the
    // grid, and the scans cannot reach them. Zeroing gives them a defined start, and check_times
    // relies on it by reading a limit of 0 as absent.
    memset(out, 0, sizeof *out);
    scan_over_default(default_detector_text(), text, length, kDetectorKeys, kDetectorKeyCount, out);
}

// Makes a light record consistent in two passes. The first goes down from the master switch and
// clears what a disabled parent makes pointless; the second goes up and clears parents left
// without an active child. Afterwards a nonzero light means that suppress or determine is set, and
// a nonzero determine means that at least one of its three tests is on. Running it again changes
// nothing.
void check_light_mode(LightMode *l) {
    if (l->light == 0) {
        l->suppress = l->determine = 0;
        l->detmn_mr = l->detmn_sr = l->detmn_ms = 0;
        l->dtm_mr_grad = l->around = 0;
    } else if (l->determine == 0) {
        // Suppression can work without determination, so light and suppress are kept here. The
        // built-in first record takes this branch: its DETMN and GRAD switches all end at 0.
        l->detmn_mr = l->detmn_sr = l->detmn_ms = 0;
        l->dtm_mr_grad = l->around = 0;
    } else if (l->detmn_mr == 0) {
        l->dtm_mr_grad = l->around = 0;
    }
    // The branches above clear detmn_sr and detmn_ms but not their gradient switches; these two
    // tests finish that step.
    if (l->detmn_sr == 0) {
        l->dtm_sr_grad = 0;
    }
    if (l->detmn_ms == 0) {
        l->dtm_ms_grad = 0;
    }
    // The upward pass starts here. The mr test can rest on either its gradient switch or around,
    // whereas sr and ms each have only a gradient switch.
    if (l->dtm_mr_grad == 0 && l->around == 0) {
        l->detmn_mr = 0;
    }
    if (l->dtm_sr_grad == 0) {
        l->detmn_sr = 0;
    }
    if (l->dtm_ms_grad == 0) {
        l->detmn_ms = 0;
    }
    // Has to follow the three tests above. With light 1, suppress 0, determine 1 and only detmn_sr
    // set but dtm_sr_grad 0, detmn_sr falls first, then determine, then light.
    if (l->detmn_mr == 0 && l->detmn_sr == 0 && l->detmn_ms == 0) {
        l->determine = 0;
    }
    if (l->determine == 0 && l->suppress == 0) {
        l->light = 0;
    }
}

// Works on a record whose times are still in milliseconds, after the scene's overrides, since
// later changes to a source field would not reach the copies made here. Several steps copy a
// result of the step before, so they cannot be reordered freely.
void check_detector_params(DetectorParams *p) {
    RegionParams &r = p->region;
    BackgroundParams &bg = p->background;
    // Set before the copy below, so that both type records carry the edge width.
    r.type.edge_width = r.gradfg.edge_width;
    r.type_copy = r.type;
    r.label.min_size_current = r.label.min_size_init;
    // The filter's smallest side has no key of its own and follows TH_DRG_MIN_SIZE_WH.
    r.filter.min_size_wh = r.label.min_size_wh;
    check_merge(&r.merge);
    // Copied after check_merge, so the sub-regions merge by the settled switches.
    r.sub_merge = r.merge;
    // Filled by position, with the third tuple value going to the raise step after the shared
    // ceiling. The built-in (2,3,4) gives side 2, initial count 3, ceiling 128, step 4 and a
    // working count of 8 from the main label's initial size.
    r.sub_label = LabelParams{r.labelmod_sl[0], r.labelmod_sl[1], r.label.min_size_max,
                              r.labelmod_sl[2], r.label.min_size_init};
    r.profile_edge_width = r.gradfg.edge_width;
    // Stabilisation forces light suppression on. This has to come before the light record is
    // copied and checked, or the checked record would miss it.
    if (bg.stabiliser.do_stabilize != 0) {
        r.light.light = 1;
        r.light.suppress = 1;
    }
    r.light_checked = r.light;
    // The text sets around among the thresholds, not in the light record. It must be in place
    // before the check, because it can keep detmn_mr alive when dtm_mr_grad is 0.
    r.light_checked.around = r.light_thresholds.around;
    check_light_mode(&r.light_checked);
    // SUPFGLTMOD_PARA_C supplies nine values and the record has ten fields; around is the tenth.
    // The built-in tuple (1,0,1,1,0,0,1,0,0) passes the check unchanged.
    r.light_change.around = 0;
    check_light_mode(&r.light_change);
    r.light = r.light_checked;
    // The sub-modules read their own copies of the grid and the
    // gradient-foreground settings.
    bg.stabiliser.grid = bg.status.grid;
    bg.exception.grid = bg.status.grid;
    r.type.light_off = 0;
    // These copies hold the edge threshold as it stands now; a later change to the region's
    // settings does not reach them.
    bg.stabiliser.gradfg = r.gradfg;
    bg.exception.gradfg = r.gradfg;
    check_times(&bg.match);
    check_static_detection(p);
    HeadParams &h = p->head;
    // Derived from step and count, replacing any ANGLE_VOTE in the text: the built-in 6 and 3 give
    // 18, not 20. The product is formed in 64 bits so that extreme settings saturate.
    h.angle_vote = saturate(static_cast<int64_t>(h.angle_step) * h.angle_count);
    int32_t mode = bg.match.edge_learn_mode;
    // The range 4 to 15 is exactly the values with bit 2 or bit 3 set and no higher bit. The
    // built-in mode 2 gives 0, and so does 16.
    r.edge_learn_refresh = (mode >= 4 && mode <= 15) ? 1 : 0;
}

// Divides the times in place, so it must run once per record and after the checks; a second call
// would shrink the frame counts again. Fields without a division here, such as t_init_acce and
// t_static_inc, remain in milliseconds.
void convert_detector_params(DetectorParams *p) {
    MatchParams &m = p->background.match;
    // Smoothing before the match and the mask morphology are switched off
    // whatever the texts and the scene say.
    m.do_smooth = 0;
    p->background.morph.morph_motion = 0;
    p->background.morph.morph_change = 0;
    // Guards the divisions below against a zero or negative divisor.
    if (p->frame_duration <= 0) {
        p->frame_duration = kDefaultFrameDuration;
    }
    const int32_t f = p->frame_duration;
    // The fallback is in milliseconds, as the period is still undivided here. It also keeps
    // periods_capped from dividing by zero.
    if (m.t_ad_period <= 0) {
        m.t_ad_period = kDefaultAdjustPeriod;
    }
    p->background.status.t_scene_stable = per(p->background.status.t_scene_stable, f);
    p->background.exception.except_time_min = per(p->background.exception.except_time_min, f);
    m.t_cdg_delta = per(m.t_cdg_delta, f);
    // The deletion times count adjust periods, so they are divided by the period while both are in
    // milliseconds. The built-in values give 15000 / 1000 = 15 and 60000 / 1000 = 60.
    m.t_init_del = periods_capped(m.t_init_del, m.t_ad_period);
    m.t_work_del = periods_capped(m.t_work_del, m.t_ad_period);
    m.t_init_add = per(m.t_init_add, f);
    m.t_work_add = per(m.t_work_add, f);
    m.t_static_add = per(m.t_static_add, f);
    m.t_change_add = per(m.t_change_add, f);
    m.t_prd_add = per(m.t_prd_add, f);
    // Must stay below the two deletion times. At 40 ms per frame the period becomes 25 frames;
    // dividing 60000 by that would give 2400, cut to 255 instead of 60.
    m.t_ad_period = per(m.t_ad_period, f);
    m.bgmw_chk_period = per(m.bgmw_chk_period, f);
    p->background.stabiliser.time_update_refdata =
        per(p->background.stabiliser.time_update_refdata, f);
    p->background.stabiliser.time_det_constmv = per(p->background.stabiliser.time_det_constmv, f);
}

} // namespace bgfg
