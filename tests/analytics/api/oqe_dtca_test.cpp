// The behaviour-analysis channel: rule translation, fixed settings, the
// mapping of engine results to public records, and the channel's life cycle.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../../analytics/api/oqe_dtca/src/oqe_dtca_scene.h"
#include "../../../analytics/api/oqe_dtca/src/oqe_dtca_transfer.h"
#include "api/captured_lines.h"
#include "oqe_dtca.h"

namespace {

// Zeroes the scene and then plants two marks in its default blocks, so that a test can tell a rule
// that starts from the default block from one that starts from zeros. The 77 must turn up in a
// translated perimeter and the angle 45 in a translated tripwire.
std::unique_ptr<DTCAVANA_PARAM> scene_with_defaults() {
    auto s = std::make_unique<DTCAVANA_PARAM>();
    std::memset(s.get(), 0, sizeof *s);
    s->defparam.perimeter.dist_min = 77; // a default value the public record has no say on
    s->defparam.tripwire.Twline[3] = {1, 0, 45, {1, 2, 3, 4}};
    return s;
}

// Gives a zeroed record with a 352 by 288 frame and no rules. A test must raise rule_count itself,
// or the rules it fills in are not looked at.
std::unique_ptr<OQE_DTCA_PARAM> public_rules() {
    auto p = std::make_unique<OQE_DTCA_PARAM>();
    std::memset(p.get(), 0, sizeof *p);
    p->dim_w = 352;
    p->dim_h = 288;
    return p;
}

// A converse rule forbids the directions within 60 degrees of its own. For 30 that is 30 - 60 =
// -30, one turn added gives 330, and 30 + 60 = 90. For INT32_MAX the upper end is INT32_MAX + 60 -
// 360 = INT32_MAX - 300, whose first sum does not fit 32 bits, so the order or the width of the
// arithmetic matters.
TEST(RuleTranslation, ConverseDirectionRangeWraps) {
    struct Case {
        int32_t direction, minimum, maximum;
    };
    // Directions far outside 0..359 take one turn and do not overflow.
    const Case cases[] = {{30, 330, 90},
                          {350, 290, 50},
                          {180, 120, 240},
                          {INT32_MAX, INT32_MAX - 420, INT32_MAX - 300},
                          {INT32_MIN, INT32_MIN + 300, INT32_MIN + 420}};
    for (const Case &c : cases) {
        auto pub = public_rules();
        pub->rule_count = 1;
        pub->rules[0].type = OQE_DTCA_CONVERSE;
        pub->rules[0].param.converse.direction = c.direction;
        auto scene = scene_with_defaults();
        oqe_dtca::translate_rules(*pub, *scene);
        const DTCAVANA_PERIMETER &r = scene->rule[0].param.perimeter;
        // The engine side carries a converse rule as a perimeter. What sets it apart is the
        // forbidden direction range, and the public rule's type is needed later to tell the two
        // kinds of event apart.
        EXPECT_EQ(scene->rule[0].type, DTCAVANA_TYPE_PERIMETER);
        EXPECT_EQ(r.constrain_direction, 1);
        EXPECT_EQ(r.direction_range.forbidden, 1);
        EXPECT_EQ(r.direction_range.minimum, c.minimum) << c.direction;
        EXPECT_EQ(r.direction_range.maximum, c.maximum) << c.direction;
        // The public rule never sets a minimum distance, so 77 can come only from the default
        // block. This fails if translation clears the block before filling it.
        EXPECT_EQ(r.dist_min, 77);
    }
}

// Mode 0 selects both classes, 1 humans alone and 2 vehicles alone. A value outside 0..2 selects
// neither; it does not fall back to both.
TEST(RuleTranslation, TypeModeSelectsHumansAndVehicles) {
    struct Case {
        int32_t mode, human, vehicle;
    };
    const Case cases[] = {{0, 1, 1}, {1, 1, 0}, {2, 0, 1}, {3, 0, 0}, {-1, 0, 0}};
    for (const Case &c : cases) {
        auto pub = public_rules();
        pub->rule_count = 1;
        pub->rules[0].type = OQE_DTCA_PERIMETER;
        pub->rules[0].param.perimeter.type_mode = c.mode;
        auto scene = scene_with_defaults();
        oqe_dtca::translate_rules(*pub, *scene);
        EXPECT_EQ(scene->rule[0].param.perimeter.type_human, c.human) << c.mode;
        EXPECT_EQ(scene->rule[0].param.perimeter.type_vehicle, c.vehicle) << c.mode;
        // The engine block's own mode is 1 whatever type_mode holds, even for the modes that
        // select no class.
        EXPECT_EQ(scene->rule[0].param.perimeter.mode, 1);
    }
}

// The slots must stay aligned because the engine reports an event by rule index, and
// transfer_result looks up the public rule at that same index. Closing the gap left by an unknown
// type would assign later events to the wrong rule.
TEST(RuleTranslation, UnknownTypeKeepsItsSlotAndTimesBecomeMilliseconds) {
    auto pub = public_rules();
    pub->rule_count = 3;
    std::strcpy(pub->rules[0].name, "gate");
    pub->rules[0].type = 4; // not a public type
    pub->rules[0].enable = 1;
    pub->rules[1].type = OQE_DTCA_LOITER;
    pub->rules[1].param.loiter.time_min = 7;
    pub->rules[1].param.loiter.region.count = 99; // beyond the polygon's 32 points
    pub->rules[2].type = OQE_DTCA_TRIPWIRE;
    pub->rules[2].param.tripwire = {1, 90, {10, 20, 30, 40}, 0, 0, 0, 1, 1000};
    auto scene = scene_with_defaults();
    // Slot 5 lies beyond the three public rules. Unless translation switches it off, a rule of the
    // default scene would run beside the caller's.
    scene->rule[5].enable = 1; // left on by the default scene
    oqe_dtca::translate_rules(*pub, *scene);
    EXPECT_EQ(scene->rule_count, 3);
    EXPECT_STREQ(scene->rule[0].name, "gate");
    EXPECT_EQ(scene->rule[0].type, 0);
    // Name and enable flag are copied whatever the type is. It is the type 0 that marks the slot
    // as holding no known rule.
    EXPECT_EQ(scene->rule[0].enable, 1u);
    EXPECT_EQ(scene->rule[1].type, DTCAVANA_TYPE_LOITER);
    // Public times are in seconds and the engine's are in milliseconds: 7 becomes 7 x 1000 = 7000.
    EXPECT_EQ(scene->rule[1].param.loiter.time_min, 7000);
    EXPECT_EQ(scene->rule[1].param.loiter.region.count, 32);
    const DTCAVANA_TRIPWIRE &tw = scene->rule[2].param.tripwire;
    EXPECT_EQ(scene->rule[2].type, DTCAVANA_TYPE_TRIPWIRE);
    EXPECT_EQ(tw.Twline[0].valid, 1);
    EXPECT_EQ(tw.Twline[0].angle, 90);
    EXPECT_EQ(tw.Twline[0].line.xe, 30);
    EXPECT_EQ(tw.Twline[3].angle, 45); // the other lines keep the default block's
    EXPECT_EQ(scene->rule[5].enable, 0u);
}

// The product of seconds and 1000 has to be formed in more than 32 bits, or limited beforehand.
// 3000000 s would be 3000000000 ms, above the limit of 2147483647, and a wrapped value would turn
// a long time into a negative one. The negative case checks the lower end.
TEST(RuleTranslation, TimesBeyondTheRangeSaturate) {
    auto pub = public_rules();
    pub->rule_count = 2;
    pub->rules[0].type = OQE_DTCA_LOITER;
    pub->rules[0].param.loiter.time_min = 3000000; // 3e9 ms
    pub->rules[1].type = OQE_DTCA_MTRIPWIRE;
    pub->rules[1].param.mtripwire.time_max = -3000000;
    auto scene = scene_with_defaults();
    oqe_dtca::translate_rules(*pub, *scene);
    EXPECT_EQ(scene->rule[0].param.loiter.time_min, INT32_MAX);
    EXPECT_EQ(scene->rule[1].param.mtripwire.Twline[0].time_max, INT32_MIN);
}

// The scene has 32 rule slots, so a count of 1000 taken as given would make the loop run past both
// rule arrays.
TEST(RuleTranslation, RuleCountIsClampedToTheSlots) {
    auto pub = public_rules();
    pub->rule_count = 1000;
    auto scene = scene_with_defaults();
    oqe_dtca::translate_rules(*pub, *scene);
    EXPECT_EQ(scene->rule_count, 32);
}

// Each row gives the two inputs, then the six values expected in the scene. The checks after the
// six hold for every row, so they cover settings that depend on neither input.
TEST(FixedSettings, SceneModeAndSensitivitySelectThePreset) {
    struct Case {
        int32_t scene_mode, sensitivity;
        int32_t possible_type, dynamic_bg, valid_ratio, dis1_ratio, max_distance, init_min_time;
    };
    // Scene mode 7 shows that the mode is judged separately for two groups of settings. Its
    // possible_type 1 and dynamic_bg 0 equal those of mode 1, while its tracker figures 80, 2, 20
    // and 1000 equal those of the mode 0 row with sensitivity 2.
    const Case cases[] =
        {
            {0, 0, 0, 3, 50, 0, 10, 500},   {0, 2, 0, 3, 80, 2, 20, 1000},
            {1, 1, 1, 0, 80, 1, 10, 500},   {1, 0, 1, 0, 50, 0, 5, 0},
            {7, -1, 1, 0, 80, 2, 20, 1000}, // as scene mode 0, sensitivity 1
        };
    for (const Case &c : cases) {
        auto pub = public_rules();
        pub->scene_mode = c.scene_mode;
        pub->sensitivity = c.sensitivity;
        // Stabilisation is asked for here, yet image_stable.enable is expected to be 0 below: the
        // request is not passed on to the engine.
        pub->do_istab = 1;
        auto scene = scene_with_defaults();
        // Set before the call to show that the presets overwrite single tracker fields and leave
        // the rest of the block alone.
        scene->advance.tracker.merge_dregion = 5;
        oqe_dtca::apply_fixed_settings(*pub, *scene);
        EXPECT_EQ(scene->tgttype.possible_type, c.possible_type) << c.scene_mode;
        EXPECT_EQ(scene->bgfg.advance.detector.dynamic_bg, c.dynamic_bg) << c.scene_mode;
        EXPECT_EQ(scene->advance.tracker.stable_valid_ratio, c.valid_ratio) << c.scene_mode;
        EXPECT_EQ(scene->advance.tracker.stable_dis1_ratio, c.dis1_ratio) << c.scene_mode;
        EXPECT_EQ(scene->advance.tracker.stable_max_distance, c.max_distance) << c.scene_mode;
        EXPECT_EQ(scene->advance.tracker.init_min_time, c.init_min_time) << c.scene_mode;
        EXPECT_EQ(scene->advance.tracker.merge_dregion, 5);
        EXPECT_EQ(scene->bgfg.image_stable.enable, 0);
        EXPECT_EQ(scene->bgfg.video_except.enable, 1);
        EXPECT_EQ(scene->tgtout.max_static_time, 20000);
        EXPECT_EQ(scene->bgfg.advance.detector.Tinit_del, 15000);
    }
}

// A result as the engine would report it, built by hand.
struct EngineResult {
    std::unique_ptr<VARESULT> res = std::make_unique<VARESULT>();
    EngineResult() { std::memset(res.get(), 0, sizeof *res); }
    // Appends one event at the current count. The count has already gone up when event_id is
    // formed, so the first event gets 101 and the second 102. The array's size is not checked, so
    // a test must not add more events than it holds.
    void event(int32_t code, int32_t phase, int32_t rule, uint32_t target) {
        VAEVENT &e = res->events.event[res->events.count++];
        e.code = code;
        e.event_id = 100 + static_cast<uint32_t>(res->events.count);
        e.phase = phase;
        e.rule_index = rule;
        e.info.target.target_id = target;
    }
};

// One engine code can stand for two public ones: 0x2201 becomes 1000 on a perimeter rule and 1003
// on a converse rule, since both run as perimeters. An event whose code does not suit its rule's
// type is dropped.
TEST(Transfer, EventsMapByTheTypeOfTheirPublicRule) {
    auto pub = public_rules();
    pub->rule_count = 5;
    const int32_t types[] = {OQE_DTCA_PERIMETER, OQE_DTCA_CONVERSE, OQE_DTCA_LOITER,
                             OQE_DTCA_TRIPWIRE, OQE_DTCA_MTRIPWIRE};
    for (int i = 0; i < 5; ++i) pub->rules[i].type = types[i];
    EngineResult e;
    e.event(0x2201, 1, 0, 7); // perimeter on a perimeter rule
    e.event(0x2201, 2, 1, 8); // perimeter on a converse rule
    e.event(0x2201, 1, 2, 9); // perimeter on a loiter rule: dropped
    e.event(0x2205, 1, 2, 9); // loiter on a loiter rule
    e.event(0x2203, 1, 3, 3);
    e.event(0x2204, 1, 4, 4);
    e.event(0x2203, 1, 4, 4); // tripwire on a double-tripwire rule: dropped
    e.event(0x2203, 1, 9, 4); // beyond the rule count: dropped
    auto out = std::make_unique<OQE_RESULT>();
    oqe_dtca::transfer_result(*e.res, *pub, *out);
    // Dropped events leave no gaps. The third engine event is dropped, so the fourth one, the
    // loitering, becomes entry 2 with code 1001.
    const int32_t want[] = {1000, 1003, 1001, 1004, 1005};
    ASSERT_EQ(out->event_count, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out->events[i].code, want[i]) << i;
    EXPECT_EQ(out->events[1].state, 2u);
    EXPECT_EQ(out->events[1].rule, 1);
    EXPECT_EQ(out->events[1].target_id, 8u);
    // The engine's own id is carried over, 100 + 2 for the second event. It is not renumbered by
    // output position.
    EXPECT_EQ(out->events[1].id, 102u);
}

// Exceptions concern the picture and not a rule, so they pass although the public record has no
// rules at all. The rule index 3 is copied unchecked, while the target id 55 is replaced by 0. An
// engine kind without a public counterpart, such as 7, is still reported, with kind 0.
TEST(Transfer, VideoExceptionsCarryTheirKind) {
    struct Case {
        int32_t engine_kind, kind;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {5, 3}, {6, 4}, {9, 5}, {7, 0}};
    auto pub = public_rules();
    EngineResult e;
    for (const Case &c : cases) {
        e.event(0x2011, 2, 3, 55);
        VAEVENT &v = e.res->events.event[e.res->events.count - 1];
        v.info.except.kind = c.engine_kind;
        // A different value for each event, 45 for kind 5 for example, shows that value and kind
        // stay together.
        v.info.except.value = 40 + c.engine_kind;
    }
    auto out = std::make_unique<OQE_RESULT>();
    oqe_dtca::transfer_result(*e.res, *pub, *out);
    ASSERT_EQ(out->event_count, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out->events[i].code, 2001);
        EXPECT_EQ(out->events[i].state, 2u);
        EXPECT_EQ(out->events[i].rule, 3);
        EXPECT_EQ(out->events[i].target_id, 0u);
        EXPECT_EQ(out->events[i].data[0], cases[i].kind) << cases[i].engine_kind;
        EXPECT_EQ(out->events[i].data[1], 40 + cases[i].engine_kind);
    }
}

