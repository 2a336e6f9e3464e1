// A head target's velocity, speed, acceleration and direction from its
// trajectory ring. Velocities are pixels per second; a point's speed is
// thousandths of a pixel per second and its acceleration the change of that
// speed per second. Directions are whole degrees, 0 along +x and 90 along +y
// (rows grow downward).
#ifndef HCNT_TRACKER_VELOCITY_H
#define HCNT_TRACKER_VELOCITY_H

#include <cstdint>

#include "result/result.h"
#include "tracker/tracker_params.h"

namespace hcnt {

// The velocity part of a target's tracking record, laid out as it sits there.
struct TrackVelocity {
    float vx;
    float vy;
    int32_t velocity_valid; // 1 once a velocity other than zero was measured
};

// Both methods write the point `offset` (0 or below) entries before the newest
// one and read the point before it. The first velocity other than zero is
// copied into all older points of the ring.
//
// Averages the steps of the recent trajectory: at least
// FRMCNT_CALCULATE_VELOCITY - 1 of them, else every step younger than
// TIME_CALCULATE_VELOCITY ms. A call that forms no step keeps the old
// velocity and changes nothing.
void CalculateObjVelocityAndDirection(const HCNT_TRACKER_PARAM &param, HCNT_TARGET &target,
                                      TrackVelocity &velocity, int32_t offset);

// The mean of eight displacements over sixteen points, its direction leaning
// toward the previous one in proportion to the previous speed, and the speed
// smoothed. Needs sixteen valid points up to the offset.
void ECV_CalculateObjVelocityAndDirection1(const HCNT_TRACKER_PARAM &param, HCNT_TARGET &target,
                                           TrackVelocity &velocity, int32_t offset);

} // namespace hcnt

#endif
