/*
 * Pins the arithmetic of the tracker's helper functions: weighted smoothing of histograms, values
 * and boxes, region histograms and centroids, float comparisons done on bit patterns, and the
 * distances and coefficients used for matching. Most expected values are worked out by hand and
 * depend on integer truncation, so changing a rounding step or an order of operations shows up
 * here. The random tests instead compare against a plain reference computed beside the call, with
 * fixed seeds so that failures repeat.
 */
#include "tracking/tracker_maths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace tracking;

QRECT rect(int x0, int y0, int x1, int y1) {
    return QRECT{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
                 static_cast<int16_t>(y1)};
}
QPOINT point(int x, int y) { return QPOINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

TEST(Smoothing, RateWeightIsFormedInDoubleThenTruncated) {
    // 0.29f is slightly below 0.29, so times 100 in double it is 28.9999992 and truncates to 28. A
    // product rounded to float would become 29.
    EXPECT_EQ(rate_weight(0.29f), 28u);
    EXPECT_EQ(rate_weight(0.2f), 20u);
    EXPECT_EQ(rate_weight(1.0f), 100u);
}

// The new value is (old x 80 + sample x 20 + 50) / 100 in integers. An empty bin thus ignores a
// sample of 1, while a sample of 3 would give 110 / 100 = 1.
TEST(Smoothing, UpdateHistRoundsWithFifty) {
    uint32_t dst[2] = {100, 0};
    const uint32_t src[2] = {0, 1};
    updateHist(dst, src, 0.2f, 2);
    EXPECT_EQ(dst[0], 80u);
    EXPECT_EQ(dst[1], 0u); // (20 + 50) / 100
    // A length of 0 must leave the destination as it was.
    updateHist(dst, src, 0.2f, 0);
    EXPECT_EQ(dst[0], 80u);
}

TEST(Smoothing, UpdateInt16TruncatesTowardZero) {
    int16_t dst[1] = {-100};
    const int16_t src[1] = {0};
    updateInt16_t(dst, src, 0.2f, 1);
    // The added 50 rounds positive values up but pulls negative ones toward zero: 100 would become
    // 80, whereas -100 becomes -79.
    EXPECT_EQ(dst[0], -79); // (-8000 + 50) / 100 = -79.5 toward zero
}

TEST(Smoothing, UpdateRectCentresOnTheSampleAndStaysInTheImage) {
    QRECT target = rect(30, 10, 49, 29); // 20 x 20
    updateRect(&target, rect(0, 10, 9, 29), 0.2f, 352, 288);
    // width (10 * 20 + 20 * 80 + 50) / 100 = 18, centre 4: x0 = -5, shifted to 0
    EXPECT_EQ(target.left, 0);
    EXPECT_EQ(target.right, 17);
    // Height (20 x 20 + 20 x 80 + 50) / 100 = 20 around the sample's centre (10 + 29) / 2 = 19
    // gives rows 9 to 28.
    EXPECT_EQ(target.top, 9);
    EXPECT_EQ(target.bottom, 28);
    // Wider than the image: x0 = -1 and x1 = 398 give +1 and -47, added.
    QRECT wide = rect(0, 0, 399, 9);
    updateRect(&wide, rect(0, 0, 399, 9), 0.2f, 352, 288);
    // Both corrections move both edges, together by -46: -1 becomes -47 and 398 becomes 352. The
    // width of 400 is kept, so a box wider than the image still sticks out.
    EXPECT_EQ(wide.left, -47);
    EXPECT_EQ(wide.right, 352);
}

TEST(RegionFeatures, CentroidAndBottomCentre) {
    uint8_t grey[4 * 4] = {};
    uint8_t labels[4 * 4] = {};
    labels[1 * 4 + 1] = 7; // (1, 1), grey 8 -> bin 1
    labels[3 * 4 + 3] = 7; // (3, 3), grey 255 -> bin 31
    grey[1 * 4 + 1] = 8;
    grey[3 * 4 + 3] = 255;
    const RegionImages images{grey, labels, 4, 4};
    OBJHIST hist{};
    QPOINT pos{};
    // The fourth argument selects the position: 0 gives the mean of the label's pixels, here (1 +
    // 3) / 2 = 2 on both axes.
    cal_dregion_feature_gray(images, rect(0, 0, 3, 3), 7, 0, &hist, &pos);
    EXPECT_EQ(hist.bin[1], 1u);
    EXPECT_EQ(hist.bin[31], 1u);
    EXPECT_EQ(pos.x, 2);
    EXPECT_EQ(pos.y, 2);
    // With 1 the position comes from the rectangle: x is (0 + 3) / 2 = 1 and y is the bottom row
    // 3, whatever pixels carry the label.
    cal_dregion_feature_gray(images, rect(0, 0, 3, 3), 7, 1, &hist, &pos);
    EXPECT_EQ(hist.bin[1], 2u); // added to, not cleared
    EXPECT_EQ(pos.x, 1);
    EXPECT_EQ(pos.y, 3);
}

// Random labels and grey levels on odd-sized images against the rule per
// pixel: each of the label's pixels inside the rectangle (cut to the image)
// counts in the bin of its grey level / 8 and in the truncated mean
// position, which is at least 1. On the wide image the sums of x and y
// pass 2^31.
TEST(RegionFeatures, HistogramAndCentroidOfRandomPixels) {
    struct Image {
        int w, h;
    };
    std::mt19937 random(11);
    // About two thirds of the wide image, some 2.9 million pixels, carry label 2; with a mean x
    // near 1450 their sum is about 4.2 billion, too much for 32 signed bits.
    for (const Image im : {Image{37, 23}, Image{2901, 1503}}) {
        const int kW = im.w, kH = im.h;
        std::vector<uint8_t> grey(static_cast<size_t>(kW) * kH), labels(grey.size());
        for (size_t i = 0; i < grey.size(); ++i) {
            const uint32_t r = random();
            grey[i] = static_cast<uint8_t>(r);
            // The label comes from higher bits than the grey level, so the two do not follow each
            // other.
            labels[i] = static_cast<uint8_t>((r >> 8) % 3 == 0 ? 1 : 2);
        }
        const RegionImages images{grey.data(), labels.data(), kW, kH};
        // Besides the full image and an inner box, these cover a box past the top left corner, a
        // single row that leaves the small image on the right, and a single column.
        for (const QRECT r : {rect(0, 0, kW - 1, kH - 1), rect(3, 1, 20, 17), rect(-4, -2, 9, 30),
                              rect(30, 5, 50, 5), rect(7, 4, 7, 22)}) {
            OBJHIST want{}, got{};
            int64_t n = 0, sx = 0, sy = 0;
            for (int y = std::max<int>(r.top, 0); y <= std::min<int>(r.bottom, kH - 1); ++y) {
                for (int x = std::max<int>(r.left, 0); x <= std::min<int>(r.right, kW - 1); ++x) {
                    if (labels[static_cast<size_t>(y) * kW + x] == 2) {
                        want.bin[grey[static_cast<size_t>(y) * kW + x] / 8] += 1;
                        n += 1, sx += x, sy += y;
                    }
                }
            }
            // Guards the divisions below: each rectangle has to contain at least one pixel of the
            // label.
            ASSERT_GT(n, 0);
            QPOINT pos{};
            cal_dregion_feature_gray(images, r, 2, 0, &got, &pos);
            EXPECT_TRUE(std::equal(want.bin, want.bin + kHistBins, got.bin)) << kW << " " << r.left;
            EXPECT_EQ(pos.x, std::max<int64_t>(1, sx / n)) << kW << " " << r.left;
            EXPECT_EQ(pos.y, std::max<int64_t>(1, sy / n)) << kW << " " << r.left;
        }
    }
}

// Copying the bytes builds a float from any pattern, NaNs included, without reading memory through
// a pointer of the wrong type.
float from_bits(uint32_t b) {
    float v = 0.0f;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// The comparisons on bits against the float operators, over the edges of
// the domain (both zeros, the smallest subnormals, the largest finite
// values, infinities, quiet and signalling NaNs of both signs) and random
// bit patterns.
TEST(FloatBits, ComparisonsAgreeWithTheFloatOperators) {
    using limits = std::numeric_limits<float>;
    std::vector<float> v = {0.0f,
                            -0.0f,
                            limits::denorm_min(),
                            -limits::denorm_min(),
                            limits::min(),
                            1.0f,
                            -1.0f,
                            0.5f,
                            limits::max(),
                            -limits::max(),
                            limits::infinity(),
                            -limits::infinity(),
                            from_bits(0x7F800001u),
                            from_bits(0x7FC00000u),
                            from_bits(0xFFC00000u),
                            from_bits(0xFF800001u),
                            from_bits(0x7FFFFFFFu),
                            from_bits(0xFFFFFFFFu)};
    std::mt19937 random(5);
    for (int i = 0; i < 2000; ++i) {
        v.push_back(from_bits(random()));
    }
    for (const float x : v) {
        // A NaN is not greater than anything, so the bit test has to answer false for it too.
        // Failures print the bits, since a printed NaN would not show which pattern failed.
        ASSERT_EQ(above_zero(x), x > 0.0f) << float_bits(x);
        for (const float y : v) {
            // above_positive is checked just for a positive second operand; this condition also
            // skips NaN, zeros and negative values of y.
            if (y > 0.0f) {
                ASSERT_EQ(above_positive(x, y), x > y) << float_bits(x) << " " << float_bits(y);
            }
        }
    }
}

TEST(RegionFeatures, AbsentLabelLeavesHistogramAndGivesOneOne) {
    // These grey levels all belong to bin 0, so a pixel counted by mistake would make that bin
    // nonzero.
    uint8_t grey[4] = {1, 2, 3, 4};
    uint8_t labels[4] = {};
    OBJHIST hist{};
    QPOINT pos{};
    cal_dregion_feature_gray(RegionImages{grey, labels, 2, 2}, rect(0, 0, 1, 1), 5, 0, &hist, &pos);
    for (uint32_t b : hist.bin) {
        EXPECT_EQ(b, 0u);
    }
    EXPECT_EQ(pos.x, 1);
    EXPECT_EQ(pos.y, 1);
}

TEST(Distances, MatchDistanceFromTheSmallerSide) {
    // The smaller side 10 divided by 1 - 0.8 gives 50. The 60 x 50 box gives 50 / 0.2 = 250,
    // capped at the maximum 200, and mode 0 returns the maximum without looking at the box.
    EXPECT_EQ(calc_max_match_distance(200, 1, 0.8f, rect(0, 0, 9, 29)), 50);
    EXPECT_EQ(calc_max_match_distance(200, 1, 0.8f, rect(0, 0, 59, 49)), 200);
    EXPECT_EQ(calc_max_match_distance(200, 0, 0.8f, rect(0, 0, 9, 29)), 200);
    EXPECT_EQ(calc_max_match_distance(200, 1, 1.0f, rect(0, 0, 9, 29)),
              200); // infinite quotient saturates
    // Half of the 50 found for the same box above.
    EXPECT_EQ(calc_tgt_unit_distance(0.8f, rect(0, 0, 9, 29)), 25);
}

TEST(Distances, MinimumRegionDistance) {
    struct Case {
        QRECT b;
        uint32_t distance;
        int32_t area;
    };
    const QRECT a = rect(0, 0, 9, 9);
    const Case cases[] = {
        {rect(20, 2, 29, 11), 11, 0}, // y ranges overlap: horizontal gap
        {rect(5, 5, 14, 14), 0, 25},  // overlap
        {rect(0, 20, 9, 29), 14, 0},  // equal x0: corner distance sqrt(81 + 121)
        {rect(20, 0, 29, 9), 14, 0},  // equal y0 likewise
    };
    for (const Case &c : cases) {
        // Starting at -1 shows that the area is written even when the boxes do not overlap.
        int32_t area = -1;
        EXPECT_EQ(GetMinimumRegionDistance(a, c.b, &area), c.distance);
        EXPECT_EQ(area, c.area);
    }
}

// Angles grow from the positive x axis toward larger y, as in 45 for (5, 5) and 315 for (5, -5).
// Vectors with no x part are a case of their own: 0 toward larger y, 360 toward smaller y.
TEST(MatchMeasures, VectorAngles) {
    const QPOINT o = point(0, 0);
    EXPECT_EQ(CalculateAngleofVector(o, point(0, 5)), 0);
    EXPECT_EQ(CalculateAngleofVector(o, point(0, -5)), 360);
    EXPECT_EQ(CalculateAngleofVector(o, point(-5, 0)), 180);
    EXPECT_EQ(CalculateAngleofVector(o, point(5, 5)), 45);
    EXPECT_EQ(CalculateAngleofVector(o, point(5, 0)), 0);
    EXPECT_EQ(CalculateAngleofVector(o, point(-5, -5)), 225);
    EXPECT_EQ(CalculateAngleofVector(o, point(5, -5)), 315);
}

TEST(MatchMeasures, DirectionDistanceAcceptsHalfTheMatchDistance) {
    // A 90-degree turn: the 10-pixel step is accepted at a match distance of
    // 20 (half is 10) and refused at 19.
    EXPECT_EQ(CalculateDirectionDistanceCoefficient(point(0, 0), point(0, 10), 20, 90), 1);
    EXPECT_EQ(CalculateDirectionDistanceCoefficient(point(0, 0), point(0, 10), 19, 90), 0);
    EXPECT_EQ(CalculateDirectionDistanceCoefficient(point(0, 0), point(0, 10), 2, 350),
              1); // 10 degrees across 0
}

TEST(MatchMeasures, CoefficientsOfDistanceAreaAndDirection) {
    EXPECT_FLOAT_EQ(CalculateDistanceCoefficient(point(0, 0), point(3, 4), 10), 0.5f);
    // 1 - 50 / 10 = -4: the coefficient is not cut off at 0, so callers must expect negative
    // values.
    EXPECT_LT(CalculateDistanceCoefficient(point(0, 0), point(30, 40), 10), 0.0f);
    EXPECT_FLOAT_EQ(CalculateAreaCoefficient(100, 50), 0.5f);
    EXPECT_FLOAT_EQ(CalculateAreaCoefficient(50, 100), 0.5f);
    // Smaller area over larger area is 0 / 0 here, and the NaN is passed on to the caller.
    EXPECT_TRUE(std::isnan(CalculateAreaCoefficient(0, 0)));
    EXPECT_FLOAT_EQ(
        determine_predicted_target_direction_consistency(45.0f, point(10, 0), point(0, 0), 0),
        1.0f);
    EXPECT_FLOAT_EQ(
        determine_predicted_target_direction_consistency(45.0f, point(10, 10), point(0, 0), 0),
        0.0f);
    EXPECT_FLOAT_EQ(
        determine_predicted_target_direction_consistency(45.0f, point(-10, 0), point(0, 0), 0),
        -3.0f); // 180 degrees
    // Same direction as the first case, which scored 1, but 51 pixels away: distance alone brings
    // the result to 0.
    EXPECT_FLOAT_EQ(
        determine_predicted_target_direction_consistency(45.0f, point(51, 0), point(0, 0), 0),
        0.0f);
    // The angle of (10, 1) is 5.7 degrees, truncated to 5; from 350 that is 15 degrees across 0.
    EXPECT_FLOAT_EQ(
        determine_predicted_target_direction_consistency(45.0f, point(10, 1), point(0, 0), 350),
        1.0f - 15.0f / 45.0f);
}

TEST(MatchMeasures, HistogramCorrelationIsAbsolute) {
    uint32_t rising[32];
    uint32_t falling[32];
    uint32_t flat[32];
    uint32_t heavy[32];
    for (uint32_t i = 0; i < 32; ++i) {
        rising[i] = i;
        falling[i] = 31 - i;
        flat[i] = 4;
        heavy[i] = 1000 + i * 100; // total 81600: deviations shifted by 2
    }
    EXPECT_FLOAT_EQ(CalculateHistoCoefficient(rising, rising, 32), 1.0f);
    // The truncated mean 15 makes the deviations k and 1 - k (k = -15..16):
    // |X| = 2736 - 16, Q1 = Q2 = 2736.
    EXPECT_FLOAT_EQ(CalculateHistoCoefficient(rising, falling, 32), 2720.0f / 2736.0f);
    // The flat histogram has mean 4 and every deviation 0, so the quotient is 0 / 0. Comparisons
    // with the NaN are false.
    EXPECT_TRUE(std::isnan(CalculateHistoCoefficient(rising, flat, 32)));
    EXPECT_FLOAT_EQ(CalculateHistoCoefficient(heavy, heavy, 32), 1.0f);
    // A total near 2^31 asks for a shift of 65535: capped at 31, every
    // deviation becomes 0 (bin 0) or -1 (the 31 others): X = Q1 = Q2 = 31.
    uint32_t spike[32] = {0x7FFFFFFFu};
    EXPECT_FLOAT_EQ(CalculateHistoCoefficient(spike, spike, 32), 1.0f);
    EXPECT_FLOAT_EQ(CalculateHistoCoefficientRGB(rising, rising, 32), 1.0f);
}

} // namespace
