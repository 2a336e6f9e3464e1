#ifndef DTCA_TRACKER_REGION_MERGE_H
#define DTCA_TRACKER_REGION_MERGE_H

#include "tracker/motion_tracker.h"

namespace dtca {

// Gathers the fragments around each confirmed target into one region when
// together they look like the target.
void M_RegionMerge(MOTION_TRACKER &m);

} // namespace dtca

#endif
