/*
 * Drives the head-counting engine through its C interface and its internal layers, from the memory
 * request to the output of targets. The path under test is fixed: HCNT_GetMemReq sizes three
 * blocks, QCVMEMS_alloc provides them, HCNT_Initialize builds the engine inside them, then come
 * configuration, start, frames and stop. HCNT_Terminate has to run before the blocks are freed.
 * The lookup tables are shared by the whole process and counted in lut_refcnt, so an engine or
 * layer left alive in one test would upset the checks for zero in another. The Output tests skip
 * the engine: they fill a result by hand and call output_targets on it directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "api/instance.h"
#include "detector/lookup_tables.h"
#include "detector/target_detector.h"
#include "hcnt.h"
#include "hcnt/engine_texts.h"
#include "hcnt/top_view.h"
#include "heap/short_pool.h"
#include "tracker/head_tracker.h"
#include "va_runtime.h"

using namespace hcnt;

namespace {

// The pool of the size class, grown where the class's is too small for the
// frame (720 x 576, 2592 x 1944); sizes beyond what a pool or the 16-bit
// coordinates hold are refused like odd ones.
TEST(MemoryRequest, PoolBySizeClassAndOddSizesRefused) {
    struct Case {
        int32_t w, h;
        uint32_t pool;
        bool grown;
    };
    // Sizes in one class share a base pool: 720 x 576 and 640 x 480 both start from 0xE00000, but
    // only the larger has to grow beyond it.
    const Case cases[] = {{1280, 720, 0x9600000, false}, {720, 576, 0xE00000, true},
                          {640, 480, 0xE00000, false},   {352, 288, 0x500000, false},
                          {176, 144, 0x300000, false},   {160, 120, 0x300000, false},
                          {2592, 1944, 0x9600000, true}};
    for (const Case &c : cases) {
        IVA_MEMREQ req{};
        req.width = c.w;
        req.height = c.h;
        ASSERT_EQ(HCNT_GetMemReq(nullptr, &req), IVA_OK);
        EXPECT_EQ(req.count, 3);
        EXPECT_EQ(req.block[0].size, 1024u);
        if (c.grown) {
            // Only a lower bound is checked for grown pools, so the growth formula can change
            // without touching this table.
            EXPECT_GT(req.block[1].size, c.pool) << c.w;
        } else {
            EXPECT_EQ(req.block[1].size, c.pool) << c.w;
        }
        EXPECT_EQ(req.block[2].size, MM_ENGINE_TABLE_SIZE);
    }
    // Each pair isolates one reason. 351 is odd; 8192 fits 16-bit coordinates, so the pool limit
    // refuses it; 32768 is one above the largest int16_t, tried on each axis with an even partner
    // of 2 so that oddness plays no part.
    for (const auto &size : {std::pair{351, 288}, {8192, 8192}, {32768, 2}, {2, 32768}}) {
        IVA_MEMREQ refused{};
        refused.width = size.first;
        refused.height = size.second;
        EXPECT_EQ(HCNT_GetMemReq(nullptr, &refused), IVA_ERROR) << size.first;
    }
}

// A pool that cannot hold one of the blocks set-up takes: set-up fails and
// gives every block back, and the process-wide tables; with room for all it
// succeeds.
TEST(SetUp, EachBlockCutShortFailsAndGivesEverythingBack) {
    short_pool::Pool pool(0x300000);
    auto inst = std::make_unique<HCNT_INSTANCE>();
    short_pool::expect_each_cut_fails_clean(
        pool, &inst->mgr,
        [&] {
            const bool built = set_up_instance(inst.get(), 176, 144);
            // Comparing against built checks both directions: a success must hold exactly one
            // reference to the shared tables, and a failure must not hold one.
            EXPECT_EQ(built, lut_refcnt == 1);
            EXPECT_EQ(built, inst->param != nullptr);
            return built;
        },
        [&] { HCNT_Terminate(inst.get()); }, 20);
    // With the last engine terminated, the shared table pointer itself must be null again, not
    // just the count lowered.
    EXPECT_EQ(lut256_length2, nullptr);
}

// Each layer reports a block it cannot have as its own failure, whichever
// it is, and gives back what it took.
TEST(SetUp, EachLayerReportsABlockCutShort) {
    using short_pool::layer;
    // The template arguments bind each layer's own type and its initialise and terminate pair, so
    // one helper can run all four. A new layer of the engine needs an entry here to be covered.
    const short_pool::Layer<HCNT_RESULT> layers[] = {
        layer<HCNT_RESULT, HCNT_TRACKER, HCNT_TRACKER_Initialize, HCNT_TRACKER_Terminate>(
            "tracker"),
        layer<HCNT_RESULT, HCNT_DETECTOR, HCNT_DETECTOR_Initialize, HCNT_DETECTOR_Terminate>(
            "detector"),
        layer<HCNT_RESULT, HCNT_OBJRECG, HCNT_OBJRECG_Initialize, HCNT_OBJRECG_Terminate>(
            "recognition"),
        layer<HCNT_RESULT, HCNT_EVTANLS, HCNT_EVTANLS_Initialize, HCNT_EVTANLS_Terminate>(
            "event analysis"),
    };
    short_pool::Pool pool(0x200000);
    // The callback readies a result for a layer. Checking the count here catches a table reference
    // that an earlier layer left behind; the check after the call covers the last one.
    short_pool::expect_each_layer_fails_clean(pool, layers, [](HCNT_RESULT *r) {
        EXPECT_EQ(lut_refcnt, 0);
        HCNT_RESULT_init(r, 176, 144);
    });
    EXPECT_EQ(lut_refcnt, 0);
}

// Blocks smaller than the memory request are refused before anything is
// allocated, so Terminate has nothing to free; the requested blocks hold
// everything set-up allocates, a configuration included.
TEST(MemoryRequest, BlocksBelowTheRequestAreRefusedAndThoseWithinHoldAll) {
    IVA_MEMREQ asked{};
    asked.width = 176;
    asked.height = 144;
    ASSERT_EQ(HCNT_GetMemReq(nullptr, &asked), IVA_OK);
    const uint32_t full = asked.block[1].size;
    // The sizes close in on the limit: a tiny pool, half, 64 bytes short, and the exact request.
    // Only the exact one may be accepted, so a request that is too small for set-up fails here as
    // well.
    for (uint32_t pool : {0x1000u, full / 2, full - 64, full}) {
        IVA_MEMREQ req = asked;
        req.block[1].size = pool;
        QCVMEMS_alloc(&req);
        auto inst = std::make_unique<HCNT_INSTANCE>();
        // Failed allocations and leaks are looked for in the printed text, so stdout is captured
        // before the engine is built.
        testing::internal::CaptureStdout();
        const int32_t init = HCNT_Initialize(inst.get(), &req);
        // Stays at -1 when initialisation is refused, which lets the later check tell a skipped
        // configuration from one that ran.
        int32_t config = -1;
        if (init == IVA_OK) {
            VAPARA *para = VAPARA_alloc(65536, 65536, 4, kTextCapacity, nullptr);
            HCNT_InitParaVAPARA(para, nullptr, nullptr, 176, 144, nullptr);
            config = HCNT_ConfigParameter(inst.get(), para);
            VAPARA_free(para, 4, nullptr);
        }
        // Called after a refused HCNT_Initialize too, so it must cope with an instance that was
        // never built. The captured text is fetched afterwards so that it includes whatever
        // termination prints.
        HCNT_Terminate(inst.get());
        const std::string printed = testing::internal::GetCapturedStdout();
        QCVMEMS_free(&req);
        EXPECT_EQ(init, pool == full ? IVA_OK : IVA_ERROR) << pool;
        EXPECT_EQ(config, pool == full ? IVA_OK : -1) << pool;
        EXPECT_EQ(printed.find("failed"), std::string::npos) << pool << ": " << printed;
        EXPECT_EQ(printed.find("leak"), std::string::npos) << pool << ": " << printed;
    }
}

// An engine on heap blocks, started with the defaults.
class Engine : public ::testing::Test {
protected:
    static constexpr int32_t kW = 176, kH = 144;
    IVA_MEMREQ req{};
    HCNT_INSTANCE inst{};
    // A uniform grey frame, used by the tests that care about stamps and not about content.
    std::vector<uint8_t> image = std::vector<uint8_t>(kW * kH, 128);

    void SetUp() override {
        req.width = kW;
        req.height = kH;
        ASSERT_EQ(HCNT_GetMemReq(nullptr, &req), IVA_OK);
        QCVMEMS_alloc(&req);
        ASSERT_EQ(HCNT_Initialize(&inst, &req), IVA_OK);
    }
    // The reverse of SetUp: the engine's data lies in the blocks of req, so it has to be
    // terminated while they still exist.
    void TearDown() override {
        HCNT_Terminate(&inst);
        QCVMEMS_free(&req);
    }

    // Configures with the default carrier, a processor text and a frame duration.
    int32_t configure(const std::string &processor, int32_t frame_dura = 40) {
        VAPARA *para = VAPARA_alloc(65536, 65536, 4, kTextCapacity, nullptr);
        HCNT_InitParaVAPARA(para, nullptr, nullptr, kW, kH, nullptr);
        para->frame_dura = frame_dura;
        // Slot 0 carries the processor text. The default is emptied before the given text is read
        // into it.
        QDATBUF_clear(&para->adv.text[0]);
        read_stringdata(processor.c_str(), &para->adv.text[0]);
        const int32_t status = HCNT_ConfigParameter(&inst, para);
        // The carrier is gone before any frame is processed, so the engine must have taken what it
        // needs from it during HCNT_ConfigParameter.
        VAPARA_free(para, 4, nullptr);
        return status;
    }

    // Replaces the detector text of the default carrier as well.
    int32_t configure_detector(const std::string &detector) {
        return engine_texts::configure(&inst, kW, kH, "PROC_INTERVAL=40\n", detector);
    }

    // Takes the address of image afresh on each call, so a test may assign a new picture between
    // frames. Only the first plane is supplied.
    int32_t frame(uint32_t stamp) {
        IVA_FRAME f{kW, kH, {image.data(), nullptr, nullptr}, stamp, 0};
        return HCNT_ProcessImage(&inst, &f);
    }

    int32_t debug(const char *command, std::vector<char> *buffer) {
        // Command and reply share one buffer. Filling it with 'x' first means that a zero found
        // later was written by the call; the + 1 below copies the terminator as well.
        buffer->assign(HCNT_DEBUG_BUFFER_SIZE, 'x');
        memcpy(buffer->data(), command, strlen(command) + 1);
        return HCNT_GetDebugInfo(&inst, buffer->data());
    }
};

TEST_F(Engine, WrongManagerBlockIsRefusedBeforeAnyUse) {
    HCNT_INSTANCE other;
    // The pattern makes every pointer in the instance non-null, so the null param checked below
    // proves that a refusal also resets the instance.
    memset(&other, 0x5A, sizeof other);
    // The copy describes the blocks in which the fixture's engine is living, so the refusal has to
    // come before anything is written to them.
    IVA_MEMREQ bad = req;
    bad.block[2].size = 100;
    EXPECT_EQ(HCNT_Initialize(&other, &bad), IVA_ERROR);
    EXPECT_EQ(other.param, nullptr);
}

TEST_F(Engine, VersionFunctionsAndSpecials) {
    uint32_t v = 0;
    EXPECT_EQ(HCNT_GetVersion(nullptr, &v), IVA_OK);
    EXPECT_EQ(v, 0x1002u);
    EXPECT_EQ(HCNT_GetFuncode(nullptr, &v), IVA_OK);
    EXPECT_EQ(v, 5u);
    EXPECT_EQ(HCNT_DoSpecial(&inst, nullptr), IVA_UNKNOWN_SPECIAL);
    EXPECT_EQ(HCNT_GetInstObject()->ProcessImage, &HCNT_ProcessImage);
    EXPECT_STREQ(HCNT_GetInstObject()->name, "QVAHCNT");
}

TEST_F(Engine, PacingByProcessingInterval) {
    ASSERT_EQ(configure("PROC_INTERVAL=80\n"), IVA_OK);
    // The configured interval is turned into a number of frames: 80 / 40 = 2.
    EXPECT_EQ(proc_of(&inst)->PROC_INTERVAL, 2);
    ASSERT_EQ(HCNT_Start(&inst), IVA_OK);
    // The first stamp is processed even though it is 0; after that a frame must be 2 stamps past
    // the last processed one, which leaves 0, 2 and 4.
    const int32_t expected[] = {IVA_OK, IVA_NOT_PROCESSED, IVA_OK, IVA_NOT_PROCESSED, IVA_OK};
    for (uint32_t s = 0; s < 5; ++s) {
        EXPECT_EQ(frame(s), expected[s]) << s;
    }
    HCNT_RESULT *r = result_of(&inst);
    EXPECT_EQ(r->stamp, 4u);
    EXPECT_EQ(frame(3), IVA_NOT_PROCESSED); // not after the last processed one
    EXPECT_EQ(r->stamp, 4u);
    EXPECT_EQ(r->prev_stamp, 4u);
    // Three calls were turned away, stamps 1 and 3 in the loop and then the late 3, yet 2 is
    // expected: the field is not a plain count of refused calls.
    EXPECT_EQ(r->not_processed, 2);
}

TEST_F(Engine, ShortIntervalProcessesEveryNewStamp) {
    ASSERT_EQ(configure("PROC_INTERVAL=10\n"), IVA_OK);
    // 10 / 40 is 0 in whole numbers, so the interval is raised to 1 frame; an interval of 0 would
    // not demand a newer stamp.
    EXPECT_EQ(proc_of(&inst)->PROC_INTERVAL, 1);
    HCNT_Start(&inst);
    for (uint32_t s = 10; s < 14; ++s) {
        EXPECT_EQ(frame(s), IVA_OK);
    }
    // Stamp 13 was the last one processed, so a repeat is refused even at the shortest interval.
    EXPECT_EQ(frame(13), IVA_NOT_PROCESSED);
}

TEST_F(Engine, FramesFindHeadsWithoutTakingPoolMemory) {
    ASSERT_EQ(configure_detector("USE_CLBR=0\nHEAD_RADIUS=12\n"), IVA_OK);
    ASSERT_EQ(HCNT_Start(&inst), IVA_OK);
    const mem_mgr &pool = inst.mgr.pool[MM_ROW_WORK];
    ASSERT_EQ(frame(1), IVA_OK);
    // The baseline is taken after one processed frame, so whatever the first frame takes is left
    // out and later frames must leave the figure exactly as it was.
    const int32_t used = pool.bytes_used;
    int32_t found = 0;
    for (uint32_t s = 2; s <= 8; ++s) {
        // The head moves 3 pixels a frame along row 60, from x = 46 at stamp 2 to x = 64 at stamp
        // 8.
        image = top_view::frame(kW, kH, {{40 + 3 * static_cast<int32_t>(s), 60, 12, 60}});
        ASSERT_EQ(frame(s), IVA_OK);
        EXPECT_EQ(pool.bytes_used, used) << s;
        for (const HCNT_REGION &r : result_of(&inst)->regions.regions) {
            // Entries with zero flags are skipped before their state is looked at.
            if (r.flags != 0 && r.state() == kRegionHead) {
                ++found;
                EXPECT_NEAR(r.center.x, 40 + 3 * static_cast<int32_t>(s), 2);
                EXPECT_NEAR(r.center.y, 60, 2);
            }
        }
    }
    // Seven frames show the head, so a miss or two is tolerated, while each head that is found
    // must lie within 2 pixels of its true centre.
    EXPECT_GE(found, 5);
    // No head lives long enough to be confirmed, and without analysts no event
    // is raised: nothing is output and stop leaves no events.
    VARESULT out;
    EXPECT_EQ(HCNT_Stop(&inst, &out), IVA_OK);
    EXPECT_EQ(out.targets.count, 0);
    EXPECT_EQ(out.events.count, 0);
}

TEST_F(Engine, FrameDurationOfZeroKeepsThePreviousOne) {
    // A duration of 0, and below a negative one, is ignored without an error. The 40 from before
    // stays and is the divisor: 200 / 40 = 5 frames.
    ASSERT_EQ(configure("PROC_INTERVAL=200\n", 0), IVA_OK);
    EXPECT_EQ(holder_of(&inst)->frame_dura, 40);
    EXPECT_EQ(proc_of(&inst)->PROC_INTERVAL, 5);
    ASSERT_EQ(configure("PROC_INTERVAL=200\n", -5), IVA_OK);
    EXPECT_EQ(proc_of(&inst)->FRM_DURA, 40);
}

TEST_F(Engine, RejectedSceneLoadsDefaultsAndStillAppliesTheRest) {
    VAPARA *para = VAPARA_alloc(65536, 65536, 4, kTextCapacity, nullptr);
    HCNT_InitParaVAPARA(para, nullptr, nullptr, kW, kH, nullptr);
    QDATBUF_clear(&para->scene.module_xml);
    read_stringdata("<not a scene", &para->scene.module_xml);
    QDATBUF_clear(&para->adv.text[0]);
    read_stringdata("TRAJECT_DIST=3\n", &para->adv.text[0]);
    // An error here does not mean that nothing changed: the advanced text is applied and a default
    // scene takes the place of the rejected one.
    EXPECT_EQ(HCNT_ConfigParameter(&inst, para), IVA_ERROR);
    EXPECT_EQ(proc_of(&inst)->TRAJECT_DIST, 3);
    EXPECT_EQ(holder_of(&inst)->scene->scene->rule[0].type, HCNTVANA_TYPE_PERIMETER);
    VAPARA_free(para, 4, nullptr);
}

TEST_F(Engine, DebugCommands) {
    HCNT_Start(&inst);
    std::vector<char> buf;
    struct Case {
        const char *command;
        int32_t result;
    };
    // Of these only "momd x" is accepted: the full command word needs an argument after it, and
    // prefixes, blanks and an empty command are errors.
    const Case cases[] = {{"momd", IVA_ERROR},   {"mo", IVA_ERROR},     {"momd x", IVA_OK},
                          {"momt x", IVA_ERROR}, {"mema x", IVA_ERROR}, {"ms", IVA_ERROR},
                          {"mo   ", IVA_ERROR},  {"", IVA_ERROR},       {"zz", IVA_ERROR}};
    for (const Case &c : cases) {
        EXPECT_EQ(debug(c.command, &buf), c.result) << c.command;
    }
    ASSERT_EQ(debug("momd 1", &buf), IVA_OK);
    EXPECT_EQ(buf[128], 0);
    EXPECT_STREQ(buf.data() + 4224, "QVAHCNT");
    // The two numbers are copied out with memcpy because the reply is a plain char buffer, which
    // should not be read through a uint32_t pointer.
    uint32_t length = 99, zero = 99;
    memcpy(&length, buf.data() + 4256, 4);
    memcpy(&zero, buf.data() + 4260, 4);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(zero, 0u);
    // 199 letters and a terminator: an overlong command must end in an error like any unknown one.
    std::vector<char> long_command(200, 'm');
    long_command.back() = 0;
    EXPECT_EQ(debug(long_command.data(), &buf), IVA_ERROR);
}

TEST_F(Engine, CarrierDefaults) {
    VAPARA *para = VAPARA_alloc(65536, 65536, 4, kTextCapacity, nullptr);
    HCNT_InitParaVAPARA(para, nullptr, nullptr, kW, kH, nullptr);
    EXPECT_EQ(para->mask, VAPARA_MASK_ALL);
    EXPECT_EQ(para->frame_dura, 40);
    EXPECT_EQ(para->function_mask, -1);
    const char *texts[32];
    HCNT_GetAdvParamStrings(texts);
    for (int32_t i = 0; i < 4; ++i) {
        // The carrier's texts must match the published strings byte for byte. They are compared by
        // stored length, so the test does not rely on a terminator in the carrier.
        ASSERT_NE(texts[i], nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char *>(para->adv.text[i].data),
                              static_cast<size_t>(para->adv.text[i].length)),
                  texts[i]);
    }
    // A null entry marks the end of the list after the four texts.
    EXPECT_EQ(texts[4], nullptr);
    // rfind with position 0 can match only at the start, so this is a test of the prefix.
    EXPECT_EQ(std::string(texts[0]).rfind("####[HCNT_SYSTEM]=0\n", 0), 0u);
    EXPECT_NE(HCNTVANA_CheckValid(&para->scene.module_xml, nullptr), 0);
    VAPARA_free(para, 4, nullptr);
}

// Output of confirmed targets, on a result of its own.
class Output : public ::testing::Test {
protected:
    std::unique_ptr<HCNT_RESULT> r = std::make_unique<HCNT_RESULT>();
    HCNT_PROC_PARA proc{0, 0, 1, 8, 40};

    void SetUp() override {
        HCNT_RESULT_init(r.get(), 100, 80);
        HCNT_RESULT_clear(r.get());
    }

    // Adds a target whose points lie step pixels apart on row 20, oldest first, each with a 7 x 7
    // box around it. The returned reference points into the result, so a test can alter the target
    // before the output is made.
    HCNT_TARGET &target(uint32_t status, uint32_t alarm, int32_t points, int32_t step) {
        const int32_t slot = HCNT_TARGET_SET_alloc(&r->targets);
        HCNT_TARGET &t = r->targets.slots[slot];
        t.target_id = 0x100u + static_cast<uint32_t>(slot);
        t.status = status;
        t.alarm_flags = alarm;
        for (int32_t k = 0; k < points; ++k) {
            HCNT_TRAJ_POINT &p = t.point(k);
            p.center = {static_cast<int16_t>(k * step), 20};
            p.rect = {static_cast<int16_t>(p.center.x - 3), 17,
                      static_cast<int16_t>(p.center.x + 3), 23};
            p.time = static_cast<uint32_t>(k);
            p.direction = 90;
        }
        t.traject_count = points;
        return t;
    }
};

TEST_F(Output, SelectionByMode) {
    target(0x12, 0, 1, 1);  // confirmed, matched, no alarm
    target(0x112, 0, 1, 1); // moving trend
    target(0x22, 4, 1, 1);  // predicted, alarmed
    target(0x11, 4, 1, 1);  // new, alarmed: never output
    struct Case {
        int32_t all, predicted, count;
    };
    // OUTPUT_ALLTGTS 0 passes only alarmed targets, 1 passes those without an alarm too, and 2
    // passes just the moving trend here. OUTPUT_PREDICTED separately admits the predicted target,
    // so {1, 1} gives 2 + 1 = 3.
    for (const Case &c :
         {Case{0, 0, 0}, Case{1, 0, 2}, Case{2, 0, 1}, Case{0, 1, 1}, Case{1, 1, 3}}) {
        // Emptied for each mode so that the count reflects this pass alone.
        VARESULT_clear(&r->result);
        proc.OUTPUT_ALLTGTS = c.all;
        proc.OUTPUT_PREDICTED = c.predicted;
        output_targets(proc, r.get());
        EXPECT_EQ(r->result.targets.count, c.count) << c.all << "/" << c.predicted;
    }
}

TEST_F(Output, ThinnedTrajectoryNewestFirstAtMostForty) {
    proc.OUTPUT_ALLTGTS = 1;
    HCNT_TARGET &t = target(0x12, 0, 300, 2);
    output_targets(proc, r.get());
    ASSERT_EQ(r->result.targets.count, 1);
    const VATARGET &e = r->result.targets.target[0];
    EXPECT_EQ(e.target_id, t.target_id);
    // The points store 90 but the output reads 270: the direction is converted on the way out, not
    // copied.
    EXPECT_EQ(e.direction, 270);
    // The window keeps 256 / 4 = 64 points, more than the output holds, so the list is cut at 40.
    EXPECT_EQ(e.traject_count, 40);
    EXPECT_EQ(e.point.x, 99); // clamped to the frame
    // Window of the last 256 points (44..299), 2 px apart: every fourth
    // point from the oldest is kept.
    for (int32_t k = 44; k < 300; ++k) {
        EXPECT_EQ((t.point(k).flags & kPointKept) != 0, (k - 44) % 4 == 0) << k;
    }
    // A new point 7 px from the last kept one is not kept; at 8 px it is.
    t.point(300) = t.point(299);
    t.point(300).flags = 0;
    // Point 296 is the last one kept, 44 + 63 x 4, at x = 592. The new point is therefore tried at
    // 599 and then at 600.
    t.point(300).center.x = static_cast<int16_t>(t.point(296).center.x + 7);
    t.traject_count = 301;
    VARESULT_clear(&r->result);
    output_targets(proc, r.get());
    EXPECT_EQ(t.point(300).flags & kPointKept, 0);
    // The same point is judged again on the next pass: not having been kept once does not settle
    // it.
    t.point(300).center.x = static_cast<int16_t>(t.point(296).center.x + 8);
    VARESULT_clear(&r->result);
    output_targets(proc, r.get());
    EXPECT_NE(t.point(300).flags & kPointKept, 0);
}

TEST_F(Output, NoTrajectoryWhenDistanceIsZero) {
    proc.OUTPUT_ALLTGTS = 1;
    // A distance of 0 turns the trajectory off, and the direction then stays 0 although the points
    // store 90. The target itself is still output.
    proc.TRAJECT_DIST = 0;
    target(0x12, 0, 10, 2);
    output_targets(proc, r.get());
    ASSERT_EQ(r->result.targets.count, 1);
    EXPECT_EQ(r->result.targets.target[0].traject_count, 0);
    EXPECT_EQ(r->result.targets.target[0].direction, 0);
}

TEST_F(Output, PositionsClampedToTheFrame) {
    proc.OUTPUT_ALLTGTS = 1;
    HCNT_TARGET &t = target(0x12, 0, 1, 1);
    // The frame is 100 x 80, so the valid columns are 0 to 99: 120 and the right edge 130 become
    // 99, while -4 and the top edge -9 become 0.
    t.point(0).center = {120, -4};
    t.point(0).rect = {90, -9, 130, 10};
    output_targets(proc, r.get());
    const VATARGET &e = r->result.targets.target[0];
    EXPECT_EQ(e.point.x, 99);
    EXPECT_EQ(e.point.y, 0);
    EXPECT_EQ(e.rect.right, 99);
    EXPECT_EQ(e.rect.top, 0);
}

} // namespace
