// Sampling-table construction shared by the counter and its tracker.
#pragma once

#include <cstdint>

namespace cpc2 {

// table[i] = position i * step rounded, the position accumulated by repeated
// single-precision additions.
void fillSampleTable(float step, int32_t count, int32_t *table);

} // namespace cpc2
