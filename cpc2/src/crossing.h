// Counting of tracks that cross an edge of the counting polygon.
#pragma once

#include "common.h"

namespace cpc2 {

// Fills c.resOut with the tracks counted in this frame and empties their slots.
void countCrossings(Common &c);

} // namespace cpc2
