// Parameter records for counter tests: a polygon with one flagged edge.
#pragma once

#include <initializer_list>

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

} // namespace cpc2test
