// Outline profiles, hull lines, rectangle sets, region types, shadows and
// the light stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "bgfg/work_frame.h"
#include "regions/gradfg.h"
#include "regions/region_stage.h"
#include "suppress/region_type.h"
#include "suppress/suppress.h"

namespace {

using namespace bgfg;
using bgfgtest::WorkFrame;

// A changed edge that appeared (frame edge the stronger), strong, level 3.
constexpr uint8_t kNewEdgeLevel3 = 0xC0 | kCodeStrongFrameEdge | kCodeFrameStronger | 1;
constexpr uint8_t kLostEdgeLevel2 = 0x80 | kCodeStrongBackgroundEdge | 1;

DetectorParams default_params() {
    DetectorParams p;
    parse_detector_text(nullptr, 0, &p);
    check_detector_params(&p);
    convert_detector_params(&p);
    return p;
}

TEST(GradFg, SimilarityQuantum) {
    EXPECT_EQ(similarity_quantum(80), 819u);
    EXPECT_EQ(similarity_quantum(100), 1024u);
    EXPECT_EQ(similarity_quantum(0), 0u);
}

TEST(OutlineFeatures, OnePixelAndAColumnInsideARow) {
    WorkFrame f(16, 16);
    BGFG_DETECTED_REGION &r = f.region(1, 4, 5, 4, 5);
    f.code(4, 5) = kNewEdgeLevel3;
    ProfileEntry rows[16], columns[16];
    scan_region_profile_hvline(&r, rows, columns, f.result->gradfg_codes, f.result->labels, 1);
    EXPECT_EQ(rows[0].count, 1);
    EXPECT_EQ(columns[0].count, 1);
    OutlineFeatures o;
    EXPECT_EQ(calc_region_profile_feature(&r, rows, columns, f.result->gradfg_codes, &o), 88);
    EXPECT_EQ(o.new_pixels, 1);
    EXPECT_EQ(o.lost_pixels, 0);
    EXPECT_EQ(o.new_strength, 8);
    EXPECT_EQ(o.lost_strength, 0);
    EXPECT_EQ(o.strength, 50);  // 100 x 8 / (2 x 8)
    EXPECT_EQ(o.new_share, 88); // 800 / 9

    // A row of three lost edges and one below its middle: the middle
    // column's top pixel is no end of its row and is counted once, by the
    // column; its bottom pixel once, by its own row.
    BGFG_DETECTED_REGION &t = f.region(2, 8, 8, 10, 9);
    for (int32_t x = 8; x <= 10; ++x) f.code(x, 8) = kLostEdgeLevel2;
    f.code(9, 9) = kLostEdgeLevel2;
    scan_region_profile_hvline(&t, rows, columns, f.result->gradfg_codes, f.result->labels, 1);
    calc_region_profile_feature(&t, rows, columns, f.result->gradfg_codes, &o);
    EXPECT_EQ(o.lost_pixels, 4);
    EXPECT_EQ(o.lost_strength, 16);
    EXPECT_EQ(o.new_share, 0);
    // The smallest level keeps weaker edges out of the profiles.
    scan_region_profile_hvline(&t, rows, columns, f.result->gradfg_codes, f.result->labels, 3);
    EXPECT_EQ(rows[0].count + rows[1].count, 0);
}

std::vector<int16_t> left_hull(std::vector<int16_t> firsts) {
    std::vector<ProfileEntry> in(firsts.size()), out(firsts.size());
    for (size_t r = 0; r < firsts.size(); ++r) {
        if (firsts[r] >= 0) in[r] = ProfileEntry{firsts[r], 20, 1, 0};
    }
    calc_chull_bline(static_cast<int32_t>(in.size()), in.data(), out.data());
    std::vector<int16_t> got;
    for (size_t r = 0; r < in.size(); ++r) {
        EXPECT_EQ(in[r].spare, 0) << "row " << r;
        EXPECT_EQ(out[r].count, 2) << "row " << r;
        EXPECT_EQ(out[r].last, 20) << "row " << r;
        got.push_back(out[r].first);
    }
    return got;
}

TEST(HullLines, ChainsOfTheConvexHull) {
    EXPECT_EQ(left_hull({5, 3, 5}), (std::vector<int16_t>{5, 3, 5}));
    EXPECT_EQ(left_hull({3, 5, 3}), (std::vector<int16_t>{3, 3, 3}));
    // An empty row between two counted rows gets its boundary from the walk.
    EXPECT_EQ(left_hull({2, -1, 6}), (std::vector<int16_t>{2, 4, 6}));
    EXPECT_EQ(left_hull({0, 9, 9, 9, 0}), (std::vector<int16_t>{0, 0, 0, 0, 0}));
}

TEST(RectangleSet, GrownClippedAndUnited) {
    WorkFrame f(200, 100);
    QRECT rects[64];
    calc_rectset_onrgs(f.set(), rects, 0);
    for (const QRECT &r : rects) EXPECT_EQ(r.left, -1);

    f.region(1, 0, 10, 5, 20, false);
    f.region(2, 10, 40, 12, 50, false);
    calc_rectset_onrgs(f.set(), rects, 0);
    EXPECT_EQ(rects[1].left, 0);
    EXPECT_EQ(rects[2].left, 8);
    EXPECT_EQ(rects[2].right, 14);

    // Mode 1: half the box to each side, at least 2.
    WorkFrame g(200, 100);
    g.region(1, 100, 40, 120, 42, false);
    calc_rectset_onrgs(g.set(), rects, 1);
    EXPECT_EQ(rects[1].left, 90);
    EXPECT_EQ(rects[1].right, 130);
    EXPECT_EQ(rects[1].top, 38);
    EXPECT_EQ(rects[1].bottom, 44);

    // Grown boxes sharing one column unite; one column apart they do not.
    WorkFrame h(200, 100);
    h.region(1, 10, 10, 20, 20, false);
    h.region(2, 25, 10, 30, 20, false); // grown: 8..22 and 23..32
    h.region(3, 55, 10, 60, 20, false); // grown 53..62
    h.region(4, 37, 10, 48, 20, false); // grown 35..50, apart from 53..62
    calc_rectset_onrgs(h.set(), rects, 0);
    EXPECT_EQ(rects[1].right, 22);
    EXPECT_EQ(rects[2].left, 23);
    h.set()->region[2].x0 = 24; // grown from 22: shares column 22
    calc_rectset_onrgs(h.set(), rects, 0);
    EXPECT_EQ(rects[1].right, 32);
    EXPECT_EQ(rects[2].left, -1);
    EXPECT_EQ(rects[3].left, 53);
    EXPECT_EQ(rects[4].right, 50);
}

TEST(WholeRegionFeatures, WeightsCountsAndMarks) {
    WorkFrame f(32, 32);
    f.region(1, 4, 4, 13, 13);
    f.fill(4, 4, 13, 13, &WorkFrame::code, 0x40 | kCodeStrongFrameEdge); // unchanged edges
    for (int32_t x = 4; x <= 13; ++x) f.code(x, 4) = kNewEdgeLevel3;     // changed top row
    for (int32_t x = 4; x <= 8; ++x) f.difference(x, 6, -20);
    for (int32_t x = 9; x <= 13; ++x) f.difference(x, 6, 100);
    f.label(13, 13) = 0; // not the region's
    DetectorParams p = default_params();
    RegionParams &rp = p.region;
    ProfileEntry rows[10], columns[10];
    auto measure = [&](LightRecord &rec) {
        start_light_record(&rec, f.set(), 1);
        return calc_region_whole_feature_mr(&rp, &rec, rows, columns, f.result->gradfg_codes,
                                            f.result->labels, f.result->foreground_difference);
    };
    LightRecord rec;
    EXPECT_EQ(measure(rec), 0);
    EXPECT_EQ(rec.darker, 5);
    EXPECT_EQ(rec.brighter, 5);
    EXPECT_EQ(rec.edge_pixels, 99);
    EXPECT_EQ(rec.changed_pixels, 10);
    // Weights: |difference| capped at SUPFGLT_EDWT_MAX; the changed top row
    // has no difference.
    EXPECT_EQ(rec.edge_weight, 5 * 20 + 5 * 100);
    EXPECT_EQ(rec.changed_weight, 0);
    EXPECT_EQ(rows[0].count, 10);
    // Suppression on: the changed-edge pixels are marked for the split.
    EXPECT_EQ(f.label(4, 4), 255);
    EXPECT_EQ(f.label(4, 5), 1);

    // Without the cap the weight is 2^level; with the switches off nothing
    // is marked.
    f.fill_labels(4, 4, 13, 4, 1);
    rp.light_thresholds.edwt_max = 0;
    rp.light.suppress = rp.light.detmn_ms = 0;
    EXPECT_EQ(measure(rec), 30); // 100 x 80 / (89 x 2 + 10 x 8 + 1)
    EXPECT_EQ(f.label(4, 4), 1);

    // A negative cap weighs nothing, however large.
    rp.light_thresholds.edwt_max = -2147483647;
    EXPECT_EQ(measure(rec), 0);
    EXPECT_EQ(rec.edge_pixels, 99);
    EXPECT_EQ(rec.edge_weight, 0);
}

TEST(RegionType, MovingLeftAndRemoved) {
    DetectorParams p = default_params();
    TypeParams t = p.region.type;
    t.all_static_copy = 0;
    t.static_agree_copy = 0;
    WorkFrame f(64, 64);
    ProfileEntry rows[64], columns[64];
    ProfileEntry *const pair[2] = {rows, columns};
    // 100 pixels, sides 20: moving from min(10 x 100, 50 x 20) / 100 = 10
    // changed pixels on.
    BGFG_DETECTED_REGION &r = f.region(1, 10, 10, 19, 19);
    f.fill(10, 10, 19, 10, &WorkFrame::changed, 1);
    BGFG_determine_region_type(&t, pair, f.set(), 1);
    EXPECT_EQ(region_type(r), kTypeMoving);
    f.changed(19, 10) = 0;
    // Static with no changed edge at all: left (0 >= 0).
    BGFG_determine_region_type(&t, pair, f.set(), 1);
    EXPECT_EQ(region_type(r), kTypeLeft);
    // Only lost edges on the outline: removed; a new edge that carries the
    // strength ratio of 100 percent makes it left again.
    f.code(10, 12) = kLostEdgeLevel2;
    BGFG_determine_region_type(&t, pair, f.set(), 1);
    EXPECT_EQ(region_type(r), kTypeRemoved);
    f.code(19, 12) = 0x80 | kCodeStrongFrameEdge | kCodeFrameStronger | 1;
    BGFG_determine_region_type(&t, pair, f.set(), 1);
    EXPECT_EQ(region_type(r), kTypeLeft); // 100 x 4 >= 4 x 100
    // The light stage's choice stands: removed stays removed.
    set_region_type(r, kTypeRemoved);
    r.flags |= kFlagStaticChosen;
    BGFG_determine_region_type(&t, pair, f.set(), 1);
    EXPECT_EQ(region_type(r), kTypeRemoved);
    // All static: never moving, however much changed; agreeing feedback
    // settings make every static region left.
    f.fill(10, 10, 19, 19, &WorkFrame::changed, 1);
    t.all_static_copy = 1;
    t.static_agree_copy = 1;
    BGFG_determine_region_type(&t, pair, f.set(), 1);
    EXPECT_EQ(region_type(r), kTypeLeft);
}

// A region of foreground pixels: columns x0..x1, each from row top to 49.
struct Columns {
    int32_t x0, x1, top;
    int8_t difference;
};

WorkFrame &paint(WorkFrame &f, std::initializer_list<Columns> parts) {
    int32_t x0 = 1000, x1 = -1, y0 = 1000, pixels = 0;
    for (const Columns &c : parts) {
        for (int32_t x = c.x0; x <= c.x1; ++x)
            for (int32_t y = c.top; y <= 49; ++y) {
                f.label(x, y) = 1;
                f.difference(x, y, c.difference);
                ++pixels;
            }
        x0 = std::min(x0, c.x0);
        x1 = std::max(x1, c.x1);
        y0 = std::min(y0, c.top);
    }
    f.region(1, x0, y0, x1, 49, false).pixels = pixels;
    return f;
}

struct ShadowFixture {
    ShadowFixture() : f(80, 60) {
        p = default_params().region.shadow;
        BGFG_SHADOW_IMAGE_create(&s, 80, 60, nullptr);
    }
    ~ShadowFixture() { BGFG_SHADOW_IMAGE_destroy(&s, nullptr); }
    void run() { BGFG_detect_region_shadow(&p, &s, f.set(), 1); }
    WorkFrame f;
    ShadowParams p;
    ShadowImage s;
};

TEST(Shadow, ColumnsFollowThePixelRule) {
    // Random labels (the region's, another's, none) and differences over
    // the whole frame, on boxes of odd and even rows up to the borders: each
    // column holds its first and last pixel of the label, their count and
    // whether half of them are dark, over the rows from the even row at or
    // above the box to the odd row at or below it (within the frame). The
    // run steps after the scan are set to leave the columns as they are.
    std::mt19937 random(13);
    for (int32_t round = 0; round < 16; ++round) {
        ShadowFixture t;
        t.p.min_width = t.p.min_height = t.p.shp_height_ratio = t.p.height_flag = 0;
        t.p.max_area_pixel = 80 * 60;
        t.p.height_ratio = 1 << 20; // every column short
        t.p.merge = t.p.del = 0;    // no run joined or dropped
        t.p.num_ratio = 50;
        int8_t *difference = reinterpret_cast<int8_t *>(t.f.result->foreground_difference->data);
        for (int32_t i = 0; i < 80 * 60; ++i) {
            const uint32_t k = random() % 6;
            t.f.result->labels->data[i] = static_cast<uint8_t>(k < 3 ? 1 : k == 3 ? 2 : 0);
            difference[i] = static_cast<int8_t>(random());
        }
        const int32_t x0 = static_cast<int32_t>(random() % 80);
        const int32_t x1 = x0 + static_cast<int32_t>(random() % (80 - x0));
        const int32_t y0 = static_cast<int32_t>(random() % 60);
        const int32_t y1 = round % 4 == 0 ? 59 : y0 + static_cast<int32_t>(random() % (60 - y0));
        t.f.region(1, x0, y0, x1, y1, false);
        struct Want {
            int32_t first = -1, last = -1, pixels = 0, dark = 0;
        };
        std::vector<Want> want(static_cast<size_t>(x1 - x0 + 1));
        for (int32_t x = x0; x <= x1; ++x) {
            Want &c = want[static_cast<size_t>(x - x0)];
            for (int32_t y = y0 & ~1; y <= std::min(y1 | 1, 59); ++y) {
                if (t.f.label(x, y) != 1) continue;
                if (c.first < 0) c.first = y;
                c.last = y;
                ++c.pixels;
                c.dark += difference[y * 80 + x] <= 0 ? 1 : 0;
            }
        }
        t.run();
        for (int32_t x = x0; x <= x1; ++x) {
            const Want &c = want[static_cast<size_t>(x - x0)];
            const ShadowColumn &got = t.s.columns[x - x0];
            EXPECT_EQ(got.top, c.first) << round << " column " << x;
            EXPECT_EQ(got.bottom, c.last) << round << " column " << x;
            EXPECT_EQ(got.pixels, c.pixels) << round << " column " << x;
            EXPECT_EQ(got.shadow, 2 * c.dark >= c.pixels ? 1 : 0) << round << " column " << x;
        }
    }
}

TEST(Shadow, ShortDarkColumnsAreCutOff) {
    // A person 40 rows tall with a dark shadow of 8 rows (20 %) to the right.
    ShadowFixture t;
    paint(t.f, {{20, 29, 10, 30}, {30, 49, 42, -10}});
    t.run();
    const BGFG_DETECTED_REGION &r = t.f.set()->region[1];
    EXPECT_EQ(r.x0, 20);
    EXPECT_EQ(r.x1, 29);
    EXPECT_EQ(r.y0, 10);
    EXPECT_EQ(r.pixels, 400);
    EXPECT_NE(r.flags & kFlagShadowChecked, 0);
    EXPECT_EQ(t.f.count_label(1), 400);
    EXPECT_EQ(t.f.label(35, 45), 0);

    // A bright low stretch is no shadow with TH_SHD_NUM_RATIO 70.
    ShadowFixture b;
    paint(b.f, {{20, 29, 10, 30}, {30, 49, 42, 10}});
    b.run();
    EXPECT_EQ(b.f.set()->region[1].x1, 49);
}

TEST(Shadow, ObjectsJoinedByAShadowAreSplit) {
    ShadowFixture t;
    paint(t.f, {{10, 19, 10, 20}, {20, 39, 44, -5}, {40, 47, 14, 20}});
    t.run();
    const BGFG_DETECTED_REGION_SET *set = t.f.set();
    ASSERT_EQ(set->count, 2u);
    // The larger object keeps the slot; the other takes a new one.
    EXPECT_EQ(set->region[1].x0, 10);
    EXPECT_EQ(set->region[1].x1, 19);
    EXPECT_EQ(set->region[1].pixels, 400);
    const BGFG_DETECTED_REGION &n = set->region[2];
    EXPECT_EQ(n.label, 2);
    EXPECT_EQ(n.x0, 40);
    EXPECT_EQ(n.x1, 47);
    EXPECT_EQ(n.y0, 14);
    EXPECT_EQ(n.pixels, 8 * 36);
    EXPECT_NE(n.flags & kFlagShadowChecked, 0);
    EXPECT_EQ(t.f.count_label(2), 8 * 36);
    EXPECT_EQ(t.f.label(30, 46), 0);
}

TEST(Shadow, RegionsOutsideTheLimitsAndFlatOnes) {
    // 9 columns wide: not examined.
    ShadowFixture narrow;
    paint(narrow.f, {{20, 28, 0, 30}, {28, 28, 45, 30}});
    narrow.f.set()->region[1].x1 = 28;
    narrow.run();
    EXPECT_EQ(narrow.f.count_label(1), 9 * 50);

    // No column reaches 30 % of the box height: the whole region goes.
    ShadowFixture flat;
    for (int32_t k = 0; k < 40; ++k) {
        flat.f.label(10 + k, 10 + k) = 1;
        flat.f.label(11 + k, 10 + k) = 1;
    }
    flat.f.region(1, 10, 10, 50, 49, false).pixels = 80;
    flat.run();
    EXPECT_EQ(flat.f.set()->region[1].flags, 0);
    EXPECT_EQ(flat.f.count_label(1), 0);

    // A single object column between two shadow stretches is dropped.
    ShadowFixture lone;
    paint(lone.f, {{10, 19, 10, -5}, {20, 30, 45, -5}, {31, 31, 12, -5}, {32, 45, 45, -5}});
    lone.run();
    EXPECT_EQ(lone.f.set()->region[1].x1, 19);
    EXPECT_EQ(lone.f.label(31, 20), 0);
}

TEST(LightDecision, ModeBits) {
    struct Case {
        int32_t mode;
        bool loose, strict, light, flag;
    };
    const Case cases[] = {
        {1, false, false, true, true},   // no loose pass: light
        {1, true, false, false, false},  // loose pass, bit 1 clear
        {3, true, false, false, true},   // bit 1: doubtful when the strict test fails
        {3, true, true, false, false},   //
        {0, false, false, false, false}, // no mode: never
        {4, true, false, true, true},    // bit 2: the strict test alone
        {5, false, true, false, false},  // bit 2 overrides bit 0
        {2, false, false, false, true},  // bit 1 alone: never light
        {2, true, true, false, false},   //
    };
    for (const Case &c : cases) {
        const LightVerdict v = decide_light(c.mode, c.loose, c.strict);
        EXPECT_EQ(v.light, c.light) << "mode " << c.mode << " " << c.loose << c.strict;
        EXPECT_EQ(v.flag, c.flag) << "mode " << c.mode << " " << c.loose << c.strict;
    }
}

// The region stage over a work frame whose codes are given: labelling,
// merging, suppression and filtering with the default parameters.
struct StageFixture {
    explicit StageFixture(int32_t w = 96, int32_t h = 64) : f(w, h) {
        params = default_params().region;
        BGFG_initialize_region_extract(&stage, &detdata, f.result.get(), nullptr);
    }
    ~StageFixture() { BGFG_terminate_region_extract(&stage); }
    void run() {
        BGFG_config_region_extract(&stage, &params);
        detdata.gradient_flag = 1;
        detdata.gradfg_flag = 1;
        BGFG_process_region_extract(&stage);
    }
    std::vector<const BGFG_DETECTED_REGION *> regions() const {
        std::vector<const BGFG_DETECTED_REGION *> out;
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s)
            if (f.result->regions.region[s].flags != 0) out.push_back(&f.result->regions.region[s]);
        return out;
    }
    // Foreground with changed, new edges along the border of the box.
    void object(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        f.fill_labels(x0, y0, x1, y1, 255);
        f.fill(x0, y0, x1, y1, &WorkFrame::changed, 1);
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) {
                f.difference(x, y, 40);
                if (x == x0 || x == x1 || y == y0 || y == y1) f.code(x, y) = kNewEdgeLevel3;
            }
    }
    WorkFrame f;
    RegionParams params;
    DetData detdata{};
    RegionStage stage;
};

