/*
 * Checks the scene text of the rule module, which carries a second module's text, QVABGFG, for the
 * detector embedded in the record. Defaults, round trips, partial texts and damaged texts are each
 * parsed into a DTCAVANA_PARAM and compared by field, by byte or by the text written back. Much of
 * it settles what happens to a value the text leaves out: some keep their content, while others
 * become DTCAVANA_NOT_GIVEN. The remaining tests cover cloning, clearing and the built-in text.
 */
#include <gtest/gtest.h>

#include "vana/dtca_records.h"

namespace {

using vanatest::Dtca;
using vanatest::dtcaDefaults;
using vanatest::dtcaPacket;
using vanatest::dtcaParse;

// The empty detector module at the end is required, since a text without one is refused. The rule
// module needs neither a version nor an Advance part.
std::string sceneWithFuncs(const std::string &funcs) {
    return "<VANA-Parameters><Module-QVADTCA><Application><functions><funcs>" + funcs +
           "</funcs></functions></Application></Module-QVADTCA><Module-QVABGFG/></VANA-Parameters>";
}

TEST(DtcavanaDefaults, FillTheBuiltInScene) {
    Dtca p = dtcaDefaults();
    EXPECT_EQ(p->enacode, 1u);
    EXPECT_EQ(p->dim_w, 352);
    EXPECT_STREQ(p->name, "vana01");
    EXPECT_EQ(p->tgttype.human_size_max, 60000);
    EXPECT_EQ(p->tgttype.vehicle_size_max, 160000);
    EXPECT_EQ(p->tgtout.max_static_time, 60000);
    const DTCAVANA_DEFPARAM &d = p->defparam;
    EXPECT_EQ(d.perimeter.region.count, 4);
    EXPECT_EQ(d.perimeter.size_max, 100000);
    EXPECT_EQ(d.perimeter.velocity_range.maximum, -1);
    EXPECT_EQ(d.perimeter.accel_range.th_val, 300);
    EXPECT_EQ(d.tripwire.Twline[0].valid, 1);
    // Lines that are not valid still carry an angle and coordinates, and these have to be read
    // like those of a valid line.
    EXPECT_EQ(d.tripwire.Twline[7].valid, 0);
    EXPECT_EQ(d.tripwire.Twline[7].angle, 225);
    EXPECT_EQ(d.tripwire.Twline[7].line.ye, 103);
    EXPECT_EQ(d.mtripwire.Twline[0].valid, 1);
    EXPECT_EQ(d.mtripwire.Twline[3].valid, 0);
    EXPECT_EQ(d.mtripwire.Twline[3].time_max, 5000);
    EXPECT_EQ(d.mtripwire.Twline[3].line1.ys, 262);
    EXPECT_EQ(d.mtripwire.Twline[3].line2.ys, 232);
    EXPECT_EQ(d.loiter.analysis_path, 1);
    EXPECT_EQ(d.mloiter.tgtnum_interval.forbidden, 1);
    EXPECT_EQ(d.mloiter.tgtnum_interval.minimum, 2);
    EXPECT_EQ(d.slipup.height_ratio, 100);
    EXPECT_EQ(d.objleft.size_min, 100);
    EXPECT_EQ(d.objremoved.time_min, 5000);
    ASSERT_EQ(p->rule_count, 1);
    EXPECT_STREQ(p->rule[0].name, "func01");
    EXPECT_EQ(p->rule[0].level, 3u);
    EXPECT_EQ(p->rule[0].type, DTCAVANA_TYPE_PERIMETER);
    EXPECT_EQ(p->rule[0].param.perimeter.mode, 1);
    const DTCAVANA_ADVANCE &a = p->advance;
    EXPECT_EQ(a.proc_interval, 120);
    EXPECT_FLOAT_EQ(a.tracker.min_match_coef_low, 0.6f);
    EXPECT_FLOAT_EQ(a.tracker.min_match_coef_high, 0.8f);
    EXPECT_EQ(a.tracker.stable_occlusion_time, 3000);
    EXPECT_EQ(a.classifier.inair_process, 0);
    EXPECT_FLOAT_EQ(a.analyst.shift2path_raito, 0.4f);
    EXPECT_EQ(a.analyst.init_event_life, 1000);
    EXPECT_EQ(a.camera.tgt_height_min, 150);
    EXPECT_EQ(a.camera.view_dis_max, 1000);
    // The embedded detector scene.
    EXPECT_EQ(p->bgfg.advance.detector.ve_th_except_time, 4000);
    // The built-in text has no element for this value, so it is marked as not given instead of
    // reading as 0.
    EXPECT_EQ(p->bgfg.advance.detector.fast_init_bgm, DTCAVANA_NOT_GIVEN);
    EXPECT_EQ(p->bgfg.advance.detector.Twork_add, 8000);
    EXPECT_EQ(p->bgfg.video_except.enable, 1);
}

TEST(DtcavanaText, DefaultsSurviveWritingAndReading) {
    Dtca p = dtcaDefaults();
    const std::string first = dtcaPacket(p.get());
    EXPECT_NE(first.find("<Module-QVABGFG"), std::string::npos);
    Dtca q = vanatest::dtcaAlloc();
    ASSERT_TRUE(dtcaParse(first, q.get()));
    EXPECT_EQ(dtcaPacket(q.get()), first);
    // A byte comparison reaches every field of the detector block, and the next one covers the
    // unused rules too.
    EXPECT_EQ(std::memcmp(&q->bgfg, &p->bgfg, sizeof p->bgfg), 0);
    EXPECT_EQ(std::memcmp(q->rule, p->rule, sizeof p->rule), 0);
}

TEST(DtcavanaText, EveryRuleTypeComesBack) {
    Dtca p = dtcaDefaults();
    // Rule types are single bits; these are the eight that have a parameter block of their own in
    // this test.
    const int32_t types[] = {1, 4, 8, 16, 32, 64, 256, 512};
    p->rule_count = 8;
    for (int i = 0; i < 8; ++i) {
        p->rule[i] = p->rule[0];
        p->rule[i].type = types[i];
        // Fills the parameters with raw bytes from the start of defparam, whatever the rule's
        // type. This needs defparam to be at least as large as one rule's param.
        std::memcpy(&p->rule[i].param, &p->defparam,
                    sizeof p->rule[i].param); // a block's worth of values
    }
    // The two tripwire rules get their matching default block in place of the raw bytes, and then
    // one changed line each, near the end of their arrays, to show that later entries are carried
    // too.
    p->rule[1].param.tripwire = p->defparam.tripwire;
    p->rule[1].param.tripwire.Twline[5] = {1, 1, 45, {1, 2, 3, 4}};
    p->rule[2].param.mtripwire = p->defparam.mtripwire;
    p->rule[2].param.mtripwire.Twline[3].line2 = {5, 6, 7, 8};
    p->rule[6].param.objleft.type_constrain = 3;
    const std::string first = dtcaPacket(p.get());
    Dtca q = vanatest::dtcaAlloc();
    ASSERT_TRUE(dtcaParse(first, q.get()));
    ASSERT_EQ(q->rule_count, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(q->rule[i].type, types[i]);
    EXPECT_EQ(q->rule[1].param.tripwire.Twline[5].angle, 45);
    EXPECT_EQ(q->rule[1].param.tripwire.Twline[5].line.ye, 4);
    EXPECT_EQ(q->rule[2].param.mtripwire.Twline[3].line2.xe, 7);
    EXPECT_EQ(q->rule[6].param.objleft.type_constrain, 3);
    // Compares texts rather than bytes, because the text holds only the fields of each rule's own
    // type and the rest of param need not match.
    EXPECT_EQ(dtcaPacket(q.get()), first);
}

TEST(DtcavanaText, FuncsWithoutATypeDoNotCountAndTheThirtyThirdIsNotRead) {
    // This func has no parameter block, and the block is what gives a rule its type. It is skipped
    // without using up a place, so r0 lands in rule[0].
    std::string funcs = "<func><name value=\"none\"/></func>";
    for (int i = 0; i < 33; ++i)
        funcs += "<func><name value=\"r" + std::to_string(i) + "\"/><loiter><time_min value=\"" +
                 std::to_string(i) + "\"/></loiter></func>";
    Dtca p = dtcaDefaults();
    ASSERT_TRUE(dtcaParse(sceneWithFuncs(funcs), p.get()));
    // Of the 33 typed rules the last is dropped without failing the parse, leaving r31 in the
    // final place.
    ASSERT_EQ(p->rule_count, 32);
    EXPECT_STREQ(p->rule[0].name, "r0");
    EXPECT_EQ(p->rule[0].type, DTCAVANA_TYPE_LOITER);
    EXPECT_EQ(p->rule[31].param.loiter.time_min, 31);
    EXPECT_EQ(p->dim_w, 352); // not in the text: as it was
}

TEST(DtcavanaText, TwlinesBeyondThoseGivenKeepTheirContent) {
    Dtca p = dtcaDefaults();
    // A value differing from the default tells a line that was left alone from one reset to its
    // default.
    p->defparam.tripwire.Twline[3].angle = 33;
    const std::string text =
        "<VANA-Parameters><Module-QVADTCA><Application><functions><defparam><tripwire>"
        "<Twlines><Twline><angle value=\"10\"/></Twline><Twline><angle value=\"20\"/></Twline>"
        "</Twlines></tripwire></defparam></functions></Application><Advance><camera>"
        "<cam_height value=\"300\"/></camera></Advance></Module-QVADTCA><Module-QVABGFG/>"
        "</VANA-Parameters>";
    ASSERT_TRUE(dtcaParse(text, p.get()));
    EXPECT_EQ(p->defparam.tripwire.Twline[0].angle, 10);
    EXPECT_EQ(p->defparam.tripwire.Twline[1].angle, 20);
    EXPECT_EQ(p->defparam.tripwire.Twline[3].angle, 33);
    EXPECT_EQ(p->defparam.perimeter.size_max, 100000); // block absent: unchanged
    // The rule count does not follow the same habit: a text without funcs sets it to 0 instead of
    // keeping the default rule.
    EXPECT_EQ(p->rule_count, 0);
    // A present advanced group: what it leaves out is not given; absent groups stay.
    EXPECT_EQ(p->advance.camera.cam_height, 300);
    EXPECT_EQ(p->advance.camera.cam_fov_vert, DTCAVANA_NOT_GIVEN);
    EXPECT_EQ(p->advance.tracker.init_min_frmcnt, 4);
    EXPECT_FLOAT_EQ(p->advance.analyst.shift2path_raito, 0.4f);
}

TEST(DtcavanaText, MalformedTextsFailAndLeaveTheRecord) {
    Dtca p = dtcaDefaults();
    const std::string good = dtcaPacket(p.get());
    const std::string withoutDetector =
        good.substr(0, good.find("<Module-QVABGFG")) + "</VANA-Parameters>";
    // The damage is a text cut to a third, a missing detector module, and a version with a stray
    // character after its digits. 4096 equals 0x1000, so it is the trailing x that has to cause
    // the refusal.
    for (const std::string &text :
         {good.substr(0, good.size() / 3), withoutDetector,
          vanatest::replaced(good, "version=\"0x1000\"", "version=\"4096x\"")}) {
        // A fresh set of defaults serves as the reference, since the record under test started
        // from the same text.
        Dtca before = dtcaDefaults();
        EXPECT_FALSE(dtcaParse(text, p.get()));
        EXPECT_EQ(std::memcmp(p->rule, before->rule, sizeof p->rule), 0);
        EXPECT_TRUE(vanatest::sameBytes(p->bgfg, before->bgfg));
    }
    vanatest::TextSlot truncated(good.substr(0, good.size() / 3));
    // CheckValid judges a text without needing a record to fill.
    EXPECT_EQ(DTCAVANA_CheckValid(truncated.get(), nullptr), 0);
    vanatest::TextSlot slot(good);
    EXPECT_NE(DTCAVANA_CheckValid(slot.get(), nullptr), 0);
    EXPECT_TRUE(dtcaParse(good, p.get()));
}

TEST(DtcavanaRecord, CloneAndClearKeepHeaderDefaultsAndCount) {
    Dtca src = dtcaDefaults();
    DTCAVANA_Calculate(src.get(), 0);
    Dtca dst = vanatest::dtcaAlloc(176, 144);
    // A marker unlike the default value: it must still be there after the clone, because defparam
    // is not copied.
    dst->defparam.loiter.time_min = 1;
    DTCAVANA_Clone(src.get(), dst.get());
    EXPECT_EQ(dst->enacode, 0u);
    // The new record has no scene size of its own and does not take one from the source; the same
    // goes for the rule count, although the rule contents arrive.
    EXPECT_EQ(dst->dim_w, 0);
    EXPECT_EQ(dst->rule_count, 0);
    EXPECT_EQ(dst->defparam.loiter.time_min, 1);
    EXPECT_STREQ(dst->rule[0].name, "func01");
    EXPECT_EQ(dst->tgttype.human_size_min, 1000);
    EXPECT_EQ(dst->bgfg.advance.detector.ve_th_except_time, 4000);
    EXPECT_EQ(dst->rule_mask.data[176 * 144 - 1], 1u); // the smaller mask's worth of pixels
    EXPECT_EQ(dst->rule_mask.width, 176);
    DTCAVANA_Clear(src.get());
    // Clearing keeps the count, the size and defparam, while the rules themselves go back to type
    // 0.
    EXPECT_EQ(src->rule_count, 1);
    EXPECT_EQ(src->dim_w, 352);
    EXPECT_EQ(src->defparam.objleft.size_min, 100);
    EXPECT_EQ(src->rule[0].type, 0);
    EXPECT_EQ(src->advance.proc_interval, 0);
    EXPECT_EQ(src->rule_mask.data[0], 0u);
    // The pixels are zeroed in place and the buffer stays attached to the record.
    EXPECT_NE(src->rule_mask.data, nullptr);
}

TEST(DtcavanaObject, NamesTheEmbeddedDetector) {
    EXPECT_STREQ(DTCAVANA_GetInstObject()->name, "QVADTCA");
    EXPECT_EQ(DTCAVANA_GetInstObject(), &ivana_obj_dtca);
    const std::string text = DTCAVANA_GetParamString();
    EXPECT_LT(text.find("<Module-QVADTCA"), text.find("<Module-QVABGFG"));
    // The built-in text carries one analyst value that the module does not keep.
    const size_t legacy = text.find("<abnmlvel_use_mtrend value=\"1\"");
    EXPECT_LT(text.find("<perimeter_intrusion_ratio"), legacy);
    // A missing element would give npos, the largest position, and fail this comparison, so the
    // two checks prove presence as well as order.
    EXPECT_LT(legacy, text.find("<tripwire_use_mtrend"));
    Dtca p = dtcaDefaults();
    // Parsing drops the value, so text written from the record no longer contains it.
    EXPECT_EQ(dtcaPacket(p.get()).find("abnmlvel_use_mtrend"), std::string::npos);
    // The embedded detector's defaults leave the fast start out; the
    // detector's own text has it.
    const std::string detector = text.substr(text.find("<Module-QVABGFG"));
    EXPECT_EQ(detector.find("fast_init_bgm"), std::string::npos);
    EXPECT_NE(detector.find("<ve_th_except_time value=\"4000\""), std::string::npos);
    EXPECT_NE(std::string(BGFGVANA_GetParamString()).find("<fast_init_bgm value=\"0\""),
              std::string::npos);
}

} // namespace
