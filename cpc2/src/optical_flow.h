// Lucas-Kanade flow of points sampled in a box, and the box's dominant move.
#pragma once

#include <cstdint>

namespace cpc2 {

// Solves the 2x2 system given by its adjugate and determinant; zero flow for
// a determinant within 9 of zero. Sums are formed in 64 bits.
void solveFlow(int64_t det, const int32_t adj[2][2], const int32_t b[2], float flow[2]);

} // namespace cpc2
