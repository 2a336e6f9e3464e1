/*
 * Checks how a calibration record travels between its struct and its XML text, in memory or in a
 * file, and what cloning and clearing preserve. packet() writes a record out and parse() reads one
 * in; most round trips compare the bytes of chosen parts and then compare the text written a
 * second time. Short hand-written scenes from sceneWithZone() cover absent, surplus and oddly
 * named elements. Parsing overwrites only what the text gives, so some tests reuse one record on
 * purpose and depend on the order of their parses.
 */
#include <gtest/gtest.h>

#include "qcvcore/temp_dir.h"
#include "vana/clbr_records.h"

namespace {

using vanatest::Clbr;
using vanatest::clbrAlloc;
using vanatest::TextSlot;

std::string packet(CLBRVANA_PARAM *p) {
    TextSlot text;
    EXPECT_NE(CLBRVANA_PacketString(p, text.get(), nullptr), 0);
    return text.str();
}

bool parse(const std::string &text, CLBRVANA_PARAM *p) {
    // The text goes through a TextSlot, so the caller's string itself is not handed to the parser.
    TextSlot slot(text);
    return CLBRVANA_ParseString(slot.get(), p, nullptr) != 0;
}

Clbr defaults() {
    Clbr p = clbrAlloc();
    EXPECT_NE(CLBRVANA_Default(CLBRVANA_GetParamString(), p.get(), nullptr), 0);
    return p;
}

// Wraps one or more zone elements in the least text the parser accepts: no version, no scene size
// and an empty Advance.
std::string sceneWithZone(const std::string &zone) {
    return "<VANA-Parameters><Module-QVACLBR><Application><zones>" + zone +
           "</zones></Application><Advance/></Module-QVACLBR></VANA-Parameters>";
}

std::string fdlines(int n) {
    std::string text = "<fdlines>";
    // Lengths count up from 100, so a test can tell from a length which line was kept.
    for (int i = 0; i < n; ++i)
        text += "<fdline><type value=\"1\"/><length value=\"" + std::to_string(100 + i) +
                "\"/><line xs=\"10\" ys=\"10\" xe=\"10\" ye=\"40\"/></fdline>";
    return text + "</fdlines>";
}

TEST(ClbrvanaDefaults, OneTypeZeroZoneWithFourUprightLines) {
    Clbr p = defaults();
    EXPECT_EQ(p->enacode, 0u);
    EXPECT_EQ(p->algcfg, 0u);
    EXPECT_EQ(p->dim_w, 352);
    EXPECT_EQ(p->dim_h, 288);
    ASSERT_EQ(p->zone_count, 1);
    const CLBR_ZONE &z = p->zone[0];
    EXPECT_STREQ(z.name, "zone01");
    EXPECT_EQ(z.type, 0);
    ASSERT_EQ(z.region.count, 4);
    // The corners are inclusive: the far one is the last pixel of a 352 by 288 scene, not the size
    // itself.
    EXPECT_EQ(z.region.point[2].x, 351);
    EXPECT_EQ(z.region.point[2].y, 287);
    const struct {
        int16_t x, top, foot;
        int32_t length;
    } lines[] = {{160, 30, 50, 200}, {160, 130, 150, 100}, {40, 30, 50, 200}, {40, 230, 250, 67}};
    ASSERT_EQ(z.measure.fdlines.count, 4);
    for (int i = 0; i < 4; ++i) {
        const CLBR_FDLINE &l = z.measure.fdlines.line[i];
        EXPECT_EQ(l.type, 1);
        EXPECT_EQ(l.length, lines[i].length);
        EXPECT_EQ(l.line.xs, lines[i].x);
        EXPECT_EQ(l.line.xe, lines[i].x);
        EXPECT_EQ(l.line.ys, lines[i].top);
        EXPECT_EQ(l.line.ye, lines[i].foot);
    }
    const CLBR_MODEL0 &m = z.params.type0;
    EXPECT_EQ(m.u0, 176);
    EXPECT_EQ(m.v0, 144);
    EXPECT_EQ(m.flength, 1611);
    EXPECT_EQ(m.height, 979);
    EXPECT_EQ(m.angle, 6);
    EXPECT_EQ(m.b_vanish, -50);
    EXPECT_EQ(m.v_vanish, 13628);
    EXPECT_EQ(m.lamda, 1589895);
    EXPECT_FLOAT_EQ(m.sincita, 0.118649f);
    EXPECT_FLOAT_EQ(m.coscita, 0.992936f);
    EXPECT_EQ(z.fdcoef.cx, 0.0f);
    EXPECT_FLOAT_EQ(z.fdcoef.cy, 0.000993216f);
    EXPECT_FLOAT_EQ(z.fdcoef.cf, 0.0504749f);
    EXPECT_EQ(z.lock_height + z.lock_vanish + z.lock_tilt, 0);
}

TEST(ClbrvanaText, DefaultsSurviveWritingAndReading) {
    Clbr p = defaults();
    const std::string first = packet(p.get());
    Clbr q = clbrAlloc();
    ASSERT_TRUE(parse(first, q.get()));
    // Covers the whole zone array, so unused zones must match as well, and the floats must survive
    // the text bit for bit.
    EXPECT_EQ(std::memcmp(q->zone, p->zone, sizeof p->zone), 0);
    EXPECT_EQ(packet(q.get()), first);
}

TEST(ClbrvanaText, FilesHoldTheSameText) {
    qcvtest::TempDir dir;
    Clbr p = defaults();
    // 0.25 has an exact binary form, so it can be compared for equality after the trip through the
    // file.
    p->zone[0].fdcoef.cx = 0.25f;
    const std::string path = dir.path("clbr.xml");
    ASSERT_NE(CLBRVANA_PacketFile(p.get(), path.c_str(), nullptr), 0);
    Clbr q = clbrAlloc();
    ASSERT_NE(CLBRVANA_ParseFile(path.c_str(), q.get(), nullptr), 0);
    EXPECT_EQ(q->zone[0].fdcoef.cx, 0.25f);
    EXPECT_EQ(packet(q.get()), packet(p.get()));
    // A file that cannot be opened, for reading or for writing, is reported as 0 like any other
    // failure.
    EXPECT_EQ(CLBRVANA_ParseFile(dir.path("missing.xml").c_str(), q.get(), nullptr), 0);
    EXPECT_EQ(CLBRVANA_PacketFile(p.get(), dir.path("no/such/folder.xml").c_str(), nullptr), 0);
}

TEST(ClbrvanaText, EveryZoneTypeComesBack) {
    Clbr p = defaults();
    p->zone_count = 4;
    for (int k = 1; k < 4; ++k) {
        CLBR_ZONE &z = p->zone[k];
        z = p->zone[0];
        z.type = k;
        // Wipes the parameters copied from the type 0 zone. The comparison below covers the whole
        // CLBR_PARAMS, so leftovers that the text of another type does not carry would show up as
        // differences.
        for (int w = 0; w < 12; ++w) z.params.word[w] = 0;
        // Halves, quarters and eighths are exact in binary. Types 2 and 3 cannot be fitted, but
        // their coefficients must still be stored and read.
        z.fdcoef = {0.5f * k, 0.25f, 0.125f};
    }
    p->zone[1].params.type1.k_vanish = 0.75f;
    // Types 2 and 3 measure with a single line, where types 0 and 1 use the fdlines list.
    p->zone[2].measure.line = {1, 2, 3, 4};
    p->zone[2].params.type2.cosalfa = 0.5f;
    p->zone[2].params.type2.y_vanish = -20;
    p->zone[3].measure.line = {5, 6, 7, 8};
    p->zone[3].params.type3.h_c2p = 300;
    const std::string first = packet(p.get());
    Clbr q = clbrAlloc();
    ASSERT_TRUE(parse(first, q.get()));
    ASSERT_EQ(q->zone_count, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(q->zone[k].type, k);
        EXPECT_EQ(std::memcmp(&q->zone[k].params, &p->zone[k].params, sizeof(CLBR_PARAMS)), 0) << k;
        EXPECT_EQ(std::memcmp(&q->zone[k].fdcoef, &p->zone[k].fdcoef, sizeof(CLBR_FDCOEF)), 0) << k;
    }
    EXPECT_EQ(q->zone[2].measure.line.ye, 4);
    EXPECT_EQ(q->zone[3].measure.line.xs, 5); // written "line", read back
    EXPECT_EQ(packet(q.get()), first);
}

TEST(ClbrvanaText, ATypeThreeLineIsAlsoReadUnderItsCapitalName) {
    Clbr p = clbrAlloc();
    ASSERT_TRUE(
        parse(sceneWithZone(
                  "<zone><type value=\"3\"/><measure><Line xs=\"9\" ys=\"8\" xe=\"7\" ye=\"6\"/>"
                  "</measure><params><h_p2g value=\"170\"/></params></zone>"),
              p.get()));
    ASSERT_EQ(p->zone_count, 1);
    EXPECT_EQ(p->zone[0].measure.line.xs, 9);
    EXPECT_EQ(p->zone[0].measure.line.ye, 6);
    EXPECT_EQ(p->zone[0].params.type3.h_p2g, 170);
    // Whichever spelling was read, the writer uses the lower-case one.
    EXPECT_NE(packet(p.get()).find("<line xs=\"9\""), std::string::npos);
}

TEST(ClbrvanaText, MeasuringLinesAreCappedAtEightAndKeptWithoutTheirList) {
    Clbr p = clbrAlloc();
    ASSERT_TRUE(parse(
        sceneWithZone("<zone><type value=\"1\"/><measure>" + fdlines(9) + "</measure></zone>"),
        p.get()));
    // Nine lines were given. The ninth is dropped without failing the parse, and the last one kept
    // has the length 100 + 7.
    EXPECT_EQ(p->zone[0].measure.fdlines.count, 8);
    EXPECT_EQ(p->zone[0].measure.fdlines.line[7].length, 107);
    ASSERT_TRUE(parse(sceneWithZone("<zone><type value=\"1\"/><measure/></zone>"), p.get()));
    // A measure element without a list is no request to empty it: the eight lines of the previous
    // parse remain.
    EXPECT_EQ(p->zone[0].measure.fdlines.count, 8);
    // An absent zone type and measuring-line type read as 0.
    p->zone[0].type = 1;
    ASSERT_TRUE(parse(
        sceneWithZone("<zone><measure><fdlines><fdline><length value=\"5\"/></fdline></fdlines>"
                      "</measure></zone>"),
        p.get()));
    EXPECT_EQ(p->zone[0].type, 0);
    EXPECT_EQ(p->zone[0].measure.fdlines.count, 1);
    // The previous parse left 1 in this slot, so the 0 shows that an absent type is written as 0
    // rather than left alone.
    EXPECT_EQ(p->zone[0].measure.fdlines.line[0].type, 0);
}

TEST(ClbrvanaText, AtMostThirtyTwoZonesAreRead) {
    std::string zones;
    // Thirty-three zones, one more than the record keeps. A name alone is enough for a zone to
    // count.
    for (int i = 0; i < 33; ++i)
        zones += "<zone><name value=\"z" + std::to_string(i) + "\"/></zone>";
    Clbr p = clbrAlloc();
    ASSERT_TRUE(parse(sceneWithZone(zones), p.get()));
    EXPECT_EQ(p->zone_count, 32);
    EXPECT_STREQ(p->zone[31].name, "z31");
}

TEST(ClbrvanaText, MalformedTextsFailAndLeaveTheRecord) {
    Clbr p = defaults();
    const std::string good = packet(p.get());
    // Three kinds of damage: the closing tags cut off, another module's name, and a version other
    // than the one CLBR_GetVersion reports. Each must be refused before anything is stored in the
    // zone.
    for (const std::string &text :
         {good.substr(0, good.size() - 30), vanatest::replaced(good, "QVACLBR", "QVAHCNT"),
          vanatest::replaced(good, "0x1000", "0x1001")}) {
        CLBR_ZONE before = p->zone[0];
        EXPECT_FALSE(parse(text, p.get()));
        EXPECT_TRUE(vanatest::sameBytes(p->zone[0], before));
    }
    // The undamaged text still parses into the same record, so the refusals came from the damage.
    EXPECT_TRUE(parse(good, p.get()));
}

TEST(ClbrvanaRecord, CloneAndClearKeepTheHeaderAndCopyTheSmallerMap) {
    Clbr src = defaults();
    src->enacode = 7;
    ASSERT_EQ(CLBRVANA_Calculate(src.get(), 0), 0);
    // The destination has its own size and settings. Those and its zone count stay, so it ends
    // with a zone named zone01 but a zone_count of 0.
    Clbr dst = clbrAlloc(176, 144);
    dst->algcfg = 2;
    CLBRVANA_Clone(src.get(), dst.get());
    EXPECT_EQ(dst->enacode, 0u);
    EXPECT_EQ(dst->algcfg, 2u);
    EXPECT_EQ(dst->dim_w, 176);
    EXPECT_EQ(dst->zone_count, 0);
    EXPECT_STREQ(dst->zone[0].name, "zone01");
    EXPECT_EQ(dst->res_map.data[0], 198);
    // A larger destination takes the smaller source's pixels and no more.
    Clbr big = clbrAlloc(400, 300);
    CLBRVANA_Clone(dst.get(), big.get());
    // Pixels are copied as one run from the start of the buffer, not row by row: the same index
    // matches although the two maps have different widths. The run ends after the smaller map's
    // 176 * 144 pixels.
    EXPECT_EQ(big->res_map.data[176 * 144 - 1], dst->res_map.data[176 * 144 - 1]);
    EXPECT_EQ(big->res_map.data[176 * 144], 0);
    CLBRVANA_Clear(src.get());
    // Clearing empties the zones and blanks the map, but the number of zones and the scene size
    // remain.
    EXPECT_EQ(src->zone_count, 1);
    EXPECT_EQ(src->dim_w, 352);
    EXPECT_EQ(src->zone[0].measure.fdlines.count, 0);
    EXPECT_EQ(src->res_map.data[0], 0);
}

TEST(ClbrvanaObject, IsNamedAndVersioned) {
    const ivana_obj *obj = CLBRVANA_GetInstObject();
    EXPECT_EQ(obj, &ivana_obj_clbr);
    EXPECT_STREQ(obj->name, "QVACLBR");
    uint32_t version = 0;
    CLBR_GetVersion(0, &version);
    EXPECT_EQ(version, 0x1000u);
    Clbr p = clbrAlloc();
    // The value given here is simply read back below; algcfg is also among the fields a clone
    // leaves alone.
    CLBR_Configure(p.get(), 9);
    uint32_t algcfg = 0;
    CLBR_GetConfig(p.get(), &algcfg);
    EXPECT_EQ(algcfg, 9u);
}

} // namespace
