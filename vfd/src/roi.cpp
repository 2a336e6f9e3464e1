/*
 * Turns region polygons into byte masks and tests scan windows against masks and rectangles.
 * VXA_SetAllRoiMask rasterises the enabled polygons through VXA_SetRoiMask and the point test,
 * then folds the second mask into the first. The window tests only look up finished masks, so
 * these must be filled before windows are counted or collected.
 */
#include "roi.h"

#include <algorithm>
#include <cstdint>

namespace vfd {

// The sign of an edge's cross product tells the side, so both winding orders work, and zero, on
// the edge's line, counts for neither side. For the square (0,0) (4,0) (4,4) (0,4), the point
// (1,1) gives -4, -4, -12, -12 and is inside; (5,1) starts with -20, -4, +4 and is outside.
VXA_U32 VXA_VFD_IsPointInPolygon(const VXA_POINT_S *pPoint, const VXA_POLYGON_S *pStPoly) {
    const int count = std::min(static_cast<int32_t>(pStPoly->u32VertexNum), VXA_VFD_MAX_VERTICES);
    if (count <= 0) {
        return 1;
    }
    // The point is inside when it lies on the same side of every edge.
    bool anyNegative = false;
    bool anyPositive = false;
    const VXA_POINT_S *v = pStPoly->s32Vertex;
    for (int k = 0, prev = count - 1; k < count; prev = k++) {
        const int64_t d = int64_t{pPoint->s16X - v[prev].s16X} * (v[k].s16Y - v[prev].s16Y) +
                          int64_t{pPoint->s16Y - v[prev].s16Y} * (v[prev].s16X - v[k].s16X);
        anyNegative |= d < 0;
        anyPositive |= d > 0;
    }
    return !anyNegative || !anyPositive ? 1 : 0;
}

// Pixels outside the polygon are not written, so the mask must arrive zeroed, as createImage
// delivers it.
int VXA_SetRoiMask(GRAY_IMAGE_S *mask, const VXA_POLYGON_S *pStPoly) {
    if (mask == nullptr) {
        return -1;
    }
    for (int y = 0; y < mask->s32H; ++y) {
        uint8_t *row = mask->pu8Data + static_cast<size_t>(y) * mask->s32W;
        for (int x = 0; x < mask->s32W; ++x) {
            const VXA_POINT_S point = {static_cast<VXA_S16>(x), static_cast<VXA_S16>(y)};
            if (VXA_VFD_IsPointInPolygon(&point, pStPoly) != 0) {
                row[x] = 1;
            }
        }
    }
    return 0;
}

int VXA_VFD_OrRoiMask(GRAY_IMAGE_S *pMask1, const GRAY_IMAGE_S *pMask2) {
    if (pMask1 == nullptr || pMask2 == nullptr) {
        return -1;
    }
    // The size comes from pMask1 alone, so pMask2 must have the same dimensions.
    const size_t pixels = static_cast<size_t>(pMask1->s32W) * pMask1->s32H;
    for (size_t i = 0; i < pixels; ++i) {
        pMask1->pu8Data[i] = (pMask1->pu8Data[i] | pMask2->pu8Data[i]) != 0 ? 1 : 0;
    }
    return 0;
}

int VXA_SetAllRoiMask(const VXA_VFD_PARA_S *pPara, VFD_ALGO_PARA_S *pAlgoPara) {
    if (polygonEnabled(pPara->stROI[0]) && pAlgoPara->roi_mask1 != nullptr) {
        VXA_SetRoiMask(pAlgoPara->roi_mask1, &pPara->stROI[0].stPolygon);
    }
    if (polygonEnabled(pPara->stROI[1]) && pAlgoPara->roi_mask2 != nullptr) {
        VXA_SetRoiMask(pAlgoPara->roi_mask2, &pPara->stROI[1].stPolygon);
    }
    if (pAlgoPara->roi_mask1 != nullptr && pAlgoPara->roi_mask2 != nullptr) {
        VXA_VFD_OrRoiMask(pAlgoPara->roi_mask1, pAlgoPara->roi_mask2);
    }
    return 0;
}

VXA_BOOL VXA_VFD_IsRectInPolyROI(int x, int y, int size, const GRAY_IMAGE_S *mask) {
    if (mask == nullptr) {
        return VXA_FALSE;
    }
    // The corners are read without a range check: the whole window must lie inside the mask. With
    // x = 10 and size = 20 the right corner is column 29.
    const uint8_t *top = mask->pu8Data + static_cast<size_t>(y) * mask->s32W;
    const uint8_t *bottom = top + static_cast<size_t>(size - 1) * mask->s32W;
    const int right = x + size - 1;
    return top[x] != 0 && top[right] != 0 && bottom[x] != 0 && bottom[right] != 0 ? VXA_TRUE
                                                                                  : VXA_FALSE;
}

VXA_BOOL VXA_VFD_IsRectInRectROI(int x, int y, const VXA_RECT_S *rect) {
    if (rect->s16X1 < 0) {
        return VXA_FALSE;
    }
    return rect->s16X1 <= x && x <= rect->s16X2 && rect->s16Y1 <= y && y <= rect->s16Y2 ? VXA_TRUE
                                                                                        : VXA_FALSE;
}

} // namespace vfd