TEST(LightStage, ALightPatchBesideARegionIsCutAway) {
    StageFixture t;
    t.object(10, 10, 29, 29);
    // Light on the floor beside it: brighter, no changed edge.
    t.f.fill_labels(30, 10, 69, 29, 255);
    for (int32_t y = 10; y <= 29; ++y)
        for (int32_t x = 30; x <= 69; ++x) t.f.difference(x, y, 25);
    t.run();
    auto r = t.regions();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->x0, 10);
    EXPECT_EQ(r[0]->x1, 29);
    EXPECT_EQ(r[0]->y0, 10);
    EXPECT_EQ(r[0]->y1, 29);
    EXPECT_EQ(r[0]->pixels, 400);
    EXPECT_EQ(r[0]->flags & BGFG_REGION_TYPE_MASK, BGFG_REGION_TYPE_MOVING);
    EXPECT_EQ(r[0]->kind & BGFG_KIND_MASK, BGFG_KIND_MOVING);
    EXPECT_EQ(t.f.count_label(r[0]->label), 400);
    EXPECT_EQ(t.f.label(50, 20), 0);
    EXPECT_EQ(t.f.count_label(255), 0);
    EXPECT_EQ(t.detdata.light_suppressed_area, 800);
}

TEST(LightStage, ARegionWithoutChangedEdgesVanishes) {
    // The default texts split it: no changed edge, no sub-region.
    StageFixture t;
    t.f.fill_labels(20, 20, 39, 39, 255);
    t.run();
    EXPECT_TRUE(t.regions().empty());
    EXPECT_EQ(t.detdata.light_suppressed_area, 400);
    EXPECT_EQ(t.f.count_label(0), 96 * 64);

    // Judged as a whole it is light (all of its 0 differences count as
    // brighter); with SUPFGLT_DEBUG it stays and is reported as light.
    StageFixture d;
    d.f.fill_labels(20, 20, 39, 39, 255);
    d.params.light_checked.determine = d.params.light_checked.detmn_mr = 1;
    d.params.light_checked.dtm_mr_grad = 1;
    d.params.light_thresholds.debug = 1;
    d.run();
    auto r = d.regions();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->flags & BGFG_REGION_TYPE_MASK, BGFG_REGION_TYPE_LIGHT);
    EXPECT_EQ(r[0]->kind & BGFG_KIND_MASK, BGFG_KIND_LIGHT);
    EXPECT_EQ(r[0]->pixels, 400);
    EXPECT_EQ(d.f.count_label(r[0]->label), 400);

    // With SUPFG_LIGHT 0 nothing is removed as light; types as usual.
    StageFixture off;
    off.f.fill_labels(20, 20, 39, 39, 255);
    off.params.light_checked.light = 0;
    off.run();
    r = off.regions();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->flags & BGFG_REGION_TYPE_MASK, BGFG_REGION_TYPE_LEFT);
    EXPECT_EQ(off.detdata.light_suppressed_area, 0);
}