TEST(Transfer, TargetsFieldByField) {
    EngineResult e;
    e.res->targets.count = 1;
    VATARGET &t = e.res->targets.target[0];
    t.target_id = 12;
    t.class_type = 2;
    t.point = {50, 60};
    t.rect = {40, 50, 60, 70};
    // Size and real area differ on purpose, so that swapping the two fields would fail the test.
    t.size = 950;
    t.actual_area = 800;
    t.direction = 270;
    t.actual_speed = 1000; // 1000 × 3600 / 100000 = 36
    // A decoy: the public speed must come from actual_speed, giving 36, and not from this field.
    t.speed = 5;
    t.traject_count = 2;
    t.traject[1] = {48, 58};
    auto out = std::make_unique<OQE_RESULT>();
    out->targets[1].id = 999; // beyond the count: left as it was
    oqe_dtca::transfer_result(*e.res, *public_rules(), *out);
    ASSERT_EQ(out->target_count, 1);
    const OQE_TARGET &o = out->targets[0];
    EXPECT_EQ(o.id, 12u);
    EXPECT_EQ(o.class_type, 2u);
    EXPECT_EQ(o.center.y, 60);
    EXPECT_EQ(o.rect.right, 60);
    EXPECT_EQ(o.size, 950u);
    EXPECT_EQ(o.area, 800u);
    EXPECT_EQ(o.direction, 270);
    EXPECT_FLOAT_EQ(o.speed, 36.0f);
    EXPECT_EQ(o.traject_count, 2);
    EXPECT_EQ(o.traject[1].x, 48);
    EXPECT_EQ(out->targets[1].id, 999u);
}

