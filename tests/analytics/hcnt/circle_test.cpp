#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "detector/circle_detector.h"
#include "detector/target_detector.h"
#include "hcnt/top_view.h"

using namespace hcnt;

namespace {

TEST(CircleChecks, RadialToleranceByRadius) {
    struct Case {
        int32_t radius, tolerance;
    };
    for (const Case &c : {Case{10, 1}, Case{30, 3}, Case{50, 4}, Case{3, 1}}) {
        EXPECT_EQ(radial_tolerance(c.radius, 10, 4), c.tolerance) << c.radius;
    }
}

// A vote area against the square of half the radius, at least 4: with a
// radius of 8 (h = 4) and VOTE_RATIO 80, 12 pixels are too few (1200 < 1280)
// and 13 are enough; at radius 12 (h = 6), 28 are too few and 29 enough.
TEST(CircleChecks, VoteAreaAgainstTheRadius) {
    struct Case {
        uint32_t pixels;
        int32_t radius;
        bool refused;
    };
    for (const Case &c : {Case{12, 8, true}, Case{13, 8, false}, Case{12, 5, true},
                          Case{13, 5, false}, Case{28, 12, true}, Case{29, 12, false}}) {
        EXPECT_EQ(too_few_votes(c.pixels, 80, c.radius), c.refused) << c.pixels << " " << c.radius;
    }
}

TEST(CircleChecks, CoverageThresholds) {
    const int32_t dark = coverage_threshold(20, 1.5f, 0);
    EXPECT_EQ(dark, 20);
    EXPECT_TRUE(coverage_passes(24, dark));
    EXPECT_FALSE(coverage_passes(23, dark));
    const int32_t bright = coverage_threshold(20, 1.5f, 1);
    EXPECT_EQ(bright, 30);
    EXPECT_TRUE(coverage_passes(36, bright));
    EXPECT_FALSE(coverage_passes(35, bright));
}

// A pixel is marked when either counter reaches the threshold; the word path
// (aligned counters) and the pixel path (counters one half-word off) agree.
TEST(CircleVotes, ThresholdMarksTheLargerCounterFromTheThreshold) {
    struct Pair {
        int16_t v0, v1;
    };
    const Pair pairs[] = {{0, 0},      {4, 0},           {0, 4},      {5, 0},
                          {0, 5},      {6, 6},           {4, 0x7FFF}, {0x7FFE, 0},
                          {0x7FFF, 0}, {0x7FFF, 0x7FFF}, {1, 0x7FFE}};
    const int32_t n = static_cast<int32_t>(std::size(pairs));
    struct Case {
        int32_t threshold;
        std::vector<int> marked; // indices into pairs
    };
    const Case cases[] = {
        {5, {3, 4, 5, 6, 7, 8, 9, 10}},
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0x7FFF, {6, 8, 9}},
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {-3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0x8000, {}},
    };
    // One spare half-word in front: votes + 1 is not word-aligned.
    std::vector<int16_t> storage(2 * static_cast<size_t>(n) + 2);
    for (size_t offset : {0u, 1u}) {
        int16_t *votes = storage.data() + offset;
        for (int32_t i = 0; i < n; ++i) {
            votes[2 * i] = pairs[i].v0;
            votes[2 * i + 1] = pairs[i].v1;
        }
        for (const Case &c : cases) {
            std::vector<uint8_t> mask(static_cast<size_t>(n), 7);
            threshold_votes(votes, n, c.threshold, mask.data());
            for (int32_t i = 0; i < n; ++i) {
                const bool marked =
                    std::find(c.marked.begin(), c.marked.end(), i) != c.marked.end();
                EXPECT_EQ(mask[i], marked ? 255 : 0)
                    << "threshold " << c.threshold << " pair " << i << " offset " << offset;
            }
        }
    }
}

