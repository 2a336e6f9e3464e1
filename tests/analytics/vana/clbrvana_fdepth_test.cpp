/*
 * Checks the FDEPTH lookups, which turn image distances into scene lengths and back through the
 * byte pairs of res_map and the zone numbers of zone_map. Each test builds a fresh record with
 * uniform(), calls a lookup, then in several cases edits a single field or map cell and calls
 * again, so the order of the edits within a test matters. The lookups return 0 on success and a
 * CLBR_ERR code otherwise.
 */
#include <gtest/gtest.h>

#include "vana/clbr_records.h"

namespace {

using vanatest::Clbr;
using vanatest::clbrAlloc;

// One zone over a map whose every pair holds the bytes 50 and 60: 5.0 and
// 6.0 units per pixel in the zone coordinates.
Clbr uniform(int32_t mapW = 352, int32_t mapH = 288) {
    Clbr p = clbrAlloc(mapW, mapH);
    p->dim_w = 352;
    p->dim_h = 288;
    p->zone_count = 1;
    // Stepping by 2 puts 50 on the even columns and 60 on the odd ones in each row, which holds
    // because the map widths used here are even.
    for (int32_t i = 0; i < mapW * mapH; i += 2) {
        p->res_map.data[i] = 50;
        p->res_map.data[i + 1] = 60;
    }
    return p;
}

TEST(FdepthPointResolution, ReadsThePairAndScalesToTheMap) {
    Clbr p = uniform();
    double rx = 0;
    double ry = 0;
    EXPECT_EQ(FDEPTH_get_point_resolution(p.get(), 11, 20, &rx, &ry), 0);
    EXPECT_DOUBLE_EQ(rx, 5.0);
    EXPECT_DOUBLE_EQ(ry, 6.0);
    // The map is half the size of dim_w by dim_h, so the stored 5.0 and 6.0 come back multiplied
    // by 352 / 176 = 2.
    Clbr half = uniform(176, 144);
    EXPECT_EQ(FDEPTH_get_point_resolution(half.get(), 10, 20, &rx, &ry), 0);
    EXPECT_DOUBLE_EQ(rx, 10.0);
    EXPECT_DOUBLE_EQ(ry, 12.0);
}

TEST(FdepthPointResolution, NoResolutionGivesMinusTwelveAndZeros) {
    Clbr p = uniform();
    // Clears just the first byte of the pair shared by columns 10 and 11. The second byte still
    // holds 60, yet both columns report no resolution on either axis.
    p->res_map.data[30 * 352 + 10] = 0;
    const struct {
        int32_t x, y;
    } points[] = {{10, 30}, {11, 30}, {-1, 0}, {352, 0}, {0, 288}, {0, -5}};
    for (const auto &pt : points) {
        // Starting from 1 makes the zeros below prove that a failing call writes its outputs.
        double rx = 1;
        double ry = 1;
        EXPECT_EQ(FDEPTH_get_point_resolution(p.get(), pt.x, pt.y, &rx, &ry),
                  CLBR_ERR_NO_RESOLUTION)
            << pt.x << "," << pt.y;
        EXPECT_EQ(rx, 0.0);
        EXPECT_EQ(ry, 0.0);
    }
}

TEST(FdepthLineLength, MeasuresAtTheMidpointOrTheEnd) {
    Clbr p = uniform();
    const QCV_LINE line = {10, 10, 40, 50};
    int32_t length = 0;
    EXPECT_EQ(FDEPTH_get_line_length(p.get(), &line, 0, &length), 0);
    // The line spans 30 by 40 pixels, so it is 50 pixels long, and 50 * 5.0 = 250. The pair's
    // second value, 6.0, plays no part.
    EXPECT_EQ(length, 250);
    p->res_map.data[50 * 352 + 40] = 10; // the end point's pair: 1.0 per pixel
    EXPECT_EQ(FDEPTH_get_line_length(p.get(), &line, 1, &length), 0);
    EXPECT_EQ(length, 50);
}

TEST(FdepthLineLength, EndsMustLieInTheZones) {
    Clbr p = uniform();
    p->zone_count = 2;
    p->zone_map.data[50 * 352 + 40] = 1;
    const QCV_LINE line = {10, 10, 40, 50};
    int32_t length = -1;
    EXPECT_EQ(FDEPTH_get_line_length(p.get(), &line, 0, &length), CLBR_ERR_NO_ZONE); // two zones
    // Measuring at the end point accepts ends in different zones, as long as each zone exists.
    EXPECT_EQ(FDEPTH_get_line_length(p.get(), &line, 1, &length), 0);
    p->zone_map.data[50 * 352 + 40] = 2; // not a zone of the record
    EXPECT_EQ(FDEPTH_get_line_length(p.get(), &line, 1, &length), CLBR_ERR_NO_ZONE);
    const QCV_LINE off = {10, 10, 400, 50};
    EXPECT_EQ(FDEPTH_get_line_length(p.get(), &off, 1, &length), CLBR_ERR_NO_ZONE);
    p->res_map.data[30 * 352 + 24] = 0;
    // Both faults are present now, a bad end zone and no resolution at the midpoint (25, 30), and
    // the zone error is the one reported.
    EXPECT_EQ(FDEPTH_get_line_length(p.get(), &line, 0, &length), CLBR_ERR_NO_ZONE);
    p->zone_map.data[50 * 352 + 40] = 0;
    EXPECT_EQ(FDEPTH_get_line_length(p.get(), &line, 0, &length), CLBR_ERR_NO_RESOLUTION);
}

TEST(FdepthLineCoordinate, PutsTheTopAboveTheFoot) {
    Clbr p = uniform();
    QCV_LINE line = {0, 0, 100, 200};
    EXPECT_EQ(FDEPTH_get_line_coordinate(p.get(), &line, 1, 170), 0);
    EXPECT_EQ(line.xs, 100);
    // 170 units at 5.0 per pixel are 34 pixels, and 200 - 34 = 166. The foot stays put and the top
    // moves onto its column.
    EXPECT_EQ(line.ys, 166);
    EXPECT_EQ(line.xe, 100);
    EXPECT_EQ(line.ye, 200);
    QCV_LINE other = {1, 2, 100, 200};
    EXPECT_EQ(FDEPTH_get_line_coordinate(p.get(), &other, 0, 170), CLBR_ERR_NO_ZONE);
    EXPECT_EQ(other.ys, 2);
}

TEST(FdepthRectDimension, GivesWidthAndHeightOfAnArea) {
    Clbr p = uniform();
    const QPOINT at = {100, 100};
    const struct {
        double area, ratio;
        int32_t width, height;
    } cases[] = {
        {10000, 2.0, 14, 28}, {10000, 0.25, 40, 10}, {1.0, 2.0, 1, 1},
        {-10000, 2.0, 1, 1},  {10000, -2.0, 1, 1},   {-10000, -2.0, 1, 1},
    };
    // The width is sqrt(area / ratio) and the height is ratio times that, both divided by 5.0:
    // 10000 and 2.0 give 70.7 / 5 = 14 and 141.4 / 5 = 28. Results below one pixel become 1, and
    // two negative inputs do not cancel out.
    for (const auto &c : cases) {
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_EQ(FDEPTH_get_rect_dimension(p.get(), 0, &at, c.area, c.ratio, &width, &height), 0);
        EXPECT_EQ(width, c.width) << c.area << " " << c.ratio;
        EXPECT_EQ(height, c.height) << c.area << " " << c.ratio;
    }
    p->res_map.data[100 * 352 + 100] = 0;
    int32_t width = 7;
    int32_t height = 8;
    EXPECT_EQ(FDEPTH_get_rect_dimension(p.get(), 0, &at, 10000, 2.0, &width, &height),
              CLBR_ERR_NO_RESOLUTION);
    // Unlike the point lookup, a failure here leaves the caller's values alone.
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 8);
}

TEST(FdepthPointPosition, IsNotSupportedInsideTheZones) {
    Clbr p = uniform();
    const QPOINT inside = {5, 5};
    const QPOINT outside = {-5, 5};
    EXPECT_EQ(FDEPTH_get_point_position(p.get(), &inside, 0, 0), CLBR_ERR_UNSUPPORTED);
    EXPECT_EQ(FDEPTH_get_point_position(p.get(), &outside, 0, 0), CLBR_ERR_NO_ZONE);
    p->zone_count = 0;
    // Without zones, even the map's zone number 0 is out of range.
    EXPECT_EQ(FDEPTH_get_point_position(p.get(), &inside, 0, 0), CLBR_ERR_NO_ZONE);
}

} // namespace
