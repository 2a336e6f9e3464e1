// The background model's modules: codebook, scene status, grid, video
// exceptions, gradient-foreground codes and the stabiliser's set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "bgfg/detector_harness.h"
#include "bgmodel/codebook.h"
#include "bgmodel/scene_stats.h"
#include "bgmodel/translate.h"
#include "driver/target_detector.h"
#include "regions/gradfg.h"
#include "scenes/synthetic_scene.h"
#include "va_runtime.h"

namespace {

using namespace bgfg;
using bgfgtest::Detector;

TargetDetector *target(Detector &d) {
    return target_detector_of(static_cast<ObjRecg *>(d.instance()->layer));
}

TEST(Codebook, FastInitialisationMakesEveryPixelWorking) {
    scenes::Scene scene(176, 144);
    Detector d(176, 144, "PROC_INTERVAL=40\n", "FAST_INIT_BGM=1\n");
    d.feed(scene.still());
    EXPECT_EQ(target(d)->background.data.working_ratio, 100);
    EXPECT_EQ(d.result()->pixel_state->data[500], 0x04);
    EXPECT_EQ(d.result()->background->data[500], scene.still()[500]);
    // The model is established: a block shows up at once.
    d.feed(scene.with_boxes({{20, 20, 39, 39}}));
    ASSERT_EQ(d.regions().size(), 1u);
    EXPECT_EQ(d.regions()[0]->pixels, 400);
}

TEST(Codebook, NoForegroundBeforeTheModelIsLearned) {
    scenes::Scene scene(176, 144);
    Detector d(176, 144, "PROC_INTERVAL=40\n");
    for (int32_t k = 0; k < 60; ++k) d.feed(scene.still());
    d.feed(scene.with_boxes({{20, 20, 39, 39}}));
    EXPECT_TRUE(d.regions().empty());
    EXPECT_EQ(target(d)->detdata.foreground_pixels, 0);
}

TEST(Codebook, LearningRateZeroJumpsToTheNewValue) {
    scenes::Scene scene(176, 144);
    Detector d(176, 144, "PROC_INTERVAL=40\n", "FAST_INIT_BGM=1\nLEARN_RATE_H=0\n");
    std::vector<uint8_t> flat(176 * 144, 100);
    d.feed(flat);
    std::vector<uint8_t> brighter(176 * 144, 105); // within the 8-level threshold
    d.feed(brighter);
    EXPECT_EQ(target(d)->background.match.model.groups[75].main[0] >> 8, 105);
}

TEST(Codebook, LearningShiftBeyondTheWordFloorsTheDifference) {
    // A codeword moves by the difference / 2^LEARN_RATE_H, rounded down, and
    // then drops its low four bits: at a rate of 31 or more a brighter value
    // moves it by nothing and a darker one by -1/256, which the dropped bits
    // make -16/256. 255 is the largest low byte the rate is taken from.
    for (const char *rate : {"LEARN_RATE_H=31\n", "LEARN_RATE_H=32\n", "LEARN_RATE_H=255\n"}) {
        Detector d(176, 144, "PROC_INTERVAL=40\n", std::string("FAST_INIT_BGM=1\n") + rate);
        d.feed(std::vector<uint8_t>(176 * 144, 100));
        const uint16_t &main = target(d)->background.match.model.groups[75].main[0]; // pixel 300
        EXPECT_EQ(main, (100 << 8) | 1) << rate;
        d.feed(std::vector<uint8_t>(176 * 144, 105)); // within the 8-level threshold
        EXPECT_EQ(main, (100 << 8) | 1) << rate;
        d.feed(std::vector<uint8_t>(176 * 144, 95));
        EXPECT_EQ(main, ((100 << 8) - 16) | 1) << rate;
    }
}

// The update's candidate bookkeeping on hand-made pixels, at stamp 3000 with
// the working check of stamp 2950: T_INIT_DEL 3 periods, NR_MNRL 80 %,
// NR_ATTL 60 %, T_INIT_ADD 100, T_WORK_ADD 200 and T_STATIC_ADD 1500 frames.
TEST(Codebook, CandidatesAreDeletedKeptOrPromoted) {
    Detector d(176, 144, "PROC_INTERVAL=40\n", "FAST_INIT_BGM=1\n");
    d.feed(std::vector<uint8_t>(176 * 144, 100));
    CodebookState &s = target(d)->background.match;
    s.params.t_init_del = 3;
    s.params.nr_mnrl = 80;
    s.params.nr_attl = 60;
    s.params.t_init_add = 100;
    s.params.t_work_add = 200;
    s.params.t_static_add = 1500;
    constexpr uint16_t kMain = (100 << 8) | kWordValid;
    struct Case {
        const char *what;
        bool working;
        uint16_t candidate, birth, time, static_time;
        uint8_t life;
        // after the update
        uint16_t main, main_time, candidate_after;
        uint8_t life_after;
    };
    const uint16_t c150 = (150 << 8) | kWordValid;
    const uint16_t c170 = (170 << 8) | kWordValid;
    // clang-format off
    const Case cases[] = {
        {"its last period unmatched", false, c150, 2900, 90, 0, 1, kMain, 0, 0, 0},
        // Age 100 >= T_INIT_ADD, 90 of 100 frames matched: promoted; the main
        // time gains the 90 frames less the 50 before the check stamp.
        {"old enough", false, c150 | kWordMatchedSinceUpdate, 2900, 90, 0, 1,
         (150 << 8) | kWordValid, 40, 0, 0},
        {"matched too rarely", false, c150 | kWordMatchedSinceUpdate, 2900, 70, 0, 1, kMain, 0, 0, 0},
        // A working pixel needs T_WORK_ADD: kept, its life renewed.
        {"young on a working pixel", true, c170 | kWordMatchedSinceUpdate, 2850, 150, 0, 1,
         kMain, 0, c170, 3},
        // 70 of 100 frames under fed-back regions (not below 60 %): kept.
        {"mostly under feedback", false, c150, 2900, 100, 70, 5, kMain, 0, c150, 4},
        // ... unless older than T_STATIC_ADD: 1500 - (2950 - 1500) = 50.
        {"under feedback but old", false, c150, 1500, 1500, 1400, 5, (150 << 8) | kWordValid, 50,
         0, 0},
        {"no candidate", false, 0, 0, 0, 0, 7, kMain, 0, 0, 0},
    };
    // clang-format on
    uint8_t *state = d.result()->pixel_state->data;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        BgModelGroup &g = group_of(s.model.groups, static_cast<int32_t>(i));
        const int32_t k = lane_of(static_cast<int32_t>(i));
        g.main[k] = kMain;
        set_main_time(s.model, g, k, 0);
        g.candidate[k] = c.candidate;
        g.birth[k] = c.birth;
        g.candidate_time[k] = c.time;
        g.candidate_static[k] = c.static_time;
        g.last[k] = 0;
        g.deviation[k] = 0;
        g.stable_miss[k] = 0;
        g.life[k] = c.life;
        state[i] = c.working ? kStateWorking : 0;
    }
    update_background_model_i(&s, 3000, 2950, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const BgModelGroup &g = group_of(s.model.groups, static_cast<int32_t>(i));
        const int32_t k = lane_of(static_cast<int32_t>(i));
        EXPECT_EQ(g.main[k], c.main) << c.what;
        EXPECT_EQ(main_time_of(s.model, g, k), c.main_time) << c.what;
        EXPECT_EQ(g.candidate[k], c.candidate_after) << c.what;
        EXPECT_EQ(g.life[k], c.life_after) << c.what;
        EXPECT_EQ(d.result()->background->data[i], g.main[k] >> 8) << c.what;
    }
}

