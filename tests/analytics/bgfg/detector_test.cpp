// The detector end to end on synthetic scenes: learning to working, a
// moving block, a shaken camera and a covered lens.
#include <gtest/gtest.h>

#include "result/result.h"

#include "bgfg/detector_harness.h"
#include "driver/target_detector.h"
#include "scenes/synthetic_scene.h"

namespace {

using bgfgtest::Detector;
using scenes::Box;
using scenes::Scene;

constexpr int32_t kW = 176, kH = 144;
// Every stamp processed, so that stamps and processed frames agree.
const char *kEveryFrame = "PROC_INTERVAL=40\n";

int32_t count_code(const std::vector<VAEVENT> &events, int32_t code) {
    int32_t n = 0;
    for (const VAEVENT &e : events) n += e.code == code;
    return n;
}

// Feeds the still scene until the scene status is working.
int32_t learn(Detector &d, const Scene &scene, int32_t limit = 400) {
    for (int32_t k = 0; k < limit; ++k) {
        d.feed(scene.still());
        if (d.result()->scene_status == BGFG_SCENE_WORKING && k > 0) return k;
    }
    return -1;
}

TEST(Detector, StillSceneGoesFromLearningToWorking) {
    Scene scene(kW, kH);
    Detector d(kW, kH, kEveryFrame);
    ASSERT_TRUE(d.ok());
    d.feed(scene.still());
    EXPECT_EQ(d.result()->scene_status, BGFG_SCENE_LEARNING);
    ASSERT_EQ(count_code(d.events(), BGFG_EVENT_SCENE_LEARNING), 1);
    const int32_t frames = learn(d, scene);
    ASSERT_GT(frames, 0);
    // Candidates are promoted after T_INIT_ADD (100 frames at 40 ms) and the
    // pixels pass a working check after that.
    EXPECT_GE(frames, 100);
    EXPECT_EQ(count_code(d.events(), BGFG_EVENT_SCENE_LEARNING), 1);
    EXPECT_EQ(count_code(d.events(), BGFG_EVENT_SCENE_WORKING), 1);
    EXPECT_TRUE(d.regions().empty());
    for (int32_t k = 0; k < 30; ++k) d.feed(scene.still());
    EXPECT_EQ(count_code(d.events(), BGFG_EVENT_SCENE_WORKING), 1);
}

TEST(Detector, MovingBlockBecomesOneRegionWithItsBox) {
    Scene scene(kW, kH);
    Detector d(kW, kH, kEveryFrame);
    ASSERT_GT(learn(d, scene), 0);
    Box block{40, 50, 61, 79};
    for (int32_t k = 0; k < 8; ++k) {
        block.x0 += 2;
        block.x1 += 2;
        d.feed(scene.with_boxes({block}));
        auto regions = d.regions();
        ASSERT_EQ(regions.size(), 1u) << "frame " << k;
        EXPECT_EQ(regions[0]->x0, block.x0);
        EXPECT_EQ(regions[0]->y0, block.y0);
        EXPECT_EQ(regions[0]->x1, block.x1);
        EXPECT_EQ(regions[0]->y1, block.y1);
        // The light stage keeps the block as the part of it with changed
        // edges, grown over its hull: a corner pixel may fall outside.
        const int32_t area = (block.x1 - block.x0 + 1) * (block.y1 - block.y0 + 1);
        EXPECT_LE(regions[0]->pixels, area);
        EXPECT_GE(regions[0]->pixels, area - 4);
        EXPECT_EQ(
            bgfg::check_region_fgnum(&d.result()->regions, d.result()->labels, regions[0]->label),
            1);
    }
    // The label image holds the region's slot on exactly its pixels.
    const BGFG_DETECTED_REGION *r = d.regions()[0];
    const GRAYIMAGE *labels = d.result()->labels;
    EXPECT_EQ(labels->data[(block.y0 + 3) * kW + block.x0 + 3], r->label);
    EXPECT_EQ(labels->data[(block.y0 + 3) * kW + block.x0 - 1], 0);
}

TEST(Detector, TypedRegionsBecomeResultTargets) {
    // The region type gives the moving block its output kind, which
    // OUTPUT_DREGION turns into a result target with the block's box.
    Scene scene(kW, kH);
    Detector d(kW, kH, "PROC_INTERVAL=40\nOUTPUT_DREGION=15\n");
    ASSERT_GT(learn(d, scene), 0);
    Box block{40, 50, 61, 79};
    for (int32_t k = 0; k < 3; ++k) {
        block.x0 += 2;
        block.x1 += 2;
        d.feed(scene.with_boxes({block}));
    }
    const VATGTSET &targets = d.result()->list.targets;
    ASSERT_EQ(targets.count, 1);
    EXPECT_EQ(targets.target[0].rect.left, block.x0);
    EXPECT_EQ(targets.target[0].rect.right, block.x1);
    EXPECT_EQ(targets.target[0].rect.top, block.y0);
    EXPECT_EQ(targets.target[0].rect.bottom, block.y1);
}

TEST(Detector, ShiftedCameraIsMeasuredAndCompensated) {
    Scene scene(kW, kH);
    Detector d(kW, kH, kEveryFrame, "", true);
    ASSERT_GT(learn(d, scene), 0);
    auto *t = bgfg::target_detector_of(static_cast<bgfg::ObjRecg *>(d.instance()->layer));
    d.feed(scene.still());
    EXPECT_EQ(t->background.stats.stabiliser.found, 1);
    EXPECT_EQ(t->background.stats.stabiliser.vector.x, 0);
    d.feed(scene.shifted(3, -2));
    const bgfg::Stabiliser &s = t->background.stats.stabiliser;
    EXPECT_EQ(s.found, 1);
    EXPECT_EQ(s.vector.x, 3);
    EXPECT_EQ(s.vector.y, -2);
    EXPECT_EQ(d.result()->stabilised, 1);
    // Compensated: only the uncovered border differs (3 columns and 2 rows
    // of the match's count), and it is cleared from the foreground image.
    EXPECT_EQ(t->detdata.foreground_pixels, 3 * kH + 2 * (kW - 3));
    int32_t left = 0;
    for (int32_t i = 0; i < kW * kH; ++i) left += d.result()->foreground_difference->data[i] != 0;
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(d.regions().empty());
}

TEST(Detector, WithoutStabiliserAShiftIsForeground) {
    Scene scene(kW, kH);
    Detector d(kW, kH, kEveryFrame);
    ASSERT_GT(learn(d, scene), 0);
    d.feed(scene.shifted(3, -2));
    auto *t = bgfg::target_detector_of(static_cast<bgfg::ObjRecg *>(d.instance()->layer));
    EXPECT_GT(t->detdata.foreground_percent, 10);
}

// Grid ratios at the bottom of the i32 range: the lower limit one below
// them is still taken as such (checked by the undefined-behaviour
// sanitizer), and the shaken scene is compared frame by frame.
TEST(Detector, ExtremeGridRatiosAreCompared) {
    Scene scene(kW, kH);
    Detector d(kW, kH, kEveryFrame,
               "VE_TH_FGRATIO_L=0\nVE_TH_GNUM_RATIO_H=-2147483648\n"
               "VE_TH_GMAT_RATIO_H=-2147483648\n");
    ASSERT_GT(learn(d, scene), 0);
    for (int32_t k = 0; k < 40; ++k) {
        EXPECT_EQ(d.feed(scene.shifted(k % 2 == 0 ? 6 : -6, 4)), 0) << k;
    }
}

TEST(Detector, CoveredLensRaisesOcclusionAndEndsIt) {
    Scene scene(kW, kH);
    Detector d(kW, kH, kEveryFrame);
    ASSERT_GT(learn(d, scene), 0);
    d.clear_events();
    const VAEVENT *begin = nullptr;
    for (int32_t k = 0; k < 200 && begin == nullptr; ++k) {
        d.feed(scene.covered());
        for (const VAEVENT &e : d.events()) {
            if (e.code == BGFG_EVENT_VIDEO_EXCEPTION) begin = &e;
        }
    }
    ASSERT_NE(begin, nullptr);
    const VAEVENT opened = *begin;
    EXPECT_EQ(opened.phase, VAEVENT_BEGIN);
    EXPECT_EQ(opened.level, 3);
    EXPECT_EQ(opened.info.except.kind, 2);
    EXPECT_EQ(opened.info.except.value, 100);
    d.clear_events();
    const VAEVENT *end = nullptr;
    for (int32_t k = 0; k < 400 && end == nullptr; ++k) {
        d.feed(scene.still());
        for (const VAEVENT &e : d.events()) {
            if (e.code == BGFG_EVENT_VIDEO_EXCEPTION) end = &e;
        }
    }
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->phase, VAEVENT_END);
    EXPECT_EQ(end->event_id, opened.event_id);
    EXPECT_EQ(end->info.except.kind, 2);
}

