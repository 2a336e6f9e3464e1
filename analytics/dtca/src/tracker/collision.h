// Collision detection: targets that share one region form a group that
// keeps each member's state from before the meeting, until the region
// falls apart again (a split) or the hold time runs out.
#ifndef DTCA_TRACKER_COLLISION_H
#define DTCA_TRACKER_COLLISION_H

#include "tracker/motion_tracker.h"

namespace dtca {

void M_SetCollision(MOTION_TRACKER &m);

// Its later steps (split search, separation, group summary).
void search_splits(MOTION_TRACKER &m);
void separate_groups(MOTION_TRACKER &m, COLLISION_GROUP_SET &set);
void collision_group_summary(MOTION_TRACKER &m, COLLISION_GROUP_SET &set);

} // namespace dtca

#endif
