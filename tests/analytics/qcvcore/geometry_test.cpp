// Rescaling, rectangle operations and the polygon fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qcv_geometry.h"

TEST(XformZoom, WorkedValues) {
    const struct {
        // A value is scaled by to / from, rounded and held in 0 to to - 1. For example, 1 x 2 / 3
        // = 0.67 becomes 1, and 10 on an equal scale of 10 becomes 9. The last case has a product
        // of 3,000,000,000, beyond a signed 32-bit integer as well.
        int32_t v, from, to, expect;
    } cases[] = {
        {100, 704, 352, 50},
        {0, 704, 352, 0},
        {10, 10, 10, 9},
        {-5, 10, 10, 0},
        {1, 3, 2, 1},
        {703, 704, 352, 351},
        {351, 352, 704, 702},
        // No source range: a clamp instead of a division by zero.
        {5, 0, 10, 5},
        {20, -1, 10, 9},
        {-3, 0, 10, 0},
        // Clamped while wide: nothing wraps through 16 bits.
        {30000, 1, 100000, 99999},
    };
    for (const auto &c : cases)
        EXPECT_EQ(XformZoom(c.v, c.from, c.to), c.expect) << c.v << " " << c.from << " " << c.to;
}

TEST(XformZoom, RecordsInPlace) {
    QCV_LINE line{703, 575, 0, 288};
    // x values scale with the widths and y values with the heights: 575 x 288 / 576 = 287.5 would
    // round to 288 and is held at 287.
    QCV_LINE_XformZoom(&line, 704, 576, 352, 288);
    EXPECT_EQ(line.xs, 351);
    EXPECT_EQ(line.ys, 287);
    EXPECT_EQ(line.xe, 0);
    EXPECT_EQ(line.ye, 144);
    QRECT r{100, 100, 704, 576};
    QCV_RECT_XformZoom(&r, 704, 576, 352, 288);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right, 351) << "a value that rounds to the size lands on size - 1";
    EXPECT_EQ(r.bottom, 287);

    QCV_POLYGON empty{};
    // A point beyond the count, placed where scaling would visibly move it to 300.
    empty.point[0] = QPOINT{600, 500};
    QCV_POLYGON_XformZoom(&empty, 704, 576, 352, 288);
    EXPECT_EQ(empty.point[0].x, 600) << "count 0 leaves the points";
    QCV_POLYGON two{2, {{704, 0}, {352, 576}}};
    QCV_POLYGON_XformZoom(&two, 704, 576, 352, 288);
    EXPECT_EQ(two.point[0].x, 351);
    EXPECT_EQ(two.point[1].x, 176);
    EXPECT_EQ(two.point[1].y, 287);
}

TEST(Rectangles, Operations) {
    const QRECT a{0, 0, 10, 10}, b{5, -2, 20, 8};
    QRECT out;
    // The intersection takes the larger left and top and the smaller right and bottom; the union
    // does the opposite.
    QRECT_and(&a, &b, &out);
    EXPECT_EQ((std::vector<int>{out.left, out.top, out.right, out.bottom}),
              (std::vector<int>{5, 0, 10, 8}));
    QRECT_or(&a, &b, &out);
    EXPECT_EQ((std::vector<int>{out.left, out.top, out.right, out.bottom}),
              (std::vector<int>{0, -2, 20, 10}));
    const QRECT disjoint{30, 30, 40, 40};
    QRECT_and(&a, &disjoint, &out);
    // Here left is 30 and right is 10, so a caller has to compare the edges to learn that nothing
    // overlaps.
    EXPECT_LT(out.right, out.left) << "an empty intersection is not flagged";

    QRECT r{-5, 3, 800, 600};
    const QRECT frame{0, 0, 703, 575};
    QRECT_limit(&r, &frame);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{0, 3, 703, 575}));

    EXPECT_EQ(QRECT_point(&a, 10, 10), 1) << "corners are inside";
    EXPECT_EQ(QRECT_point(&a, 0, 0), 1);
    EXPECT_EQ(QRECT_point(&a, 11, 5), 0);

    QPOINT p{-3, 900};
    QPOINT_limit(&p, &frame);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 575);
    const QRECT inverted{10, 10, 5, 5};
    QPOINT q{7, 7};
    QPOINT_limit(&q, &inverted);
    // 7 is both below the left bound 10 and above the right bound 5, so the result shows which
    // bound has the last word.
    EXPECT_EQ(q.x, 5) << "the right bound wins";
}

