// Reciprocals in 2^20 units, so that a division by a small count becomes a
// multiplication and a shift: entry i is 2^20 / (i + 1) rounded to nearest,
// entry 1024 is 0. The table is generated at build time.
#ifndef BGFG_OPS_QUOTIENT_TABLE_H
#define BGFG_OPS_QUOTIENT_TABLE_H

#include <cstdint>

namespace bgfg {

extern const uint32_t lut1024_quotient[1025];

} // namespace bgfg

#endif
