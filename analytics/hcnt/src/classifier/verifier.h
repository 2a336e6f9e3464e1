// Confirmation of circle heads by the classifier: each head's box is cut
// out, resampled to the classifier window, described by census block
// histograms and scored, optionally at shifted positions.
#ifndef HCNT_CLASSIFIER_VERIFIER_H
#define HCNT_CLASSIFIER_VERIFIER_H

#include <cstdint>

#include "classifier/model_file.h"

namespace hcnt {

struct C4_VERIFIER_CONFIG {
    int32_t width;
    int32_t height;
    int32_t use_file;
    const char *path_lin;
    const char *path_ziz;
    int32_t use_ziz;
    float th_lin;
    float th_ziz;
    int32_t ls_enable; // local search around each box
    int32_t ls_range;  // pixels
    int32_t ls_step;   // pixels; 0 or below means no local search
};

struct C4_VERIFIER {
    int32_t width;
    int32_t height;
    C4_MODEL_PAIR *models;
    int32_t *histogram; // feature_count entries
    C4_VERIFIER_CONFIG config;
};

struct C4_CANDIDATE {
    int32_t x0, y0, x1, y1; // x1, y1 exclusive
    int32_t reserved;
};

struct C4_VERDICT {
    float score;
    uint8_t passed;
};

C4_VERIFIER *ObjVrfInit(const C4_VERIFIER_CONFIG &config);
// One verdict per candidate into verdicts[0 .. count).
void ObjVrfProcess(C4_VERIFIER *v, const uint8_t *image, const C4_CANDIDATE *candidates,
                   int32_t count, C4_VERDICT *verdicts);
void ObjVrfUnInit(C4_VERIFIER *v);

// Cuts the box out and resamples it into the sample; false (after a
// message) when a size is below 2.
bool oqeGetRoiTranToSamp(const uint8_t *image, int32_t iw, int32_t ih, int32_t x0, int32_t y0,
                         int32_t x1, int32_t y1, uint8_t *sample, int32_t sw, int32_t sh);
// Census block histograms of a sample of (window + 2) pixels a side.
void oqeGetFtr(const C4_MODEL &model, const uint8_t *sample, int32_t sw, int32_t sh,
               int32_t *histogram);

} // namespace hcnt

#endif
