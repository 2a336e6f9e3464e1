#include "cascade.h"

#include "cascade_table.h"
#include "integral.h"
#include "numeric.h"

namespace vfd {

namespace {

// Scales one rectangle and returns its area; its corners go to corners.
int32_t scaleRect(const VXA_INT4_S &rect, float scale, const int32_t *sumTb, VXA_UINT4_P_S &corners)
{
    const int x = roundHalfUp(rect.x * scale);
    const int y = roundHalfUp(rect.y * scale);
    const int w = roundHalfUp(rect.w * scale);
    const int h = roundHalfUp(rect.h * scale);
    corners.p0 = x + sumTb[y];
    corners.p1 = corners.p0 + w;
    corners.p2 = corners.p0 + sumTb[h];
    corners.p3 = corners.p2 + w;
    return w * h;
}

inline int32_t rectSum(const uint32_t *sum, const VXA_UINT4_P_S &r, int offset)
{
    return cornerSum(sum, r.p0 + offset, r.p1 + offset, r.p2 + offset, r.p3 + offset);
}

} // namespace

void VXA_VFD_ConfigClassfierPara(float m_iScale, VFD_ALGO_PARA_S *m_hPara, int n)
{
    CASBUFF_S &c = *m_hPara->casBuff;
    const int32_t *sumTb = m_hPara->QTb.sumTb;
    c.r2w1[n] = 0;
    c.r0w1[n] = scaleRect(c.rect0[n], m_iScale, sumTb, c.rect_p0[n]);
    c.r1w1[n] = scaleRect(c.rect1[n], m_iScale, sumTb, c.rect_p1[n]);
    if (c.rect2[n].h != 0) {
        c.r2w1[n] = scaleRect(c.rect2[n], m_iScale, sumTb, c.rect_p2[n]);
    }
}

void VXA_VFD_SetProto(float m_Scale, VFD_ALGO_PARA_S *m_hPara)
{
    for (int n = m_hPara->casBuff->iNumOfClassifier - 1; n >= 0; --n) {
        VXA_VFD_ConfigClassfierPara(m_Scale, m_hPara, n);
    }
}

int64_t varianceFactor(const VFD_ALGO_PARA_S &algo, int x, int y, int g)
{
    const int32_t *sumTb = algo.QTb.sumTb;
    const int64_t D = boxSum(algo.imgBuff->u32Sum, sumTb, x, y, g, g);
    const int64_t C = boxSum(algo.imgBuff->u32SqSum, sumTb, x, y, g, g);
    const int64_t N = int64_t{g} * g;
    return isqrt(N * C - D * D);
}

int32_t evaluateNode(const VFD_ALGO_PARA_S &algo, int a, int64_t F, int p_offset)
{
    const CASBUFF_S &c = *algo.casBuff;
    const uint32_t *sum = algo.imgBuff->u32Sum;
    const int64_t S0 = rectSum(sum, c.rect_p0[a], p_offset);
    const int64_t S1 = rectSum(sum, c.rect_p1[a], p_offset);
    const int64_t A0 = c.r0w1[a];
    const int64_t A1 = c.r1w1[a];
    const int64_t w1 = c.rw1[a];
    int64_t E;
    if (c.rect2[a].h != 0) {
        const int64_t S2 = rectSum(sum, c.rect_p2[a], p_offset);
        const int64_t A2 = c.r2w1[a];
        const int64_t w2 = c.rw2[a];
        E = A0 * (w1 * S1 + w2 * S2) - S0 * (w1 * A1 + w2 * A2);
    } else {
        E = w1 * (A0 * S1 - A1 * S0);
    }
    // thr * A0 * F / 65536, truncated after each of the two shifts.
    const int64_t T = (((A0 * F) >> 10) * c.fFeatureThres[a]) >> 6;
    return E < T ? c.fFeatureVal[a].x : c.fFeatureVal[a].y;
}

int VXA_VFD_RunHaarCascade(const VFD_ALGO_PARA_S *m_hPara, int64_t F, int p_offset)
{
    const CASBUFF_S &c = *m_hPara->casBuff;
    int tree = 0;
    for (int stage = 0; stage < c.iNumOfStages; ++stage) {
        int32_t sum = 0;
        for (; tree < c.fStageTreesNodes[stage]; ++tree) {
            const int first = 2 * tree;
            const int32_t value = evaluateNode(*m_hPara, first, F, p_offset);
            sum += value == kEvaluateSecondNode ? evaluateNode(*m_hPara, first + 1, F, p_offset) : value;
        }
        if (c.fStageThres[stage] > sum) {
            return -stage;
        }
    }
    return 1;
}

} // namespace vfd
