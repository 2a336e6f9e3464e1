// The behaviour-analysis rule set's texts and files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "api/param_text.h"
#include "oqe_dtca_param.h"
#include "qcvcore/temp_dir.h"

namespace {

using oqetest::expect_full_frame;
using oqetest::expect_line;
using oqetest::func;

auto zeroed() { return oqetest::zeroed<OQE_DTCA_PARAM>(); }

// Ties the shared helper to this record's parser. Together with packed() it gives the tests below
// their round trip: parsed(packed(*p)) is what a reader gets from what the writer made of p.
std::unique_ptr<OQE_DTCA_PARAM> parsed(const std::string &text,
                                       const OQE_DTCA_PARAM *start = nullptr) {
    return oqetest::parsed(OQE_DTCA_ParseParamString, text, start);
}

std::string packed(const OQE_DTCA_PARAM &p) {
    return oqetest::packed(OQE_DTCA_PacketParamString, p);
}

// Puts func elements under this module's root, so that a test spells out only the rules it is
// about.
std::string with_funcs(const std::string &funcs) {
    return oqetest::with_funcs("Module-OQEDTCA", funcs);
}

// type_constrain 1, type_mode 0, size_constrain 0, sizes 1000..100000.
template <class Block>
void expect_usual_constraints(const Block &b) {
    // Used for the perimeter, tripwire, mtripwire, loiter and converse blocks alike, so each of
    // them must keep these five members under the same names.
    EXPECT_EQ(b.type_constrain, 1);
    EXPECT_EQ(b.type_mode, 0);
    EXPECT_EQ(b.size_constrain, 0);
    EXPECT_EQ(b.size_min, 1000);
    EXPECT_EQ(b.size_max, 100000);
}

TEST(OqeDtcaText, DefaultText) {
    const char *text = OQE_DTCA_GetParamString();
    EXPECT_EQ(text, par_oqedata_dtca);
    EXPECT_EQ(std::strlen(text), 6690u);
    EXPECT_EQ(
        std::strncmp(text, "<?xml version=\"1.0\" encoding=\"gb2312\" ?><Module-OQEDTCA>", 56), 0);
    // The only newline is the final character; the text before it is a single line.
    EXPECT_EQ(std::strchr(text, '\n'), text + 6689);
    char version[16];
    EXPECT_EQ(OQE_DTCA_GetSceneVersion(version), 1);
    EXPECT_STREQ(version, "V1.1.0");

    const auto p = parsed(text);
    EXPECT_EQ(p->dim_w, 352);
    EXPECT_EQ(p->dim_h, 288);
    // The defaults for each rule type are stored apart from the rules themselves, so a text can
    // describe all five types here and still define a single rule, as this one does.
    const OQE_DTCA_DEFPARAM &d = p->defparam;
    expect_full_frame(d.perimeter.region);
    expect_usual_constraints(d.perimeter);
    EXPECT_EQ(d.tripwire.bidir, 0);
    EXPECT_EQ(d.tripwire.angle, 225);
    expect_line(d.tripwire.line, 105, 232, 232, 103);
    expect_usual_constraints(d.tripwire);
    EXPECT_EQ(d.mtripwire.time_max, 5);
    EXPECT_EQ(d.mtripwire.angle1, 225);
    EXPECT_EQ(d.mtripwire.angle2, 225);
    expect_line(d.mtripwire.line1, 105, 262, 232, 133);
    expect_line(d.mtripwire.line2, 105, 232, 232, 103);
    expect_usual_constraints(d.mtripwire);
    expect_full_frame(d.loiter.region);
    expect_usual_constraints(d.loiter);
    EXPECT_EQ(d.loiter.time_min, 10);
    EXPECT_EQ(d.loiter.analysis_path, 1);
    expect_full_frame(d.converse.region);
    expect_usual_constraints(d.converse);
    EXPECT_EQ(d.converse.direction, 0);

    ASSERT_EQ(p->rule_count, 1);
    // The type says which member of param is meaningful, so it is checked before the perimeter
    // block is read.
    const OQE_DTCA_RULE &r = p->rules[0];
    EXPECT_STREQ(r.name, "perimeter");
    EXPECT_EQ(r.enable, 1u);
    EXPECT_EQ(r.level, 3u);
    EXPECT_EQ(r.type, OQE_DTCA_PERIMETER);
    expect_full_frame(r.param.perimeter.region);
    expect_usual_constraints(r.param.perimeter);
    EXPECT_EQ(p->do_istab, 0);
    EXPECT_EQ(p->scene_mode, 0);
    EXPECT_EQ(p->sensitivity, 1);
    EXPECT_EQ(p->advance_enable, 0);
}

// The built-in text declares gb2312 and the writer utf-8, so the two texts cannot be equal. What
// must hold is that writing loses nothing: the record read back matches byte for byte, and writing
// that record gives the same text again.
TEST(OqeDtcaText, DefaultTextWrittenReadAndWrittenAgainIsTheSame) {
    const auto first = parsed(OQE_DTCA_GetParamString());
    const std::string text = packed(*first);
    // A result of 0 from rfind with position 0 means that the text starts with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    const auto second = parsed(text);
    EXPECT_EQ(std::memcmp(first.get(), second.get(), sizeof *first), 0);
    EXPECT_EQ(packed(*second), text);
}

TEST(OqeDtcaText, EveryRuleTypeReadsAndWritesBack) {
    const std::string region =
        "<region><point x=\"1\" y=\"2\" /><point x=\"-3\" y=\"4\" /></region>";
    // One func for each rule type, each with a few values that occur in no other, so a value
    // stored under the wrong type or field would be noticed. The rules must come out in the order
    // of the funcs.
    const std::string text =
        with_funcs(func("zone", "<perimeter>" + region + "<size_min value=\"7\" /></perimeter>") +
                   func("wire",
                        "<tripwire><twline><bidir value=\"1\" /><angle value=\"90\" />"
                        "<line xs=\"1\" ys=\"2\" xe=\"3\" ye=\"4\" /></twline></tripwire>") +
                   func("pair",
                        "<mtripwire><twline><time_max value=\"9\" /><angle2 value=\"45\" />"
                        "<line2 xs=\"5\" ys=\"6\" xe=\"7\" ye=\"8\" /></twline>"
                        "<type_mode value=\"2\" /></mtripwire>") +
                   func("stay", "<loiter>" + region + "<time_min value=\"30\" /></loiter>") +
                   func("back", "<converse><direction value=\"270\" /></converse>"));
    const auto p = parsed(text);
    ASSERT_EQ(p->rule_count, 5);
    const OQE_DTCA_RULE *r = p->rules;
    EXPECT_EQ(r[0].type, OQE_DTCA_PERIMETER);
    EXPECT_EQ(r[0].param.perimeter.region.count, 2);
    EXPECT_EQ(r[0].param.perimeter.region.point[1].x, -3);
    EXPECT_EQ(r[0].param.perimeter.size_min, 7);
    EXPECT_EQ(r[1].type, OQE_DTCA_TRIPWIRE);
    EXPECT_EQ(r[1].param.tripwire.bidir, 1);
    EXPECT_EQ(r[1].param.tripwire.angle, 90);
    expect_line(r[1].param.tripwire.line, 1, 2, 3, 4);
    EXPECT_EQ(r[2].type, OQE_DTCA_MTRIPWIRE);
    EXPECT_EQ(r[2].param.mtripwire.time_max, 9);
    EXPECT_EQ(r[2].param.mtripwire.angle2, 45);
    expect_line(r[2].param.mtripwire.line2, 5, 6, 7, 8);
    EXPECT_EQ(r[2].param.mtripwire.type_mode, 2);
    EXPECT_EQ(r[3].type, OQE_DTCA_LOITER);
    EXPECT_EQ(r[3].param.loiter.time_min, 30);
    EXPECT_EQ(r[4].type, OQE_DTCA_CONVERSE);
    EXPECT_EQ(r[4].param.converse.direction, 270);
    EXPECT_EQ(r[4].param.converse.region.count, 0); // no region: no points
    EXPECT_STREQ(r[4].name, "back");
    EXPECT_EQ(r[4].level, 2u);

    const auto back = parsed(packed(*p));
    // Compares the whole record, so it also covers the elements that the text above leaves out.
    EXPECT_EQ(std::memcmp(back.get(), p.get(), sizeof *p), 0);
}

// The rule element inside a func decides its type. With several, the parser's own search order
// wins over the order in the text: tripwire comes first in the text, yet the rule is a perimeter.
// A func without a known element uses up no slot, so the next one takes its place.
TEST(OqeDtcaText, WhichFuncsBecomeRules) {
    struct Case {
        const char *what;
        std::string funcs;
        int32_t count;
        int32_t first_type;
        const char *first_name;
    };
    std::string forty;
    // Eight more than the record holds; the names r0 to r39 show which ones are kept.
    for (int i = 0; i < 40; ++i) forty += func("r" + std::to_string(i), "<loiter />");
    const Case cases[] = {
        {"search order decides", func("both", "<tripwire /><perimeter />"), 1, OQE_DTCA_PERIMETER,
         "both"},
        {"no rule element", func("bare", "") + func("next", "<converse />"), 1, OQE_DTCA_CONVERSE,
         "next"},
        {"unknown element", func("odd", "<noparking />"), 0, 0, "odd"},
        {"at most 32", forty, 32, OQE_DTCA_LOITER, "r0"},
    };
    for (const Case &c : cases) {
        const auto p = parsed(with_funcs(c.funcs));
        EXPECT_EQ(p->rule_count, c.count) << c.what;
        EXPECT_EQ(p->rules[0].type, c.first_type) << c.what;
        // In the unknown element case the name is already stored when no type is found, so
        // rules[0] reads "odd" although the count is 0. Only the first rule_count entries are
        // rules.
        EXPECT_STREQ(p->rules[0].name, c.first_name) << c.what;
    }
    // The last slot holds the 32nd func, so the first ones are kept and the surplus at the end is
    // dropped.
    EXPECT_STREQ(parsed(with_funcs(forty))->rules[31].name, "r31");
}

TEST(OqeDtcaText, ARuleOfNoKnownTypeIsWrittenWithoutItsElement) {
    auto p = parsed(OQE_DTCA_GetParamString());
    p->rule_count = 2;
    // Copied before slot 0 is changed, so that an intact perimeter rule follows the untyped one.
    p->rules[1] = p->rules[0];
    p->rules[0].type = 4;
    std::strcpy(p->rules[0].name, "untyped");
    const std::string text = packed(*p);
    std::string flat; // the text without its line breaks and indents
    // At a newline the index moves on to the last blank of the indent, and the loop's own step
    // then lands on the next character. For a newline, two blanks and "<level" that is the "<".
    // Blanks that do not follow a newline stay, as those between attributes are part of the
    // expected text.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            flat += text[i];
            continue;
        }
        while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    EXPECT_NE(flat.find("<func><name value=\"untyped\" /><enable value=\"1\" />"
                        "<level value=\"3\" /></func>"),
              std::string::npos)
        << text;
    // The untyped func is written but cannot be read as a rule, so the count falls from 2 to 1 and
    // the perimeter rule moves from slot 1 to slot 0.
    const auto back = parsed(text);
    EXPECT_EQ(back->rule_count, 1);
    EXPECT_STREQ(back->rules[0].name, "perimeter");
}

