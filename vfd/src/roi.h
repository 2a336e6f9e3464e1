// Regions of interest: polygon masks and the window-in-region tests.
#ifndef VFD_ROI_H
#define VFD_ROI_H

#include "records.h"

namespace vfd {

// A region's polygon takes part when it is enabled and has vertices.
inline bool polygonEnabled(const VFD_ROI_S &roi) {
    return roi.s32Enable != 0 && roi.stPolygon.u32VertexNum != 0;
}

// 1 inside or on an edge of a convex polygon; 1 for a polygon without
// vertices. At most VXA_VFD_MAX_VERTICES vertices are read.
VXA_U32 VXA_VFD_IsPointInPolygon(const VXA_POINT_S *pPoint, const VXA_POLYGON_S *pStPoly);

// Sets every mask pixel inside the polygon to 1; -1 for a NULL mask.
int VXA_SetRoiMask(GRAY_IMAGE_S *mask, const VXA_POLYGON_S *pStPoly);

// pMask1 |= pMask2 (0 or 1 per pixel); -1 when either is NULL.
int VXA_VFD_OrRoiMask(GRAY_IMAGE_S *pMask1, const GRAY_IMAGE_S *pMask2);

// Fills the masks of the enabled polygons and merges the second into the first.
int VXA_SetAllRoiMask(const VXA_VFD_PARA_S *pPara, VFD_ALGO_PARA_S *pAlgoPara);

// Whether all four corners of the square (x, y, size) are set in the mask.
VXA_BOOL VXA_VFD_IsRectInPolyROI(int x, int y, int size, const GRAY_IMAGE_S *mask);

// Whether (x, y) lies in the rectangle (never for an unused one, x1 < 0).
VXA_BOOL VXA_VFD_IsRectInRectROI(int x, int y, const VXA_RECT_S *rect);

} // namespace vfd

#endif
