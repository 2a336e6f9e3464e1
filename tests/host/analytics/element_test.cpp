// Element readers and writers on Mini-XML nodes.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include <mxml.h>

#include "va_element.h"

namespace {

// Parses text into a tree and owns it. Nodes reached through top live only as long as the Doc, and
// a copy would delete the same tree twice. A text that Mini-XML cannot parse leaves top null.
struct Doc {
    mxml_node_t *top;
    explicit Doc(const char *text) : top(mxmlLoadString(nullptr, text, MXML_OPAQUE_CALLBACK)) {}
    ~Doc() { mxmlDelete(top); }
};

} // namespace

TEST(ElementReaders, ValuesOfChildren) {
    // The values sit on the edges of their types: 4294967295 is the largest 32-bit unsigned
    // number, and 2147483648 is one more than INT32_MAX, so the signed reader has to refuse it.
    Doc d(
        "<m><i value=\"-12\"/><u value=\"4294967295\"/><neg value=\"-1\"/><f value=\"0.25\"/>"
        "<s value=\"vana01\"/><bad value=\"12x\"/><big value=\"2147483648\"/><nan "
        "value=\"nan\"/></m>");
    ASSERT_NE(d.top, nullptr);
    int32_t i = 0;
    uint32_t u = 0;
    float f = 0;
    EXPECT_EQ(QueryElemWithValueInteger(d.top, "i", &i), 1);
    EXPECT_EQ(i, -12);
    EXPECT_EQ(QueryElemWithValueUInteger(d.top, "u", &u), 1);
    EXPECT_EQ(u, 0xFFFFFFFFu);
    // A minus sign is accepted for an unsigned field and wraps modulo 2^32, so -1 reads as
    // 4294967295.
    EXPECT_EQ(QueryElemWithValueUInteger(d.top, "neg", &u), 1);
    EXPECT_EQ(u, 0xFFFFFFFFu);
    EXPECT_EQ(QueryElemWithValueFloat(d.top, "f", &f), 1);
    EXPECT_EQ(f, 0.25f);

    // Missing or malformed values leave the field as it was.
    for (const char *name : {"missing", "bad", "big", "s"}) {
        // Set again on each turn, so a field overwritten for one name cannot hide behind the next.
        // The names cover no element, a digit string with a letter after it, a number too large by
        // one, and plain text.
        i = 77;
        EXPECT_EQ(QueryElemWithValueInteger(d.top, name, &i), 0) << name;
        EXPECT_EQ(i, 77) << name;
    }
    f = 1.5f;
    // The C library's strtof takes "nan" as a number, so this refusal has to come from the reader
    // itself. A stored NaN would also fail the next check, since NaN equals nothing.
    EXPECT_EQ(QueryElemWithValueFloat(d.top, "nan", &f), 0);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(QueryElemWithValueInteger(nullptr, "i", &i), 0) << "a null element reads nothing";
    // Passing null down the chain lets record readers look up nested elements without testing each
    // step: a missing parent ends as a value that is not read.
    EXPECT_EQ(QueryElement(QueryElement(nullptr, "a"), "b"), nullptr) << "calls chain through null";
}

TEST(ElementReaders, StringsStayInsideTheirField) {
    Doc d("<m><name value=\"abcdefghijklmnopqrstuvwxyz0123456789\"/></m>");
    char field[32];
    // Filled with a visible byte, so a missing terminator would make the string built below run on
    // past the text.
    std::memset(field, 'Z', sizeof field);
    char guard[8];
    std::memset(guard, 'G', sizeof guard);
    // The value has 36 characters and the field takes 32 bytes. The 26 letters and the digits 0 to
    // 4 make 31, and the last byte holds the terminator. Cutting still counts as a successful
    // read.
    EXPECT_EQ(QueryElemWithValueString(d.top, "name", field, sizeof field), 1);
    EXPECT_EQ(std::string(field), "abcdefghijklmnopqrstuvwxyz01234")
        << "31 characters and the terminator";
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(QueryElemWithValueString(d.top, "name", small, 4), 1);
    EXPECT_EQ(std::string(small), "abc");
    // With size 0 there is no room even for the terminator, so the call reports 0, unlike a text
    // that is merely cut.
    EXPECT_EQ(QueryElemWithValueString(d.top, "name", small, 0), 0);
    for (char c : guard) EXPECT_EQ(c, 'G');
}

