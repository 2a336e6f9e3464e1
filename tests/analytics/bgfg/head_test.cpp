// The head detector: its tables, candidate rectangles, radius tolerance,
// candidate slots, top test and trace, and heads found on synthetic
// figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bgfg/detector_harness.h"
#include "bgfg/work_frame.h"
#include "head/head_detector.h"
#include "head/head_lut.h"
#include "scenes/synthetic_scene.h"

namespace {

using namespace bgfg;
using bgfgtest::WorkFrame;

// The exact value when x is an integer to within rounding, else truncated.
int32_t trunc_of(double x) {
    const double r = std::round(x);
    return std::fabs(x - r) < 1e-9 ? static_cast<int32_t>(r) : static_cast<int32_t>(std::trunc(x));
}

TEST(HeadTables, EveryEntryFollowsItsRule) {
    for (int64_t dy = 0; dy < 256; ++dy)
        for (int64_t dx = 0; dx < 256; ++dx) {
            const int64_t e = lut256_length[dy * 256 + dx], n = 16384 * (dx * dx + dy * dy);
            ASSERT_TRUE(e * e <= n && n < (e + 1) * (e + 1)) << dx << "," << dy;
        }
    const double kDegrees = 180.0 / 3.14159265358979323846;
    for (int32_t dy = -128; dy < 128; ++dy)
        for (int32_t dx = -128; dx < 128; ++dx) {
            int32_t a = trunc_of(std::atan2(dy, dx) * kDegrees);
            if (a < 0) a += 360;
            if (dx == 0 && dy == 0) a = 0;
            ASSERT_EQ(vector_angle(dx, dy), a) << dx << "," << dy;
        }
    for (int32_t a = 0; a < 360; ++a) {
        ASSERT_EQ(lut360_vecxy[a].x, trunc_of(1024 * std::cos(a / kDegrees))) << a;
        ASSERT_EQ(lut360_vecxy[a].y, trunc_of(1024 * std::sin(a / kDegrees))) << a;
    }
}

TEST(HeadTables, Examples) {
    EXPECT_EQ(vector_angle(-128, -128), 225);
    EXPECT_EQ(vector_angle(-127, -128), 226);
    EXPECT_EQ(vector_angle(-1, 0), 180);
    EXPECT_EQ(vector_angle(100, -1), 0);
    EXPECT_EQ(vector_angle(127, -1), 0);
    EXPECT_EQ(vector_angle(0, 0), 0);
    EXPECT_EQ(lut360_vecxy[0].x, 1024);
    EXPECT_EQ(lut360_vecxy[0].y, 0);
    EXPECT_EQ(lut360_vecxy[1].x, 1023);
    EXPECT_EQ(lut360_vecxy[1].y, 17);
    EXPECT_EQ(lut360_vecxy[120].x, -512);
    EXPECT_EQ(vector_length(1, 1), 181);
    EXPECT_EQ(whole_pixels(vector_length(3, 4)), 5);
}

TEST(CandidateRegion, RectangleAndRadiusRange) {
    struct Case {
        int32_t y0;
        std::vector<int32_t> widths;
        int32_t ok, rmin, rmax, bottom;
    };
    const std::vector<Case> cases = {
        {10, {12, 16, 18, 20, 20, 20, 20, 20}, 1, 5, 15, 18}, // median 20
        {10, {6, 6, 6, 6, 6, 6, 6, 6}, 1, 3, 5, 18},          // r = 3
        {10, {14, 14, 14, 14, 14, 14, 14, 14}, 1, 3, 11, 18}, // r = 7
        {10, {2, 2, 2, 2, 2, 2, 2, 2}, 1, 3, 5, 18},          // r = 1
        {2, {5, 5, 5, 5, 5, 5}, 0, 0, 0, 0},                  // rows 2..7: 6 rows
        {1, {5, 5, 5, 5, 5, 5}, 1, 3, 5, 8},                  // rows 0..7: 8 rows
    };
    for (const Case &c : cases) {
        // Each row's pixels centred on column 40 of a region 30..49 wide.
        WorkFrame f(96, 240);
        int32_t y = c.y0;
        for (int32_t w : c.widths) {
            for (int32_t x = 40 - w / 2; x < 40 - w / 2 + w; ++x) f.label(x, y) = 1;
            ++y;
        }
        f.region(1, 30, c.y0, 49, y - 1, false);
        QRECT rect{};
        int32_t rmin = 0, rmax = 0;
        ASSERT_EQ(calc_candidate_region(f.set(), 1, &rect, &rmin, &rmax), c.ok) << c.y0;
        if (c.ok == 0) continue;
        EXPECT_EQ(rmin, c.rmin) << c.widths[0];
        EXPECT_EQ(rmax, c.rmax) << c.widths[0];
        EXPECT_EQ(rect.top, c.y0 & ~1);
        EXPECT_EQ(rect.bottom, c.bottom);
        EXPECT_EQ(rect.left, 30);
        EXPECT_EQ(rect.right, 49);
    }
    // 200 rows: 32 rows examined, the rectangle 51 rows deep (D = 50).
    WorkFrame tall(96, 240);
    tall.fill_labels(30, 20, 49, 219, 1);
    tall.region(1, 30, 20, 49, 219, false);
    QRECT rect{};
    int32_t rmin = 0, rmax = 0;
    ASSERT_EQ(calc_candidate_region(tall.set(), 1, &rect, &rmin, &rmax), 1);
    EXPECT_EQ(rect.bottom - rect.top + 1, 51);
    // No own pixel in the examined top rows: no rectangle.
    WorkFrame hollow(96, 240);
    hollow.fill_labels(30, 40, 49, 60, 1);
    hollow.region(1, 30, 10, 49, 60, false);
    EXPECT_EQ(calc_candidate_region(hollow.set(), 1, &rect, &rmin, &rmax), 0);
}

TEST(CircleRadius, ToleranceBands) {
    const int32_t bands[][2] = {{3, 1},  {15, 1}, {16, 2}, {25, 2},
                                {26, 3}, {35, 3}, {36, 4}, {99, 4}};
    for (const auto &b : bands) EXPECT_EQ(radial_tolerance(b[0], 10, 4), b[1]) << b[0];
}

TEST(CandidateSet, SlotsAndRemoval) {
    HeadData h;
    initialize_head_detector(&h, 16, 16, nullptr);
    HeadCandidateSet &s = h.candidates;
    EXPECT_EQ(s.count, 0u);
    EXPECT_EQ(s.next_free, 1u);
    for (int32_t k = 1; k <= 62; ++k) ASSERT_EQ(alloc_candidate(&s), k);
    EXPECT_EQ(alloc_candidate(&s), 0);
    EXPECT_EQ(s.next_free, 63u);
    // A slot whose box is empty is still freed; the next free slot drops.
    s.slot[9].y0 = 5;
    s.slot[9].y1 = 4;
    remove_region_helper(&s, 9, 0);
    EXPECT_EQ(s.slot[9].flags, 0);
    EXPECT_EQ(s.next_free, 9u);
    EXPECT_EQ(s.count, 61u);
    // Removal relabels only the slot's own pixels inside its box.
    h.labels.data[3 * 16 + 3] = 4;
    h.labels.data[3 * 16 + 4] = 5;
    s.slot[4].x0 = s.slot[4].y0 = 0;
    s.slot[4].x1 = s.slot[4].y1 = 8;
    remove_region_helper(&s, 4, 7);
    EXPECT_EQ(h.labels.data[3 * 16 + 3], 7);
    EXPECT_EQ(h.labels.data[3 * 16 + 4], 5);
    EXPECT_EQ(s.next_free, 4u);
    // A slot handed out again starts cleared.
    s.slot[4].radius = 9;
    ASSERT_EQ(alloc_candidate(&s), 4);
    EXPECT_EQ(s.slot[4].radius, 0);
    EXPECT_EQ(s.next_free, 9u);
    terminate_head_detector(&h);
}

TEST(HeadTop, CloseBelowTheTopOrByItsNeighbourhood) {
    DetectorParams p;
    parse_detector_text(nullptr, 0, &p);
    WorkFrame f(80, 80);
    f.fill_labels(30, 30, 50, 79, 1); // the body, its top edge at row 30
    BGFG_DETECTED_REGION &r = f.region(1, 30, 30, 50, 79, false);
    HeadCandidate c{};
    c.radius = 4;
    c.cx = 40;
    c.cy = 34; // one radius below the top edge: a top without a trace line
    testing::internal::CaptureStdout();
    const bool close = head_top_test(p.head, c, r, f.result->labels);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(close);
    // Above the top edge the neighbourhood decides: the region must fill
    // the box below the circle and leave the boxes above and on a side.
    c.cy = 18;
    r.y0 = 22;
    WorkFrame g(80, 80);
    g.fill_labels(30, 26, 50, 79, 1); // the box below holds 6 of 9 rows
    EXPECT_FALSE(head_top_test(p.head, c, r, g.result->labels));
    g.fill_labels(30, 23, 50, 25, 1);
    testing::internal::CaptureStdout();
    const bool top = head_top_test(p.head, c, r, g.result->labels);
    const std::string line = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(top);
    EXPECT_EQ(line, "toppos: (40,18,4),(100,100,100,100)\n");
    // Closer than 3r + 1 to the frame's edge: fails.
    c.cx = 12;
    EXPECT_FALSE(head_top_test(p.head, c, r, g.result->labels));
}

// A figure: a dark head of the given shape on a body, on a bright ground,
// with soft edges so that the edges have one strongest pixel.
struct Figure {
    // bright: the figure in negative, a bright head on a dark ground.
    explicit Figure(bool round, bool bright = false) : f(96, 96) {
        DetectorParams p;
        parse_detector_text(nullptr, 0, &p);
        check_detector_params(&p);
        p.head.detect_head = 1;
        initialize_head_detector(&h, 96, 96, nullptr);
        config_head_detector(&h, &p.head);
        const int32_t cx = 40, cy = 24, r = 9;
        for (int32_t y = 0; y < 96; ++y)
            for (int32_t x = 0; x < 96; ++x) {
                const double d = round ? std::hypot(x - cx, y - cy)
                                       : std::max(std::abs(x - cx), std::abs(y - cy));
                const bool body = y >= cy + 6 && x >= 28 && x <= 52 && y < 90;
                double v = 200;
                if (d <= r - 1)
                    v = 40;
                else if (d < r + 1)
                    v = 40 + (d - (r - 1)) * 80;
                if (body && d >= r) v = 90;
                f.luminance(x, y) = static_cast<uint8_t>(bright ? 255 - v : v);
                if (d <= r || body) f.label(x, y) = 1;
            }
        f.region(1, 28, cy - r, 52, 89, false);
    }
    ~Figure() { terminate_head_detector(&h); }
    // Runs with changed parameters; returns the region's head flag.
    int32_t head_with(void (*change)(HeadParams &)) {
        HeadParams p = h.params;
        change(p);
        config_head_detector(&h, &p);
        run();
        return f.set()->region[1].head;
    }
    std::vector<int16_t> votes() const {
        const int16_t *v = reinterpret_cast<const int16_t *>(h.votes.data);
        return std::vector<int16_t>(v, v + 2 * 96 * 96);
    }
    std::string run() {
        testing::internal::CaptureStdout();
        process_head_detector(&h, f.set());
        return testing::internal::GetCapturedStdout();
    }
    WorkFrame f;
    HeadData h;
};

TEST(HeadPass, ADiscOnABodyIsAHeadASquareIsNot) {
    Figure disc(true);
    const std::string trace = disc.run();
    EXPECT_EQ(disc.f.set()->region[1].head, 1) << trace;
    ASSERT_EQ(trace.rfind("Circles: \n", 0), 0u) << trace;
    // One line per final candidate: slot + 1; radius, most-voted radius,
    // polarity, radii examined; centre; pixels, strong pixels; radius votes,
    // directions; peak x, y and votes.
    int32_t v[14] = {};
    char end = 0;
    ASSERT_EQ(std::sscanf(trace.c_str() + 10,
                          "circle %d: (%d,%d,%d,%d), (%d,%d), (%d,%d), (%d,%d), (%d,%d,%d)%c",
                          &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                          &v[10], &v[11], &v[12], &v[13], &end),
              15)
        << trace;
    EXPECT_EQ(end, '.');
    const int32_t slot = v[0] - 1;
    const HeadCandidate &c = disc.h.candidates.slot[slot];
    EXPECT_EQ(c.flags & kHeadStateMask, kHeadFinal);
    EXPECT_EQ(c.top, 1);
    EXPECT_NEAR(c.cx, 40, 1);
    EXPECT_NEAR(c.cy, 24, 1);
    EXPECT_NEAR(c.radius, 9, 1);
    const int32_t fields[] = {c.radius,       c.voted_radius, c.polarity, c.radii_examined,
                              c.cx,           c.cy,           c.pixels,   c.strong_pixels,
                              c.radius_votes, c.support,      c.peak_x,   c.peak_y,
                              c.peak_votes};
    for (int32_t k = 0; k < 13; ++k) EXPECT_EQ(v[k + 1], fields[k]) << k;

    Figure square(false);
    const std::string none = square.run();
    EXPECT_EQ(square.f.set()->region[1].head, 0) << none;
}

TEST(HeadVotes, FansBeyondATurnComeBackIntoTheCircle) {
    // Fan directions are taken modulo 360: steps of 360 or 366 vote as
    // steps of 0 or 6, and -6 as 6 (the same fan in the other order).
    struct Case {
        int32_t step, same_as;
    };
    for (const Case c : {Case{360, 0}, Case{366, 6}, Case{-6, 6}, Case{2147483647, 127}}) {
        Figure a(true), b(true);
        a.h.params.angle_step = c.step;
        b.h.params.angle_step = c.same_as; // 2^31 - 1 is 127 modulo 360
        a.run();
        b.run();
        EXPECT_EQ(a.votes(), b.votes()) << c.step;
    }
    // A fan is held at 180 steps each way, a full turn of unit steps.
    Figure wide(true), turn(true);
    wide.h.params.angle_step = turn.h.params.angle_step = 1;
    wide.h.params.angle_count = 1000;
    turn.h.params.angle_count = 180;
    wide.run();
    turn.run();
    EXPECT_EQ(wide.votes(), turn.votes());
}

TEST(HeadPass, ConfirmationParametersOfAnySize) {
    // A bright disc needs CIRCONF_RAT x CIRCONF_W2B percent of the
    // directions: with a factor of 1e30 none can be enough, with -1e30 any.
    const auto bright_only = [](HeadParams &p) { p.vote_mode = 2; };
    EXPECT_EQ(Figure(true, true).head_with(bright_only), 1);
    EXPECT_EQ(Figure(true, true).head_with([](HeadParams &p) {
        p.vote_mode = 2;
        p.circonf_w2b = 1e30f;
    }),
              0);
    EXPECT_EQ(Figure(true, true).head_with([](HeadParams &p) {
        p.vote_mode = 2;
        p.circonf_rat = 1000;
        p.circonf_w2b = -1e30f;
    }),
              1);
    // A radial tolerance of any size: negative, no direction supports; huge,
    // every direction walks its whole line through the frame.
    EXPECT_EQ(radial_tolerance(9, 10, -5), -5);
    EXPECT_EQ(radial_tolerance(9, 2147483647, 2147483647), 188743680);
    EXPECT_EQ(Figure(true).head_with([](HeadParams &p) { p.cirrdev_max = -2147483647; }), 0);
    EXPECT_EQ(
        Figure(true).head_with([](HeadParams &p) { p.cirrdev_rat = p.cirrdev_max = 2147483647; }),
        1);
}

TEST(HeadPass, NoFinishedRegionWritesOnlyTheHeading) {
    Figure disc(true);
    disc.f.set()->region[1].flags = 1; // still being labelled
    disc.f.set()->region[1].head = 7;
    EXPECT_EQ(disc.run(), "Circles: \n");
    EXPECT_EQ(disc.h.candidates.count, 0u);
    EXPECT_EQ(disc.h.candidates.next_free, 1u);
    EXPECT_EQ(disc.f.set()->region[1].head, 7);
}

TEST(HeadGrouping, AFullSetPurgesEarlierCandidatesToo) {
    HeadData h;
    initialize_head_detector(&h, 96, 96, nullptr);
    // A final candidate of an earlier region: 12 pixels.
    HeadCandidateSet &s = h.candidates;
    const int32_t earlier = alloc_candidate(&s);
    HeadCandidate &e = s.slot[earlier];
    e.flags = kHeadFinal;
    e.x1 = 3;
    e.y1 = 2;
    e.area = 12;
    for (int32_t y = 0; y <= 2; ++y)
        for (int32_t x = 0; x <= 3; ++x) h.labels.data[y * 96 + x] = static_cast<uint8_t>(earlier);
    // 84 separate 3 x 3 peak groups: more than the set holds.
    for (int32_t j = 0; j < 4; ++j)
        for (int32_t i = 0; i < 21; ++i)
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 3; ++x)
                    h.labels.data[(10 + 4 * j + y) * 96 + 10 + 4 * i + x] = 255;
    group_peaks(&h, QRECT{10, 10, 94, 94});
    // The purge raised the smallest area to 16: the earlier candidate and
    // every 9-pixel group are gone.
    EXPECT_EQ(s.count, 0u);
    EXPECT_EQ(s.next_free, 1u);
    EXPECT_EQ(h.labels.data[0], 0);
    int32_t left = 0;
    for (int32_t i = 0; i < 96 * 96; ++i) left += h.labels.data[i] != 0;
    EXPECT_EQ(left, 0);

