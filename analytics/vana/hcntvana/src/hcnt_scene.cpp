#include "hcnt_scene.h"

#include "vana/module.h"
#include "vana/rule_lines.h"
#include "vana/xml.h"

namespace hcntvana {

namespace {

using vana::Field;
using vana::FieldTable;

constexpr QCV_LINE kDefaultLine = {0, 144, 351, 144};

constexpr Field kTwlineRows[] = {
    VANA_INT(HCNTVANA_TWLINE, valid, 1),
    VANA_INT(HCNTVANA_TWLINE, bidir, 0),
    VANA_INT(HCNTVANA_TWLINE, angle, 90),
    VANA_LINE(HCNTVANA_TWLINE, line, &kDefaultLine),
};
constexpr FieldTable kTwline{kTwlineRows};

constexpr Field kPerimeterRows[] = {VANA_POLYGON(HCNTVANA_PERIMETER, region, &vana::kDefaultFrame)};
constexpr Field kTripwireRows[] = {
    vana::listField("twlines", "twline", offsetof(HCNTVANA_TRIPWIRE, twline),
                    HCNTVANA_TRIPWIRE_LINES, sizeof(HCNTVANA_TWLINE), &kTwline)};
constexpr FieldTable kPerimeter{kPerimeterRows};
constexpr FieldTable kTripwire{kTripwireRows};

constexpr Field kRuleRows[] = {
    VANA_TEXT(HCNTVANA_RULE, name, "func01"),
    VANA_UINT(HCNTVANA_RULE, enable, 1),
    VANA_UINT(HCNTVANA_RULE, level, 3),
};
constexpr FieldTable kRule{kRuleRows};

constexpr Field kApplicationRows[] = {
    VANA_UINT(HCNTVANA_PARAM, enacode, 1),
    VANA_INT(HCNTVANA_PARAM, dim_w, 352),
    VANA_INT(HCNTVANA_PARAM, dim_h, 288),
    VANA_TEXT(HCNTVANA_PARAM, name, "vana01"),
};
constexpr FieldTable kApplication{kApplicationRows};

#define ROW(field, def) VANA_INT(HCNTVANA_DETECTOR, field, def)
constexpr Field kDetectorRows[] = {
    ROW(use_clbr, 1),
    ROW(head_radius, 10),
    VANA_FLOAT(HCNTVANA_DETECTOR, head_radevi, 0.3f),
    ROW(do_smooth, 1),
    ROW(frmdif_time, 100),
    ROW(frmdif_thld, 8),
    ROW(hdet_method, 0),
    ROW(edge_thld_l, 8),
    ROW(edge_thld_h, 8),
    ROW(vote_thmag, 25),
    ROW(vote_ratio, 80),
    ROW(vote_thmin, 4),
    ROW(vote_mode, 1),
    ROW(only_uphalf, 0),
    ROW(edgfil_mode, 2),
    ROW(edgfil_gth, 1),
    ROW(angle_step, 6),
    ROW(angle_count, 3),
    ROW(angle_vote, 20),
    ROW(cirrdev_rat, 10),
    ROW(cirrdev_max, 4),
    ROW(circonf_rat, 20),
    VANA_FLOAT(HCNTVANA_DETECTOR, circonf_w2b, 1.5f),
    ROW(lrhalf_enable, 0),
    ROW(lrhalf_conf, 20),
    ROW(uphalf_enable, 0),
    ROW(uphalf_conf, 40),
    ROW(hflat_enable, 0),
    ROW(hflat_ratio, 30),
    ROW(hflat_conf, 80),
    ROW(ciruniq_rad, 80),
    ROW(c4vrf_enable, 0),
    ROW(c4vrf_ls_enable, 0),
    ROW(c4vrf_ls_range, 8),
    ROW(c4vrf_ls_step, 4),
    ROW(c4det_pyrlevel, 3),
    ROW(c4mdl_extratio, 50),
    ROW(c4mdl_use_file, 0),
    VANA_TEXT(HCNTVANA_DETECTOR, c4mdl_path_lin, "ParamFile/HeadModel_Linear.txt"),
    VANA_TEXT(HCNTVANA_DETECTOR, c4mdl_path_ziz, "ParamFile/HeadModel_ZIZ.txt"),
    ROW(c4mdl_use_ziz, 1),
    VANA_FLOAT(HCNTVANA_DETECTOR, c4mdl_th_lin, 0.2f),
    VANA_FLOAT(HCNTVANA_DETECTOR, c4mdl_th_ziz, 0.2f),
    VANA_TEXT(HCNTVANA_DETECTOR, hogmdl_path, "ParamFile/hog_model_zip.txt"),
    VANA_FLOAT(HCNTVANA_DETECTOR, hogmdl_thres, 2.0f),
};
#undef ROW

#define ROW(field, def) VANA_INT(HCNTVANA_TRACKER, field, def)
constexpr Field kTrackerRows[] = {
    VANA_FLOAT(HCNTVANA_TRACKER, min_match_coef_low, 0.6f),
    VANA_FLOAT(HCNTVANA_TRACKER, min_match_coef_high, 0.8f),
    ROW(init_min_frmcnt, 4),
    ROW(init_min_time, 500),
    ROW(stable_valid_ratio, 80),
    ROW(stable_hconf_frmcnt, 4),
    ROW(stable_shape_ratio, 50),
    ROW(stable_min_distance, 10),
    ROW(stable_max_distance, 50),
};
#undef ROW

constexpr Field kAnalystRows[] = {
    VANA_INT(HCNTVANA_ANALYST, perimeter_use_mtrend, 1),
    VANA_INT(HCNTVANA_ANALYST, tripwire_use_mtrend, 1),
    VANA_INT(HCNTVANA_ANALYST, tripwire_only_one, 0),
    VANA_INT(HCNTVANA_ANALYST, init_event_life, 1000),
};

constexpr FieldTable kDetector{kDetectorRows};
constexpr FieldTable kTracker{kTrackerRows};
constexpr FieldTable kAnalyst{kAnalystRows};
constexpr Field kSystemRows[] = {VANA_INT(HCNTVANA_ADVANCE, proc_interval, 100)};
constexpr FieldTable kSystem{kSystemRows};

constexpr Field kAdvanceRows[] = {
    VANA_INT(HCNTVANA_ADVANCE, enable, 0),
    vana::groupField("system", 0, &kSystem),
    VANA_GROUP(HCNTVANA_ADVANCE, detector, &kDetector),
    VANA_GROUP(HCNTVANA_ADVANCE, tracker, &kTracker),
    VANA_GROUP(HCNTVANA_ADVANCE, analyst, &kAnalyst),
};
constexpr FieldTable kAdvance{kAdvanceRows};

// A tripwire's lines are zeroed before its "twline" elements are read.
void readTripwire(mxml_node_t *tripwire, HCNTVANA_TRIPWIRE &t) {
    t = HCNTVANA_TRIPWIRE{};
    vana::readFields(tripwire, kTripwire, &t);
}

// Reads the rule of the "func"; false when it holds neither type element.
bool readRule(mxml_node_t *func, HCNTVANA_RULE &rule) {
    vana::readFields(func, kRule, &rule);
    rule.type = 0;
    if (mxml_node_t *perimeter = QueryElement(func, "perimeter")) {
        vana::readFields(perimeter, kPerimeter, &rule.param.perimeter);
        rule.type = HCNTVANA_TYPE_PERIMETER;
    } else if (mxml_node_t *tripwire = QueryElement(func, "tripwire")) {
        readTripwire(tripwire, rule.param.tripwire);
        rule.type = HCNTVANA_TYPE_TRIPWIRE;
    }
    return rule.type != 0;
}

template <class Out>
void writeRule(const Out &func, const HCNTVANA_PARAM &p, int32_t i) {
    const HCNTVANA_RULE &rule = p.rule[i];
    vana::writeFields(func, kRule, &rule);
    if (rule.type == HCNTVANA_TYPE_PERIMETER) {
        vana::writeFields(func.child("perimeter"), kPerimeter, &rule.param.perimeter);
    } else if (rule.type == HCNTVANA_TYPE_TRIPWIRE) {
        HCNTVANA_TRIPWIRE t = rule.param.tripwire;
        const vana::Zoom zoom = vana::sceneToMask(p.dim_w, p.dim_h, p.rule_mask);
        for (int j = 0; j < HCNTVANA_TRIPWIRE_LINES; ++j)
            t.twline[j].line = vana::sceneLine(t.twline[j].line, p.line_hold.line[i][j], zoom);
        vana::writeFields(func.child("tripwire"), kTripwire, &t);
    }
}

} // namespace

void setSceneDefaults(HCNTVANA_PARAM &p) {
    vana::setDefaults(kApplication, &p);
    vana::setDefaults(kPerimeter, &p.defparam.perimeter);
    // One counting line across the middle of the frame; the others unused.
    p.defparam.tripwire = HCNTVANA_TRIPWIRE{};
    vana::setDefaults(kTwline, &p.defparam.tripwire.twline[0]);
    p.rule_count = 1;
    vana::setDefaults(kRule, &p.rule[0]);
    p.rule[0].type = HCNTVANA_TYPE_PERIMETER;
    vana::setDefaults(kPerimeter, &p.rule[0].param.perimeter);
    vana::setDefaults(kAdvance, &p.advance);
}

void markAdvanceNotGiven(HCNTVANA_PARAM &p) { vana::markGroupsNotGiven(kAdvance, &p.advance); }

void readScene(mxml_node_t *module, HCNTVANA_PARAM &p) {
    mxml_node_t *application = QueryElement(module, "Application");
    vana::readFields(application, kApplication, &p);
    mxml_node_t *functions = QueryElement(application, "functions");
    mxml_node_t *defparam = QueryElement(functions, "defparam");
    vana::readFields(QueryElement(defparam, "perimeter"), kPerimeter, &p.defparam.perimeter);
    readTripwire(QueryElement(defparam, "tripwire"), p.defparam.tripwire);
    p.rule_count = 0;
    // Parsed lines are scene coordinates; notes of earlier ones no longer apply.
    p.line_hold = HCNTVANA_LINE_HOLD{};
    for (mxml_node_t *func = QueryElement(QueryElement(functions, "funcs"), "func");
         func && p.rule_count < HCNTVANA_MAX_RULES; func = FindNextElement(func, "func"))
        if (readRule(func, p.rule[p.rule_count])) ++p.rule_count;
    vana::readAdvance(QueryElement(module, "Advance"), kAdvance, &p.advance);
}

template <class Out>
void writeScene(const Out &module, const HCNTVANA_PARAM &p) {
    const Out application = module.child("Application");
    vana::writeFields(application, kApplication, &p);
    const Out functions = application.child("functions");
    const Out defparam = functions.child("defparam");
    vana::writeFields(defparam.child("perimeter"), kPerimeter, &p.defparam.perimeter);
    vana::writeFields(defparam.child("tripwire"), kTripwire, &p.defparam.tripwire);
    const Out funcs = functions.child("funcs");
    const int32_t count = vana::boundedCount(p.rule_count, HCNTVANA_MAX_RULES);
    for (int32_t i = 0; i < count; ++i) writeRule(funcs.child("func"), p, i);
    vana::writeFields(module.child("Advance"), kAdvance, &p.advance);
}

template void writeScene(const vana::HostOut &, const HCNTVANA_PARAM &);
template void writeScene(const vana::TextOut &, const HCNTVANA_PARAM &);

} // namespace hcntvana