TEST(ElementReaders, StringsAreNeverCutInsideACharacter) {
    // A four-byte field holds three bytes of text.
    const struct {
        // The text in the XML and what the field must hold afterwards. For "ab" plus C3 A9 the
        // three-byte limit falls between C3 and A9, so the cut moves back to "ab" instead of
        // leaving half a UTF-8 character.
        const char *value, *read;
    } cases[] = {
        {"a\xC3\xA9", "a\xC3\xA9"}, // "a" and a two-byte character fill it
        {"ab\xC3\xA9", "ab"},       // the character would be cut
        {"\xF0\x9F\x98\x80x", ""},  // so would a four-byte one
        {"abc\xC3\xA9", "abc"},     // the cut falls before it
    };
    for (const auto &c : cases) {
        // The joined string is a temporary that lives until the end of this declaration, which is
        // long enough because the constructor finishes parsing within it.
        Doc d(("<m><name value=\"" + std::string(c.value) + "\"/></m>").c_str());
        char field[4] = {'x', 'x', 'x', 'x'};
        // The result is 1 even where no character fits. The field starts as "xxxx", so reading
        // back "" proves that the terminator was written.
        EXPECT_EQ(QueryElemWithValueString(d.top, "name", field, sizeof field), 1);
        EXPECT_EQ(std::string(field), c.read) << c.value;
    }
}

TEST(ElementReaders, AttributesLinesAndPolygons) {
    std::string text =
        "<m cx=\"1.5\" n=\"-7\"><line xs=\"1\" ys=\"2\" xe=\"40000\" ye=\"4\"/><zone>";
    // Forty points are eight more than a polygon holds. Since y is twice x, the last one kept,
    // index 31, must be (31, 62).
    for (int i = 0; i < 40; ++i)
        text += "<point x=\"" + std::to_string(i) + "\" y=\"" + std::to_string(2 * i) + "\"/>";
    text += "</zone></m>";
    Doc d(text.c_str());
    float cx = 0;
    int32_t n = 0;
    int16_t s = 5;
    // A null element name reads the attribute from the given node itself; a name, as with "line"
    // below, reads it from that child.
    EXPECT_EQ(QueryElemWithAttrFloat(d.top, nullptr, "cx", &cx), 1);
    EXPECT_EQ(cx, 1.5f);
    EXPECT_EQ(QueryElemWithAttrInteger(d.top, nullptr, "n", &n), 1);
    EXPECT_EQ(n, -7);
    EXPECT_EQ(QueryElemWithAttrShort(d.top, "line", "xs", &s), 1);
    EXPECT_EQ(s, 1);

    // The nines show which coordinates were written. 40000 is above the 16-bit maximum of 32767,
    // so xe keeps its 9 while the other three are read and the call still returns 1.
    QCV_LINE line{9, 9, 9, 9};
    EXPECT_EQ(QueryElementLine(d.top, "line", &line), 1);
    EXPECT_EQ(line.xs, 1);
    EXPECT_EQ(line.ys, 2);
    EXPECT_EQ(line.xe, 9) << "out of the 16-bit range: unchanged";
    EXPECT_EQ(line.ye, 4);

    QCV_POLYGON poly{};
    EXPECT_EQ(QueryElementPolygon(d.top, "zone", &poly), 1);
    EXPECT_EQ(poly.count, 32) << "at most 32 points";
    EXPECT_EQ(poly.point[31].x, 31);
    EXPECT_EQ(poly.point[31].y, 62);
    // A missing element leaves the polygon as the earlier read filled it, count included, so
    // callers can set defaults before reading.
    EXPECT_EQ(QueryElementPolygon(d.top, "none", &poly), 0);
    EXPECT_EQ(poly.count, 32);

    // The step to the second point succeeds, but the zone holds points alone and the line element
    // stands outside it, so the search for a line from there ends in null.
    mxml_node_t *first = QueryElement(QueryElement(d.top, "zone"), "point");
    EXPECT_EQ(FindNextElement(FindNextElement(first, "point"), "line"), nullptr);
}

