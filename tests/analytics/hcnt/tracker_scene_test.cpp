// The whole engine on synthetic top views: dark discs moving over a floor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "api/instance.h"
#include "hcnt.h"
#include "hcnt/engine_texts.h"
#include "hcnt/top_view.h"
#include "tracker/track_records.h"
#include "va_runtime.h"

using namespace hcnt;

namespace {

class Scene : public ::testing::Test {
protected:
    static constexpr int32_t kW = 352, kH = 288;
    IVA_MEMREQ req{};
    HCNT_INSTANCE inst{};

    void SetUp() override {
        req.width = kW;
        req.height = kH;
        ASSERT_EQ(HCNT_GetMemReq(nullptr, &req), IVA_OK);
        QCVMEMS_alloc(&req);
        ASSERT_EQ(HCNT_Initialize(&inst, &req), IVA_OK);
        ASSERT_EQ(engine_texts::configure(&inst, kW, kH, "PROC_INTERVAL=40\nOUTPUT_ALLTGTS=1\n",
                                          "USE_CLBR=0\nHEAD_RADIUS=12\n"),
                  IVA_OK);
        ASSERT_EQ(HCNT_Start(&inst), IVA_OK);
    }
    void TearDown() override {
        HCNT_Terminate(&inst);
        QCVMEMS_free(&req);
    }
    void frame(uint32_t stamp, const std::vector<top_view::Head> &heads) {
        std::vector<uint8_t> img = top_view::frame(kW, kH, heads);
        IVA_FRAME f{kW, kH, {img.data(), nullptr, nullptr}, stamp, 0};
        ASSERT_EQ(HCNT_ProcessImage(&inst, &f), IVA_OK);
    }
};

// Two discs moving 4 px a frame in opposite directions on rows 26 px apart,
// so that they pass with 2 px between their edges mid-frame.
std::vector<top_view::Head> passing(int32_t k) {
    return {{20 + 4 * k, 120, 12, 60}, {332 - 4 * k, 146, 12, 60}};
}

TEST_F(Scene, EachDiscKeepsOneIdAndItsTrackFollowsIt) {
    uint32_t ids[2] = {0, 0};
    for (int32_t k = 1; k <= 78; ++k) {
        const std::vector<top_view::Head> discs = passing(k);
        frame(static_cast<uint32_t>(k), discs);
        const VATGTSET &out = result_of(&inst)->result.targets;
        // A new head is confirmed 12 frames after it was first found.
        ASSERT_EQ(out.count, k < 13 ? 0 : 2) << k;
        for (int32_t i = 0; i < out.count; ++i) {
            const VATARGET &t = out.target[i];
            const int32_t d = std::abs(t.point.y - discs[0].cy) < 13 ? 0 : 1;
            EXPECT_NEAR(t.point.x, discs[d].cx, 2) << k;
            EXPECT_NEAR(t.point.y, discs[d].cy, 2) << k;
            if (ids[d] == 0) {
                ids[d] = t.target_id;
            }
            EXPECT_EQ(t.target_id, ids[d]) << k;
            // The kept points, newest first, trail the disc along its row.
            const int32_t back = d == 0 ? -1 : 1;
            for (int32_t p = 1; p < t.traject_count; ++p) {
                EXPECT_NEAR(t.traject[p].y, discs[d].cy, 1) << k;
                EXPECT_EQ((t.traject[p].x - t.traject[p - 1].x) * back > 0, true) << k;
            }
        }
    }
    EXPECT_NE(ids[0], ids[1]);
    // Out of the frame: the prediction reaches the border band and both die.
    for (int32_t k = 79; k <= 85; ++k) {
        frame(static_cast<uint32_t>(k), passing(k));
    }
    EXPECT_EQ(result_of(&inst)->targets.count, 0);
}

TEST_F(Scene, OutputTrajectoryIsThinnedToTheKeptDistance) {
    for (int32_t k = 1; k <= 40; ++k) {
        frame(static_cast<uint32_t>(k), {{40 + 3 * k, 100, 12, 60}});
    }
    const VATGTSET &out = result_of(&inst)->result.targets;
    ASSERT_EQ(out.count, 1);
    const VATARGET &t = out.target[0];
    ASSERT_GE(t.traject_count, 10);
    for (int32_t p = 1; p < t.traject_count; ++p) {
        const int32_t step = t.traject[p - 1].x - t.traject[p].x;
        EXPECT_GE(step, 8) << p; // TRAJECT_DIST of the built-in text
        EXPECT_LE(step, 9) << p; // 3 px a frame: every third point
    }
    EXPECT_EQ(t.direction, 360);       // moving along +x: 360 - 0 in the output
    EXPECT_NEAR(t.speed, 75000, 1000); // 3 px per 40 ms, in thousandths
}

} // namespace
