// Writes labelled 4x4-cell feature blocks for the template trainer. People
// walk across random tilted synthetic scenes through the counter itself, so
// the features are those it computes, moving cells only: boxes centred on a
// head get label 1, moving boxes whose centre is half a head or more (at
// least 12 pixels) from every head label 0: bodies, shoulders, arms, legs,
// bags, shadows, blobs and floor. One run in four draws its people flat,
// seen straight from above. Background that the templates built in
// score highly is always written, so a second round of training learns from
// the mistakes of the first.
//
//   cpc2_feature_dump ud|lr RUNS SEED OUT.bin [MINTILT MAXTILT]
//
// Each record: int32 label, then 16 cells x 31 channels of int32 features,
// cell by cell (row-major 4x4), channel by channel within a cell.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common.h"
#include "detection.h"
#include "feature.h"
#include "synthetic_scene.h"

namespace {

constexpr int32_t kWidth = 480, kHeight = 360;
constexpr int32_t kFramesPerRun = 240;
constexpr float kNearHead = 12.0f;       // box centres closer than this are not background
constexpr float kOnHead = 4.0f;          // box centres this close are heads
constexpr float kBodyReach = 5.0f;       // in head sides: background sampled more often
constexpr int32_t kHardScore = 35000000; // half the default threshold

VXA_CPC2_PARA_S wholeFrame(bool horizontal) {
    VXA_CPC2_PARA_S p{};
    p.s32RulePointNum = 4;
    const VXA_POINT_S pts[4] = {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}};
    for (int i = 0; i < 4; ++i) p.stRulePoint[i] = pts[i];
    p.s32InOutFlag[0] = 1;
    p.u32WalkFlag = horizontal ? 1 : 0;
    p.s32Sizemin = 32;
    p.s32Sensitivity = 3;
    return p;
}

void writeBlock(FILE *out, const cpc2::FeatureModule &f, int32_t fx, int32_t fy, int32_t label) {
    fwrite(&label, sizeof label, 1, out);
    for (int32_t dy = 0; dy < 4; ++dy)
        for (int32_t dx = 0; dx < 4; ++dx) {
            const int32_t at = (fy + dy) * f.featureWidth + (fx + dx);
            static const int32_t zeros[cpc2::kFeatureChannels] = {};
            const int32_t *v = f.hasFeature[at] ? &f.features[at * cpc2::kFeatureStride] : zeros;
            fwrite(v, sizeof(int32_t), cpc2::kFeatureChannels, out);
        }
}

bool anyMoving(const cpc2::FeatureModule &f, int32_t fx, int32_t fy) {
    for (int32_t dy = 0; dy < 4; ++dy)
        for (int32_t dx = 0; dx < 4; ++dx)
            if (f.hasFeature[(fy + dy) * f.featureWidth + fx + dx]) return true;
    return false;
}

// Distance from the box centre of score position (fx, fy) to the nearest
// head, and that head's side.
float nearestHead(const cpc2scene::Scene &s, int32_t t, int32_t fx, int32_t fy, float *side) {
    const float bx = static_cast<float>((fx + 1) * 8 + 16),
                by = static_cast<float>((fy + 1) * 8 + 16);
    float best = 1e9f;
    *side = 32;
    for (size_t i = 0; i < s.walkers().size(); ++i) {
        if (t < s.walkers()[i].firstFrame || s.walkers()[i].headless) continue;
        float x, y;
        s.headAt(i, t, &x, &y);
        const float d = std::hypot(x - bx, y - by);
        if (d < best) {
            best = d;
            *side = 2 * s.walkers()[i].radius;
        }
    }
    return best;
}

// Background that the current templates take for a head is always kept.
bool hard(const cpc2::Module &m, int32_t fx, int32_t fy) {
    return cpc2::detectionScore(*m.detection, fx, fy) > kHardScore;
}

