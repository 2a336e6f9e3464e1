// Measures the counter on random tilted synthetic scenes: two counters whose
// polygons meet on the middle row, each flagging that edge, count the people
// who cross it downwards and upwards. Each count is matched with the nearest
// crossing of a head in the same direction within 20 frames; prints the
// counts, the misses and the extras per scene and in all.
//
//   cpc2_scene_check ud|lr SEED RUNS MINTILT MAXTILT [SENSITIVITY]
//
// With lr the counters meet on the middle column and count rightwards and
// leftwards crossings.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "synthetic_scene.h"
#include "vxa_cpc2.h"

namespace {

constexpr int32_t kMatchFrames = 20;

struct Crossing {
    int32_t frame;
    bool forward; // down, or right
    bool matched = false;
};

VXA_CPC2_PARA_S half(const cpc2scene::SceneSettings &s, bool first, int32_t sensitivity) {
    const int16_t w = static_cast<int16_t>(s.width), h = static_cast<int16_t>(s.height);
    VXA_CPC2_PARA_S p{};
    p.s32RulePointNum = 4;
    p.s32Sizemin = 32;
    p.s32Sensitivity = sensitivity;
    p.u32WalkFlag = s.horizontal ? 1 : 0;
    VXA_POINT_S pts[4];
    if (!s.horizontal) {
        const int16_t m = h / 2;
        const VXA_POINT_S top[4] = {{0, 0}, {w, 0}, {w, m}, {0, m}};
        const VXA_POINT_S bottom[4] = {{0, m}, {w, m}, {w, h}, {0, h}};
        memcpy(pts, first ? top : bottom, sizeof pts);
        p.s32InOutFlag[first ? 2 : 0] = 1;
    } else {
        const int16_t m = w / 2;
        const VXA_POINT_S left[4] = {{0, 0}, {m, 0}, {m, h}, {0, h}};
        const VXA_POINT_S right[4] = {{m, 0}, {w, 0}, {w, h}, {m, h}};
        memcpy(pts, first ? left : right, sizeof pts);
        p.s32InOutFlag[first ? 1 : 3] = 1;
    }
    for (int i = 0; i < 4; ++i) p.stRulePoint[i] = pts[i];
    return p;
}

std::vector<Crossing> truth(const cpc2scene::Scene &scene, const cpc2scene::SceneSettings &s) {
    std::vector<Crossing> out;
    const float line = s.horizontal ? s.width / 2.0f : s.height / 2.0f;
    const float across = s.horizontal ? s.height : s.width;
    for (size_t i = 0; i < scene.walkers().size(); ++i) {
        if (scene.walkers()[i].headless) continue;
        for (int32_t t = std::max(3, scene.walkers()[i].firstFrame + 1); t < s.frames; ++t) {
            float x0, y0, x1, y1;
            scene.headAt(i, t - 1, &x0, &y0);
            scene.headAt(i, t, &x1, &y1);
            const float a = s.horizontal ? x0 : y0, b = s.horizontal ? x1 : y1;
            const float c = s.horizontal ? y1 : x1;
            if (a < line && b >= line && c > 0 && c < across) out.push_back({t, true});
            if (a >= line && b < line && c > 0 && c < across) out.push_back({t, false});
        }
    }
    return out;
}

// Marks the nearest unmatched crossing in the same direction within
// kMatchFrames of frame t as matched; false when there is none.
bool matchCount(std::vector<Crossing> &expected, bool forward, int32_t t) {
    Crossing *best = nullptr;
    for (Crossing &c : expected)
        if (!c.matched && c.forward == forward && std::abs(c.frame - t) <= kMatchFrames &&
            (!best || std::abs(c.frame - t) < std::abs(best->frame - t)))
            best = &c;
    if (best) best->matched = true;
    return best != nullptr;
}

struct Tally {
    int32_t truth = 0, counted = 0, missed = 0, extra = 0;
};

// Runs both counters over every frame of scene r, matching each count
// with a crossing of expected; false when a counter cannot be set up.
bool countScene(int32_t r, const cpc2scene::Scene &scene, const cpc2scene::SceneSettings &set,
                int32_t sensitivity, std::vector<Crossing> &expected, Tally &tally) {
    VXA_HANDLE h[2] = {};
    for (int k = 0; k < 2; ++k) {
        VXA_CPC2_PARA_S p = half(set, k == 0, sensitivity);
        if (VXA_CPC2_Create(set.width, set.height, &h[k]) != 0 || VXA_CPC2_Config(h[k], &p) != 0) {
            for (VXA_HANDLE &handle : h) VXA_CPC2_Release(&handle);
            return false;
        }
    }
    std::vector<uint8_t> frame;
    IMAGE3_S img{};
    img.s32W = set.width;
    img.s32H = set.height;
    static CPC2_RESULT_S result;
    printf("scene %d:", r);
    for (int32_t t = 0; t < set.frames; ++t) {
        scene.render(t, frame);
        img.pu8D1 = frame.data();
        for (int k = 0; k < 2; ++k) {
            result.u32Targetnum = 0;
            VXA_CPC2_Process(h[k], &img, &result);
            for (uint32_t i = 0; i < result.u32Targetnum; ++i) {
                if (result.stCPC2Target[i].enType != VXA_CPC2_ENTER) continue;
                ++tally.counted;
                const bool forward = k == 0;
                const bool matched = matchCount(expected, forward, t);
                if (!matched) ++tally.extra;
                printf(" %s%d%s", forward ? "v" : "^", t, matched ? "" : "(extra)");
            }
        }
    }
    for (VXA_HANDLE &handle : h) VXA_CPC2_Release(&handle);
    return true;
}

void reportMisses(const std::vector<Crossing> &expected, Tally &tally) {
    for (const Crossing &c : expected)
        if (!c.matched) {
            ++tally.missed;
            printf(" missed %s%d", c.forward ? "v" : "^", c.frame);
        }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 6 && argc != 7) {
        fprintf(stderr, "usage: %s ud|lr SEED RUNS MINTILT MAXTILT [SENSITIVITY]\n", argv[0]);
        return 2;
    }
    cpc2scene::SceneSettings set;
    set.horizontal = strcmp(argv[1], "lr") == 0;
    uint32_t rng = static_cast<uint32_t>(atoi(argv[2]));
    const int32_t runs = atoi(argv[3]);
    set.minTilt = static_cast<float>(atof(argv[4]));
    set.maxTilt = static_cast<float>(atof(argv[5]));
    const int32_t sensitivity = argc == 7 ? atoi(argv[6]) : 3;
    set.people = 6;
    Tally all;
    for (int32_t r = 0; r < runs; ++r) {
        const cpc2scene::Scene scene = cpc2scene::randomScene(rng, set);
        std::vector<Crossing> expected = truth(scene, set);
        Tally run;
        if (!countScene(r, scene, set, sensitivity, expected, run)) return 1;
        reportMisses(expected, run);
        printf("  [truth %zu, counted %d]\n", expected.size(), run.counted);
        all.truth += static_cast<int32_t>(expected.size());
        all.counted += run.counted;
        all.missed += run.missed;
        all.extra += run.extra;
    }
    printf("in all: %d crossings, %d counted, %d missed, %d extra\n", all.truth, all.counted,
           all.missed, all.extra);
    return 0;
}