namespace {

// A map drawn as text rows: '#' where the pixel was painted.
struct Map {
    int32_t w, h;
    std::vector<uint32_t> px;
    GRAYIMAGE4U img;
    Map(int32_t width, int32_t height, uint32_t fill = 0)
        : w(width), h(height), px(size_t(width) * height, fill) {
        // The image borrows the vector's memory, so a copied Map would still point at the pixels
        // of the one it was copied from. The tests use each map in place.
        img = GRAYIMAGE4U{w, h, px.data()};
    }
    std::string row(int32_t y) const {
        std::string s;
        for (int32_t x = 0; x < w; ++x) s += px[size_t(y) * w + x] != 0 ? '#' : '.';
        return s;
    }
};

QCV_POLYGON polygon(std::initializer_list<QPOINT> pts) {
    QCV_POLYGON p{};
    // Points are appended without a bound check, so a list must fit the fixed point array. An
    // empty list leaves count 0.
    for (QPOINT q : pts) p.point[p.count++] = q;
    return p;
}

} // namespace

TEST(FillRegion, RectangleIncludesItsCornerRows) {
    Map m(12, 10);
    const QCV_POLYGON rect = polygon({{2, 2}, {8, 2}, {8, 6}, {2, 6}});
    FillRegionWithValue(&m.img, &rect, 1, QCV_FILL_SET);
    for (int32_t y = 0; y < 10; ++y)
        EXPECT_EQ(m.row(y), y >= 2 && y <= 6 ? "..#######..." : "............") << y;
}

TEST(FillRegion, DiamondRows) {
    Map m(16, 12);
    const QCV_POLYGON diamond = polygon({{7, 1}, {13, 5}, {7, 10}, {1, 5}});
    // Edge positions drop their fraction. In row 2 the sides cross at 5.5 and 8.5, which paints
    // columns 5 to 8; in row 6 they cross at 2.2 and 11.8, which paints 2 to 11.
    FillRegionWithValue(&m.img, &diamond, 1, QCV_FILL_SET);
    const char *expect[] = {
        "................", // 0
        ".......#........", // 1: only column 7
        ".....####.......", // 2: 5..8
        "....#######.....", // 3: 4..10
        "..##########....", // 4: 2..11
        ".#...........#..", // 5: the side vertices give two equal crossings each
        "..##########....", // 6: 2..11
        "...########.....", // 7: 3..10
        "....######......", // 8: 4..9
        ".....####.......", // 9: 5..8
        ".......#........", // 10: only column 7
        "................", // 11
    };
    for (int32_t y = 0; y < 12; ++y) EXPECT_EQ(m.row(y), expect[y]) << "row " << y;
}

TEST(FillRegion, ModesClippingAndRowsOutside) {
    // Despite its name this has four corners: a square over columns and rows 1 to 3, with (2, 2)
    // inside and (0, 0) outside.
    const QCV_POLYGON tri = polygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    Map ored(5, 5, 2);
    FillRegionWithValue(&ored.img, &tri, 4, QCV_FILL_OR);
    // OR keeps the bits already there, 2 | 4 = 6, while SET below replaces them with 4.
    EXPECT_EQ(ored.px[2 * 5 + 2], 6u);
    EXPECT_EQ(ored.px[0], 2u);
    Map set(5, 5, 2);
    FillRegionWithValue(&set.img, &tri, 4, QCV_FILL_SET);
    EXPECT_EQ(set.px[2 * 5 + 2], 4u);
    EXPECT_EQ(set.px[0], 2u);

    Map wide(12, 6);
    // The sides lie at -3 and 20, so the spans have to be cut to columns 0 to 11.
    const QCV_POLYGON beyond = polygon({{-3, 1}, {20, 1}, {20, 4}, {-3, 4}});
    FillRegionWithValue(&wide.img, &beyond, 1, QCV_FILL_SET);
    for (int32_t y = 0; y < 6; ++y)
        EXPECT_EQ(wide.row(y), y >= 1 && y <= 4 ? "############" : "............") << y;

    Map out(8, 8);
    // Shapes above, below and left of the map, then one without points. Row 8 is the first row
    // past the bottom. The shape on the left has rows inside the map, so clamping both its ends to
    // column 0 would wrongly paint that column.
    for (const QCV_POLYGON &p :
         {polygon({{1, -9}, {6, -9}, {6, -1}}), polygon({{1, 8}, {6, 8}, {6, 30}}),
          polygon({{-9, 1}, {-2, 1}, {-2, 6}, {-9, 6}}), polygon({})}) {
        FillRegionWithValue(&out.img, &p, 1, QCV_FILL_SET);
    }
    for (uint32_t v : out.px) ASSERT_EQ(v, 0u) << "nothing outside the map is painted";
}
