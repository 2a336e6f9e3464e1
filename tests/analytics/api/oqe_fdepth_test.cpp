// The field-depth fit and the measures computed from its coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "oqe_fdepth.h"

namespace {

// Clears the record and appends the lines in order, so the three coefficients start at 0. There is
// no check against the eight slots, so a caller must not list more.
OQE_CLBR_PARAM with_lines(std::initializer_list<OQE_CLBR_LINE> lines) {
    OQE_CLBR_PARAM p;
    std::memset(&p, 0, sizeof p);
    for (const OQE_CLBR_LINE &l : lines) p.lines[p.line_count++] = l;
    return p;
}

// The four upright lines of the default calibration text.
OQE_CLBR_PARAM default_lines() {
    // Each line gives one sample of pixels per unit. The first is 20 pixels for 200 units, 0.1 at
    // row 50; the last is 20 / 67 = 0.2985 at row 250. That is slightly below 0.3, so the fitted
    // slope is 0.000993 and not 0.001.
    return with_lines({{1, {160, 30, 160, 50}, 200},
                       {1, {160, 130, 160, 150}, 100},
                       {1, {40, 30, 40, 50}, 200},
                       {1, {40, 230, 40, 250}, 67}});
}

// Sets the coefficients directly instead of fitting them, so the query tests do not depend on the
// fit.
OQE_CLBR_PARAM default_coefficients() {
    OQE_CLBR_PARAM p = default_lines();
    p.cy = 0.000993216f;
    p.cf = 0.0504749f;
    return p;
}

TEST(OqeFdepthFit, FitsTheDefaultLines) {
    OQE_CLBR_PARAM p = default_lines();
    // A leftover value, to show that the fit writes 0 here and does not merely leave the field
    // alone.
    p.cx = 7.0f;
    ASSERT_EQ(OQE_FDEPTH_Calculate(&p), 1);
    EXPECT_EQ(p.cx, 0.0f);
    EXPECT_NEAR(p.cy, 0.000993216, 5e-10);
    EXPECT_NEAR(p.cf, 0.0504749, 5e-8);
}

// Type 0 is sampled at its middle row, and types 1 and 5 at the row of their end point. An upright
// line keeps the sign of its height: from row 120 up to 100 over 100 units gives -20 / 100 = -0.2.
TEST(OqeFdepthFit, MeasuresEachLineTypeAtItsOwnRow) {
    struct Case {
        const char *what;
        OQE_CLBR_PARAM p;
        float cy, cf;
    };
    // Worked by hand: g(y) = cy * y + cf through the samples (row, pixels per unit).
    const Case cases[] = {
        // (100, 0.2) and (200, 0.3)
        {"upright", with_lines({{1, {0, 80, 0, 100}, 100}, {1, {9, 170, 9, 200}, 100}}), 0.001f,
         0.1f},
        // drawn upward: (100, -0.2) and (200, 0.3)
        {"upward", with_lines({{1, {0, 120, 0, 100}, 100}, {1, {9, 170, 9, 200}, 100}}), 0.005f,
         -0.7f},
        // segment at its middle row (110, 0.2), upright at its foot (210, 0.4)
        {"segment", with_lines({{0, {0, 100, 0, 120}, 100}, {5, {0, 190, 0, 210}, 50}}), 0.002f,
         -0.02f},
        // a slanted segment of pixel length 50 (30, 40) at row 120: (120, 0.5)
        {"slanted", with_lines({{0, {0, 100, 30, 140}, 100}, {1, {0, 200, 0, 220}, 40}}), 0.0f,
         0.5f},
        // a line without real length is left out of the fit
        {"no length",
         with_lines(
             {{1, {0, 80, 0, 100}, 100}, {1, {0, 0, 0, 300}, 0}, {1, {9, 170, 9, 200}, 100}}),
         0.001f, 0.1f},
    };
    for (const Case &c : cases) {
        // The fit stores its result in the record it is given, so it works on a copy of the
        // constant case.
        OQE_CLBR_PARAM p = c.p;
        ASSERT_EQ(OQE_FDEPTH_Calculate(&p), 1) << c.what;
        EXPECT_NEAR(p.cy, c.cy, 1e-7) << c.what;
        EXPECT_NEAR(p.cf, c.cf, 1e-6) << c.what;
    }
}

// A slope needs samples from two different rows. Two lines ending on row 100 do not give one, nor
// does a second line of real length 0, which is left out and leaves a single sample.
TEST(OqeFdepthFit, ASingularFitStoresZeros) {
    const OQE_CLBR_PARAM cases[] = {
        with_lines({}),
        with_lines({{1, {0, 80, 0, 100}, 100}}),
        with_lines({{1, {0, 80, 0, 100}, 100}, {1, {50, 50, 50, 100}, 25}}), // one row
        with_lines({{1, {0, 80, 0, 100}, 100}, {1, {0, 80, 0, 200}, 0}}),
    };
    for (const OQE_CLBR_PARAM &c : cases) {
        OQE_CLBR_PARAM p = c;
        // Preset to 1 so that the zeros are seen to be written on failure too. A caller that
        // ignores the return value then finds no stale coefficients.
        p.cx = p.cy = p.cf = 1.0f;
        EXPECT_EQ(OQE_FDEPTH_Calculate(&p), 0);
        EXPECT_EQ(p.cx, 0.0f);
        EXPECT_EQ(p.cy, 0.0f);
        EXPECT_EQ(p.cf, 0.0f);
    }
}

TEST(OqeFdepthFit, TakesAtMostEightLines) {
    OQE_CLBR_PARAM p = default_lines();
    p.line_count = 1000; // the slots past the four hold zero lengths
    ASSERT_EQ(OQE_FDEPTH_Calculate(&p), 1);
    EXPECT_NEAR(p.cy, 0.000993216, 5e-10);
    p.line_count = -1;
    EXPECT_EQ(OQE_FDEPTH_Calculate(&p), 0);
    EXPECT_EQ(OQE_FDEPTH_Calculate(nullptr), 0);
}

// The resolution is 1 / (cy * y + cf), rounded to one decimal. Row 0 gives 1 / 0.0504749 = 19.81,
// so 19.8; row 100 gives 1 / 0.1498 = 6.68, so 6.7. The column makes no difference because cx is
// 0.
TEST(OqeFdepthQuery, ResolutionOfTheDefaultRows) {
    const OQE_CLBR_PARAM p = default_coefficients();
    struct Case {
        int32_t y;
        double resolution;
    };
    for (const Case c : {Case{0, 19.8}, Case{50, 10.0}, Case{100, 6.7}, Case{150, 5.0},
                         Case{250, 3.3}, Case{287, 3.0}}) {
        for (int32_t x : {0, 175, 351}) {
            double rx = -1, ry = -1;
            ASSERT_EQ(OQE_FDEPTH_GetPointResolution(&p, x, c.y, &rx, &ry), 1);
            EXPECT_DOUBLE_EQ(rx, c.resolution) << "row " << c.y;
            EXPECT_DOUBLE_EQ(ry, c.resolution) << "row " << c.y;
        }
    }
}

// With cy at 0 the depth is cf itself. 1 / 0.03 = 33.3 is held to 25.4, and 1 / 11 = 0.09 comes
// out as 0.1. A depth that is zero, negative or not a number gives resolution 0, yet the call
// still returns 1, so a caller has to check the value before dividing by it.
TEST(OqeFdepthQuery, ResolutionIsBoundedAndZeroWithoutDepth) {
    struct Case {
        float cf;
        double resolution;
    };
    const Case cases[] = {{0.03f, 25.4}, {11.0f, 0.1}, {0.0f, 0.0},
                          {-1.0f, 0.0},  {NAN, 0.0},   {1.0f, 1.0}};
    for (const Case &c : cases) {
        OQE_CLBR_PARAM p = with_lines({});
        p.cf = c.cf;
        double rx = -1, ry = -1;
        ASSERT_EQ(OQE_FDEPTH_GetPointResolution(&p, 10, 10, &rx, &ry), 1);
        EXPECT_DOUBLE_EQ(rx, c.resolution) << c.cf;
    }
    OQE_CLBR_PARAM p = with_lines({});
    double r;
    EXPECT_EQ(OQE_FDEPTH_GetPointResolution(&p, 0, 0, &r, nullptr), 0);
    EXPECT_EQ(OQE_FDEPTH_GetPointResolution(nullptr, 0, 0, &r, &r), 0);
}

TEST(OqeFdepthQuery, RectangleOfARealArea) {
    const OQE_CLBR_PARAM p = default_coefficients();
    const QPOINT at = {100, 150}; // resolution 5.0: 400 pixels for 10000 units
    int32_t w = 0, h = 0;
    // The area is 10000 / (5.0 x 5.0) = 400 pixels. With height three times the width that is
    // 11.55 by 34.64, rounded to 12 by 35.
    ASSERT_EQ(OQE_FDEPTH_GetRectDimension(&p, 0, &at, 10000, 3, &w, &h), 1);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 35);
    ASSERT_EQ(OQE_FDEPTH_GetRectDimension(&p, 0, &at, 10000, 0, &w, &h), 1);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 1);
    ASSERT_EQ(OQE_FDEPTH_GetRectDimension(&p, 0, &at, 10000, -1, &w, &h), 1);
    EXPECT_EQ(w, 400); // no root of a negative: taken as height 1
    EXPECT_EQ(h, 1);
    // One unit is 1 / 25 of a pixel, and both sides are raised to 1 so that the rectangle never
    // vanishes.
    ASSERT_EQ(OQE_FDEPTH_GetRectDimension(&p, 0, &at, 1, 1, &w, &h), 1);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);

    OQE_CLBR_PARAM flat = with_lines({});
    // Preset so that a refused call can be seen to leave both outputs untouched.
    w = h = -5;
    EXPECT_EQ(OQE_FDEPTH_GetRectDimension(&flat, 0, &at, 10000, 3, &w, &h), 0);
    EXPECT_EQ(w, -5);
    EXPECT_EQ(h, -5);
}

