// Region-to-target matching: the match coefficient matrix and the
// assignment of each region to its best target, with the parts of a
// splitting collision group handed back by mutual best choice.
#ifndef DTCA_TRACKER_MATCHING_H
#define DTCA_TRACKER_MATCHING_H

#include "tracker/motion_tracker.h"

namespace dtca {

// The combined coefficient of a region for the target in slot.
float CalculateTotalCoeffient(const TRACKER_PARAM &p, const TRACKED_TARGET &target,
                              const MOTION_TRACK_DATA &track, const DREGION_FEATURE &feature,
                              float dcoef, float acoef, float hcoef);

// Decides a two-target split by the directions the targets had when they
// met: writes the cells [a][i], [a][j], [b][i], [b][j].
struct TrendPair {
    int32_t slot;
    QPOINT kept_pos;
    int32_t kept_dir;
};
void CalculateTrendCoefficient(const TrendPair &a, const TrendPair &b, QPOINT pos_i, int32_t i,
                               QPOINT pos_j, int32_t j, float (*matrix)[kRegionSlots]);

void M_CalculateMatchCoefficient(MOTION_TRACKER &m);
// The cells of the targets and regions of splitting collision groups.
void split_coefficients(MOTION_TRACKER &m);
void M_MatchRegionToObject(MOTION_TRACKER &m);
void MatchRegionToSplitObject(MOTION_TRACKER &m);

} // namespace dtca

#endif