TEST(LightStage, ADoubtfulRegionStaysWholeAndItsSplitIsUndone) {
    // Combination flags the region doubtful (mode 3, strict test fails):
    // it stays whole with its box and pixel count, sub-regions dissolved.
    StageFixture t;
    t.object(10, 10, 29, 29);
    t.params.light_checked.determine = t.params.light_checked.detmn_ms = 1;
    t.params.light_checked.dtm_ms_grad = 3;
    t.params.light_thresholds.msr_ratio_h = 1000;
    t.run();
    auto r = t.regions();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NE(r[0]->flags & kFlagLightCandidate, 0);
    EXPECT_EQ(r[0]->pixels, 400);
    EXPECT_EQ(r[0]->x1, 29);
    EXPECT_EQ(t.f.count_label(r[0]->label), 400);
}

TEST(SubRegionJudgement, NoChangedEdgeMakesALightCandidate) {
    // Mode 1 on a whole region with no changed edge: fails the loose test,
    // becomes light and doubtful.
    StageFixture t;
    BGFG_DETECTED_REGION &r = t.f.region(1, 10, 10, 19, 19);
    RegionParams &p = t.params;
    p.light.detmn_sr = 1;
    p.light.dtm_sr_grad = 1;
    p.light.suppress = 0;
    p.light.detmn_ms = 0;
    EXPECT_EQ(SUPLTRGN_SR_determine(&p, &t.stage.suppress, t.f.set(), 1, 1), 1);
    EXPECT_EQ(region_type(r), kTypeLight);
    EXPECT_NE(r.flags & kFlagLightCandidate, 0);
    EXPECT_EQ(t.stage.suppress.records[1].light_candidate, 1);
    EXPECT_EQ(t.stage.suppress.subs.count, 1);

    // Without the light decision only the left / removed choice is made.
    BGFG_DETECTED_REGION &g = t.f.region(2, 40, 10, 49, 19);
    p.light.detmn_sr = 0;
    p.type_copy.static_agree_copy = 0;
    EXPECT_EQ(SUPLTRGN_SR_determine(&p, &t.stage.suppress, t.f.set(), 2, 2), 2);
    EXPECT_EQ(region_type(g), kTypeLeft);
    EXPECT_NE(g.flags & kFlagStaticChosen, 0);
}

