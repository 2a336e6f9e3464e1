// Mean-shift assistance: steady targets whose region match is weak are
// followed by their grey-level appearance. The update stage takes a
// target from the search result and records where the next search starts.
#ifndef DTCA_TRACKER_MEANSHIFT_H
#define DTCA_TRACKER_MEANSHIFT_H

#include "tracker/motion_tracker.h"

namespace dtca {

// Allocates and frees the work buffers and slot templates; false when
// the pool refuses.
bool initialize_meanshift_tracker_for_motion(MOTION_TRACKER &m);
void terminate_meanshift_tracker_for_motion(MOTION_TRACKER &m);

// The stage: starts, continues and ends the searches of the frame.
void M_MeanShiftTrackingAlgo(MOTION_TRACKER &m);
// One search of a target in the current frame.
void MMS_process(MOTION_TRACKER &m, MMS_TARGET &target);
// Weighted histogram of image over box; weights have row stride
// image width / 2; a mask pixel of 0 takes no weight.
void mms_CollectHist(const GRAYIMAGE &image, const GRAYIMAGE *mask, const QRECT &box,
                     MMS_HIST *hist, const uint8_t *weights);
float mms_CalBhattacharyya(const MMS_HIST &a, const MMS_HIST &b);

// Records the matched region's box, point, size and histogram.
void UpdateTargetMSInfo(TRACKED_TARGET &target, int32_t slot, BGFG_DETECTED_REGION_SET &set,
                        int32_t j, MOTION_TRACKER &m);
// Updates the target from the mean-shift result of this frame.
void UpdateTargetFromMS(TRACKED_TARGET &target, int32_t slot, BGFG_DETECTED_REGION_SET &set,
                        int32_t j, MOTION_TRACKER &m);

} // namespace dtca

#endif
