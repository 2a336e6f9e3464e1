// Mean-shift assistance: steady targets whose region match is weak are
// followed by their grey-level appearance. The update stage takes a
// target from the search result and records where the next search starts.
#ifndef DTCA_TRACKER_MEANSHIFT_H
#define DTCA_TRACKER_MEANSHIFT_H

#include "tracker/motion_tracker.h"

namespace dtca {

// Records the matched region's box, point, size and histogram.
void UpdateTargetMSInfo(TRACKED_TARGET &target, int32_t slot, BGFG_DETECTED_REGION_SET &set,
                        int32_t j, MOTION_TRACKER &m);
// Updates the target from the mean-shift result of this frame.
void UpdateTargetFromMS(TRACKED_TARGET &target, int32_t slot, BGFG_DETECTED_REGION_SET &set,
                        int32_t j, MOTION_TRACKER &m);

} // namespace dtca

#endif