TEST(Codebook, FeedbackMarksByKindOnly) {
    scenes::Scene scene(176, 144);
    Detector d(176, 144, "PROC_INTERVAL=40\n", "FAST_INIT_BGM=1\n");
    d.feed(scene.still());
    BGFG_RESULT *r = d.result();
    CodebookState &m = target(d)->background.match;
    struct Case {
        uint16_t kind;
        uint8_t mark;
    } cases[] = {{BGFG_KIND_MOVING, 0x20},
                 {BGFG_KIND_LIGHT, 0},
                 {BGFG_KIND_MOVING | BGFG_KIND_HOLD_MARK, 0x60}};
    for (const Case &c : cases) {
        BGFG_DETECTED_REGION_SET_clear(&r->regions);
        BGFG_DETECTED_REGION &g = r->regions.region[4];
        g.flags = 3;
        g.label = 4;
        g.kind = c.kind;
        g.x0 = 10, g.y0 = 10, g.x1 = 12, g.y1 = 12;
        r->labels->data[11 * 176 + 11] = 4;
        r->pixel_state->data[11 * 176 + 11] = 0x04;
        r->labels->data[11 * 176 + 12] = 4;
        r->pixel_state->data[11 * 176 + 12] = 0; // an empty state byte is never marked
        absorb_dregions_feadback(&m);
        EXPECT_EQ(r->pixel_state->data[11 * 176 + 11], 0x04 | c.mark) << c.kind;
        EXPECT_EQ(r->pixel_state->data[11 * 176 + 12], 0);
    }
    // Only bits 1 and 2 of a setting count, whatever its size: 0x7FFFFFF6
    // has both and marks 0x60, as 6 does.
    m.params.use_motion = 0x7FFFFFF6;
    BGFG_DETECTED_REGION_SET_clear(&r->regions);
    BGFG_DETECTED_REGION &g = r->regions.region[4];
    g.flags = 3;
    g.label = 4;
    g.kind = BGFG_KIND_MOVING;
    g.x0 = 10, g.y0 = 10, g.x1 = 12, g.y1 = 12;
    r->pixel_state->data[11 * 176 + 11] = 0x04;
    absorb_dregions_feadback(&m);
    EXPECT_EQ(r->pixel_state->data[11 * 176 + 11], 0x04 | 0x60);
}

