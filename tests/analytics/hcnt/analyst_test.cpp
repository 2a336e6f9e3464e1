/*
 * Drives the perimeter and counting-line analysts with heads placed by hand and checks the events
 * they raise. A test adds its rules to the scene, calls start() to calculate the scene and
 * configure the analyst, then for each frame places the heads and calls frame(), which processes
 * them and copies the events out. The heads, the event list and the alarm flags all live in the
 * one shared engine result, so a head left in its slot is still seen by later frames. The last
 * test checks how the parameter text and the scene's advanced settings combine, without running an
 * analyst.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "analyst/analyst.h"
#include "hcntvana.h"
#include "qcvcore/pool_fixture.h"
#include "va_runtime.h"

using namespace hcnt;

namespace {

constexpr int32_t kW = 176, kH = 144;
// A confirmed head that was matched in this frame and has a moving trend. With default settings a
// head lacking the trend bit is not counted at a line.
constexpr uint32_t kMatchedHead = kStateConfirmed | kUpdateMatched | kMovingTrend;
constexpr uint32_t kPredictedHead = kStateConfirmed | kUpdatePredicted | kMovingTrend;

// The 0 makes the line count in one direction only. Rows grow downwards, so angle 90 means moving
// down the image and 270 moving up.
HCNTVANA_TWLINE one_way(QCV_LINE line, int32_t angle) { return HCNTVANA_TWLINE{1, 0, angle, line}; }

// A flat copy of the fields the tests compare, which stays valid after the next frame clears the
// result's event list. The id names the event and target_id the head that caused it.
struct Event {
    int32_t code, phase, rule;
    uint32_t id, target_id;
    int32_t angle;
};

// The analysts on an engine result and a scene of their own; heads are
// moved by hand, one trajectory point per frame.
class Analysts : public ::testing::Test {
protected:
    qcvtest::Pools pools{1 << 20};
    std::unique_ptr<HCNT_RESULT> result = std::make_unique<HCNT_RESULT>();
    HCNTVANA_PARAM *scene = nullptr;
    HCNTSCN scene_holder{};
    HCNT_PARAM_HOLDER holder{};
    HCNT_ANALYST *analyst = nullptr;
    std::vector<Event> events; // of the last frame

    void SetUp() override {
        HCNT_RESULT_init(result.get(), kW, kH);
        scene = HCNTVANA_Alloc(kW, kH, nullptr);
        ASSERT_NE(scene, nullptr);
        scene->dim_w = kW;
        scene->dim_h = kH;
        scene_holder.scene = scene;
        holder.scene = &scene_holder;
        // With 40 ms a frame, the default event life of 1000 ms lasts 25 frames.
        holder.frame_dura = 40;
        // All bits set, so no analyst is masked out unless a test narrows the mask before start().
        holder.function_mask = -1;
        analyst = HCNT_ANALYST_Initialize(result.get(), pools.mgr());
        ASSERT_NE(analyst, nullptr);
    }
    // The analyst goes first because it was given both the result and, through the holder, the
    // scene.
    void TearDown() override {
        HCNT_ANALYST_Terminate(analyst);
        HCNTVANA_Free(scene, nullptr);
        HCNT_RESULT_term(result.get());
    }

    // Takes the next rule slot and zeroes it, so the caller sets only the geometry. The order of
    // adding gives the rule index that events report.
    HCNTVANA_RULE &add_rule(int32_t type, uint32_t level = 2) {
        HCNTVANA_RULE &r = scene->rule[scene->rule_count++];
        std::memset(&r, 0, sizeof r);
        r.enable = 1;
        r.level = level;
        r.type = type;
        return r;
    }
    void add_counting_line(std::vector<HCNTVANA_TWLINE> lines) {
        HCNTVANA_RULE &r = add_rule(HCNTVANA_TYPE_TRIPWIRE);
        for (size_t k = 0; k < lines.size(); ++k) r.param.tripwire.twline[k] = lines[k];
    }
    void add_zone(QRECT box) {
        HCNTVANA_RULE &r = add_rule(HCNTVANA_TYPE_PERIMETER, 3);
        QCV_POLYGON &p = r.param.perimeter.region;
        p.count = 4;
        p.point[0] = {box.left, box.top};
        p.point[1] = {box.right, box.top};
        p.point[2] = {box.right, box.bottom};
        p.point[3] = {box.left, box.bottom};
    }
    void start(const char *text = "") {
        // Runs after the rules are in place, so rules must be added before start().
        HCNTVANA_Calculate(scene, 0);
        // The holder keeps a pointer to the text after this function returns, hence static
        // storage. Every call refills the buffer and may move it, so the descriptor is rebuilt
        // each time.
        static std::vector<uint8_t> buffer;
        buffer.assign(text, text + std::strlen(text));
        holder.texts.text[kAnalystText] =
            QDATBUF{static_cast<int32_t>(buffer.size()), static_cast<int32_t>(buffer.size()), 0,
                    buffer.empty() ? nullptr : buffer.data()};
        HCNT_ANALYST_Config(analyst, &holder);
        HCNT_ANALYST_Start(analyst);
    }

    // Returns the head in a slot, taking the slot into use first if it is free. The default id
    // encodes the slot, so slot 1 becomes 0x90000001; an id passed for a slot already in use is
    // ignored.
    HCNT_TARGET &head(int32_t slot, uint32_t id = 0) {
        HCNT_TARGET &t = result->targets.slots[slot];
        if (t.in_use == 0) {
            t.in_use = 1;
            t.target_id = id != 0 ? id : 0x90000000u + static_cast<uint32_t>(slot);
        }
        return t;
    }
    // Appends a point to the head's trajectory with the update kind of the frame.
    static void place(HCNT_TARGET &t, int16_t x, int16_t y, uint32_t status = kMatchedHead) {
        t.status = status;
        // The old count is the new point's index, and the time set below is the count after the
        // increment, so times start at 1.
        HCNT_TRAJ_POINT &p = t.point(t.traject_count++);
        p = HCNT_TRAJ_POINT{};
        p.flags = static_cast<uint16_t>(status & kUpdateMask);
        p.time = static_cast<uint32_t>(t.traject_count);
        p.center = {x, y};
        p.rect = {static_cast<int16_t>(x - 5), static_cast<int16_t>(y - 5),
                  static_cast<int16_t>(x + 5), static_cast<int16_t>(y + 5)};
    }
    // One processed frame: the heads are placed by the caller before it.
    void frame() {
        result->prev_stamp = result->stamp;
        result->stamp += 1;
        // Cleared before processing so that collect() sees the events of this frame alone.
        VARESULT_clear(&result->result);
        HCNT_ANALYST_Process(analyst);
        collect();
    }
    void collect() {
        events.clear();
        const VAEVTSET &list = result->result.events;
        for (int32_t i = 0; i < list.count; ++i) {
            const VAEVENT &e = list.event[i];
            int32_t angle = 0;
            // In a line event, byte 32 holds the two-way flag, byte 36 the angle and byte 40 the
            // line. For perimeter events this value means nothing and is not compared. Copying
            // bytes avoids an unaligned or wrongly typed read.
            std::memcpy(&angle, reinterpret_cast<const uint8_t *>(&e) + 36, 4);
            events.push_back(
                {e.code, e.phase, e.rule_index, e.event_id, e.info.target.target_id, angle});
        }
    }
    // Walks a head straight from (x, y0) by dy per frame for n frames and
    // returns every event raised on the way.
    std::vector<Event> walk(int32_t slot, int16_t x, int16_t y0, int16_t dy, int32_t n) {
        std::vector<Event> all;
        for (int32_t i = 0; i < n; ++i) {
            place(head(slot), x, static_cast<int16_t>(y0 + i * dy));
            frame();
            all.insert(all.end(), events.begin(), events.end());
        }
        return all;
    }
};

int32_t count_of(const std::vector<Event> &ev, int32_t code, int32_t phase) {
    int32_t n = 0;
    for (const Event &e : ev) n += e.code == code && e.phase == phase ? 1 : 0;
    return n;
}

TEST_F(Analysts, CountingLineTellsDownFromUp) {
    const QCV_LINE row72{0, 72, 175, 72};
    add_counting_line({one_way(row72, 90), one_way(row72, 270)}); // as the channel builds them
    start();
    // Rows 40, 44 and so on touch the line at 72 and pass it at 76. The upward walk steps from 74
    // to 70 and never lies on the line.
    const std::vector<Event> down = walk(1, 40, 40, 4, 20);
    // Head 1 still stands in its slot during this walk and must add no second count.
    const std::vector<Event> up = walk(2, 120, 110, -4, 20);
    ASSERT_EQ(count_of(down, 0x2203, VAEVENT_BEGIN), 1);
    ASSERT_EQ(count_of(up, 0x2203, VAEVENT_BEGIN), 1);
    for (const Event &e : down) {
        if (e.phase == VAEVENT_BEGIN) {
            EXPECT_EQ(e.angle, 90);
            EXPECT_EQ(e.target_id, 0x90000001u);
            EXPECT_EQ(e.rule, 0);
        }
    }
    for (const Event &e : up) {
        if (e.phase == VAEVENT_BEGIN) {
            EXPECT_EQ(e.angle, 270);
        }
    }
}

TEST_F(Analysts, CrossingCountsOnTheFrameAfterTheLineAndCarriesTheLine) {
    add_counting_line({one_way({0, 72, 175, 72}, 90)});
    start();
    // Rows 60, 64, 68, 72 (on the line): nothing yet, the newest point has side 0.
    EXPECT_EQ(count_of(walk(1, 50, 60, 4, 4), 0x2203, VAEVENT_BEGIN), 0);
    place(head(1), 50, 76);
    frame();
    ASSERT_EQ(events.size(), 1u);
    const VAEVENT &e = result->result.events.event[0];
    EXPECT_EQ(e.level, 2);
    EXPECT_EQ(e.info.target.rect.top, 71);
    // Starts at -1 so that the 0 expected below must have come from the event.
    int32_t bidir = -1;
    QCV_LINE line{};
    std::memcpy(&bidir, reinterpret_cast<const uint8_t *>(&e) + 32, 4);
    std::memcpy(&line, reinterpret_cast<const uint8_t *>(&e) + 40, sizeof line);
    EXPECT_EQ(bidir, 0);
    EXPECT_EQ(line.ye, 72);
    EXPECT_EQ(line.xe, 175);
    EXPECT_EQ(result->targets.slots[1].alarm_flags, kRuleCountingLine);
}

TEST_F(Analysts, WrongWayStoppedAndUntrendedHeadsAreNotCounted) {
    add_counting_line({one_way({0, 72, 175, 72}, 90)});
    start();
    EXPECT_TRUE(walk(1, 40, 110, -4, 20).empty()); // up a down-only line
    // This head goes the permitted way, from row 40 to 116, so the missing trend bit is the only
    // thing that keeps it from counting.
    HCNT_TARGET &still = head(2);
    for (int32_t i = 0; i < 20; ++i) {
        place(still, 80, static_cast<int16_t>(40 + 4 * i), kStateConfirmed | kUpdateMatched);
        frame();
        EXPECT_TRUE(events.empty()); // no moving trend
    }
}

TEST_F(Analysts, EachLineOfARuleCountsOnceAndOnlyOneLimitsToOne) {
    const QCV_LINE a{0, 60, 175, 60}, b{0, 90, 175, 90};
    add_counting_line({{1, 1, 0, a}, {1, 1, 0, b}});
    start();
    std::vector<Event> ev = walk(1, 40, 40, 4, 20);
    const std::vector<Event> back = walk(1, 40, 116, -4, 20); // both lines are done
    ev.insert(ev.end(), back.begin(), back.end());
    ASSERT_EQ(count_of(ev, 0x2203, VAEVENT_BEGIN), 2);
    // The second crossing ends the first event in its frame.
    uint32_t first_id = 0;
    for (size_t i = 0; i < ev.size(); ++i) {
        if (ev[i].phase == VAEVENT_BEGIN && first_id == 0) {
            first_id = ev[i].id;
        } else if (ev[i].phase == VAEVENT_END && ev[i].id == first_id) {
            ASSERT_LT(i + 1, ev.size());
            EXPECT_EQ(ev[i + 1].phase, VAEVENT_BEGIN);
            EXPECT_NE(ev[i + 1].id, first_id);
        }
    }

    HCNTVANA_PARAM &s = *scene;
    s.advance.enable = 1;
    s.advance.analyst.tripwire_only_one = 1; // overrides the text's 0
    // A second start() reconfigures the running analyst with the changed setting. The new head
    // passes both lines, yet only one event begins.
    start("TRIPWIRE_ONLY_ONE=0\n");
    HCNT_TARGET_clear(&result->targets.slots[1]); // the first head has gone
    EXPECT_EQ(count_of(walk(2, 100, 40, 4, 20), 0x2203, VAEVENT_BEGIN), 1);
}

// Hand-built trajectories for the line test alone: ages 0.. newest first.
struct PathCase {
    const char *what;
    std::vector<int16_t> rows; // oldest first
    int32_t expected;
};

TEST_F(Analysts, LineTestNeedsEnoughPointsBeforeTheCrossing) {
    const HCNTVANA_TWLINE down = one_way({0, 72, 175, 72}, 90);
    // The same values as the defaults: trend required, 8 points, 80 percent, no limit to one line.
    // 80 percent of 8 is 6.4, cut to 6, so six points above the line pass and five do not.
    HCNT_TRIPWIRE_PARAM p{1, 8, 80, 0, &scene_holder};
    const PathCase cases[] = {
        {"eight above, one below", {40, 44, 48, 52, 56, 60, 64, 68, 76}, 1},
        {"six of eight above", {80, 80, 48, 52, 56, 60, 64, 68, 76}, 1},
        {"five of eight above", {80, 80, 80, 52, 56, 60, 64, 68, 76}, 0},
        {"entered on the line", {72, 76}, 0},
        {"newest on the line", {60, 64, 68, 72}, 0},
        {"older point on the line", {60, 64, 68, 72, 76}, 1},
        {"two points", {68, 76}, 1},
        // Crossing at age 8, the window's end: the points before it are the
        // eight older ones and the after point is the one of age 7.
        {"crossing at the window's end",
         {40, 44, 48, 52, 56, 60, 64, 68, 76, 80, 84, 88, 92, 96, 100, 104, 108},
         1},
        {"crossing beyond the window, five of eight above",
         {80, 80, 80, 52, 56, 60, 64, 68, 76, 80, 84, 88, 92, 96, 100, 104, 108},
         0},
    };
    for (const PathCase &c : cases) {
        // A fresh target for each case, so that no point of an earlier path falls into the window.
        HCNT_TARGET t{};
        for (int16_t y : c.rows) place(t, 50, y);
        EXPECT_EQ(hcnt_tripwire_is_through(p, t, down), c.expected) << c.what;
    }
}

TEST_F(Analysts, PerimeterFlagLivesOnForTheEventLife) {
    add_zone({0, 0, 87, 143});
    start(); // 1000 ms at 40 ms a frame: 25 frames
    HCNT_TARGET &t = head(3);
    for (int32_t i = 0; i < 3; ++i) {
        place(t, 40, 40);
        frame();
        EXPECT_EQ(t.class_type, 1);
    }
    place(t, 40, 40, kPredictedHead); // only predicted: class and flag stay
    t.class_type = 0;
    frame();
    EXPECT_EQ(t.alarm_flags, kRulePerimeter);
    int32_t frames_held = 0;
    // The index counts from 0, so 24 means the end came in the 25th frame outside: 1000 / 40 = 25.
    // The bound of 40 keeps the loop finite if no end comes.
    for (; frames_held < 40; ++frames_held) {
        place(t, 150, 40); // matched outside the zone
        frame();
        if (count_of(events, 0x2201, VAEVENT_END) == 1) break;
    }
    EXPECT_EQ(frames_held, 24);
}

TEST_F(Analysts, PerimeterEventsBeginWithTheBoxAndEndAtStop) {
    add_zone({0, 0, 87, 143});
    start();
    place(head(4), 20, 30);
    frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, 0x2201);
    EXPECT_EQ(result->result.events.event[0].level, 3);
    EXPECT_EQ(result->result.events.event[0].info.target.rect.left, 15);
    place(head(5), 150, 30); // outside
    frame();
    // Head 5 raises nothing, and head 4, still inside, does not begin its event again.
    EXPECT_TRUE(events.empty());
    // Stop ends the events still running and is called outside frame(), so the list is cleared and
    // collected by hand.
    VARESULT_clear(&result->result);
    HCNT_ANALYST_Stop(analyst);
    collect();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, VAEVENT_END);
    EXPECT_EQ(events[0].target_id, 0x90000004u);
}

TEST_F(Analysts, FunctionMaskSelectsTheAnalysts) {
    // The zone covers the whole image, so only the mask can explain the absence of perimeter
    // events.
    add_zone({0, 0, 175, 143});
    add_counting_line({{1, 1, 0, {0, 72, 175, 72}}});
    // Must be set before start(), which hands the holder to the analyst.
    holder.function_mask = kRuleCountingLine;
    start();
    std::vector<Event> ev = walk(1, 40, 40, 4, 20);
    EXPECT_EQ(count_of(ev, 0x2201, VAEVENT_BEGIN), 0);
    EXPECT_EQ(count_of(ev, 0x2203, VAEVENT_BEGIN), 1);
}

TEST(AnalystText, DefaultsTextAndAdvance) {
    HCNT_ANALYST_PARAM p;
    hcnt_parse_analyst_paradata(nullptr, 0, &p);
    EXPECT_EQ(p.perimeter.PERIMETER_USE_MTREND, 1);
    EXPECT_EQ(p.tripwire.TRIPWIRE_USE_MTREND, 1);
    EXPECT_EQ(p.tripwire.TRIPWIRE_ANALYST_LEN, 8);
    EXPECT_EQ(p.tripwire.TRIPWIRE_VALID_RATIO, 80);
    EXPECT_EQ(p.tripwire.TRIPWIRE_ONLY_ONE, 0);
    EXPECT_EQ(p.INIT_EVENT_LIFE, 1000);
    const char text[] = "TRIPWIRE_ANALYST_LEN=12\nINIT_EVENT_LIFE=400\nOUTPUT_EVENT=1\n";
    // The length leaves out the terminating zero.
    hcnt_parse_analyst_paradata(text, sizeof text - 1, &p);
    EXPECT_EQ(p.tripwire.TRIPWIRE_ANALYST_LEN, 12);
    EXPECT_EQ(p.INIT_EVENT_LIFE, 400);

    HCNTVANA_PARAM *scene = HCNTVANA_Alloc(8, 8, nullptr);
    HCNTSCN sh{scene, nullptr};
    HCNT_PARAM_HOLDER holder{};
    holder.scene = &sh;
    holder.frame_dura = 0; // refused: the previous 40 ms stay
    holder.function_mask = 5;
    scene->advance.enable = 1;
    scene->advance.analyst.init_event_life = 2000;
    HCNT_ANALYST_PARAM built;
    hcnt_build_analyst_param(holder, &built);
    EXPECT_EQ(built.INIT_EVENT_LIFE, 2000);
    EXPECT_EQ(built.tripwire.TRIPWIRE_ONLY_ONE, 0); // not given: the text's value
    EXPECT_EQ(built.function_mask, 5);
    HCNT_BEHAVIOR_ANALYST a{};
    // Stands for the earlier frame duration, which the refused 0 must not replace.
    a.param.FRM_DURA = 40;
    hcnt_config_behavior_analyst_i(&a, built);
    EXPECT_EQ(a.param.FRM_DURA, 40);
    // The built value is in milliseconds, but the configured analyst holds frames: 2000 / 40 = 50.
    EXPECT_EQ(a.param.INIT_EVENT_LIFE, 50);
    HCNTVANA_Free(scene, nullptr);
}

} // namespace
