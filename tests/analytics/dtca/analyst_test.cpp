// The analyst module on hand-built targets: its text, the event life, the
// target event manager and its event records, and the analysts that the
// engine's scenes cannot reach without a classifier.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "analyst/geometry.h"
#include "analyst/tripwire.h"
#include "dtca/analyst_fixture.h"
#include "tracking/event_life.h"

namespace {

using dtcatest::AnalystRig;
using dtcatest::box;

dtca::ANALYST_PARAM parse(const char *text) {
    dtca::ANALYST_PARAM p;
    dtca::parse_analyst_paradata(reinterpret_cast<const uint8_t *>(text),
                                 static_cast<int32_t>(std::strlen(text)), &p);
    return p;
}

TEST(AnalystText, DefaultsPrefixesAndTheEmptyKey) {
    const dtca::ANALYST_PARAM d = parse("");
    EXPECT_EQ(d.OBJECT_AREA_RATIO, 100);
    EXPECT_EQ(d.perimeter.PERIMETER_INTRUSION_RATIO, 10);
    EXPECT_EQ(d.tripwire.TRIPWIRE_TOLERANCE_ANGLE, 115);
    EXPECT_FLOAT_EQ(d.loiter.LOITER_SHIFT2PATH_RATIO, 0.40f);
    EXPECT_EQ(d.mloiter.MLOITER_INSTRUSION_TIME_INTERVAL, 2000);
    EXPECT_EQ(d.mloiter.MLOITER_THRE_HEIGHT, 185);
    EXPECT_EQ(d.slipup.SLIPUP_USE_MTREND, 1);
    EXPECT_EQ(d.INIT_EVENT_LIFE, 1000);
    // "=5" has an empty key, which matches the first name; a prefix sets the
    // first name that begins with it.
    const dtca::ANALYST_PARAM p = parse("=5\nTRIPWIRE_USE=0\nLOITER_SHIFT2PATH_RATIO=0.25\n");
    EXPECT_EQ(p.OBJECT_AREA_RATIO, 5);
    EXPECT_EQ(p.tripwire.TRIPWIRE_USE_MTREND, 0);
    EXPECT_EQ(p.tripwire.TRIPWIRE_USE_BOTTOM, 1);
    EXPECT_FLOAT_EQ(p.loiter.LOITER_SHIFT2PATH_RATIO, 0.25f);
}

TEST(AnalystConfig, MillisecondsBecomeFramesAndTheLifeIsCapped) {
    AnalystRig rig;
    rig.add_rule(DTCAVANA_TYPE_LOITER).param.loiter.time_min = 5000;
    rig.configure("INIT_EVENT_LIFE=20000\n");
    const dtca::BEHAVIOR_ANALYST &a = rig.analyst();
    EXPECT_EQ(a.param.INIT_EVENT_LIFE, 500);
    EXPECT_EQ(a.param.loiter.LOITER_TIMETHRED, 25);
    EXPECT_EQ(a.param.mloiter.MLOITER_TIME_INTERVAL, 125);
    EXPECT_EQ(a.frames.time[0], 125);
    // A reconfiguration converts the scene's milliseconds again, not the frames.
    rig.configure("INIT_EVENT_LIFE=20000\n");
    EXPECT_EQ(rig.analyst().frames.time[0], 125);
    EXPECT_EQ(rig.scene().rule[0].param.loiter.time_min, 5000);
    // A frame duration of 0 is ignored: the previous one stays.
    rig.configure("INIT_EVENT_LIFE=20000\n", 0);
    EXPECT_EQ(rig.analyst().param.INIT_EVENT_LIFE, 500);
    // 500 frames of life are held at 255, the most a counter keeps.
    dtca::TRACKED_TARGET &t = rig.target(1, 7, box(10, 10, 20, 30));
    t.status = dtca::status::kConfirmed | dtca::status::kPredicted; // flags not reset
    t.rule_flags[0] = dtca::event_bit::kLoiter;
    rig.frame();
    EXPECT_EQ(rig.data(1).aevt.life_counter[0][3], 255);
}

TEST(AnalystConfig, AbsentCameraValuesCountAsZero) {
    AnalystRig rig;
    DTCAVANA_ADVANCE &adv = rig.scene().advance;
    adv.enable = 1;
    std::memset(&adv.analyst, 0xFF, sizeof adv.analyst); // every -1: given
    adv.analyst.perimeter_use_mtrend = DTCAVANA_NOT_GIVEN;
    adv.analyst.shift2path_raito = static_cast<float>(DTCAVANA_NOT_GIVEN);
    adv.camera =
        DTCAVANA_CAMERA{DTCAVANA_NOT_GIVEN, 0, 40, DTCAVANA_NOT_GIVEN, 10, 0, 0, 0, 0, 0, 0};
    rig.configure();
    const dtca::ANALYST_PARAM &p = rig.analyst().param;
    EXPECT_EQ(p.perimeter.PERIMETER_USE_MTREND, 1); // the text's
    EXPECT_EQ(p.perimeter.PERIMETER_USE_BOTTOM, -1);
    EXPECT_FLOAT_EQ(p.loiter.LOITER_SHIFT2PATH_RATIO, 0.40f);
    EXPECT_EQ(p.perimeter.camera.use_caminfo, 0);
    EXPECT_EQ(p.perimeter.camera.cam_height, 0);
    EXPECT_EQ(p.perimeter.camera.cam_fov_vert, 40);
}

// The perimeter parameters of a 288-row image configured with these camera
// values (and no other advanced value).
dtca::PERIMETER_PARAM configured_camera(const DTCAVANA_CAMERA &camera) {
    AnalystRig rig;
    rig.result().height = 288;
    DTCAVANA_ADVANCE &adv = rig.scene().advance;
    adv.enable = 1;
    const int32_t n = DTCAVANA_NOT_GIVEN;
    adv.analyst = DTCAVANA_ANALYST{n, n, n, n, n, n, n, static_cast<float>(n), n, n, n, n, n, n};
    adv.camera = camera;
    rig.configure();
    return rig.analyst().param.perimeter;
}

struct CameraRows {
    int32_t height_min, distance_max;
    int32_t top, bottom, min_height, distance_used;
};

// Rows of the position test from the camera: 288 rows, a vertical field of
// view of 40 degrees, the camera 300 high and tilted 10 degrees down, a
// tolerance of 10 %. Expected rows worked out from the geometry by hand
// (focal length 144 / tan 20 = 395.6 pixels, nearest visible ground 519.6).
TEST(AnalystConfig, CameraGeometryGivesThePositionRows) {
    // clang-format off
    const CameraRows cases[] = {
        {170, 1500, 185, 139, 38, 1500},  // the far path
        {170, 100, 185, 273, 103, 520},   // a far limit nearer than the ground in view
        {0, 0, 287, 61, 0, 0},            // the horizon path, no minimum height
        {170, 0, 185, 61, 0, 0},
    };
    // clang-format on
    for (const CameraRows &c : cases) {
        const dtca::PERIMETER_PARAM p = configured_camera(
            DTCAVANA_CAMERA{0, 1, 40, 300, 10, 10, c.height_min, c.distance_max, 0, 0, 0});
        EXPECT_EQ(p.posinfo_top_row, c.top) << c.height_min << " " << c.distance_max;
        EXPECT_EQ(p.posinfo_bottom_row, c.bottom) << c.height_min << " " << c.distance_max;
        EXPECT_EQ(p.posinfo_min_height, c.min_height) << c.height_min << " " << c.distance_max;
        EXPECT_EQ(p.camera.view_dis_max, c.distance_used);
    }
    // A tolerance far out of range still leaves rows inside the image.
    const dtca::PERIMETER_PARAM wide =
        configured_camera(DTCAVANA_CAMERA{0, 1, 40, 300, 10, INT32_MAX, 170, 1500, 0, 0, 0});
    EXPECT_EQ(wide.posinfo_top_row, 287);
    EXPECT_EQ(wide.posinfo_bottom_row, 0);
    // Without a field of view there is no focal length: the test is left out.
    EXPECT_EQ(configured_camera(DTCAVANA_CAMERA{0, 1, 0, 300, 10, 10, 170, 1500, 0, 0, 0})
                  .camera.use_posinfo,
              0);
}

TEST(EventLife, AFlagIsHeldForTheLifeAndTheClassComesBack) {
    AnalystRig rig;
    rig.add_rule(DTCAVANA_TYPE_PERIMETER).param.perimeter.mode = 0; // never raises
    rig.configure("INIT_EVENT_LIFE=160\n", 40, 0);                  // 4 frames
    dtca::TRACKED_TARGET &t = rig.target(1, 7, box(10, 10, 20, 30));
    t.rule_flags[0] = dtca::event_bit::kPerimeter;
    t.status = dtca::status::kConfirmed | dtca::status::kPredicted;
    rig.frame(); // raised: counter 4
    t.status = dtca::status::kConfirmed | dtca::status::kFromRegion;
    t.class_type = 0;
    int32_t held = 0;
    for (int32_t k = 0; k < 6; ++k) {
        rig.frame();
        if ((t.rule_flags[0] & dtca::event_bit::kPerimeter) != 0) {
            ++held;
            EXPECT_EQ(t.class_type, 1);
        }
    }
    EXPECT_EQ(held, 3); // L - 1 further frames
    EXPECT_EQ(t.alarm_flags, 0u);
}

// The counters of one rule against the rule per event kind: a raised bit
// sets its counter to the life, a counter above the elapsed frames counts
// down and raises its bit again, others end at 0. A rule with nothing
// raised and nothing left changes only when the stamps go backwards.
TEST(EventLife, CountersOfOneRule) {
    constexpr uint32_t kBits[3] = {0x1, 0x4, 0x10};
    struct Case {
        uint32_t flags;
        uint8_t counters[3];
        int32_t elapsed;
        uint32_t want_flags;
        uint8_t want[3];
    };
    const Case cases[] = {
        {0x0, {0, 0, 0}, 1, 0x0, {0, 0, 0}},     // nothing to hold
        {0x2, {0, 0, 0}, 1, 0x2, {0, 0, 0}},     // a bit of no kind here
        {0x0, {0, 0, 0}, -2, 0x15, {2, 2, 2}},   // stamps gone backwards
        {0x0, {0, 0, 3}, 1, 0x10, {0, 0, 2}},    // only the last kind left
        {0x0, {0, 1, 5}, 1, 0x10, {0, 0, 4}},    // one ends, one is held
        {0x4, {0, 0, 0}, 1, 0x4, {0, 9, 0}},     // raised: the life
        {0x11, {7, 0, 200}, 0, 0x11, {9, 0, 9}}, // raised again
    };
    for (const Case &c : cases) {
        uint32_t flags[tracking::kLifeRules] = {};
        tracking::AEVT_TARGET_DATA d{};
        flags[31] = c.flags;
        std::memcpy(d.life_counter[31], c.counters, sizeof c.counters);
        int32_t cls = 1;
        tracking::hold_event_flags(flags, cls, d, kBits, 3, 9, c.elapsed);
        EXPECT_EQ(flags[31], c.want_flags) << c.flags << " " << c.elapsed;
        EXPECT_EQ(std::memcmp(d.life_counter[31], c.want, sizeof c.want), 0)
            << c.flags << " " << c.elapsed;
        for (int32_t r = 0; r < 31; ++r) {
            EXPECT_EQ(flags[r], c.elapsed < 0 ? 0x15u : 0u);
        }
    }
}

const VAEVENT &event(const AnalystRig &rig, int32_t i) { return rig.events().event[i]; }

TEST(EventManager, BeginHoldEndWithOneId) {
    AnalystRig rig;
    DTCAVANA_RULE &r0 = rig.add_rule(DTCAVANA_TYPE_PERIMETER, 0, 0, 31, 63);
    r0.param.perimeter.mode = 1;
    rig.add_rule(DTCAVANA_TYPE_LOITER);
    DTCAVANA_RULE &r2 = rig.add_rule(DTCAVANA_TYPE_PERIMETER, 0, 0, 31, 63);
    r2.param.perimeter.mode = 3;
    rig.configure("PERIMETER_USE_BOTTOM=0\nINIT_EVENT_LIFE=0\n", 40, 1);
    dtca::TRACKED_TARGET &t = rig.target(1, 0x90000009u, box(10, 10, 20, 30));
    rig.frame();
    ASSERT_EQ(rig.events().count, 2);
    const VAEVENT &b0 = event(rig, 0);
    EXPECT_EQ(b0.code, 0x2201);
    EXPECT_EQ(b0.phase, VAEVENT_BEGIN);
    EXPECT_EQ(b0.level, 3);
    EXPECT_EQ(b0.rule_index, 0);
    EXPECT_EQ(event(rig, 1).rule_index, 2);
    EXPECT_NE(b0.event_id, event(rig, 1).event_id);
    // The record's bytes: target ID at 20, box at 24, the rule's mode at 32.
    uint8_t raw[64];
    std::memcpy(raw, &event(rig, 1), 64);
    uint32_t id = 0;
    int16_t x0 = 0, y1 = 0;
    int32_t mode = 0;
    std::memcpy(&id, raw + 20, 4);
    std::memcpy(&x0, raw + 24, 2);
    std::memcpy(&y1, raw + 30, 2);
    std::memcpy(&mode, raw + 32, 4);
    EXPECT_EQ(id, 0x90000009u);
    EXPECT_EQ(x0, 10);
    EXPECT_EQ(y1, 30);
    EXPECT_EQ(mode, 3);
    const uint32_t first = b0.event_id;
    rig.frame();
    EXPECT_EQ(rig.events().count, 0); // held: nothing new
    rig.move(t, box(40, 10, 50, 30)); // out of both zones
    rig.frame();
    ASSERT_EQ(rig.events().count, 2);
    EXPECT_EQ(event(rig, 0).phase, VAEVENT_END);
    EXPECT_EQ(event(rig, 0).event_id, first);
    EXPECT_EQ(event(rig, 0).info.target.rect.right, 0); // ends carry no data
}

TEST(EventManager, FreedAndReusedSlotsEndTheOldTargetsEvents) {
    AnalystRig rig;
    rig.add_rule(DTCAVANA_TYPE_PERIMETER).param.perimeter.mode = 1;
    rig.configure("PERIMETER_USE_BOTTOM=0\nINIT_EVENT_LIFE=0\n", 40, 1);
    dtca::TRACKED_TARGET &t = rig.target(1, 11, box(10, 10, 20, 30));
    rig.frame();
    ASSERT_EQ(rig.events().count, 1);
    // The slot goes to another target in one frame: end of 11, begin of 12.
    t.target_id = 12;
    rig.frame();
    ASSERT_EQ(rig.events().count, 2);
    EXPECT_EQ(event(rig, 0).phase, VAEVENT_END);
    EXPECT_EQ(event(rig, 0).info.target.target_id, 11u);
    EXPECT_EQ(event(rig, 1).phase, VAEVENT_BEGIN);
    EXPECT_EQ(event(rig, 1).info.target.target_id, 12u);
    t.in_use = 0;
    rig.frame();
    ASSERT_EQ(rig.events().count, 1);
    EXPECT_EQ(event(rig, 0).info.target.target_id, 12u);
    EXPECT_EQ(event(rig, 0).phase, VAEVENT_END);
}

TEST(EventManager, ABeginLostToAFullListIsTriedAgain) {
    AnalystRig rig;
    rig.add_rule(DTCAVANA_TYPE_PERIMETER).param.perimeter.mode = 1;
    rig.configure("PERIMETER_USE_BOTTOM=0\nINIT_EVENT_LIFE=0\n", 40, 1);
    rig.target(1, 11, box(10, 10, 20, 30));
    VARESULT_clear(&rig.result().result);
    rig.result().result.events.count = VARESULT_MAX_EVENTS; // full
    dtca::process_behavior_analyst_i(&rig.analyst());
    EXPECT_EQ(rig.analyst().events.entry[1].event_ids[0][0], 0u);
    rig.frame();
    ASSERT_EQ(rig.events().count, 1);
    EXPECT_EQ(event(rig, 0).phase, VAEVENT_BEGIN);
}

TEST(EventManager, DisablingARuleEndsItsEventsOnce) {
    AnalystRig rig;
    rig.add_rule(DTCAVANA_TYPE_PERIMETER).param.perimeter.mode = 1;
    rig.configure("PERIMETER_USE_BOTTOM=0\nINIT_EVENT_LIFE=0\n", 40, 1);
    rig.target(1, 11, box(10, 10, 20, 30));
    rig.frame();
    const uint32_t id = event(rig, 0).event_id;
    VARESULT_clear(&rig.result().result);
    rig.scene().rule[0].enable = 0;
    rig.configure("PERIMETER_USE_BOTTOM=0\nINIT_EVENT_LIFE=0\n", 40, 1);
    EXPECT_EQ(rig.events().count, 0);
    rig.frame(); // the result is emptied before a frame: the end comes with it
    ASSERT_EQ(rig.events().count, 1);
    EXPECT_EQ(event(rig, 0).phase, VAEVENT_END);
    EXPECT_EQ(event(rig, 0).event_id, id);
    EXPECT_EQ(event(rig, 0).level, 3);
    rig.frame();
    dtca::TGTEVTMGR_Stop(&rig.analyst().events);
    EXPECT_EQ(rig.events().count, 0);
}

TEST(EventManager, OutputEventModeReportsOncePerCode) {
    AnalystRig rig;
    rig.add_rule(DTCAVANA_TYPE_PERIMETER).param.perimeter.mode = 1;
    rig.configure("PERIMETER_USE_BOTTOM=0\nINIT_EVENT_LIFE=0\nOUTPUT_EVENT=1\n", 40, 1);
    dtca::TRACKED_TARGET &a = rig.target(1, 11, box(10, 10, 20, 30));
    dtca::TRACKED_TARGET &b = rig.target(2, 12, box(30, 10, 40, 30));
    rig.frame();
    ASSERT_EQ(rig.events().count, 1);
    EXPECT_EQ(event(rig, 0).level, 3);
    EXPECT_EQ(event(rig, 0).rule_index, -1);
    EXPECT_EQ(event(rig, 0).info.target.target_id, 0u);
    a.in_use = 0;
    rig.frame();
    EXPECT_EQ(rig.events().count, 0);
    b.in_use = 0;
    rig.frame();
    ASSERT_EQ(rig.events().count, 1);
    EXPECT_EQ(event(rig, 0).phase, VAEVENT_END);
}

// The crossed line of a tripwire begin event, read from the record's bytes:
// bidir at 32, angle at 36, the line's start and end at 40.
struct LineData {
    int32_t bidir = 0, angle = 0;
    int16_t line[4] = {};
};
LineData line_data(const VAEVENT &e) {
    uint8_t raw[64];
    std::memcpy(raw, &e, sizeof raw);
    LineData d;
    std::memcpy(&d.bidir, raw + 32, 4);
    std::memcpy(&d.angle, raw + 36, 4);
    std::memcpy(d.line, raw + 40, 8);
    return d;
}

// The begins of a crossed line and of a completed pair carry them: a line
// as bidir, angle, start and end from byte 32; a pair as angle1 at 32,
// angle2 at 36, line1 at 40 and line2 at 48.
TEST(EventManager, CrossingBeginsCarryTheirLines) {
    AnalystRig rig;
    DTCAVANA_RULE &single = rig.add_rule(DTCAVANA_TYPE_TRIPWIRE);
    single.param.tripwire.Twline[1] = DTCAVANA_TWLINE{1, 1, 45, QCV_LINE{1, 2, 3, 4}};
    DTCAVANA_RULE &pair = rig.add_rule(DTCAVANA_TYPE_MTRIPWIRE);
    pair.param.mtripwire.Twline[2] =
        DTCAVANA_MTWLINE{1, 1000, 30, 210, QCV_LINE{1, 2, 3, 4}, QCV_LINE{5, 6, 7, 8}};
    rig.configure("INIT_EVENT_LIFE=0\n", 40, 0);
    dtca::TRACKED_TARGET &t = rig.target(1, 11, box(10, 10, 20, 30));
    rig.data(1).tripwire.tripwire_new[0] = 2;
    rig.data(1).tripwire.mtripwire_new[1] = 3;
    VAEVTSET *list = &rig.result().result.events;
    dtca::TGTEVTMGR_AddTargetEvent(&rig.analyst().events, list, 0x2203, 5, 3, VAEVENT_BEGIN, 0, 11,
                                   &t);
    dtca::TGTEVTMGR_AddTargetEvent(&rig.analyst().events, list, 0x2204, 6, 3, VAEVENT_BEGIN, 1, 11,
                                   &t);
    const LineData d = line_data(event(rig, 0));
    EXPECT_EQ(d.bidir, 1);
    EXPECT_EQ(d.angle, 45);
    EXPECT_EQ(d.line[0], 1);
    EXPECT_EQ(d.line[3], 4);
    uint8_t raw[64];
    std::memcpy(raw, &event(rig, 1), 64);
    int32_t angles[2];
    int16_t lines[8];
    std::memcpy(angles, raw + 32, 8);
    std::memcpy(lines, raw + 40, 16);
    EXPECT_EQ(angles[0], 30);
    EXPECT_EQ(angles[1], 210);
    const int16_t expected[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(lines[k], expected[k]) << k;
    }
}

// Two people walking about a zone long enough raise one scene event.
TEST(MultiLoiter, TwoPeopleInTheZoneRaiseOneEventAndStopEndsIt) {
    AnalystRig rig;
    DTCAVANA_RULE &r = rig.add_rule(DTCAVANA_TYPE_MLOITER);
    r.param.mloiter.time_min = 400; // 10 frames
    r.param.mloiter.tgtnum_interval = DTCAVANA_INTERVAL{1, 2, -1};
    rig.configure("INIT_EVENT_LIFE=0\nMLOITER_USE_BOTTOM=0\n", 40, 32);
    rig.target(1, 11, box(10, 10, 20, 30));
    dtca::TRACKED_TARGET &b = rig.target(2, 12, box(30, 10, 40, 30));
    int32_t begin_frame = 0;
    for (int32_t k = 1; k <= 15 && begin_frame == 0; ++k) {
        rig.frame();
        if (rig.events().count == 1 && event(rig, 0).code == 0x2206) {
            begin_frame = k;
        }
    }
    EXPECT_EQ(begin_frame, 11); // in range from frame 1, 10 frames later
    EXPECT_NE(b.rule_flags[0] & dtca::event_bit::kMultiLoiter, 0u);
    VARESULT_clear(&rig.result().result);
    dtca::ANALYST handle{&rig.analyst()};
    dtca::ANALYST_Stop(&handle);
    ASSERT_EQ(rig.events().count, 1);
    EXPECT_EQ(event(rig, 0).code, 0x2206);
    EXPECT_EQ(event(rig, 0).phase, VAEVENT_END);
    EXPECT_EQ(rig.analyst().mloiter.cur_alarm[0], 0);
    // One person is not enough.
    b.in_use = 0;
    for (int32_t k = 0; k < 15; ++k) {
        rig.frame();
        EXPECT_EQ(rig.events().count, 0);
    }
}

// A rule that a reconfiguration disables ends its open event on the next
// frame, once, and raises nothing more.
TEST(MultiLoiter, DisablingTheRuleEndsItsEventOnce) {
    AnalystRig rig;
    DTCAVANA_RULE &r = rig.add_rule(DTCAVANA_TYPE_MLOITER);
    r.param.mloiter.time_min = 400; // 10 frames
    r.param.mloiter.tgtnum_interval = DTCAVANA_INTERVAL{1, 2, -1};
    r.level = 2;
    const char *text = "INIT_EVENT_LIFE=0\nMLOITER_USE_BOTTOM=0\n";
    rig.configure(text, 40, 32);
    rig.target(1, 11, box(10, 10, 20, 30));
    rig.target(2, 12, box(30, 10, 40, 30));
    uint32_t id = 0;
    for (int32_t k = 1; k <= 15 && id == 0; ++k) {
        rig.frame();
        if (rig.events().count == 1 && event(rig, 0).phase == VAEVENT_BEGIN) {
            id = event(rig, 0).event_id;
        }
    }
    ASSERT_NE(id, 0u);
    rig.scene().rule[0].enable = 0;
    rig.configure(text, 40, 32);
    rig.frame();
    ASSERT_EQ(rig.events().count, 1);
    EXPECT_EQ(event(rig, 0).code, 0x2206);
    EXPECT_EQ(event(rig, 0).phase, VAEVENT_END);
    EXPECT_EQ(event(rig, 0).event_id, id);
    EXPECT_EQ(event(rig, 0).level, 2);
    for (int32_t k = 0; k < 15; ++k) {
        rig.frame();
        EXPECT_EQ(rig.events().count, 0);
    }
}

struct PerimeterLimit {
    DTCAVANA_INTERVAL velocity, direction; // {mode, min, max}; mode 0 excludes the range
    bool use_velocity, use_direction;
    int32_t speed, heading;
    bool raised;
};

// Speed and direction limits of a perimeter rule on a target whose four
// points all moved at one speed and heading.
TEST(Perimeter, SpeedAndDirectionLimits) {
    const DTCAVANA_INTERVAL none{0, 0, 0}, slower{0, 10, -1}, faster{1, 10, -1};
    const DTCAVANA_INTERVAL across_zero{1, 300, 60};
    // clang-format off
    const PerimeterLimit cases[] = {
        {slower, none, true, false, 9, 0, true},     // only targets slower than 10
        {slower, none, true, false, 10, 0, false},
        {faster, none, true, false, 10, 0, true},    // 10 or more
        {faster, none, true, false, 9, 0, false},
        {none, across_zero, false, true, 20, 300, true},  // 300..360 and 0..59
        {none, across_zero, false, true, 20, 0, true},
        {none, across_zero, false, true, 20, 59, true},
        {none, across_zero, false, true, 20, 60, false},
        {none, across_zero, false, true, 20, 200, false},
    };
    // clang-format on
    for (const PerimeterLimit &c : cases) {
        AnalystRig rig;
        DTCAVANA_PERIMETER &rule = rig.add_rule(DTCAVANA_TYPE_PERIMETER).param.perimeter;
        rule.mode = 1;
        rule.constrain_velocity = c.use_velocity ? 1 : 0;
        rule.velocity_range = c.velocity;
        rule.constrain_direction = c.use_direction ? 1 : 0;
        rule.direction_range = c.direction;
        rig.configure("PERIMETER_USE_BOTTOM=0\nINIT_EVENT_LIFE=0\n", 40, 1);
        dtca::TRACKED_TARGET &t = rig.target(1, 11, box(10, 10, 20, 30));
        for (int32_t k = 1; k < 4; ++k) {
            rig.move(t, box(10 + k, 10, 20 + k, 30));
        }
        for (int32_t k = 0; k < 4; ++k) {
            t.trajectory[k].actual_speed = c.speed;
            t.trajectory[k].direction = static_cast<int16_t>(c.heading);
        }
        dtca::process_behavior_analyst_i(&rig.analyst());
        EXPECT_EQ((t.rule_flags[0] & dtca::event_bit::kPerimeter) != 0, c.raised)
            << c.speed << " " << c.heading;
    }
}

// With a class constraint and PERIMETER_TYPE_NUM 3 a person raises on its
// third frame in the zone; a frame of another class starts the count again.
TEST(Perimeter, TheClassMustHoldForTypeNumFrames) {
    AnalystRig rig;
    DTCAVANA_PERIMETER &rule = rig.add_rule(DTCAVANA_TYPE_PERIMETER).param.perimeter;
    rule.mode = 1;
    rule.type_constrain = 1;
    rule.type_human = 1;
    rig.configure("PERIMETER_USE_BOTTOM=0\nINIT_EVENT_LIFE=0\nPERIMETER_TYPE_NUM=3\n", 40, 1);
    dtca::TRACKED_TARGET &t = rig.target(1, 11, box(10, 10, 20, 30));
    const int32_t classes[] = {1, 1, 1, 2, 1, 1, 1};
    const bool raised[] = {false, false, true, false, false, false, true};
    for (int32_t k = 0; k < 7; ++k) {
        t.class_type = classes[k];
        rig.frame();
        EXPECT_EQ((t.rule_flags[0] & dtca::event_bit::kPerimeter) != 0, raised[k]) << k;
    }
}

struct LoiterCase {
    int32_t analysis_path, time_min_ms, step; // step: pixels moved per frame, -1 once only
    int32_t first_raised;                     // frame, 0 = never
};

// Dwell grows by one frame per frame from the second; at 40 ms a time_min of
// 400 ms is reached on frame 11. With path analysis a straight walk (path
// equal to displacement) never counts; one step of 10 and then standing
// still gives a path of 10 per frame against a displacement of 10.
TEST(Loiter, DwellTimeAndWandering) {
    // clang-format off
    const LoiterCase cases[] = {
        {0, 400, 1, 11},
        {1, 400, 1, 0},
        {0, 0, 1, 0},     // time_min 0 never raises
        {1, 400, -1, 11},
    };
    // clang-format on
    for (const LoiterCase &c : cases) {
        AnalystRig rig;
        DTCAVANA_LOITER &rule = rig.add_rule(DTCAVANA_TYPE_LOITER).param.loiter;
        rule.time_min = c.time_min_ms;
        rule.analysis_path = c.analysis_path;
        rig.configure("INIT_EVENT_LIFE=0\n", 40, 16);
        dtca::TRACKED_TARGET &t = rig.target(1, 11, box(10, 10, 20, 30));
        int32_t first = 0;
        for (int32_t k = 1; k <= 30 && first == 0; ++k) {
            const int32_t x = c.step < 0 ? (k >= 2 ? 10 : 0) : c.step * (k - 1);
            if (k >= 2) {
                rig.move(t, box(10 + x, 10, 20 + x, 30));
            }
            rig.frame();
            first = (t.rule_flags[0] & dtca::event_bit::kLoiter) != 0 ? k : 0;
        }
        EXPECT_EQ(first, c.first_raised) << c.analysis_path << " " << c.step;
    }
}

// Runs frames until the stamp reaches `until`; returns the stamp of each
// 0x2206 event with its phase.
std::vector<std::pair<uint32_t, int32_t>> run_to(AnalystRig &rig, uint32_t until) {
    std::vector<std::pair<uint32_t, int32_t>> seen;
    while (rig.result().detector_words.stamp < until) {
        rig.frame();
        for (int32_t i = 0; i < rig.events().count; ++i) {
            if (event(rig, i).code == 0x2206) {
                seen.emplace_back(rig.result().detector_words.stamp, event(rig, i).phase);
            }
        }
    }
    return seen;
}

// Three people stay 10 s at 25 frames per second: one begin once they have
// been in range for time_min (250 frames, from stamp 1). They leave before
// stamp 301; the held count keeps them until the drop has lasted more than
// 2000 ms (50 frames), so 3 stays in range up to stamp 351, and the end
// follows 5000 ms (125 frames) after that last frame in range.
TEST(MultiLoiter, PresenceHoldsThePeakAndTheAlarmOutlastsIt) {
    AnalystRig rig;
    DTCAVANA_RULE &r = rig.add_rule(DTCAVANA_TYPE_MLOITER);
    r.param.mloiter.time_min = 10000;
    r.param.mloiter.tgtnum_interval = DTCAVANA_INTERVAL{1, 3, -1};
    rig.configure("INIT_EVENT_LIFE=0\n", 40, 32);
    dtca::TRACKED_TARGET *people[3] = {&rig.target(1, 11, box(2, 10, 12, 30)),
                                       &rig.target(2, 12, box(20, 10, 30, 30)),
                                       &rig.target(3, 13, box(40, 10, 50, 30))};
    using Seen = std::vector<std::pair<uint32_t, int32_t>>;
    EXPECT_EQ(run_to(rig, 300), (Seen{{251, VAEVENT_BEGIN}}));
    EXPECT_EQ(rig.analyst().mloiter.held_count[0], 3);
    for (dtca::TRACKED_TARGET *t : people) {
        t->in_use = 0;
    }
    EXPECT_EQ(run_to(rig, 600), (Seen{{476, VAEVENT_END}}));
}

// Entries minus exits: someone in the zone from the first frame never
// entered; someone who walks in after ten frames outside does.
TEST(MultiLoiter, EntriesCountOnlyPeopleWhoCameIn) {
    AnalystRig rig;
    DTCAVANA_RULE &r = rig.add_rule(DTCAVANA_TYPE_MLOITER, 0, 0, 31, 63);
    r.param.mloiter.time_min = 400; // 10 frames
    r.param.mloiter.tgtnum_interval = DTCAVANA_INTERVAL{1, 1, -1};
    rig.configure("INIT_EVENT_LIFE=0\nMLOITER_COUNTER_MODEL=1\n", 40, 32);
    rig.target(1, 11, box(2, 10, 12, 30));
    dtca::TRACKED_TARGET &walker = rig.target(2, 12, box(40, 10, 50, 30));
    EXPECT_TRUE(run_to(rig, 20).empty());
    EXPECT_EQ(rig.analyst().mloiter.enter_count[0], 0);
    rig.move(walker, box(10, 10, 20, 30)); // the next frame's point is in the zone
    run_to(rig, 21);
    EXPECT_EQ(rig.analyst().mloiter.enter_count[0], 1);
    EXPECT_EQ(rig.data(1).mloiter.entered[0], 0);
    EXPECT_EQ(rig.data(2).mloiter.entered[0], 1);
    using Seen = std::vector<std::pair<uint32_t, int32_t>>;
    EXPECT_EQ(run_to(rig, 40), (Seen{{31, VAEVENT_BEGIN}}));
}

// A tall blob whose ellipse stood upright, then lies low and still.
TEST(SlipUp, UprightThenFlatAndStillRaises) {
    AnalystRig rig;
    DTCAVANA_RULE &r = rig.add_rule(DTCAVANA_TYPE_SLIPUP);
    r.param.slipup.time_dura = 200; // 5 frames
    r.param.slipup.height_ratio = 50;
    rig.configure("INIT_EVENT_LIFE=0\n", 40, 64);
    dtca::TRACKED_TARGET &t = rig.target(1, 11, box(10, 10, 20, 50));
    t.ellipse_angle = 80;
    t.ellipse_major = 40;
    // The counter starts at 1, reaches 5 on the fifth frame (the timer
    // starts) and stops at 7; upright, the box is too tall to raise.
    for (int32_t k = 0; k < 12; ++k) {
        rig.frame();
        EXPECT_EQ(rig.events().count, 0);
    }
    EXPECT_EQ(rig.data(1).slipup.posture_count[0], 7);
    EXPECT_EQ(rig.data(1).slipup.fall_start[0], 5u);
    // Flat: box 10 high against an axis of 40 at 50 % (20): low enough.
    rig.move(t, box(5, 40, 45, 50));
    t.ellipse_angle = 0;
    t.static_since = 1;
    int32_t raised = 0;
    for (int32_t k = 0; k < 4 && raised == 0; ++k) {
        rig.frame();
        if (rig.events().count == 1 && event(rig, 0).code == 0x2207) {
            raised = k + 1;
        }
    }
    EXPECT_EQ(raised, 1);
    // Below 10 degrees the counter falls; at 4 the timer is cleared.
    rig.frame();
    rig.frame();
    EXPECT_EQ(rig.data(1).slipup.posture_count[0], 4);
    EXPECT_EQ(rig.data(1).slipup.fall_start[0], 0u);
}

TEST(Tripwire, NeededPointsAndLines) {
    EXPECT_EQ(dtca::tripwire_needed_points(100, 53), 52);
    EXPECT_EQ(dtca::tripwire_needed_points(8, 80), 6);
    const dtca::LINE_PARAS v = dtca::get_line_paras(QPOINT{5, 0}, QPOINT{5, 9});
    EXPECT_TRUE(v.vertical);
    EXPECT_FLOAT_EQ(v.angle, 90.0f);
    EXPECT_FLOAT_EQ(dtca::line_side(v, 8, 100), 3.0f);
    const dtca::LINE_PARAS d = dtca::get_line_paras(QPOINT{0, 10}, QPOINT{10, 0});
    EXPECT_FLOAT_EQ(d.angle, 135.0f);
    struct Case {
        QPOINT a, b, c, d;
        int32_t meets;
    };
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1}, // an X
        {{0, 0}, {10, 0}, {5, 0}, {5, 5}, 1},    // touching
        {{0, 0}, {4, 0}, {5, 0}, {5, 5}, 0},     // short of it
        {{3, 3}, {3, 3}, {0, 0}, {9, 9}, 0},     // a point
        {{0, 0}, {30000, 30000}, {0, 30000}, {30000, 0}, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dtca::crossed(c.a, c.b, c.c, c.d), c.meets) << c.b.x;
    }
}

