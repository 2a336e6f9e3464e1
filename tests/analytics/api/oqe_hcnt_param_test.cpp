// The head-counting parameters' texts and files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "api/param_text.h"
#include "oqe_hcnt_param.h"
#include "qcvcore/temp_dir.h"

namespace {

using oqetest::expect_full_frame;
using oqetest::expect_line;
using oqetest::func;

auto zeroed() { return oqetest::zeroed<OQE_HCNT_PARAM>(); }

// The optional start record supplies the values held before parsing, which lets a test see which
// fields a text leaves alone.
std::unique_ptr<OQE_HCNT_PARAM> parsed(const std::string &text,
                                       const OQE_HCNT_PARAM *start = nullptr) {
    return oqetest::parsed(OQE_HCNT_ParseParamString, text, start);
}

std::string packed(const OQE_HCNT_PARAM &p) {
    return oqetest::packed(OQE_HCNT_PacketParamString, p);
}

std::string with_funcs(const std::string &funcs) {
    return oqetest::with_funcs("Module-OQEHCNT", funcs);
}

// Row 144 is half the frame height of 288, and columns 0 to 351 span its full width of 352.
void expect_middle_row(const QCV_LINE &l) { expect_line(l, 0, 144, 351, 144); }

TEST(OqeHcntText, DefaultTextRulesAndFrame) {
    const char *text = OQE_HCNT_GetParamString();
    // Compares addresses, not contents: the call hands out the shared text itself, so a caller
    // must neither free nor change it.
    EXPECT_EQ(text, par_oqedata_hcnt);
    EXPECT_EQ(std::strlen(text), 2590u);
    EXPECT_EQ(
        std::strncmp(text, "<?xml version=\"1.0\" encoding=\"gb2312\" ?><Module-OQEHCNT>", 56), 0);
    // The first line feed found is at index 2589, the last of 2590 characters, so the whole text
    // is a single line.
    EXPECT_EQ(std::strchr(text, '\n'), text + 2589);
    char version[16];
    EXPECT_EQ(OQE_HCNT_GetSceneVersion(version), 1);
    EXPECT_STREQ(version, "V1.1.0");

    const auto p = parsed(text);
    EXPECT_EQ(p->dim_w, 352);
    EXPECT_EQ(p->dim_h, 288);
    expect_full_frame(p->region);
    expect_middle_row(p->cutline);
    ASSERT_EQ(p->rule_count, 2);
    EXPECT_STREQ(p->rules[0].name, "perimeter");
    EXPECT_EQ(p->rules[0].type, OQE_HCNT_PERIMETER);
    EXPECT_EQ(p->rules[0].enable, 1u);
    EXPECT_EQ(p->rules[0].level, 3u);
    expect_full_frame(p->rules[0].param.region);
    EXPECT_STREQ(p->rules[1].name, "humancount");
    EXPECT_EQ(p->rules[1].type, OQE_HCNT_HUMANCOUNT);
    EXPECT_EQ(p->rules[1].enable, 0u);
    EXPECT_EQ(p->rules[1].level, 3u);
    expect_middle_row(p->rules[1].param.cutline);
}

TEST(OqeHcntText, DefaultTextTuningValues) {
    const auto p = parsed(OQE_HCNT_GetParamString());
    const OQE_HCNT_ADVANCE &a = p->advance;
    struct Value {
        // A pointer to a member lets one table name the field and its value, and one loop check
        // them on two different records.
        int32_t OQE_HCNT_ADVANCE::*field;
        int32_t expected;
    };
    // clang-format off
    const Value values[] = {
        {&OQE_HCNT_ADVANCE::enable, 1},          {&OQE_HCNT_ADVANCE::proc_interval, 100},
        {&OQE_HCNT_ADVANCE::use_clbr, 1},        {&OQE_HCNT_ADVANCE::head_radius, 10},
        {&OQE_HCNT_ADVANCE::do_smooth, 1},       {&OQE_HCNT_ADVANCE::frmdif_time, 100},
        {&OQE_HCNT_ADVANCE::frmdif_thld, 8},     {&OQE_HCNT_ADVANCE::hdet_method, 0},
        {&OQE_HCNT_ADVANCE::edge_thld, 8},       {&OQE_HCNT_ADVANCE::vote_thmag, 25},
        {&OQE_HCNT_ADVANCE::vote_ratio, 80},     {&OQE_HCNT_ADVANCE::vote_thmin, 4},
        {&OQE_HCNT_ADVANCE::vote_mode, 1},       {&OQE_HCNT_ADVANCE::only_uphalf, 0},
        {&OQE_HCNT_ADVANCE::edgfil_mode, 2},     {&OQE_HCNT_ADVANCE::edgfil_gth, 1},
        {&OQE_HCNT_ADVANCE::angle_step, 6},      {&OQE_HCNT_ADVANCE::angle_count, 3},
        {&OQE_HCNT_ADVANCE::angle_vote, 20},     {&OQE_HCNT_ADVANCE::cirrdev_rat, 10},
        {&OQE_HCNT_ADVANCE::cirrdev_max, 4},     {&OQE_HCNT_ADVANCE::circonf_rat, 20},
        {&OQE_HCNT_ADVANCE::lrhalf_enable, 0},   {&OQE_HCNT_ADVANCE::lrhalf_conf, 20},
        {&OQE_HCNT_ADVANCE::uphalf_enable, 0},   {&OQE_HCNT_ADVANCE::uphalf_conf, 40},
        {&OQE_HCNT_ADVANCE::hflat_enable, 0},    {&OQE_HCNT_ADVANCE::hflat_ratio, 30},
        {&OQE_HCNT_ADVANCE::hflat_conf, 80},     {&OQE_HCNT_ADVANCE::ciruniq_rad, 80},
        {&OQE_HCNT_ADVANCE::c4vrf_enable, 0},    {&OQE_HCNT_ADVANCE::c4vrf_ls_enable, 0},
        {&OQE_HCNT_ADVANCE::c4vrf_ls_range, 8},  {&OQE_HCNT_ADVANCE::c4vrf_ls_step, 4},
        {&OQE_HCNT_ADVANCE::c4det_pyrlevel, 3},  {&OQE_HCNT_ADVANCE::c4mdl_extratio, 50},
        {&OQE_HCNT_ADVANCE::c4mdl_use_file, 1},  {&OQE_HCNT_ADVANCE::c4mdl_use_ziz, 1},
        {&OQE_HCNT_ADVANCE::sensi_mtrend, 0},    {&OQE_HCNT_ADVANCE::only_one_time, 0},
    };
    // clang-format on
    auto start = zeroed();
    // Many expected values are 0, which a zeroed record would show even if the parser skipped the
    // field. Starting from bytes of 0x7F, a skipped field keeps 0x7F7F7F7F and fails.
    std::memset(&start->advance, 0x7F, sizeof start->advance);
    const auto from_marked = parsed(OQE_HCNT_GetParamString(), start.get());
    for (const Value &v : values) {
        EXPECT_EQ(a.*v.field, v.expected) << v.expected;
        EXPECT_EQ(from_marked->advance.*v.field, v.expected); // each one read from the text
    }
    // Exact comparison works because the text's decimal is converted to the same nearest float as
    // the literal.
    EXPECT_EQ(a.head_radevi, 0.3f);
    EXPECT_EQ(a.circonf_w2b, 1.5f);
    EXPECT_EQ(a.c4mdl_th_lin, 0.2f);
    EXPECT_EQ(a.c4mdl_th_ziz, 0.2f);
    EXPECT_EQ(a.hogmdl_thres, 2.0f);
    EXPECT_STREQ(a.c4mdl_path_lin, "ParamFile/HeadModel_Linear.txt");
    EXPECT_STREQ(a.c4mdl_path_ziz, "ParamFile/HeadModel_ZIZ.txt");
    EXPECT_STREQ(a.hogmdl_path, "ParamFile/hog_model_zip.txt");
}

TEST(OqeHcntText, DefaultTextWrittenReadAndWrittenAgainIsTheSame) {
    const auto first = parsed(OQE_HCNT_GetParamString());
    const std::string text = packed(*first);
    // The default text declares gb2312 but the writer declares utf-8, so the two texts differ. The
    // stable round trip is therefore checked from the first written text onward.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    EXPECT_NE(text.find("<classifier />"), std::string::npos);
    // The shortest decimal is written, not the float's longer expansion, and it must still read
    // back as the same float.
    EXPECT_NE(text.find("<head_radevi value=\"0.3\" />"), std::string::npos);
    const auto second = parsed(text);
    // The comparison covers padding and the bytes after each string's end as well, so it holds
    // only if both records were filled from the same starting contents.
    EXPECT_EQ(std::memcmp(first.get(), second.get(), sizeof *first), 0);
    EXPECT_EQ(packed(*second), text);
}

// A func becomes a rule if it holds a humancount or a perimeter, and perimeter wins when both are
// present. Any other func takes no slot: after the tripwire is skipped, the counting rule lands in
// slot 0.
TEST(OqeHcntText, WhichFuncsBecomeRules) {
    auto start = zeroed();
    // Marks slot 0 so that a func without a line can be recognised: xs stays 1 because the rule's
    // area is left as it was. A line in the text replaces it with 5.
    start->rules[0].param.cutline = {1, 2, 3, 4};
    const std::string line = "<cutline><line xs=\"5\" ys=\"6\" xe=\"7\" ye=\"8\" /></cutline>";
    struct Case {
        const char *what;
        std::string funcs;
        int32_t count, type;
        int16_t xs; // first word of the area: cut line xs or the region's count
    };
    std::string forty;
    // Forty valid funcs are more than the 32 slots, so the parser has to stop storing at the last
    // slot.
    for (int i = 0; i < 40; ++i) forty += func("r", "<humancount>" + line + "</humancount>");
    const Case cases[] = {
        {"counting line", func("c", "<humancount>" + line + "</humancount>"), 1, 2, 5},
        {"no cut line", func("c", "<humancount />"), 1, 2, 1},
        {"no line", func("c", "<humancount><cutline /></humancount>"), 1, 2, 1},
        {"both", func("b", "<humancount>" + line + "</humancount><perimeter />"), 1, 1, 0},
        {"neither", func("n", "<tripwire />") + func("c", "<humancount />"), 1, 2, 1},
        {"at most 32", forty, 32, 2, 5},
    };
    for (const Case &c : cases) {
        const auto p = parsed(with_funcs(c.funcs), start.get());
        EXPECT_EQ(p->rule_count, c.count) << c.what;
        EXPECT_EQ(p->rules[0].type, c.type) << c.what;
        EXPECT_EQ(p->rules[0].param.cutline.xs, c.xs) << c.what;
    }
}

// Parsing overlays the text on the record and sets no defaults for what is absent. A caller who
// wants the defaults must parse the default text first, or an incomplete text leaves old or
// uninitialised values in place.
TEST(OqeHcntText, MissingSectionsKeepTheirValues) {
    auto start = zeroed();
    start->advance.head_radius = 33;
    start->advance.sensi_mtrend = 2;
    start->advance.proc_interval = 40;
    const auto p = parsed(
        "<Module-OQEHCNT><Advance><enable value=\"5\" /><analyst>"
        "<only_one_time value=\"1\" /></analyst></Advance></Module-OQEHCNT>",
        start.get());
    EXPECT_EQ(p->advance.enable, 5);
    EXPECT_EQ(p->advance.only_one_time, 1);
    EXPECT_EQ(p->advance.head_radius, 33);
    EXPECT_EQ(p->advance.sensi_mtrend, 2);
    EXPECT_EQ(p->advance.proc_interval, 40);
}

TEST(OqeHcntText, PathsStayWithinTheirFields) {
    // 300 characters exceed the field, which keeps the first 255 and leaves room for the
    // terminator.
    const std::string path(300, 'p');
    const auto p = parsed("<Module-OQEHCNT><Advance><detector><hogmdl_path value=\"" + path +
                          "\" /></detector></Advance></Module-OQEHCNT>");
    EXPECT_EQ(std::string(p->advance.hogmdl_path), std::string(255, 'p'));
    EXPECT_EQ(p->advance.hogmdl_thres, 0.0f); // the next field is untouched
}

// Rule names and model paths alike: what the text could not give back as
// it is makes the writer refuse, in a string and in a file.
TEST(OqeHcntText, TextsThatWouldNotReadBackAreRefused) {
    qcvtest::TempDir dir;
    const std::string file = dir.path("hcnt.xml");
    auto p = zeroed();
    // These bytes are not valid UTF-8, the encoding the writer declares, so a reader could not
    // recover the path.
    std::strcpy(p->advance.hogmdl_path, "ParamFile/\xC4\xA3\xD0\xCD.txt"); // GB2312
    EXPECT_EQ(OQE_HCNT_PacketParamFile(p.get(), file.c_str()), 0);
    // The path is made valid first, so the next refusal can come only from the rule's name.
    std::strcpy(p->advance.hogmdl_path, "ParamFile/\xE6\xA8\xA1\xE5\x9E\x8B.txt"); // UTF-8
    p->rule_count = 1;
    p->rules[0].type = OQE_HCNT_HUMANCOUNT;
    // The escape character 0x1B is not allowed in XML 1.0, not even as a character reference, so
    // there is no way to write it.
    std::strcpy(p->rules[0].name, "door\x1B");
    // 65536 bytes leave ample room, so the refusal is not one for lack of space.
    std::string text(1 << 16, 'x');
    EXPECT_EQ(OQE_HCNT_PacketParamString(p.get(), text.data(), static_cast<int32_t>(text.size())),
              0);
    // With name and path both acceptable, the same record is written and read back, which shows
    // that nothing else in it was the cause.
    std::strcpy(p->rules[0].name, "door");
    ASSERT_EQ(OQE_HCNT_PacketParamFile(p.get(), file.c_str()), 1);
    const auto back = zeroed();
    ASSERT_EQ(OQE_HCNT_ParseParamFile(file.c_str(), back.get()), 1);
    EXPECT_STREQ(back->advance.hogmdl_path, p->advance.hogmdl_path);
    EXPECT_STREQ(back->rules[0].name, "door");
}

// Counts set by a caller are limited to the array sizes before they drive a loop: 33 rules and 33
// points each become 32, and -2 becomes 0. Slot 31 is checked because it is the last one that must
// survive.
TEST(OqeHcntText, CountsFromTheCallerAreClampedWhenWritten) {
    auto p = zeroed();
    for (OQE_HCNT_RULE &r : p->rules) {
        r.type = OQE_HCNT_PERIMETER;
        r.param.region.count = 33;
    }
    p->rule_count = 33;
    p->region.count = -2;
    const auto back = parsed(packed(*p));
    EXPECT_EQ(back->rule_count, 32);
    EXPECT_EQ(back->rules[31].param.region.count, 32);
    EXPECT_EQ(back->region.count, 0);
}

TEST(OqeHcntText, RefusesTextsItCannotReadAndChangesNothing) {
    // In turn: no text at all, mismatched tags, well-formed XML with another module's root, and a
    // text cut off inside its first tag.
    const char *texts[] = {"", "<Module-OQEHCNT><Advance></Module-OQEHCNT>",
                           "<?xml version=\"1.0\"?><Module-OQEDTCA />", "<Module-OQEHCNT"};
    for (const char *text : texts) oqetest::expect_refused(OQE_HCNT_ParseParamString, text);
}

TEST(OqeHcntText, ATextThatDoesNotFitIsRefused) {
    const auto p = parsed(OQE_HCNT_GetParamString());
    const std::string text = packed(*p);
    // The buffer holds the characters exactly but has no byte for the terminator, the tightest
    // size that must fail.
    std::string small(text.size(), 'x');
    EXPECT_EQ(OQE_HCNT_PacketParamString(p.get(), small.data(), static_cast<int32_t>(small.size())),
              0);
    // On failure the buffer starts with a terminator, so a caller who ignores the result sees an
    // empty string and not half a document.
    EXPECT_EQ(small[0], '\0');
}

TEST(OqeHcntFile, WritesAndReadsBack) {
    qcvtest::TempDir dir;
    const std::string path = dir.path("hcnt.xml");
    auto p = parsed(OQE_HCNT_GetParamString());
    // 0.125 is exact in binary and differs from the default 0.2, so it shows that the file carries
    // the changed value and not the default.
    p->advance.c4mdl_th_lin = 0.125f;
    ASSERT_EQ(OQE_HCNT_PacketParamFile(p.get(), path.c_str()), 1);
    auto back = zeroed();
    ASSERT_EQ(OQE_HCNT_ParseParamFile(path.c_str(), back.get()), 1);
    EXPECT_EQ(std::memcmp(back.get(), p.get(), sizeof *p), 0);
    EXPECT_EQ(OQE_HCNT_ParseParamFile(dir.path("none.xml").c_str(), back.get()), 0);
    // The directory in this path does not exist. The writer reports failure and does not create
    // it.
    EXPECT_EQ(OQE_HCNT_PacketParamFile(p.get(), dir.path("no/hcnt.xml").c_str()), 0);
}

} // namespace
