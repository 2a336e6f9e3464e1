// Fixed tables of the head detector: vector lengths, directions and unit
// vectors, so that its stages need neither roots nor trigonometry.
#ifndef BGFG_HEAD_HEAD_LUT_H
#define BGFG_HEAD_HEAD_LUT_H

#include <cstdint>

namespace bgfg {

struct UnitVector {
    int16_t x, y; // 1/1024
};

// Length of (dx, dy), dx and dy in 0..255, in 1/128 pixel (floor).
extern const uint16_t lut256_length[65536];
// Direction of (dx, dy), each in -128..127, in whole degrees 0..359; 0
// along +x, 90 along +y (rows grow downward).
extern const uint16_t lut256_angle[65536];
// Unit vector of a direction in whole degrees, truncated toward zero.
extern const UnitVector lut360_vecxy[360];

inline int32_t vector_length(int32_t dx, int32_t dy) { return lut256_length[dy * 256 + dx]; }
inline int32_t vector_angle(int32_t dx, int32_t dy) {
    return lut256_angle[(dy + 128) * 256 + (dx + 128)];
}
// A length of the table in whole pixels, halves going up.
inline int32_t whole_pixels(int32_t length) { return (length + 64) >> 7; }

} // namespace bgfg

#endif
