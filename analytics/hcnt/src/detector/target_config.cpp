// Configuration of the head detector: parameters and radius maps.
#include <cstring>

#include "detector/target_detector.h"
#include "engine/float_int.h"

namespace hcnt {
namespace {

inline int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// HEAD_RADIUS is taken as pixels here, so one pair serves the whole frame. Radius 20 with
// deviation 5 gives the bounds 15 and 25.
void fill_fixed_maps(HCNT_TARGET_DETECTOR *d) {
    const RadiusPair rp = fixed_radius(d->para.HEAD_RADIUS, d->para.HEAD_RADEVI);
    GRAYIMAGE_set(&d->common.radius_map, rp.radius);
    GRAYIMAGE_set(&d->common.deviation_map, rp.deviation);
    d->min_radius = rp.radius - rp.deviation > 4 ? rp.radius - rp.deviation : 4;
    d->max_radius = rp.radius + rp.deviation;
}

// Per pixel pair from the calibration's resolution; pixels without one get 0.
void fill_calibrated_maps(HCNT_TARGET_DETECTOR *d) {
    const CLBRVANA_PARAM *clbr = d->para.scene != nullptr ? d->para.scene->clbr : nullptr;
    GRAYIMAGE &rmap = d->common.radius_map;
    GRAYIMAGE &dmap = d->common.deviation_map;
    int32_t lo = 10000, hi = 0;
    for (int32_t y = 0; y < rmap.height; ++y) {
        // The calibration is asked at even columns only. Its answer also serves column x + 1, and
        // the test on k keeps an odd width inside the row.
        for (int32_t x = 0; x < rmap.width; x += 2) {
            double a = 0, b = 0;
            int32_t r = 0, dev = 0;
            if (clbr != nullptr && FDEPTH_get_point_resolution(clbr, x, y, &a, &b) == 0) {
                // Dividing by the mean of both resolutions turns HEAD_RADIUS into pixels: 150 with
                // a = 9 and b = 11 gives 15. A ratio of 0.25 then gives deviation 4, so the bounds
                // grow to cover 11 to 19.
                r = clamp(engine::saturate_to_i32(d->para.HEAD_RADIUS / ((a + b) * 0.5)),
                          kRadiusFloor, kRadiusCeiling);
                dev = clamp(
                    engine::saturate_to_i32(r * static_cast<double>(d->para.HEAD_RADEVI) + 0.5), 0,
                    kRadiusCeiling);
                lo = r - dev < lo ? r - dev : lo;
                hi = r + dev > hi ? r + dev : hi;
            }
            for (int32_t k = x; k < x + 2 && k < rmap.width; ++k) {
                rmap.data[y * rmap.width + k] = static_cast<uint8_t>(r);
                dmap.data[y * rmap.width + k] = static_cast<uint8_t>(dev);
            }
        }
    }
    // Pixels without a resolution take no part in the bounds; if none has one, they end as 10000
    // and 0.
    d->min_radius = lo > 4 ? lo : 4;
    d->max_radius = hi;
}

} // namespace

RadiusPair fixed_radius(int32_t radius, float ratio) {
    const int32_t r = clamp(radius, kRadiusFloor, kRadiusCeiling);
    // The deviation uses the radius before clamping: 400 with ratio 0.25 gives radius 200 and
    // deviation 100, not 50.
    const int32_t dev = clamp(
        engine::saturate_to_i32(static_cast<double>(radius) * static_cast<double>(ratio) + 0.5), 0,
        kRadiusCeiling);
    return {r, dev};
}

void hcnt_config_target_detector_i(HCNT_TARGET_DETECTOR *d, const HCNT_DETECTOR_PARA &block) {
    // Only the detector's copy is converted to frames, so the caller's block can be used again. At
    // 40 per frame, 200 becomes 5, while 30 becomes 0 and turns the frame difference off.
    d->para = block;
    // FRM_DURA has been checked positive by the caller.
    d->para.FRMDIF_TIME = block.FRMDIF_TIME / block.FRM_DURA;
    if (d->para.USE_CLBR == 0) {
        fill_fixed_maps(d);
    } else {
        fill_calibrated_maps(d);
    }
}

void HCNT_DETECTOR_Config(HCNT_DETECTOR *layer, const HCNT_PARAM_HOLDER *holder) {
    HCNT_DETECTOR_PARA block;
    const QDATBUF &text = holder->texts.text[kDetectorText];
    hcnt_parse_detector_paradata(text_of(text), text.length, &block);
    block.FRM_DURA = holder->frame_dura;
    block.scene = holder->scene;
    if (holder->scene != nullptr && holder->scene->scene != nullptr) {
        // The scene is applied after the text, and the check runs last so that it sees the final
        // values.
        apply_detector_scene(holder->scene->scene, &block);
    }
    hcnt_check_detector_paradata(&block);
    hcnt_config_target_detector_i(layer->detector, block);
}

} // namespace hcnt
