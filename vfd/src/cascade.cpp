#include "cascade.h"

#include <algorithm>
#include <climits>
#include <type_traits>

#include "cascade_table.h"
#include "integral.h"
#include "numeric.h"

namespace vfd {

namespace {

// round(k * scale) for the lengths of the 20x20 window, worked out once per
// scale with the same float product and double rounding as for one length.
struct ScaledLengths {
    float scale;
    int32_t length[kCascadeWindow + 1];

    explicit ScaledLengths(float s) : scale(s) {
        for (int k = 0; k <= kCascadeWindow; ++k) {
            length[k] = roundHalfUp(k * s);
        }
    }

    int32_t of(int32_t k) const {
        return k >= 0 && k <= kCascadeWindow ? length[k] : roundHalfUp(k * scale);
    }
};

// Scales one rectangle and returns its area; its corners go to corners.
int32_t scaleRect(const VXA_INT4_S &rect, const ScaledLengths &scaled, const int32_t *sumTb,
                  VXA_UINT4_P_S &corners) {
    const int x = scaled.of(rect.x);
    const int y = scaled.of(rect.y);
    const int w = scaled.of(rect.w);
    const int h = scaled.of(rect.h);
    corners.p0 = x + sumTb[y];
    corners.p1 = corners.p0 + w;
    corners.p2 = corners.p0 + sumTb[h];
    corners.p3 = corners.p2 + w;
    return w * h;
}

void prepareNode(const ScaledLengths &scaled, VFD_ALGO_PARA_S &algo, int n) {
    CASBUFF_S &c = *algo.casBuff;
    const int32_t *sumTb = algo.QTb.sumTb;
    c.r2w1[n] = 0;
    c.r0w1[n] = scaleRect(c.rect0[n], scaled, sumTb, c.rect_p0[n]);
    c.r1w1[n] = scaleRect(c.rect1[n], scaled, sumTb, c.rect_p1[n]);
    if (c.rect2[n].h != 0) {
        c.r2w1[n] = scaleRect(c.rect2[n], scaled, sumTb, c.rect_p2[n]);
    }
    PREPARED_NODE_S &node = c.prepared[n];
    node.corners[0] = c.rect_p0[n];
    node.corners[1] = c.rect_p1[n];
    node.corners[2] = c.rect_p2[n];
    node.area0 = c.r0w1[n];
    node.weight1 = c.rw1[n];
    node.weight2 = c.rw2[n];
    node.weightedArea = c.rw1[n] * c.r1w1[n] + c.rw2[n] * c.r2w1[n];
    node.threshold = c.fFeatureThres[n];
    node.left = c.fFeatureVal[n].x;
    node.right = c.fFeatureVal[n].y;
    node.hasThird = c.r2w1[n] != 0 ? 1 : 0;
}

// A rectangle's sum in the window whose integral cells start at window.
inline int32_t rectSum(const uint32_t *window, const VXA_UINT4_P_S &r) {
    return cornerSum(window, r.p0, r.p1, r.p2, r.p3);
}

// The node test. E = A0 (w1 S1 + w2 S2) - S0 (w1 A1 + w2 A2) is the feature
// response scaled by A0 (rectangle 0 weighs -1, corrected so that flat
// content answers 0; S2 = A2 = 0 without a third rectangle). It is compared
// with T = thr A0 F / 65536, truncated after each of the two shifts.
//
// kNarrow: the weighted sums and (A0 F) >> 10 are known to fit 32 bits, so
// the products are single 32 x 32 -> 64 multiplies; the results are the same.
template <bool kNarrow>
inline int32_t nodeValue(const PREPARED_NODE_S &node, const uint32_t *window, int64_t F) {
    using Sum = std::conditional_t<kNarrow, int32_t, int64_t>;
    Sum weighted = Sum{node.weight1} * rectSum(window, node.corners[1]);
    if (node.hasThird != 0) {
        weighted += Sum{node.weight2} * rectSum(window, node.corners[2]);
    }
    const int64_t A0 = node.area0;
    const int64_t E = A0 * weighted - int64_t{rectSum(window, node.corners[0])} * node.weightedArea;
    const Sum scaledArea = static_cast<Sum>((A0 * static_cast<Sum>(F)) >> 10);
    const int64_t T = (int64_t{scaledArea} * node.threshold) >> 6;
    return E < T ? node.left : node.right;
}

template <bool kNarrow>
int runStages(const CASBUFF_S &c, const uint32_t *window, int64_t F) {
    const PREPARED_NODE_S *nodes = c.prepared;
    int tree = 0;
    for (int stage = 0; stage < c.iNumOfStages; ++stage) {
        int32_t stageSum = 0;
        for (; tree < c.fStageTreesNodes[stage]; ++tree) {
            const int first = 2 * tree;
            const int32_t value = nodeValue<kNarrow>(nodes[first], window, F);
            stageSum += value == kEvaluateSecondNode
                            ? nodeValue<kNarrow>(nodes[first + 1], window, F)
                            : value;
        }
        if (c.fStageThres[stage] > stageSum) {
            return -stage;
        }
    }
    return 1;
}

// The largest |F| for which the narrow node test is exact at this scale, or
// -1 when rectangle sums could leave 32 bits: |w1 S1 + w2 S2| <= 5 * 255 *
// the largest area, and |A0 F| must stay below 2^41.
int64_t narrowLimit(const CASBUFF_S &c) {
    int64_t largestArea = 1;
    int64_t largestArea0 = 1;
    for (int n = 0; n < c.iNumOfClassifier; ++n) {
        largestArea = std::max<int64_t>({largestArea, c.r0w1[n], c.r1w1[n], c.r2w1[n]});
        largestArea0 = std::max<int64_t>(largestArea0, c.r0w1[n]);
    }
    if (5 * 255 * largestArea > INT32_MAX) {
        return -1;
    }
    return std::min<int64_t>(INT32_MAX, ((int64_t{1} << 41) - 1) / largestArea0);
}

} // namespace

void VXA_VFD_ConfigClassfierPara(float m_iScale, VFD_ALGO_PARA_S *m_hPara, int n) {
    prepareNode(ScaledLengths(m_iScale), *m_hPara, n);
    m_hPara->casBuff->narrowLimit = -1; // until SetProto has seen every node
}

void VXA_VFD_SetProto(float m_Scale, VFD_ALGO_PARA_S *m_hPara) {
    const ScaledLengths scaled(m_Scale);
    for (int n = m_hPara->casBuff->iNumOfClassifier - 1; n >= 0; --n) {
        prepareNode(scaled, *m_hPara, n);
    }
    m_hPara->casBuff->narrowLimit = narrowLimit(*m_hPara->casBuff);
}

int64_t varianceFactor(const VFD_ALGO_PARA_S &algo, int x, int y, int g) {
    const int32_t *sumTb = algo.QTb.sumTb;
    const int64_t D = boxSum(algo.imgBuff->u32Sum, sumTb, x, y, g, g);
    const int64_t C = boxSum(algo.imgBuff->u32SqSum, sumTb, x, y, g, g);
    const int64_t N = int64_t{g} * g;
    return isqrt(N * C - D * D);
}

int32_t evaluateNode(const VFD_ALGO_PARA_S &algo, int a, int64_t F, int p_offset) {
    return nodeValue<false>(algo.casBuff->prepared[a], algo.imgBuff->u32Sum + p_offset, F);
}

int VXA_VFD_RunHaarCascade(const VFD_ALGO_PARA_S *m_hPara, int64_t F, int p_offset) {
    const CASBUFF_S &c = *m_hPara->casBuff;
    const uint32_t *window = m_hPara->imgBuff->u32Sum + p_offset;
    const bool narrow = F >= -c.narrowLimit && F <= c.narrowLimit;
    return narrow ? runStages<true>(c, window, F) : runStages<false>(c, window, F);
}

} // namespace vfd
