// The score class module: crowd, people, vehicle and animal scored by
// rules on the region measures, then smoothed over the trajectory.
#ifndef DTCA_CLASSIFIER_SCORE_H
#define DTCA_CLASSIFIER_SCORE_H

#include <cstdint>

#include "classifier/features.h"

namespace dtca {

// Sets the target's class and its newest point's class.
void process_classmodule_scr(void *state, SCORE_PARAM *part, TRACKED_TARGET &target,
                             const CLASS_FEATURES &features);

// Majority class of the last SCORE_TRAJECT_LEN + 1 matched points (ties to
// person, then vehicle); 0 with count untouched when the trajectory is
// shorter. Clears the newest point's class first.
int32_t get_past_type(TRACKED_TARGET &target, const SCORE_PARAM &part, int32_t *count);

} // namespace dtca

#endif
