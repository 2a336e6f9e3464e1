// Pictures: lines reach both end points, drawing off the picture is
// clipped, and a written PNG decodes back to the drawn pixels.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "picture.h"
#include "qcvcore/temp_dir.h"

namespace {

using examples::Colour;
using examples::Picture;

// The three channels are not all equal, so a swap of red with green or blue would show in the
// pixel checks.
constexpr Colour kRed{255, 0, 0};

bool same(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(Picture, LinesAndBoxes) {
    Picture pic(8, 6);
    const uint8_t grey[48] = {};
    pic.set_grey(grey);
    // Only the columns where the line meets a row exactly are checked: x 3 gives y 1 + 2 x 2/4 =
    // 2. Columns 2 and 4 fall halfway between two rows, so their rounding is left open.
    pic.line(1, 1, 5, 3, kRed); // two steps across, one down
    for (const auto &p : {std::pair{1, 1}, {3, 2}, {5, 3}}) {
        EXPECT_TRUE(same(pic.at(p.first, p.second), kRed)) << p.first << "," << p.second;
    }
    EXPECT_FALSE(same(pic.at(5, 1), kRed));
    // The checks take the two corners that are not passed in; they also show that the end
    // coordinates are inclusive, as 7 and 5 are the last column and row.
    pic.box(0, 4, 7, 5, kRed);
    EXPECT_TRUE(same(pic.at(0, 5), kRed));
    EXPECT_TRUE(same(pic.at(7, 4), kRed));
}

TEST(Picture, DrawingOffThePictureIsClipped) {
    Picture pic(4, 4);
    pic.line(-30000, -5, 30000, 2, kRed);
    pic.box(-10, -10, 100, 100, kRed);
    pic.text(3, 3, "1004:2 #x", kRed);
    // Three x, y pairs; the count passed on is of points, not of integers.
    int32_t xy[] = {-5, -5, 50, 1, 2, 90};
    pic.polygon(xy, 3, kRed);
    EXPECT_TRUE(same(pic.at(-1, 0), Colour{0, 0, 0})); // outside reads black
}

TEST(Picture, DigitsAreDrawnOnADarkBacking) {
    Picture pic(12, 14);
    const std::vector<uint8_t> white(12 * 14, 255);
    pic.set_grey(white.data());
    pic.text(1, 1, "7", kRed);
    // '7' is a full top row, then the right column; each font pixel is 2 x 2.
    EXPECT_TRUE(same(pic.at(1, 1), kRed));
    // The glyph is 3 x 5 font pixels, so from (1, 1) it covers x 1..6 and y 1..10. Its bottom left
    // is unlit and shows the backing, while the far corner keeps the white.
    EXPECT_TRUE(same(pic.at(6, 1), kRed));
    EXPECT_TRUE(same(pic.at(6, 10), kRed));
    EXPECT_TRUE(same(pic.at(1, 10), Colour{0, 0, 0}));
    EXPECT_TRUE(same(pic.at(11, 13), Colour{255, 255, 255}));
}

std::vector<uint8_t> read_file(const std::string &path) {
    std::vector<uint8_t> bytes;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    // The int keeps a 0xFF byte apart from EOF.
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
        bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

uint32_t be32(const uint8_t *p) {
    // Each byte is widened first: a promoted int would overflow when a byte of 128 or more is
    // shifted by 24.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

TEST(PictureFile, PngHoldsThePixels) {
    qcvtest::TempDir dir;
    Picture pic(3, 2);
    const uint8_t grey[6] = {10, 20, 30, 40, 50, 60};
    pic.set_grey(grey);
    pic.point(2, 1, kRed);
    const std::string path = dir.path("p.png");
    ASSERT_TRUE(pic.write_png(path));
    const std::vector<uint8_t> png = read_file(path);
    // Signature, whole IHDR chunk (12 + 13), then the 12 bytes of framing of IDAT and of IEND; the
    // fixed offsets below rely on this.
    ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // IHDR: length 13, then width 3, height 2, depth 8, RGB; its CRC covers type and data.
    const uint8_t *ihdr = &png[8];
    EXPECT_EQ(be32(ihdr), 13u);
    EXPECT_EQ(std::string(ihdr + 4, ihdr + 8), "IHDR");
    EXPECT_EQ(be32(ihdr + 8), 3u);
    EXPECT_EQ(be32(ihdr + 12), 2u);
    EXPECT_EQ(ihdr[16], 8);
    EXPECT_EQ(ihdr[17], 2);
    EXPECT_EQ(be32(ihdr + 21), crc32(0, ihdr + 4, 17));
    // IDAT: each row a filter byte 0 and three bytes a pixel.
    const uint8_t *idat = ihdr + 25;
    ASSERT_EQ(std::string(idat + 4, idat + 8), "IDAT");
    std::vector<uint8_t> rows(2 * (1 + 9));
    uLongf size = rows.size();
    // Takes the pixels to be in a single IDAT chunk; size goes in as the room and comes back as
    // the bytes unpacked.
    ASSERT_EQ(uncompress(rows.data(), &size, idat + 8, be32(idat)), Z_OK);
    ASSERT_EQ(size, rows.size());
    const std::vector<uint8_t> want = {0, 10, 10, 10, 20, 20, 20, 30,  30, 30,
                                       0, 40, 40, 40, 50, 50, 50, 255, 0,  0};
    EXPECT_EQ(rows, want);
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

TEST(PictureFile, PpmAndUnwritablePaths) {
    qcvtest::TempDir dir;
    Picture pic(2, 1);
    pic.point(1, 0, kRed);
    ASSERT_TRUE(pic.write_ppm(dir.path("p.ppm")));
    const std::vector<uint8_t> ppm = read_file(dir.path("p.ppm"));
    const std::string head = "P6\n2 1\n255\n";
    ASSERT_EQ(ppm.size(), head.size() + 6);
    EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + head.size()), head);
    EXPECT_EQ(ppm.back(), 0);
    EXPECT_EQ(ppm[ppm.size() - 3], 255);
    EXPECT_FALSE(pic.write_png(dir.path("no/such/folder/p.png")));
    // This device opens, but writes fail for lack of space, which buffered output may only report
    // on flush or close.
    EXPECT_FALSE(pic.write_ppm("/dev/full"));
}

} // namespace
