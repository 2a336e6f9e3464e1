// Velocity, speed, acceleration and direction of observed targets, from a
// time window (young targets), a fixed window of eight point pairs, or the
// fixed window stretched until the target has moved a minimum distance.
#ifndef DTCA_TRACKER_VELOCITY_H
#define DTCA_TRACKER_VELOCITY_H

#include "tracker/motion_tracker.h"

namespace dtca {

// Estimate for the point -offset back from the newest (offset <= 0).
void CalculateObjVelocityAndDirection(MOTION_TRACKER &m, TRACKED_TARGET &target,
                                      const CLBRVANA_PARAM *calibration, int32_t offset);
void ECV_CalculateObjVelocityAndDirection1(MOTION_TRACKER &m, TRACKED_TARGET &target,
                                           const CLBRVANA_PARAM *calibration, int32_t offset);
// The newest point by the distance window.
void distance_window_velocity(MOTION_TRACKER &m, TRACKED_TARGET &target,
                              const CLBRVANA_PARAM *calibration);

// Recomputes the older points' estimates after a stitch that added
// stitched_points points, and after a collision correction.
void correct_stitch_velocity(MOTION_TRACKER &m, TRACKED_TARGET &target, int32_t stitched_points);
void correct_collision_velocity(MOTION_TRACKER &m, TRACKED_TARGET &target);

} // namespace dtca

#endif
