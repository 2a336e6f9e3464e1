// One "frame" of fixed integer work, shared by the counted probe and its
// native benchmark.
#ifndef CAMSIDE_BENCH_PROBE_FRAME_H
#define CAMSIDE_BENCH_PROBE_FRAME_H

#include <cstdint>

namespace probe {

// A linear congruential step per "pixel": no branch depends on the data, so
// every frame executes the same instructions.
inline uint32_t runFrame(uint32_t state) {
    for (int pixel = 0; pixel < 64; ++pixel) state = state * 1103515245u + 12345u;
    return state;
}

} // namespace probe

#endif // CAMSIDE_BENCH_PROBE_FRAME_H
