// The region set, labelling, merging and filtering.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "bgfg/work_frame.h"
#include "masks/components.h"
#include "regions/region_set_ops.h"
#include "regions/region_stage.h"

namespace {

using namespace bgfg;

// A result record with a label image of its own.
struct Frame {
    Frame(int32_t w, int32_t h) : result(new BGFG_RESULT()), pixels(w * h), image{w, h, nullptr} {
        image.data = pixels.data();
        result->width = w;
        result->height = h;
        result->labels = &image;
        BGFG_DETECTED_REGION_SET_clear(set());
    }
    BGFG_DETECTED_REGION_SET *set() { return &result->regions; }
    void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) pixels[y * image.width + x] = 255;
    }
    uint8_t at(int32_t x, int32_t y) const { return pixels[y * image.width + x]; }
    int32_t used() const {
        int32_t n = 0;
        for (int32_t s = 1; s <= BGFG_MAX_REGIONS; ++s) n += result->regions.region[s].flags != 0;
        return n;
    }
    const BGFG_DETECTED_REGION &region(int32_t s) const { return result->regions.region[s]; }
    void label(LabelParams p = LabelParams{3, 8, 128, 8, 8}) {
        QRECT whole{0, 0, static_cast<int16_t>(image.width - 1),
                    static_cast<int16_t>(image.height - 1)};
        params = p;
        BGFG_extract_regionset(&params, set(), &whole, 0);
    }
    std::unique_ptr<BGFG_RESULT> result;
    std::vector<uint8_t> pixels;
    GRAYIMAGE image;
    LabelParams params{};
};

TEST(RegionSet, AllocationFreeAndFull) {
    Frame f(8, 8);
    for (int32_t k = 1; k <= 62; ++k) ASSERT_EQ(BGFG_DETECTED_REGION_SET_alloc(f.set()), k);
    EXPECT_EQ(BGFG_DETECTED_REGION_SET_alloc(f.set()), 0);
    EXPECT_EQ(BGFG_DETECTED_REGION_SET_is_empty(f.set()), 1);
    BGFG_DETECTED_REGION_SET_free(f.set(), 7);
    EXPECT_EQ(f.set()->count, 61u);
    // Freeing twice, or a slot outside 1..62, changes nothing.
    BGFG_DETECTED_REGION_SET_free(f.set(), 7);
    BGFG_DETECTED_REGION_SET_free(f.set(), 0);
    BGFG_DETECTED_REGION_SET_free(f.set(), 63);
    BGFG_DETECTED_REGION_SET_free(f.set(), -4);
    EXPECT_EQ(f.set()->count, 61u);
    EXPECT_EQ(BGFG_DETECTED_REGION_SET_alloc(f.set()), 7);
}

TEST(Labelling, EmptyDiagonalAndU) {
    Frame empty(20, 20);
    empty.label();
    EXPECT_EQ(empty.used(), 0);

    Frame diagonal(30, 30);
    diagonal.fill(2, 2, 6, 6);
    diagonal.fill(7, 7, 11, 11); // touches the first only at a corner
    diagonal.label();
    EXPECT_EQ(diagonal.used(), 2);

    // A U: two arms joined by the bottom bar.
    Frame u(30, 30);
    u.fill(2, 2, 5, 20);
    u.fill(12, 2, 15, 20);
    u.fill(2, 21, 15, 24);
    u.label();
    ASSERT_EQ(u.used(), 1);
    EXPECT_EQ(u.region(1).x0, 2);
    EXPECT_EQ(u.region(1).x1, 15);
    EXPECT_EQ(u.region(1).y0, 2);
    EXPECT_EQ(u.region(1).y1, 24);
    EXPECT_EQ(u.region(1).pixels, 4 * 19 * 2 + 14 * 4);
    EXPECT_EQ(u.at(13, 3), 1); // the right arm's pixels moved to the left arm's slot
    EXPECT_EQ(u.set()->count, 1u);
}

TEST(Labelling, ThinAndTinyRegionsGo) {
    Frame f(40, 220);
    f.fill(5, 5, 5, 204); // one pixel wide, 200 long
    f.fill(20, 5, 26, 5); // 7 pixels
    f.fill(20, 30, 23, 33);
    f.label();
    ASSERT_EQ(f.used(), 1);
    EXPECT_EQ(f.region(f.at(21, 31)).pixels, 16);
    EXPECT_EQ(f.at(5, 100), 0);
    EXPECT_EQ(f.at(22, 5), 0);
}