// The tree goes out as text and is parsed again, so number formats, escaping and element names are
// all checked together, not just the nodes in memory.
TEST(ElementWriters, WhatIsWrittenReadsBack) {
    mxml_node_t *top = mxmlNewElement(MXML_NO_PARENT, "m");
    AppendElemWithValueInteger(top, "i", INT32_MIN);
    AppendElemWithValueUInteger(top, "u", 0xFFFFFFFFu);
    AppendElemWithValueFloat(top, "f", 0.1f);
    // The smallest normal float needs more than the six digits of a plain "%g": 1.17549e-38 would
    // read back as a different, smaller value.
    AppendElemWithValueFloat(top, "tiny", FLT_MIN);
    // These characters have a meaning in XML, so they must be escaped on writing and restored on
    // reading for the strings to match.
    AppendElemWithValueString(top, "s", "a<b>&\"c\"");
    // A null string is written as an empty value, not left out. The read below proves it by
    // replacing the preset "x" with "".
    AppendElemWithValueString(top, "empty", nullptr);
    const QCV_LINE line{-1, 2, 300, -400};
    AppendElementLine(top, "line", &line);
    QCV_POLYGON poly{3, {{1, 2}, {3, 4}, {5, 6}}};
    AppendElementPolygon(top, "zone", &poly);
    mxml_node_t *cal = AppendElement(top, "calib");
    AppendElemWithAttrShort(cal, nullptr, "type", 2);
    AppendElemWithAttrFloat(cal, nullptr, "length", 1.75f);
    EXPECT_EQ(AppendElement(nullptr, "x"), nullptr);
    EXPECT_EQ(AppendElemWithValueInteger(nullptr, "x", 1), nullptr);

    // Turns off Mini-XML's line wrapping, which could otherwise break long lines in the saved
    // text.
    mxmlSetWrapMargin(0);
    char *text = mxmlSaveAllocString(top, MXML_WhiteSpaceCB);
    // The saved text is an allocation of its own, so the tree can go before the text is parsed.
    // The text in turn can be freed once Doc has built its nodes.
    mxmlDelete(top);
    ASSERT_NE(text, nullptr);
    Doc d(text);
    std::free(text);

    int32_t i = 0;
    uint32_t u = 0;
    float f = 0, tiny = 0, length = 0;
    char s[16], empty[4] = "x";
    int16_t type = 0;
    QueryElemWithValueInteger(d.top, "i", &i);
    QueryElemWithValueUInteger(d.top, "u", &u);
    QueryElemWithValueFloat(d.top, "f", &f);
    QueryElemWithValueFloat(d.top, "tiny", &tiny);
    QueryElemWithValueString(d.top, "s", s, sizeof s);
    QueryElemWithValueString(d.top, "empty", empty, sizeof empty);
    QueryElemWithAttrShort(d.top, "calib", "type", &type);
    QueryElemWithAttrFloat(d.top, "calib", "length", &length);
    EXPECT_EQ(i, INT32_MIN);
    EXPECT_EQ(u, 0xFFFFFFFFu);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(tiny, FLT_MIN) << "floats read back to the same value";
    EXPECT_STREQ(s, "a<b>&\"c\"");
    EXPECT_STREQ(empty, "");
    EXPECT_EQ(type, 2);
    EXPECT_EQ(length, 1.75f);
    QCV_LINE back{};
    QueryElementLine(d.top, "line", &back);
    EXPECT_EQ(back.xe, 300);
    EXPECT_EQ(back.ye, -400);
    QCV_POLYGON zone{};
    QueryElementPolygon(d.top, "zone", &zone);
    EXPECT_EQ(zone.count, 3);
    EXPECT_EQ(zone.point[2].y, 6);
}

