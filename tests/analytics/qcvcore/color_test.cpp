// Colour conversions, bitmap files and drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qcv_color.h"
#include "qcvcore/temp_dir.h"

using qcvtest::read_bytes;
using qcvtest::TempDir;

TEST(ColourConversion, BgrToYuv) {
    // B, G, R of four pixels and the expected Y, U, V.
    const struct {
        // The expected values fit the limited range BT.601 weights with the fraction dropped. For
        // red, Y is 16 + 0.257 x 255 = 81.5, stored as 81, and V is 128 + 0.439 x 255 = 239.9,
        // stored as 239.
        uint8_t b, g, r, y, u, v;
    } cases[] = {{0, 0, 255, 81, 90, 239},
                 {255, 255, 255, 235, 128, 128},
                 {0, 0, 0, 16, 128, 128},
                 {0, 255, 0, 144, 53, 34}};
    for (const auto &c : cases) {
        // The pixel is doubled because two neighbours share one U and one V sample.
        uint8_t px[6] = {c.b, c.g, c.r, c.b, c.g, c.r};
        const RGBIMAGE src{2, 1, px, {0, 0, 0}};
        uint8_t y[2], u[1], v[1];
        YUVIMAGE422 dst{2, 1, y, u, v, {0, 0}};
        convert_image_rgb2yuv(&src, 1, 1, &dst);
        EXPECT_EQ(y[0], c.y) << int(c.b) << "," << int(c.g) << "," << int(c.r);
        EXPECT_EQ(u[0], c.u);
        EXPECT_EQ(v[0], c.v);
    }
}

TEST(ColourConversion, OddWidthStopsAtTheChromaPlanes) {
    // 3 x 2: even columns give 2 + 2 chroma samples, the planes hold 3.
    uint8_t px[18] = {};
    const RGBIMAGE src{3, 2, px, {0, 0, 0}};
    YUVIMAGE422 dst{};
    ASSERT_NE(YUVIMAGE422_create(&dst, 3, 2, nullptr),
              nullptr); // exact heap blocks: an overrun is caught
    convert_image_rgb2yuv(&src, 1, 1, &dst);
    // Black has neutral chroma, 128, so the three samples the plane can hold are expected to be
    // filled even though the fourth is dropped.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dst.u[i], 128) << i;
    YUVIMAGE422_destroy(&dst, nullptr);
}

TEST(ColourConversion, BgrToHsv) {
    // Red, a dull orange, grey and blue, in B, G, R order. For the second, the largest part is 30
    // and the spread 20: saturation is 20 x 100 / 30 = 66 percent, and hue is 60 x (20 - 10) / 20
    // = 30 degrees.
    uint8_t px[] = {0, 0, 255, 10, 20, 30, 128, 128, 128, 255, 0, 0};
    const RGBIMAGE src{4, 1, px, {0, 0, 0}};
    HSVPIXEL out[4];
    // A recognisable fill shows which entries were written. A grey pixel has no spread between its
    // parts and so no defined hue.
    std::memset(out, 0xEE, sizeof out);
    HSVIMAGE dst{4, 1, out, {0, 0}};
    convert_image_rgb2hsv(&src, 1, 1, &dst);
    EXPECT_EQ(out[0].hue, 0);
    EXPECT_EQ(out[0].saturation, 100);
    EXPECT_EQ(out[0].value, 255);
    EXPECT_EQ(out[1].hue, 30);
    EXPECT_EQ(out[1].saturation, 66);
    EXPECT_EQ(out[1].value, 30);
    EXPECT_EQ(out[2].hue, 0xEEEE) << "a grey pixel leaves its entry untouched";
    EXPECT_EQ(out[3].hue, 240) << "the next pixel goes to the next entry";
}

