// The analysts on synthetic scenes through the whole engine: blocks that
// enter zones, cross lines, linger and fall raise their events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dtca/engine_harness.h"
#include "engine/engine.h"
#include "scenes/synthetic_scene.h"

namespace {

using dtcatest::Engine;
using scenes::Box;

constexpr int32_t kW = 176, kH = 144;

struct Seen {
    int32_t code, phase, rule;
    uint32_t id, target;
    int32_t frame;
};

class SceneRun {
public:
    explicit SceneRun(const std::string &analyst_text =
                          "PERIMETER_USE_MTREND=0\n"
                          "TRIPWIRE_USE_MTREND=0\n"
                          "LOITER_USE_MTREND=0\n"
                          "MLOITER_USE_MTREND=0\n"
                          "SLIPUP_USE_MTREND=0\n"
                          "INIT_EVENT_LIFE=0\n")
        : e_(kW, kH, "PROC_INTERVAL=40\n"), scene_(kW, kH), text_(analyst_text) {
        if (e_.ok()) {
            rules().rule_count = 0; // the default scene's rules are not wanted here
        }
    }

    DTCAVANA_PARAM &rules() { return *dtca::holder_of(e_.instance())->scene->dtca; }

    DTCAVANA_RULE &add(int32_t type) {
        DTCAVANA_PARAM &p = rules();
        DTCAVANA_RULE &r = p.rule[p.rule_count++];
        std::memset(&r, 0, sizeof r);
        r.enable = 1;
        r.level = 2;
        r.type = type;
        return r;
    }

    // Applies the rules and the analyst text.
    void configure() {
        rules().dim_w = kW;
        rules().dim_h = kH;
        ASSERT_EQ(DTCAVANA_Calculate(&rules(), 0), 0);
        VAPARA *p = e_.para();
        read_stringdata(text_.c_str(), &p->adv.text[dtca::kAnalystText]);
        p->mask = VAPARA_MASK_ADVANCE;
        ASSERT_EQ(DTCA_ConfigParameter(e_.instance(), p), 0);
    }

    void settle(int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) {
            feed(scene_.still());
        }
    }

    void feed(const std::vector<uint8_t> &img) {
        ++frame_;
        if (e_.feed(img)) {
            collect(e_.out().events);
        }
    }
    void show(const std::vector<Box> &boxes) { feed(scene_.with_boxes(boxes, 250)); }

    void stop() {
        VARESULT out{};
        DTCA_Stop(e_.instance(), &out);
        collect(out.events);
    }

    std::vector<Seen> of(int32_t code) const {
        std::vector<Seen> v;
        for (const Seen &s : seen_) {
            if (s.code == code) {
                v.push_back(s);
            }
        }
        return v;
    }
    int32_t frame() const { return frame_; }
    bool ok() const { return e_.ok(); }

private:
    void collect(const VAEVTSET &events) {
        for (int32_t i = 0; i < events.count; ++i) {
            const VAEVENT &ev = events.event[i];
            if ((ev.code & 0xFF00) == 0x2200 && ev.code != 0x2220 && ev.code != 0x2221 &&
                ev.code != 0x2222) {
                seen_.push_back(Seen{ev.code, ev.phase, ev.rule_index, ev.event_id,
                                     ev.info.target.target_id, frame_});
            }
        }
    }

    Engine e_;
    scenes::Scene scene_;
    std::string text_;
    std::vector<Seen> seen_;
    int32_t frame_ = 0;
};

QCV_POLYGON rect_zone(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    QCV_POLYGON p{};
    p.count = 4;
    p.point[0] = QPOINT{static_cast<int16_t>(x0), static_cast<int16_t>(y0)};
    p.point[1] = QPOINT{static_cast<int16_t>(x1), static_cast<int16_t>(y0)};
    p.point[2] = QPOINT{static_cast<int16_t>(x1), static_cast<int16_t>(y1)};
    p.point[3] = QPOINT{static_cast<int16_t>(x0), static_cast<int16_t>(y1)};
    return p;
}

// A person-sized block walking right along a row.
// The detector's light suppression drops flat blocks narrower than about
// 20 pixels.
Box walker(int32_t x, int32_t y) { return Box{x, y, x + 19, y + 39}; }

