// The classifier as head detector: sizes the search from the scene's head
// radii and turns each box into an accepted head region, shrunk from the
// classifier's context window to the head.
#ifndef HCNT_DETECTOR_CLASSIFIER_FRONT_H
#define HCNT_DETECTOR_CLASSIFIER_FRONT_H

#include <cstdint>

#include "classifier/census_detector.h"
#include "detector/common_data.h"
#include "detector/detector_params.h"

namespace hcnt {

constexpr int32_t kMaxHeadBoxes = 64;
constexpr float kPyramidScale = 0.8f;

struct C4_HEAD_BOX {
    int16_t x0, y0, x1, y1;
    float score;
};

struct C4_HEAD_LIST {
    int32_t count;
    C4_HEAD_BOX box[kMaxHeadBoxes];
};

struct HCNT_C4CLASS_DETECTOR {
    HCNT_RESULT *result;
    HDETCOMMDATA *common;
    int32_t motion_flag; // carried, not read
    int32_t pyramid_levels;
    const C4ModelPara *model;
    int32_t unique_radius; // 0: duplicates are kept
    C4_DETECTOR *detector; // null when the models did not load
};

// A head's box widened by E percent of its side on each side: the window
// range the classifier searches for heads of these radii.
struct WindowRange {
    int32_t min, max;
};
WindowRange classifier_windows(int32_t extension, int32_t min_radius, int32_t max_radius);

C4_DETECTOR *hcnt_initialize_c4class_detector(HCNT_C4CLASS_DETECTOR *s, HDETCOMMDATA *common,
                                              const HCNT_DETECTOR_PARA &para, int32_t min_radius,
                                              int32_t max_radius);
int32_t hcnt_process_c4class_detector(HCNT_C4CLASS_DETECTOR *s);
void hcnt_terminate_c4class_detector(HCNT_C4CLASS_DETECTOR *s);

// Boxes into head regions (state 3, head class 3) with the extension removed.
void c4det_boxes_to_regions(const C4_HEAD_LIST &heads, HCNT_REGION_SET *set, int32_t extension);

} // namespace hcnt

#endif
