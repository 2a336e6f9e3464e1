// Head detection: cell features, template scores and candidate boxes.
#pragma once

#include <cstdint>

#include "common.h"

namespace cpc2 {

// Threshold of the template score for a sensitivity of 1 (strict) to 5.
int32_t detectionThreshold(int32_t sensitivity);

// The module works on a cell grid laid out for a frame of w x h pixels.
DetectionModule *createDetection(int32_t w, int32_t h);
void configDetection(DetectionModule &d, Common &c);
// Fills c.detectRect and c.detectNum with at most 10 head boxes.
void processDetection(DetectionModule &d, Common &c);
void releaseDetection(DetectionModule *d);

}  // namespace cpc2
