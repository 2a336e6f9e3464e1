/*
 * Turns the foreground labels of one frame into the detected-region set and its area figures. The
 * process call empties the set, labels the whole image, merges if the mode bit asks for it,
 * suppresses and then filters, so each step works on the slots the step before left. Initialising
 * zeroes the whole record, parameters included, so configuration has to come after it and before
 * the first frame. Post-processing sums the slots that the process call filled and must run before
 * the set is cleared again.
 */
#include "regions/region_stage.h"

#include <cstring>

#include "probe.h"
#include "regions/region_set_ops.h"
#include "suppress/suppress.h"

namespace bgfg {
namespace {

constexpr int32_t kMergeAfterLabelling = 4; // MERGE_REGION bit

// The per-frame words: the frame's edge threshold, whether this is the
// frame after a model update, and the working copies of the light and type
// switches (which also undoes what the light stage changed last frame).
void refresh_frame_words(RegionStage *s) {
    RegionParams &p = s->params;
    p.gradfg.edge_threshold = s->detdata->edge_threshold;
    p.update_frame = s->result->frames_since_update == 1 ? 1 : 0;
    p.type.light_off = p.light_checked.light == 0 ? 1 : 0;
    p.type.static_agree_copy = p.static_agree;
    p.type.all_static_copy = p.type.all_static;
    p.light = p.light_checked;
    p.gradients_once = 1;
    // Copied last, so that type_copy also carries the switches just set in type.
    p.type_copy = p.type;
}

} // namespace

bool BGFG_initialize_region_extract(RegionStage *stage, DetData *detdata, BGFG_RESULT *result,
                                    MM_MANAGER *mgr) {
    memset(stage, 0, sizeof *stage);
    stage->mgr = mgr;
    stage->result = result;
    stage->detdata = detdata;
    return BGFG_SUPFGDATA_create(&stage->suppress, result->width, result->height, mgr);
}

void BGFG_config_region_extract(RegionStage *stage, const RegionParams *params) {
    stage->params = *params;
}

void BGFG_start_region_extract(RegionStage *stage) { BGFG_SUPFGDATA_clear(&stage->suppress); }

int32_t BGFG_process_region_extract(RegionStage *stage) {
    Probe probe("BGFG_process_region_extract");
    BGFG_DETECTED_REGION_SET *set = &stage->result->regions;
    refresh_frame_words(stage);
    stage->detdata->light_suppressed_area = 0;
    BGFG_DETECTED_REGION_SET_clear(set);
    const GRAYIMAGE *labels = stage->result->labels;
    // The corners are inclusive: a 640 by 480 image gives right 639 and bottom 479.
    const QRECT whole{0, 0, static_cast<int16_t>(labels->width - 1),
                      static_cast<int16_t>(labels->height - 1)};
    BGFG_extract_regionset(&stage->params.label, set, &whole, 0);
    if ((stage->params.merge.merge_region & kMergeAfterLabelling) != 0) {
        // The end slot is exclusive, so the last slot still takes part.
        BGFG_merge_regionset(&stage->params.merge, set, 1, BGFG_MAX_REGIONS + 1, 0);
    }
    BGFG_suppress_regionset_m(&stage->params, &stage->suppress, set, stage->detdata);
    stage->detdata->light_suppressed_area = stage->suppress.light_area;
    BGFG_filter_regionset(&stage->params.filter, set);
    return 0;
}

void BGFG_postprocess_region_extract(RegionStage *stage) {
    const int32_t area = calc_rgs_area(&stage->result->regions);
    const int64_t pixels = static_cast<int64_t>(stage->result->width) * stage->result->height;
    stage->detdata->region_area = area;
    // Rounded down: 7680 region pixels of 320 by 240 give 10, and 767 give 0.
    stage->detdata->region_percent =
        static_cast<int32_t>((100 * static_cast<int64_t>(area)) / pixels);
}

void BGFG_stop_region_extract(RegionStage *) {}

void BGFG_terminate_region_extract(RegionStage *stage) {
    // Has to precede the memset, which wipes the manager pointer and the suppression data needed
    // here.
    BGFG_SUPFGDATA_destroy(&stage->suppress, stage->mgr);
    memset(stage, 0, sizeof *stage);
}

} // namespace bgfg