// Other background is sampled, more often on and around bodies.
bool sampled(uint32_t &rng, float distance, float side) {
    return (cpc2scene::nextRandom(rng) & (distance < kBodyReach * side ? 3 : 31)) == 0;
}

// People drawn flat, as seen straight from above, as the counter's tests
// and benchmark draw them.
cpc2scene::Scene flatScene(uint32_t &rng, const cpc2scene::SceneSettings &set) {
    cpc2scene::Scene scene(set.width, set.height, cpc2scene::nextRandom(rng));
    for (int32_t n = 0; n < set.people; ++n)
        scene.add(cpc2scene::randomCrossing(rng, set.width, set.height, set.horizontal,
                                            cpc2scene::uniform(rng, 22, 34),
                                            static_cast<int32_t>(cpc2scene::uniform(rng, 0, 200))));
    for (int32_t n = 0; n < set.blobs; ++n) {
        cpc2scene::Walker blob = cpc2scene::randomCrossing(
            rng, set.width, set.height, (n & 1) != 0, cpc2scene::uniform(rng, 22, 34),
            static_cast<int32_t>(cpc2scene::uniform(rng, 0, 200)));
        blob.headless = true;
        scene.add(blob);
    }
    return scene;
}

void dumpRun(FILE *out, const cpc2scene::SceneSettings &settings, bool flat, uint32_t &rng) {
    const bool horizontal = settings.horizontal;
    const cpc2scene::Scene scene =
        flat ? flatScene(rng, settings) : cpc2scene::randomScene(rng, settings);
    cpc2::Module *m = nullptr;
    VXA_CPC2_Create(kWidth, kHeight, reinterpret_cast<VXA_HANDLE *>(&m));
    VXA_CPC2_PARA_S para = wholeFrame(horizontal);
    VXA_CPC2_Config(m, &para);
    std::vector<uint8_t> frame;
    IMAGE3_S img{};
    img.s32W = kWidth;
    img.s32H = kHeight;
    static CPC2_RESULT_S result;
    const cpc2::FeatureModule &f = cpc2::detectionFeatures(*m->detection);
    for (int32_t t = 0; t < kFramesPerRun; ++t) {
        scene.render(t, frame);
        img.pu8D1 = frame.data();
        VXA_CPC2_Process(m, &img, &result);
        if (t < 2) continue;
        for (int32_t fy = 0; fy + 4 <= f.featureHeight; ++fy)
            for (int32_t fx = 0; fx + 4 <= f.featureWidth; ++fx) {
                if (!anyMoving(f, fx, fy)) continue;
                float side = 0;
                const float d = nearestHead(scene, t, fx, fy, &side);
                if (d <= kOnHead)
                    writeBlock(out, f, fx, fy, 1);
                else if (d >= std::max(kNearHead, 0.5f * side) &&
                         (hard(*m, fx, fy) || sampled(rng, d, side)))
                    writeBlock(out, f, fx, fy, 0);
            }
    }
    VXA_HANDLE h = m;
    VXA_CPC2_Release(&h);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 5 && argc != 7) {
        fprintf(stderr, "usage: %s ud|lr RUNS SEED OUT.bin [MINTILT MAXTILT]\n", argv[0]);
        return 2;
    }
    cpc2scene::SceneSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.frames = kFramesPerRun;
    settings.horizontal = strcmp(argv[1], "lr") == 0;
    if (argc == 7) {
        settings.minTilt = static_cast<float>(atof(argv[5]));
        settings.maxTilt = static_cast<float>(atof(argv[6]));
    }
    const int32_t runs = atoi(argv[2]);
    uint32_t rng = static_cast<uint32_t>(atoi(argv[3]));
    FILE *out = fopen(argv[4], "wb");
    if (!out) return 1;
    // One run in four draws people flat.
    for (int32_t r = 0; r < runs; ++r) dumpRun(out, settings, r % 4 == 3, rng);
    fclose(out);
    return 0;
}