// The static-hold mark (0x40) of a moving region's feedback is dropped for a
// light candidate, and, with FBACK_CAREA_LIMIT, for a region whose area lies
// outside [FBACK_CAREA_MIN, FBACK_CAREA_MAX]; the moving mark (0x20) stays.
TEST(Codebook, FeedbackLeavesTheHoldMarkToRealTargetsOfTheirSize) {
    scenes::Scene scene(176, 144);
    Detector d(176, 144, "PROC_INTERVAL=40\n", "FAST_INIT_BGM=1\n");
    d.feed(scene.still());
    BGFG_RESULT *r = d.result();
    CodebookState &m = target(d)->background.match;
    m.params.use_motion = 6; // both marks for a moving region
    m.params.fback_carea_min = 100;
    m.params.fback_carea_max = 1000;
    struct Case {
        const char *what;
        uint16_t flags;
        int32_t limit, area;
        uint8_t mark;
    };
    const Case cases[] = {
        {"a target", 3, 0, 50, 0x60},
        {"a light candidate", 3 | BGFG_REGION_LIGHT_CANDIDATE, 0, 500, 0x20},
        {"too small", 3, 1, 99, 0x20},
        {"smallest", 3, 1, 100, 0x60},
        {"largest", 3, 1, 1000, 0x60},
        {"too large", 3, 1, 1001, 0x20},
    };
    for (const Case &c : cases) {
        m.params.fback_carea_limit = c.limit;
        BGFG_DETECTED_REGION_SET_clear(&r->regions);
        BGFG_DETECTED_REGION &g = r->regions.region[4];
        g.flags = c.flags;
        g.label = 4;
        g.kind = BGFG_KIND_MOVING;
        g.area = c.area;
        g.x0 = 10, g.y0 = 10, g.x1 = 12, g.y1 = 12;
        r->labels->data[11 * 176 + 11] = 4;
        r->pixel_state->data[11 * 176 + 11] = 0x04;
        absorb_dregions_feadback(&m);
        EXPECT_EQ(r->pixel_state->data[11 * 176 + 11], 0x04 | c.mark) << c.what;
    }
}