TEST(PerimeterScene, EnteringRaisesBeginAndLeavingTheEnd) {
    SceneRun run;
    ASSERT_TRUE(run.ok());
    DTCAVANA_RULE &r = run.add(DTCAVANA_TYPE_PERIMETER);
    r.param.perimeter.region = rect_zone(70, 0, 110, kH - 1);
    r.param.perimeter.mode = 1;
    run.configure();
    run.settle(150);
    for (int32_t x = 4; x < 160; x += 2) {
        run.show({walker(x, 50)});
    }
    run.settle(10);
    const std::vector<Seen> ev = run.of(0x2201);
    // Zone 70..110: the block's bottom centre is inside from x = 61 to 101.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].phase, VAEVENT_BEGIN);
    EXPECT_EQ(ev[1].phase, VAEVENT_END);
    EXPECT_EQ(ev[0].id, ev[1].id);
    EXPECT_EQ(ev[0].rule, 0);
    EXPECT_NE(ev[0].target, 0u);
}

// A block walking right, then back left, over a vertical line at x = 88.
void walk_there_and_back(SceneRun &run) {
    run.settle(150);
    for (int32_t x = 4; x < 150; x += 2) {
        run.show({walker(x, 50)});
    }
    for (int32_t x = 150; x > 4; x -= 2) {
        run.show({walker(x, 50)});
    }
    run.settle(10);
}

QCV_LINE vline(int32_t x) {
    return QCV_LINE{static_cast<int16_t>(x), 10, static_cast<int16_t>(x), kH - 10};
}

TEST(TripwireScene, OnlyTheAllowedDirectionCounts) {
    struct Case {
        int32_t angle, bidir;
        size_t begins;
    };
    // A downward vertical line has the angle 90: 0 is rightward (outside
    // 90..270), 180 leftward. A two-way line counts the first crossing only.
    for (const Case c : {Case{0, 0, 1}, Case{180, 0, 1}, Case{0, 1, 1}}) {
        SceneRun run;
        ASSERT_TRUE(run.ok());
        DTCAVANA_RULE &r = run.add(DTCAVANA_TYPE_TRIPWIRE);
        r.param.tripwire.Twline[0] = DTCAVANA_TWLINE{1, c.bidir, c.angle, vline(88)};
        run.configure();
        walk_there_and_back(run);
        size_t begins = 0;
        int32_t frame = 0;
        for (const Seen &s : run.of(0x2203)) {
            if (s.phase == VAEVENT_BEGIN) {
                ++begins;
                frame = s.frame;
            }
        }
        EXPECT_EQ(begins, c.begins) << c.angle;
        // Rightward crossings come in the first half of the walk.
        if (c.begins == 1 && c.bidir == 0) {
            EXPECT_EQ(frame < 150 + 73, c.angle == 0) << c.angle;
        }
    }
}

TEST(TripwireScene, OneWayLineIgnoresTheOtherDirection) {
    SceneRun run;
    ASSERT_TRUE(run.ok());
    DTCAVANA_RULE &r = run.add(DTCAVANA_TYPE_TRIPWIRE);
    r.param.tripwire.Twline[0] = DTCAVANA_TWLINE{1, 0, 0, vline(88)};
    run.configure();
    run.settle(150);
    for (int32_t x = 150; x > 4; x -= 2) {
        run.show({walker(x, 50)});
    }
    EXPECT_TRUE(run.of(0x2203).empty());
}

TEST(DoubleTripwireScene, BothLinesInOrder) {
    struct Case {
        int16_t first, second;
        bool completes;
    };
    // Walking right meets x = 60 before x = 110.
    for (const Case c : {Case{60, 110, true}, Case{110, 60, false}}) {
        SceneRun run;
        ASSERT_TRUE(run.ok());
        DTCAVANA_RULE &r = run.add(DTCAVANA_TYPE_MTRIPWIRE);
        r.param.mtripwire.Twline[0] =
            DTCAVANA_MTWLINE{1, 10000, 0, 0, vline(c.first), vline(c.second)};
        run.configure();
        run.settle(150);
        for (int32_t x = 4; x < 150; x += 2) {
            run.show({walker(x, 50)});
        }
        const std::vector<Seen> ev = run.of(0x2204);
        EXPECT_EQ(!ev.empty() && ev[0].phase == VAEVENT_BEGIN, c.completes) << c.first;
    }
}

// One event of the code: its begin at least `after` frames past `from`,
// its end (from Stop) with the same ID.
void expect_begin_then_stop_end(SceneRun &run, int32_t code, int32_t from, int32_t after) {
    run.stop();
    const std::vector<Seen> ev = run.of(code);
    ASSERT_EQ(ev.size(), 2u) << code;
    EXPECT_EQ(ev[0].phase, VAEVENT_BEGIN);
    EXPECT_GE(ev[0].frame - from, after);
    EXPECT_EQ(ev[1].phase, VAEVENT_END);
    EXPECT_EQ(ev[1].id, ev[0].id);
}