TEST(ColourConversion, QcvImageWrappersNeedAValidBgrImage) {
    QCVIMAGE img{};
    ASSERT_NE(QCVIMAGE_create(&img, QCVIMAGE_KIND_BGR, 4, 2, nullptr), nullptr);
    std::memset(img.plane[0], 255, 4 * 2 * 3);
    img.tag[0] = 7;
    img.tag[1] = 8;
    // Starts at 1, a value that a white picture can't produce, so an early return can be told from
    // a conversion.
    uint8_t y[2] = {1, 1}, u[1] = {1}, v[1] = {1};
    YUVIMAGE422 half{2, 1, y, u, v, {0, 0}};
    QCVIMAGE_colorxform_2yuv422_downsample(&img, &half);
    EXPECT_EQ(y[0], 1) << "valid flag 0: nothing";
    EXPECT_EQ(half.tag[0], 0);
    // The flag is set by hand after the pixels are filled; creation alone does not make the image
    // usable as a source.
    img.valid = 1;
    QCVIMAGE_colorxform_2yuv422_downsample(&img, &half);
    EXPECT_EQ(y[0], 235);
    EXPECT_EQ(y[1], 235);
    // Tags travel with the pixels, and the refused call above left them at 0.
    EXPECT_EQ(half.tag[0], 7);
    EXPECT_EQ(half.tag[1], 8);
    QCVIMAGE_destroy(&img, nullptr);
}

TEST(ColourConversion, Yv12ToBgr) {
    // A 4 x 4 frame: 16 Y samples, then V and U of 2 x 2 each. Only the
    // lower right block carries colour (U 60, V 200).
    uint8_t frame[16 + 4 + 4];
    std::memset(frame, 16, 16);
    std::memset(frame + 16, 128, 8);
    // Index 3 is the lower right sample of a 2 x 2 plane, and it covers the 2 x 2 pixel block
    // starting at (2, 2). V comes before U in this layout.
    frame[16 + 3] = 200; // V
    frame[20 + 3] = 60;  // U
    uint8_t out[16 * 3];
    QCV_YV12ToRGB24(frame, out, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint8_t *px = out + (y * 4 + x) * 3;
            const bool coloured = x >= 2 && y >= 2;
            EXPECT_EQ(px[0], coloured ? 0 : 16) << x << "," << y;
            EXPECT_EQ(px[1], coloured ? 0 : 16) << x << "," << y;
            // Y is used without subtracting 16, so neutral pixels come out as 16. In the coloured
            // block red is 16 + 1.402 x (200 - 128) = 116.9, cut to 116, while blue and green fall
            // below 0 and are clamped.
            EXPECT_EQ(px[2], coloured ? 116 : 16) << x << "," << y;
        }
}

TEST(ColourConversion, PixelRows) {
    const uint8_t dib[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8};
    QCVIMAGE img{};
    QCVIMAGE_create(&img, 0, 2, 2, nullptr);
    convert_dib_to_image(dib, 2, 1, &img);
    EXPECT_EQ(0, std::memcmp(img.plane[0], dib, 12));
    convert_dib_to_image_neg(dib, 2, 1, &img);
    EXPECT_EQ(img.plane[0][0], 3) << "source row 0 goes to the last row";
    uint8_t back[12];
    // Reversing the rows a second time restores the source order, so the round trip must match
    // byte for byte.
    convert_image_to_dib_neg(&img, back);
    EXPECT_EQ(0, std::memcmp(back, dib, 12));
    QCVIMAGE_destroy(&img, nullptr);

    QCVIMAGE one{};
    QCVIMAGE_create(&one, 0, 1, 1, nullptr);
    convert_dib_to_image(dib, 4, 2, &one); // every second pixel of rows 4 wide
    EXPECT_EQ(one.plane[0][0], 1);
    QCVIMAGE_destroy(&one, nullptr);

    // The cast is there because RGBIMAGE holds a writable pointer; the picture serves as the
    // source of the downsampling.
    RGBIMAGE src{4, 2, const_cast<uint8_t *>(dib), {0, 0, 0}};
    uint8_t small_px[6];
    RGBIMAGE small{2, 1, small_px, {0, 0, 0}};
    RGBIMAGE_downsample(&src, 2, 2, &small);
    EXPECT_EQ(small_px[0], 1);
    // Pixels are picked, not averaged: columns 0 and 2 of row 0 give 1 and 3, where a mean of the
    // first 2 x 2 block would be 3.5.
    EXPECT_EQ(small_px[3], 3);
}

namespace {

uint32_t le32(const std::vector<uint8_t> &f, size_t at) {
    // The top byte is widened to unsigned first, because a value of 128 or more shifted by 24
    // would not fit a signed int.
    return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | uint32_t(f[at + 3]) << 24;
}

} // namespace