TEST(OqeDtcaText, CountsFromTheCallerAreClampedWhenWritten) {
    struct Case {
        int32_t rules, points;
        int32_t rules_read, points_read;
    };
    // 1000 is limited to the 32 entries of each array, and a negative count is written as none. In
    // the second case no rule is written at all, so the 0 points read come from an empty slot; the
    // third case tests a negative point count.
    for (const Case c : {Case{1000, 1000, 32, 32}, Case{-1, 4, 0, 0}, Case{1, -7, 1, 0}}) {
        auto p = zeroed();
        // Every slot gets a known type, because a rule without one would not be read back and the
        // count would come out too low.
        for (OQE_DTCA_RULE &r : p->rules) {
            r.type = OQE_DTCA_LOITER;
            r.param.loiter.region.count = c.points;
        }
        p->rule_count = c.rules;
        const auto back = parsed(packed(*p));
        EXPECT_EQ(back->rule_count, c.rules_read);
        EXPECT_EQ(back->rules[0].param.loiter.region.count, c.points_read);
    }
}

TEST(OqeDtcaText, NamesStayWithinTheirField) {
    auto p = zeroed();
    p->rule_count = 1;
    p->rules[0].type = OQE_DTCA_PERIMETER;
    // The writer has to stop at the end of the field by itself. What reads back is 31 characters,
    // which leaves room for the terminator.
    std::memset(p->rules[0].name, 'n', sizeof p->rules[0].name); // no terminator
    const auto back = parsed(packed(*p));
    EXPECT_EQ(std::string(back->rules[0].name), std::string(31, 'n'));

    const std::string long_name(40, 'x');
    const auto cut = parsed(with_funcs(func(long_name, "<perimeter />")));
    EXPECT_EQ(std::string(cut->rules[0].name), std::string(31, 'x'));
    // A name cut inside a two-byte character ends before it.
    const auto utf8 = parsed(with_funcs(func(std::string(30, 'a') + "\xC3\xA9", "<perimeter />")));
    EXPECT_EQ(std::string(utf8->rules[0].name), std::string(30, 'a'));
}