TEST(SubRegionJudgement, MarginsOfAnySizeCompareAsTheirExactValues) {
    // The loose test needs a changed-edge ratio above 100 - EC_RATIO_LOW:
    // with a margin of -(2^31 - 1) no ratio is, so mode 1 declares light;
    // with 2^31 - 1 every ratio is, so it does not.
    struct Case {
        int32_t margin, result;
    };
    for (const Case c : {Case{-2147483647, 1}, Case{2147483647, 2}}) {
        StageFixture t;
        t.f.region(1, 10, 10, 19, 19);
        RegionParams &p = t.params;
        p.light.detmn_sr = 1;
        p.light.dtm_sr_grad = 1;
        p.light.suppress = p.light.detmn_ms = 0;
        p.light_thresholds.eg_light_ratio = -1; // enough changed edges for any size
        p.light_thresholds.ec_ratio_low = c.margin;
        EXPECT_EQ(SUPLTRGN_SR_determine(&p, &t.stage.suppress, t.f.set(), 1, 1), c.result)
            << c.margin;
    }
}

TEST(SubRegionJudgement, HullFillClosesACShape) {
    // A C of the sub-region (label 2) inside its parent (label 1, its pass
    // value): the opening fills, parent pixels beyond the hull stay.
    StageFixture t;
    t.f.fill_labels(0, 0, 40, 30, 1);
    BGFG_DETECTED_REGION &g = t.f.region(2, 10, 10, 19, 19, false);
    g.pass = 1;
    for (int32_t k = 10; k <= 19; ++k) {
        t.f.label(k, 10) = t.f.label(k, 19) = t.f.label(10, k) = 2;
    }
    RegionParams &p = t.params;
    p.light.dtm_sr_grad = 0;
    p.light.dtm_ms_grad = 0;
    p.light_thresholds.fill_mode = 0;
    SUPLTRGN_SR_determine(&p, &t.stage.suppress, t.f.set(), 2, 2);
    EXPECT_EQ(g.pixels, 100);
    EXPECT_EQ(t.f.label(15, 15), 2);
    EXPECT_EQ(t.f.label(20, 15), 1);
    EXPECT_EQ(t.f.count_label(2), 100);

    // Span mode 2: a parent pixel needs both its row span and its column
    // span; mode 1 either.
    StageFixture s;
    s.f.fill_labels(0, 0, 40, 30, 1);
    BGFG_DETECTED_REGION &h = s.f.region(2, 10, 10, 19, 19, false);
    h.pass = 1;
    for (int32_t k = 10; k <= 19; ++k) s.f.label(k, 10) = s.f.label(k, 19) = 2; // two rows
    s.params.light.dtm_sr_grad = s.params.light.dtm_ms_grad = 0;
    s.params.light_thresholds.fill_mode = 2;
    s.params.light_thresholds.diff_max = 0; // the difference test takes nothing
    SUPLTRGN_SR_determine(&s.params, &s.stage.suppress, s.f.set(), 2, 2);
    EXPECT_EQ(h.pixels, 20); // the rows between have no span of their own
    s.params.light_thresholds.fill_mode = 1;
    SUPLTRGN_SR_determine(&s.params, &s.stage.suppress, s.f.set(), 2, 2);
    EXPECT_EQ(h.pixels, 100);
}