TEST(BitmapFile, LayoutOfAFiveWidePicture) {
    TempDir dir;
    const std::string path = dir.path("five.bmp");
    std::vector<uint8_t> bgr(5 * 2 * 3);
    // Values 1 to 30 are distinct and non-zero, so a swapped row or a padding byte can't pass for
    // picture data.
    for (size_t i = 0; i < bgr.size(); ++i) bgr[i] = static_cast<uint8_t>(i + 1);
    ASSERT_EQ(SaveBmpForRGB(5, 2, bgr.data(), path.c_str()), 1);
    const std::vector<uint8_t> f = read_bytes(path);
    // The headers take 14 + 40 = 54 bytes. A row of 5 x 3 = 15 bytes is padded to 16, because BMP
    // rows end on a multiple of four.
    ASSERT_EQ(f.size(), 54u + 16 * 2);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(le32(f, 2), 54u + 32);
    EXPECT_EQ(le32(f, 10), 54u);
    EXPECT_EQ(le32(f, 14), 40u);
    EXPECT_EQ(le32(f, 18), 5u);
    // A positive height means that the rows are stored bottom up, which the row checks below
    // confirm.
    EXPECT_EQ(le32(f, 22), 2u);
    EXPECT_EQ(f[26] | f[27] << 8, 1);
    EXPECT_EQ(f[28] | f[29] << 8, 24);
    EXPECT_EQ(le32(f, 34), 32u);
    EXPECT_EQ(0, std::memcmp(&f[54], &bgr[15], 15)) << "the last picture row comes first";
    EXPECT_EQ(f[54 + 15], 0) << "one padding byte";
    EXPECT_EQ(0, std::memcmp(&f[70], &bgr[0], 15));

    // This variant takes separate colour planes instead of interleaved pixels, and the file still
    // stores blue first. One row of 3 bytes is padded to 4, giving 54 + 4 = 58.
    const uint8_t planes[] = {10, 20, 30}; // red, green, blue of one pixel
    ASSERT_EQ(SaveBmpForRGB24(1, 1, planes, path.c_str()), 1);
    const std::vector<uint8_t> g = read_bytes(path);
    ASSERT_EQ(g.size(), 58u);
    EXPECT_EQ(g[54], 30);
    EXPECT_EQ(g[55], 20);
    EXPECT_EQ(g[56], 10);
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(BitmapFile, AFailedWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.path("kept.bmp");
    const uint8_t px[3] = {1, 2, 3};
    ASSERT_EQ(SaveBmpForRGB(1, 1, px, path.c_str()), 1);
    const std::vector<uint8_t> before = read_bytes(path);

    // Neither a missing folder nor a zero width may disturb the picture already saved; its bytes
    // are compared at the end.
    EXPECT_EQ(SaveBmpForRGB(1, 1, px, dir.path("no/such/folder.bmp").c_str()), 0);
    EXPECT_EQ(SaveBmpForRGB(0, 1, px, path.c_str()), 0);

    // A device that fills up halfway: the write fails and the old file stays.
    std::vector<uint8_t> big(64 * 64 * 3, 9);
    int32_t result;
    {
        qcvtest::FileSizeLimit full(100);
        // The picture needs 54 + 64 x 192 = 12342 bytes, far beyond the limit of 100.
        result = SaveBmpForRGB(64, 64, big.data(), path.c_str());
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read_bytes(path), before);
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file is left";
}

namespace {

// A one byte per pixel canvas that starts at 0. painted() lists the non-zero pixels as (x, y), row
// by row from the top, so expected lists must use the same order.
struct Gray {
    int32_t w, h;
    std::vector<uint8_t> px;
    Gray(int32_t width, int32_t height) : w(width), h(height), px(size_t(width) * height, 0) {}
    std::vector<std::pair<int, int>> painted() const {
        std::vector<std::pair<int, int>> out;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (px[size_t(y) * w + x] != 0) out.emplace_back(x, y);
        return out;
    }
};

} // namespace

TEST(Drawing, CircleOutlineOfRadiusThree) {
    Gray g(9, 9);
    const uint8_t on = 1;
    QCV_CircleImage(g.px.data(), 9, 9, 9, 4, 4, 3, &on, 1, 0);
    std::vector<std::pair<int, int>> expect;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            // Absolute offsets fold the four quadrants into one, so a single rule describes the
            // whole outline and an asymmetric one fails.
            const int ax = std::abs(dx), ay = std::abs(dy);
            const bool on_circle = (ax == 0 && ay == 3) || (ax == 3 && ay == 0) ||
                                   (ax == 1 && ay == 2) || (ax == 2 && ay == 1) ||
                                   (ax == 2 && ay == 2);
            if (on_circle) expect.emplace_back(4 + dx, 4 + dy);
        }
    std::sort(expect.begin(), expect.end(), [](auto a, auto b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    EXPECT_EQ(g.painted(), expect);
}

TEST(Drawing, CircleEdgesAndDiscs) {
    const uint8_t on = 1;
    Gray dot(5, 5);
    QCV_CircleImage(dot.px.data(), 5, 5, 5, 2, 2, 0, &on, 1, 0);
    EXPECT_EQ(dot.painted(), (std::vector<std::pair<int, int>>{{2, 2}}))
        << "radius 0: the centre only";
    Gray none(5, 5);
    // The last argument asks for a filled disc, and a negative radius still paints nothing.
    QCV_CircleImage(none.px.data(), 5, 5, 5, 2, 2, -1, &on, 1, 1);
    EXPECT_TRUE(none.painted().empty());

    Gray corner(4, 4);
    // Three quarters of the circle lie outside the picture and must be dropped. A column of -1
    // that was merely added to the row offset would show up at the end of the row above.
    QCV_CircleImage(corner.px.data(), 4, 4, 4, 0, 0, 2, &on, 1, 0);
    for (auto [x, y] : corner.painted()) EXPECT_TRUE(x >= 0 && y >= 0);
    EXPECT_EQ(corner.painted(), (std::vector<std::pair<int, int>>{{2, 0}, {1, 1}, {0, 2}}));

    Gray disc(7, 7);
    QCV_CircleImage(disc.px.data(), 7, 7, 7, 3, 3, 2, &on, 1, 1);
    EXPECT_EQ(disc.painted().size(), 13u) << "rows of 1, 3, 5, 3, 1";
}

TEST(Drawing, Rectangles) {
    const uint8_t on = 1;
    Gray box(5, 4);
    // The right and bottom edges belong to the rectangle, so this covers 3 x 2 pixels.
    const QRECT r{1, 1, 3, 2};
    QCV_RectImage(box.px.data(), 0, 0, 5, &r, &on, 1, 0);
    EXPECT_EQ(box.painted(),
              (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
    Gray hollow(5, 5);
    const QRECT big{0, 0, 4, 4};
    QCV_RectImage(hollow.px.data(), 0, 0, 5, &big, &on, 1, 0);
    // The border of a 5 x 5 square is 25 - 9 = 16 pixels, leaving the centre at 0.
    EXPECT_EQ(hollow.painted().size(), 16u);
    EXPECT_EQ(hollow.px[2 * 5 + 2], 0);

    const uint16_t word = 0xBEEF;
    uint16_t wide[3 * 2] = {};
    const QRECT all{0, 0, 2, 1};
    // The row step is in bytes, 3 pixels of 2 bytes each making 6, and the value is copied as a
    // whole two-byte pixel.
    QCV_RectImage(reinterpret_cast<uint8_t *>(wide), 3, 2, 6, &all, &word, 2, 1);
    for (uint16_t w : wide) EXPECT_EQ(w, 0xBEEF);

    uint8_t rgb[3 * 3 * 3] = {};
    RGBIMAGE img{3, 3, rgb, {0, 0, 0}};
    const uint8_t red[3] = {0, 0, 255};
    DrawRect(&img, &all, red);
    EXPECT_EQ(rgb[2], 255);
    // Pixel 4 is (1, 1), in the middle of the bottom edge. Pixel 6 below is (0, 2), the first one
    // under the rectangle.
    EXPECT_EQ(rgb[3 * 4 + 2], 255) << "a two-row rectangle has no inside";
    EXPECT_EQ(rgb[3 * 6 + 2], 0);

    Gray g(4, 3);
    GRAYIMAGE gi{4, 3, g.px.data()};
    const QRECT inner{1, 0, 2, 2};
    GRAYIMAGE_set_onrc(&gi, &inner, 0x107);
    EXPECT_EQ(g.painted().size(), 6u);
    // The value is cut to the pixel's eight bits: 0x107 is stored as 7.
    EXPECT_EQ(g.px[1], 7);
}
