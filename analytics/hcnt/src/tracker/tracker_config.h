// The head tracker's parameter block as configuration builds it.
#ifndef HCNT_TRACKER_TRACKER_CONFIG_H
#define HCNT_TRACKER_TRACKER_CONFIG_H

#include "params/setup.h"
#include "tracker/tracker_params.h"

namespace hcnt {

// Rebuilds the block from the built-in text, then the holder's tracker text,
// then the scene's Advance tracker values; notes whether the scene has a
// perimeter or counting-line rule and the frame duration. Times stay in ms.
void build_tracker_param(const HCNT_PARAM_HOLDER *holder, HCNT_TRACKER_PARAM *block);

// Turns the occlusion, minimum and maximum life times from ms into whole
// frames (truncated); the other times stay in ms.
void convert_tracker_times(HCNT_TRACKER_PARAM *block);

} // namespace hcnt

#endif
