// Check of a counter's parameters before they are put to use.
#pragma once

#include <cstdint>

#include "common.h"

namespace cpc2 {

// Pulls the polygon's vertices inside the frame (in c.paraIn) and checks the
// polygon, its edge flags and the head size. Prints the reason of a
// rejection on standard output. Returns 0 when valid, 1 when not.
int32_t checkRules(Common &c);

} // namespace cpc2
