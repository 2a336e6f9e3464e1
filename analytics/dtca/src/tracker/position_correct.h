#ifndef DTCA_TRACKER_POSITION_CORRECT_H
#define DTCA_TRACKER_POSITION_CORRECT_H

#include <cstdint>

#include "qcvcore.h"
#include "tracking/trajectory_ring.h"

namespace dtca {

using tracking::RectPointImgPositionCorrect;

// Debug drawing into a grey image: a rectangle's outline (no clipping; an
// inverted side draws nothing), and a cross of n - 1 pixels on each side of
// a point, stopping at the image border, its centre left as it was.
void DrawRectGrayImg(GRAYIMAGE *image, const QRECT *rect, uint8_t value);
void DrawCrossGrayImg(GRAYIMAGE *image, const QPOINT *point, uint8_t value, int32_t n);

} // namespace dtca

#endif