TEST(ElementWriters, OneElementPerLine) {
    // The XML declaration is the top node and the root element hangs below it, so deleting xml
    // releases the whole tree.
    mxml_node_t *xml = mxmlNewXML("1.0");
    mxml_node_t *root = AppendElement(xml, "VANA-Parameters");
    mxml_node_t *app = AppendElement(AppendElement(root, "Module-X"), "Application");
    AppendElemWithValueInteger(app, "dim_w", 352);
    AppendElemWithValueInteger(app, "dim_h", 288);
    mxmlSetWrapMargin(0);
    char *text = mxmlSaveAllocString(xml, MXML_WhiteSpaceCB);
    mxmlDelete(xml);
    // The whole layout is compared: two spaces for each level below the root, and a newline after
    // each tag. A change in spacing or attribute order fails here.
    EXPECT_STREQ(text,
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                 "<VANA-Parameters>\n"
                 "  <Module-X>\n"
                 "    <Application>\n"
                 "      <dim_w value=\"352\" />\n"
                 "      <dim_h value=\"288\" />\n"
                 "    </Application>\n"
                 "  </Module-X>\n"
                 "</VANA-Parameters>\n");
    std::free(text);
}

TEST(ElementReaders, NumberForms) {
    // What the C library's readers take: blanks around, one sign, floats
    // also in "0x" hexadecimal; a float too small to hold reads as 0.
    const struct {
        // In the hexadecimal forms p gives a power of two: 0x1.8p1 is 1.5 times 2, so 3. 1e-50 is
        // too small for a float and gives 0, while 1e50 is above the largest float, about 3.4e38,
        // and is refused.
        const char *text;
        int32_t ok; // 1 read, 0 refused (field kept at 7)
        float value;
    } floats[] = {{" 2.5 ", 1, 2.5f}, {"+1.5", 1, 1.5f}, {"-0x1p1", 1, -2.0f}, {"0x1.8p1", 1, 3.0f},
                  {"1e-50", 1, 0.0f}, {"1e50", 0, 7},    {"+-1", 0, 7},        {"--1", 0, 7},
                  {"1.5x", 0, 7},     {"", 0, 7},        {"inf", 0, 7},        {"1,5", 0, 7}};
    for (const auto &c : floats) {
        const std::string text = "<m v=\"" + std::string(c.text) + "\"/>";
        Doc d(text.c_str());
        float f = 7;
        EXPECT_EQ(QueryElemWithAttrFloat(d.top, nullptr, "v", &f), c.ok) << c.text;
        EXPECT_EQ(f, c.value) << c.text;
    }
    const struct {
        // Integers are decimal only: for "0x10" the number ends after the 0, and the rest makes it
        // malformed. The twenty nines do not fit in 64 bits either, so the range check cannot rely
        // on a wider type alone.
        const char *text;
        int32_t ok;
        int32_t value;
    } ints[] = {{" -3 ", 1, -3},
                {"+7", 1, 7},
                {"+-7", 0, 77},
                {"0x10", 0, 77},
                {"1.0", 0, 77},
                {"- 1", 0, 77},
                {"99999999999999999999", 0, 77}};
    for (const auto &c : ints) {
        const std::string text = "<m v=\"" + std::string(c.text) + "\"/>";
        Doc d(text.c_str());
        int32_t i = 77;
        EXPECT_EQ(QueryElemWithAttrInteger(d.top, nullptr, "v", &i), c.ok) << c.text;
        EXPECT_EQ(i, c.value) << c.text;
    }
}
