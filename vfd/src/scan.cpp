#include "scan.h"

#include <algorithm>
#include <cstdlib>

#include "cascade.h"
#include "cascade_table.h"
#include "edges.h"
#include "grouping.h"
#include "integral.h"
#include "numeric.h"
#include "skin.h"
#include "tracking.h"

namespace vfd {

namespace {

// Windows pruned by the mask skip this many; cascade rejections in stage 0
// and accepted windows skip two, later rejections none.
constexpr int kPrunedStep = 3;
constexpr int kCoarseStep = 2;

// Window geometry of one scale: side c, inner box offset o and side g.
struct ScaleGeometry {
    float scale;
    int side, offset, inner;
};

// Edge pruning: the box (x + e, y + e, b x b) must hold between 3c and 8c
// edge pixels (edge pixels are 255, so the sum >> 8 counts them).
struct EdgeDensity {
    int e = 0, b = 0, low = 0, high = 0;

    void setScale(const ScaleGeometry &g) {
        e = static_cast<int>(0.15 * g.side + 0.5);
        b = static_cast<int>(0.7 * g.side + 0.5);
        low = 3 * g.side;
        high = 8 * g.side;
    }

    bool rejects(const VFD_ALGO_PARA_S &algo, int x, int y) const {
        const int32_t count =
            boxSum(algo.pruningBuff->u32Sum, algo.QTb.sumTb, x + e, y + e, b, b) >> 8;
        return count < low || count > high;
    }
};

// Skin pruning: at least two thirds of the inner box, but not all of it,
// must be skin.
struct SkinShare {
    int o = 0, g = 0, n = 0;

    void setScale(const ScaleGeometry &geometry) {
        o = geometry.offset;
        g = geometry.inner;
        n = g * g;
    }

    bool rejects(const VFD_ALGO_PARA_S &algo, int x, int y) const {
        const int32_t t = boxSum(algo.pruningBuff->u32Sum, algo.QTb.sumTb, x + o, y + o, g, g);
        return t == n || t + (t >> 1) < n;
    }
};

// The step to the next window after the cascade has answered R.
int stepAfter(int R, STORAGE_S &candidates, const VXA_INT4_S &window) {
    if (R == 1) {
        VXA_VFD_StoreRect(&candidates, window);
    }
    return R >= 0 ? kCoarseStep : 1;
}

// The smallest x with (float)(x + c) + s > (float)W: from there on a window
// is among the last of its row. The float test is monotonic in x, so it is
// evaluated near the edge once per scale instead of once per window.
int firstWindowReachingTheEdge(const ScaleGeometry &g, int width) {
    const auto reaches = [&](int x) {
        return static_cast<float>(x + g.side) + g.scale > static_cast<float>(width);
    };
    int x = std::max(0, width - g.side - static_cast<int>(g.scale) - 2);
    while (x > 0 && reaches(x - 1)) {
        --x;
    }
    while (!reaches(x)) {
        ++x;
    }
    return x;
}

template <typename Pruning>
void scanGroup(const WINSET_GROUP_S &group, VFD_ALGO_PARA_S &algo, Pruning &pruning,
               STORAGE_S &candidates) {
    const float s = group.currRatio;
    const ScaleGeometry geometry{s, roundHalfUp(kCascadeWindow * s), roundHalfUp(s),
                                 roundHalfUp((kCascadeWindow - 2) * s)};
    VXA_VFD_SetProto(s, &algo);
    pruning.setScale(geometry);
    const int lastWindowsFrom = firstWindowReachingTheEdge(geometry, algo.maxWidth);
    for (int k = 0; k < group.iNumOfWin;) {
        const VXA_INT4_S &window = group.currWinSets[k];
        if (pruning.rejects(algo, window.x, window.y)) {
            k += kPrunedStep;
            continue;
        }
        const int64_t F = varianceFactor(algo, window.x + geometry.offset,
                                         window.y + geometry.offset, geometry.inner);
        const int R = VXA_VFD_RunHaarCascade(&algo, F, window.x + algo.QTb.sumTb[window.y]);
        int step = stepAfter(R, candidates, window);
        // The last windows of a row are never jumped over into the next row.
        if (window.x >= lastWindowsFrom) {
            step = 1;
        }
        k += step;
    }
}

template <typename Pruning>
void scan(const GRAY_IMAGE_S &frame, VFD_ALGO_PARA_S &algo) {
    STORAGE_S *candidates = static_cast<STORAGE_S *>(std::calloc(1, sizeof(STORAGE_S)));
    if (candidates == nullptr) {
        return;
    }
    VXA_VFD_Integral(&frame, algo.imgBuff, VXA_TRUE);
    VXA_VFD_Integral(algo.pruningMask, algo.pruningBuff, VXA_FALSE);
    Pruning pruning;
    const WINSET32F_S &winset = *algo.winset;
    for (int i = 0; i < winset.iNumOfGroups; ++i) {
        scanGroup(winset.groups[i], algo, pruning, *candidates);
    }
    VXA_VFD_MergeRects(candidates, algo.m_rtOut, 2);
    std::free(candidates);
}

} // namespace

void VXA_VFD_ScanGray(const GRAY_IMAGE_S *m_PSrc, VFD_ALGO_PARA_S *m_hPara,
                      const VXA_VFD_PARA_S *) {
    scan<EdgeDensity>(*m_PSrc, *m_hPara);
}

void VXA_VFD_ScanWithColor(const GRAY_IMAGE_S *m_PSrc, VFD_ALGO_PARA_S *m_hPara,
                           const VXA_VFD_PARA_S *) {
    scan<SkinShare>(*m_PSrc, *m_hPara);
}

int VXA_VFD_DetectImageFace(const IMAGE3_S *pSrc, VFD_ALGO_PARA_S *m_hPara,
                            const VXA_VFD_PARA_S *m_Para) {
    m_hPara->m_rtOut->total = 0;
    m_hPara->imgBuff->s32W = pSrc->s32W;
    m_hPara->imgBuff->s32H = pSrc->s32H;
    m_hPara->imgBuff->s32SP = pSrc->s32W + 1;
    const GRAY_IMAGE_S frame = {pSrc->s32W, pSrc->s32H, pSrc->pu8D1};
    if (m_Para->u32EnableColor != 0) {
        VXA_VFD_ColorSegmentation(m_hPara->pruningMask, pSrc);
        VXA_VFD_ScanWithColor(&frame, m_hPara, m_Para);
    } else {
        VXA_VFD_Canny(frame.pu8Data, m_hPara->pruningMask->pu8Data, m_hPara);
        VXA_VFD_ScanGray(&frame, m_hPara, m_Para);
    }
    return 0;
}

int VXA_VFD_DetectFace(const IMAGE3_S *pSrc, VFD_ALGO_PARA_S *m_hPara, const VXA_VFD_PARA_S *m_Para,
                       int fr) {
    if (m_Para->u32EnableVideo == 1) {
        VXA_VFD_VideoDetect(pSrc, m_hPara, m_Para, fr);
    } else {
        VXA_VFD_DetectImageFace(pSrc, m_hPara, m_Para);
    }
    VXA_VFD_SetDetectResult(m_hPara);
    return 0;
}

} // namespace vfd