// Random counters, mostly below the threshold as in a frame, against the
// per-pixel rule: every length around a word's four pixels, counters and
// mask at each alignment.
TEST(CircleVotes, ThresholdAgreesWithThePixelRuleOnRandomCounters) {
    std::mt19937 random(24);
    const int32_t threshold = 25;
    for (int32_t n : {1, 3, 4, 5, 7, 8, 9, 61, 640 * 3 + 1}) {
        std::vector<int16_t> storage(2 * static_cast<size_t>(n) + 2);
        for (int16_t &v : storage) {
            const uint32_t r = random();
            v = static_cast<int16_t>(r % 8 == 0 ? (r >> 3) % 0x8000 : (r >> 3) % threshold);
        }
        for (size_t vote_offset : {0u, 1u}) {
            const int16_t *votes = storage.data() + vote_offset;
            for (size_t mask_offset = 0; mask_offset < 4; ++mask_offset) {
                std::vector<uint8_t> mask(static_cast<size_t>(n) + 4, 7);
                threshold_votes(votes, n, threshold, mask.data() + mask_offset);
                for (int32_t i = 0; i < n; ++i) {
                    const int32_t top = std::max(votes[2 * i], votes[2 * i + 1]);
                    ASSERT_EQ(mask[mask_offset + static_cast<size_t>(i)],
                              top >= threshold ? 255 : 0)
                        << n << " " << vote_offset << " " << mask_offset << " " << i;
                }
            }
        }
    }
}

// Random counters inside a box of a 37 x 11 frame, none outside: the mask
// follows the rule max(v0, v1) >= threshold over the whole frame, and no set
// pixel lies outside the returned rectangle (the whole frame for a threshold
// that every counter reaches, none for one above the cap).
TEST(CircleVotes, BoxThresholdFollowsThePixelRuleAndBoundsTheMask) {
    constexpr int32_t kW = 37, kH = 11;
    std::mt19937 random(7);
    std::vector<int16_t> votes(2 * kW * kH, 0);
    const VoteBox box{8, 2, 23, 6};
    for (int32_t y = box.top; y <= box.bottom; ++y) {
        for (int32_t x = box.left; x <= box.right; ++x) {
            votes[static_cast<size_t>(2 * (y * kW + x))] = static_cast<int16_t>(random() % 9);
            votes[static_cast<size_t>(2 * (y * kW + x) + 1)] = static_cast<int16_t>(random() % 9);
        }
    }
    for (int32_t threshold : {-1, 0, 1, 5, kVoteCap + 1}) {
        std::vector<uint8_t> mask(kW * kH, 7);
        const QRECT area = threshold_vote_box(votes.data(), kW, kH, box, threshold, mask.data());
        for (int32_t y = 0; y < kH; ++y) {
            for (int32_t x = 0; x < kW; ++x) {
                const size_t i = static_cast<size_t>(y * kW + x);
                const bool set = std::max(votes[2 * i], votes[2 * i + 1]) >= threshold;
                ASSERT_EQ(mask[i], set ? 255 : 0) << threshold << " at " << x << "," << y;
                const bool inside =
                    x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
                ASSERT_TRUE(inside || !set) << threshold << " at " << x << "," << y;
            }
        }
    }
}