TEST(Translate, ShiftsAndZeroesTheUncovered) {
    std::vector<uint8_t> img = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<uint8_t> same = img;
    translate_elements(same.data(), 3, 3, QPOINT{0, 0});
    EXPECT_EQ(same, img);
    translate_elements(img.data(), 3, 3, QPOINT{1, 0});
    EXPECT_EQ(img, (std::vector<uint8_t>{2, 3, 0, 5, 6, 0, 8, 9, 0}));
    std::vector<uint8_t> down = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    translate_elements(down.data(), 3, 3, QPOINT{-1, -1});
    EXPECT_EQ(down, (std::vector<uint8_t>{0, 0, 0, 0, 1, 2, 0, 4, 5}));
}

TEST(Grid, DimensionAndClamping) {
    GridGeometry g = BGFG_calc_grid_dimension(352, 288, 16, 16, 8);
    EXPECT_EQ(g.cell_width, 20);
    EXPECT_EQ(g.cell_height, 16);
    EXPECT_EQ(g.x_offset, 16);
    EXPECT_EQ(g.y_offset, 16);
    EXPECT_EQ(BGFG_calc_grid_dimension(40, 288, 16, 16, 8).cell_width, 0);
    GridRange r = clamp_grid(GridParams{20, 0, -3, 2, 30, 14});
    EXPECT_EQ(r.columns, 16);
    EXPECT_EQ(r.rows, 1);
    EXPECT_EQ(r.first_column, 0);
    EXPECT_EQ(r.last_column, 15);
    EXPECT_EQ(r.first_row, 0);
    EXPECT_EQ(r.last_row, 0);
}

// The scene status on its own, frame by frame.
struct StatusBench {
    StatusBench(int32_t stable) : result(new BGFG_RESULT()) {
        VAEVTMGR_Initialize(&result->event_ids, 1, 1000);
        result->scene_status = result->previous_scene_status = BGFG_SCENE_WORKING;
        d.scene_status = 0x10;
        bgm.detdata = &d;
        stats.result = result.get();
        stats.mas.bgm = &bgm;
        stats.params.th_bg_work_ratio = 95;
        stats.params.t_scene_stable = stable;
    }
    // One frame: returns the event codes it sent.
    std::vector<int32_t> frame(int32_t ratio) {
        ++result->stamp;
        result->previous_scene_status = result->scene_status;
        result->list.events.count = 0;
        bgm.working_ratio = ratio;
        update_scene_status(&stats);
        std::vector<int32_t> codes;
        for (int32_t i = 0; i < result->list.events.count; ++i)
            codes.push_back(result->list.events.event[i].code);
        return codes;
    }
    std::unique_ptr<BGFG_RESULT> result;
    DetData d{};
    BgmData bgm{};
    SceneStats stats{};
};

using Codes = std::vector<int32_t>;

TEST(SceneStatus, ImmediateChangesWithoutStabilityTime) {
    StatusBench b(0);
    EXPECT_EQ(b.frame(10), Codes{0x2220});
    EXPECT_EQ(b.result->scene_status, 1);
    EXPECT_EQ(b.frame(10), Codes{});
    EXPECT_EQ(b.frame(95), Codes{0x2221});
    EXPECT_EQ(b.result->scene_status, 2);
    EXPECT_EQ(b.frame(96), Codes{});
    EXPECT_EQ(b.frame(50), Codes{0x2222});
    EXPECT_EQ(b.result->scene_status, 3); // lost for exactly one frame
    EXPECT_EQ(b.frame(50), Codes{0x2220});
    EXPECT_EQ(b.result->scene_status, 1);
}

TEST(SceneStatus, ShortDipsAreDebounced) {
    StatusBench b(3);
    b.frame(10);
    EXPECT_EQ(b.frame(99), Codes{}); // ready, timing
    EXPECT_EQ(b.frame(99), Codes{});
    EXPECT_EQ(b.frame(99), Codes{});
    EXPECT_EQ(b.frame(99), Codes{0x2221});
    EXPECT_EQ(b.frame(50), Codes{});
    EXPECT_EQ(b.frame(50), Codes{});
    EXPECT_EQ(b.frame(99), Codes{}); // recovered before the stability time
    EXPECT_EQ(b.result->scene_status, 2);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(b.frame(0), Codes{});
    EXPECT_EQ(b.frame(0), Codes{0x2222});
}

