// Head tracks: detections matched by box overlap, the rest moved by optical flow.
#pragma once

#include <cstdint>

#include "common.h"

namespace cpc2 {

TrackModule *createTrack();
// Sizes the module's images for the tracking image of the configuration.
bool configTrack(TrackModule &t, const Common &c);
// Returns 0 when there was neither a detection nor a track, else 1.
int32_t processTrack(TrackModule &t, Common &c);
void releaseTrack(TrackModule *t);

} // namespace cpc2
