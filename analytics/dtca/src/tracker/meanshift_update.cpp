// The update-stage side of mean-shift assistance.
#include "engine/float_int.h"
#include "engine/scene.h"
#include "tracker/meanshift.h"
#include "tracker/position_correct.h"

namespace dtca {

using namespace tracking;

// Keeps the matched region's data as the starting point for a later search: start_searches copies
// box, point and size from here.
void UpdateTargetMSInfo(TRACKED_TARGET &, int32_t slot, BGFG_DETECTED_REGION_SET &set, int32_t j,
                        MOTION_TRACKER &m) {
    MOTION_TRACK_DATA &t = track_of(m, slot);
    const DREGION_FEATURE &f = feature_of(m, j);
    t.reg_rect = f.rect;
    t.reg_pos = f.pos;
    t.reg_size = set.region[j].pixels;
    t.ms_hist = f.hist;
    // Corrects the target's own copies, so the region's feature keeps its original box and point.
    RectPointImgPositionCorrect(&t.reg_rect, &t.reg_pos, m.result->width, m.result->height, 1);
}

void UpdateTargetFromMS(TRACKED_TARGET &target, int32_t slot, BGFG_DETECTED_REGION_SET &, int32_t,
                        MOTION_TRACKER &m) {
    const TRACKER_PARAM &p = *m.param;
    MOTION_TRACK_DATA &t = track_of(m, slot);
    const uint32_t stamp = m.result->detector_words.stamp;
    t.last_stamp = stamp;
    // Must be tested before the status is rewritten below. On the first mean-shift update the
    // block is skipped, and the values already held by the track go into the trajectory unchanged.
    if (mean_shift_update(target.status)) { // the previous update was a mean-shift one
        updateRect(&t.rect, t.ms_box, p.size_update_rate, m.result->width, m.result->height);
        updateInt32_t(&t.size, &t.ms_size, p.area_update_rate, 1);
        // Stays 0 without a calibration or when the lookup fails, and that 0 is still passed to
        // updateInt32_t. Otherwise the pixel count is scaled by the squared resolution at the
        // middle of the box's lower edge: 500 pixels at r1 0.5 give 125.
        int32_t area = 0;
        double r1 = 0.0;
        double r2 = 0.0;
        const CLBRVANA_PARAM *calibration = p.scene != nullptr ? p.scene->clbr : nullptr;
        if (calibration != nullptr &&
            FDEPTH_get_point_resolution(calibration, (t.rect.left + t.rect.right) >> 1,
                                        t.rect.bottom, &r1, &r2) == 0) {
            area = engine::saturate_to_i32(t.size * r1 * r1);
        }
        updateInt32_t(&t.actual_area, &area, p.area_update_rate, 1);
        updateHist(t.hist.bin, t.ms_hist.bin, p.hist_update_rate, kHistBins);
    }
    TRAJECTORY_POINT &pt = point_back(target, 0);
    pt.time = stamp;
    pt.size = t.size;
    pt.actual_area = t.actual_area;
    pt.rect = t.rect;
    pt.center = t.pos;
    pt.region_kind = 0;
    // The old update bits are cleared first, so the point carries mean shift as its one source.
    pt.flags = static_cast<uint16_t>((pt.flags & ~status::kUpdateMask) | status::kFromMeanShift);
    target.status = (target.status & status::kKeptOnUpdate) | status::kFromMeanShift;
    // The position comes from the search, so the target must not keep pointing at a region of an
    // earlier match.
    target.region_index = 0;
    target.region_set = nullptr;
    t.kept_size = pt.size;
    t.kept_actual_area = pt.actual_area;
}

} // namespace dtca
