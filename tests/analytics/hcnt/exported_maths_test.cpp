// The tracker measures that the engine's library exports, called through the
// library as a host would; the values are worked out by hand from each
// measure's rule.
#include <gtest/gtest.h>

#include <cmath>

#include "hcnt_maths.h"

namespace {

TEST(ExportedMaths, DistancesAndCoefficients) {
    const QRECT box{0, 0, 9, 19}; // 10 x 20
    EXPECT_EQ(HCNT_CalcMaxMatchDistance(200, 0, 0.8f, &box), 200);
    EXPECT_EQ(HCNT_CalcMaxMatchDistance(200, 1, 0.8f, &box), 50) << "10 / 0.2";
    EXPECT_EQ(HCNT_CalcMaxMatchDistance(40, 1, 0.8f, &box), 40);

    const QPOINT origin{0, 0}, p34{3, 4};
    EXPECT_FLOAT_EQ(HCNT_CalculateDistanceCoefficient(&origin, &p34, 10), 0.5f);
    EXPECT_FLOAT_EQ(HCNT_CalculateDistanceCoefficient(&origin, &p34, 2), -1.5f);
    EXPECT_FLOAT_EQ(HCNT_CalculateAreaCoefficient(50, 100), 0.5f);
    EXPECT_FLOAT_EQ(HCNT_CalculateAreaCoefficient(100, 50), 0.5f);
    EXPECT_TRUE(std::isnan(HCNT_CalculateAreaCoefficient(0, 0)));

    const struct {
        QPOINT to;
        int32_t degrees;
    } angles[] = {{{5, 0}, 0}, {{5, 5}, 45}, {{0, 5}, 0}, {{0, -5}, 360}, {{-5, 0}, 180}};
    for (const auto &a : angles)
        EXPECT_EQ(HCNT_CalculateAngleofVector(&origin, &a.to), a.degrees)
            << a.to.x << "," << a.to.y;

    int32_t area = -1;
    const QRECT a{0, 0, 9, 9}, overlapping{5, 5, 14, 14}, below{2, 20, 8, 30},
        corner{20, 20, 25, 25};
    EXPECT_EQ(HCNT_GetMinimumRegionDistance(&a, &overlapping, &area), 0u);
    EXPECT_EQ(area, 25);
    EXPECT_EQ(HCNT_GetMinimumRegionDistance(&a, &below, &area), 11u) << "gap from row 9 to 20";
    EXPECT_EQ(area, 0);
    EXPECT_EQ(HCNT_GetMinimumRegionDistance(&a, &corner, nullptr), 15u) << "(9, 9) to (20, 20)";
}

TEST(ExportedMaths, HistogramsAndSmoothing) {
    HCNT_OBJHIST rising{}, falling{}, flat{};
    for (uint32_t i = 0; i < HCNT_HIST_BINS; ++i) {
        rising.bin[i] = i;
        falling.bin[i] = 31 - i;
        flat.bin[i] = 7;
    }
    EXPECT_FLOAT_EQ(HCNT_OBJHIST_CalcMatchCoef(&rising, &rising), 1.0f);
    // Both means are 496 >> 5 = 15, so the deviations are i - 15 and 16 - i:
    // squares 2736 each, products -2720; the sign does not count.
    EXPECT_FLOAT_EQ(HCNT_OBJHIST_CalcMatchCoef(&rising, &falling), 2720.0f / 2736.0f);
    EXPECT_TRUE(std::isnan(HCNT_OBJHIST_CalcMatchCoef(&rising, &flat)));
    EXPECT_FLOAT_EQ(HCNT_CalculateHistoCoefficient(rising.bin, falling.bin, 32), 2720.0f / 2736.0f);

    uint32_t running[1] = {100};
    const uint32_t sample[1] = {200};
    hcnt_updateHist(running, sample, 0.5f, 1);
    EXPECT_EQ(running[0], 150u) << "(50 x 200 + 50 x 100 + 50) / 100";
    int32_t count = 10;
    const int32_t next = 21;
    hcnt_updateInt32(&count, &next, 0.29f, 1);
    EXPECT_EQ(count, 13) << "k = 28: (28 x 21 + 72 x 10 + 50) / 100";

    HCNT_OBJHIST copy{};
    HCNT_OBJHIST_copy(&rising, &copy);
    EXPECT_EQ(copy.bin[31], 31u);
    HCNT_OBJHIST_update(&falling, 1.0f, &copy);
    EXPECT_EQ(copy.bin[0], 31u) << "a rate of 1 takes the sample";

    // A 10 x 10 box toward a 20 x 10 one at half rate: 15 x 10, centred on
    // (29, 24); at the image's right edge it is shifted back inside.
    QRECT box{0, 0, 9, 9};
    const QRECT target{20, 20, 39, 29};
    hcnt_updateRect(&box, &target, 0.5f, 100, 100);
    EXPECT_EQ(box.left, 22);
    EXPECT_EQ(box.top, 19);
    EXPECT_EQ(box.right, 36);
    EXPECT_EQ(box.bottom, 28);
    QRECT edge{0, 0, 9, 9};
    hcnt_updateRect(&edge, &target, 0.5f, 30, 100);
    EXPECT_EQ(edge.left, 15);
    EXPECT_EQ(edge.right, 29);
}

// Within 45 degrees of the direction, or short: an eighth of the match
// distance and at least 3 pixels.
TEST(ExportedMaths, DirectionTest) {
    const QPOINT origin{0, 0};
    const struct {
        QPOINT to;
        int32_t max_distance, dir, pass;
    } cases[] = {
        {{10, 10}, 16, 0, 1}, // 45 degrees off
        {{10, 11}, 16, 0, 0}, // just beyond, and long
        {{3, 0}, 16, 180, 1}, // 16 >> 3 = 2, raised to 3
        {{4, 0}, 16, 180, 0}, //
        {{5, 0}, 40, 180, 1}, // 40 >> 3 = 5
        {{6, 0}, 40, 180, 0}, //
        {{0, -9}, 16, 20, 1}, // 360 against 20: 20 apart across the wrap
    };
    for (const auto &c : cases)
        EXPECT_EQ(HCNT_CalculateDirectionDistanceCoefficient(&origin, &c.to, c.max_distance, c.dir),
                  c.pass)
            << c.to.x << "," << c.to.y << " max " << c.max_distance << " dir " << c.dir;
}

TEST(ExportedMaths, NullPointersAreRefused) {
    const QPOINT p{1, 1};
    EXPECT_EQ(HCNT_CalcMaxMatchDistance(200, 1, 0.8f, nullptr), 0);
    EXPECT_EQ(HCNT_CalculateDistanceCoefficient(nullptr, &p, 10), 0.0f);
    EXPECT_EQ(HCNT_CalculateAngleofVector(&p, nullptr), 0);
    EXPECT_EQ(HCNT_GetMinimumRegionDistance(nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(HCNT_CalculateDirectionDistanceCoefficient(nullptr, &p, 16, 0), 0);
    hcnt_updateRect(nullptr, nullptr, 0.5f, 10, 10);
    HCNT_OBJHIST_copy(nullptr, nullptr);
}

} // namespace
