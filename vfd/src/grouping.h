// Detection lists and the grouping of accepted windows into faces.
#ifndef VFD_GROUPING_H
#define VFD_GROUPING_H

#include "records.h"

namespace vfd {

// Appends win unless the list is full (512).
void VXA_VFD_StoreRect(STORAGE_S *src, VXA_INT4_S win);

// Groups the rectangles of res (each joins the group of the first earlier
// member it equals) and appends to dst, for each group of at least
// limitted_num members, the square of its smallest member.
void VXA_VFD_MergeRects(const STORAGE_S *res, STORAGE_S *dst, int limitted_num);

// r1 and r2 share a left or right edge and a top or bottom edge and have
// similar widths, or r2 lies inside r1 and is not much smaller.
VXA_BOOL VXA_VFD_IsRectEqual(VXA_INT4_S r1, VXA_INT4_S r2);

// r2 is within a quarter of r1's width of r1's position and size.
VXA_BOOL VXA_VFD_IsRectSimilar(const VXA_INT4_S *r1, const VXA_INT4_S *r2);

} // namespace vfd

#endif