// A target that walked along y = 20 and crossed the vertical line x = 30
// between its two newest points; of the points before the crossing,
// `left` lie left of the line and the rest right of it.
struct BeforeInterval {
    int32_t length, ratio, left, through;
};

TEST(Tripwire, TheBeforeIntervalNeedsItsShareOnOneSide) {
    // clang-format off
    const BeforeInterval cases[] = {
        {8, 80, 6, 1},     // 8 x 0.8 = 6.4: 6 are enough
        {8, 80, 5, 0},
        {100, 53, 52, 1},  // 100 x 0.53 = 52.99 in single precision: 52
        {100, 53, 51, 0},
    };
    // clang-format on
    for (const BeforeInterval &c : cases) {
        auto t = std::make_unique<dtca::TRACKED_TARGET>();
        const int32_t points = c.length + 1;
        for (int32_t i = 0; i < points; ++i) {
            const int32_t age = points - 1 - i;
            // Age 0 is right of the line, age 1 left of it; the far ones
            // (the oldest) are the right-hand points.
            const bool right = age == 0 || age > c.left;
            dtca::TRAJECTORY_POINT &q = t->trajectory[t->traject_count++];
            q.center = QPOINT{static_cast<int16_t>(right ? 35 : 25), 20};
            q.flags = 0x10;
            q.time = static_cast<uint32_t>(i + 1);
        }
        dtca::TRIPWIRE_PARAM p{};
        p.TRIPWIRE_ANALYST_LEN = c.length;
        p.TRIPWIRE_VALID_RATIO = c.ratio;
        uint32_t when = 0;
        EXPECT_EQ(dtca::tripwire_is_through(p, 0, QPOINT{30, 0}, QPOINT{30, 63}, *t, 1, &when, 0),
                  c.through)
            << c.length << " " << c.left;
    }
}

