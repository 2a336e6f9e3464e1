// Float-to-integer conversion that gives the same result on every target.
//
// The ARM926 soft-float conversion saturates an out-of-range value and gives
// 0 for NaN, while an x86 conversion of such a value is undefined. Every
// conversion of a float that can lie outside the integer range goes through
// here, so both targets agree.
#ifndef CAMSIDE_SHARED_ENGINE_FLOAT_INT_H
#define CAMSIDE_SHARED_ENGINE_FLOAT_INT_H

#include <cstdint>

namespace engine {

// The ends of the integer ranges as doubles, which hold them exactly.
constexpr double kHighestI32 = INT32_MAX;
constexpr double kLowestI32 = INT32_MIN;
constexpr double kHighestU32 = UINT32_MAX;

// Truncates toward zero; saturates to the i32 range; NaN gives 0.
inline int32_t saturate_to_i32(double v) {
    if (!(v == v)) {
        return 0;
    }
    if (v >= kHighestI32) {
        return INT32_MAX;
    }
    if (v <= kLowestI32) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}

// Truncates toward zero; saturates to 0..UINT32_MAX; NaN gives 0.
inline uint32_t saturate_to_u32(double v) {
    if (!(v > 0.0)) {
        return 0;
    }
    if (v >= kHighestU32) {
        return UINT32_MAX;
    }
    return static_cast<uint32_t>(v);
}

} // namespace engine

#endif
