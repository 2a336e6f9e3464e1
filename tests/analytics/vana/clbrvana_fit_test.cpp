/*
 * Checks CLBR_Calculate, which fits each zone's fdcoef from its measuring lines and then paints
 * zone_map and res_map from the fits. A line gives a sample d, its pixel length over its real
 * length, and the fit is d = cx * x + cy * y + cf; a painted byte is 10 / d, tenths of a unit per
 * pixel. Mode 0 fits and paints, mode 1 only fits, and mode 2 does neither. The tests build
 * records with defaults() or setZone(), calculate, and read the bytes back.
 */
#include <gtest/gtest.h>

#include "vana/clbr_records.h"

namespace {

using vanatest::Clbr;
using vanatest::clbrAlloc;
using vanatest::segment;
using vanatest::setZone;
using vanatest::upright;

Clbr defaults() {
    Clbr p = clbrAlloc();
    // The text functions return nonzero on success, the opposite of CLBR_Calculate, which returns
    // 0.
    EXPECT_NE(CLBRVANA_Default(CLBRVANA_GetParamString(), p.get(), nullptr), 0);
    return p;
}

uint8_t resolutionByte(const CLBRVANA_PARAM &p, int x, int y) {
    return p.res_map.data[y * p.res_map.width + x];
}

TEST(ClbrFit, TheDefaultZoneFitsItsStoredCoefficients) {
    Clbr p = defaults();
    // Spoils two values beforehand, so that the checks below prove the call sets them again:
    // enacode returns to 0 and b_vanish to -50. With the fitted values d reaches 0 at row
    // -0.0504749 / 0.000993216 = -50.8.
    p->zone[0].params.type0.b_vanish = 0;
    p->enacode = 3;
    ASSERT_EQ(CLBR_Calculate(p.get(), 0), 0);
    const CLBR_ZONE &z = p->zone[0];
    EXPECT_EQ(p->enacode, 0u);
    EXPECT_EQ(z.fdcoef.cx, 0.0f);
    EXPECT_NEAR(z.fdcoef.cy, 0.000993216, 5e-10);
    EXPECT_NEAR(z.fdcoef.cf, 0.0504749, 5e-8);
    EXPECT_EQ(z.params.type0.b_vanish, -50);
    const struct {
        int row;
        uint8_t byte;
    } rows[] = {{0, 198}, {1, 194}, {100, 67}, {287, 30}};
    // Bytes are rounded to the nearest: row 0 gives 10 / 0.0504749 = 198.1, so 198, and row 100
    // gives 10 / 0.1498 = 66.8, so 67. With cx at 0 the column makes no difference.
    for (const auto &r : rows)
        for (int x : {0, 1, 100, 351})
            EXPECT_EQ(resolutionByte(*p, x, r.row), r.byte) << "row " << r.row << " column " << x;
}

// One set of measuring lines for a single zone of the given type, with the code CLBR_Calculate
// must return for it; what also names the test.
struct FitCase {
    const char *what;
    int32_t type;
    std::vector<CLBR_FDLINE> lines;
    int32_t result;
};

class ClbrFitCases : public testing::TestWithParam<FitCase> {};

TEST_P(ClbrFitCases, GiveTheirResult) {
    const FitCase &c = GetParam();
    Clbr p = clbrAlloc();
    setZone(*p, 0, c.type, {});
    // Appends through the zone's own count, so the lines follow whatever setZone left there, which
    // is none for the empty list.
    for (const CLBR_FDLINE &l : c.lines)
        p->zone[0].measure.fdlines.line[p->zone[0].measure.fdlines.count++] = l;
    EXPECT_EQ(CLBR_Calculate(p.get(), 1), c.result);
    // A refused fit must not leave half a result behind.
    if (c.result != 0) {
        EXPECT_EQ(p->zone[0].fdcoef.cy, 0.0f);
        EXPECT_EQ(p->zone[0].fdcoef.cf, 0.0f);
    }
}

// The limits come in pairs, one value just inside and one just outside: 8 to 256 pixels of line
// length, and at least 8 rows between samples. Too few lines give CLBR_ERR_NO_ZONE, while enough
// lines of poor quality give CLBR_ERR_UNCERTAIN. The collinear samples (100, 120), (150, 170) and
// (200, 220) all lie on y = x + 20, so they fix no single plane; equal ratios of 20 / 80 leave no
// slope.
INSTANTIATE_TEST_SUITE_P(
    Lines, ClbrFitCases,
    testing::Values(
        FitCase{"type 0 with one line", 0, {upright(100, 100, 120, 100)}, CLBR_ERR_NO_ZONE},
        FitCase{"type 0 on one column spares the x test",
                0,
                {upright(100, 100, 120, 100), upright(100, 200, 220, 50)},
                0},
        FitCase{"type 1 needs three lines",
                1,
                {upright(100, 100, 120, 100), upright(150, 200, 220, 50)},
                CLBR_ERR_NO_ZONE},
        FitCase{"7 pixels is too short",
                0,
                {upright(100, 100, 107, 100), upright(100, 200, 220, 50)},
                CLBR_ERR_UNCERTAIN},
        FitCase{
            "8 and 256 pixels pass", 0, {upright(100, 10, 18, 100), upright(100, 20, 276, 50)}, 0},
        FitCase{"257 pixels is too long",
                0,
                {upright(100, 10, 18, 100), upright(100, 20, 277, 50)},
                CLBR_ERR_UNCERTAIN},
        FitCase{"samples 7 rows apart",
                0,
                {upright(100, 100, 120, 100), upright(100, 107, 127, 50)},
                CLBR_ERR_UNCERTAIN},
        FitCase{"samples 8 rows apart",
                0,
                {upright(100, 100, 120, 100), upright(100, 108, 128, 50)},
                0},
        FitCase{
            "type 1 needs spread in x",
            1,
            {upright(100, 100, 120, 100), upright(100, 200, 220, 50), upright(104, 150, 170, 70)},
            CLBR_ERR_UNCERTAIN},
        FitCase{
            "type 1 plane",
            1,
            {upright(100, 100, 120, 100), upright(200, 200, 220, 50), segment(10, 50, 40, 50, 60)},
            0},
        // Degenerate measurements that leave nothing to fit.
        FitCase{
            "collinear type-1 samples",
            1,
            {upright(100, 100, 120, 100), upright(150, 150, 170, 50), upright(200, 200, 220, 70)},
            CLBR_ERR_UNCERTAIN},
        FitCase{"equal ratios give cy 0",
                0,
                {upright(100, 100, 120, 80), upright(100, 200, 220, 80)},
                CLBR_ERR_UNCERTAIN},
        FitCase{"a real length of 0",
                0,
                {upright(100, 100, 120, 0), upright(100, 200, 220, 50)},
                CLBR_ERR_UNCERTAIN},
        FitCase{"type 2 is not fitted", 2, {}, CLBR_ERR_UNSUPPORTED},
        FitCase{"type 3 is not fitted", 3, {}, CLBR_ERR_UNSUPPORTED}),
    [](const testing::TestParamInfo<FitCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "type 1
        // plane" becomes type_1_plane. The texts must stay distinct after this replacement.
        std::string name = info.param.what;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Upright lines are sampled at their foot, with 20 pixels over 100 units giving 0.2 at (100, 120).
// The level segment is sampled at its midpoint, with 30 pixels over 60 units giving 0.5 at (25,
// 50).
TEST(ClbrFit, TheTypeOnePlaneGoesThroughThreeSamples) {
    Clbr p = clbrAlloc();
    // Samples (x, y, d): (100, 120, 0.2), (200, 220, 0.4), (25, 50, 0.5).
    setZone(*p, 0, 1,
            {upright(100, 100, 120, 100), upright(200, 200, 220, 50), segment(10, 50, 40, 50, 60)});
    ASSERT_EQ(CLBR_Calculate(p.get(), 1), 0);
    const CLBR_FDCOEF &c = p->zone[0].fdcoef;
    EXPECT_NEAR(c.cx * 100 + c.cy * 120 + c.cf, 0.2, 1e-5);
    EXPECT_NEAR(c.cx * 200 + c.cy * 220 + c.cf, 0.4, 1e-5);
    EXPECT_NEAR(c.cx * 25 + c.cy * 50 + c.cf, 0.5, 1e-5);
    // d = -0.088 x + 0.09 y - 1.8: along row 150 the resolution changes.
    ASSERT_EQ(CLBR_Calculate(p.get(), 0), 0);
    EXPECT_EQ(resolutionByte(*p, 0, 150), 1);    // d 11.7: under a tenth, at least 1
    EXPECT_EQ(resolutionByte(*p, 100, 150), 3);  // d 2.9
    EXPECT_EQ(resolutionByte(*p, 130, 150), 38); // d 0.26
    EXPECT_EQ(resolutionByte(*p, 200, 150), 0);  // d below 0
}

TEST(ClbrFit, ModesAndMissingZones) {
    Clbr p = defaults();
    // Emptied coefficients show whether a mode fits: cy comes back after mode 1 and stays 0 after
    // mode 2, which still clears enacode.
    p->zone[0].fdcoef = {};
    ASSERT_EQ(CLBR_Calculate(p.get(), 1), 0);
    EXPECT_NE(p->zone[0].fdcoef.cy, 0.0f);
    EXPECT_EQ(resolutionByte(*p, 0, 0), 0); // mode 1 paints nothing
    p->zone[0].fdcoef = {};
    p->enacode = 4;
    EXPECT_EQ(CLBR_Calculate(p.get(), 2), 0);
    EXPECT_EQ(p->enacode, 0u);
    EXPECT_EQ(p->zone[0].fdcoef.cy, 0.0f);
    p->zone_count = 0;
    EXPECT_EQ(CLBR_Calculate(p.get(), 0), CLBR_ERR_NO_ZONE);
}

TEST(ClbrFit, AnUnsupportedZoneLeavesTheMaps) {
    Clbr p = defaults();
    ASSERT_EQ(CLBR_Calculate(p.get(), 0), 0);
    p->zone_count = 2;
    // One zone of a type that cannot be fitted fails the whole call, although zone 0 could be
    // fitted by itself. The bytes painted by the first call must survive.
    p->zone[1].type = 2;
    p->zone[0].fdcoef.cf = 1.0f; // refitted, but the maps must not be repainted
    EXPECT_EQ(CLBR_Calculate(p.get(), 0), CLBR_ERR_UNSUPPORTED);
    EXPECT_EQ(resolutionByte(*p, 0, 0), 198);
}

TEST(ClbrFit, ZoneMapGivesLaterZonesTheirOverlapAndRescalesRegions) {
    Clbr p = clbrAlloc(176, 144);
    p->dim_w = 352;
    p->dim_h = 288;
    setZone(*p, 0, 0, {upright(100, 100, 120, 100), upright(100, 200, 220, 50)});
    setZone(*p, 1, 0, {upright(100, 100, 120, 200), upright(100, 200, 220, 60)});
    // The corners are scene coordinates, while the map has half that size, so the region covers
    // map columns from 100 and rows from 50.
    p->zone[1].region = {4, {{200, 100}, {351, 100}, {351, 287}, {200, 287}}};
    ASSERT_EQ(CLBR_Calculate(p.get(), 0), 0);
    const GRAYIMAGE4U &map = p->zone_map;
    EXPECT_EQ(map.data[0], 0u);              // no region: zone 0
    EXPECT_EQ(map.data[60 * 176 + 120], 1u); // (240, 120) of the scene
    EXPECT_EQ(map.data[143 * 176 + 175], 1u);
    EXPECT_EQ(map.data[49 * 176 + 120], 0u); // above the region
    // The resolution follows the owning zone's fit at the scene point.
    EXPECT_NE(resolutionByte(*p, 120, 60), resolutionByte(*p, 20, 60));
}

TEST(ClbrFit, AnOddWidthMapEndsInHalfAPair) {
    // With 5 columns, column 4 starts a pair whose second byte would fall outside the row.
    Clbr p = clbrAlloc(5, 3);
    setZone(*p, 0, 0, {upright(100, 100, 120, 50), upright(100, 200, 220, 100)});
    ASSERT_EQ(CLBR_Calculate(p.get(), 0), 0);
    // d = 0.64 - 0.002 y pixels per unit: 16 tenths of a unit per pixel.
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(resolutionByte(*p, 0, y), 16);
        EXPECT_EQ(resolutionByte(*p, 1, y), 16);
        EXPECT_EQ(resolutionByte(*p, 4, y), 16);
    }
    double rx = 0;
    double ry = 0;
    // Point (4, 2) is the last of the map's 15 bytes, so both resolutions have to come from that
    // single byte.
    EXPECT_EQ(FDEPTH_get_point_resolution(p.get(), 4, 2, &rx, &ry), 0);
    EXPECT_DOUBLE_EQ(rx, 1.6);
    EXPECT_DOUBLE_EQ(ry, 1.6);
}

} // namespace