TEST(VideoException, LuminanceHysteresis) {
    VideoExceptionParams p{};
    p.lumi_black = 40;
    p.lumi_white = 200;
    p.lumi_devia = 10;
    ImageQuality q{};
    struct Step {
        int32_t luminance, dark, bright;
    } steps[] = {{39, 1, 0}, {49, 1, 0}, {50, 0, 0}, {201, 0, 1}, {191, 0, 1}, {190, 0, 0}};
    for (const Step &s : steps) {
        judge_luminance(&q, s.luminance, p);
        EXPECT_EQ(q.dark.active, s.dark) << s.luminance;
        EXPECT_EQ(q.bright.active, s.bright) << s.luminance;
    }
    // Thresholds at the ends of the range: dark below 2^31 - 1 ends only at
    // 2^31 + 9, which no luminance reaches; likewise bright.
    p.lumi_black = 2147483647;
    p.lumi_white = -2147483647;
    ImageQuality ends{};
    for (int32_t l : {0, 128, 255}) {
        judge_luminance(&ends, l, p);
        EXPECT_EQ(ends.dark.active, 1) << l;
        EXPECT_EQ(ends.bright.active, 1) << l;
    }
}

TEST(VideoException, BlurHysteresisAndEvents) {
    VideoExceptionParams p{};
    p.grad_ratio = 10;
    p.sharp_conf = 200;
    VeEventFlag blur{};
    VEEVTFLAG_Clear(&blur, 9);
    struct Step {
        int32_t ratio, sharpness, active;
    } steps[] = {{20, 170, 0}, {20, 169, 1}, {20, 199, 1}, {20, 200, 0},
                 {20, 100, 1}, {5, 100, 0},  {5, 100, 0}};
    VAEVTMGR ids;
    VAEVTMGR_Initialize(&ids, 0x9F000000u, 0x9FFFFFFFu);
    auto list = std::make_unique<VAEVTSET>();
    list->count = 0;
    for (const Step &s : steps) {
        judge_blur(&blur, s.ratio, s.sharpness, p);
        EXPECT_EQ(blur.active, s.active) << s.sharpness;
        VEEVTFLAG_AddEvent(&blur, &ids, list.get());
    }
    ASSERT_EQ(list->count, 4);
    EXPECT_EQ(list->event[0].phase, VAEVENT_BEGIN);
    EXPECT_EQ(list->event[0].info.except.kind, 9);
    EXPECT_EQ(list->event[0].info.except.value, (1000 - 169) / 10);
    EXPECT_EQ(list->event[1].phase, VAEVENT_END);
    EXPECT_EQ(list->event[1].event_id, list->event[0].event_id);
    EXPECT_NE(list->event[2].event_id, list->event[0].event_id);
}

// One pixel's code from its gradients and background difference.
uint8_t code_with(const GradFgParams &p, int8_t g0, int8_t g1, int8_t b0, int8_t b1, int8_t delta,
                  bool shake = false) {
    std::vector<int16_t> grad(9), bg(9);
    std::vector<uint8_t> diff(9), codes(9);
    auto set = [](std::vector<int16_t> &v, int32_t i, int8_t a, int8_t b) {
        int8_t *p = reinterpret_cast<int8_t *>(v.data()) + 2 * i;
        p[0] = a;
        p[1] = b;
    };
    set(grad, 4, g0, g1);
    set(bg, 4, b0, b1);
    diff[4] = static_cast<uint8_t>(delta);
    GRAYIMAGE2 gi{3, 3, grad.data()}, bi{3, 3, bg.data()};
    GRAYIMAGE di{3, 3, diff.data()}, ci{3, 3, codes.data()};
    GradFgImages images{&gi, &bi, &di, &ci};
    QRECT r{1, 1, 1, 1};
    if (shake) {
        BGFG_calc_skrgn_gradfg(&p, &r, &images);
    } else {
        BGFG_calc_region_gradfg(&p, &r, &images);
    }
    return codes[4];
}

