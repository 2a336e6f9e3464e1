// Parameter records for counter tests: a polygon with one flagged edge.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "vxa_cpc2.h"

namespace cpc2test {

inline VXA_CPC2_PARA_S countingParams(std::initializer_list<VXA_POINT_S> polygon,
                                      int flaggedEdge = 0, VXA_U32 walkFlag = 0) {
    VXA_CPC2_PARA_S p{};
    for (const VXA_POINT_S &v : polygon) p.stRulePoint[p.s32RulePointNum++] = v;
    p.s32InOutFlag[flaggedEdge] = 1;
    p.u32WalkFlag = walkFlag;
    p.s32Sizemin = 32;
    p.s32Sensitivity = 3;
    return p;
}

// A luminance plane of w x h pixels and the image record that points to it.
struct LumaFrame {
    LumaFrame(int32_t w, int32_t h, uint8_t grey = 0) : y(static_cast<size_t>(w) * h, grey) {
        img.s32W = w;
        img.s32H = h;
        img.pu8D1 = y.data();
    }
    std::vector<uint8_t> y;
    IMAGE3_S img{};
};

} // namespace cpc2test
