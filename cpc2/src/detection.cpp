// Head candidates: template scores above the threshold, overlapping ones
// merged into the best.
#include "detection.h"

#include "match.h"
#include "vxa_cpc2_utils.h"

namespace cpc2 {

// Turns template scores into the head boxes of a frame. Creation and configuration handle the
// features before the match, because the match takes its grid size and scoring range from them;
// both must come before processing. Each frame then empties the list, computes features, scores
// them and merges the scores above the threshold into boxes. The scores stay readable until the
// next frame.
struct DetectionModule {
    int32_t threshold = 4400000; // until configured
    HeadList heads;
    FeatureModule feature;
    MatchModule match;
};

namespace {

constexpr int32_t kMergeOverlap = 300; // in 1/1024 of the stored box

struct SensitivityThreshold {
    int32_t sensitivity;
    int32_t threshold;
};
constexpr SensitivityThreshold kThresholds[] = {
    {1, 90000000}, {2, 80000000}, {4, 60000000}, {5, 50000000}};
constexpr int32_t kDefaultThreshold = 70000000;

} // namespace

void addCandidate(HeadList &heads, const VXA_Rect &box, int32_t score) {
    for (int32_t i = 0; i < heads.num; ++i) {
        // The lap is measured against the stored box, so it must be the second argument.
        if (VXA_CPC2_Detection_ComputeLap(box, heads.area[i]) > kMergeOverlap) {
            // On equal scores the box found first stays.
            if (score > heads.value[i]) {
                heads.area[i] = box;
                heads.value[i] = score;
            }
            return;
        }
    }
    // A full list drops even a better candidate; only one that overlaps a stored box can still get
    // in, by replacing it above.
    if (heads.num == kMaxDetections) return;
    heads.area[heads.num] = box;
    heads.value[heads.num] = score;
    ++heads.num;
}

// The last score column of each row is scored but yields no candidate.
void collectCandidates(HeadList &heads, const MatchModule &m, int32_t threshold) {
    for (int32_t y = m.firstRow; y <= m.lastRow; ++y) {
        for (int32_t x = m.firstColumn[y]; x < m.lastColumn[y]; ++x) {
            const int32_t score = m.score[y * m.scoreWidth + x];
            if (score <= threshold) continue;
            // Feature cell 0 is centred on image cell 1, hence the added 1: score position (2, 0)
            // gives a box at (24, 8).
            const VXA_Rect box = {(x + 1) * 8, (y + 1) * 8, kHeadBox, kHeadBox};
            addCandidate(heads, box, score);
        }
    }
}

int32_t detectionThreshold(int32_t sensitivity) {
    for (const SensitivityThreshold &t : kThresholds)
        if (t.sensitivity == sensitivity) return t.threshold;
    // Sensitivity 3 has no entry and lands here, between the values for 2 and 4, as does a
    // sensitivity outside the table.
    return kDefaultThreshold;
}

DetectionModule *createDetection(int32_t w, int32_t h) {
    auto *d = createRecord<DetectionModule>();
    if (d != nullptr && !(createFeature(d->feature, w, h) && createMatch(d->match, d->feature))) {
        releaseRecord(d);
        return nullptr;
    }
    return d;
}

bool configDetection(DetectionModule &d, Common &c) {
    // Set before configMatch, which reads this flag to pick the template pair.
    c.walkDirectFlag = static_cast<int32_t>(c.paraIn.u32WalkFlag);
    d.threshold = detectionThreshold(c.paraIn.s32Sensitivity);
    if (!configFeature(d.feature, c)) return false;
    configMatch(d.match, d.feature, c);
    return true;
}

void processDetection(DetectionModule &d, Common &c) {
    d.heads.num = 0;
    processFeature(d.feature, c);
    processMatch(d.match, d.feature);
    collectCandidates(d.heads, d.match, d.threshold);
    c.detectNum = d.heads.num;
    // Entries past detectNum keep their former contents.
    for (int32_t i = 0; i < d.heads.num; ++i) c.detectRect[i] = d.heads.area[i];
}

void releaseDetection(DetectionModule *d) { releaseRecord(d); }

const FeatureModule &detectionFeatures(const DetectionModule &d) { return d.feature; }

int32_t detectionScore(const DetectionModule &d, int32_t x, int32_t y) {
    const MatchModule &m = d.match;
    if (x < 0 || y < 0 || x >= m.scoreWidth || y >= m.scoreHeight) return 0;
    return m.score[y * m.scoreWidth + x];
}

} // namespace cpc2
