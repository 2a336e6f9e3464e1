// The scene's overrides of the detector text.
#include <cstddef>
#include <cstring>

#include "bgfgvana.h"
#include "params/detector_params.h"

namespace bgfg {
namespace {

// An Advance value of the scene and the record field it replaces.
struct SceneOverride {
    // Byte offset counted from the start of the detector block itself, not from the start of
    // BGFGVANA_PARAM or its advance member. apply_scene_overrides adds it to the address of
    // scene->advance.detector, so an offset taken from any other struct would read the wrong
    // bytes.
    size_t scene_offset;  // in BGFGVANA_DETECTOR
    // Byte offset from the start of the whole DetectorParams, so it already includes the nested
    // groups on the way to the field. The field must be four bytes wide and of the same type as
    // its scene partner, because the value travels as raw bytes and no conversion takes place.
    size_t record_offset; // in DetectorParams
};

// One row per overridable value; supporting another one takes only a new row, as the loop covers
// the whole array. The two names in a row often differ, for example th_fg_area_ratio goes to
// background.exception.fgratio_l, so check pairs by meaning and not by spelling. No record field
// appears twice, so the row order has no effect on the result. stb_search_scope replaces just
// element 0 of search_scopes; the other elements keep what the record held.
const SceneOverride kAdvanceOverrides[] = {
    {offsetof(BGFGVANA_DETECTOR, do_smooth), offsetof(DetectorParams, background.match.do_smooth)},
    {offsetof(BGFGVANA_DETECTOR, edge_learn_mode),
     offsetof(DetectorParams, background.match.edge_learn_mode)},
    {offsetof(BGFGVANA_DETECTOR, theta_Imax),
     offsetof(DetectorParams, background.match.theta_i_max)},
    {offsetof(BGFGVANA_DETECTOR, theta_Imin),
     offsetof(DetectorParams, background.match.theta_i_min)},
    {offsetof(BGFGVANA_DETECTOR, theta_Iinc),
     offsetof(DetectorParams, background.match.theta_i_inc)},
    {offsetof(BGFGVANA_DETECTOR, learn_rate_h),
     offsetof(DetectorParams, background.match.learn_rate_h)},
    {offsetof(BGFGVANA_DETECTOR, fast_init_bgm),
     offsetof(DetectorParams, background.match.fast_init_bgm)},
    {offsetof(BGFGVANA_DETECTOR, Tinit_acce),
     offsetof(DetectorParams, background.match.t_init_acce)},
    {offsetof(BGFGVANA_DETECTOR, Tinit_add), offsetof(DetectorParams, background.match.t_init_add)},
    {offsetof(BGFGVANA_DETECTOR, Twork_add), offsetof(DetectorParams, background.match.t_work_add)},
    {offsetof(BGFGVANA_DETECTOR, Tstatic_add),
     offsetof(DetectorParams, background.match.t_static_add)},
    {offsetof(BGFGVANA_DETECTOR, Tinit_del), offsetof(DetectorParams, background.match.t_init_del)},
    {offsetof(BGFGVANA_DETECTOR, Twork_del), offsetof(DetectorParams, background.match.t_work_del)},
    {offsetof(BGFGVANA_DETECTOR, Tchange_add),
     offsetof(DetectorParams, background.match.t_change_add)},
    {offsetof(BGFGVANA_DETECTOR, NRmnrl), offsetof(DetectorParams, background.match.nr_mnrl)},
    {offsetof(BGFGVANA_DETECTOR, NRattl), offsetof(DetectorParams, background.match.nr_attl)},
    {offsetof(BGFGVANA_DETECTOR, Tprd_add), offsetof(DetectorParams, background.match.t_prd_add)},
    {offsetof(BGFGVANA_DETECTOR, NRprd_mnrl),
     offsetof(DetectorParams, background.match.nr_prd_mnrl)},
    {offsetof(BGFGVANA_DETECTOR, dynamic_bg),
     offsetof(DetectorParams, background.match.dynamic_bg)},
    {offsetof(BGFGVANA_DETECTOR, bgmw_chk_period),
     offsetof(DetectorParams, background.match.bgmw_chk_period)},
    {offsetof(BGFGVANA_DETECTOR, bgmw_work_ratio),
     offsetof(DetectorParams, background.match.bgmw_work_ratio)},
    {offsetof(BGFGVANA_DETECTOR, use_motion),
     offsetof(DetectorParams, background.match.use_motion)},
    {offsetof(BGFGVANA_DETECTOR, use_static_left),
     offsetof(DetectorParams, background.match.use_static_left)},
    {offsetof(BGFGVANA_DETECTOR, use_static_removed),
     offsetof(DetectorParams, background.match.use_static_removed)},
    {offsetof(BGFGVANA_DETECTOR, fback_carea_limit),
     offsetof(DetectorParams, background.match.fback_carea_limit)},
    {offsetof(BGFGVANA_DETECTOR, th_bg_work_ratio),
     offsetof(DetectorParams, background.status.th_bg_work_ratio)},
    {offsetof(BGFGVANA_DETECTOR, ve_reinit_scene),
     offsetof(DetectorParams, background.exception.reinit_scene)},
    {offsetof(BGFGVANA_DETECTOR, ve_det_luminance),
     offsetof(DetectorParams, background.exception.det_luminance)},
    {offsetof(BGFGVANA_DETECTOR, ve_th_except_time),
     offsetof(DetectorParams, background.exception.except_time_min)},
    {offsetof(BGFGVANA_DETECTOR, th_fg_area_ratio),
     offsetof(DetectorParams, background.exception.fgratio_l)},
    {offsetof(BGFGVANA_DETECTOR, ve_th_valid_num),
     offsetof(DetectorParams, background.exception.valid_num)},
    {offsetof(BGFGVANA_DETECTOR, ve_th_match_num),
     offsetof(DetectorParams, background.exception.match_num)},
    {offsetof(BGFGVANA_DETECTOR, ve_det_camera_moved),
     offsetof(DetectorParams, background.exception.det_camera_moved)},
    {offsetof(BGFGVANA_DETECTOR, ve_det_camera_occluded),
     offsetof(DetectorParams, background.exception.det_camera_occluded)},
    {offsetof(BGFGVANA_DETECTOR, ve_det_light_changed),
     offsetof(DetectorParams, background.exception.det_light_changed)},
    {offsetof(BGFGVANA_DETECTOR, stb_search_scope),
     offsetof(DetectorParams, background.stabiliser.search_scopes[0])},
    {offsetof(BGFGVANA_DETECTOR, th_eval_rgn_cnt_h),
     offsetof(DetectorParams, background.stabiliser.eval_rgn_cnt_h)},
    {offsetof(BGFGVANA_DETECTOR, th_eval_rgn_cnt_l),
     offsetof(DetectorParams, background.stabiliser.eval_rgn_cnt_l)},
    {offsetof(BGFGVANA_DETECTOR, th_drg_min_size_wh),
     offsetof(DetectorParams, region.label.min_size_wh)},
    {offsetof(BGFGVANA_DETECTOR, th_drg_min_size_pixel),
     offsetof(DetectorParams, region.filter.min_size_pixel)},
    {offsetof(BGFGVANA_DETECTOR, th_drg_max_size_ratio),
     offsetof(DetectorParams, region.filter.max_size_ratio)},
    {offsetof(BGFGVANA_DETECTOR, th_drg_fill_ratio),
     offsetof(DetectorParams, region.filter.fill_ratio)},
    {offsetof(BGFGVANA_DETECTOR, th_drg_aspect_ratio),
     offsetof(DetectorParams, region.filter.aspect_ratio)},
    {offsetof(BGFGVANA_DETECTOR, merge_region),
     offsetof(DetectorParams, region.merge.merge_region)},
    {offsetof(BGFGVANA_DETECTOR, merge_inner), offsetof(DetectorParams, region.merge.merge_inner)},
    {offsetof(BGFGVANA_DETECTOR, merge_neighbor),
     offsetof(DetectorParams, region.merge.merge_neighbor)},
    {offsetof(BGFGVANA_DETECTOR, th_neighbor_ratio),
     offsetof(DetectorParams, region.merge.neighbor_ratio)},
    {offsetof(BGFGVANA_DETECTOR, th_nei_dis_min),
     offsetof(DetectorParams, region.merge.nei_dis_min)},
    {offsetof(BGFGVANA_DETECTOR, rgt_all_static), offsetof(DetectorParams, region.type.all_static)},
    {offsetof(BGFGVANA_DETECTOR, th_rgts_strength_ratio),
     offsetof(DetectorParams, region.type.strength_ratio)},
    {offsetof(BGFGVANA_DETECTOR, c_supfg_light),
     offsetof(DetectorParams, region.light_change.light)},
    {offsetof(BGFGVANA_DETECTOR, c_supfglt_suppress),
     offsetof(DetectorParams, region.light_change.suppress)},
    {offsetof(BGFGVANA_DETECTOR, c_supfglt_determine),
     offsetof(DetectorParams, region.light_change.determine)},
    {offsetof(BGFGVANA_DETECTOR, c_supfglt_detmn_mr),
     offsetof(DetectorParams, region.light_change.detmn_mr)},
    {offsetof(BGFGVANA_DETECTOR, c_supfglt_detmn_sr),
     offsetof(DetectorParams, region.light_change.detmn_sr)},
    {offsetof(BGFGVANA_DETECTOR, c_supfglt_detmn_ms),
     offsetof(DetectorParams, region.light_change.detmn_ms)},
    {offsetof(BGFGVANA_DETECTOR, c_supfglt_dtm_mr_grad),
     offsetof(DetectorParams, region.light_change.dtm_mr_grad)},
    {offsetof(BGFGVANA_DETECTOR, c_supfglt_dtm_sr_grad),
     offsetof(DetectorParams, region.light_change.dtm_sr_grad)},
    {offsetof(BGFGVANA_DETECTOR, c_supfglt_dtm_ms_grad),
     offsetof(DetectorParams, region.light_change.dtm_ms_grad)},
    {offsetof(BGFGVANA_DETECTOR, m_supfg_light), offsetof(DetectorParams, region.light.light)},
    {offsetof(BGFGVANA_DETECTOR, m_supfglt_suppress),
     offsetof(DetectorParams, region.light.suppress)},
    {offsetof(BGFGVANA_DETECTOR, m_supfglt_determine),
     offsetof(DetectorParams, region.light.determine)},
    {offsetof(BGFGVANA_DETECTOR, m_supfglt_detmn_mr),
     offsetof(DetectorParams, region.light.detmn_mr)},
    {offsetof(BGFGVANA_DETECTOR, m_supfglt_detmn_sr),
     offsetof(DetectorParams, region.light.detmn_sr)},
    {offsetof(BGFGVANA_DETECTOR, m_supfglt_detmn_ms),
     offsetof(DetectorParams, region.light.detmn_ms)},
    {offsetof(BGFGVANA_DETECTOR, m_supfglt_dtm_mr_grad),
     offsetof(DetectorParams, region.light.dtm_mr_grad)},
    {offsetof(BGFGVANA_DETECTOR, m_supfglt_dtm_sr_grad),
     offsetof(DetectorParams, region.light.dtm_sr_grad)},
    {offsetof(BGFGVANA_DETECTOR, m_supfglt_dtm_ms_grad),
     offsetof(DetectorParams, region.light.dtm_ms_grad)},
    {offsetof(BGFGVANA_DETECTOR, supfglt_ec_ratio_low),
     offsetof(DetectorParams, region.light_thresholds.ec_ratio_low)},
    {offsetof(BGFGVANA_DETECTOR, supfglt_ec_ratio_high),
     offsetof(DetectorParams, region.light_thresholds.ec_ratio_high)},
    {offsetof(BGFGVANA_DETECTOR, supfglt_msr_ratio_l),
     offsetof(DetectorParams, region.light_thresholds.msr_ratio_l)},
    {offsetof(BGFGVANA_DETECTOR, supfglt_msr_ratio_h),
     offsetof(DetectorParams, region.light_thresholds.msr_ratio_h)},
    {offsetof(BGFGVANA_DETECTOR, supfglt_real_bwidth),
     offsetof(DetectorParams, region.light_thresholds.real_bwidth)},
    {offsetof(BGFGVANA_DETECTOR, supfglt_real_gbratio),
     offsetof(DetectorParams, region.light_thresholds.real_gbratio)},
    {offsetof(BGFGVANA_DETECTOR, detect_shadow), offsetof(DetectorParams, region.shadow.detect)},
    {offsetof(BGFGVANA_DETECTOR, shadow_height_flag),
     offsetof(DetectorParams, region.shadow.height_flag)},
    {offsetof(BGFGVANA_DETECTOR, detect_head), offsetof(DetectorParams, head.detect_head)},
    {offsetof(BGFGVANA_DETECTOR, vote_ratio), offsetof(DetectorParams, head.vote_ratio)},
    {offsetof(BGFGVANA_DETECTOR, vote_mode), offsetof(DetectorParams, head.vote_mode)},
    {offsetof(BGFGVANA_DETECTOR, circonf_rat), offsetof(DetectorParams, head.circonf_rat)},
};

} // namespace

// Changes the record in place in two steps: optional values through the table, then a fixed set of
// values that is written on every call. The record must be filled from the detector text
// beforehand, because a skipped value simply stays as it was, and loading the text afterwards
// would undo the overrides. Both pointers are dereferenced without a null test. The scene is only
// read, and its values are stored as given, without clamping.
void apply_scene_overrides(const BGFGVANA_PARAM *scene, DetectorParams *p) {
    // With enable at zero the whole table is skipped, whatever the detector block contains. The
    // work mode, stabiliser and exception assignments below the block still run.
    if (scene->advance.enable != 0) {
        const uint8_t *values = reinterpret_cast<const uint8_t *>(&scene->advance.detector);
        // The byte pointer makes record + offset move by bytes. Adding the same offset to a
        // DetectorParams pointer would move by that many whole records.
        uint8_t *record = reinterpret_cast<uint8_t *>(p);
        for (const SceneOverride &o : kAdvanceOverrides) {
            int32_t v;
            // Copying through memcpy lets one loop serve fields of any four-byte type without
            // alignment or aliasing trouble. v holds the bit pattern, not a converted number: a
            // float field of 1.0 would show up here as 1065353216 (0x3F800000).
            memcpy(&v, values + o.scene_offset, sizeof v);
            // The marker is compared as a 32-bit integer pattern, and a match leaves the record's
            // field untouched. No other value means "not set": a zero that differs from the marker
            // is a real override and replaces the text's value.
            if (v != kSceneKeepText) {
                // Writes back the same four bytes, so a float pattern arrives intact, where an
                // integer assignment would have converted it. The neighbouring fields are not
                // touched, provided the target is four bytes wide.
                memcpy(record + o.record_offset, &v, sizeof v);
            }
        }
    }
    // From here on there is no marker test. Each assignment replaces the record's value even when
    // the scene holds zero, and a value equal to kSceneKeepText would be stored like any other
    // number.
    const BGFGVANA_WORKMODE &w = scene->work_mode;
    p->work.det_motion = w.det_motion;
    p->work.det_static_l = w.det_static_l;
    p->work.det_static_r = w.det_static_r;
    // These limits share the match group with many table rows, but none of those rows targets the
    // same fields. The two steps therefore never compete, and their order could be swapped without
    // changing the record.
    p->background.match.tstatic_max_m = w.Tstatic_max_m;
    p->background.match.tstatic_max_s = w.Tstatic_max_s;
    // The maximum and minimum come from the work mode on every call, while the related
    // fback_carea_limit is replaced only through the table. With the advance block disabled, the
    // limit stays at the text's value next to a scene-supplied maximum and minimum.
    p->background.match.fback_carea_max = w.fback_carea_max;
    p->background.match.fback_carea_min = w.fback_carea_min;
    // Only the switch is taken from image_stable. The search scope and the region counts of the
    // stabiliser come from the text or from the table rows, so enabling it here does not require
    // the advance block.
    p->background.stabiliser.do_stabilize = scene->image_stable.enable;
    // The same split applies to exceptions: this sets the overall detect value, while the
    // individual det_ flags and thresholds keep the text's values unless a table row replaced
    // them.
    p->background.exception.detect = scene->video_except.enable;
}

} // namespace bgfg