    // Within the limit the groups stay, each a final candidate of 9 pixels.
    start_head_detector(&h);
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 3; ++x) h.labels.data[(20 + y) * 96 + 10 + 4 * i + x] = 255;
    group_peaks(&h, QRECT{10, 10, 94, 94});
    EXPECT_EQ(s.count, 10u);
    EXPECT_EQ(s.slot[1].area, 9);
    EXPECT_EQ(s.slot[1].flags & kHeadStateMask, kHeadFinal);
    terminate_head_detector(&h);
}

TEST(HeadDetector, RunsOnlyWhenSwitchedOn) {
    const int32_t w = 176, h = 144;
    scenes::Scene scene(w, h);
    for (const int32_t on : {0, 1}) {
        bgfgtest::Detector d(w, h, "PROC_INTERVAL=40\n",
                             "FAST_INIT_BGM=1\nDETECT_HEAD=" + std::to_string(on) + "\n");
        ASSERT_TRUE(d.ok());
        testing::internal::CaptureStdout();
        for (int32_t k = 0; k < 4; ++k) d.feed(scene.with_boxes(scene.blobs(3, 14, k)));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("Circles: \n") != std::string::npos, on == 1) << out;
    }
}

TEST(HeadDuplicates, CirclesCloserThanTheirAllowedOverlap) {
    struct Case {
        int32_t uniq, distance, pixels_a, pixels_b;
        uint8_t left_a, left_b;
    };
    // Radius 10 each; with CIRUNIQ_RAD 100, L = 20 - (10000 >> 10) = 11.
    const Case cases[] = {
        {100, 10, 40, 40, 1, 0}, // duplicates; equal pixels: the later goes
        {100, 10, 30, 40, 0, 2}, // the one with fewer pixels goes
        {100, 11, 30, 40, 1, 2}, // 121 is not below 121
        {2000, 0, 30, 40, 1, 2}, // L of 0 or below: no duplicate
    };
    for (const Case &c : cases) {
        HeadData h;
        initialize_head_detector(&h, 64, 64, nullptr);
        h.params.ciruniq_rad = c.uniq;
        for (int32_t k = 1; k <= 2; ++k) {
            HeadCandidate &cand = h.candidates.slot[alloc_candidate(&h.candidates)];
            cand.flags = kHeadFinal;
            cand.radius = 10;
            cand.cx = static_cast<int16_t>(20 + (k - 1) * c.distance);
            cand.cy = 30;
            cand.pixels = k == 1 ? c.pixels_a : c.pixels_b;
            cand.y1 = -1; // no pixels to clear
        }
        uint8_t list[2] = {1, 2};
        remove_duplicate_circles(&h, list, 2);
        EXPECT_EQ(list[0], c.left_a) << c.distance << " " << c.pixels_a;
        EXPECT_EQ(list[1], c.left_b) << c.distance << " " << c.pixels_a;
        EXPECT_EQ(h.candidates.count, static_cast<uint32_t>((c.left_a != 0) + (c.left_b != 0)));
        terminate_head_detector(&h);
    }
}

} // namespace