TEST(Labelling, SlotShortageRaisesTheSmallestSize) {
    // 70 separate compact blobs of 20 pixels (5 x 4).
    Frame f(200, 200);
    for (int32_t k = 0; k < 70; ++k)
        f.fill(2 + (k % 10) * 19, 2 + (k / 10) * 25, 6 + (k % 10) * 19, 5 + (k / 10) * 25);
    f.label();
    // Closed 20-pixel regions are removed once the smallest count reaches 24,
    // and at the end every region below it goes.
    EXPECT_EQ(f.params.min_size_current, 24);
    EXPECT_EQ(f.used(), 0);

    // A step of 0 or below raises nothing: the first 62 blobs keep their
    // slots and the later ones find none.
    for (int32_t step : {0, -8}) {
        Frame g(200, 200);
        for (int32_t k = 0; k < 70; ++k)
            g.fill(2 + (k % 10) * 19, 2 + (k / 10) * 25, 6 + (k % 10) * 19, 5 + (k / 10) * 25);
        g.label(LabelParams{3, 8, 128, step, 8});
        EXPECT_EQ(g.params.min_size_current, 8) << step;
        EXPECT_EQ(g.used(), 62) << step;
    }
}

// A starting count far below the regions' sizes reaches them in one go, at
// the first count of the steps from -2^31 above the 20-pixel regions: 24
// with steps of 8, 21 with steps of 1. The frame takes no longer than one
// with a near start.
TEST(Labelling, AFarStartingSizeIsRaisedAtOnce) {
    const auto started = std::chrono::steady_clock::now();
    for (const auto &[step, reached] : {std::pair{8, 24}, {1, 21}}) {
        Frame f(200, 200);
        for (int32_t k = 0; k < 70; ++k)
            f.fill(2 + (k % 10) * 19, 2 + (k / 10) * 25, 6 + (k % 10) * 19, 5 + (k / 10) * 25);
        f.label(LabelParams{3, INT32_MIN, 128, step, 8});
        EXPECT_EQ(f.params.min_size_current, reached) << step;
        EXPECT_EQ(f.used(), 0) << step;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(Labelling, ProtectedRegionSurvivesRemoval) {
    Frame f(20, 20);
    f.fill(2, 2, 2, 2);
    ASSERT_EQ(BGFG_DETECTED_REGION_SET_alloc(f.set()), 1);
    BGFG_DETECTED_REGION &r = f.result->regions.region[1];
    r.flags |= BGFG_REGION_PROTECTED;
    r.label = 1;
    r.x0 = r.x1 = r.y0 = r.y1 = 2;
    f.pixels[2 * 20 + 2] = 1;
    BGFG_remove_region_helper(f.set(), 1, 0);
    EXPECT_NE(f.region(1).flags, 0);
    EXPECT_EQ(f.at(2, 2), 1);
}

// The rows' state passes visit only the slots that may still grow: on
// random masks of odd sizes the regions must be the 4-connected components
// that a flood fill finds, less those below the smallest pixel count or
// box side, whose pixels are cleared.
TEST(Labelling, RandomMasksGiveTheFloodFillComponents) {
    masks::for_random_masks(77, [](const std::vector<uint8_t> &mask, int32_t w, int32_t h) {
        Frame f(w, h);
        std::copy(mask.begin(), mask.end(), f.pixels.begin());
        f.label(LabelParams{3, 8, 128, 8, 8});
        ASSERT_TRUE(masks::found_components(mask, f.pixels, w, h, f.used(), 3, 8, [&](uint8_t l) {
            const BGFG_DETECTED_REGION &r = f.region(l);
            return std::vector<int32_t>{r.label, r.x0, r.y0, r.x1, r.y1, r.pixels};
        }));
    });
}

// The row scans against the byte rule, on rows that start on every byte of
// a word: background in long zero stretches (so that the sixteen-byte steps
// run), short runs of unlabelled bytes and of other passes' labels, scanned from and to
// every column pair of a few random rows.
TEST(Labelling, RowScansFindTheUnlabelledRuns) {
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    constexpr uint8_t kBytes[] = {0, 0, 0, 0, 0, 0, kUnlabelled, kUnlabelled, 7, 254};
    for (int32_t round = 0; round < 40; ++round) {
        const int32_t offset = round % 4, width = 19 + static_cast<int32_t>(next(60));
        std::vector<uint8_t> buffer(static_cast<size_t>(width + 8), kUnlabelled);
        uint8_t *row = buffer.data() + offset;
        for (int32_t x = 0; x < width;) {
            const uint8_t v = kBytes[next(sizeof kBytes)];
            for (int32_t n = 1 + static_cast<int32_t>(next(v == 0 ? 40 : 4)); n > 0 && x < width;
                 --n) {
                row[x++] = v;
            }
        }
        for (int32_t from = 0; from < width; ++from) {
            for (int32_t right = from; right < width; ++right) {
                int32_t unlabelled = from, end = from;
                while (unlabelled <= right && row[unlabelled] != kUnlabelled) ++unlabelled;
                while (end <= right && row[end] == kUnlabelled) ++end;
                ASSERT_EQ(next_unlabelled(row, from, right), unlabelled) << from << ".." << right;
                ASSERT_EQ(unlabelled_end(row, from, right), end) << from << ".." << right;
            }
        }
    }
}

// Long rows of background with labelled bytes here and there: a single
// unlabelled byte at each column in turn is found from every start up to
// it, also where labelled bytes share its 32 bytes or lie between.
TEST(Labelling, RowScansFindALoneUnlabelledByteInLongBackground) {
    constexpr int32_t kWidth = 150;
    for (const int32_t offset : {0, 3}) {
        for (int32_t place = 0; place < kWidth; ++place) {
            std::vector<uint8_t> buffer(kWidth + 8, 0);
            uint8_t *row = buffer.data() + offset;
            for (int32_t x = 5; x < kWidth; x += 37) row[x] = 7;
            row[place] = kUnlabelled;
            for (int32_t from = 0; from < kWidth; ++from) {
                for (const int32_t right : {place - 1, place, kWidth - 1}) {
                    int32_t unlabelled = from;
                    while (unlabelled <= right && row[unlabelled] != kUnlabelled) ++unlabelled;
                    ASSERT_EQ(next_unlabelled(row, from, right), unlabelled)
                        << offset << " " << place << " " << from << ".." << right;
                }
            }
        }
    }
}

TEST(Merging, NeighbourGapAndContainment) {
    struct Case {
        int32_t second_x0;
        int32_t regions;
    } cases[] = {{13, 1}, {14, 2}};
    for (const Case &c : cases) {
        Frame f(60, 30);
        f.fill(0, 5, 9, 14);
        f.fill(c.second_x0, 5, c.second_x0 + 9, 14);
        f.label();
        ASSERT_EQ(f.used(), 2);
        MergeParams m{4, 0, 1, 0, 0, 0, 3};
        BGFG_merge_regionset(&m, f.set(), 1, 63, 0);
        EXPECT_EQ(f.used(), c.regions) << c.second_x0;
    }
    // Containment keeps the outer region even when the inner has more pixels.
    Frame f(60, 60);
    f.fill(10, 10, 40, 10); // a thin outer frame's top...
    f.fill(10, 40, 40, 40); // ...and bottom, joined by the sides
    f.fill(10, 11, 10, 39);
    f.fill(40, 11, 40, 39);
    f.fill(15, 15, 35, 35); // a solid inner block
    f.label(LabelParams{1, 1, 128, 8, 1});
    ASSERT_EQ(f.used(), 2);
    const int32_t outer = f.at(10, 10), inner = f.at(20, 20);
    ASSERT_LT(f.region(outer).pixels, f.region(inner).pixels);
    MergeParams m{4, 1, 0, 0, 0, 0, 3};
    BGFG_merge_regionset(&m, f.set(), 1, 63, 0);
    ASSERT_EQ(f.used(), 1);
    EXPECT_NE(f.region(outer).flags, 0);
    EXPECT_EQ(f.at(20, 20), outer);
    EXPECT_EQ(f.region(outer).x0, 10);
}

TEST(Filtering, SizeShapeAndKinds) {
    Frame f(40, 40);
    f.fill(0, 0, 29, 29); // covers more than half of the image
    f.label();
    ASSERT_EQ(f.used(), 1);
    f.result->regions.region[1].flags |= BGFG_REGION_TYPE_LIGHT;
    FilterParams keep{3, 8, 1, 10, 8, 0};
    BGFG_filter_regionset(&keep, f.set());
    ASSERT_EQ(f.used(), 1);
    EXPECT_EQ(f.region(1).kind, BGFG_KIND_LIGHT);
    FilterParams half{3, 8, 2, 10, 8, 0};
    BGFG_filter_regionset(&half, f.set());
    EXPECT_EQ(f.used(), 0);
    EXPECT_EQ(f.at(5, 5), 0);

    Frame g(40, 40);
    g.fill(2, 2, 5, 5);
    g.label();
    FilterParams no_aspect{3, 8, 1, 10, 0, 0};
    BGFG_filter_regionset(&no_aspect, g.set());
    EXPECT_EQ(g.used(), 0);
}

TEST(RegionStage, FrameAreaReport) {
    bgfgtest::WorkFrame f(40, 40);
    f.fill_labels(2, 2, 11, 11, 255);
    DetData d{};
    RegionStage stage;
    BGFG_initialize_region_extract(&stage, &d, f.result.get(), nullptr);
    RegionParams p{};
    p.label = LabelParams{3, 8, 128, 8, 8};
    p.filter = FilterParams{3, 8, 1, 10, 8, 0};
    BGFG_config_region_extract(&stage, &p);
    BGFG_process_region_extract(&stage);
    BGFG_postprocess_region_extract(&stage);
    EXPECT_EQ(d.region_area, 100);
    EXPECT_EQ(d.region_percent, 6); // 100 x 100 / 1600
    BGFG_terminate_region_extract(&stage);
}

} // namespace