// A name that the written text could not give back as it is (another
// encoding, a broken sequence, a control character) is refused by the
// writer; every other name reads back byte for byte.
TEST(OqeDtcaText, NamesReadBackByteForByteOrAreRefused) {
    struct Case {
        const char *name;
        bool written;
    };
    // In B1 B1 C3 C5 the first byte is already a continuation byte with no lead before it, so
    // GB2312 text fails as UTF-8. The surrogate is U+D800 and the value past the range U+110000.
    // The last name holds the five characters that XML escapes, which must come back unescaped. In
    // "a\x01z" the z ends the escape because it is no hex digit; a letter from a to f there would
    // become part of the number.
    const Case cases[] = {
        {"\xB1\xB1\xC3\xC5", false},             // "north gate" in GB2312
        {"gate \x80", false},                    // a lone continuation byte
        {"\xC0\xAF", false},                     // an overlong '/'
        {"\xED\xA0\x80", false},                 // a surrogate
        {"\xF4\x90\x80\x80", false},             // past U+10FFFF
        {"a\x01z", false},                       // a control character
        {"a\tz", false},                         // a tab, read back as a blank
        {"\xE5\x8C\x97\xE9\x97\xA8 gate", true}, // "north gate" in UTF-8
        {"a&b<c>\"d'", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto p = zeroed();
        p->rule_count = 1;
        p->rules[0].type = OQE_DTCA_TRIPWIRE;
        std::strcpy(p->rules[0].name, c.name);
        // The fill makes it visible that a refused call empties the buffer.
        std::string text(1 << 16, 'x');
        const int32_t rc =
            OQE_DTCA_PacketParamString(p.get(), text.data(), static_cast<int32_t>(text.size()));
        if (!c.written) {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(text[0], '\0');
            continue;
        }
        ASSERT_EQ(rc, 1);
        // Passed as a C string on purpose: text keeps its full 65536 characters, with the fill
        // after the terminator, and the string object itself would hand all of that to the parser.
        const auto back = parsed(text.c_str());
        ASSERT_EQ(back->rule_count, 1);
        EXPECT_STREQ(back->rules[0].name, c.name);
    }
}

TEST(OqeDtcaText, RefusesTextsItCannotReadAndChangesNothing) {
    // An unclosed root, the root of another module, and an Application element that is never
    // closed: the parser wants a complete document with its own root.
    const char *texts[] = {"", "<Module-OQEDTCA>", "<Module-OQEHCNT />",
                           "<Module-OQEDTCA><Application></Module-OQEDTCA>"};
    for (const char *text : texts) oqetest::expect_refused(OQE_DTCA_ParseParamString, text);
}

TEST(OqeDtcaText, ValuesThatAreNoNumbersLeaveTheirFields) {
    auto p = zeroed();
    // Start values that differ from those in the text, so that a kept field can be told from one
    // that was read.
    p->dim_w = 11;
    p->dim_h = 12;
    p->sensitivity = 2;
    // A value that cannot be read does not make the call fail; only its own field is passed over.
    // 1.5 is not a whole number and 99999999999 is beyond the 32-bit maximum of 2147483647, so
    // both fields keep 11 and 2, while the blanks around 99 are accepted.
    ASSERT_EQ(OQE_DTCA_ParseParamString(
                  "<Module-OQEDTCA><Application><dim_w value=\"1.5\" /><dim_h value=\" 99 \" />"
                  "<performance><sensitivity value=\"99999999999\" /></performance>"
                  "</Application></Module-OQEDTCA>",
                  p.get()),
              1);
    EXPECT_EQ(p->dim_w, 11);
    EXPECT_EQ(p->dim_h, 99);
    EXPECT_EQ(p->sensitivity, 2);
}

TEST(OqeDtcaText, ATextThatDoesNotFitIsRefused) {
    const auto p = parsed(OQE_DTCA_GetParamString());
    const std::string text = packed(*p);
    // Exactly as long as the text, hence one byte short of the terminator.
    std::string small(text.size(), 'x');
    EXPECT_EQ(OQE_DTCA_PacketParamString(p.get(), small.data(), static_cast<int32_t>(small.size())),
              0);
    EXPECT_EQ(small[0], '\0');
}

TEST(OqeDtcaFile, WritesAndReadsBack) {
    qcvtest::TempDir dir;
    const std::string path = dir.path("dtca.xml");
    auto p = parsed(OQE_DTCA_GetParamString());
    // Differs from the built-in 100000, so a match after reading shows that the value went through
    // the file.
    p->rules[0].param.perimeter.size_max = 5;
    ASSERT_EQ(OQE_DTCA_PacketParamFile(p.get(), path.c_str()), 1);
    auto back = zeroed();
    ASSERT_EQ(OQE_DTCA_ParseParamFile(path.c_str(), back.get()), 1);
    EXPECT_EQ(std::memcmp(back.get(), p.get(), sizeof *p), 0);
    // Reading a missing file and writing into a missing directory both return 0. They come after
    // the comparison, which needs the record as it was read.
    EXPECT_EQ(OQE_DTCA_ParseParamFile(dir.path("none.xml").c_str(), back.get()), 0);
    EXPECT_EQ(OQE_DTCA_PacketParamFile(p.get(), dir.path("no/dtca.xml").c_str()), 0);
}

} // namespace