TEST(SubRegionJudgement, HullFillMatchesThePerPixelRuleOnRandomLabels) {
    // Random labels (own 2, parent 1, others) in boxes of odd sizes and
    // offsets, up to the frame's edges. The rule: every own pixel counts,
    // and a parent pixel turns own when its column lies inside its row's
    // hull line, the hull taken over the own pixels' row profile.
    struct Box {
        int32_t x0, y0, x1, y1;
    };
    std::mt19937 random(7);
    const uint8_t kValues[] = {0, 1, 2, 2, 1, 9};
    for (const Box b : {Box{0, 0, 12, 8}, Box{5, 3, 45, 30}, Box{17, 21, 95, 63}, Box{3, 0, 3, 9},
                        Box{30, 40, 61, 40}}) {
        for (const bool statistics : {false, true}) {
            StageFixture t;
            for (int32_t y = 0; y < t.f.height(); ++y)
                for (int32_t x = 0; x < t.f.width(); ++x)
                    t.f.label(x, y) = kValues[random() % sizeof kValues];
            const int32_t w = b.x1 - b.x0 + 1, h = b.y1 - b.y0 + 1;
            std::vector<ProfileEntry> own(static_cast<size_t>(h)), line(static_cast<size_t>(h));
            for (int32_t y = 0; y < h; ++y)
                for (int32_t q = 0; q < w; ++q) {
                    if (t.f.label(b.x0 + q, b.y0 + y) != 2) continue;
                    ProfileEntry &e = own[static_cast<size_t>(y)];
                    if (e.count++ == 0) e.first = static_cast<int16_t>(q);
                    e.last = static_cast<int16_t>(q);
                }
            calc_chull_bline(h, own.data(), line.data());
            std::vector<uint8_t> want(static_cast<size_t>(t.f.width() * t.f.height()));
            int32_t pixels = 0;
            for (int32_t y = 0; y < t.f.height(); ++y)
                for (int32_t x = 0; x < t.f.width(); ++x) {
                    uint8_t v = t.f.label(x, y);
                    const bool inside = x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
                    if (inside && v == 1) {
                        const ProfileEntry &l = line[static_cast<size_t>(y - b.y0)];
                        if (l.first <= x - b.x0 && x - b.x0 <= l.last) v = 2;
                    }
                    pixels += inside && v == 2 ? 1 : 0;
                    want[static_cast<size_t>(y * t.f.width() + x)] = v;
                }
            BGFG_DETECTED_REGION &g = t.f.region(2, b.x0, b.y0, b.x1, b.y1, false);
            g.pass = 1;
            RegionParams &p = t.params;
            p.light.detmn_sr = p.light.dtm_sr_grad = 0;
            p.light.dtm_ms_grad = statistics ? 1 : 0; // the edge sums are taken too
            p.light_thresholds.fill_mode = 0;
            SUPLTRGN_SR_determine(&p, &t.stage.suppress, t.f.set(), 2, 2);
            EXPECT_EQ(g.pixels, pixels) << b.x0 << "," << b.y0 << " " << statistics;
            const std::vector<uint8_t> got(t.f.result->labels->data,
                                           t.f.result->labels->data + want.size());
            EXPECT_EQ(got, want) << b.x0 << "," << b.y0 << " " << statistics;
        }
    }
}

