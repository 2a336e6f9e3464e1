// The target detector's configuration, start values and per-frame words.
#include <gtest/gtest.h>

#include <memory>

#include "bgfg/detector_harness.h"
#include "bgfg/work_frame.h"
#include "driver/target_detector.h"
#include "head/head_detector.h"
#include "heap/short_pool.h"
#include "qcvcore/pool_fixture.h"
#include "regions/region_stage.h"
#include "result/result.h"
#include "scenes/synthetic_scene.h"

namespace {

using bgfgtest::Detector;

bgfg::TargetDetector *target(Detector &d) {
    return bgfg::target_detector_of(static_cast<bgfg::ObjRecg *>(d.instance()->layer));
}

TEST(Driver, StartValuesAndEdgeThreshold) {
    Detector d(176, 144, "PROC_INTERVAL=40\n");
    const bgfg::DetData &dd = target(d)->detdata;
    EXPECT_EQ(dd.scene_status, 0x10);
    EXPECT_EQ(dd.previous_scene_status, 0x20);
    EXPECT_EQ(dd.base_edge_threshold, 4);
    EXPECT_EQ(dd.edge_threshold_copy, 4);
    scenes::Scene scene(176, 144);
    d.feed(scene.still());
    EXPECT_EQ(dd.edge_threshold, 4);
    d.configure("PROC_INTERVAL=40\n", "EDGE_THLD=9\n", VAPARA_MASK_ADVANCE);
    d.feed(scene.still());
    EXPECT_EQ(dd.edge_threshold, 9);
    EXPECT_EQ(target(d)->regions.params.gradfg.edge_threshold, 9);
}

TEST(Driver, ForcedSwitchesAndSceneOverrides) {
    Detector d(176, 144, "", "DO_SMOOTH=1\nMORPH_MOTION=2\nDO_STABILIZE=0\nSUPFG_LIGHT=0\n", true);
    const bgfg::DetectorParams &p = target(d)->params;
    EXPECT_EQ(p.background.match.do_smooth, 0);
    EXPECT_EQ(p.background.morph.morph_motion, 0);
    // The scene's stabiliser switch wins over the text and turns the light
    // suppression on with it.
    EXPECT_EQ(p.background.stabiliser.do_stabilize, 1);
    EXPECT_EQ(p.region.light.light, 1);
    EXPECT_EQ(p.region.light.suppress, 1);
    // Times are frames now: 4000 ms at 40 ms a frame.
    EXPECT_EQ(p.background.match.t_init_add, 100);
    EXPECT_EQ(d.result()->static_detection, 0); // the default scene detects no static objects
}

TEST(Driver, SecondConfigurationKeepsTheModel) {
    scenes::Scene scene(176, 144);
    Detector d(176, 144, "PROC_INTERVAL=40\n", "FAST_INIT_BGM=1\n");
    d.feed(scene.still());
    ASSERT_EQ(target(d)->background.data.working_ratio, 100);
    d.configure("PROC_INTERVAL=40\n", "FAST_INIT_BGM=1\nTH_BG_WORK_RATIO=50\n",
                VAPARA_MASK_ADVANCE);
    EXPECT_EQ(target(d)->background.stats.params.th_bg_work_ratio, 50);
    EXPECT_EQ(d.result()->pixel_state->data[100], 0x04);
    d.feed(scene.with_boxes({{20, 20, 39, 39}}));
    EXPECT_EQ(d.regions().size(), 1u);
}

// The region stage and the head detector report a pool that cannot hold
// their buffers, so that initialisation fails instead of a later frame
// writing through a null buffer.
TEST(Driver, StagesReportAPoolTooSmallForTheirBuffers) {
    struct Case {
        uint32_t pool;
        bool regions_fit, head_fits;
    };
    // At 40 x 40 the region stage takes about 1.5 KiB, the head detector
    // 12.5 KiB.
    for (const Case c :
         {Case{1024, false, false}, Case{8192, true, false}, Case{65536, true, true}}) {
        bgfgtest::WorkFrame f(40, 40);
        bgfg::DetData d{};
        bgfg::RegionStage stage;
        qcvtest::Pools region_pool(c.pool);
        EXPECT_EQ(
            bgfg::BGFG_initialize_region_extract(&stage, &d, f.result.get(), region_pool.mgr()),
            c.regions_fit)
            << c.pool;
        bgfg::HeadData head;
        qcvtest::Pools head_pool(c.pool);
        EXPECT_EQ(bgfg::initialize_head_detector(&head, 40, 40, head_pool.mgr()), c.head_fits)
            << c.pool;
    }
}

// A pool that cannot hold one of the blocks, stage buffers or work images
// the detector layer takes: its set-up fails and gives every block back;
// with room for all it succeeds.
TEST(Driver, EachBlockCutShortFailsTheLayerAndGivesEverythingBack) {
    using short_pool::layer;
    const short_pool::Layer<BGFG_RESULT> layers[] = {
        layer<BGFG_RESULT, bgfg::ObjRecg, bgfg::BGFG_OBJRECG_Initialize,
              bgfg::BGFG_OBJRECG_Terminate>("detector"),
    };
    short_pool::Pool pool(0x180000);
    const auto reset = [](BGFG_RESULT *r) { bgfg::BGFG_RESULT_init(r, 64, 48); };
    short_pool::expect_each_layer_fails_clean(pool, layers, reset);

    MM_MANAGER mgr{};
    pool.open(&mgr, pool.capacity());
    auto result = std::make_unique<BGFG_RESULT>();
    reset(result.get());
    bgfg::ObjRecg *built = bgfg::BGFG_OBJRECG_Initialize(result.get(), &mgr);
    ASSERT_NE(built, nullptr);
    bgfg::BGFG_OBJRECG_Terminate(built);
    EXPECT_EQ(short_pool::bytes_used(mgr), 0);
}

} // namespace
