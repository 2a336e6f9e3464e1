#include "hcntvana.h"

#include "clbrvana.h"

#include <gtest/gtest.h>

#include "vana/scene_text.h"

namespace {

using vanatest::TextSlot;
using Hcnt = vanatest::Record<HCNTVANA_PARAM, HCNTVANA_Free>;

Hcnt alloc(int32_t w = 352, int32_t h = 288) { return Hcnt(HCNTVANA_Alloc(w, h, nullptr)); }

Hcnt defaults(int32_t w = 352, int32_t h = 288) {
    Hcnt p = alloc(w, h);
    EXPECT_NE(HCNTVANA_Default(HCNTVANA_GetParamString(), p.get(), nullptr), 0);
    return p;
}

std::string packet(HCNTVANA_PARAM *p) {
    TextSlot text;
    EXPECT_NE(HCNTVANA_PacketString(p, text.get(), nullptr), 0);
    return text.str();
}

bool parse(const std::string &text, HCNTVANA_PARAM *p) {
    TextSlot slot(text);
    return HCNTVANA_ParseString(slot.get(), p, nullptr) != 0;
}

HCNTVANA_RULE &addRule(HCNTVANA_PARAM &p, int32_t type, bool enabled) {
    HCNTVANA_RULE &r = p.rule[p.rule_count++];
    r = HCNTVANA_RULE{};
    r.type = type;
    r.enable = enabled ? 1 : 0;
    return r;
}

// Perimeter (enabled), counting line (enabled), perimeter (disabled), a rule
// of type 8 (enabled), on a 352 x 288 scene.
Hcnt fourRules(int32_t w, int32_t h) {
    Hcnt p = alloc(w, h);
    p->dim_w = 352;
    p->dim_h = 288;
    addRule(*p, HCNTVANA_TYPE_PERIMETER, true).param.perimeter.region = {
        4, {{0, 0}, {99, 0}, {99, 99}, {0, 99}}};
    HCNTVANA_TRIPWIRE &t = addRule(*p, HCNTVANA_TYPE_TRIPWIRE, true).param.tripwire;
    t.twline[0] = {1, 0, 90, {100, 200, 300, 250}};
    t.twline[1] = {0, 0, 90, {100, 200, 300, 250}};
    addRule(*p, HCNTVANA_TYPE_PERIMETER, false).param.perimeter.region = {
        4, {{200, 200}, {299, 200}, {299, 279}, {200, 279}}};
    addRule(*p, 8, true);
    return p;
}

TEST(HcntvanaDefaults, FillTheBuiltInScene) {
    Hcnt p = defaults();
    EXPECT_EQ(p->enacode, 1u);
    EXPECT_EQ(p->dim_h, 288);
    EXPECT_STREQ(p->name, "vana01");
    EXPECT_EQ(p->defparam.perimeter.region.count, 4);
    const HCNTVANA_TWLINE &first = p->defparam.tripwire.twline[0];
    EXPECT_EQ(first.valid, 1);
    EXPECT_EQ(first.angle, 90);
    EXPECT_EQ(first.line.xe, 351);
    EXPECT_EQ(first.line.ye, 144);
    EXPECT_EQ(p->defparam.tripwire.twline[1].valid, 0);
    EXPECT_EQ(p->defparam.tripwire.twline[3].line.xe, 0);
    ASSERT_EQ(p->rule_count, 1);
    EXPECT_EQ(p->rule[0].type, HCNTVANA_TYPE_PERIMETER);
    EXPECT_EQ(p->rule[0].param.perimeter.region.point[1].x, 351);
    const HCNTVANA_ADVANCE &a = p->advance;
    EXPECT_EQ(a.enable, 0);
    EXPECT_EQ(a.proc_interval, 100);
    EXPECT_FLOAT_EQ(a.detector.head_radevi, 0.3f);
    EXPECT_EQ(a.detector.circonf_rat, 20);
    EXPECT_FLOAT_EQ(a.detector.circonf_w2b, 1.5f);
    EXPECT_STREQ(a.detector.c4mdl_path_lin, "ParamFile/HeadModel_Linear.txt");
    EXPECT_STREQ(a.detector.c4mdl_path_ziz, "ParamFile/HeadModel_ZIZ.txt");
    EXPECT_STREQ(a.detector.hogmdl_path, "ParamFile/hog_model_zip.txt");
    EXPECT_FLOAT_EQ(a.detector.hogmdl_thres, 2.0f);
    EXPECT_EQ(a.tracker.init_min_time, 500);
    EXPECT_EQ(a.tracker.stable_max_distance, 50);
    EXPECT_EQ(a.analyst.init_event_life, 1000);
}

TEST(HcntvanaCalculate, EnacodeMaskAndRescaledLines) {
    Hcnt p = fourRules(176, 144);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(HCNTVANA_Calculate(p.get(), 0), 0);
        EXPECT_EQ(p->enacode, 0xDu);
        const QCV_LINE &l = p->rule[1].param.tripwire.twline[0].line;
        EXPECT_EQ(l.xs, 50);
        EXPECT_EQ(l.ys, 100);
        EXPECT_EQ(l.xe, 150);
        EXPECT_EQ(l.ye, 125);
        EXPECT_EQ(p->rule[1].param.tripwire.twline[1].line.xs, 100); // not valid: as drawn
    }
    const uint32_t *mask = p->rule_mask.data;
    EXPECT_EQ(mask[20 * 176 + 20], 1u);   // rule 0, enabled
    EXPECT_EQ(mask[120 * 176 + 120], 4u); // rule 2, disabled, still painted
    EXPECT_EQ(mask[20 * 176 + 120], 0u);
    // The scene text keeps the line as drawn.
    EXPECT_NE(packet(p.get()).find("xs=\"100\" ys=\"200\" xe=\"300\" ye=\"250\""),
              std::string::npos);
}

