/*
 * Lays out the scan windows of each scale that fall in a region of interest.
 * VXA_CreateWinsetBuffer walks the scales and windows once to count and allocate, and
 * VXA_CollectWinSet walks them again to store. Both use the same visitors, so settings, frame size
 * and masks must not change in between, or the counts would no longer match the arrays.
 */
#include "windows.h"

#include <algorithm>
#include <cstdlib>

#include "cascade_table.h"
#include "numeric.h"
#include "roi.h"

namespace vfd {

namespace {

struct Scale {
    float ratio;
    int side;
};

// Visits the scales of the series r = 1, s, s^2, ... with the window side
// round(20 r), from the first side not below s32Sizemin, until the window no
// longer fits with a 10-pixel margin, the side exceeds s32Sizemax or 64
// scales are kept.
template <typename Visit>
void forEachScale(const VXA_VFD_PARA_S &para, int width, int height, Visit visit) {
    const float step = getScale(para.s32Level);
    int groups = 0;
    // Scales below the minimum size are passed over without using up a group, so group numbers
    // stay dense from 0. The step must be above 1 for the series to reach an end.
    for (float r = 1.0f; groups < kMaxScaleGroups; r *= step) {
        const float windowSide = kCascadeWindow * r;
        // The margin is tested on the unrounded side: at height 240 a side of 229.5 still fits,
        // 230 does not.
        if (!(windowSide < width - 10) || !(windowSide < height - 10)) {
            return;
        }
        const int side = roundHalfUp(windowSide);
        if (side < para.s32Sizemin) {
            continue;
        }
        if (side > para.s32Sizemax) {
            return;
        }
        visit(groups++, Scale{r, side});
    }
}

bool inRegion(const VXA_VFD_PARA_S &para, const VFD_ALGO_PARA_S &algo, int x, int y, int side) {
    // After VXA_SetAllRoiMask the first mask holds both polygons; the second is used alone when
    // the first polygon is not enabled.
    const GRAY_IMAGE_S *polygons = algo.roi_mask1 != nullptr ? algo.roi_mask1 : algo.roi_mask2;
    return VXA_VFD_IsRectInPolyROI(x, y, side, polygons) ||
           VXA_VFD_IsRectInRectROI(x, y, &para.stROI[0].stRect) ||
           VXA_VFD_IsRectInRectROI(x, y, &para.stROI[1].stRect);
}

// Visits the windows of one scale that lie in a region of interest: a grid
// with the step r (at least 2 pixels), rows outer, columns inner.
template <typename Visit>
void forEachWindow(const VXA_VFD_PARA_S &para, const VFD_ALGO_PARA_S &algo, Scale scale,
                   Visit visit) {
    const float step = scale.ratio > 2.0f ? scale.ratio : 2.0f;
    // At height 240, ratio 3 and side 60 this gives 180 / 3 = 60 rows, the last at y = 177, so the
    // window ends inside the frame as the mask lookup requires. At ratio 25, side 500 and height
    // 511, 11 / 25 rounds to 0 and the maximum keeps one row at 0.
    const int rows = std::max(1, roundHalfUp((algo.maxHeight - scale.side) / step));
    const int cols = std::max(1, roundHalfUp((algo.maxWidth - scale.side) / step));
    for (int k = 0; k < rows; ++k) {
        const int y = roundHalfUp(k * step);
        for (int i = 0; i < cols; ++i) {
            const int x = roundHalfUp(i * step);
            if (inRegion(para, algo, x, y, scale.side)) {
                visit(VXA_INT4_S_INIT(x, y, scale.side, scale.side));
            }
        }
    }
}

} // namespace

bool VXA_CreateWinsetBuffer(const VXA_VFD_PARA_S *pPara, VFD_ALGO_PARA_S *pAlgoPara) {
    WINSET32F_S &winset = *pAlgoPara->winset;
    bool ok = true;
    forEachScale(*pPara, pAlgoPara->maxWidth, pAlgoPara->maxHeight, [&](int group, Scale scale) {
        int kept = 0;
        forEachWindow(*pPara, *pAlgoPara, scale, [&](const VXA_INT4_S &) { ++kept; });
        WINSET_GROUP_S &g = winset.groups[group];
        g.currRatio = scale.ratio;
        g.iNumOfWin = 0;
        g.currWinSets =
            static_cast<VXA_INT4_S *>(std::calloc(kept > 0 ? kept : 1, sizeof(VXA_INT4_S)));
        // A failure is remembered while the remaining groups are still set up; the null array is
        // harmless to VXA_DestroyWinSetBuffer.
        ok = ok && g.currWinSets != nullptr;
        winset.iNumOfGroups = winset.iMaxGroups = group + 1;
    });
    return ok;
}

void VXA_CollectWinSet(const VXA_VFD_PARA_S *pPara, VFD_ALGO_PARA_S *pAlgoPara) {
    WINSET32F_S &winset = *pAlgoPara->winset;
    winset.iNumOfGroups = 0;
    forEachScale(*pPara, pAlgoPara->maxWidth, pAlgoPara->maxHeight, [&](int group, Scale scale) {
        WINSET_GROUP_S &g = winset.groups[group];
        g.currRatio = scale.ratio;
        g.iNumOfWin = 0;
        forEachWindow(*pPara, *pAlgoPara, scale,
                      [&](const VXA_INT4_S &window) { g.currWinSets[g.iNumOfWin++] = window; });
        winset.iNumOfGroups = group + 1;
    });
}

void VXA_DestroyWinSetBuffer(WINSET32F_S *winset) {
    // Goes by iMaxGroups, the number of groups allocated, because VXA_CollectWinSet restarts
    // iNumOfGroups. Zeroing both at the end makes a second call do nothing.
    for (int group = winset->iMaxGroups - 1; group >= 0; --group) {
        std::free(winset->groups[group].currWinSets);
        winset->groups[group].currWinSets = nullptr;
        winset->groups[group].iNumOfWin = 0;
    }
    winset->iNumOfGroups = winset->iMaxGroups = 0;
}

} // namespace vfd