uint8_t code_of(int8_t g0, int8_t g1, int8_t b0, int8_t b1, int8_t delta, bool shake = false,
                int32_t t = 4) {
    return code_with(GradFgParams{80, 0, 2, 1, 1000, 1, 1, t}, g0, g1, b0, b1, delta, shake);
}

TEST(GradFg, CodesOfTheWorkedCases) {
    EXPECT_EQ(code_of(2, 1, 1, 1, 5), 0x04 | 0x08);              // both below T: bits 2 and 3 only
    EXPECT_EQ(code_of(10, 5, 10, 5, 0), 0x10 | 0x20 | (3 << 6)); // equal, m = 0: level 3
    EXPECT_EQ(code_of(10, 5, 10, 5, 40) & 0xC1, 0);              // E > 0, d = 0: level 0, unchanged
    EXPECT_EQ(code_of(10, 5, -10, -5, 0) & 0x01, 0);             // opposite, but L = 0
    EXPECT_EQ(code_of(12, 0, 0, 0, 0) & 0x39,
              0x01 | 0x08 | 0x10); // a new edge on a flat background
}

TEST(GradFg, ThresholdsOfAnySizeCompareAsTheirExactValues) {
    // Squared gradients are at most 2 x 128^2: an edge threshold of 50000 or
    // -50000 leaves every gradient weak (bits 2 and 3 only).
    EXPECT_EQ(code_of(100, 100, 0, 0, 5, false, 50000), 0x04 | 0x08);
    EXPECT_EQ(code_of(100, 100, 0, 0, 5, false, -50000), 0x04 | 0x08);
    // cos^2 is never above 1: at 100 percent or more two gradients of one
    // direction are not similar, so the stronger one is a changed edge; at 0
    // or below any two with a positive dot product are similar.
    const auto direction_only = [](int32_t percent) {
        return code_with(GradFgParams{percent, 0, 2, 1, 1000, 1, 1, 4}, 120, 120, 60, 60, 0) & 0x01;
    };
    EXPECT_EQ(direction_only(80), 0);
    EXPECT_EQ(direction_only(100), 0x01);
    EXPECT_EQ(direction_only(100000), 0x01);
    EXPECT_EQ(direction_only(0), 0);
    EXPECT_EQ(direction_only(-100000), 0);
    // E = GDFG_EDW_FACTOR x m^2 / 1024 far above 64 d gives level 0
    // (m = 40, d = 125).
    EXPECT_EQ(code_with(GradFgParams{80, 0, 2, 1, 2147483647, 1, 1, 4}, 20, 10, 10, 5, 40) >> 6, 0);
    EXPECT_EQ(code_with(GradFgParams{80, 0, 2, 1, 1000, 1, 1, 4}, 20, 10, 10, 5, 40) >> 6, 1);
}

// The code rule written out pixel by pixel in 64 bits, for the images of
// a w x h frame as signed bytes (gradients two a pixel).
struct CodeFrame {
    int32_t w, h;
    std::vector<int8_t> grad, bg, diff;

    int32_t l1(const std::vector<int8_t> &v, int32_t i) const {
        return std::abs(v[2 * i]) + std::abs(v[2 * i + 1]);
    }

