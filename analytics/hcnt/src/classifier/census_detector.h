// The sliding-window head classifier: an image pyramid of the grey frame,
// each level turned into the census transform of its Sobel magnitude, every
// window scored by the linear model through one integral image, survivors
// optionally re-scored by the histogram-intersection model, then clustered.
#ifndef HCNT_CLASSIFIER_CENSUS_DETECTOR_H
#define HCNT_CLASSIFIER_CENSUS_DETECTOR_H

#include <cstdint>

#include "classifier/model_file.h"

namespace hcnt {

constexpr int32_t kMaxBoxes = 1000;

struct C4_DETECTOR_CONFIG {
    int32_t width;
    int32_t height;
    int32_t use_file;
    const char *path_lin;
    const char *path_ziz;
    int32_t use_ziz;
    float th_lin;
    float th_ziz;
    int32_t window_min; // head box sides wanted, frame pixels
    int32_t window_max;
    int32_t pyramid_levels;
    float scale_factor; // size ratio of neighbouring levels
};

struct C4_BOX {
    int32_t x0, y0, x1, y1; // x1, y1 exclusive
    float score;
};

struct C4_BOX_LIST {
    int32_t count;
    C4_BOX box[kMaxBoxes];
};

struct C4_DETECTOR {
    int32_t width;
    int32_t height;
    C4_MODEL_PAIR *models;
    int32_t *histogram; // feature_count entries: the second model's work area
    int32_t level_min;
    int32_t level_max;
    C4_DETECTOR_CONFIG config;
};

struct LevelRange {
    int32_t min, max;
};
// The pyramid levels that cover head boxes of window_min .. window_max
// frame pixels with a window of model_size pixels, at most `levels` of them.
LevelRange choose_levels(int32_t model_size, int32_t window_min, int32_t window_max, int32_t levels,
                         float q);

C4_DETECTOR *ObjDetInit(const C4_DETECTOR_CONFIG &config);
void ObjDetProcess(C4_DETECTOR *d, const uint8_t *image, C4_BOX_LIST *out);
void ObjDetUnInit(C4_DETECTOR *d);

// Per-level image steps.
void ImgSobel(const uint8_t *src, int32_t *dst, int32_t width, int32_t height);
void GetCTTrans(const int32_t *mag, uint8_t *dst, int32_t width, int32_t height);
// Bilinear resampling in 11-bit fixed point, corners aligned on the last
// row and column, centres aligned elsewhere.
void resample_window(const uint8_t *src, int32_t sw, int32_t sh, uint8_t *dst, int32_t dw,
                     int32_t dh);
// Clusters overlapping boxes in place; keeps clusters of more than
// min_members boxes. Returns the new count.
int32_t PostProcess(C4_BOX *boxes, int32_t n, int32_t min_members);

} // namespace hcnt

#endif