// Random edge maps, a third of their words empty, and motion masks of any
// values against the per-pixel rule: odd lengths, both images at each
// alignment, with and without motion.
TEST(CircleVotes, MovingEdgesAreMarkedAsByThePixelRule) {
    std::mt19937 random(24);
    for (int32_t n : {3, 4, 9, 640 * 3 + 3}) {
        std::vector<uint8_t> edges(static_cast<size_t>(n) + 4), motion(edges.size());
        for (size_t i = 0; i < edges.size(); ++i) {
            const uint32_t r = random();
            edges[i] = (i / 4) % 3 == 0 || r % 3 == 0 ? 0 : static_cast<uint8_t>(r >> 8);
            motion[i] = r % 5 < 2 ? 0 : static_cast<uint8_t>(r >> 16);
        }
        for (size_t edge_offset : {0u, 1u}) {
            for (size_t motion_offset : {0u, 2u}) {
                for (bool use_motion : {false, true}) {
                    std::vector<uint8_t> marked = edges;
                    mark_moving_edges(marked.data() + edge_offset, motion.data() + motion_offset, n,
                                      kEdgeNotVoted, use_motion);
                    for (int32_t i = 0; i < n; ++i) {
                        const uint8_t e = edges[edge_offset + static_cast<size_t>(i)];
                        const bool moving =
                            !use_motion || motion[motion_offset + static_cast<size_t>(i)] != 0;
                        ASSERT_EQ(marked[edge_offset + static_cast<size_t>(i)],
                                  e == 0 ? 0 : (moving ? kEdgeNotVoted : kEdgeStatic))
                            << n << " " << edge_offset << " " << motion_offset << " " << use_motion
                            << " " << i;
                    }
                }
            }
        }
    }
}

// A detector on the heap with fixed radius maps.
class Detector : public ::testing::Test {
protected:
    static constexpr int32_t kW = 96, kH = 80;
    std::unique_ptr<HCNT_RESULT> result = std::make_unique<HCNT_RESULT>();
    std::unique_ptr<HCNT_TARGET_DETECTOR> det = std::make_unique<HCNT_TARGET_DETECTOR>();

    void SetUp() override { HCNT_RESULT_init(result.get(), kW, kH); }
    void TearDown() override {
        hcnt_terminate_target_detector_i(det.get());
        HCNT_RESULT_term(result.get());
    }

    void configure(const char *text) {
        HCNT_DETECTOR_PARA p;
        hcnt_parse_detector_paradata(text, static_cast<int32_t>(strlen(text)), &p);
        p.FRM_DURA = 40;
        hcnt_check_detector_paradata(&p);
        hcnt_initialize_target_detector_i(det.get(), result.get(), nullptr);
        hcnt_config_target_detector_i(det.get(), p);
        hcnt_start_target_detector_i(det.get());
    }

    void process(const std::vector<uint8_t> &img, uint32_t stamp) {
        result->stamp = stamp;
        memcpy(result->images.gray_image->data, img.data(), img.size());
        hcnt_process_target_detector_i(det.get());
    }

    std::vector<const HCNT_REGION *> heads() const {
        std::vector<const HCNT_REGION *> out;
        for (const HCNT_REGION &r : result->regions.regions) {
            if (r.flags != 0 && r.state() == kRegionHead) {
                out.push_back(&r);
            }
        }
        return out;
    }
};

TEST_F(Detector, FixedRadiusMapsAndRange) {
    configure("USE_CLBR=0\nHEAD_RADIUS=10\nHEAD_RADEVI=0.3\n");
    EXPECT_EQ(det->common.radius_map.data[5 * kW + 7], 10);
    EXPECT_EQ(det->common.deviation_map.data[kW * kH - 1], 3);
    EXPECT_EQ(det->min_radius, 7);
    EXPECT_EQ(det->max_radius, 13);
}

// Direction bins with the first n of each quadrant's 30 set (an edge found).
std::vector<uint8_t> bins_by_quadrant(int32_t q0, int32_t q1, int32_t q2, int32_t q3) {
    std::vector<uint8_t> bins(kDirections, 0);
    const int32_t n[4] = {q0, q1, q2, q3};
    for (int32_t q = 0; q < 4; ++q) {
        std::fill(bins.begin() + 30 * q, bins.begin() + 30 * q + n[q], 1);
    }
    return bins;
}