TEST(Shadow, AFullSetLeavesTheSplitOffPixelsStray) {
    // As the split above, with every other slot taken: the smaller object
    // finds no slot and its pixels keep the label outside the region's box.
    ShadowFixture t;
    paint(t.f, {{10, 19, 10, 20}, {20, 39, 44, -5}, {40, 47, 14, 20}});
    for (int32_t s = 2; s <= BGFG_MAX_REGIONS; ++s) t.f.region(s, 0, 0, 0, 0, false);
    t.run();
    EXPECT_EQ(t.f.set()->region[1].x1, 19);
    EXPECT_EQ(t.f.set()->region[1].pixels, 400);
    EXPECT_EQ(t.f.count_label(1), 400 + 8 * 36);
    EXPECT_EQ(t.f.label(45, 30), 1);
}

TEST(LightSplit, AShortageOfSlotsRemovesUnrelatedSmallRegions) {
    // Region 1 carries two separate changed-edge pieces; slots 2..61 hold
    // small finished regions. The second piece finds the set full, and the
    // raised smallest pixel count of the labelling removes them.
    StageFixture t;
    t.f.region(1, 10, 10, 49, 29);
    t.f.fill(12, 12, 17, 17, &WorkFrame::code, kNewEdgeLevel3);
    t.f.fill(30, 12, 35, 17, &WorkFrame::code, kNewEdgeLevel3);
    for (int32_t s = 2; s <= 61; ++s) {
        const int32_t x = (s % 20) * 4, y = 40 + (s / 20) * 6;
        t.f.region(s, x, y, x + 1, y + 4); // 10 pixels
    }
    split_light_region(&t.params, &t.stage.suppress, t.f.set(), 1);
    int32_t unrelated = 0;
    for (int32_t y = 40; y < 64; ++y)
        for (int32_t x = 0; x < 96; ++x) unrelated += t.f.label(x, y) != 0;
    EXPECT_EQ(unrelated, 0);
    // The region itself is replaced by its two pieces (grown over their hulls).
    int32_t pieces = 0;
    for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) {
        const BGFG_DETECTED_REGION &r = t.f.set()->region[s];
        if (r.flags == 0) continue;
        ++pieces;
        EXPECT_EQ(r.pixels, 36) << s;
        EXPECT_EQ(r.pass, 1) << s;
    }
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(t.f.count_label(0), 96 * 64 - 72);
}

