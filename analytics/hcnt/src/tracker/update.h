// The update stage's region update, which post-tracking also uses when it
// creates a target.
#ifndef HCNT_TRACKER_UPDATE_H
#define HCNT_TRACKER_UPDATE_H

#include "tracker/track_records.h"

namespace hcnt {

// Fills the target's newest point and its tracking record from region j of
// the set: a moving target matched at its previous point smooths its size,
// rectangle and histogram toward the region's, any other copies them.
void UpdateTargetFromRegionH(HCNT_MOTION_TRACKER &m, HCNT_TARGET &target, HCNT_REGION_SET &set,
                             int32_t j);

} // namespace hcnt

#endif
