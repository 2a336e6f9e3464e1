/*
 * Takes the QVABGFG parameter record through defaults, scene text, cloning, clearing and its
 * operations table. The text tests write a record out with packet() or build a scene by hand,
 * change the string, parse it and look at which fields moved. In a record that holds the defaults,
 * a value missing from the text stays as it was, unless its advanced group is present; then it
 * reads as BGFGVANA_NOT_GIVEN. A text that is refused must leave the record byte for byte
 * unchanged.
 */
#include "bgfgvana.h"

#include <gtest/gtest.h>

#include "vana/scene_text.h"

namespace {

using vanatest::TextSlot;
using Bgfg = vanatest::Record<BGFGVANA_PARAM, BGFGVANA_Free>;

Bgfg alloc() { return Bgfg(BGFGVANA_Alloc(352, 288, nullptr)); }

Bgfg defaults() {
    Bgfg p = alloc();
    // The built-in scene is itself text: GetParamString supplies it and Default fills the record
    // from it, returning nonzero on success.
    EXPECT_NE(BGFGVANA_Default(BGFGVANA_GetParamString(), p.get(), nullptr), 0);
    return p;
}

std::string packet(BGFGVANA_PARAM *p) {
    TextSlot text;
    EXPECT_NE(BGFGVANA_PacketString(p, text.get(), nullptr), 0);
    return text.str();
}

// The detector values of the built-in scene, in record order.
constexpr int32_t kDetectorDefaults[] = {
    1,    2,  6, 4, 0, 2, 8,  0,  0,  0,    4000, 8000, 60000, 15000, 60000, 3000, 80, 60, 0,  0, 3,
    2000, 90, 2, 6, 0, 0, 95, 1,  1,  3000, 30,   6,    6,     1,     1,     0,    8,  8,  4,  3, 8,
    1,    10, 8, 3, 1, 1, 0,  3,  0,  100,  1,    1,    0,     1,     0,     1,    1,  1,  1,  1, 0,
    1,    1,  0, 0, 1, 0, 0,  40, 60, 115,  115,  40,   180,   1,     0,     0,    1,  80, 25,
};
// The test below copies the detector as 82 plain int32_t values. A field added to or removed from
// the record stops the build here until the table follows.
static_assert(sizeof kDetectorDefaults == sizeof(BGFGVANA_DETECTOR));

TEST(BgfgvanaDefaults, FillTheBuiltInScene) {
    Bgfg p = defaults();
    EXPECT_EQ(p->enacode, 0u);
    EXPECT_EQ(p->dim_w, 352);
    EXPECT_EQ(p->dim_h, 288);
    EXPECT_STREQ(p->name, "vana01");
    const BGFGVANA_WORKMODE &w = p->work_mode;
    EXPECT_EQ(w.det_motion, 1);
    EXPECT_EQ(
        w.det_static_l + w.det_static_r + w.Tstatic_max_s + w.fback_carea_max + w.fback_carea_min,
        0);
    EXPECT_EQ(w.Tstatic_max_m, 60000);
    EXPECT_EQ(p->image_stable.enable, 0);
    EXPECT_EQ(p->video_except.enable, 1);
    EXPECT_EQ(p->advance.enable, 0);
    // The advanced values are filled although the group is switched off. Later tests use this 120
    // as the sign of a field that no parse has touched.
    EXPECT_EQ(p->advance.proc_interval, 120);
    int32_t detector[82];
    std::memcpy(detector, &p->advance.detector, sizeof detector);
    for (size_t i = 0; i < 82; ++i)
        EXPECT_EQ(detector[i], kDetectorDefaults[i]) << "detector value " << i;
}

TEST(BgfgvanaText, DefaultsSurviveWritingAndReading) {
    Bgfg p = defaults();
    const std::string first = packet(p.get());
    EXPECT_NE(first.find("<Module-QVABGFG"), std::string::npos);
    // The target is a bare allocation, not a copy of the defaults, so a value lost in writing or
    // reading shows up as a difference in the bytes.
    Bgfg q = alloc();
    TextSlot text(first);
    ASSERT_NE(BGFGVANA_ParseString(text.get(), q.get(), nullptr), 0);
    EXPECT_TRUE(vanatest::sameBytes(*p, *q));
    EXPECT_EQ(packet(q.get()), first);
}

TEST(BgfgvanaText, AdvanceWithoutDetectorKeepsTheDetectorValues) {
    Bgfg p = defaults();
    p->advance.detector.theta_Imax = 77;
    // Renaming the element hides the detector from the parser. The text carries 77 and the record
    // is then set to 99, so the result tells the cases apart: 77 would mean the group was still
    // read, BGFGVANA_NOT_GIVEN that it was wiped, and 99 that it was left alone.
    TextSlot text(vanatest::renamed(packet(p.get()), "detector", "detector_off"));
    p->advance.detector.theta_Imax = 99;
    ASSERT_NE(BGFGVANA_ParseString(text.get(), p.get(), nullptr), 0);
    EXPECT_EQ(p->advance.detector.theta_Imax, 99);
    EXPECT_EQ(p->advance.proc_interval, 120);
}

TEST(BgfgvanaText, ValuesMissingFromAPresentDetectorReadAsNotGiven) {
    Bgfg p = defaults();
    // The detector group is present with a single value, so theta_Imin and circonf_rat lose their
    // defaults, while proc_interval belongs to an absent group and keeps its own.
    const std::string text =
        "<VANA-Parameters><Module-QVABGFG><Application><dim_w value=\"704\"/></Application>"
        "<Advance><enable value=\"1\"/><detector><theta_Imax value=\"9\"/></detector>"
        "</Advance></Module-QVABGFG></VANA-Parameters>";
    TextSlot slot(text);
    ASSERT_NE(BGFGVANA_ParseString(slot.get(), p.get(), nullptr), 0);
    EXPECT_EQ(p->dim_w, 704);
    EXPECT_EQ(p->dim_h, 288); // absent outside the advanced groups: as it was
    EXPECT_EQ(p->advance.enable, 1);
    EXPECT_EQ(p->advance.detector.theta_Imax, 9);
    EXPECT_EQ(p->advance.detector.theta_Imin, BGFGVANA_NOT_GIVEN);
    EXPECT_EQ(p->advance.detector.circonf_rat, BGFGVANA_NOT_GIVEN);
    EXPECT_EQ(p->advance.proc_interval, 120); // no "system" group
}

TEST(BgfgvanaText, MalformedTextsFailAndLeaveTheRecord) {
    Bgfg p = defaults();
    const std::string good = packet(p.get());
    // In order: a text cut in half, another module's name, a version other than the module's
    // 0x1000, an empty text and one that is no XML.
    const std::string cases[] = {
        good.substr(0, good.size() / 2),
        vanatest::replaced(good, "Module-QVABGFG", "Module-QVADTCA"),
        vanatest::replaced(good, "version=\"0x1000\"", "version=\"0x2000\""),
        "",
        "not xml at all",
    };
    for (const std::string &text : cases) {
        // p is shared by all passes while before is built anew, so a change made by any refused
        // text would also fail the passes after it.
        Bgfg before = defaults();
        TextSlot slot(text);
        EXPECT_EQ(BGFGVANA_ParseString(slot.get(), p.get(), nullptr), 0) << text.size();
        EXPECT_TRUE(vanatest::sameBytes(*p, *before));
        EXPECT_EQ(BGFGVANA_CheckValid(slot.get(), nullptr), 0);
    }
    // The unaltered text is accepted at the end, which shows that the refusals came from the
    // alterations and left the record usable.
    TextSlot slot(good);
    EXPECT_NE(BGFGVANA_CheckValid(slot.get(), nullptr), 0);
    EXPECT_NE(BGFGVANA_ParseString(slot.get(), p.get(), nullptr), 0);
}

TEST(BgfgvanaText, LongNamesAndHugeNumbersStayInTheirFields) {
    Bgfg p = defaults();
    const std::string name(100, 'n');
    const std::string text =
        "<VANA-Parameters><Module-QVABGFG><Application><name value=\"" + name +
        "\"/><dim_w value=\"99999999999999\"/></Application></Module-QVABGFG></VANA-Parameters>";
    TextSlot slot(text);
    ASSERT_NE(BGFGVANA_ParseString(slot.get(), p.get(), nullptr), 0);
    // The 100 characters are cut to leave room for the terminating zero. The number has 14 digits,
    // far above the int32_t maximum of 2147483647, and is dropped instead of clamped.
    EXPECT_EQ(std::string(p->name), name.substr(0, BGFGVANA_NAME_SIZE - 1));
    EXPECT_EQ(p->dim_w, 352); // out of range: left as it was
    EXPECT_EQ(p->work_mode.det_motion, 1);
    // The closing quote is part of the search: without it a name written out too long would match
    // as well.
    EXPECT_NE(packet(p.get()).find(name.substr(0, BGFGVANA_NAME_SIZE - 1) + "\""),
              std::string::npos);
}

TEST(BgfgvanaRecord, CloneAndClearKeepTheHeaderWords) {
    Bgfg src = defaults();
    src->enacode = 5;
    Bgfg dst = alloc();
    dst->dim_w = 176;
    // Clone copies the contents but not enacode, dim_w or dim_h: the 5 does not arrive, 176 stays,
    // and dim_h keeps the 0 that allocation left despite the 288 passed to it. Clear spares
    // enacode and dim_w in the same way and zeroes the name and the settings checked below.
    BGFGVANA_Clone(src.get(), dst.get());
    EXPECT_EQ(dst->enacode, 0u);
    EXPECT_EQ(dst->dim_w, 176);
    EXPECT_EQ(dst->dim_h, 0);
    EXPECT_STREQ(dst->name, "vana01");
    EXPECT_EQ(dst->advance.detector.supfglt_real_gbratio, 180);
    BGFGVANA_Clear(src.get());
    EXPECT_EQ(src->enacode, 5u);
    EXPECT_EQ(src->dim_w, 352);
    EXPECT_EQ(src->name[0], '\0');
    EXPECT_EQ(src->video_except.enable, 0);
    EXPECT_EQ(src->advance.detector.do_smooth, 0);
    EXPECT_EQ(BGFGVANA_Calculate(dst.get(), 7), 0);
}

TEST(BgfgvanaObject, CarriesTheModuleOperations) {
    const ivana_obj *obj = BGFGVANA_GetInstObject();
    ASSERT_EQ(obj, &ivana_obj_bgfg);
    EXPECT_STREQ(obj->name, "QVABGFG");
    EXPECT_EQ(obj->GetVersion(), 0x1000u);
    // Sizes of 0 still yield a record that can take the defaults, as the size arguments are not
    // what fills dim_w and dim_h.
    void *record = obj->Alloc(0, 0, nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(obj->Default(BGFGVANA_GetParamString(), record, nullptr), 0);
    auto *p = static_cast<BGFGVANA_PARAM *>(record);
    p->enacode = 3;
    // Calculate overwrites enacode, so the 3 is gone, and leaves the detector values alone. It
    // returns 0 here, unlike Default and ParseString, where 0 means failure.
    EXPECT_EQ(obj->Calculate(record, 0), 0);
    EXPECT_EQ(p->enacode, 0u);
    EXPECT_EQ(p->advance.detector.vote_ratio, 80);
    obj->Free(record, nullptr);
}

} // namespace
