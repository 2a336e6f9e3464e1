// Head detection: cell features, template scores and candidate boxes.
#pragma once

#include <cstdint>

#include "common.h"

namespace cpc2 {

// The heads of a frame: at most 10 boxes with their scores.
struct HeadList {
    int32_t num = 0;
    int32_t value[kMaxDetections]{};
    VXA_Rect area[kMaxDetections]{};
};

// A candidate replaces the first stored box that it covers by more than
// 300/1024 when it scores higher, and is dropped otherwise; one that covers
// none is added while there is room.
void addCandidate(HeadList &heads, const VXA_Rect &box, int32_t score);

struct MatchModule;
// Adds the score positions above the threshold as candidates, row by row.
void collectCandidates(HeadList &heads, const MatchModule &m, int32_t threshold);

// Threshold of the template score for a sensitivity of 1 (strict) to 5.
int32_t detectionThreshold(int32_t sensitivity);

// The module works on a cell grid laid out for a frame of w x h pixels.
DetectionModule *createDetection(int32_t w, int32_t h);
bool configDetection(DetectionModule &d, Common &c);
// Fills c.detectRect and c.detectNum with at most 10 head boxes.
void processDetection(DetectionModule &d, Common &c);
void releaseDetection(DetectionModule *d);

struct FeatureModule;
// The features of the last processed frame (for the template trainer).
const FeatureModule &detectionFeatures(const DetectionModule &d);
// The summed template score of score position (x, y) in the last frame.
int32_t detectionScore(const DetectionModule &d, int32_t x, int32_t y);

} // namespace cpc2
