/*
 * Describes the scene record as nested constant tables, one row per value with its default, and
 * runs every operation on the record through them. The root table splits into "Application" and
 * "Advance", and the latter holds "system" and "detector". Setting defaults and writing walk the
 * tree from the root, while reading enters the two branches separately because the advanced one
 * has its own read rule. The tables are the only state and are constant, so calls on distinct
 * records share nothing that changes.
 */
#include "bgfg_scene.h"

#include "vana/xml.h"

namespace bgfgvana {

namespace {

// A new detector value needs a row here as well as its struct member: the header's size assertion
// covers the struct only, not this table. Rows keep the struct's order, which is that of the scene
// text.
#define ROW(field, def) VANA_INT(BGFGVANA_DETECTOR, field, def)
constexpr vana::Field kDetectorRows[] = {
    ROW(do_smooth, 1),
    ROW(edge_learn_mode, 2),
    ROW(theta_Imax, 6),
    ROW(theta_Imin, 4),
    ROW(theta_Iinc, 0),
    ROW(learn_rate_h, 2),
    ROW(learn_rate_l, 8),
    ROW(update_slow, 0),
    ROW(fast_init_bgm, 0),
    ROW(Tinit_acce, 0),
    ROW(Tinit_add, 4000),
    ROW(Twork_add, 8000),
    ROW(Tstatic_add, 60000),
    ROW(Tinit_del, 15000),
    ROW(Twork_del, 60000),
    ROW(Tchange_add, 3000),
    ROW(NRmnrl, 80),
    ROW(NRattl, 60),
    ROW(Tprd_add, 0),
    ROW(NRprd_mnrl, 0),
    ROW(dynamic_bg, 3),
    ROW(bgmw_chk_period, 2000),
    ROW(bgmw_work_ratio, 90),
    ROW(use_motion, 2),
    ROW(use_static_left, 6),
    ROW(use_static_removed, 0),
    ROW(fback_carea_limit, 0),
    ROW(th_bg_work_ratio, 95),
    ROW(ve_reinit_scene, 1),
    ROW(ve_det_luminance, 1),
    ROW(ve_th_except_time, 3000),
    ROW(th_fg_area_ratio, 30),
    ROW(ve_th_valid_num, 6),
    ROW(ve_th_match_num, 6),
    ROW(ve_det_camera_moved, 1),
    ROW(ve_det_camera_occluded, 1),
    ROW(ve_det_light_changed, 0),
    ROW(stb_search_scope, 8),
    ROW(th_eval_rgn_cnt_h, 8),
    ROW(th_eval_rgn_cnt_l, 4),
    ROW(th_drg_min_size_wh, 3),
    ROW(th_drg_min_size_pixel, 8),
    ROW(th_drg_max_size_ratio, 1),
    ROW(th_drg_fill_ratio, 10),
    ROW(th_drg_aspect_ratio, 8),
    ROW(merge_region, 3),
    ROW(merge_inner, 1),
    ROW(merge_neighbor, 1),
    ROW(th_neighbor_ratio, 0),
    ROW(th_nei_dis_min, 3),
    ROW(rgt_all_static, 0),
    ROW(th_rgts_strength_ratio, 100),
    ROW(m_supfg_light, 1),
    ROW(m_supfglt_suppress, 1),
    ROW(m_supfglt_determine, 0),
    ROW(m_supfglt_detmn_mr, 1),
    ROW(m_supfglt_detmn_sr, 0),
    ROW(m_supfglt_detmn_ms, 1),
    ROW(m_supfglt_dtm_mr_grad, 1),
    ROW(m_supfglt_dtm_sr_grad, 1),
    ROW(m_supfglt_dtm_ms_grad, 1),
    ROW(c_supfg_light, 1),
    ROW(c_supfglt_suppress, 0),
    ROW(c_supfglt_determine, 1),
    ROW(c_supfglt_detmn_mr, 1),
    ROW(c_supfglt_detmn_sr, 0),
    ROW(c_supfglt_detmn_ms, 0),
    ROW(c_supfglt_dtm_mr_grad, 1),
    ROW(c_supfglt_dtm_sr_grad, 0),
    ROW(c_supfglt_dtm_ms_grad, 0),
    ROW(supfglt_ec_ratio_low, 40),
    ROW(supfglt_ec_ratio_high, 60),
    ROW(supfglt_msr_ratio_l, 115),
    ROW(supfglt_msr_ratio_h, 115),
    ROW(supfglt_real_bwidth, 40),
    ROW(supfglt_real_gbratio, 180),
    ROW(detect_shadow, 1),
    ROW(shadow_height_flag, 0),
    ROW(detect_head, 0),
    ROW(vote_mode, 1),
    ROW(vote_ratio, 80),
    ROW(circonf_rat, 25),
};
#undef ROW

// Same shorthand, now bound to the work-mode record. By default only moving targets are detected,
// and one may stand still for 60000 ms, a minute.
#define ROW(field, def) VANA_INT(BGFGVANA_WORKMODE, field, def)
constexpr vana::Field kWorkModeRows[] = {
    ROW(det_motion, 1),        ROW(det_static_l, 0),  ROW(det_static_r, 0),
    ROW(Tstatic_max_m, 60000), ROW(Tstatic_max_s, 0), ROW(fback_carea_max, 0),
    ROW(fback_carea_min, 0),
};
#undef ROW

// Both switches share one struct, but a default belongs to a row, so each needs its own table:
// stabilising starts off, the exception check on.
constexpr vana::Field kStableRows[] = {VANA_INT(BGFGVANA_SWITCH, enable, 0)};
constexpr vana::Field kExceptRows[] = {VANA_INT(BGFGVANA_SWITCH, enable, 1)};
constexpr vana::FieldTable kDetector{kDetectorRows};
constexpr vana::FieldTable kWorkMode{kWorkModeRows};
constexpr vana::FieldTable kStable{kStableRows};
constexpr vana::FieldTable kExcept{kExceptRows};

// These offsets count from the start of the whole record. enacode, dim_w and dim_h are read and
// written here although Clone and Clear pass them over.
constexpr vana::Field kApplicationRows[] = {
    VANA_UINT(BGFGVANA_PARAM, enacode, 0),
    VANA_INT(BGFGVANA_PARAM, dim_w, 352),
    VANA_INT(BGFGVANA_PARAM, dim_h, 288),
    VANA_TEXT(BGFGVANA_PARAM, name, "vana01"),
    VANA_GROUP(BGFGVANA_PARAM, work_mode, &kWorkMode),
    VANA_GROUP(BGFGVANA_PARAM, image_stable, &kStable),
    VANA_GROUP(BGFGVANA_PARAM, video_except, &kExcept),
};
constexpr vana::FieldTable kApplication{kApplicationRows};

// "system" holds one value of the advanced record itself.
constexpr vana::Field kSystemRows[] = {VANA_INT(BGFGVANA_ADVANCE, proc_interval, 120)};
constexpr vana::FieldTable kSystem{kSystemRows};

// "system" has no struct of its own, so its group sits at offset 0 and its row counts from
// BGFGVANA_ADVANCE; a nonzero offset would shift proc_interval onto another field.
constexpr vana::Field kAdvanceRows[] = {
    VANA_INT(BGFGVANA_ADVANCE, enable, 0),
    vana::groupField("system", 0, &kSystem),
    VANA_GROUP(BGFGVANA_ADVANCE, detector, &kDetector),
};
constexpr vana::FieldTable kAdvance{kAdvanceRows};

// The advanced record starts at byte 80 (12 + 32 + 28 + 4 + 4), so proc_interval lies at 80 + 0 +
// 4 = 84.
constexpr vana::Field kModuleRows[] = {
    vana::groupField("Application", 0, &kApplication),
    vana::groupField("Advance", offsetof(BGFGVANA_PARAM, advance), &kAdvance),
};
constexpr vana::FieldTable kModule{kModuleRows};

} // namespace

void setSceneDefaults(BGFGVANA_PARAM &p) { vana::setDefaults(kModule, &p); }

// Takes &p.advance, not &p, because kAdvance's offsets count from the advanced record.
void markAdvanceNotGiven(BGFGVANA_PARAM &p) { vana::markGroupsNotGiven(kAdvance, &p.advance); }

// Entering below the root skips the group offsets of kModule, so each call passes the base its
// table expects: the record for Application, its advance member for Advance.
void readScene(mxml_node_t *module, BGFGVANA_PARAM &p) {
    vana::readFields(QueryElement(module, "Application"), kApplication, &p);
    vana::readAdvance(QueryElement(module, "Advance"), kAdvance, &p.advance);
}

template <class Out>
void writeScene(const Out &module, const BGFGVANA_PARAM &p) {
    vana::writeFields(module, kModule, &p);
}

// The template's body is visible only in this source, so each output type that callers use must be
// instantiated here, or linking fails.
template void writeScene(const vana::HostOut &, const BGFGVANA_PARAM &);
template void writeScene(const vana::TextOut &, const BGFGVANA_PARAM &);

} // namespace bgfgvana
