/*
 * Ties the behaviour-analysis scene record to its XML tree through constant field tables that hold
 * names, offsets and defaults in one place. The shared table functions use them to fill in
 * defaults, to mark advanced values as not given and to read elements, and writeScene uses them to
 * write the tree. Rules need extra code: the element found inside a "func" decides the type, and
 * with it the table for the rule's union. Rule lines may stand in mask coordinates in the record,
 * so writing turns them back into scene coordinates by means of line_hold.
 */
#include "dtca_scene.h"

#include "bgfg_scene.h"
#include "vana/module.h"
#include "vana/rule_lines.h"
#include "vana/xml.h"

namespace dtcavana {

namespace {

using vana::Field;
using vana::FieldTable;

// The exception time of the embedded detector scene, in ms (the detector's
// own default is 3000).
constexpr int32_t kExceptionTimeMs = 4000;

// Three tables describe the same interval struct because its defaults depend on the use: 0, 0, -1
// for velocity, 0, 0, 0 for direction and 1, 2, -1 for the number of targets.
constexpr Field kVelocityRows[] = {VANA_INT(DTCAVANA_INTERVAL, forbidden, 0),
                                   VANA_INT(DTCAVANA_INTERVAL, minimum, 0),
                                   VANA_INT(DTCAVANA_INTERVAL, maximum, -1)};
constexpr Field kDirectionRows[] = {VANA_INT(DTCAVANA_INTERVAL, forbidden, 0),
                                    VANA_INT(DTCAVANA_INTERVAL, minimum, 0),
                                    VANA_INT(DTCAVANA_INTERVAL, maximum, 0)};
constexpr Field kTargetCountRows[] = {VANA_INT(DTCAVANA_INTERVAL, forbidden, 1),
                                      VANA_INT(DTCAVANA_INTERVAL, minimum, 2),
                                      VANA_INT(DTCAVANA_INTERVAL, maximum, -1)};
constexpr Field kAccelRows[] = {VANA_INT(DTCAVANA_ACCEL, mode, 0),
                                VANA_INT(DTCAVANA_ACCEL, th_val, 300)};
// Sub-tables have to be declared ahead of the rows that take their address, which is why the
// tables run from the innermost blocks outwards.
constexpr FieldTable kVelocity{kVelocityRows};
constexpr FieldTable kDirection{kDirectionRows};
constexpr FieldTable kTargetCount{kTargetCountRows};
constexpr FieldTable kAccel{kAccelRows};

// The usual target constraints that most blocks begin with.
#define TARGET_CONSTRAINTS(Block)                                             \
    VANA_INT(Block, type_constrain, 1), VANA_INT(Block, type_human, 1),       \
        VANA_INT(Block, type_vehicle, 1), VANA_INT(Block, size_constrain, 0), \
        VANA_INT(Block, size_min, 1000), VANA_INT(Block, size_max, 100000)

// Offsets count from the start of the block and not of the rule, so one table serves both the
// default block in defparam and the param union of a rule.
constexpr Field kPerimeterRows[] = {
    VANA_POLYGON(DTCAVANA_PERIMETER, region, &vana::kDefaultFrame),
    TARGET_CONSTRAINTS(DTCAVANA_PERIMETER),
    VANA_INT(DTCAVANA_PERIMETER, mode, 1),
    VANA_INT(DTCAVANA_PERIMETER, dist_min, 0),
    VANA_INT(DTCAVANA_PERIMETER, time_min, 0),
    VANA_INT(DTCAVANA_PERIMETER, constrain_velocity, 0),
    VANA_GROUP(DTCAVANA_PERIMETER, velocity_range, &kVelocity),
    VANA_INT(DTCAVANA_PERIMETER, constrain_direction, 0),
    VANA_GROUP(DTCAVANA_PERIMETER, direction_range, &kDirection),
    VANA_INT(DTCAVANA_PERIMETER, constrain_accel, 0),
    VANA_GROUP(DTCAVANA_PERIMETER, accel_range, &kAccel),
};

constexpr QCV_LINE kDefaultTripwire = {105, 232, 232, 103};
// The same line with its second and fourth values raised by 30, so the two lines of a default pair
// run parallel.
constexpr QCV_LINE kDefaultSecondTripwire = {105, 262, 232, 133};

constexpr Field kTwlineRows[] = {
    VANA_INT(DTCAVANA_TWLINE, valid, 1),
    VANA_INT(DTCAVANA_TWLINE, bidir, 0),
    VANA_INT(DTCAVANA_TWLINE, angle, 225),
    VANA_LINE(DTCAVANA_TWLINE, line, &kDefaultTripwire),
};
constexpr FieldTable kTwline{kTwlineRows};

// The rows keep each angle next to its line although the struct puts both angles before the lines.
// That works because a row finds its field by offset, not by position. By default line1 takes the
// second line and line2 the first.
constexpr Field kMtwlineRows[] = {
    VANA_INT(DTCAVANA_MTWLINE, valid, 1),
    VANA_INT(DTCAVANA_MTWLINE, time_max, 5000),
    VANA_INT(DTCAVANA_MTWLINE, angle1, 225),
    VANA_LINE(DTCAVANA_MTWLINE, line1, &kDefaultSecondTripwire),
    VANA_INT(DTCAVANA_MTWLINE, angle2, 225),
    VANA_LINE(DTCAVANA_MTWLINE, line2, &kDefaultTripwire),
};
constexpr FieldTable kMtwline{kMtwlineRows};

// The list row names two elements, the enclosing "Twlines" and the repeated "Twline". The slot
// count bounds the reading and the struct size is the step from one slot to the next, so both must
// match the array in the struct.
constexpr Field kTripwireRows[] = {
    TARGET_CONSTRAINTS(DTCAVANA_TRIPWIRE),
    vana::listField("Twlines", "Twline", offsetof(DTCAVANA_TRIPWIRE, Twline),
                    DTCAVANA_TRIPWIRE_LINES, sizeof(DTCAVANA_TWLINE), &kTwline),
};

constexpr Field kMtripwireRows[] = {
    TARGET_CONSTRAINTS(DTCAVANA_MTRIPWIRE),
    vana::listField("Twlines", "Twline", offsetof(DTCAVANA_MTRIPWIRE, Twline),
                    DTCAVANA_MTRIPWIRE_PAIRS, sizeof(DTCAVANA_MTWLINE), &kMtwline),
};

constexpr Field kLoiterRows[] = {
    VANA_POLYGON(DTCAVANA_LOITER, region, &vana::kDefaultFrame),
    TARGET_CONSTRAINTS(DTCAVANA_LOITER),
    VANA_INT(DTCAVANA_LOITER, time_min, 10000),
    VANA_INT(DTCAVANA_LOITER, analysis_path, 1),
};

#undef TARGET_CONSTRAINTS

// Spelled out because this block has no target-type fields, so the shared constraint rows would
// name members that do not exist.
constexpr Field kMloiterRows[] = {
    VANA_POLYGON(DTCAVANA_MLOITER, region, &vana::kDefaultFrame),
    VANA_INT(DTCAVANA_MLOITER, size_constrain, 0),
    VANA_INT(DTCAVANA_MLOITER, size_min, 1000),
    VANA_INT(DTCAVANA_MLOITER, size_max, 100000),
    VANA_INT(DTCAVANA_MLOITER, time_min, 10000),
    VANA_GROUP(DTCAVANA_MLOITER, tgtnum_interval, &kTargetCount),
};

constexpr Field kSlipupRows[] = {
    VANA_POLYGON(DTCAVANA_SLIPUP, region, &vana::kDefaultFrame),
    VANA_INT(DTCAVANA_SLIPUP, type_constrain, 1),
    VANA_INT(DTCAVANA_SLIPUP, size_constrain, 0),
    VANA_INT(DTCAVANA_SLIPUP, size_min, 1000),
    VANA_INT(DTCAVANA_SLIPUP, size_max, 100000),
    VANA_INT(DTCAVANA_SLIPUP, time_dura, 5000),
    VANA_INT(DTCAVANA_SLIPUP, height_ratio, 100),
};

// Object rules start from sizes of 100 to 10000, a tenth of the 1000 to 100000 that the other
// blocks use.
constexpr Field kObjleftRows[] = {
    VANA_POLYGON(DTCAVANA_OBJLEFT, region, &vana::kDefaultFrame),
    VANA_INT(DTCAVANA_OBJLEFT, size_min, 100),
    VANA_INT(DTCAVANA_OBJLEFT, size_max, 10000),
    VANA_INT(DTCAVANA_OBJLEFT, time_min, 5000),
    VANA_INT(DTCAVANA_OBJLEFT, type_constrain, 0),
};

constexpr Field kObjremovedRows[] = {
    VANA_POLYGON(DTCAVANA_OBJREMOVED, region, &vana::kDefaultFrame),
    VANA_INT(DTCAVANA_OBJREMOVED, size_min, 100),
    VANA_INT(DTCAVANA_OBJREMOVED, size_max, 10000),
    VANA_INT(DTCAVANA_OBJREMOVED, time_min, 5000),
};

constexpr FieldTable kPerimeter{kPerimeterRows};
constexpr FieldTable kTripwire{kTripwireRows};
constexpr FieldTable kMtripwire{kMtripwireRows};
constexpr FieldTable kLoiter{kLoiterRows};
constexpr FieldTable kMloiter{kMloiterRows};
constexpr FieldTable kSlipup{kSlipupRows};
constexpr FieldTable kObjleft{kObjleftRows};
constexpr FieldTable kObjremoved{kObjremovedRows};

// Links the type word, the element name and the field table of a rule. The order matters to
// readRule, which tries the rows from the top: a "func" holding both a "loiter" and a "tripwire"
// element becomes a tripwire rule, wherever the two stand in the text. A type without a row here
// can be neither read nor written.
constexpr RuleType kRuleTypes[] = {
    {DTCAVANA_TYPE_PERIMETER, "perimeter", &kPerimeter},
    {DTCAVANA_TYPE_TRIPWIRE, "tripwire", &kTripwire},
    {DTCAVANA_TYPE_MTRIPWIRE, "mtripwire", &kMtripwire},
    {DTCAVANA_TYPE_LOITER, "loiter", &kLoiter},
    {DTCAVANA_TYPE_MLOITER, "mloiter", &kMloiter},
    {DTCAVANA_TYPE_SLIPUP, "slipup", &kSlipup},
    {DTCAVANA_TYPE_OBJLEFT, "objleft", &kObjleft},
    {DTCAVANA_TYPE_OBJREMOVED, "objremoved", &kObjremoved},
};

constexpr Field kDefparamRows[] = {
    VANA_GROUP(DTCAVANA_DEFPARAM, perimeter, &kPerimeter),
    VANA_GROUP(DTCAVANA_DEFPARAM, tripwire, &kTripwire),
    VANA_GROUP(DTCAVANA_DEFPARAM, mtripwire, &kMtripwire),
    VANA_GROUP(DTCAVANA_DEFPARAM, loiter, &kLoiter),
    VANA_GROUP(DTCAVANA_DEFPARAM, mloiter, &kMloiter),
    VANA_GROUP(DTCAVANA_DEFPARAM, slipup, &kSlipup),
    VANA_GROUP(DTCAVANA_DEFPARAM, objleft, &kObjleft),
    VANA_GROUP(DTCAVANA_DEFPARAM, objremoved, &kObjremoved),
};
constexpr FieldTable kDefparam{kDefparamRows};

// Holds just the fields common to the rule types. The type word and the param block have no row,
// because they follow from the type element inside the "func".
constexpr Field kRuleRows[] = {
    VANA_TEXT(DTCAVANA_RULE, name, "func01"),
    VANA_UINT(DTCAVANA_RULE, enable, 1),
    VANA_UINT(DTCAVANA_RULE, level, 3),
};
constexpr FieldTable kRule{kRuleRows};

// The default size ranges overlap: sizes from 20000 to 60000 fit both a human and a vehicle.
constexpr Field kTgttypeRows[] = {
    VANA_INT(DTCAVANA_TGTTYPE, possible_type, 0),
    VANA_INT(DTCAVANA_TGTTYPE, human_size_min, 1000),
    VANA_INT(DTCAVANA_TGTTYPE, human_size_max, 60000),
    VANA_INT(DTCAVANA_TGTTYPE, human_velo_min, 0),
    VANA_INT(DTCAVANA_TGTTYPE, human_velo_max, 10000),
    VANA_INT(DTCAVANA_TGTTYPE, vehicle_size_min, 20000),
    VANA_INT(DTCAVANA_TGTTYPE, vehicle_size_max, 160000),
    VANA_INT(DTCAVANA_TGTTYPE, vehicle_velo_min, 0),
    VANA_INT(DTCAVANA_TGTTYPE, vehicle_velo_max, 10000),
};
constexpr Field kTgtoutRows[] = {VANA_INT(DTCAVANA_TGTOUT, max_static_time, 60000),
                                 VANA_INT(DTCAVANA_TGTOUT, enable_innerclbr, 0)};
constexpr FieldTable kTgttype{kTgttypeRows};
constexpr FieldTable kTgtout{kTgtoutRows};

// The default enacode of 1 agrees with the single perimeter rule that setSceneDefaults creates.
// The default blocks and the rules are left out here because they sit deeper, under "functions",
// and are handled separately.
constexpr Field kApplicationRows[] = {
    VANA_UINT(DTCAVANA_PARAM, enacode, 1),          VANA_INT(DTCAVANA_PARAM, dim_w, 352),
    VANA_INT(DTCAVANA_PARAM, dim_h, 288),           VANA_TEXT(DTCAVANA_PARAM, name, "vana01"),
    VANA_GROUP(DTCAVANA_PARAM, tgttype, &kTgttype), VANA_GROUP(DTCAVANA_PARAM, tgtout, &kTgtout),
};
constexpr FieldTable kApplication{kApplicationRows};

#define ROW(field, def) VANA_INT(DTCAVANA_TRACKER, field, def)
// The two coefficients need float rows, so that the not-given mark is stored as a float and not as
// the bit pattern of an integer.
constexpr Field kTrackerRows[] = {
    ROW(merge_dregion, 1),
    ROW(time_cal_velocity, 1000),
    ROW(traject_use_bottom, 0),
    VANA_FLOAT(DTCAVANA_TRACKER, min_match_coef_low, 0.6f),
    VANA_FLOAT(DTCAVANA_TRACKER, min_match_coef_high, 0.8f),
    ROW(init_min_frmcnt, 4),
    ROW(init_min_time, 1000),
    ROW(collision_split, 1),
    ROW(refined_target_display, 0),
    ROW(stable_occlusion_time, 3000),
    ROW(stable_valid_ratio, 80),
    ROW(stable_trend_ratio, 80),
    ROW(stable_trdis_mode, 1),
    ROW(stable_shape_ratio, 50),
    ROW(stable_min_distance, 5),
    ROW(stable_max_distance, 20),
    ROW(stable_dont_mode, 0),
    ROW(stable_dwh_ratio, 0),
    ROW(stable_dis1_ratio, 2),
    ROW(stable_dis2_ratio, 2),
    ROW(meanshift_assistance, 0),
    ROW(head_trend, 0),
};
#undef ROW

#define ROW(field, def) VANA_INT(DTCAVANA_CLASSIFIER, field, def)
constexpr Field kClassifierRows[] = {
    ROW(classifier_animal, 0),    ROW(class_crawl, 0),   ROW(class_bicycle, 0),
    ROW(use_border_constrain, 0), ROW(inair_process, 0),
};
#undef ROW

#define ROW(field, def) VANA_INT(DTCAVANA_ANALYST, field, def)
// The legacy row stands for an element without a member in the struct; setting defaults and
// reading both pass over it.
constexpr Field kAnalystRows[] = {
    ROW(perimeter_use_mtrend, 1),
    ROW(perimeter_use_bottom, 1),
    ROW(perimeter_delicacy, 0),
    ROW(perimeter_intrusion_ratio, 10),
    vana::legacyField("abnmlvel_use_mtrend", 1),
    ROW(tripwire_use_mtrend, 1),
    ROW(tripwire_use_bottom, 1),
    ROW(loiter_use_mtrend, 1),
    VANA_FLOAT(DTCAVANA_ANALYST, shift2path_raito, 0.4f),
    ROW(mloiter_use_mtrend, 1),
    ROW(mloiter_use_bottom, 1),
    ROW(mloiter_counter_model, 0),
    ROW(mloiter_ezero_flage, 1),
    ROW(output_events, 0),
    ROW(init_event_life, 1000),
};
#undef ROW

#define ROW(field, def) VANA_INT(DTCAVANA_CAMERA, field, def)
constexpr Field kCameraRows[] = {
    ROW(use_caminfo, 0),      ROW(use_posinfo, 0),     ROW(cam_fov_vert, 50),
    ROW(cam_height, 160),     ROW(cam_tilt_ang, 0),    ROW(tolerance_rat, 20),
    ROW(tgt_height_min, 150), ROW(view_dis_max, 1000), ROW(reftgt_height, 0),
    ROW(reftgt_pos_hy, 0),    ROW(reftgt_pos_fy, 0),
};
#undef ROW

constexpr FieldTable kTracker{kTrackerRows};
constexpr FieldTable kClassifier{kClassifierRows};
constexpr FieldTable kAnalyst{kAnalystRows};
constexpr FieldTable kCamera{kCameraRows};
// proc_interval is a direct member of the advanced block, although the text keeps it in a "system"
// element. Its offset therefore counts from the whole block, and the group row below uses offset
// 0.
constexpr Field kSystemRows[] = {VANA_INT(DTCAVANA_ADVANCE, proc_interval, 120)};
constexpr FieldTable kSystem{kSystemRows};

// enable is a plain row outside the groups, so marking never reaches it and a text without it
// leaves the switch as it was.
constexpr Field kAdvanceRows[] = {
    VANA_INT(DTCAVANA_ADVANCE, enable, 0),
    vana::groupField("system", 0, &kSystem),
    VANA_GROUP(DTCAVANA_ADVANCE, tracker, &kTracker),
    VANA_GROUP(DTCAVANA_ADVANCE, classifier, &kClassifier),
    VANA_GROUP(DTCAVANA_ADVANCE, analyst, &kAnalyst),
    VANA_GROUP(DTCAVANA_ADVANCE, camera, &kCamera),
};
constexpr FieldTable kAdvance{kAdvanceRows};

// Reads the rule of the first type element the "func" holds; false when it
// holds none.
bool readRule(mxml_node_t *func, DTCAVANA_RULE &rule) {
    vana::readFields(func, kRule, &rule);
    // Cleared first, so that a slot used before does not keep its old type when no type element is
    // found.
    rule.type = 0;
    for (const RuleType &t : kRuleTypes) {
        if (mxml_node_t *block = QueryElement(func, t.element)) {
            // The members of a union share one address, so the table of whichever type was found
            // can be applied to param directly.
            vana::readFields(block, *t.table, &rule.param);
            rule.type = t.type;
            return true;
        }
    }
    return false;
}

void readRules(mxml_node_t *funcs, DTCAVANA_PARAM &p) {
    p.rule_count = 0;
    // Parsed lines are scene coordinates; notes of earlier ones no longer apply.
    p.line_hold = DTCAVANA_LINE_HOLD{};
    // The count grows only when a rule was read, so accepted rules lie without gaps and the slot
    // of a rejected "func" is used again by the next one. Reading stops once all 32 slots are
    // taken, and further elements are ignored.
    for (mxml_node_t *func = QueryElement(funcs, "func"); func && p.rule_count < DTCAVANA_MAX_RULES;
         func = FindNextElement(func, "func"))
        if (readRule(func, p.rule[p.rule_count])) ++p.rule_count;
}

template <class Out>
void writeRule(const Out &func, const DTCAVANA_PARAM &p, int32_t i) {
    const DTCAVANA_RULE &rule = p.rule[i];
    vana::writeFields(func, kRule, &rule);
    // An unknown type leaves a "func" with its common fields and no type block; reading such an
    // element back yields no rule.
    const RuleType *t = ruleType(rule.type);
    if (!t) return;
    // The lines are converted in a copy, so that writing a scene leaves the record in the
    // coordinates the engine works with.
    DTCAVANA_RULE_PARAM param = rule.param;
    const vana::Zoom zoom = vana::sceneToMask(p.dim_w, p.dim_h, p.rule_mask);
    forEachValidLine(
        rule.type, param, p.line_hold.line[i],
        [&](QCV_LINE &line, const QCV_LINE &held) { line = vana::sceneLine(line, held, zoom); });
    vana::writeFields(func.child(t->element), *t->table, &param);
}

} // namespace

// Gives null for a type without a table row, which includes the 0 that readRule leaves behind;
// callers have to check.
const RuleType *ruleType(int32_t type) {
    for (const RuleType &t : kRuleTypes)
        if (t.type == type) return &t;
    return nullptr;
}

void setSceneDefaults(DTCAVANA_PARAM &p) {
    vana::setDefaults(kApplication, &p);
    vana::setDefaults(kDefparam, &p.defparam);
    // Only the first line, and the first pair, of the default blocks is in use.
    for (int j = 1; j < DTCAVANA_TRIPWIRE_LINES; ++j) p.defparam.tripwire.Twline[j].valid = 0;
    for (int k = 1; k < DTCAVANA_MTRIPWIRE_PAIRS; ++k) p.defparam.mtripwire.Twline[k].valid = 0;
    p.rule_count = 1;
    vana::setDefaults(kRule, &p.rule[0]);
    // Type and block are set by hand because kRule covers neither. Of the rule slots just this
    // first one is filled; the rest are left as they were.
    p.rule[0].type = DTCAVANA_TYPE_PERIMETER;
    vana::setDefaults(kPerimeter, &p.rule[0].param);
    vana::setDefaults(kAdvance, &p.advance);
    // The embedded detector scene: the detector's defaults, except that the
    // fast start is left to the detector and video exceptions last longer.
    bgfgvana::setSceneDefaults(p.bgfg);
    // These two assignments must come after the detector's own defaults, which would otherwise
    // overwrite them.
    p.bgfg.advance.detector.fast_init_bgm = DTCAVANA_NOT_GIVEN;
    p.bgfg.advance.detector.ve_th_except_time = kExceptionTimeMs;
}

// Covers both advanced blocks, the module's own and the one in the embedded detector scene. The
// module's enable switch keeps its value.
void markAdvanceNotGiven(DTCAVANA_PARAM &p) {
    vana::markGroupsNotGiven(kAdvance, &p.advance);
    bgfgvana::markAdvanceNotGiven(p.bgfg);
}

// "Application" and "Advance" are siblings under the module element, and "functions" holds both
// the default blocks and the rules. A value missing from an "Application" group keeps its former
// content, whereas one missing from a present "Advance" group ends up marked as not given.
void readScene(mxml_node_t *module, DTCAVANA_PARAM &p) {
    mxml_node_t *application = QueryElement(module, "Application");
    vana::readFields(application, kApplication, &p);
    mxml_node_t *functions = QueryElement(application, "functions");
    vana::readFields(QueryElement(functions, "defparam"), kDefparam, &p.defparam);
    readRules(QueryElement(functions, "funcs"), p);
    vana::readAdvance(QueryElement(module, "Advance"), kAdvance, &p.advance);
}

// Creates the same tree that readScene walks, so an element added to one has to be added to the
// other. The "Application" branch is complete before "Advance" is appended.
template <class Out>
void writeScene(const Out &module, const DTCAVANA_PARAM &p) {
    const Out application = module.child("Application");
    vana::writeFields(application, kApplication, &p);
    const Out functions = application.child("functions");
    vana::writeFields(functions.child("defparam"), kDefparam, &p.defparam);
    const Out funcs = functions.child("funcs");
    // Bounds the count before it is used as an index, since the record comes from the caller and
    // the rule array has 32 slots.
    const int32_t count = vana::boundedCount(p.rule_count, DTCAVANA_MAX_RULES);
    for (int32_t i = 0; i < count; ++i) writeRule(funcs.child("func"), p, i);
    vana::writeFields(module.child("Advance"), kAdvance, &p.advance);
}

// The template body is in a source file, so other sources can link only against the instantiations
// made here. A further output type needs its own line.
template void writeScene(const vana::HostOut &, const DTCAVANA_PARAM &);
template void writeScene(const vana::TextOut &, const DTCAVANA_PARAM &);

} // namespace dtcavana