TEST_F(Detector, HalfChecksNeedTheWeakerSideCovered) {
    configure("USE_CLBR=0\nHEAD_RADIUS=12\n");
    struct Case {
        int32_t lr, up; // LRHALF_CONF, UPHALF_CONF
        int32_t q[4];   // below right, below left, above left, above right
        bool passes;
    };
    // clang-format off
    const Case cases[] = {
        {20, 0,  {6, 30, 30, 6},   true},  // right half 12 of 60
        {20, 0,  {5, 30, 30, 6},   false}, // 11
        {0,  40, {0, 0, 12, 30},   true},  // weaker upper quadrant 12 of 30
        {0,  40, {30, 30, 11, 30}, false},
        {20, 40, {6, 30, 12, 6},   false}, // halves pass, upper right 6 fails
    };
    // clang-format on
    for (const Case &c : cases) {
        CircleParams p = det->circle.para;
        p.LRHALF_CONF = c.lr;
        p.UPHALF_CONF = c.up;
        HCNT_REGION r{};
        const std::vector<uint8_t> bins = bins_by_quadrant(c.q[0], c.q[1], c.q[2], c.q[3]);
        EXPECT_EQ(half_checks(&r, bins.data(), p), c.passes) << c.lr << " " << c.up;
        EXPECT_EQ(r.sector_counts[0], c.q[0]);
        EXPECT_EQ(r.sector_counts[2], c.q[2]);
    }
    // Both off: passes without counting.
    CircleParams off = det->circle.para;
    HCNT_REGION r{};
    const std::vector<uint8_t> none = bins_by_quadrant(0, 0, 0, 0);
    EXPECT_TRUE(half_checks(&r, none.data(), off));
    EXPECT_EQ(r.sector_counts[3], 0);
}

TEST_F(Detector, FlatCheckByContrastAndShareOfFlatDirectionsWithoutEdge) {
    configure("USE_CLBR=0\nHEAD_RADIUS=12\n");
    CircleParams p = det->circle.para;
    p.HFLAT_RATIO = 30;
    p.HFLAT_CONF = 80;
    HCNT_REGION r{};
    r.center = {40, 36};
    r.radius = 12;
    GRAYIMAGE &grey = *result->images.gray_image;
    const auto paint = [&](uint8_t inside, uint8_t outside) {
        for (int32_t y = 0; y < kH; ++y) {
            for (int32_t x = 0; x < kW; ++x) {
                const int32_t dx = x - 40, dy = y - 36;
                grey.data[y * kW + x] = dx * dx + dy * dy < 132 ? inside : outside; // 11.5 px
            }
        }
    };
    // Mean grey 100 inside and 90 outside is flat in every direction; 100 and
    // 70 in none. Without edges 120 flat directions fail, none pass.
    std::vector<uint8_t> bins(kDirections, 0);
    paint(100, 90);
    EXPECT_FALSE(flat_check(det->common, &r, bins.data(), p));
    EXPECT_EQ(r.sector_counts[2], 120);
    bins.assign(kDirections, 0);
    paint(100, 70);
    EXPECT_TRUE(flat_check(det->common, &r, bins.data(), p));
    EXPECT_EQ(r.sector_counts[0], 120);
    // All flat: 85 directions with an edge leave 35 flat ones without, which
    // pass; 84 leave 36, which fail.
    paint(100, 100);
    for (const int32_t edges : {85, 84}) {
        bins.assign(kDirections, 0);
        std::fill(bins.begin(), bins.begin() + edges, 1);
        EXPECT_EQ(flat_check(det->common, &r, bins.data(), p), edges == 85);
        EXPECT_EQ(r.sector_counts[3], edges);
        EXPECT_EQ(r.sector_counts[2], 120 - edges);
    }
}

