// Counted under qemu-arm: a 640 x 480 top-view scene with 4 people walking
// through the counting polygon, frames from argv[1]. Prints the counts.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "synthetic_scene.h"
#include "vxa_cpc2.h"

namespace {

constexpr int32_t kW = 640, kH = 480;

} // namespace

int main(int argc, char **argv) {
    const int32_t frames = argc > 1 ? atoi(argv[1]) : 100;
    // Four walkers that stay in the frame for 80 frames, played forward and
    // back again, so every frame has four heads moving smoothly.
    cpc2scene::Scene scene(kW, kH, 3);
    const cpc2scene::Walker walkers[4] = {{150, 0, 0.2f, 2.5f, 15, 40, 200, 0, 2.0f, 0, false},
                                          {300, 480, -0.1f, -2.0f, 14, 60, 90, 0, 0, 0.8f, false},
                                          {450, 100, 0.1f, 1.8f, 16, 30, 170, 0, 2.5f, 0, false},
                                          {520, 400, 0.0f, -2.2f, 15, 50, 120, 0, 0, 0, false}};
    for (const auto &w : walkers) scene.add(w);
    VXA_CPC2_PARA_S para{};
    para.s32RulePointNum = 4;
    const VXA_POINT_S pts[4] = {{40, 100}, {600, 100}, {600, 380}, {40, 380}};
    for (int i = 0; i < 4; ++i) para.stRulePoint[i] = pts[i];
    para.s32InOutFlag[0] = 1;
    para.s32Sizemin = 32;
    para.s32Sensitivity = 3;
    VXA_HANDLE h = nullptr;
    if (VXA_CPC2_Create(kW, kH, &h) != 0 || VXA_CPC2_Config(h, &para) != 0) return 1;
    // Rendered once: the frames after the first cycle cost the counter alone.
    constexpr int32_t kCycle = 80;
    std::vector<std::vector<uint8_t>> clip(kCycle);
    for (int32_t t = 0; t < kCycle; ++t) scene.render(t, clip[t]);
    IMAGE3_S img{};
    img.s32W = kW;
    img.s32H = kH;
    static CPC2_RESULT_S result;
    int32_t enter = 0, leave = 0;
    for (int32_t t = 0; t < frames; ++t) {
        const int32_t at = t % (2 * kCycle);
        img.pu8D1 = clip[at < kCycle ? at : 2 * kCycle - 1 - at].data();
        result.u32Targetnum = 0;
        VXA_CPC2_Process(h, &img, &result);
        for (uint32_t i = 0; i < result.u32Targetnum; ++i)
            (result.stCPC2Target[i].enType == VXA_CPC2_ENTER ? enter : leave)++;
    }
    VXA_CPC2_Release(&h);
    printf("frames %d entered %d left %d\n", frames, enter, leave);
    return 0;
}