TEST(OqeFdepthQuery, RealLengthOfASegment) {
    const OQE_CLBR_PARAM p = default_coefficients();
    const QCV_LINE upright = {160, 130, 160, 150};
    int32_t length = -1;
    ASSERT_EQ(OQE_FDEPTH_GetLineLength(&p, &upright, 1, &length), 1);
    EXPECT_EQ(length, 100); // 20 pixels at 5.0 on its end row
    // measured at its middle row 140: resolution 10 / 0.1895 = 5.3
    ASSERT_EQ(OQE_FDEPTH_GetLineLength(&p, &upright, 0, &length), 1);
    EXPECT_EQ(length, 106);

    const OQE_CLBR_PARAM flat = with_lines({});
    // Without depth the length is 0 and the call still succeeds, unlike GetRectDimension, which
    // returns 0 for the same record.
    ASSERT_EQ(OQE_FDEPTH_GetLineLength(&flat, &upright, 1, &length), 1);
    EXPECT_EQ(length, 0);
}

TEST(OqeFdepthQuery, TheLongestSegmentIsMeasuredWhole) {
    // 65535 pixels tall, measured at its middle row -1: depth 0.0494817,
    // resolution 20.2, so 65535 x 20.2 = 1323807 (the square of 65535 does
    // not fit 32 bits).
    const OQE_CLBR_PARAM p = default_coefficients();
    // The middle of -32768 and 32767 is -0.5, and it has to be rounded down to row -1. Rounding to
    // row 0 would give resolution 19.8 and a length of 1297593.
    const QCV_LINE tall = {0, -32768, 0, 32767};
    int32_t length = -1;
    ASSERT_EQ(OQE_FDEPTH_GetLineLength(&p, &tall, 0, &length), 1);
    EXPECT_EQ(length, 1323807);
}

} // namespace
