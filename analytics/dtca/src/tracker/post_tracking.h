// Post-tracking: the life of every target (expiry, velocity, confirmation,
// static or moving, abnormal trajectories, steady judgement, loss and
// stitching), new targets from unmatched regions, and target merging.
#ifndef DTCA_TRACKER_POST_TRACKING_H
#define DTCA_TRACKER_POST_TRACKING_H

#include "tracker/motion_tracker.h"

namespace dtca {

constexpr uint32_t kFirstTargetId = 0x90000000u;
constexpr uint32_t kLastTargetId = 0x9DFFFFFEu;

void M_PostTrackingProcess(MOTION_TRACKER &m);

// The next identity after id_counter, wrapping after the last.
uint32_t next_target_id(uint32_t id_counter);

// The steady-target judgement of a confirmed target: may set the steady
// bit, end the target, or change nothing.
void judge_steady_target(MOTION_TRACKER &m, TRACKED_TARGET &target);

// Trajectory history and the three abnormal-trajectory tests.
void collect_historical_trajectory_information(MOTION_TRACKER &m, TRACKED_TARGET &target);
void calc_target_feature_variance(MOTION_TRACKER &m, TRACKED_TARGET &target);
void analyse_abnormal_trajectory(MOTION_TRACKER &m, TRACKED_TARGET &target);

// One frame of the stitch search of a lost, predicted target.
void do_stitch(MOTION_TRACKER &m, TRACKED_TARGET &lost);

// Target merging (the tracker text's MERGE_TTARGET 1 and 2).
void merge_similar_targets(MOTION_TRACKER &m);
void merge_similar_targets2(MOTION_TRACKER &m);

} // namespace dtca

#endif
