/*
 * Checks DTCAVANA_Calculate, which gathers the enabled rules into enacode and into the work mode
 * of the embedded detector, then paints rule_mask and rescales tripwires to the map size. Mode 0
 * does all of it, mode 1 stops before the mask and the lines, and mode 2 changes nothing. Each
 * test starts from empty(), adds rules, calculates and inspects the same record. Repeated calls on
 * one record are part of the contract.
 */
#include <climits>

#include <gtest/gtest.h>

#include "vana/dtca_records.h"

namespace {

using vanatest::addRule;
using vanatest::Dtca;

// A record without rules; max_static_time 60000.
Dtca empty(int32_t w = 352, int32_t h = 288) {
    Dtca p = vanatest::dtcaAlloc(w, h);
    // The scene size stays 352 by 288 whatever the map size, so a 176 by 144 map means that scene
    // coordinates are halved.
    p->dim_w = 352;
    p->dim_h = 288;
    p->tgtout.max_static_time = 60000;
    return p;
}

void objectRule(DTCAVANA_PARAM &p, int32_t type, int32_t sizeMin, int32_t sizeMax,
                int32_t timeMin) {
    DTCAVANA_RULE_PARAM &q = addRule(p, type);
    // The type decides which parameter block is filled. The objleft block has one field more at
    // its end than objremoved.
    if (type == DTCAVANA_TYPE_OBJLEFT)
        q.objleft = {{}, sizeMin, sizeMax, timeMin, 0};
    else
        q.objremoved = {{}, sizeMin, sizeMax, timeMin};
}

// The still time is the larger of max_static_time and the rule's time plus 8000. 5000 + 8000 stays
// under 60000, while 100000 + 8000 gives 108000.
TEST(DtcavanaWorkMode, MotionRulesSetTheLongestStillTime) {
    const struct {
        int32_t type, time;
        uint32_t enacode;
        int32_t still;
    } cases[] = {
        {DTCAVANA_TYPE_PERIMETER, 5000, 1, 60000},
        {DTCAVANA_TYPE_PERIMETER, 100000, 1, 108000},
        {DTCAVANA_TYPE_PERIMETER, -5, 1, 60000},
        {DTCAVANA_TYPE_PERIMETER, INT32_MAX, 1, INT32_MAX}, // saturated, not wrapped
        {DTCAVANA_TYPE_TRIPWIRE, 0, 4, 60000},
    };
    for (const auto &c : cases) {
        Dtca p = empty();
        addRule(*p, c.type).perimeter.time_min = c.time;
        ASSERT_EQ(DTCAVANA_Calculate(p.get(), 1), 0);
        EXPECT_EQ(p->enacode, c.enacode);
        EXPECT_EQ(p->bgfg.work_mode.det_motion, static_cast<int32_t>(c.enacode));
        EXPECT_EQ(p->bgfg.work_mode.Tstatic_max_m, c.still) << c.time;
        // Without object rules, the static side of the work mode stays at 0.
        EXPECT_EQ(p->bgfg.work_mode.det_static_l + p->bgfg.work_mode.Tstatic_max_s, 0);
    }
    Dtca p = empty();
    p->tgtout.max_static_time = 0;
    addRule(*p, DTCAVANA_TYPE_TRIPWIRE);
    DTCAVANA_Calculate(p.get(), 1);
    // With no floor from max_static_time and no time in the rule, the added 8000 is all that
    // remains.
    EXPECT_EQ(p->bgfg.work_mode.Tstatic_max_m, 8000);
}

TEST(DtcavanaWorkMode, LoiterAndSlipUpTogether) {
    Dtca p = empty();
    addRule(*p, DTCAVANA_TYPE_LOITER).loiter.time_min = 70000;
    addRule(*p, DTCAVANA_TYPE_SLIPUP).slipup.time_dura = 90000;
    // This rule is disabled, so neither its bit nor its 500000 may appear. The result comes from
    // the larger of the other two times, 90000 + 8000.
    addRule(*p, DTCAVANA_TYPE_MLOITER, false).mloiter.time_min = 500000;
    DTCAVANA_Calculate(p.get(), 0);
    EXPECT_EQ(p->enacode, 0x50u);
    EXPECT_EQ(p->bgfg.work_mode.Tstatic_max_m, 98000);
}

// The largest size_max is raised by a fifth and the smallest size_min lowered by a fifth: 20000
// gives 24000 and 50 gives 40. Times and maximum sizes below 0 count as 0, but a negative minimum
// is kept, so -50 gives -40. A minimum of 2000000 yields 800000, which is four fifths of 1000000.
// The greatest int32_t saturates instead of wrapping.
TEST(DtcavanaWorkMode, ObjectRulesSetTheStaticLimits) {
    struct Object {
        int32_t type, sizeMin, sizeMax, timeMin;
    };
    const struct {
        std::vector<Object> rules;
        int32_t left, removed, time, areaMax, areaMin;
    } cases[] = {
        {{{DTCAVANA_TYPE_OBJLEFT, 100, 10000, 5000}}, 0x100, 0, 5000, 12000, 80},
        {{{DTCAVANA_TYPE_OBJLEFT, 100, 10000, 5000}, {DTCAVANA_TYPE_OBJREMOVED, 50, 20000, 3000}},
         0x100,
         0x200,
         5000,
         24000,
         40},
        {{{DTCAVANA_TYPE_OBJREMOVED, 2000000, -7, -3}}, 0, 0x200, 0, 0, 800000},
        {{{DTCAVANA_TYPE_OBJREMOVED, -50, -7, -3}}, 0, 0x200, 0, 0, -40},
        {{{DTCAVANA_TYPE_OBJREMOVED, INT32_MIN, INT32_MAX, 1}},
         0,
         0x200,
         1,
         INT32_MAX,
         -1717986918},
    };
    for (const auto &c : cases) {
        Dtca p = empty();
        for (const Object &o : c.rules) objectRule(*p, o.type, o.sizeMin, o.sizeMax, o.timeMin);
        DTCAVANA_Calculate(p.get(), 1);
        const BGFGVANA_WORKMODE &w = p->bgfg.work_mode;
        EXPECT_EQ(w.det_motion, 0);
        // The 60000 of max_static_time has no effect unless a motion rule is enabled.
        EXPECT_EQ(w.Tstatic_max_m, 0);
        EXPECT_EQ(w.det_static_l, c.left);
        EXPECT_EQ(w.det_static_r, c.removed);
        EXPECT_EQ(w.Tstatic_max_s, c.time);
        EXPECT_EQ(w.fback_carea_max, c.areaMax);
        EXPECT_EQ(w.fback_carea_min, c.areaMin);
    }
}

TEST(DtcavanaWorkMode, OtherBitsAndTheAdvancedSwitches) {
    Dtca p = empty();
    // Type 2 shows up in enacode but does not count as motion, so det_motion stays 0.
    addRule(*p, 2);
    p->advance.enable = 1;
    p->advance.proc_interval = 80;
    p->bgfg.enacode = 9;
    DTCAVANA_Calculate(p.get(), 1);
    EXPECT_EQ(p->enacode, 2u);
    EXPECT_EQ(p->bgfg.work_mode.det_motion, 0);
    EXPECT_EQ(p->bgfg.advance.enable, 1);
    EXPECT_EQ(p->bgfg.advance.proc_interval, 80);
    EXPECT_EQ(p->bgfg.enacode, 0u);
    // Disabling the only rule means that any recalculation would clear enacode, so unchanged bytes
    // prove that mode 2 did not run one. The snapshot covers the record itself, not the pixels its
    // maps point to.
    p->rule[0].enable = 0;
    const std::vector<uint8_t> before(reinterpret_cast<uint8_t *>(p.get()),
                                      reinterpret_cast<uint8_t *>(p.get() + 1));
    EXPECT_EQ(DTCAVANA_Calculate(p.get(), 2), 0);
    EXPECT_EQ(std::memcmp(p.get(), before.data(), before.size()), 0); // mode 2 changes nothing
}

TEST(DtcavanaMask, PaintsEveryZoneRuleWithItsBit) {
    Dtca p = empty(176, 144);
    addRule(*p, DTCAVANA_TYPE_PERIMETER).perimeter.region = {4,
                                                             {{0, 0}, {99, 0}, {99, 99}, {0, 99}}};
    addRule(*p, DTCAVANA_TYPE_TRIPWIRE);
    // The third rule gets bit 4 from its place in the list, 1 << 2, and not from its type. The
    // tripwire before it paints nothing but still takes up a place.
    addRule(*p, DTCAVANA_TYPE_OBJLEFT, false).objleft.region = {
        4, {{50, 50}, {199, 50}, {199, 199}, {50, 199}}};
    DTCAVANA_Calculate(p.get(), 0);
    // Perimeter 1 and tripwire 4. The disabled rule is left out here, although its region is
    // painted.
    EXPECT_EQ(p->enacode, 5u);
    const uint32_t *mask = p->rule_mask.data;
    EXPECT_EQ(mask[10 * 176 + 10], 1u);      // scene (20, 20)
    EXPECT_EQ(mask[40 * 176 + 40], 1u | 4u); // scene (80, 80): both, the disabled rule too
    EXPECT_EQ(mask[90 * 176 + 90], 4u);
    EXPECT_EQ(mask[120 * 176 + 120], 0u);
}

TEST(DtcavanaMask, LinesRescaleOnceFromTheirSceneCoordinates) {
    Dtca p = empty(176, 144);
    DTCAVANA_TRIPWIRE &t = addRule(*p, DTCAVANA_TYPE_TRIPWIRE).tripwire;
    t.Twline[0] = {1, 0, 90, {100, 200, 300, 250}};
    t.Twline[1] = {0, 0, 90, {100, 200, 300, 250}};
    DTCAVANA_MTRIPWIRE &m = addRule(*p, DTCAVANA_TYPE_MTRIPWIRE).mtripwire;
    m.Twline[0] = {1, 5000, 90, 90, {10, 20, 30, 40}, {100, 200, 300, 250}};
    // The second pass must find the lines already rescaled: 100 becomes 50 once and must not
    // become 25.
    for (int pass = 0; pass < 2; ++pass) {
        DTCAVANA_Calculate(p.get(), 0);
        const QCV_LINE &l = p->rule[0].param.tripwire.Twline[0].line;
        EXPECT_EQ(l.xs, 50);
        EXPECT_EQ(l.ys, 100);
        EXPECT_EQ(l.xe, 150);
        EXPECT_EQ(l.ye, 125);
        EXPECT_EQ(p->rule[0].param.tripwire.Twline[1].line.xs, 100); // not valid: as drawn
        // Both lines of a double tripwire are rescaled: 40 becomes 20 in the first and 300 becomes
        // 150 in the second.
        EXPECT_EQ(p->rule[1].param.mtripwire.Twline[0].line1.ye, 20);
        EXPECT_EQ(p->rule[1].param.mtripwire.Twline[0].line2.xe, 150);
    }
    // The scene text keeps the coordinates drawn on the scene.
    const std::string text = vanatest::dtcaPacket(p.get());
    EXPECT_NE(text.find("xs=\"100\" ys=\"200\" xe=\"300\" ye=\"250\""), std::string::npos);
    EXPECT_EQ(text.find("xs=\"50\" ys=\"100\""), std::string::npos);
    // A line set after the rescale is taken as scene coordinates.
    p->rule[0].param.tripwire.Twline[0].line = {200, 100, 300, 100};
    DTCAVANA_Calculate(p.get(), 0);
    EXPECT_EQ(p->rule[0].param.tripwire.Twline[0].line.xs, 100);
    EXPECT_EQ(p->rule[0].param.tripwire.Twline[0].line.ys, 50);
}

TEST(DtcavanaMask, ModeOneLeavesMaskAndLines) {
    Dtca p = empty(176, 144);
    addRule(*p, DTCAVANA_TYPE_PERIMETER).perimeter.region = {
        4, {{0, 0}, {351, 0}, {351, 287}, {0, 287}}};
    addRule(*p, DTCAVANA_TYPE_TRIPWIRE).tripwire.Twline[0] = {1, 0, 90, {100, 200, 300, 250}};
    DTCAVANA_Calculate(p.get(), 1);
    // The region covers the whole scene, so any painting would have set this pixel.
    EXPECT_EQ(p->rule_mask.data[0], 0u);
    EXPECT_EQ(p->rule[1].param.tripwire.Twline[0].line.xs, 100);
}

} // namespace