TEST_F(Detector, FindsADarkStillHeadWithoutMotion) {
    configure("USE_CLBR=0\nHEAD_RADIUS=12\nFRMDIF_TIME=0\n");
    process(top_view::frame(kW, kH, {{40, 36, 12, 60}}), 1);
    const auto found = heads();
    ASSERT_EQ(found.size(), 1u);
    const HCNT_REGION &h = *found[0];
    EXPECT_NEAR(h.center.x, 40, 1);
    EXPECT_NEAR(h.center.y, 36, 1);
    EXPECT_NEAR(h.radius, 12, 2);
    EXPECT_EQ(h.vote_dir, 0);
    EXPECT_EQ(h.head_class, kHeadShapePassed);
    EXPECT_GE(h.coverage * 100, 20u * 120u);
    // The head mask holds the disc with the region's label.
    EXPECT_EQ(result->images.head_mask->data[36 * kW + 40], h.label);
    EXPECT_EQ(h.size, static_cast<uint32_t>(h.radius * h.radius * 3.14159265358979));
}

TEST_F(Detector, VerificationWithoutModelsLeavesTheShapeResult) {
    configure(
        "USE_CLBR=0\nHEAD_RADIUS=12\nFRMDIF_TIME=0\nC4VRF_ENABLE=1\nC4MDL_PATH_LIN=no/model\n");
    EXPECT_EQ(det->circle.verifier, nullptr);
    process(top_view::frame(kW, kH, {{40, 36, 12, 60}}), 1);
    ASSERT_EQ(heads().size(), 1u);
    EXPECT_EQ(heads()[0]->head_class, kHeadShapePassed);
}

TEST_F(Detector, VoteModeSelectsDarkOrBrightHeads) {
    struct Case {
        const char *text;
        uint8_t grey;
        size_t heads;
    };
    const Case cases[] = {
        {"USE_CLBR=0\nHEAD_RADIUS=12\nFRMDIF_TIME=0\nVOTE_MODE=1\n", 240, 0},
        {"USE_CLBR=0\nHEAD_RADIUS=12\nFRMDIF_TIME=0\nVOTE_MODE=2\n", 60, 0},
        {"USE_CLBR=0\nHEAD_RADIUS=12\nFRMDIF_TIME=0\nVOTE_MODE=0\n", 60, 0},
    };
    for (const Case &c : cases) {
        configure(c.text);
        process(top_view::frame(kW, kH, {{40, 36, 12, c.grey}}), 1);
        EXPECT_EQ(heads().size(), c.heads) << c.text;
        hcnt_terminate_target_detector_i(det.get());
    }
    configure("USE_CLBR=0\nHEAD_RADIUS=12\nFRMDIF_TIME=0\nVOTE_MODE=2\n");
    process(top_view::frame(kW, kH, {{40, 36, 12, 240}}), 1);
    ASSERT_EQ(heads().size(), 1u);
    EXPECT_EQ(heads()[0]->vote_dir, 1);
}

TEST_F(Detector, MotionRestrictsVotingToMovingEdges) {
    configure("USE_CLBR=0\nHEAD_RADIUS=12\n"); // FRMDIF_TIME 100 ms: 2 frames back
    const auto still = top_view::frame(kW, kH, {{40, 36, 12, 60}});
    // The first two frames are compared with the blank history of a start.
    process(still, 1);
    process(still, 2);
    for (uint32_t s = 3; s <= 4; ++s) {
        process(still, s);
        EXPECT_TRUE(heads().empty()) << s; // nothing moves
    }
    process(top_view::frame(kW, kH, {{48, 36, 12, 60}}), 5);
    const auto found = heads();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0]->center.x, 48, 2);
}

