// The YUV4MPEG2 reader: header fields, the chroma that each colour space
// puts after the luminance, the colour spaces it refuses, and streams that
// end early or break.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "y4m_reader.h"

namespace {

using examples::parse_y4m_header;

TEST(Y4mHeader, SizesAndChromaByColourSpace) {
    struct Case {
        const char *line;
        int32_t w, h;
        size_t chroma;
    };
    // Chroma planes are rounded up to whole samples: 5 x 3 in 4:2:0 is 3 x 2 twice.
    const Case cases[] = {
        {"YUV4MPEG2 W352 H288 F25:1 Ip A1:1", 352, 288, 2 * 176 * 144},
        {"YUV4MPEG2 W5 H3 C420jpeg", 5, 3, 2 * 3 * 2},
        {"YUV4MPEG2 W5 H3 C420mpeg2 XYSCSS=420MPEG2", 5, 3, 2 * 3 * 2},
        {"YUV4MPEG2 W5 H3 C420paldv", 5, 3, 2 * 3 * 2},
        {"YUV4MPEG2 W5 H3 C420", 5, 3, 2 * 3 * 2},
        {"YUV4MPEG2 W5 H3 C422", 5, 3, 2 * 3 * 3},
        {"YUV4MPEG2 W5 H3 C444", 5, 3, 2 * 5 * 3},
        {"YUV4MPEG2 H3 W5 Cmono XYSCSS=MONO", 5, 3, 0},
        {"YUV4MPEG2 W352 H288 ", 352, 288, 2 * 176 * 144},
    };
    for (const Case &c : cases) {
        int32_t w = 0, h = 0;
        size_t chroma = 0;
        ASSERT_TRUE(parse_y4m_header(c.line, w, h, chroma)) << c.line;
        EXPECT_EQ(w, c.w) << c.line;
        EXPECT_EQ(h, c.h) << c.line;
        EXPECT_EQ(chroma, c.chroma) << c.line;
    }
}

TEST(Y4mHeader, RefusesOtherStreamsAndUnusableSizes) {
    for (const char *line : {"", "YUV4MPEG W352 H288", "P5 352 288", "YUV4MPEG2 W352",
                             "YUV4MPEG2 W1 H288", "YUV4MPEG2 W352 H-4", "YUV4MPEG2 W99999 H288"}) {
        int32_t w = 0, h = 0;
        size_t chroma = 0;
        EXPECT_FALSE(parse_y4m_header(line, w, h, chroma)) << line;
    }
}

// Deeper samples, an alpha plane and 4:1:1 would be read as 8-bit frames of
// the wrong size: the whole token must be one of the 8-bit spaces.
TEST(Y4mHeader, RefusesColourSpacesNotReadAs8Bit) {
    for (const char *space :
         {"C420p10", "C444alpha", "C411", "Cmono16", "C422p10", "C444p12", "C420jpegx", "C"}) {
        const std::string line = std::string("YUV4MPEG2 W176 H144 ") + space;
        int32_t w = 0, h = 0;
        size_t chroma = 0;
        EXPECT_FALSE(parse_y4m_header(line, w, h, chroma)) << line;
    }
}

TEST(Y4mHeader, FrameRate) {
    struct Case {
        const char *line;
        uint32_t num, den;
    };
    const Case cases[] = {
        {"YUV4MPEG2 W352 H288 F10:1 Ip A0:0 C420mpeg2", 10, 1},
        {"YUV4MPEG2 F30000:1001 W352 H288", 30000, 1001},
        {"YUV4MPEG2 W352 H288", 0, 0},                // none given
        {"YUV4MPEG2 W352 H288 F25", 0, 0},            // no denominator
        {"YUV4MPEG2 W352 H288 F0:1", 0, 0},           // not positive
        {"YUV4MPEG2 W352 H288 F25:-1", 0, 0},         // not a number
        {"YUV4MPEG2 W352 H288 F99999999999:1", 0, 0}, // beyond 31 bits
    };
    for (const Case &c : cases) {
        uint32_t num = 7, den = 7;
        EXPECT_EQ(examples::parse_y4m_rate(c.line, num, den), c.num != 0) << c.line;
        EXPECT_EQ(num, c.num) << c.line;
        EXPECT_EQ(den, c.den) << c.line;
    }
}

// Streams with two whole 4 x 2 mono frames, then what ends them, and the
// fault that the reader names.
TEST(Y4mReader, NamesWhatBreaksAStream) {
    struct Case {
        const char *name;
        std::string tail;
        const char *fault;
    };
    const Case cases[] = {
        {"clean end", "", ""},
        {"cut short", "FRAME\n" + std::string(5, '\x33'), "frame 2 is cut short: 5 of 8 bytes"},
        {"no data", "FRAME\n", "frame 2 is cut short: 0 of 8 bytes"},
        {"garbage", std::string(3000, 'x'), "frame 2 does not begin with a FRAME line"},
        {"cut in its line", "FRA", "frame 2 does not begin with a FRAME line"},
        {"other word", "FRAMES\n" + std::string(8, '\x33'),
         "frame 2 does not begin with a FRAME line"},
    };
    for (const Case &c : cases) {
        std::string stream = "YUV4MPEG2 W4 H2 Cmono\n";
        stream += "FRAME\n" + std::string(8, '\x11') + "FRAME Ixyz\n" + std::string(8, '\x22');
        stream += c.tail;
        std::FILE *f = fmemopen(&stream[0], stream.size(), "rb");
        ASSERT_NE(f, nullptr);
        examples::Y4mReader in;
        ASSERT_TRUE(in.open(f)) << c.name;
        EXPECT_TRUE(in.next() && in.next()) << c.name;
        EXPECT_EQ(in.luma()[0], 0x22) << c.name;
        EXPECT_FALSE(in.next()) << c.name;
        EXPECT_EQ(in.frames(), 2u) << c.name;
        EXPECT_EQ(in.fault(), c.fault) << c.name;
        EXPECT_FALSE(in.next()) << c.name; // a broken stream stays ended
        std::fclose(f);
    }
}

TEST(Y4mReader, SaysWhyAHeaderIsRefused) {
    std::string stream = "YUV4MPEG2 W176 H144 C444alpha\nFRAME\n";
    std::FILE *f = fmemopen(&stream[0], stream.size(), "rb");
    ASSERT_NE(f, nullptr);
    examples::Y4mReader in;
    EXPECT_FALSE(in.open(f));
    EXPECT_NE(in.fault().find("colour space C444alpha"), std::string::npos) << in.fault();
    EXPECT_EQ(in.fault(),
              "colour space C444alpha is not one read here (8-bit C420, C420jpeg, "
              "C420mpeg2, C420paldv, C422, C444 or Cmono)");
    EXPECT_FALSE(in.next());
    std::fclose(f);
}

TEST(Y4mReader, ReadsWholeFramesAndStopsAtAShortOne) {
    // Two 4 x 2 mono frames, then a frame cut short.
    std::string stream = "YUV4MPEG2 W4 H2 F10:1 Cmono\n";
    stream += "FRAME\n" + std::string(8, '\x11');
    stream += "FRAME Ixyz\n" + std::string(8, '\x22');
    stream += "FRAME\n" + std::string(5, '\x33');
    std::FILE *f = fmemopen(&stream[0], stream.size(), "rb");
    ASSERT_NE(f, nullptr);
    examples::Y4mReader in;
    ASSERT_TRUE(in.open(f));
    EXPECT_EQ(in.rate_num(), 10u);
    EXPECT_EQ(in.rate_den(), 1u);
    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.luma()[7], 0x11);
    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.luma()[0], 0x22);
    EXPECT_FALSE(in.next());
    std::fclose(f);
}

TEST(Y4mReader, SkipsTheChromaOfEachFrame) {
    // 2 x 2 frames in 4:2:0: four luminance bytes, then one byte of each chroma plane.
    std::string stream = "YUV4MPEG2 W2 H2\nFRAME\n";
    stream += std::string(4, '\x40') + "uv" + "FRAME\n" + std::string(4, '\x50') + "uv";
    std::FILE *f = fmemopen(&stream[0], stream.size(), "rb");
    ASSERT_NE(f, nullptr);
    examples::Y4mReader in;
    ASSERT_TRUE(in.open(f));
    ASSERT_TRUE(in.next());
    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.luma()[3], 0x50);
    EXPECT_FALSE(in.next());
    std::fclose(f);
}

TEST(Y4mReader, RefusesANullStreamAndAMissingHeader) {
    examples::Y4mReader in;
    EXPECT_FALSE(in.open(nullptr));
    EXPECT_FALSE(in.next());
    std::string stream = "FRAME\n";
    std::FILE *f = fmemopen(&stream[0], stream.size(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(in.open(f));
    std::fclose(f);
}

} // namespace