TEST(LoiterScene, ALingeringBlockRaisesAfterTheRuleTime) {
    SceneRun run;
    ASSERT_TRUE(run.ok());
    DTCAVANA_RULE &r = run.add(DTCAVANA_TYPE_LOITER);
    r.param.loiter.region = rect_zone(0, 0, kW - 1, kH - 1);
    r.param.loiter.time_min = 2000; // 50 frames at 40 ms
    run.configure();
    run.settle(150);
    // A slow walk through the zone; the path is not analysed.
    int32_t first_seen = 0;
    for (int32_t x = 10; x < 150; ++x) {
        run.show({walker(x, 50)});
        first_seen = first_seen == 0 ? run.frame() : first_seen;
    }
    expect_begin_then_stop_end(run, 0x2205, first_seen, 50);
}

// A standing person to the classifier: a region more than about 2.3 times
// as tall as wide (ellipse eccentricity of 90 and more) and upright.
Box person(int32_t x, int32_t y) { return Box{x, y, x + 15, y + 41}; }

// Three people standing about in one zone: presence counting with the
// interval "two or more" forbidden.
TEST(MultiLoiterScene, SeveralLingeringPeopleRaiseOneEvent) {
    SceneRun run;
    ASSERT_TRUE(run.ok());
    DTCAVANA_RULE &r = run.add(DTCAVANA_TYPE_MLOITER);
    r.param.mloiter.region = rect_zone(0, 0, kW - 1, kH - 1);
    r.param.mloiter.time_min = 2000; // 50 frames
    r.param.mloiter.tgtnum_interval = DTCAVANA_INTERVAL{1, 2, -1};
    run.configure();
    run.settle(150);
    int32_t first_seen = 0;
    for (int32_t step = 0; step < 120; ++step) {
        const int32_t x = 10 + step / 2; // half a pixel per frame
        run.show({person(x, 2), person(x + 60, 50), person(x + 20, 98)});
        first_seen = first_seen == 0 ? run.frame() : first_seen;
    }
    expect_begin_then_stop_end(run, 0x2206, first_seen, 50);
}

// A person walks in, falls and lies still.
TEST(SlipUpScene, ATallBlockFallingFlatRaisesAfterTheRuleTime) {
    SceneRun run;
    ASSERT_TRUE(run.ok());
    DTCAVANA_RULE &r = run.add(DTCAVANA_TYPE_SLIPUP);
    r.param.slipup.region = rect_zone(0, 0, kW - 1, kH - 1);
    r.param.slipup.time_dura = 1000; // 25 frames
    r.param.slipup.height_ratio = 100;
    run.configure();
    run.settle(150);
    for (int32_t x = 10; x < 70; x += 2) {
        run.show({walker(x, 50)});
    }
    const int32_t fallen = run.frame() + 1;
    for (int32_t i = 0; i < 120; ++i) {
        run.show({Box{60, 70, 99, 89}}); // 40 wide, 20 high, the same foot
    }
    expect_begin_then_stop_end(run, 0x2207, fallen, 26);
}

// Zone, loiter and crowd rules all open on three people; Stop ends each
// begin, with its ID, and nothing else.
TEST(StopScene, StopClosesEveryOpenEvent) {
    SceneRun run;
    ASSERT_TRUE(run.ok());
    const QCV_POLYGON all = rect_zone(0, 0, kW - 1, kH - 1);
    DTCAVANA_RULE &zone = run.add(DTCAVANA_TYPE_PERIMETER);
    zone.param.perimeter.region = all;
    zone.param.perimeter.mode = 1;
    DTCAVANA_RULE &loiter = run.add(DTCAVANA_TYPE_LOITER);
    loiter.param.loiter.region = all;
    loiter.param.loiter.time_min = 1000;
    DTCAVANA_RULE &crowd = run.add(DTCAVANA_TYPE_MLOITER);
    crowd.param.mloiter.region = all;
    crowd.param.mloiter.time_min = 1000;
    crowd.param.mloiter.tgtnum_interval = DTCAVANA_INTERVAL{1, 2, -1};
    run.configure();
    run.settle(150);
    for (int32_t step = 0; step < 100; ++step) {
        const int32_t x = 10 + step / 2;
        run.show({person(x, 2), person(x + 60, 50), person(x + 20, 98)});
    }
    const int32_t stopped = run.frame();
    run.stop();
    for (const int32_t code : {0x2201, 0x2205, 0x2206}) {
        std::vector<uint32_t> open;
        for (const Seen &s : run.of(code)) {
            if (s.phase == VAEVENT_BEGIN) {
                open.push_back(s.id);
            } else {
                EXPECT_EQ(s.frame, stopped) << code; // no end before Stop
                open.erase(std::remove(open.begin(), open.end(), s.id), open.end());
            }
        }
        EXPECT_FALSE(run.of(code).empty()) << code;
        EXPECT_TRUE(open.empty()) << code;
    }
}

} // namespace