// Only the box of the last votes is cleared and thresholded: after every
// frame (a head moving by a corner over a dark floor whose edge votes
// a radius away from itself, then nothing moving; with and without
// hysteresis) no counter outside it is set, and the vote mask follows the
// threshold rule over the whole accumulator.
TEST_F(Detector, VotesStayInsideTheirBox) {
    for (const char *text : {"USE_CLBR=0\nHEAD_RADIUS=12\n",
                             "USE_CLBR=0\nHEAD_RADIUS=12\nEDGE_THLD_L=8\nEDGE_THLD_H=30\n"}) {
        configure(text);
        const int32_t xs[] = {40, 40, 40, 14, 10, 6, 6, 6, 6};
        int32_t voted = 0; // pixels with votes over all frames
        for (uint32_t s = 1; s <= std::size(xs); ++s) {
            const int32_t cy = 8 + static_cast<int32_t>(s);
            std::vector<uint8_t> image = top_view::frame(kW, kH, {{xs[s - 1], cy, 12, 60}});
            std::fill(image.begin() + (cy + 40) * kW, image.end(), 20);
            process(image, s);
            const VoteBox &box = det->circle.voted;
            const auto *votes = reinterpret_cast<const int16_t *>(det->circle.accumulator.data);
            const int32_t threshold = det->circle.para.VOTE_THMAG;
            for (int32_t y = 0; y < kH; ++y) {
                for (int32_t x = 0; x < kW; ++x) {
                    const int32_t i = y * kW + x;
                    const int32_t v = std::max(votes[2 * i], votes[2 * i + 1]);
                    const bool inside =
                        x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
                    ASSERT_TRUE(inside || v == 0) << text << s << " at " << x << "," << y;
                    voted += v > 0 ? 1 : 0;
                    ASSERT_EQ(det->common.vote_mask.data[i], v >= threshold ? 255 : 0);
                }
            }
        }
        EXPECT_GT(voted, 0) << text;
        hcnt_terminate_target_detector_i(det.get());
    }
}

TEST_F(Detector, ShortFrameDifferenceLeavesMotionOnButNoMask) {
    // 30 ms at 40 ms a frame is 0 frames: no mask is built while the
    // motion flag, taken from the milliseconds, stays on.
    configure("USE_CLBR=0\nHEAD_RADIUS=12\nFRMDIF_TIME=30\n");
    EXPECT_EQ(det->para.FRMDIF_TIME, 0);
    process(top_view::frame(kW, kH, {{40, 36, 12, 60}}), 1);
    process(top_view::frame(kW, kH, {{50, 36, 12, 60}}), 2);
    EXPECT_TRUE(heads().empty());
}

// A pixel moves when |now - then| reaches FRMDIF_THLD, in either direction.
TEST_F(Detector, FrameDifferenceMarksChangesFromTheThreshold) {
    configure("USE_CLBR=0\nHEAD_RADIUS=10\nDO_SMOOTH=0\nFRMDIF_TIME=40\nFRMDIF_THLD=20\n");
    std::vector<uint8_t> before(kW * kH, 100);
    process(before, 1);
    struct Case {
        int32_t x, y;
        uint8_t now;
        bool moved;
    };
    const Case cases[] = {{20, 20, 120, true}, {50, 20, 80, true},  {20, 60, 119, false},
                          {50, 60, 81, false}, {80, 40, 255, true}, {80, 10, 100, false}};
    std::vector<uint8_t> after = before;
    for (const Case &c : cases) {
        after[static_cast<size_t>(c.y * kW + c.x)] = c.now;
    }
    process(after, 2);
    for (const Case &c : cases) {
        EXPECT_EQ(det->common.motion_mask.data[c.y * kW + c.x], c.moved ? 255 : 0) << c.x;
    }
}

// At FRMDIF_THLD 0 an unchanged pixel counts as moved too: a still frame
// gives a full mask, with no pixel left out by the shortcut for equal words.
TEST_F(Detector, ZeroFrameDifferenceThresholdMarksUnchangedPixels) {
    configure("USE_CLBR=0\nHEAD_RADIUS=10\nDO_SMOOTH=0\nFRMDIF_TIME=40\nFRMDIF_THLD=0\n");
    const std::vector<uint8_t> still(kW * kH, 100);
    process(still, 1);
    process(still, 2);
    EXPECT_EQ(std::count(det->common.motion_mask.data, det->common.motion_mask.data + kW * kH, 255),
              kW * kH);
}

} // namespace
