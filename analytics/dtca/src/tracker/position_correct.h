#ifndef DTCA_TRACKER_POSITION_CORRECT_H
#define DTCA_TRACKER_POSITION_CORRECT_H

#include <cstdint>

#include "qcvcore.h"

namespace dtca {

// With enable: an inverted side collapses to its middle, the rectangle is
// clamped into the image and the point into the rectangle.
void RectPointImgPositionCorrect(QRECT *rect, QPOINT *point, int32_t width, int32_t height,
                                 int32_t enable);

} // namespace dtca

#endif