// A camera turned to another view: the edges are there but do not match the
// learned ones, so the exception is "camera moved" (kind 1), and in the
// frame it begins the scene change asks the background model to be learned
// again (VE_REINIT_SCENE 1: the codebook re-initialises at once, no pixel
// working). With VE_REINIT_SCENE 0 the model is kept.
TEST(Detector, MovedCameraRaisesItsExceptionAndRelearnsTheScene) {
    for (const bool relearn : {true, false}) {
        Scene scene(kW, kH);
        Detector d(kW, kH, kEveryFrame, relearn ? "" : "VE_REINIT_SCENE=0\n");
        ASSERT_GT(learn(d, scene), 0);
        auto *t = bgfg::target_detector_of(static_cast<bgfg::ObjRecg *>(d.instance()->layer));
        d.clear_events();
        const std::vector<uint8_t> moved = scene.shifted(9, 7);
        const VAEVENT *begin = nullptr;
        for (int32_t k = 0; k < 200 && begin == nullptr; ++k) {
            d.feed(moved);
            for (const VAEVENT &e : d.events()) {
                if (e.code == BGFG_EVENT_VIDEO_EXCEPTION) begin = &e;
            }
        }
        ASSERT_NE(begin, nullptr) << relearn;
        EXPECT_EQ(begin->phase, VAEVENT_BEGIN);
        EXPECT_EQ(begin->info.except.kind, 1) << "moved, not occluded";
        EXPECT_EQ(begin->info.except.value, 100);
        if (relearn) {
            EXPECT_EQ(t->background.data.working_ratio, 0) << "learned again from the start";
        } else {
            EXPECT_GT(t->background.data.working_ratio, 0);
        }
    }
}

