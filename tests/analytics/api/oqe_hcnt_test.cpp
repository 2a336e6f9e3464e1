// The head-counting channel: rule and tuning translation, resizing, the
// mapping of engine results to public records, and the channel's life cycle.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../../analytics/api/oqe_hcnt/src/oqe_hcnt_resize.h"
#include "../../../analytics/api/oqe_hcnt/src/oqe_hcnt_scene.h"
#include "../../../analytics/api/oqe_hcnt/src/oqe_hcnt_transfer.h"
#include "api/captured_lines.h"
#include "oqe_hcnt.h"

namespace {

// Checks the channel from its parts up to the whole. Rules, tuning values and resizing are tried
// alone against hand-worked numbers, then engine results built in memory are passed through the
// transfer into public records. The last group opens real channels, feeds them plain grey frames
// and closes them again. Records are zeroed on the heap and filled only where a case needs it, and
// several outputs are first filled with a pattern so that an untouched field can be told from a
// written one.
std::unique_ptr<OQE_HCNT_PARAM> public_rules() {
    auto p = std::make_unique<OQE_HCNT_PARAM>();
    std::memset(p.get(), 0, sizeof *p);
    p->dim_w = 352;
    p->dim_h = 288;
    return p;
}

// Plants two marks for the rule translation. The angle 45 in the default block has to turn up in a
// translated tripwire rule, and the enabled sixth rule has to be switched off when fewer public
// rules exist.
std::unique_ptr<HCNTVANA_PARAM> scene_with_defaults() {
    auto s = std::make_unique<HCNTVANA_PARAM>();
    std::memset(s.get(), 0, sizeof *s);
    s->defparam.tripwire.twline[2] = {1, 1, 45, {1, 2, 3, 4}};
    s->rule[5].enable = 1; // a rule of the default scene beyond the public ones
    return s;
}

TEST(CountingLine, TwoDirectionsAcrossTheLine) {
    struct Case {
        QCV_LINE cut;
        int32_t first, second;
    };
    // With y growing downwards, the first angle is the line's own direction plus 90 and the second
    // is its opposite. The line to the right has direction 0, giving 90 and 270; the one pointing
    // down has 90, giving 180 and 0; the diagonal has 45, giving 135 and 315.
    const Case cases[] = {{{0, 144, 351, 144}, 90, 270},
                          {{10, 10, 10, 100}, 180, 0},
                          {{351, 144, 0, 144}, 270, 90},
                          {{0, 0, 10, 10}, 135, 315}};
    // Swapping the end points of a line swaps the two angles, as the first and third cases show.
    for (const Case &c : cases) {
        const oqe_hcnt::LineAngles a = oqe_hcnt::counting_angles(c.cut);
        EXPECT_EQ(a.first, c.first) << c.cut.xe << "," << c.cut.ye;
        EXPECT_EQ(a.second, c.second) << c.cut.xe << "," << c.cut.ye;
    }
}

TEST(RuleTranslation, HumancountBecomesTwoOneWayLines) {
    auto pub = public_rules();
    pub->rule_count = 3;
    pub->rules[0] = {"door", 1, 2, OQE_HCNT_HUMANCOUNT, {}};
    pub->rules[0].param.cutline = {0, 144, 351, 144};
    pub->rules[1] = {"zone", 1, 3, OQE_HCNT_PERIMETER, {}};
    pub->rules[1].param.region.count = 40; // more points than a polygon holds
    // A type that is neither counting nor perimeter. It keeps its place with type 0, so the rule
    // numbers of the engine and the public record stay equal, which the events rely on.
    pub->rules[2] = {"odd", 1, 1, 7, {}};
    auto scene = scene_with_defaults();
    oqe_hcnt::translate_rules(*pub, *scene);
    ASSERT_EQ(scene->rule_count, 3);
    const HCNTVANA_RULE &door = scene->rule[0];
    EXPECT_STREQ(door.name, "door");
    EXPECT_EQ(door.type, HCNTVANA_TYPE_TRIPWIRE);
    EXPECT_EQ(door.level, 2u);
    // The counting rule takes two entries with the same line, each valid for one direction only.
    // The third entry is left as the default block had it.
    const HCNTVANA_TWLINE &down = door.param.tripwire.twline[0];
    const HCNTVANA_TWLINE &up = door.param.tripwire.twline[1];
    EXPECT_EQ(down.valid, 1);
    EXPECT_EQ(down.bidir, 0);
    EXPECT_EQ(down.angle, 90);
    EXPECT_EQ(up.angle, 270);
    EXPECT_EQ(up.line.xe, 351);
    EXPECT_EQ(door.param.tripwire.twline[2].angle, 45); // the default block's
    EXPECT_EQ(scene->rule[1].type, HCNTVANA_TYPE_PERIMETER);
    EXPECT_EQ(scene->rule[1].param.perimeter.region.count, QCV_POLYGON_MAX_POINTS);
    EXPECT_EQ(scene->rule[2].type, 0);
    EXPECT_EQ(scene->rule[5].enable, 0u);

    // The same scene is translated a second time, now with a count far above the table; it is cut
    // to HCNTVANA_MAX_RULES.
    pub->rule_count = 99;
    oqe_hcnt::translate_rules(*pub, *scene);
    EXPECT_EQ(scene->rule_count, HCNTVANA_MAX_RULES);
}

TEST(AdvanceTranslation, OffKeepsTheEngineDefaults) {
    auto pub = public_rules();
    pub->advance.enable = 0;
    pub->advance.edge_thld = 33;
    pub->advance.sensi_mtrend = 2;
    pub->advance.only_one_time = 1;
    HCNTVANA_ADVANCE adv{};
    // Starts at 1 so that the 0 expected below must have been written. The two marks differ from
    // the public 33 and 1, so a copied value would show.
    adv.enable = 1;
    adv.detector.edge_thld_l = -1000000;
    adv.analyst.tripwire_only_one = -1000000;
    oqe_hcnt::translate_advance(pub->advance, adv);
    EXPECT_EQ(adv.enable, 0);
    EXPECT_EQ(adv.detector.edge_thld_l, -1000000);
    EXPECT_EQ(adv.analyst.tripwire_only_one, -1000000);
    // The tracker preset is held back too, although sensi_mtrend asks for one.
    EXPECT_EQ(adv.tracker.init_min_frmcnt, 0);
}

TEST(AdvanceTranslation, OnCopiesValuesAndSelectsTheTrackerPreset) {
    struct Case {
        int32_t sensi;
        float coef_high;
        int32_t frmcnt, min_time, valid_ratio, hconf;
    };
    // Values outside 0 to 2 get the same preset as 1, as the rows for 5 and -1 show. Only the
    // preset for 0 lowers the high matching coefficient to 0.6.
    const Case cases[] = {{0, 0.6f, 3, 0, 60, 2},
                          {1, 0.8f, 4, 500, 80, 4},
                          {2, 0.8f, 8, 1000, 80, 8},
                          {5, 0.8f, 4, 500, 80, 4},
                          {-1, 0.8f, 4, 500, 80, 4}};
    for (const Case &c : cases) {
        auto pub = public_rules();
        pub->advance.enable = 1;
        pub->advance.proc_interval = 120;
        pub->advance.edge_thld = 33;
        pub->advance.head_radevi = 0.25f;
        pub->advance.only_one_time = 1;
        pub->advance.sensi_mtrend = c.sensi;
        std::strcpy(pub->advance.c4mdl_path_lin, "/models/lin.bin");
        HCNTVANA_ADVANCE adv{};
        oqe_hcnt::translate_advance(pub->advance, adv);
        EXPECT_EQ(adv.enable, 1);
        EXPECT_EQ(adv.proc_interval, 120);
        EXPECT_EQ(adv.detector.edge_thld_l, 33);
        // The public record has a single edge threshold, which sets both the low and the high one
        // of the engine.
        EXPECT_EQ(adv.detector.edge_thld_h, 33);
        EXPECT_EQ(adv.detector.head_radevi, 0.25f);
        EXPECT_STREQ(adv.detector.c4mdl_path_lin, "/models/lin.bin");
        EXPECT_EQ(adv.analyst.tripwire_only_one, 1);
        EXPECT_EQ(adv.tracker.min_match_coef_low, 0.6f) << c.sensi;
        EXPECT_EQ(adv.tracker.min_match_coef_high, c.coef_high) << c.sensi;
        EXPECT_EQ(adv.tracker.init_min_frmcnt, c.frmcnt) << c.sensi;
        EXPECT_EQ(adv.tracker.init_min_time, c.min_time) << c.sensi;
        EXPECT_EQ(adv.tracker.stable_valid_ratio, c.valid_ratio) << c.sensi;
        EXPECT_EQ(adv.tracker.stable_hconf_frmcnt, c.hconf) << c.sensi;
        // These three values do not depend on the sensitivity; they are the same for all the
        // cases.
        EXPECT_EQ(adv.tracker.stable_shape_ratio, 50);
        EXPECT_EQ(adv.tracker.stable_min_distance, 10);
        EXPECT_EQ(adv.tracker.stable_max_distance, 50);
    }
}

TEST(Resize, HalvingTakesEverySecondPixel) {
    oqe_hcnt::ResizeAxis cols, rows;
    // 704 / 352 and 576 / 288 are exactly 2, so each source position is a whole number and nothing
    // is blended.
    oqe_hcnt::build_axis(704, 352, cols);
    oqe_hcnt::build_axis(576, 288, rows);
    for (int32_t x = 0; x < 352; ++x) {
        ASSERT_EQ(cols.index[x], 2 * x);
        ASSERT_EQ(cols.weight[x], 0u);
    }
    std::vector<uint8_t> src(704 * 576);
    // Neighbours in a row differ by 7 and neighbours in a column by 65 (704 * 7 + 1 modulo 256),
    // so reading one pixel or one row off gives another value.
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint8_t>(i * 7 + i / 704);
    std::vector<uint8_t> dst(352 * 288);
    oqe_hcnt::resize_plane(src.data(), 704, cols, rows, dst.data(), 352, 288);
    for (int32_t y = 0; y < 288; y += 37) {
        for (int32_t x = 0; x < 352; x += 13) {
            ASSERT_EQ(dst[y * 352 + x], src[(2 * y) * 704 + 2 * x]) << x << "," << y;
        }
    }
}

TEST(Resize, WeightsRoundingAndTheLastIndex) {
    // 4 x 2 to 3 x 2: column weights 0, 21845, 43691; the last row index is
    // held at 0 with the full weight of row 1.
    const uint8_t src[8] = {0, 100, 200, 250, 50, 150, 250, 255};
    oqe_hcnt::ResizeAxis cols, rows;
    oqe_hcnt::build_axis(4, 3, cols);
    oqe_hcnt::build_axis(2, 2, rows);
    EXPECT_EQ(cols.weight[1], 21845u);
    // Weights are fractions of 65536 rounded to the nearest: column 2 lies at 8/3, and two thirds
    // of 65536 is 43690.67.
    EXPECT_EQ(cols.weight[2], 43691u);
    EXPECT_EQ(rows.index[1], 0);
    // Holding the index at 0 keeps the second row of the blend, index + 1, inside the plane. The
    // full weight of 65536 needs more than 16 bits.
    EXPECT_EQ(rows.weight[1], 65536u);
    uint8_t dst[6] = {};
    oqe_hcnt::resize_plane(src, 4, cols, rows, dst, 3, 2);
    // Column 1 lies at 4/3: 100 + 100 / 3 = 133.3, so 133. Column 2 lies at 8/3: 200 + 50 * 2 / 3
    // = 233.3, so 233. The second row comes out as 50, 183 and 253 in the same way.
    const uint8_t expected[6] = {0, 133, 233, 50, 183, 253};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(dst[i], expected[i]) << i;
}

std::unique_ptr<VARESULT> engine_result() {
    auto r = std::make_unique<VARESULT>();
    std::memset(r.get(), 0, sizeof *r);
    return r;
}

// The count is raised before the id is built, so the first event gets 0x90000011 and the second
// 0x90000012. The reference points into the result itself, which lets the caller add the payload
// afterwards.
VAEVENT &add_event(VARESULT &r, int32_t code, int32_t phase, int32_t rule) {
    VAEVENT &e = r.events.event[r.events.count++];
    e.code = code;
    e.event_id = 0x90000010u + static_cast<uint32_t>(r.events.count);
    e.phase = phase;
    e.rule_index = rule;
    e.info.target.target_id = 0x90000003u;
    return e;
}

// An event is kept only if its code fits the type of the rule it names. Of the seven put in, the
// first, second and sixth pass, and they are packed without gaps.
TEST(Transfer, EventsMapByCodeRuleTypeAndState) {
    auto pub = public_rules();
    pub->rule_count = 2;
    pub->rules[0].type = OQE_HCNT_PERIMETER;
    pub->rules[1].type = OQE_HCNT_HUMANCOUNT;
    auto res = engine_result();
    add_event(*res, 0x2201, VAEVENT_BEGIN, 0);
    VAEVENT &cross = add_event(*res, 0x2203, VAEVENT_BEGIN, 1);
    const int32_t angle = 270;
    const QCV_LINE line{0, 144, 351, 144};
    // The crossing angle lies at byte 36 of the engine's event and the line at byte 40. Both are
    // written by offset, since the transfer has to find them there.
    std::memcpy(reinterpret_cast<uint8_t *>(&cross) + 36, &angle, 4);
    std::memcpy(reinterpret_cast<uint8_t *>(&cross) + 40, &line, 8);
    add_event(*res, 0x2203, VAEVENT_END, 1);   // crossing ends: nothing
    add_event(*res, 0x2203, VAEVENT_BEGIN, 0); // tripwire on a perimeter rule: nothing
    add_event(*res, 0x2201, VAEVENT_END, 1);   // perimeter on a counting rule: nothing
    add_event(*res, 0x2201, VAEVENT_END, 0);
    add_event(*res, 0x2203, VAEVENT_END, 1); // dropped after the last one kept
    auto out = std::make_unique<OQE_RESULT>();
    // The pattern makes a write beyond the last kept event visible, even if that write were only
    // zeros.
    std::memset(out->events, 0x5A, sizeof out->events);
    oqe_hcnt::transfer_result(*res, *pub, oqe_hcnt::frame_scale(352, 288, 352, 288), *out);
    ASSERT_EQ(out->event_count, 3);
    // The dropped events did not touch the entry beyond the count.
    OQE_EVENT untouched;
    std::memset(&untouched, 0x5A, sizeof untouched);
    EXPECT_EQ(std::memcmp(&out->events[3], &untouched, sizeof untouched), 0);
    EXPECT_EQ(out->events[0].code, OQE_EVENT_PERIMETER);
    // A perimeter event keeps its phase, 1 for the begin and 2 for the end further down. A
    // crossing has no duration and is reported with state 0.
    EXPECT_EQ(out->events[0].state, 1u);
    EXPECT_EQ(out->events[0].target_id, 0x90000003u);
    const OQE_EVENT &c = out->events[1];
    EXPECT_EQ(c.code, OQE_EVENT_LINE_CROSS);
    EXPECT_EQ(c.state, 0u);
    EXPECT_EQ(c.rule, 1);
    EXPECT_EQ(c.id, 0x90000012u);
    QCV_LINE got{};
    // The first two payload words carry the line's four 16-bit coordinates unchanged, as both
    // frames have the same size here.
    std::memcpy(&got, &c.data[0], 8);
    EXPECT_EQ(got.xe, 351);
    EXPECT_EQ(got.ye, 144);
    int16_t packed[2] = {};
    std::memcpy(packed, &c.data[2], 4);
    EXPECT_EQ(packed[0], 270);
    EXPECT_EQ(packed[1], 1);
    EXPECT_EQ(out->events[2].state, 2u);
}

TEST(Transfer, TargetsAreScaledBackToTheFrame) {
    auto pub = public_rules();
    auto res = engine_result();
    res->targets.count = 1;
    VATARGET &t = res->targets.target[0];
    t.target_id = 0x90000001u;
    t.point = {100, 50};
    t.rect = {90, 40, 110, 60};
    t.size = 400;
    t.actual_area = 7;
    t.traject_count = 2;
    t.traject[0] = {100, 50};
    t.traject[1] = {99, 45};
    auto out = std::make_unique<OQE_RESULT>();
    // The frame is twice the engine's size in both directions. Coordinates double, so x 99 becomes
    // 198, while the size is an area and grows by 2 * 2, from 400 to 1600.
    oqe_hcnt::transfer_result(*res, *pub, oqe_hcnt::frame_scale(704, 576, 352, 288), *out);
    ASSERT_EQ(out->target_count, 1);
    const OQE_TARGET &o = out->targets[0];
    EXPECT_EQ(o.center.x, 200);
    EXPECT_EQ(o.center.y, 100);
    EXPECT_EQ(o.size, 1600u);
    EXPECT_EQ(o.area, 7u); // not scaled
    EXPECT_EQ(o.rect.right, 220);
    EXPECT_EQ(o.rect.bottom, 120);
    EXPECT_EQ(o.traject[1].x, 198);
    EXPECT_EQ(o.traject[1].y, 90);
    // Only the height differs: only y is scaled.
    oqe_hcnt::transfer_result(*res, *pub, oqe_hcnt::frame_scale(352, 432, 352, 288), *out);
    EXPECT_EQ(out->targets[0].center.x, 100);
    // 432 / 288 is 1.5: y 50 becomes 75, and the size grows by that one factor, from 400 to 600.
    EXPECT_EQ(out->targets[0].center.y, 75);
    EXPECT_EQ(out->targets[0].size, 600u);
}

// Builds a record with one counting rule whose line runs across the middle of the frame. The
// coordinates are cast because a braced list does not accept a narrowing from 32 to 16 bits.
std::unique_ptr<OQE_HCNT_INIT_PARAM> init_record(int32_t w, int32_t h) {
    auto p = std::make_unique<OQE_HCNT_INIT_PARAM>();
    std::memset(p.get(), 0, sizeof *p);
    p->width = w;
    p->height = h;
    p->param.dim_w = w;
    p->param.dim_h = h;
    p->param.rule_count = 1;
    p->param.rules[0] = {"door", 1, 1, OQE_HCNT_HUMANCOUNT, {}};
    p->param.rules[0].param.cutline = {0, static_cast<int16_t>(h / 2), static_cast<int16_t>(w - 1),
                                       static_cast<int16_t>(h / 2)};
    return p;
}

TEST(Channel, InitRefusesWhatItCannotRun) {
    EXPECT_EQ(OQE_HCNT_Init(nullptr, nullptr), nullptr);
    // An odd width, an empty frame, a single pixel and a negative width; each has to be refused at
    // opening, before any frame is seen.
    const int32_t sizes[][2] = {{351, 288}, {0, 0}, {1, 1}, {-176, 144}};
    for (const auto &s : sizes) {
        auto init = init_record(s[0], s[1]);
        EXPECT_EQ(OQE_HCNT_Init(init.get(), nullptr), nullptr) << s[0] << "x" << s[1];
    }
}

// A scene the engine cannot read back would leave it on its built-in rules:
// the channel is refused instead. A name in UTF-8 is carried.
TEST(Channel, InitRefusesARuleTheEngineCannotRead) {
    auto init = init_record(176, 144);
    // In UTF-8 the byte C3 must be followed by one from 80 to BF, and C5 is not, so the name
    // cannot be read as UTF-8.
    std::strcpy(init->param.rules[0].name, "\xC3\xC5"); // "door" in GB2312
    EXPECT_EQ(OQE_HCNT_Init(init.get(), nullptr), nullptr);
    std::strcpy(init->param.rules[0].name, "\xE9\x97\xA8"); // the same in UTF-8
    OQE_HCNT_HANDLE *h = OQE_HCNT_Init(init.get(), nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(OQE_HCNT_UnInit(h, nullptr), 1);
}

TEST(Channel, RunsFramesOfAnySizeAndRefusesBadArguments) {
    auto init = init_record(176, 144);
    OQE_CLBR_PARAM calib{};
    calib.dim_w = 176;
    calib.dim_h = 144;
    OQE_HCNT_HANDLE *h = OQE_HCNT_Init(init.get(), &calib);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(OQE_HCNT_GetLastError(h), 0);
    auto out = std::make_unique<OQE_RESULT>();
    // Large enough for the biggest frame used below, so the same plane serves while only the
    // image's width and height change.
    std::vector<uint8_t> plane(352 * 288, 120);
    OQE_IMAGE image{0, 176, 144, {plane.data(), nullptr, nullptr}};
    EXPECT_EQ(OQE_HCNT_Process(h, &image, 1, out.get()), 1);
    EXPECT_EQ(OQE_HCNT_Process(h, &image, 2, out.get()), 2); // paced: every second frame
    // The frame size may change between calls. The channel was opened for 176 x 144 and still
    // takes 352 x 288 and 2 x 2.
    image.width = 352;
    image.height = 288;
    EXPECT_EQ(OQE_HCNT_Process(h, &image, 3, out.get()), 1);
    image.width = 2;
    image.height = 2;
    EXPECT_EQ(OQE_HCNT_Process(h, &image, 5, out.get()), 1);

    const OQE_IMAGE bad[] = {{0, 1, 144, {plane.data()}},
                             {0, 176, 1, {plane.data()}},
                             {0, 0, 0, {plane.data()}},
                             {0, 176, 144, {nullptr}}};
    for (const OQE_IMAGE &b : bad) {
        // Stamp 7 is two after the last processed one and would be due, so the 0 comes from the
        // bad argument and not from the pacing, which answers 2.
        EXPECT_EQ(OQE_HCNT_Process(h, &b, 7, out.get()), 0) << b.width << "x" << b.height;
    }
    EXPECT_EQ(OQE_HCNT_Process(h, nullptr, 7, out.get()), 0);
    EXPECT_EQ(OQE_HCNT_Process(h, &image, 7, nullptr), 0);
    EXPECT_EQ(OQE_HCNT_Process(nullptr, &image, 7, out.get()), 0);
    EXPECT_EQ(OQE_HCNT_UnInit(h, out.get()), 1);
    // Without a handle both calls return 0. For GetLastError that equals the answer of a fresh
    // channel, so it does not tell the two apart.
    EXPECT_EQ(OQE_HCNT_UnInit(nullptr, nullptr), 0);
    EXPECT_EQ(OQE_HCNT_GetLastError(nullptr), 0);
}

// What the header says the channel prints with the circle detector:
// nothing until UnInit, then the two closing lines of the engine's memory
// manager.
TEST(Channel, PrintsOnlyTheMemoryManagersClosingLines) {
    auto init = init_record(176, 144);
    std::vector<uint8_t> plane(176 * 144, 120);
    OQE_IMAGE image{0, 176, 144, {plane.data(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    // Output is captured twice, so that what is printed while opening and running is judged apart
    // from what closing prints.
    testing::internal::CaptureStdout();
    OQE_HCNT_HANDLE *h = OQE_HCNT_Init(init.get(), nullptr);
    ASSERT_NE(h, nullptr);
    for (uint32_t t = 1; t <= 5; ++t) OQE_HCNT_Process(h, &image, t, out.get());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    OQE_HCNT_UnInit(h, out.get());
    bool all = false;
    EXPECT_EQ(
        oqetest::lines_starting(testing::internal::GetCapturedStdout(), "max used mem is (", &all),
        2);
    EXPECT_TRUE(all);
}

TEST(Channel, Version) {
    // The version text and its terminator fit into these 32 bytes. The call gets no size, so the
    // caller has to provide the room.
    char buffer[32] = {};
    EXPECT_EQ(OQE_HCNT_GetAlgoVersion(buffer), 1);
    EXPECT_STREQ(buffer, "1.1.1600.ALG_HCNT.0723");
    EXPECT_EQ(OQE_HCNT_GetAlgoVersion(nullptr), 0);
}

} // namespace
