// The version formatter and the calibration record's texts and files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api/param_text.h"
#include "oqe_clbr.h"
#include "qcvcore/temp_dir.h"

namespace {

// The word packs three fields: bits 12 to 15, bits 7 to 11 and bits 0 to 6, which gives the maxima
// 15, 31 and 127. 0x1083 is 1, then 0x083 >> 7 = 1, then 3. The last case shows that the upper 16
// bits are ignored.
TEST(OqeVersion, FormatsTheThreeFields) {
    struct Case {
        uint32_t word;
        const char *text;
    };
    const Case cases[] = {
        {0x1000, "V1.0.0"}, {0x1080, "V1.1.0"}, {0xFFFF, "V15.31.127"}, {0xFFFF1083, "V1.1.3"}};
    for (const Case &c : cases) {
        char buffer[16];
        // Filled with a visible character so that the string comparison depends on the terminator
        // the formatter writes. The returned length does not count that terminator.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(OQECORE_FormatVersion(c.word, buffer), static_cast<int32_t>(std::strlen(c.text)));
        EXPECT_STREQ(buffer, c.text);
    }
    char scene[16], algo[16];
    EXPECT_EQ(OQE_CLBR_GetSceneVersion(scene), 1);
    EXPECT_EQ(OQE_CLBR_GetAlgoVersion(algo), 1);
    EXPECT_STREQ(scene, "V1.1.0");
    EXPECT_STREQ(algo, "V1.1.0");
}

// Sets every byte of the record, so that two records that start from the same fill can be compared
// with memcmp, including the slots a text does not mention.
OQE_CLBR_PARAM filled(uint8_t byte) {
    OQE_CLBR_PARAM p;
    std::memset(&p, byte, sizeof p);
    return p;
}

TEST(OqeClbrText, DefaultTextIsTheFourUprightLines) {
    const char *text = OQE_CLBR_GetParamString();
    // Compares pointers, not contents: the getter hands out the global text itself.
    EXPECT_EQ(text, par_oqedata_clbr);
    EXPECT_EQ(std::strlen(text), 490u);
    EXPECT_EQ(
        std::strncmp(text, "<?xml version=\"1.0\" encoding=\"gb2312\" ?><Module-OQECLBR>", 56), 0);
    // The first newline is also the last of the 490 characters, so the whole text is a single
    // line.
    EXPECT_EQ(std::strchr(text, '\n'), text + 489);

    // The fill is a value that none of the expected fields has, so a field the parser skipped
    // would show up.
    OQE_CLBR_PARAM p = filled(0x5A);
    ASSERT_EQ(OQE_CLBR_ParseParamString(text, &p), 1);
    EXPECT_EQ(p.dim_w, 352);
    EXPECT_EQ(p.dim_h, 288);
    ASSERT_EQ(p.line_count, 4);
    const OQE_CLBR_LINE expected[] = {{1, {160, 30, 160, 50}, 200},
                                      {1, {160, 130, 160, 150}, 100},
                                      {1, {40, 30, 40, 50}, 200},
                                      {1, {40, 230, 40, 250}, 67}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(std::memcmp(&p.lines[i], &expected[i], sizeof expected[i]), 0) << "line " << i;
    }
    // The floats are compared exactly, so the parser has to round the decimal text to the same
    // float as the compiler does for these literals.
    EXPECT_EQ(p.cx, 0.0f);
    EXPECT_EQ(p.cy, 0.000993216f);
    EXPECT_EQ(p.cf, 0.0504749f);
}

// Ten lines are offered to a record with eight slots. Line i carries length i + 1, so slot 7 must
// hold 8: the first eight are kept in order and the last two dropped. The values set before the
// call check that a missing attribute or element keeps what the record held.
TEST(OqeClbrText, ReadsAtMostEightLinesAndKeepsWhatIsMissing) {
    std::string text = "<Module-OQECLBR><Application><fdlines>";
    for (int i = 0; i < 10; ++i)
        text += "<line type=\"0\" length=\"" + std::to_string(i + 1) + "\" xs=\"1\" />";
    text += "</fdlines></Application></Module-OQECLBR>";
    OQE_CLBR_PARAM p = filled(0);
    p.dim_w = 640;
    p.cy = 0.5f;
    p.lines[7].line.ye = 99;
    ASSERT_EQ(OQE_CLBR_ParseParamString(text.c_str(), &p), 1);
    EXPECT_EQ(p.line_count, 8);
    EXPECT_EQ(p.lines[7].length, 8);
    EXPECT_EQ(p.lines[7].line.xs, 1);
    EXPECT_EQ(p.lines[7].line.ye, 99); // attribute missing
    EXPECT_EQ(p.dim_w, 640);           // element missing
    EXPECT_EQ(p.cy, 0.5f);             // no fdcoef
}

// The fifth text is well-formed but has the root of another module, so being valid XML is not
// enough. The third and fourth break off or close in the wrong order after a readable dim_w, which
// must not reach the record.
TEST(OqeClbrText, RefusesTextsItCannotReadAndChangesNothing) {
    const char *texts[] = {
        "",
        "not xml",
        "<Module-OQECLBR><Application><dim_w value=\"1\" /></Module-OQECLBR>",
        "<Module-OQECLBR><Application><dim_w value=\"1\" /></Application>", // cut short
        "<?xml version=\"1.0\"?><Module-OQEDTCA><Application /></Module-OQEDTCA>",
        nullptr,
    };
    for (const char *text : texts) oqetest::expect_refused(OQE_CLBR_ParseParamString, text);
    EXPECT_EQ(OQE_CLBR_ParseParamString(OQE_CLBR_GetParamString(), nullptr), 0);
}

TEST(OqeClbrText, SaysWhyATextIsRefused) {
    struct Case {
        const char *text, *printed;
    };
    // A text that does not load ends with a full stop, one without the root
    // with a comma.
    const Case cases[] = {
        {"not xml", "Failed to load document.\n"},
        {"<Module-OQEDTCA />", "Failed to load document,\n"},
    };
    for (const Case &c : cases) {
        auto p = oqetest::zeroed<OQE_CLBR_PARAM>();
        testing::internal::CaptureStdout();
        EXPECT_EQ(OQE_CLBR_ParseParamString(c.text, p.get()), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    }
    auto p = oqetest::zeroed<OQE_CLBR_PARAM>();
    testing::internal::CaptureStdout();
    EXPECT_EQ(OQE_CLBR_ParseParamFile("/nonexistent/calibration.xml", p.get()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // a missing file prints nothing
}

TEST(OqeClbrText, WrittenTextReadsBackToTheSameRecordAndText) {
    OQE_CLBR_PARAM p = filled(0);
    ASSERT_EQ(OQE_CLBR_ParseParamString(OQE_CLBR_GetParamString(), &p), 1);
    // Negative coordinates and a type of 0 have to survive the round trip. So does 1e-7, which a
    // fixed six-decimal format would turn into 0.
    p.lines[1] = {0, {-5, 7, 300, -2}, 12};
    p.cx = 1e-7f;
    p.cf = -3.25f;

    char first[4096], second[4096];
    ASSERT_EQ(OQE_CLBR_PacketParamString(&p, first, sizeof first), 1);
    // The writer declares utf-8 whereas the built-in text declares gb2312, so the stable
    // comparison is between two written texts and not with the built-in one.
    EXPECT_EQ(std::strncmp(first, "<?xml version=\"1.0\" encoding=\"utf-8\"?>", 38), 0);
    EXPECT_NE(
        std::strstr(first,
                    "<line type=\"0\" length=\"12\" xs=\"-5\" ys=\"7\" xe=\"300\" ye=\"-2\" />"),
        nullptr);
    OQE_CLBR_PARAM back = filled(0); // the unread slots match p
    ASSERT_EQ(OQE_CLBR_ParseParamString(first, &back), 1);
    EXPECT_EQ(std::memcmp(&back, &p, sizeof p), 0);
    ASSERT_EQ(OQE_CLBR_PacketParamString(&back, second, sizeof second), 1);
    EXPECT_STREQ(first, second);
}

TEST(OqeClbrText, WritesAtMostTheRecordsCapacity) {
    struct Case {
        int32_t count;
        int32_t lines_written;
    };
    // A count below zero is treated as no lines and one above the capacity as eight.
    for (const Case c : {Case{-3, 0}, Case{0, 0}, Case{5, 5}, Case{8, 8}, Case{1000, 8}}) {
        OQE_CLBR_PARAM p = filled(0);
        p.line_count = c.count;
        char text[4096];
        ASSERT_EQ(OQE_CLBR_PacketParamString(&p, text, sizeof text), 1);
        OQE_CLBR_PARAM back = filled(0);
        ASSERT_EQ(OQE_CLBR_ParseParamString(text, &back), 1);
        EXPECT_EQ(back.line_count, c.lines_written) << c.count;
    }
}

TEST(OqeClbrText, ATextThatDoesNotFitIsRefused) {
    OQE_CLBR_PARAM p = filled(0);
    ASSERT_EQ(OQE_CLBR_ParseParamString(OQE_CLBR_GetParamString(), &p), 1);
    char text[4096];
    ASSERT_EQ(OQE_CLBR_PacketParamString(&p, text, sizeof text), 1);
    const int32_t length = static_cast<int32_t>(std::strlen(text));

    char exact[4096];
    // The size argument includes the terminator: length + 1 is the smallest buffer that works, and
    // with length the call fails.
    EXPECT_EQ(OQE_CLBR_PacketParamString(&p, exact, length + 1), 1);
    EXPECT_STREQ(exact, text);
    char cut[4096];
    // The fill shows that the refused call itself puts the terminator at the start, which leaves
    // the caller an empty string and not half a text.
    std::memset(cut, 'x', sizeof cut);
    EXPECT_EQ(OQE_CLBR_PacketParamString(&p, cut, length), 0);
    EXPECT_EQ(cut[0], '\0');
    EXPECT_EQ(OQE_CLBR_PacketParamString(&p, cut, 0), 0);
    EXPECT_EQ(OQE_CLBR_PacketParamString(&p, nullptr, 100), 0);
    EXPECT_EQ(OQE_CLBR_PacketParamString(nullptr, cut, sizeof cut), 0);
}

TEST(OqeClbrFile, WritesReplacesAndReadsBack) {
    qcvtest::TempDir dir;
    const std::string path = dir.path("clbr.xml");
    OQE_CLBR_PARAM p = filled(0);
    OQE_CLBR_PARAM back = filled(0);
    EXPECT_EQ(OQE_CLBR_ParseParamFile(path.c_str(), &back), 0); // not there yet

    ASSERT_EQ(OQE_CLBR_ParseParamString(OQE_CLBR_GetParamString(), &p), 1);
    ASSERT_EQ(OQE_CLBR_PacketParamFile(&p, path.c_str()), 1);
    // Changed between the two writes, so the comparison with the record read back proves that the
    // second write replaced the first.
    p.dim_w = 704;
    ASSERT_EQ(OQE_CLBR_PacketParamFile(&p, path.c_str()), 1);
    EXPECT_EQ(dir.entries(), 1u); // no temporary file left beside it
    ASSERT_EQ(OQE_CLBR_ParseParamFile(path.c_str(), &back), 1);
    EXPECT_EQ(std::memcmp(&back, &p, sizeof p), 0);

    char text[4096];
    ASSERT_EQ(OQE_CLBR_PacketParamString(&p, text, sizeof text), 1);
    // Reads the raw bytes, because a terminator at the end of the file would go unnoticed through
    // a C string.
    const std::vector<uint8_t> bytes = qcvtest::read_bytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text); // no terminator written
}

TEST(OqeClbrFile, AFailedWriteKeepsTheOldFile) {
    qcvtest::TempDir dir;
    const std::string path = dir.path("clbr.xml");
    OQE_CLBR_PARAM p = filled(0);
    ASSERT_EQ(OQE_CLBR_ParseParamString(OQE_CLBR_GetParamString(), &p), 1);
    ASSERT_EQ(OQE_CLBR_PacketParamFile(&p, path.c_str()), 1);
    const std::vector<uint8_t> old = qcvtest::read_bytes(path);

    // Makes the new text differ from the stored one, so an unchanged file means that the old
    // contents were kept.
    p.dim_w = 1920;
    {
        // The limit holds only inside this block, so that the checks after it run without it. At
        // 64 bytes it ends the write soon after the XML declaration, which alone takes 38.
        qcvtest::FileSizeLimit full(64); // the device fills up part-way
        EXPECT_EQ(OQE_CLBR_PacketParamFile(&p, path.c_str()), 0);
    }
    EXPECT_EQ(qcvtest::read_bytes(path), old);
    EXPECT_EQ(dir.entries(), 1u);

    // The directory does not exist, and the writer is expected to fail and not to create it.
    EXPECT_EQ(OQE_CLBR_PacketParamFile(&p, dir.path("missing/clbr.xml").c_str()), 0);
    EXPECT_EQ(OQE_CLBR_PacketParamFile(&p, nullptr), 0);
    EXPECT_EQ(OQE_CLBR_ParseParamFile(nullptr, &p), 0);
}

} // namespace
