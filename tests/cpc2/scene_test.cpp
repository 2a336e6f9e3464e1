// People walking across synthetic top-view scenes are counted once each, in
// the direction they cross the polygon's edge.
#include <gtest/gtest.h>

#include <vector>

#include "cpc2/counting_params.h"
#include "synthetic_scene.h"
#include "vxa_cpc2.h"

namespace {

constexpr int32_t kW = 352, kH = 288;

struct Counts {
    int enter = 0, leave = 0;
};

// A band across the middle of the frame whose first long edge is flagged.
VXA_CPC2_PARA_S bandAcross(bool horizontalWalk) {
    // Vertical walks: edge 0 along row 144 from left to right, edge 2 along row 230.
    if (!horizontalWalk)
        return cpc2test::countingParams({{20, 144}, {332, 144}, {332, 230}, {20, 230}});
    return cpc2test::countingParams({{176, 20}, {176, 268}, {300, 268}, {300, 20}}, 0, 1);
}

Counts run(const cpc2scene::Scene &scene, const VXA_CPC2_PARA_S &para, int32_t frames) {
    VXA_HANDLE h = nullptr;
    EXPECT_EQ(0, VXA_CPC2_Create(kW, kH, &h));
    VXA_CPC2_PARA_S p = para;
    EXPECT_EQ(0, VXA_CPC2_Config(h, &p));
    std::vector<uint8_t> frame;
    IMAGE3_S img{};
    img.s32W = kW;
    img.s32H = kH;
    static CPC2_RESULT_S result;
    result = {};
    Counts counts;
    for (int32_t t = 0; t < frames; ++t) {
        scene.render(t, frame);
        img.pu8D1 = frame.data();
        result.u32Targetnum = 0;
        EXPECT_EQ(0, VXA_CPC2_Process(h, &img, &result));
        for (uint32_t i = 0; i < result.u32Targetnum; ++i) {
            if (result.stCPC2Target[i].enType == VXA_CPC2_ENTER) ++counts.enter;
            if (result.stCPC2Target[i].enType == VXA_CPC2_LEAVE) ++counts.leave;
        }
    }
    VXA_CPC2_Release(&h);
    return counts;
}

TEST(Cpc2Scene, WalkersDownAndUpAreCountedOnceEachWay) {
    cpc2scene::Scene scene(kW, kH, 7);
    // Heads are found inside the band and counted where they leave it: two
    // walk down out of the bottom edge (leaving), one walks up out of the
    // flagged top edge (entering). Positions are those of frame 0.
    scene.add({100, -30, 0.2f, 3.0f, 15, 40, 200, 0});
    scene.add({250, -30 - 2.5f * 30, -0.1f, 2.5f, 14, 60, 90, 30});
    scene.add({180, 320 + 3.0f * 60, 0.1f, -3.0f, 15, 30, 170, 60});
    const Counts c = run(scene, bandAcross(false), 190);
    EXPECT_EQ(1, c.enter);
    EXPECT_EQ(2, c.leave);
}

TEST(Cpc2Scene, WalkersLeftAndRightWithTheLeftRightPair) {
    cpc2scene::Scene scene(kW, kH, 11);
    scene.add({-30, 100, 3.0f, 0.1f, 15, 40, 200, 0});
    scene.add({380 + 3.0f * 20, 200, -3.0f, -0.1f, 15, 50, 120, 20});
    const Counts c = run(scene, bandAcross(true), 160);
    // Edge 0 runs down column 176: the walker leaving the band through it
    // (leftwards) enters, the one leaving through the right edge leaves.
    EXPECT_EQ(1, c.enter);
    EXPECT_EQ(1, c.leave);
}

TEST(Cpc2Scene, AChangeOfLightLeavesRoomForTheNextPerson) {
    // Twelve people stand still in the polygon. The light steps up at frame
    // 20: for two frames everything moves, and their heads look like walkers
    // enough to fill every track slot, which would then stay taken until the
    // tracks expire. A person walking down afterwards is still counted where
    // he leaves through the bottom edge.
    cpc2scene::Scene scene(kW, kH, 5);
    for (int32_t row = 0; row < 3; ++row)
        for (float x : {50.0f, 110.0f, 250.0f, 305.0f})
            scene.add({x, 55.0f + 60.0f * static_cast<float>(row), 0, 0, 14,
                       static_cast<uint8_t>(25 + 10 * row), 180, 0});
    scene.add({180, -30 - 3.0f * 30, 0.0f, 3.0f, 15, 40, 200, 30});
    scene.addLightChange(20, 1.3f);
    const Counts c =
        run(scene, cpc2test::countingParams({{20, 20}, {332, 20}, {332, 250}, {20, 250}}), 170);
    EXPECT_EQ(0, c.enter);
    EXPECT_EQ(1, c.leave);
}

} // namespace
