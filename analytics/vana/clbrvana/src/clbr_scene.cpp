/*
 * Describes the calibration record in field tables and uses the same tables to set defaults, read
 * the XML tree and write it, which keeps the three in step. Header fields and the zone list sit
 * under "Application". A zone's type decides which member of its measure union is used and which
 * model table covers its params, so the type has to be known before either is touched. Reading and
 * writing both stop at 32 zones.
 */
#include "clbr_scene.h"

#include "vana/module.h"
#include "vana/xml.h"

namespace clbrvana {

namespace {

constexpr vana::Field kHeaderRows[] = {
    VANA_UINT(CLBRVANA_PARAM, enacode, 0),
    VANA_INT(CLBRVANA_PARAM, dim_w, 352),
    VANA_INT(CLBRVANA_PARAM, dim_h, 288),
    VANA_UINT(CLBRVANA_PARAM, algcfg, 0),
};

constexpr vana::Field kZoneRows[] = {
    VANA_TEXT(CLBR_ZONE, name, "zone01"),
    VANA_INT(CLBR_ZONE, type, 0),
    VANA_POLYGON(CLBR_ZONE, region, &vana::kDefaultFrame),
};

// These offsets count from the zone, not from its measure union, although the elements sit under
// "measure"; the tables must be applied to the zone itself.
constexpr vana::Field kLockRows[] = {
    VANA_INT(CLBR_ZONE, lock_height, 0),
    VANA_INT(CLBR_ZONE, lock_vanish, 0),
    VANA_INT(CLBR_ZONE, lock_tilt, 0),
};

constexpr vana::Field kFdlineRows[] = {
    VANA_INT(CLBR_FDLINE, type, 0),
    VANA_INT(CLBR_FDLINE, length, 0),
    VANA_LINE(CLBR_FDLINE, line, nullptr),
};

constexpr vana::Field kModel0Rows[] = {
    VANA_INT(CLBR_MODEL0, u0, 176),
    VANA_INT(CLBR_MODEL0, v0, 144),
    VANA_INT(CLBR_MODEL0, flength, 1611),
    VANA_INT(CLBR_MODEL0, height, 979),
    VANA_INT(CLBR_MODEL0, angle, 6),
    VANA_INT(CLBR_MODEL0, b_vanish, -50),
    VANA_INT(CLBR_MODEL0, v_vanish, 13628),
    VANA_INT(CLBR_MODEL0, lamda, 1589895),
    VANA_FLOAT(CLBR_MODEL0, sincita, 0.118649f),
    VANA_FLOAT(CLBR_MODEL0, coscita, 0.992936f),
};

constexpr vana::Field kModel1Rows[] = {
    VANA_FLOAT(CLBR_MODEL1, k_vanish, 0), VANA_FLOAT(CLBR_MODEL1, b_vanish, 0),
    VANA_FLOAT(CLBR_MODEL1, lamda, 0),    VANA_FLOAT(CLBR_MODEL1, yu, 0),
    VANA_FLOAT(CLBR_MODEL1, yv, 0),       VANA_FLOAT(CLBR_MODEL1, yc, 0),
    VANA_FLOAT(CLBR_MODEL1, cu, 0),       VANA_FLOAT(CLBR_MODEL1, cv, 0),
    VANA_FLOAT(CLBR_MODEL1, cc, 0),
};

constexpr vana::Field kModel2Rows[] = {
    VANA_FLOAT(CLBR_MODEL2, xa, 0),     VANA_FLOAT(CLBR_MODEL2, xb, 0),
    VANA_FLOAT(CLBR_MODEL2, xc, 0),     VANA_FLOAT(CLBR_MODEL2, ya, 0),
    VANA_FLOAT(CLBR_MODEL2, yb, 0),     VANA_FLOAT(CLBR_MODEL2, yc, 0),
    VANA_FLOAT(CLBR_MODEL2, ca, 0),     VANA_FLOAT(CLBR_MODEL2, cb, 0),
    VANA_FLOAT(CLBR_MODEL2, cc, 0),     VANA_FLOAT(CLBR_MODEL2, cosalfa, 0),
    VANA_INT(CLBR_MODEL2, x_vanish, 0), VANA_INT(CLBR_MODEL2, y_vanish, 0),
};

constexpr vana::Field kModel3Rows[] = {
    VANA_INT(CLBR_MODEL3, h_p2g, 0),
    VANA_INT(CLBR_MODEL3, h_c2p, 0),
    VANA_INT(CLBR_MODEL3, lamda, 0),
};

constexpr vana::Field kCoefRows[] = {
    VANA_FLOAT(CLBR_FDCOEF, cx, 0),
    VANA_FLOAT(CLBR_FDCOEF, cy, 0.000993216f),
    VANA_FLOAT(CLBR_FDCOEF, cf, 0.0504749f),
};
constexpr vana::FieldTable kCoef{kCoefRows};
// Wraps the coefficient rows as a group, so their offsets count from fdcoef while the outer table
// is applied to the zone.
constexpr vana::Field kFdcoefRows[] = {VANA_GROUP(CLBR_ZONE, fdcoef, &kCoef)};

constexpr vana::FieldTable kHeader{kHeaderRows};
constexpr vana::FieldTable kZone{kZoneRows};
constexpr vana::FieldTable kLocks{kLockRows};
constexpr vana::FieldTable kFdline{kFdlineRows};
constexpr vana::FieldTable kFdcoef{kFdcoefRows};
// Camera-model values by zone type.
constexpr vana::FieldTable kModels[] = {{kModel0Rows}, {kModel1Rows}, {kModel2Rows}, {kModel3Rows}};
// Must equal the number of kModels entries, because a type that passes this bound indexes that
// array directly.
constexpr int32_t kTypeCount = 4;

// Each line is 20 pixels tall, so the feet at y = 50, 150 and 250 sample 20/200 = 0.1, 20/100 =
// 0.2 and 20/67 = 0.299 pixels per unit. A type-0 fit of these gives the default cy and cf above,
// and -cf / cy = -50.8 agrees with the default b_vanish of -50. Change lines and coefficients
// together.
constexpr CLBR_FDLINES kDefaultLines = {4,
                                        {{CLBR_FDLINE_UPRIGHT, {160, 30, 160, 50}, 200},
                                         {CLBR_FDLINE_UPRIGHT, {160, 130, 160, 150}, 100},
                                         {CLBR_FDLINE_UPRIGHT, {40, 30, 40, 50}, 200},
                                         {CLBR_FDLINE_UPRIGHT, {40, 230, 40, 250}, 67}}};

bool measuresWithLines(int32_t type) { return type == 0 || type == 1; }

// A present "fdlines" replaces the zone's lines; an absent one keeps them.
void readLines(mxml_node_t *measure, CLBR_FDLINES &lines) {
    // An "fdlines" element without children therefore empties the list, and lines after the eighth
    // are ignored.
    mxml_node_t *list = QueryElement(measure, "fdlines");
    if (!list) return;
    lines.count = 0;
    for (mxml_node_t *e = QueryElement(list, "fdline"); e && lines.count < CLBR_MAX_FDLINES;
         e = FindNextElement(e, "fdline")) {
        CLBR_FDLINE &line = lines.line[lines.count++];
        // Slots are reused, so the type is reset to keep an earlier one from surviving; a missing
        // length or line still keeps the slot's old value.
        line.type = CLBR_FDLINE_SEGMENT;
        vana::readFields(e, kFdline, &line);
    }
}

void readZone(mxml_node_t *element, CLBR_ZONE &z) {
    z.type = 0;
    vana::readFields(element, kZone, &z);
    // An unknown type keeps the name, type and region just read but leaves measure and params
    // untouched. The check also guards the kModels index below.
    if (z.type < 0 || z.type >= kTypeCount) return;
    mxml_node_t *measure = QueryElement(element, "measure");
    mxml_node_t *params = QueryElement(element, "params");
    if (measuresWithLines(z.type)) {
        // The lines and the single line share storage in a union, so only the member that fits the
        // type may be filled.
        readLines(measure, z.measure.fdlines);
        if (z.type == 0) vana::readFields(measure, kLocks, &z);
    } else {
        // Earlier writers named a type-3 zone's line "Line".
        const char *name = QueryElement(measure, "line") ? "line" : "Line";
        QueryElementLine(measure, name, &z.measure.line);
    }
    // Every model starts at the beginning of the params union, so one address serves whichever
    // table the type selects.
    vana::readFields(params, kModels[z.type], &z.params);
    vana::readFields(params, kFdcoef, &z);
}

template <class Out>
void writeZone(const Out &out, const CLBR_ZONE &z) {
    vana::writeFields(out, kZone, &z);
    // Mirrors the reader: a zone of unknown type is written with its name, type and region only.
    if (z.type < 0 || z.type >= kTypeCount) return;
    const Out measure = out.child("measure");
    if (measuresWithLines(z.type)) {
        const Out list = measure.child("fdlines");
        // The count comes straight from the record, so it is bounded before it indexes the eight
        // lines.
        const int32_t count = vana::boundedCount(z.measure.fdlines.count, CLBR_MAX_FDLINES);
        for (int32_t k = 0; k < count; ++k)
            vana::writeFields(list.child("fdline"), kFdline, &z.measure.fdlines.line[k]);
        if (z.type == 0) vana::writeFields(measure, kLocks, &z);
    } else {
        measure.line("line", z.measure.line);
    }
    const Out params = out.child("params");
    vana::writeFields(params, kModels[z.type], &z.params);
    vana::writeFields(params, kFdcoef, &z);
}

} // namespace

void setSceneDefaults(CLBRVANA_PARAM &p) {
    vana::setDefaults(kHeader, &p);
    // Only the first zone is given defaults; the count of 1 keeps the other slots out of use
    // whatever they hold.
    p.zone_count = 1;
    CLBR_ZONE &z = p.zone[0];
    vana::setDefaults(kZone, &z);
    vana::setDefaults(kLocks, &z);
    // Index 0 has to match the default type in kZoneRows, as do the locks and measuring lines set
    // here.
    vana::setDefaults(kModels[0], &z.params);
    vana::setDefaults(kFdcoef, &z);
    z.measure.fdlines = kDefaultLines;
}

void readScene(mxml_node_t *module, CLBRVANA_PARAM &p) {
    mxml_node_t *application = QueryElement(module, "Application");
    vana::readFields(application, kHeader, &p);
    // Zones are counted afresh, so a tree without any leaves a count of 0. Each zone is read over
    // the slot of its position, whose old values remain where elements are missing.
    int32_t count = 0;
    for (mxml_node_t *e = QueryElement(QueryElement(application, "zones"), "zone");
         e && count < CLBR_MAX_ZONES; e = FindNextElement(e, "zone"))
        readZone(e, p.zone[count++]);
    p.zone_count = count;
}

template <class Out>
void writeScene(const Out &module, const CLBRVANA_PARAM &p) {
    const Out application = module.child("Application");
    vana::writeFields(application, kHeader, &p);
    const Out zones = application.child("zones");
    const int32_t count = vana::boundedCount(p.zone_count, CLBR_MAX_ZONES);
    for (int32_t k = 0; k < count; ++k) writeZone(zones.child("zone"), p.zone[k]);
    // Written empty; the reader above takes nothing from it.
    module.child("Advance");
}

// The template body is visible only in this source, so other sources link against these two
// instantiations; a further output type needs its own line here.
template void writeScene(const vana::HostOut &, const CLBRVANA_PARAM &);
template void writeScene(const vana::TextOut &, const CLBRVANA_PARAM &);

} // namespace clbrvana
