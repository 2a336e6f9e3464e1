// The trained templates, judged by what they are for: a head seen from above
// is detected where it is, and a still floor gives nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common.h"
#include "cpc2/counting_params.h"
#include "synthetic_scene.h"
#include "vxa_cpc2.h"

namespace {

constexpr int32_t kW = 352, kH = 288;

struct Counter {
    Counter() {
        EXPECT_EQ(0, VXA_CPC2_Create(kW, kH, &handle));
        // Head size 32: the detection image is the frame itself.
        VXA_CPC2_PARA_S p = cpc2test::countingParams({{20, 20}, {332, 20}, {332, 268}, {20, 268}});
        EXPECT_EQ(0, VXA_CPC2_Config(handle, &p));
    }
    ~Counter() { VXA_CPC2_Release(&handle); }
    const cpc2::Common &common() const { return static_cast<cpc2::Module *>(handle)->common; }
    void frame(std::vector<uint8_t> &luma) {
        IMAGE3_S img{};
        img.s32W = kW;
        img.s32H = kH;
        img.pu8D1 = luma.data();
        EXPECT_EQ(0, VXA_CPC2_Process(handle, &img, &result));
    }
    VXA_HANDLE handle = nullptr;
    CPC2_RESULT_S result{};
};

// Detections whose box centre lies within a head radius of (x, y).
int32_t detectionsNear(const cpc2::Common &c, float x, float y, float radius) {
    int32_t n = 0;
    for (int32_t i = 0; i < c.detectNum; ++i) {
        const VXA_Rect &r = c.detectRect[i];
        const float dx = static_cast<float>(r.x) + static_cast<float>(r.width) / 2 - x;
        const float dy = static_cast<float>(r.y) + static_cast<float>(r.height) / 2 - y;
        n += std::sqrt(dx * dx + dy * dy) <= radius;
    }
    return n;
}

TEST(Cpc2Templates, FindAHeadWhereItIsAndNothingOnAStillFloor) {
    cpc2scene::Scene scene(kW, kH, 11);
    scene.add({176, 40, 0.0f, 2.5f, 16, 40, 180, 0}); // walks down the middle
    Counter counter;
    std::vector<uint8_t> luma;
    int32_t framesWithDetections = 0, framesOnTheHead = 0;
    for (int32_t t = 0; t < 70; ++t) {
        scene.render(t, luma);
        counter.frame(luma);
        if (t < 10 || counter.common().detectNum == 0) continue;
        ++framesWithDetections;
        float x = 0, y = 0;
        scene.headAt(0, t, &x, &y);
        framesOnTheHead += detectionsNear(counter.common(), x, y, 16) > 0;
    }
    EXPECT_GE(framesWithDetections, 30) << "of 60 frames with a moving head";
    EXPECT_GE(framesOnTheHead, framesWithDetections * 3 / 4);

    cpc2scene::Scene floor(kW, kH, 11); // the same floor with nobody on it
    Counter still;
    for (int32_t t = 0; t < 20; ++t) {
        floor.render(t, luma);
        still.frame(luma);
        EXPECT_EQ(still.common().detectNum, 0) << "frame " << t;
    }
}

} // namespace
