/*
 * Layers the tracker's settings into one block, where a later source can replace an earlier one,
 * then adds two values that have no text key. Building must come before the time conversion, which
 * divides by the frame duration stored here; converting twice without a rebuild would divide frame
 * counts again.
 */
#include "tracker/tracker_config.h"

namespace hcnt {
namespace {

void apply_tracker_scene(const HCNTVANA_TRACKER &t, HCNT_TRACKER_PARAM *b) {
    overlay(t.min_match_coef_low, &b->MIN_MATCH_COEF_LOW);
    overlay(t.min_match_coef_high, &b->MIN_MATCH_COEF_HIGH);
    overlay(t.init_min_frmcnt, &b->STABLE_MIN_FRMCNT);
    overlay(t.init_min_time, &b->STABLE_MIN_TIME);
    overlay(t.stable_valid_ratio, &b->STABLE_VALID_RATIO);
    overlay(t.stable_hconf_frmcnt, &b->STABLE_HCONF_FRMCNT);
    overlay(t.stable_shape_ratio, &b->STABLE_SHAPE_RATIO);
    overlay(t.stable_min_distance, &b->STABLE_MIN_DISTANCE);
    overlay(t.stable_max_distance, &b->STABLE_MAX_DISTANCE);
}

} // namespace

void build_tracker_param(const HCNT_PARAM_HOLDER *holder, HCNT_TRACKER_PARAM *block) {
    const QDATBUF &text = holder->texts.text[kTrackerText];
    hcnt_parse_tracker_paradata(text_of(text), text.length, block);
    const HCNTVANA_PARAM *scene = holder->scene != nullptr ? holder->scene->scene : nullptr;
    if (advance_enabled(holder->scene)) {
        apply_tracker_scene(scene->advance.tracker, block);
    }
    constexpr uint32_t kCountedRules = HCNTVANA_TYPE_PERIMETER | HCNTVANA_TYPE_TRIPWIRE;
    // Independent of the Advance switch: the rule bits count even when its values are skipped, and
    // no scene gives 0.
    block->line_or_zone = scene != nullptr && (scene->enacode & kCountedRules) != 0 ? 1 : 0;
    block->frame_duration = sane_frame_duration(holder->frame_dura, kDefaultFrameDuration);
}

void convert_tracker_times(HCNT_TRACKER_PARAM *block) {
    // Must not be zero. At 40 ms per frame, 1000 ms becomes 25 frames and 30 ms becomes 0.
    const int32_t ms = block->frame_duration;
    block->STABLE_OCCLUSION_TIME /= ms;
    block->STABLE_MIN_TIME /= ms;
    block->STABLE_MAX_TIME /= ms;
}

} // namespace hcnt