    uint8_t expected(const GradFgParams &p, int32_t x, int32_t y, bool shake) const {
        const int32_t i = y * w + x;
        // The direct neighbours that exist, in the order left, right, up, down.
        std::vector<int32_t> around;
        if (x > 0) around.push_back(i - 1);
        if (x < w - 1) around.push_back(i + 1);
        if (y > 0) around.push_back(i - w);
        if (y < h - 1) around.push_back(i + w);
        int32_t from = i;
        if (shake) {
            for (int32_t k : around) {
                if (std::abs(l1(grad, k) - l1(bg, i)) < std::abs(l1(grad, from) - l1(bg, i))) {
                    from = k;
                }
            }
        }
        const int64_t g0 = grad[2 * from], g1 = grad[2 * from + 1];
        const int64_t b0 = bg[2 * i], b1 = bg[2 * i + 1];
        const int64_t g2 = g0 * g0 + g1 * g1, b2 = b0 * b0 + b1 * b1;
        int64_t t = p.mag_crl != 0 ? p.mag_crl : p.edge_threshold;
        t = std::min<int64_t>(std::abs(t), 256);
        const int64_t noise = std::min<int64_t>(std::abs(p.noise_value), 256);
        const int64_t delta = diff[i];
        int32_t code = (g2 > b2 ? 0x08 : 0) | (delta != 0 ? 0x04 : 0);
        if (g2 < t * t && b2 < t * t) {
            return static_cast<uint8_t>(code);
        }
        const int64_t dot = g0 * b0 + g1 * b1;
        const int64_t q = similarity_quantum(p.crl_coef);
        const bool similar = dot > 0 && dot * dot > (q * g2 * b2) / 1024;
        const bool candidate = !similar || g2 <= noise * noise || b2 <= noise * noise;
        if (candidate && std::abs(l1(grad, from) - l1(bg, i)) >= p.min_mag_diff) {
            code |= 0x01;
        }
        int64_t m = std::abs(delta);
        for (int32_t k : around) m = std::max<int64_t>(m, std::abs(diff[k]));
        const int64_t e = (p.edw_factor * m * m) >> 10;
        const int64_t d = (g0 - b0) * (g0 - b0) + (g1 - b1) * (g1 - b1);
        const int64_t top = delta < 0 && g2 > b2 && p.edw_darkgd != 0 ? 64 * d : d;
        const int32_t level = (top >= e) + (16 * d >= e) + (4 * d >= e);
        code |= (g2 >= t * t ? 0x10 : 0) | (b2 >= t * t ? 0x20 : 0) | (level << 6);
        return static_cast<uint8_t>(code);
    }
};

// Settings at their limits: thresholds from the frame's or their own, past
// 256 either way; similarity below 0 and at 100; edge-change factors about
// the narrow limit and far beyond it either way, and below 0 within it; the
// lenient level on or off.
const GradFgParams kCodeParams[] = {
    {80, 0, 2, 1, 1000, 1, 1, 4},        {80, 6, 0, 12, 1000, 0, 1, 4},
    {100, 0, 40, 1, 50, 1, 1, 0},        {0, 300, 2, -300, 1000, 1, 1, 4},
    {-5, 0, 1, 3, 131071, 1, 1, 9},      {80, 0, 2, 1, 131072, 1, 1, 4},
    {90, 0, 3, 2, -2000000000, 1, 1, 5}, {80, -7, 2, 1, 2147483647, 7, 1, 4},
    {80, 0, 2, 1, -1000, 1, 1, 4},
};

// Random frames of odd sizes, rectangles over and past their borders, and
// the settings above: every code as the rule gives it, and nothing
// outside the rectangle touched. On sparse frames most differences are 0,
// so that many pixels have none about them either; rows of odd lengths run
// from odd and even addresses.
TEST(GradFg, CodesFollowThePixelRuleOnRandomFrames) {
    uint32_t v = 77;
    auto next = [&v] {
        v = v * 1103515245u + 12345u;
        return v >> 16;
    };
    // Small values most of the time, so that weak and strong edges, matched
    // and unmatched pixels all occur.
    auto sample = [&next] {
        const int32_t r = static_cast<int32_t>(next());
        return static_cast<int8_t>(r % 4 == 0 ? r >> 4 : (r >> 4) % 16 - 8);
    };
    struct Size {
        int32_t w, h;
        bool sparse;
    };
    for (const Size s :
         {Size{1, 1, false}, Size{2, 3, false}, Size{7, 5, false}, Size{13, 9, false},
          Size{5, 1, false}, Size{37, 4, true}, Size{20, 6, true}}) {
        const int32_t n = s.w * s.h;
        CodeFrame f{s.w, s.h, std::vector<int8_t>(2 * n), std::vector<int8_t>(2 * n),
                    std::vector<int8_t>(n)};
        for (int8_t &b : f.grad) b = sample();
        for (int8_t &b : f.bg) b = sample();
        for (int8_t &b : f.diff) {
            const bool zero = s.sparse ? next() % 6 != 0 : next() % 3 == 0;
            b = zero ? 0 : sample();
        }
        std::vector<int16_t> grad(n), bg(n);
        std::memcpy(grad.data(), f.grad.data(), 2 * n);
        std::memcpy(bg.data(), f.bg.data(), 2 * n);
        std::vector<uint8_t> diff(f.diff.begin(), f.diff.end());
        GRAYIMAGE2 gi{s.w, s.h, grad.data()}, bi{s.w, s.h, bg.data()};
        GRAYIMAGE di{s.w, s.h, diff.data()};
        const QRECT rects[] = {{0, 0, static_cast<int16_t>(s.w - 1), static_cast<int16_t>(s.h - 1)},
                               {-3, 1, 2, 40},
                               {1, -2, 30, 1},
                               {2, 1, 30, 40}};
        for (const GradFgParams &p : kCodeParams) {
            for (const QRECT &r : rects) {
                for (bool shake : {false, true}) {
                    std::vector<uint8_t> codes(n, 0x02);
                    GRAYIMAGE ci{s.w, s.h, codes.data()};
                    GradFgImages images{&gi, &bi, &di, &ci};
                    if (shake) {
                        BGFG_calc_skrgn_gradfg(&p, &r, &images);
                    } else {
                        BGFG_calc_region_gradfg(&p, &r, &images);
                    }
                    for (int32_t y = 0; y < s.h; ++y) {
                        for (int32_t x = 0; x < s.w; ++x) {
                            const bool inside =
                                x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
                            ASSERT_EQ(codes[y * s.w + x],
                                      inside ? f.expected(p, x, y, shake) : 0x02)
                                << s.w << "x" << s.h << " at " << x << "," << y << " edw "
                                << p.edw_factor << " shake " << shake;
                        }
                    }
                }
            }
        }
    }
}