// Fills the parameters from the library's own default text, so a test changes just what it is
// about. The check is an EXPECT because the ASSERT macros return without a value and cannot be
// used in a function that returns one.
std::unique_ptr<OQE_DTCA_INIT_PARAM> default_init(int32_t w, int32_t h) {
    auto init = std::make_unique<OQE_DTCA_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    init->width = w;
    init->height = h;
    EXPECT_EQ(OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &init->param), 1);
    return init;
}

TEST(Channel, RunsFramesAndRefusesBadArguments) {
    constexpr int32_t kW = 176, kH = 144;
    auto init = default_init(kW, kH);
    OQE_DTCA_HANDLE *h = OQE_DTCA_Init(init.get(), nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(OQE_DTCA_GetLastError(h), 0);
    std::vector<uint8_t> grey(kW * kH, 100);
    OQE_IMAGE img{0, kW, kH, {grey.data(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    for (uint32_t t = 1; t <= 10; ++t) {
        // Both 1 and 2 count as success here; 0 is the answer to a refused call.
        const int32_t status = OQE_DTCA_Process(h, &img, t, out.get());
        EXPECT_TRUE(status == 1 || status == 2) << t;
        EXPECT_EQ(out->target_count, 0); // a still scene has no targets
    }
    // Half the width the channel was opened with. A frame must match the size given to Init, and a
    // mismatch is refused before it can be read as a larger picture.
    OQE_IMAGE small{0, kW / 2, kH, {grey.data(), nullptr, nullptr}};
    EXPECT_EQ(OQE_DTCA_Process(h, &small, 11, out.get()), 0);
    EXPECT_EQ(OQE_DTCA_Process(h, nullptr, 11, out.get()), 0);
    EXPECT_EQ(OQE_DTCA_Process(h, &img, 11, nullptr), 0);
    EXPECT_EQ(OQE_DTCA_Process(nullptr, &img, 11, out.get()), 0);
    // The refused calls above must leave the channel intact, so that it still closes normally.
    EXPECT_EQ(OQE_DTCA_UnInit(h, out.get()), 1);
    EXPECT_EQ(OQE_DTCA_UnInit(nullptr, out.get()), 0);
}

TEST(Channel, InitRefusesSizesWithoutAMemoryClass) {
    // One column more than 352 is enough for a refusal. The temporary that owns the record lives
    // until the end of the statement, so the pointer stays valid during the call.
    EXPECT_EQ(OQE_DTCA_Init(default_init(353, 288).get(), nullptr), nullptr);
    EXPECT_EQ(OQE_DTCA_Init(nullptr, nullptr), nullptr);
}

// The engine would run its built-in full-frame perimeter in place of a
// scene it cannot read back: the channel is refused instead. A name in
// UTF-8 is carried.
TEST(Channel, InitRefusesARuleTheEngineCannotRead) {
    auto init = default_init(176, 144);
    init->param.rules[0].type = OQE_DTCA_TRIPWIRE;
    // The tripwire is a copy of the default one, so the name is the only thing that can cause the
    // refusal.
    init->param.rules[0].param.tripwire = init->param.defparam.tripwire;
    std::strcpy(init->param.rules[0].name, "\xB0\xE8\xCF\xDF"); // "tripwire" in GB2312
    EXPECT_EQ(OQE_DTCA_Init(init.get(), nullptr), nullptr);
    // The same record is used again with nothing but the name changed, which pins the earlier
    // refusal on the bytes of the name.
    std::strcpy(init->param.rules[0].name, "\xE7\xBB\x8A\xE7\xBA\xBF"); // in UTF-8
    OQE_DTCA_HANDLE *h = OQE_DTCA_Init(init.get(), nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(OQE_DTCA_UnInit(h, nullptr), 1);
}

// Init has to limit the line count itself: 50 taken as given would read far past the eight lines.
// The channel opens all the same, so an excessive count is no reason to refuse.
TEST(Channel, TakesACalibration) {
    auto init = default_init(176, 144);
    OQE_CLBR_PARAM calib{};
    ASSERT_EQ(OQE_CLBR_ParseParamString(OQE_CLBR_GetParamString(), &calib), 1);
    calib.line_count = 50; // beyond the eight lines
    OQE_DTCA_HANDLE *h = OQE_DTCA_Init(init.get(), &calib);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(OQE_DTCA_UnInit(h, nullptr), 1);
}

// What the header says the channel prints: nothing until UnInit, then the
// four closing lines of the engine's and its detector's memory managers.
TEST(Channel, PrintsOnlyTheMemoryManagersClosingLines) {
    auto init = default_init(176, 144);
    std::vector<uint8_t> grey(176 * 144, 100);
    OQE_IMAGE img{0, 176, 144, {grey.data(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    // Capturing starts before Init so that output from opening the channel would be noticed as
    // well.
    testing::internal::CaptureStdout();
    OQE_DTCA_HANDLE *h = OQE_DTCA_Init(init.get(), nullptr);
    ASSERT_NE(h, nullptr);
    for (uint32_t t = 1; t <= 5; ++t) OQE_DTCA_Process(h, &img, t, out.get());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Fetching the captured text ends the capture, so a second one is started for the closing
    // lines alone.
    testing::internal::CaptureStdout();
    OQE_DTCA_UnInit(h, out.get());
    bool all = false;
    EXPECT_EQ(
        oqetest::lines_starting(testing::internal::GetCapturedStdout(), "max used mem is (", &all),
        4);
    EXPECT_TRUE(all);
}

TEST(Channel, VersionAndName) {
    char buf[32];
    // The filler shows how far each call writes. The version has 22 characters and its terminator
    // goes to index 22, so index 23 must still hold the filler.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(OQE_DTCA_GetAlgoVersion(buf), 1);
    EXPECT_STREQ(buf, "1.1.1600.ALG_MODU.0723");
    EXPECT_EQ(buf[23], 'x'); // 23 bytes with the terminator
    EXPECT_EQ(OQE_DTCA_GetAlgoName(buf), 1);
    EXPECT_STREQ(buf, "MODU");
    EXPECT_EQ(OQE_TCNT_GetAlgoVersion(buf), 1);
    EXPECT_STREQ(buf, "1.1.1600.ALG_TCNT.0723");
}

} // namespace