// A camera that stays moved: after TIME_DET_CONSTMV (here 400 ms, 10 frames)
// with the same stabiliser vector, the model itself is shifted to the new
// view by the opposite vector, and from then on the frames need no
// compensation: the vector is (0, 0) and nothing is foreground.
TEST(Detector, AConstantMotionMovesTheModel) {
    Scene scene(kW, kH);
    Detector d(kW, kH, kEveryFrame, "TIME_DET_CONSTMV=400\n", true);
    ASSERT_GT(learn(d, scene), 0);
    auto *t = bgfg::target_detector_of(static_cast<bgfg::ObjRecg *>(d.instance()->layer));
    const std::vector<uint8_t> moved = scene.shifted(3, -2);
    int32_t translated_at = -1;
    QPOINT translation{0, 0};
    for (int32_t k = 0; k < 40 && translated_at < 0; ++k) {
        d.feed(moved);
        if (t->background.data.translate_model != 0) {
            translated_at = k;
            translation = t->background.data.translate_vector;
        }
    }
    // Frame 1 repeats frame 0's vector and starts the count; 10 frames later.
    ASSERT_EQ(translated_at, 11);
    EXPECT_EQ(translation.x, -3);
    EXPECT_EQ(translation.y, 2);
    for (int32_t k = 0; k < 5; ++k) d.feed(moved);
    const bgfg::Stabiliser &s = t->background.stats.stabiliser;
    EXPECT_EQ(s.vector.x, 0);
    EXPECT_EQ(s.vector.y, 0);
    EXPECT_TRUE(d.regions().empty());
}

} // namespace