TEST(GradFg, CountMatchesTheCodes) {
    std::vector<int16_t> grad(16), bg(16);
    int8_t *g = reinterpret_cast<int8_t *>(grad.data());
    g[0] = 12; // a new edge at pixel 0
    g[2 * 5] = 10, g[2 * 5 + 1] = 5;
    int8_t *b = reinterpret_cast<int8_t *>(bg.data());
    b[2 * 5] = 10, b[2 * 5 + 1] = 5; // unchanged at pixel 5
    GradFgParams p{80, 0, 2, 1, 1000, 1, 1, 4};
    int32_t n = -1;
    BGFG_calc_region_gradfg_i(&p, 4, 4, 4, g, b, &n);
    EXPECT_EQ(n, 1);
    BGFG_calc_region_gradfg_i(&p, 4, 0, 4, g, b, &n);
    EXPECT_EQ(n, 0);
}

TEST(Stabiliser, ScopesAreCappedAndTheSpiralCoversTheSquare) {
    Detector d(176, 144, "", "STB_SEARCH_SCOPES=(40,40)\n");
    const Stabiliser &s = target(d)->background.stats.stabiliser;
    EXPECT_EQ(s.params.search_scopes[0], 32);
    EXPECT_EQ(s.params.search_scopes[1], 32);
    EXPECT_EQ(s.params.working_range, 32);
    for (int32_t range : {1, 5}) {
        int32_t n = (2 * range + 1) * (2 * range + 1);
        std::vector<int32_t> seen(static_cast<size_t>(n), 0);
        for (int32_t k = 0; k < n; ++k) {
            QPOINT o = s.spiral[k];
            ASSERT_LE(std::abs(o.x), range);
            ASSERT_LE(std::abs(o.y), range);
            ++seen[static_cast<size_t>((o.y + range) * (2 * range + 1) + o.x + range)];
        }
        for (int32_t v : seen) EXPECT_EQ(v, 1);
    }
}

TEST(Stabiliser, FlatBackgroundHasNoValidCell) {
    Detector d(176, 144, "PROC_INTERVAL=40\n", "FAST_INIT_BGM=1\n", true);
    std::vector<uint8_t> flat(176 * 144, 90);
    for (int32_t k = 0; k < 30; ++k) d.feed(flat);
    EXPECT_EQ(target(d)->background.stats.mas.valid, 0);
    EXPECT_EQ(target(d)->background.stats.stabiliser.found, 0);
    EXPECT_EQ(d.result()->stabilised, 0);
}

} // namespace
