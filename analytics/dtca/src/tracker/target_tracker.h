// The tracker module: its parameter block from the tracker text and the
// scene, the calibrated area of every detected region, and the motion
// tracker that does the tracking.
#ifndef DTCA_TRACKER_TARGET_TRACKER_H
#define DTCA_TRACKER_TARGET_TRACKER_H

#include "engine/holder.h"
#include "tracker/motion_tracker.h"

namespace dtca {

struct TARGET_TRACKER {
    MM_MANAGER *mm;
    DTCA_RESULT *result;
    TRACKER_PARAM param;
    MOTION_TRACKER motion;
};

// The tracker layer; null when the pool refuses.
TARGET_TRACKER *TRACKER_Initialize(DTCA_RESULT *result, MM_MANAGER *mm);
void TRACKER_Config(TARGET_TRACKER *tracker, const DTCA_PARAM_HOLDER *holder);
void TRACKER_Start(TARGET_TRACKER *tracker);
void TRACKER_Stop(TARGET_TRACKER *tracker);
int32_t TRACKER_Process(TARGET_TRACKER *tracker);
int32_t TRACKER_PostProcess(TARGET_TRACKER *tracker);
void TRACKER_Terminate(TARGET_TRACKER *tracker);

// Copies the block and turns its millisecond times into frames.
void config_target_tracker_i(TARGET_TRACKER *tracker, const TRACKER_PARAM &block);

// The region's calibrated area from the resolution at its foot; 0 and a
// nonzero status where the calibration has none.
int32_t FDEPTH_calc_dregion_area(const CLBRVANA_PARAM *calibration, BGFG_DETECTED_REGION *region);
// The first resolution value at the region's foot, 0 where there is none.
void FDEPTH_calc_dregion_resolution(const CLBRVANA_PARAM *calibration,
                                    const BGFG_DETECTED_REGION *region, double *out);

} // namespace dtca

#endif