// Predicted points (kind 0x20) between observed ones: the crossing is
// searched between observed points only, so a prediction on the near side
// does not move it, while the before-interval counts every point. The walk
// goes right along y = 20 over the line x = 30 (one way, from left to
// right); point times are 1 (oldest) to 7 (newest), so age a has time 7 - a.
TEST(Tripwire, PredictedPointsBetweenObservedOnes) {
    struct Case {
        int16_t x[7];      // oldest first
        bool predicted[7]; // oldest first
        int32_t ratio, through;
        uint32_t when;
    };
    // clang-format off
    const Case cases[] = {
        // Observed 28 (age 2) and 33 (age 0) meet the line across the
        // prediction at age 1: the crossing is at age 1 (time 6), not at age
        // 0 where the prediction would put it. Window 1 + 4 = 5: ages 2..5
        // are all left, 3 (4 x 0.8) needed.
        {{20, 22, 24, 26, 28, 29, 33}, {false, false, false, false, false, true, false}, 80, 1, 6},
        // A prediction right of the line at age 3 widens the window to ages
        // 2..6 and counts there: 4 of 5 left is enough at 80 %, not at 100 %.
        {{20, 22, 24, 35, 28, 29, 33}, {false, false, false, true, false, true, false}, 80, 1, 6},
        {{20, 22, 24, 35, 28, 29, 33}, {false, false, false, true, false, true, false}, 100, 0, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        auto t = std::make_unique<dtca::TRACKED_TARGET>();
        for (int32_t i = 0; i < 7; ++i) {
            dtca::TRAJECTORY_POINT &q = t->trajectory[t->traject_count++];
            q.center = QPOINT{c.x[i], 20};
            q.flags = c.predicted[i] ? 0x20 : 0x10;
            q.time = static_cast<uint32_t>(i + 1);
        }
        dtca::TRIPWIRE_PARAM p{};
        p.TRIPWIRE_ANALYST_LEN = 4;
        p.TRIPWIRE_VALID_RATIO = c.ratio;
        uint32_t when = 0;
        EXPECT_EQ(dtca::tripwire_is_through(p, 0, QPOINT{30, 0}, QPOINT{30, 63}, *t, 0, &when, 0),
                  c.through)
            << c.x[3] << " " << c.ratio;
        EXPECT_EQ(when, c.when) << c.x[3] << " " << c.ratio;
    }
}

// A second line of the same rule crossed while the flag is still held: the
// first event ends and a new one begins, with the second line's data.
TEST(EventManager, ANewCrossingWhileHeldStartsANewEvent) {
    AnalystRig rig;
    DTCAVANA_RULE &r = rig.add_rule(DTCAVANA_TYPE_TRIPWIRE);
    r.param.tripwire.Twline[0] = DTCAVANA_TWLINE{1, 0, 90, QCV_LINE{10, 0, 10, 63}};
    r.param.tripwire.Twline[1] = DTCAVANA_TWLINE{1, 1, 270, QCV_LINE{40, 0, 40, 63}};
    rig.configure("INIT_EVENT_LIFE=0\n", 40, 0);
    dtca::TRACKED_TARGET &t = rig.target(1, 11, box(10, 10, 20, 30));
    t.status = dtca::status::kConfirmed | dtca::status::kPredicted; // flags not reset
    t.rule_flags[0] = dtca::event_bit::kTripwire;
    rig.data(1).tripwire.tripwire_new[0] = 1;
    rig.frame();
    ASSERT_EQ(rig.events().count, 1);
    const uint32_t first = event(rig, 0).event_id;
    EXPECT_EQ(line_data(event(rig, 0)).angle, 90);
    rig.data(1).tripwire.tripwire_new[0] = 0; // held, no new line
    rig.frame();
    EXPECT_EQ(rig.events().count, 0);
    rig.data(1).tripwire.tripwire_new[0] = 2;
    rig.frame();
    ASSERT_EQ(rig.events().count, 2);
    EXPECT_EQ(event(rig, 0).phase, VAEVENT_END);
    EXPECT_EQ(event(rig, 0).event_id, first);
    EXPECT_EQ(event(rig, 1).phase, VAEVENT_BEGIN);
    EXPECT_NE(event(rig, 1).event_id, first);
    const LineData d = line_data(event(rig, 1));
    EXPECT_EQ(d.bidir, 1);
    EXPECT_EQ(d.angle, 270);
    EXPECT_EQ(d.line[0], 40);
    EXPECT_EQ(d.line[3], 63);
}

} // namespace
