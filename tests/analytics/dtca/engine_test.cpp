// The engine end to end: memory classes, configuration, frames with a
// moving block, results, debug and special commands.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "dtca/engine_harness.h"
#include "engine/engine.h"
#include "layers/layers.h"
#include "scenes/synthetic_scene.h"
#include "tracker/target_tracker.h"

namespace {

using dtcatest::Engine;

constexpr int32_t kW = 176, kH = 144;

// The pool of the size class, grown where the class's is too small for the
// frame with its detector (704 x 576 and 720 x 576 of class 2, 1920 x 1080
// of class 1); sizes beyond what a pool or the 16-bit coordinates hold are
// refused like odd ones.
TEST(MemReq, BlocksBySizeClass) {
    struct Case {
        int32_t w, h, rc;
        uint32_t pool;
        bool grown;
    };
    const Case cases[] = {
        {352, 288, 0, 0xA00000, false},   {704, 576, 0, 0x1E00000, true},
        {720, 576, 0, 0x1E00000, true},   {176, 144, 0, 0x440000, false},
        {1920, 1080, 0, 0x8C00000, true}, {1280, 720, 0, 0x8C00000, false},
        {353, 288, 2, 0, false},          {8192, 8192, 2, 0, false},
        {32768, 2, 2, 0, false},          {-352, 288, 2, 0, false},
    };
    for (const Case &c : cases) {
        IVA_MEMREQ req{};
        req.width = c.w;
        req.height = c.h;
        EXPECT_EQ(DTCA_GetMemReq(nullptr, &req), c.rc) << c.w;
        if (c.rc == 0) {
            EXPECT_EQ(req.count, 3);
            EXPECT_EQ(req.block[0].size, 1024u);
            if (c.grown) {
                EXPECT_GT(req.block[1].size, c.pool) << c.w;
            } else {
                EXPECT_EQ(req.block[1].size, c.pool) << c.w;
            }
            EXPECT_EQ(req.block[2].size, MM_ENGINE_TABLE_SIZE);
        } else {
            EXPECT_EQ(req.count, 0);
        }
    }
}

// Blocks smaller than the memory request are refused before anything is
// allocated, so Terminate has nothing to free; the requested blocks hold
// everything set-up allocates, a configuration included.
TEST(Initialize, RefusesBlocksBelowTheRequestAndAllocatesAllWithin) {
    IVA_MEMREQ asked{};
    asked.width = kW;
    asked.height = kH;
    ASSERT_EQ(DTCA_GetMemReq(nullptr, &asked), 0);
    const uint32_t full = asked.block[1].size;
    for (uint32_t pool : {0x1000u, full / 2, full - 64, full}) {
        IVA_MEMREQ req = asked;
        req.block[1].size = pool;
        QCVMEMS_alloc(&req);
        auto inst = std::make_unique<DTCA_INSTANCE>();
        testing::internal::CaptureStdout();
        const int32_t init = DTCA_Initialize(inst.get(), &req);
        int32_t config = -1;
        if (init == 0) {
            VAPARA *para = VAPARA_alloc(1 << 18, 1 << 18, 6, VA_ADVPARA_CAPACITY, nullptr);
            DTCA_InitParaVAPARA(para, nullptr, nullptr, kW, kH, nullptr);
            config = DTCA_ConfigParameter(inst.get(), para);
            VAPARA_free(para, 6, nullptr);
        }
        DTCA_Terminate(inst.get());
        const std::string printed = testing::internal::GetCapturedStdout();
        QCVMEMS_free(&req);
        EXPECT_EQ(init, pool == full ? 0 : 2) << pool;
        EXPECT_EQ(config, pool == full ? 0 : -1) << pool;
        EXPECT_EQ(printed.find("failed"), std::string::npos) << pool << ": " << printed;
        EXPECT_EQ(printed.find("leak"), std::string::npos) << pool << ": " << printed;
    }
}

TEST(Initialize, RefusesAWrongTableAndAnExternalDetector) {
    IVA_MEMREQ req{};
    req.width = kW;
    req.height = kH;
    ASSERT_EQ(DTCA_GetMemReq(nullptr, &req), 0);
    req.block[2].size -= 8;
    auto inst = std::make_unique<DTCA_INSTANCE>();
    EXPECT_EQ(DTCA_Initialize(inst.get(), &req), 2);
    req.block[2].size += 8;
    int32_t external = 0;
    req.external_detector = &external;
    EXPECT_EQ(DTCA_Initialize(inst.get(), &req), 2);
}

// A null handle, or an instance that was never initialised (or is already
// terminated), is refused by every operation instead of being read.
TEST(Initialize, OperationsRefuseAnInstanceThatIsNotBuilt) {
    auto zeroed = std::make_unique<DTCA_INSTANCE>();
    uint32_t word = 0;
    void *pointer = nullptr;
    VARESULT out{};
    char debug[4264] = "mo mt x";
    IVA_SPECIAL_CMD cmd{0x1103, &pointer};
    for (DTCA_INSTANCE *inst : {static_cast<DTCA_INSTANCE *>(nullptr), zeroed.get()}) {
        EXPECT_EQ(DTCA_Start(inst), 2);
        EXPECT_EQ(DTCA_ProcessImage(inst, nullptr), 1);
        EXPECT_EQ(DTCA_GetResults(inst, &out), 2);
        EXPECT_EQ(DTCA_Stop(inst, &out), 2);
        EXPECT_EQ(DTCA_GetParameter(inst, &pointer), 2);
        EXPECT_EQ(DTCA_GetScene(inst, &pointer), 2);
        EXPECT_EQ(DTCA_GetEnacode(inst, &word), 2);
        EXPECT_EQ(DTCA_DoSpecial(inst, &cmd), 2);
        EXPECT_EQ(DTCA_GetDebugInfo(inst, debug), 2);
        EXPECT_EQ(DTCA_ConfigParameter(inst, nullptr), 2);
        EXPECT_EQ(DTCA_Terminate(inst), 0);
    }
    EXPECT_EQ(DTCA_InitIdmaChs(nullptr, &word), 2);
    EXPECT_EQ(DTCA_GetVersion(nullptr, nullptr), 2);
    EXPECT_EQ(DTCA_GetMemReq(nullptr, nullptr), 2);
}

int32_t interval(Engine &e) {
    return static_cast<dtca::DTCA_SYSTEM_PARAM *>(e.instance()->sys)->PROC_INTERVAL;
}

TEST(Config, ProcessingIntervalInFrames) {
    Engine a(kW, kH, "PROC_INTERVAL=120\n");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(interval(a), 3);
    Engine b(kW, kH, "PROC_INTERVAL=10\n");
    EXPECT_EQ(interval(b), 1);
    // A frame duration of 0 is ignored: the previous 40 ms stay.
    VAPARA *p = a.para();
    p->mask = VAPARA_MASK_FRAME;
    p->frame_dura = 0;
    EXPECT_EQ(DTCA_ConfigParameter(a.instance(), p), 0);
    EXPECT_EQ(interval(a), 3);
    EXPECT_EQ(static_cast<dtca::DTCA_PARAM_HOLDER *>(a.instance()->param)->frame_duration, 40);
}

// The tracker's times are given in milliseconds and kept in frames of the
// configured frame duration (integer division); other times keep their unit.
TEST(Config, TrackerTimesBecomeFramesOfTheFrameDuration) {
    Engine engine(kW, kH, "", "STABLE_MIN_TIME=1010\n");
    ASSERT_TRUE(engine.ok());
    const auto tracker_param = [&]() -> const dtca::TRACKER_PARAM & {
        return dtca::objrecg_of(engine.instance())->tracker->param;
    };
    struct Times {
        int32_t static_min, occlusion, stable_min, stable_max, dont, chg_occlusion, chg_min;
    };
    const auto times = [&]() {
        const dtca::TRACKER_PARAM &p = tracker_param();
        return Times{p.tm_static_time_min, p.stable_occlusion_time, p.stable_min_time,
                     p.stable_max_time,    p.stable_dont_time,      p.chg_stable_occlusion_time,
                     p.chg_stable_min_time};
    };
    // 40 ms: 0, 3000, 1010 (from the tracker text), 60000, 15000, 2000 and 1000 ms.
    Times t = times();
    EXPECT_EQ(t.static_min, 0);
    EXPECT_EQ(t.occlusion, 75);
    EXPECT_EQ(t.stable_min, 25) << "1010 / 40, truncated";
    EXPECT_EQ(t.stable_max, 1500);
    EXPECT_EQ(t.dont, 375);
    EXPECT_EQ(t.chg_occlusion, 50);
    EXPECT_EQ(t.chg_min, 25);
    EXPECT_EQ(tracker_param().time_calculate_velocity, 1000) << "stays in milliseconds";

    // Reconfigured at 100 ms a frame, from the same milliseconds.
    VAPARA *p = engine.para();
    p->frame_dura = 100;
    ASSERT_EQ(DTCA_ConfigParameter(engine.instance(), p), 0);
    t = times();
    EXPECT_EQ(t.occlusion, 30);
    EXPECT_EQ(t.stable_min, 10);
    EXPECT_EQ(t.stable_max, 600);
    EXPECT_EQ(t.dont, 150);
    EXPECT_EQ(t.chg_occlusion, 20);
    EXPECT_EQ(t.chg_min, 10);
    EXPECT_EQ(tracker_param().time_calculate_velocity, 1000);
}

TEST(Config, SystemTextKeysByPrefix) {
    dtca::DTCA_SYSTEM_PARAM s{};
    const char text[] = "TRAJECT_DIST=0\nPROC=500\nOUTPUT=1\n";
    dtca::parse_ivprocessor_paradata(reinterpret_cast<const uint8_t *>(text), sizeof text - 1, &s);
    EXPECT_EQ(s.TRAJECT_DIST, 0);
    EXPECT_EQ(s.PROC_INTERVAL, 500);
    EXPECT_EQ(s.OUTPUT_DREGION, 1);
    EXPECT_EQ(s.FRM_DURA, 40);
    EXPECT_EQ(s.OUTPUT_ALLTGTS, 0);
}

TEST(Config, AdvancedTextsAndTheirDefaults) {
    const char *texts[32];
    DTCA_GetAdvParamStrings(texts);
    EXPECT_EQ(std::strncmp(texts[0], "####[DTCA_SYSTEM]=0\n", 20), 0);
    EXPECT_EQ(texts[1], nullptr);
    EXPECT_EQ(std::strncmp(texts[2], "####[DTCA_TRACKER]=0\n", 21), 0);
    EXPECT_EQ(std::strlen(texts[2]), 2876u);
    EXPECT_EQ(std::strncmp(texts[3], "####[DTCA_CLASSIFIER]=0\n", 24), 0);
    EXPECT_EQ(std::strlen(texts[3]), 1910u);
    EXPECT_EQ(std::strncmp(texts[4], "####[DTCA_ANALYST]=0\n", 21), 0);
    EXPECT_EQ(std::strlen(texts[4]), 1232u);
    EXPECT_EQ(std::strncmp(texts[5], "####[DTCA_PTZCTRL]=0\n", 21), 0);
    for (int32_t i = 6; i < 32; ++i) {
        EXPECT_EQ(texts[i], nullptr);
    }
    QDATBUF slots[6];
    ADVPARA_alloc(slots, 6, VA_ADVPARA_CAPACITY, nullptr);
    DTCA_InitParaAdvance(slots, nullptr, nullptr);
    EXPECT_EQ(std::strncmp(reinterpret_cast<char *>(slots[1].data), "####[DTCA_DETECTOR]=0\n", 22),
              0);
    EXPECT_EQ(std::strncmp(reinterpret_cast<char *>(slots[0].data), "####[DTCA_SYSTEM]=0\n", 20),
              0);
    EXPECT_EQ(std::strncmp(reinterpret_cast<char *>(slots[4].data), "####[DTCA_ANALYST]=0\n", 21),
              0);
    ADVPARA_free(slots, 6, nullptr);
}

TEST(Frames, AMovingBlockBecomesAConfirmedTargetWithATrajectory) {
    scenes::Scene scene(kW, kH);
    Engine e(kW, kH, "PROC_INTERVAL=40\nOUTPUT_ALLTGTS=1\n");
    ASSERT_TRUE(e.ok());
    for (int32_t k = 0; k < 150; ++k) {
        e.feed(scene.still());
    }
    int32_t seen = 0;
    uint32_t id = 0;
    for (int32_t k = 0; k < 60; ++k) {
        // A flat block: the detector's light suppression keeps only the parts
        // with changed edges grown over their hull, so it must be wide enough
        // to survive that (a 12-pixel-wide one does not).
        const int32_t x = 20 + 2 * k;
        ASSERT_TRUE(e.feed(scene.with_boxes({{x, 50, x + 19, 89}}, 250)));
        for (int32_t t = 0; t < e.out().targets.count; ++t) {
            const VATARGET &v = e.out().targets.target[t];
            if (v.target_id >= 0x90000000u && v.target_id < 0x9E000000u) {
                ++seen;
                id = id == 0 ? v.target_id : id;
                EXPECT_EQ(v.target_id, id);
            }
        }
    }
    EXPECT_GT(seen, 20);
    EXPECT_EQ(id, 0x90000000u);
}

// The detector copies a whole plane of the configured size: a frame
// without a luminance plane or of another size is not processed.
TEST(Frames, AFrameWithoutAPlaneOrOfAnotherSizeIsNotProcessed) {
    Engine e(kW, kH, "");
    ASSERT_TRUE(e.ok());
    std::vector<uint8_t> luma(static_cast<size_t>(kW) * kH, 50);
    IVA_FRAME frame{kW, kH, {nullptr, nullptr, nullptr}, 1, 0};
    EXPECT_EQ(DTCA_ProcessImage(e.instance(), &frame), 1);
    frame.plane[0] = luma.data();
    frame.width = kW / 2;
    EXPECT_EQ(DTCA_ProcessImage(e.instance(), &frame), 1);
    frame.width = kW;
    EXPECT_EQ(DTCA_ProcessImage(e.instance(), &frame), 0);
}

TEST(Debug, CommandsAreBoundedAndRefused) {
    Engine e(kW, kH);
    ASSERT_TRUE(e.ok());
    std::vector<char> buffer(DTCA_DEBUG_BUFFER_SIZE, 0);
    std::strcpy(buffer.data(), "mo mt 1");
    EXPECT_EQ(DTCA_GetDebugInfo(e.instance(), buffer.data()), 2);
    EXPECT_EQ(buffer[128], '\0');
    std::memset(buffer.data(), 'm', 129); // 129 characters, no terminator in reach
    EXPECT_EQ(DTCA_GetDebugInfo(e.instance(), buffer.data()), 2);
}

TEST(Special, TheDetectorAnswersOrItIsThree) {
    Engine e(kW, kH);
    ASSERT_TRUE(e.ok());
    BGFG_RESULT *result = nullptr;
    IVA_SPECIAL_CMD get{BGFG_SPECIAL_RESULT, &result};
    EXPECT_EQ(DTCA_DoSpecial(e.instance(), &get), 0);
    EXPECT_NE(result, nullptr);
    IVA_SPECIAL_CMD none{BGFG_SPECIAL_UNCOVERED, nullptr};
    EXPECT_EQ(DTCA_DoSpecial(e.instance(), &none), 3);
    IVA_SPECIAL_CMD unknown{0x1234, nullptr};
    EXPECT_EQ(DTCA_DoSpecial(e.instance(), &unknown), 3);
}

TEST(Object, OperationsInTheirOrder) {
    const IVA_OBJ *o = DTCA_GetInstObject();
    EXPECT_STREQ(o->name, "QVADTCA");
    EXPECT_EQ(o->version, 0x1000u);
    EXPECT_EQ(o->GetMemReq, &DTCA_GetMemReq);
    EXPECT_EQ(o->DoSpecial, &DTCA_DoSpecial);
    uint32_t v = 0;
    DTCA_GetFuncode(nullptr, &v);
    EXPECT_EQ(v, 125u);
}

} // namespace

