// Target update: the decisions of the frame's earlier stages written into
// each target's newest trajectory point and its running record.
#ifndef DTCA_TRACKER_UPDATE_H
#define DTCA_TRACKER_UPDATE_H

#include "tracker/motion_tracker.h"

namespace dtca {

void M_UpdatTargetInfo(MOTION_TRACKER &m);
// Update from the matched region j (also used when a target is created).
void UpdateTargetFromRegion(TRACKED_TARGET &target, int32_t slot, BGFG_DETECTED_REGION_SET &set,
                            int32_t j, MOTION_TRACKER &m);
// Stamps the newest point's field-depth resolution bytes.
void UpdateTargetResolution(TRACKED_TARGET &target, const CLBRVANA_PARAM *calibration);
// Spreads the positions of the points recorded during a collision along
// the line from the kept position to the matched region.
void correct_collision_trajectory(TRACKED_TARGET &target, MOTION_TRACK_DATA &track,
                                  const DREGION_FEATURE &matched);
// Parts of the stage: the plain region update of a group member, the
// occlusion count of group members, trajectory smoothing of steady targets
// and the clamping of every ring into the image.
void collision_plain_update(MOTION_TRACKER &m, TRACKED_TARGET &target, MOTION_TRACK_DATA &t,
                            int32_t j);
void count_occluded_frames(MOTION_TRACKER &m);
void smooth_trajectory(MOTION_TRACKER &m, TRACKED_TARGET &target);
void clamp_trajectories(MOTION_TRACKER &m);

// A hook for the region outline of the newest point; nothing is kept.
inline void UpdateTargetPolygon8(TRACKED_TARGET &) {}

} // namespace dtca

#endif
