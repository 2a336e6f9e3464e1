// The rule check: a simple polygon of 3 to 10 vertices with edges of both
// directions, and a head size that leaves a detection image to work on.
#include "rule_check.h"

#include <cstdio>

#include "vxa_cpc2_utils.h"

namespace cpc2 {
namespace {

constexpr int32_t kMinDetectionCells = 6; // a 4x4-cell template inside the feature ring
constexpr int32_t kVertexMargin = 17;     // frame pixels at head size 32

bool sizesUsable(const Common &c) {
    if (c.scale <= 0) return false;
    if ((c.widthScal >> 3) < kMinDetectionCells || (c.heightScal >> 3) < kMinDetectionCells)
        return false;
    const int32_t scaleToTrack = (kTrackImgWidth << 10) / c.widthScal;
    return ((scaleToTrack * c.heightScal) >> 10) >= 1;
}

int16_t pullInside(int16_t v, int32_t margin, int32_t size) {
    if (v < margin) return static_cast<int16_t>(margin);
    if (v > size - margin) return static_cast<int16_t>(size - margin);
    return v;
}

void edge(const VXA_CPC2_PARA_S &p, int32_t n, int32_t k, int32_t line[4]) {
    const VXA_POINT_S a = p.stRulePoint[k];
    const VXA_POINT_S b = p.stRulePoint[(k + 1) % n];
    line[0] = a.s16X;
    line[1] = a.s16Y;
    line[2] = b.s16X;
    line[3] = b.s16Y;
}

// Every edge against every edge that is not its neighbour.
bool polygonCrossesItself(const VXA_CPC2_PARA_S &p, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        int32_t first[4];
        edge(p, n, i, first);
        for (int32_t k = i + 2; k <= i + n - 2; ++k) {
            int32_t second[4];
            const int32_t j = k % n;
            edge(p, n, j, second);
            if (VXA_CPC2_IfHasIntersection(first, second)) {
                printf("Line %d and Line %d is intersected! \n", i, j);
                return true;
            }
        }
    }
    return false;
}

} // namespace

int32_t checkRules(Common &c) {
    VXA_CPC2_PARA_S &p = c.paraIn;
    const int32_t n = p.s32RulePointNum;
    // Refusals beyond the rule check's own (sizes the counter cannot work
    // with, more vertices than it holds) print nothing.
    if (!sizesUsable(c)) return 1;
    if (n < 1) {
        printf("The number of vertices (%d)is not enough!\n", n);
        return 1;
    }
    if (n > kMaxVertices) return 1;
    const int32_t margin = kVertexMargin * (1000 / c.scale);
    for (int32_t i = 0; i < n; ++i) {
        p.stRulePoint[i].s16X = pullInside(p.stRulePoint[i].s16X, margin, c.width);
        p.stRulePoint[i].s16Y = pullInside(p.stRulePoint[i].s16Y, margin, c.height);
    }
    if (n < 3) {
        printf("The number of vertices (%d)is not enough!\n", n);
        return 1;
    }
    if (polygonCrossesItself(p, n)) return 1;
    int32_t flagged = 0;
    for (int32_t i = 0; i < n; ++i) flagged += p.s32InOutFlag[i] != 0;
    if (flagged == 0) {
        printf("The Values of s32InOutFlag All Equal to 0 !\n");
        return 1;
    }
    if (flagged == n) {
        printf("The Values of s32InOutFlag All Equal to 1 !");
        return 1;
    }
    return 0;
}

} // namespace cpc2
