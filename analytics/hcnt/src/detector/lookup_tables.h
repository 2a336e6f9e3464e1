// The engine's three process-wide tables, which replace square roots, arc
// tangents, sines and cosines in the per-pixel stages. Built by the first
// instance and freed by the last under an unlocked count: instances are not
// initialised or terminated at the same time on different threads.
#ifndef HCNT_DETECTOR_LOOKUP_TABLES_H
#define HCNT_DETECTOR_LOOKUP_TABLES_H

#include <cstdint>

namespace hcnt {

struct VecXY {
    int16_t x, y; // unit vector in 1/1024 pixel
};

extern uint16_t *lut256_length2; // [j * 256 + i] = (int)(128 * sqrt(i^2 + j^2))
extern uint16_t *lut256_angle2;  // [(dy + 128) * 256 + dx + 128] = direction 0..359
extern VecXY *lut360_vecxy2;     // [a] = 1024 * (cos a, sin a), truncated
extern int32_t lut_refcnt;

// False, with nothing held, when the heap refuses a table.
bool acquire_lookup_tables();
void release_lookup_tables();

// Length of (i, j), 0 <= i, j <= 255, rounded to the nearest integer.
inline int32_t table_length(int32_t i, int32_t j) {
    return (lut256_length2[j * 256 + i] + 64) >> 7;
}
// Direction of (dx, dy), -128 <= dx, dy <= 127, in whole degrees; y grows downward.
inline int32_t table_angle(int32_t dx, int32_t dy) {
    return lut256_angle2[(dy + 128) * 256 + (dx + 128)];
}

} // namespace hcnt

#endif
