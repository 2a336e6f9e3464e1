// Post-tracking's parts: the life of every head target and the stitch
// search that joins a lost moving head with a new target continuing it.
#ifndef HCNT_TRACKER_POST_TRACKING_H
#define HCNT_TRACKER_POST_TRACKING_H

#include "tracker/track_records.h"

namespace hcnt {

// The moving-trend test of a confirmed target without the trend; may set
// the trend bit or the target's life state to dead.
void hcnt_analyse_trend(const HCNT_TRACKER_PARAM &param, HCNT_TARGET &target);

// One frame of the stitch search of the lost target; a decided partner's
// points replace the lost target's newest predicted points and the partner
// is freed.
void hcnt_do_stitch(HCNT_MOTION_TRACKER &m, HCNT_TARGET &lost);
// Recomputes the velocity over the points taken from a stitch partner.
void hcnt_correct_stitch_velocity(HCNT_MOTION_TRACKER &m, HCNT_TARGET &target);
void clear_stitch(HCNT_TRACK_DATA &d);

// The velocity of the newest point `offset` entries back by the method
// that the block chooses: the sixteen-point one when history > 16.
void measure_velocity(const HCNT_TRACKER_PARAM &param, HCNT_TARGET &target, int32_t offset,
                      int32_t history);

} // namespace hcnt

#endif