TEST(HcntvanaCalculate, ModeOneAndOtherModesLeaveMaskAndLines) {
    for (int32_t mode : {1, 2, -1}) {
        Hcnt p = fourRules(176, 144);
        p->enacode = 77;
        HCNTVANA_Calculate(p.get(), mode);
        EXPECT_EQ(p->enacode, mode == 1 ? 0xDu : 77u);
        EXPECT_EQ(p->rule_mask.data[20 * 176 + 20], 0u);
        EXPECT_EQ(p->rule[1].param.tripwire.twline[0].line.xs, 100);
    }
}

TEST(HcntvanaText, ModulesInOneProgramKeepTheirOwnDefaultTexts) {
    // An engine links the head-counting and calibration modules together.
    const std::string hcnt = HCNTVANA_GetParamString();
    const std::string clbr = CLBRVANA_GetParamString();
    EXPECT_NE(hcnt.find("<Module-QVAHCNT"), std::string::npos);
    EXPECT_EQ(hcnt.find("<Module-QVACLBR"), std::string::npos);
    EXPECT_NE(clbr.find("<Module-QVACLBR"), std::string::npos);
}

TEST(HcntvanaText, DefaultsSurviveWritingAndReading) {
    Hcnt p = defaults();
    const std::string first = packet(p.get());
    EXPECT_NE(first.find("<twlines>"), std::string::npos);
    Hcnt q = alloc();
    ASSERT_TRUE(parse(first, q.get()));
    EXPECT_EQ(packet(q.get()), first);
    EXPECT_EQ(std::memcmp(&q->advance, &p->advance, sizeof p->advance), 0);
}

TEST(HcntvanaText, RulesAndTheDefaultTripwireAreReadAsWritten) {
    Hcnt p = fourRules(352, 288);
    const std::string first = packet(p.get());
    Hcnt q = defaults();
    ASSERT_TRUE(parse(first, q.get()));
    ASSERT_EQ(q->rule_count, 3); // the type-8 rule has no element to read back
    EXPECT_EQ(q->rule[1].type, HCNTVANA_TYPE_TRIPWIRE);
    EXPECT_EQ(q->rule[1].param.tripwire.twline[0].line.ye, 250);
    EXPECT_EQ(q->rule[2].enable, 0u);
    // Without "tripwire" in defparam the four default lines are zeroed.
    q->defparam.tripwire.twline[2].angle = 5;
    const std::string noTripwire =
        "<VANA-Parameters><Module-QVAHCNT><Application><functions><defparam>"
        "</defparam></functions></Application></Module-QVAHCNT></VANA-Parameters>";
    ASSERT_TRUE(parse(noTripwire, q.get()));
    EXPECT_EQ(q->defparam.tripwire.twline[0].valid, 0);
    EXPECT_EQ(q->defparam.tripwire.twline[2].angle, 0);
    EXPECT_EQ(q->defparam.perimeter.region.count, 0); // from fourRules' record, which had none
}

