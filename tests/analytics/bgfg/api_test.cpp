// The algorithm object's operations, the configuration and the pacing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "api/instance.h"
#include "bgfg/detector_harness.h"
#include "heap/short_pool.h"
#include "scenes/synthetic_scene.h"

namespace {

using bgfgtest::Detector;

// Exercises the detector's object interface from the memory request to the target list. The first
// tests cover sizes, refusals and set-up in pools that are too small; the later ones use a ready
// detector on a synthetic scene. Several tests write straight into the detector's result record,
// for instance a time ring, a restart request or a region, and then check what the next call makes
// of it. Frame stamps count frames, while intervals are configured in milliseconds, so the
// expected numbers follow from the frame duration, 40 ms by default.
TEST(MemReq, WorkPoolBySizeClassAndRefusals) {
    struct Case {
        int32_t w, h;
        int32_t rc;
        uint32_t pool;
    } cases[] = {
        {352, 288, 0, 0x580000},
        {704, 576, 0, 0x1500000},
        {1280, 720, 0, 0x6900000},
        {176, 144, 0, 0x180000},
        {353, 288, 2, 0},
        {0, 288, 2, 0},
        {-352, 288, 2, 0},
        {32, 32, 2, 0},
        {3840, 2160, 0, 3840u * 2160u * 48u + 0x100000u},
    };
    // Only the largest frame is written as a formula, 48 bytes a pixel plus 0x100000. The same
    // formula would give 5914624 for 352 x 288, not the 0x580000 (5767168) expected there, so the
    // smaller sizes have amounts of their own.
    for (const Case &c : cases) {
        IVA_MEMREQ req{};
        req.width = c.w;
        req.height = c.h;
        EXPECT_EQ(BGFG_GetMemReq(nullptr, &req), c.rc) << c.w << "x" << c.h;
        if (c.rc == 0) {
            EXPECT_EQ(req.count, 3);
            EXPECT_EQ(req.block[0].size, 1024u);
            EXPECT_EQ(req.block[1].size, c.pool) << c.w << "x" << c.h;
            EXPECT_EQ(req.block[2].size, 3712u);
        } else {
            // A refused request leaves no blocks behind, so a caller that goes by the count
            // allocates nothing.
            EXPECT_EQ(req.count, 0);
        }
    }
}

// A pool that cannot hold one of the blocks set-up or the detector layer
// takes: the call fails and gives every block back; with room for all it
// succeeds.
TEST(SetUp, EachBlockCutShortFailsAndGivesEverythingBack) {
    // As large as the pool requested for 176 x 144 in the test above, so the uncut run has the
    // room a real detector gets.
    short_pool::Pool pool(0x180000);
    auto inst = std::make_unique<BGFG_INSTANCE>();
    short_pool::expect_each_cut_fails_clean(
        pool, &inst->mgr, [&] { return bgfg::set_up_instance(inst.get(), 176, 144); },
        [&] { BGFG_Terminate(inst.get()); }, 20);
    EXPECT_EQ(inst->para, nullptr);

    MM_MANAGER mgr{};
    auto result = std::make_unique<BGFG_RESULT>();
    bgfg::BGFG_RESULT_init(result.get(), 176, 144);
    bgfg::ObjRecg *layer = nullptr;
    short_pool::expect_each_cut_fails_clean(
        pool, &mgr,
        [&] { return (layer = bgfg::BGFG_OBJRECG_Initialize(result.get(), &mgr)) != nullptr; },
        [&] { bgfg::BGFG_OBJRECG_Terminate(layer); }, 20);
}

TEST(Object, FixedAnswersAndTable) {
    uint32_t v = 0;
    // The handle is an address that must not be followed; the version is answered without looking
    // at it.
    EXPECT_EQ(BGFG_GetVersion(reinterpret_cast<void *>(0x1234), &v), 0);
    EXPECT_EQ(v, 0x1000u);
    EXPECT_EQ(BGFG_GetDmaReq(nullptr, &v), 0);
    EXPECT_EQ(v, 1u);
    const IVA_OBJ *o = BGFG_GetInstObject();
    EXPECT_STREQ(o->name, "QVABGFG");
    EXPECT_EQ(o->version, 0x1000u);
    EXPECT_EQ(o->ProcessImage, &BGFG_ProcessImage);
    EXPECT_EQ(o->DoSpecial, &BGFG_DoSpecial);
    const char *texts[32];
    BGFG_GetAdvParamStrings(texts);
    // The 20 and 22 characters are just the first line of each text, so the values after it may
    // change freely.
    EXPECT_EQ(strncmp(texts[0], "####[DTCA_SYSTEM]=0\n", 20), 0);
    EXPECT_EQ(strncmp(texts[1], "####[DTCA_DETECTOR]=0\n", 22), 0);
    // The array was not initialised, so the null that ends the list must have been written by the
    // call.
    EXPECT_EQ(texts[2], nullptr);
}

TEST(Initialize, RefusesAWrongTableBlock) {
    IVA_MEMREQ req{};
    req.width = 176;
    req.height = 144;
    ASSERT_EQ(BGFG_GetMemReq(nullptr, &req), 0);
    // Shrunk before the allocation, from the requested 3712 bytes, so block and record agree and
    // only the size is wrong.
    req.block[2].size = 3700;
    QCVMEMS_alloc(&req);
    std::vector<uint64_t> inst(64, 0xFF);
    EXPECT_EQ(BGFG_Initialize(inst.data(), &req), 2);
    EXPECT_EQ(inst[0], 0u); // zeroed before the refusal
    QCVMEMS_free(&req);
}

int32_t interval(Detector &d) { return bgfg::system_of(d.instance())->proc_interval; }

TEST(Config, ProcIntervalInFrames) {
    Detector d(176, 144, "PROC_INTERVAL=200\n");
    // 200 ms at the default 40 ms a frame are 5 frames.
    EXPECT_EQ(interval(d), 5);
    // Mask 1 alone: the new duration recomputes the interval from the text.
    VAPARA *para = VAPARA_alloc(1 << 16, 1 << 16, 2, VA_ADVPARA_CAPACITY, nullptr);
    para->mask = VAPARA_MASK_FRAME;
    para->frame_dura = 100;
    EXPECT_EQ(BGFG_ConfigParameter(d.handle(), para), 0);
    // The text's 200 ms are kept: at 100 ms a frame they make 2 frames.
    EXPECT_EQ(interval(d), 2);
    // A frame duration of 0 takes the default 40 ms.
    para->frame_dura = 0;
    EXPECT_EQ(BGFG_ConfigParameter(d.handle(), para), 0);
    EXPECT_EQ(interval(d), 5);
    VAPARA_free(para, 2, nullptr);
    // The scene's Advance proc_interval wins over the text, at least 1 frame.
    void *scene = nullptr;
    BGFG_GetScene(d.handle(), &scene);
    BGFGVANA_PARAM *rec = static_cast<BGFGSCN *>(scene)->record;
    rec->advance.enable = 1;
    rec->advance.proc_interval = 10;
    d.configure("", "", 0);
    // 10 ms are only a quarter of a 40 ms frame, and the interval is raised to 1.
    EXPECT_EQ(interval(d), 1);
}

TEST(Config, UnparsableSceneGives2AndTheDefaults) {
    Detector d(176, 144);
    VAPARA *para = VAPARA_alloc(1 << 16, 1 << 16, 2, VA_ADVPARA_CAPACITY, nullptr);
    // The markup itself is well formed, so the 2 is due to the scene that is not in it.
    read_stringdata("<other>no scene here</other>", &para->scene.module_xml);
    para->mask = VAPARA_MASK_SCENE;
    EXPECT_EQ(BGFG_ConfigParameter(d.handle(), para), 2);
    VAPARA_free(para, 2, nullptr);
}

TEST(Debug, CommandRules) {
    Detector d(176, 144);
    struct Case {
        // An answer needs the word mo, then md, then a value. A lacking part, another word or
        // another order gives 2.
        const char *command;
        int32_t rc;
    } cases[] = {{"mo md 1", 0}, {"mo md ", 2},  {"mo", 2},
                 {"md 1", 2},    {"ms md 1", 2}, {"mo xx 1", 2}};
    for (const Case &c : cases) {
        std::vector<char> buf(BGFG_DEBUG_BUFFER_SIZE, 0);
        strcpy(buf.data(), c.command);
        EXPECT_EQ(BGFG_GetDebugInfo(d.handle(), buf.data()), c.rc) << c.command;
        if (c.rc == 0) {
            // The same buffer carries question and answer: the command at byte 0, the text from
            // byte 128, the name at 4224 and the text's length at 4256.
            EXPECT_STREQ(buf.data() + 4224, "QVABGFG");
            EXPECT_EQ(strncmp(buf.data() + 128, "tm:", 3), 0);
            int32_t len;
            memcpy(&len, buf.data() + 4256, 4);
            EXPECT_EQ(len, static_cast<int32_t>(strlen(buf.data() + 128)));
            EXPECT_NE(strstr(buf.data() + 128, "\nve:\n"), nullptr);
            EXPECT_NE(strstr(buf.data() + 128, "sk:\n"), nullptr);
        }
    }
    // Refused for its length, an over-long or empty command still leaves
    // an empty answer at byte 128.
    for (size_t filled : {size_t{129}, size_t{200}, size_t{0}}) {
        std::vector<char> buf(BGFG_DEBUG_BUFFER_SIZE, 0);
        memset(buf.data(), 'm', filled);
        // Set after the fill, so the terminator checked below has to be written even where the
        // buffer was zero before.
        buf[128] = 'x';
        EXPECT_EQ(BGFG_GetDebugInfo(d.handle(), buf.data()), 2) << filled;
        EXPECT_EQ(buf[128], '\0') << filled;
    }
}

TEST(Special, CodesAndUncoveredForeground) {
    Detector d(176, 144);
    IVA_SPECIAL_CMD cmd{0x1105, nullptr};
    // An unknown code gives 3, while a known code without its data gives 2 further down.
    EXPECT_EQ(BGFG_DoSpecial(d.handle(), &cmd), 3);
    BGFG_RESULT *r = nullptr;
    cmd = IVA_SPECIAL_CMD{BGFG_SPECIAL_RESULT, &r};
    EXPECT_EQ(BGFG_DoSpecial(d.handle(), &cmd), 0);
    EXPECT_EQ(r, d.result());
    cmd = IVA_SPECIAL_CMD{BGFG_SPECIAL_UNCOVERED, nullptr};
    EXPECT_EQ(BGFG_DoSpecial(d.handle(), &cmd), 2);
    // Foreground that no region covers; the caller's smaller image bounds it.
    d.result()->foreground_difference->data[5] = 7;
    d.result()->foreground_difference->data[6] = 7;
    d.result()->labels->data[6] = 3;
    std::vector<uint8_t> pixels(16, 9);
    // The image starts 4 bytes into the buffer and takes 8, so byte 12 is the first one behind it.
    GRAYIMAGE out{4, 2, pixels.data() + 4};
    cmd = IVA_SPECIAL_CMD{BGFG_SPECIAL_UNCOVERED, &out};
    EXPECT_EQ(BGFG_DoSpecial(d.handle(), &cmd), 0);
    EXPECT_EQ(out.data[5], 255);
    EXPECT_EQ(out.data[6], 0);
    EXPECT_EQ(out.data[0], 0);
    EXPECT_EQ(pixels[12], 9); // nothing beyond the caller's 8 pixels
}

TEST(Stop, HandsOutAnEmptyList) {
    Detector d(176, 144);
    scenes::Scene scene(176, 144);
    d.feed(scene.still());
    VARESULT out;
    // Neither count is zero beforehand, so an empty list can only come from the call.
    memset(&out, 0x5A, sizeof out);
    EXPECT_EQ(BGFG_Stop(d.handle(), &out), 0);
    EXPECT_EQ(out.events.count, 0);
    EXPECT_EQ(out.targets.count, 0);
}

TEST(Pacing, IntervalStampsAndLimit) {
    scenes::Scene scene(176, 144);
    Detector d(176, 144, "PROC_INTERVAL=120\n"); // 3 frames
    BGFG_RESULT *r = d.result();
    EXPECT_EQ(d.feed_at(scene.still(), 100), 0);
    EXPECT_EQ(r->previous_stamp, 100u);
    EXPECT_EQ(r->first_stamp, 100u);
    EXPECT_EQ(r->first_processed_stamp, 100u);
    EXPECT_EQ(r->first_processed, 1u);
    EXPECT_EQ(d.feed_at(scene.still(), 101), 1);
    // A skipped frame returns 1 and leaves the stamp of the last processed one in place. The
    // interval is measured from there: 103 - 100 = 3 frames, so 103 is due.
    EXPECT_EQ(r->stamp, 100u);
    EXPECT_EQ(d.feed_at(scene.still(), 102), 1);
    EXPECT_EQ(d.feed_at(scene.still(), 103), 0);
    EXPECT_EQ(d.feed_at(scene.still(), 103), 1); // the same stamp again
    // Stamp 104 comes just one frame after 103 and would be skipped without this.
    r->force = 1;
    EXPECT_EQ(d.feed_at(scene.still(), 104), 0);

    Detector limited(176, 144, "PROC_INTERVAL=40\nMAX_PROCESS_TIME=2\n");
    EXPECT_EQ(limited.feed_at(scene.still(), 100), 0);
    // 50 frames of 40 ms are 2000 ms since the first processed frame, which the limit of 2 seconds
    // still allows. Stamp 151 makes it 2040 ms and is refused.
    EXPECT_EQ(limited.feed_at(scene.still(), 150), 0);
    EXPECT_EQ(limited.feed_at(scene.still(), 151), 1);
    EXPECT_EQ(limited.result()->busy, 2);
    // Starting again lifts the limit, so even the much later stamp 300 is processed.
    BGFG_Start(limited.handle());
    EXPECT_EQ(limited.feed_at(scene.still(), 300), 0);
}

TEST(Pacing, AdaptiveIntervalFromTheTimeRing) {
    scenes::Scene scene(176, 144);
    Detector d(176, 144, "PROC_INTERVAL=40\nSTAT_TIME_LENGTH=4\n");
    BGFG_RESULT *r = d.result();
    EXPECT_EQ(d.feed_at(scene.still(), 10), 0);
    const int32_t times[] = {100, 120, 80, 100};
    // The four times fill the configured length of 4 and average 400 / 4 = 100 ms. The text alone
    // asks for 40 ms, one frame, and would let stamp 12 through.
    for (int32_t t : times) r->time_ring[r->time_count++ % BGFG_TIME_RING] = t;
    r->time_stamp = 10;
    // mean 100 ms: (int)(2.5 + 1.0 - 0.1) = 3 frames.
    EXPECT_EQ(d.feed_at(scene.still(), 12), 1);
    EXPECT_EQ(d.feed_at(scene.still(), 13), 0);
}

TEST(Pacing, RestartRequestAndSkippedStages) {
    scenes::Scene scene(176, 144);
    Detector d(176, 144, "PROC_INTERVAL=40\n");
    BGFG_RESULT *r = d.result();
    d.feed(scene.still());
    d.feed(scene.still());
    // The request is moved to restart_done when the next frame is processed and stays there for
    // that frame only.
    r->restart_request = 2;
    EXPECT_EQ(d.feed(scene.still()), 0);
    EXPECT_EQ(r->restart_done, 2);
    EXPECT_EQ(r->restart_request, 0);
    EXPECT_EQ(r->model_established, 1); // the stages ran after the restart
    d.feed(scene.still());
    EXPECT_EQ(r->restart_done, 0);
    r->skip_stages = 1;
    const int32_t before = r->frames_since_update;
    // The frame still counts as processed and returns 0, but the stages that advance the counter
    // are left out.
    EXPECT_EQ(d.feed(scene.still()), 0);
    EXPECT_EQ(r->frames_since_update, before);
}

TEST(Targets, RegionsByTypeAndOutputMode) {
    scenes::Scene scene(176, 144);
    Detector d(176, 144, "PROC_INTERVAL=40\n");
    d.feed(scene.still());
    BGFG_RESULT *r = d.result();
    // The regions are written by hand into slots 5 and 7, with empty slots around them, so the
    // output has to search the table.
    BGFG_DETECTED_REGION &moving = r->regions.region[5];
    moving.flags = BGFG_REGION_TYPE_MOVING | 3;
    moving.kind = BGFG_KIND_MOVING;
    moving.x0 = 10, moving.y0 = 20, moving.x1 = 30, moving.y1 = 60;
    BGFG_DETECTED_REGION &light = r->regions.region[7];
    light.flags = BGFG_REGION_TYPE_LIGHT | 3;
    light.kind = BGFG_KIND_LIGHT;
    light.x0 = light.y0 = 1, light.x1 = light.y1 = 4;
    // Works on a copy, so changing the mode does not alter the detector's own settings.
    bgfg::SystemParams sys = *bgfg::system_of(d.instance());
    struct Case {
        // Mode 1 reports moving regions and 8 light ones, so 9 reports both. In 17 the added 16
        // takes the moving region out again.
        int32_t mode, targets;
    } cases[] = {{1, 1}, {17, 0}, {8, 1}, {9, 2}, {0, 0}};
    for (const Case &c : cases) {
        // Cleared before each mode so that a count belongs to that mode alone.
        VARESULT_clear(&r->list);
        sys.output_dregion = c.mode;
        bgfg::output_targets(&sys, r);
        EXPECT_EQ(r->list.targets.count, c.targets) << c.mode;
    }
    VARESULT_clear(&r->list);
    sys.output_dregion = 9;
    bgfg::output_targets(&sys, r);
    const VATARGET &t = r->list.targets.target[0];
    EXPECT_EQ(t.target_id, 1u);
    // The point is the middle of the box: (10 + 30) / 2 = 20 and (20 + 60) / 2 = 40.
    EXPECT_EQ(t.point.x, 20);
    EXPECT_EQ(t.point.y, 40);
    EXPECT_EQ(t.rect.left, 10);
    EXPECT_EQ(t.rect.bottom, 60);
    EXPECT_EQ(r->list.targets.target[1].target_id, 0u); // a light region's kind is not reported
}

} // namespace
