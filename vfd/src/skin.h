// The skin map of a frame from its chroma planes.
#ifndef VFD_SKIN_H
#define VFD_SKIN_H

#include "records.h"

namespace vfd {

// Skin chroma: 85 <= u <= 135 and 132 < v <= 177.
VXA_BOOL VXA_VFD_IsSkinColor(VXA_U8 u, VXA_U8 v);

// Sets skin_img to 1 where the frame's chroma is skin, else 0. Each chroma
// sample decides the pixels it covers: 2x2 for 4:2:0, 2x1 for 4:2:2 (chroma
// row stride W/2 in both). A last odd column or row, which no full chroma
// sample covers, stays 0.
void VXA_VFD_ColorSegmentation(GRAY_IMAGE_S *skin_img, const IMAGE3_S *src_frame);

} // namespace vfd

#endif