TEST(HcntvanaText, PresentAdvancedGroupsMarkWhatTheyLeaveOut) {
    Hcnt p = defaults();
    const std::string text =
        "<VANA-Parameters><Module-QVAHCNT><Advance><enable value=\"1\"/><detector>"
        "<head_radius value=\"12\"/><hogmdl_path value=\"x.txt\"/></detector></Advance>"
        "</Module-QVAHCNT></VANA-Parameters>";
    ASSERT_TRUE(parse(text, p.get()));
    const HCNTVANA_DETECTOR &d = p->advance.detector;
    EXPECT_EQ(p->advance.enable, 1);
    EXPECT_EQ(d.head_radius, 12);
    EXPECT_STREQ(d.hogmdl_path, "x.txt");
    EXPECT_EQ(d.use_clbr, HCNTVANA_NOT_GIVEN);
    EXPECT_EQ(d.head_radevi, -1000000.0f);
    EXPECT_STREQ(d.c4mdl_path_lin, "ParamFile/HeadModel_Linear.txt"); // texts keep theirs
    EXPECT_EQ(p->advance.tracker.init_min_time, 500);
    EXPECT_EQ(p->advance.proc_interval, 100);
}

TEST(HcntvanaText, MalformedTextsFailAndLeaveTheRecord) {
    Hcnt p = defaults();
    const std::string good = packet(p.get());
    for (const std::string &text :
         {good.substr(0, good.size() - 20), vanatest::replaced(good, "QVAHCNT", "QVABGFG"),
          vanatest::replaced(good, "0x1000", "0x0100")}) {
        Hcnt before = defaults();
        EXPECT_FALSE(parse(text, p.get()));
        EXPECT_EQ(std::memcmp(p->rule, before->rule, sizeof p->rule), 0);
        EXPECT_EQ(std::memcmp(&p->advance, &before->advance, sizeof p->advance), 0);
    }
    const std::string path(400, 'p');
    ASSERT_TRUE(
        parse("<VANA-Parameters><Module-QVAHCNT><Advance><detector><c4mdl_path_ziz value=\"" +
                  path + "\"/></detector></Advance></Module-QVAHCNT></VANA-Parameters>",
              p.get()));
    EXPECT_EQ(std::string(p->advance.detector.c4mdl_path_ziz),
              path.substr(0, HCNTVANA_PATH_SIZE - 1));
    EXPECT_EQ(p->advance.detector.c4mdl_use_ziz, HCNTVANA_NOT_GIVEN);
}

TEST(HcntvanaRecord, CloneAndClearKeepHeaderDefaultsAndCount) {
    Hcnt src = fourRules(176, 144);
    HCNTVANA_Calculate(src.get(), 0);
    Hcnt dst = defaults(352, 288);
    HCNTVANA_Clone(src.get(), dst.get());
    EXPECT_EQ(dst->enacode, 1u);
    EXPECT_EQ(dst->rule_count, 1);
    EXPECT_EQ(dst->defparam.tripwire.twline[0].angle, 90);
    EXPECT_EQ(dst->rule[1].type, HCNTVANA_TYPE_TRIPWIRE);
    EXPECT_EQ(dst->rule_mask.data[20 * 176 + 20], 1u); // the smaller mask's pixels, as they lie
    EXPECT_EQ(dst->rule_mask.data[176 * 144], 0u);
    HCNTVANA_Clear(src.get());
    EXPECT_EQ(src->rule_count, 4);
    EXPECT_EQ(src->rule[0].type, 0);
    EXPECT_EQ(src->rule_mask.data[20 * 176 + 20], 0u);
    EXPECT_STREQ(HCNTVANA_GetInstObject()->name, "QVAHCNT");
}

} // namespace