TEST(LightStage, MarkedPixelsReturnWhenTheSurroundingsMakeItLight) {
    // Mode 2: only the surroundings can make the region light, and the
    // mode word is cleared by the decision; the pixels marked for the split
    // still go back to the region.
    StageFixture t;
    t.object(20, 20, 39, 39);
    for (int32_t y = 10; y <= 49; ++y)
        for (int32_t x = 10; x <= 49; ++x) {
            const bool inside = x >= 20 && x <= 39 && y >= 20 && y <= 39;
            const bool near_band = !inside && x >= 17 && x <= 42 && y >= 17 && y <= 42;
            t.f.luminance(x, y) = static_cast<uint8_t>(near_band ? 110 : 100);
            t.f.background(x, y) = 100;
        }
    LightMode &m = t.params.light_checked;
    m.determine = m.detmn_mr = 1;
    m.dtm_mr_grad = 2;
    m.around = 1;
    t.params.light_thresholds.debug = 1;
    t.run();
    auto r = t.regions();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->flags & BGFG_REGION_TYPE_MASK, BGFG_REGION_TYPE_LIGHT);
    EXPECT_EQ(t.stage.suppress.records[r[0]->label].sides, 80);
    EXPECT_EQ(t.stage.suppress.records[r[0]->label].band_pixels, 120);
    EXPECT_EQ(t.f.count_label(255), 0);
    EXPECT_EQ(t.f.count_label(r[0]->label), 400);
    EXPECT_EQ(t.stage.params.light.dtm_mr_grad, 0);
}

TEST(LightStage, SurroundingsNeedSixPixelsBesideTheEdge) {
    // A changed edge at x = 5 has no left side to measure; at x = 6 it has.
    for (const int32_t x0 : {5, 6}) {
        StageFixture t;
        t.object(x0, 20, x0 + 15, 29);
        LightMode &m = t.params.light_checked;
        m.determine = m.detmn_mr = 1;
        m.dtm_mr_grad = 2;
        m.around = 1;
        m.suppress = 0; // no split, so the region's record stays
        t.run();
        // Right sides of the 10 rows and the upper and lower sides of the 16
        // columns, plus the 10 left sides once there is room.
        EXPECT_EQ(t.stage.suppress.records[1].sides, x0 == 5 ? 42 : 52) << x0;
    }
}

} // namespace
