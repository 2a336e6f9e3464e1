// Head candidates: template scores above the threshold, overlapping ones
// merged into the best.
#include "detection.h"

#include "match.h"
#include "vxa_cpc2_utils.h"

namespace cpc2 {

struct DetectionModule {
    int32_t threshold = 4400000;  // until configured
    int32_t num = 0;
    int32_t value[kMaxDetections]{};
    VXA_Rect area[kMaxDetections]{};
    FeatureModule feature;
    MatchModule match;
};

namespace {

constexpr int32_t kMergeOverlap = 300;  // in 1/1024 of the stored box

struct SensitivityThreshold {
    int32_t sensitivity;
    int32_t threshold;
};
constexpr SensitivityThreshold kThresholds[] = {
    {1, 90000000}, {2, 80000000}, {4, 60000000}, {5, 50000000}};
constexpr int32_t kDefaultThreshold = 70000000;

// A candidate replaces the first stored box it covers by more than 300/1024
// when it scores higher, and is dropped otherwise; one that covers none is
// added while there is room.
void addCandidate(DetectionModule &d, const VXA_Rect &box, int32_t score) {
    for (int32_t i = 0; i < d.num; ++i) {
        if (VXA_CPC2_Detection_ComputeLap(box, d.area[i]) > kMergeOverlap) {
            if (score > d.value[i]) {
                d.area[i] = box;
                d.value[i] = score;
            }
            return;
        }
    }
    if (d.num == kMaxDetections) return;
    d.area[d.num] = box;
    d.value[d.num] = score;
    ++d.num;
}

void collectCandidates(DetectionModule &d) {
    const MatchModule &m = d.match;
    for (int32_t y = m.firstRow; y <= m.lastRow; ++y) {
        for (int32_t x = m.firstColumn[y]; x <= m.lastColumn[y]; ++x) {
            const int32_t score = m.score[y * m.scoreWidth + x];
            if (score <= d.threshold) continue;
            const VXA_Rect box = {(x + 1) * 8, (y + 1) * 8, kHeadBox, kHeadBox};
            addCandidate(d, box, score);
        }
    }
}

}  // namespace

int32_t detectionThreshold(int32_t sensitivity) {
    for (const SensitivityThreshold &t : kThresholds)
        if (t.sensitivity == sensitivity) return t.threshold;
    return kDefaultThreshold;
}

DetectionModule *createDetection(int32_t w, int32_t h) {
    auto *d = new DetectionModule;
    createFeature(d->feature, w, h);
    createMatch(d->match, d->feature);
    return d;
}

void configDetection(DetectionModule &d, Common &c) {
    c.walkDirectFlag = static_cast<int32_t>(c.paraIn.u32WalkFlag);
    d.threshold = detectionThreshold(c.paraIn.s32Sensitivity);
    configFeature(d.feature, c);
    configMatch(d.match, d.feature, c);
}

void processDetection(DetectionModule &d, Common &c) {
    d.num = 0;
    processFeature(d.feature, c);
    processMatch(d.match, d.feature);
    collectCandidates(d);
    c.detectNum = d.num;
    for (int32_t i = 0; i < d.num; ++i) c.detectRect[i] = d.area[i];
}

void releaseDetection(DetectionModule *d) { delete d; }

}  // namespace cpc2