namespace {

TEST(Config, ARefusedDetectorConfigurationKeepsThePreviousScene) {
    Engine e(kW, kH);
    ASSERT_TRUE(e.ok());
    auto *holder = static_cast<dtca::DTCA_PARAM_HOLDER *>(e.instance()->param);
    const int32_t rules = holder->scene->dtca->rule_count;
    VAPARA *p = e.para();
    // The detector's module element renamed: the engine's own part still
    // parses, with one rule more, but the detector refuses.
    std::string xml(reinterpret_cast<char *>(p->scene.module_xml.data), p->scene.module_xml.length);
    for (size_t at = xml.find("Module-QVABGFG"); at != std::string::npos;
         at = xml.find("Module-QVABGFG", at)) {
        xml.replace(at, 14, "Module-QVABGFX");
    }
    p->scene.module_xml.length = 0;
    read_stringdata(xml.c_str(), &p->scene.module_xml);
    p->mask = VAPARA_MASK_SCENE;
    holder->scene->dtca->rule_count = rules + 1; // what the previous configuration left
    const int32_t previous = holder->scene->dtca->rule_count;
    EXPECT_EQ(DTCA_ConfigParameter(e.instance(), p), 2);
    EXPECT_EQ(holder->scene->dtca->rule_count, previous);
}

} // namespace

namespace {

TEST(Frames, ADetectorRestartDropsEveryTarget) {
    scenes::Scene scene(kW, kH);
    Engine e(kW, kH, "PROC_INTERVAL=40\nOUTPUT_ALLTGTS=1\n", "", "FAST_INIT_BGM=1\n");
    ASSERT_TRUE(e.ok());
    for (int32_t k = 0; k < 40; ++k) {
        e.feed(scene.with_boxes({{20 + 2 * k, 50, 31 + 2 * k, 85}}, 250));
    }
    auto *result = static_cast<dtca::DTCA_RESULT *>(e.instance()->result);
    ASSERT_GT(result->targets.count, 0);
    result->detector_result->restart_request = 2;
    ASSERT_TRUE(e.feed(scene.with_boxes({{100, 50, 111, 85}}, 250)));
    EXPECT_EQ(result->restart_done, 2);
    EXPECT_EQ(e.out().targets.count, 0);
    e.feed(scene.with_boxes({{102, 50, 113, 85}}, 250));
    EXPECT_EQ(result->restart_done, 0);
}

} // namespace
