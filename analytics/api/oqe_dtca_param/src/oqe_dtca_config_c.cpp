// The behaviour-analysis rule set as XML text and file.
#include <cstddef>

#include "oqe_dtca_param.h"
#include "oqe_xml_rules.h"

namespace oqedtca {
namespace {

using oqexml::Field;
using oqexml::FieldKind;
using oqexml::fields;
using oqexml::group;
using oqexml::inline_fields;
using oqexml::line;
using oqexml::value;

// Both parse and packet use this name, so a written text is accepted again on reading.
constexpr char kRoot[] = "Module-OQEDTCA";

// clang-format off
// The five words of target constraints, from type_constrain on.
constexpr Field kConstraints[] = {
    value("type_constrain", FieldKind::Int, 0),
    value("type_mode",      FieldKind::Int, 4),
    value("size_constrain", FieldKind::Int, 8),
    value("size_min",       FieldKind::Int, 12),
    value("size_max",       FieldKind::Int, 16),
};

// Shifts the shared constraint table to where the five words start in Block. In the tripwire block
// type_constrain lies at byte 16, so size_min is found at 16 + 12 = 28. This holds only while the
// block keeps the five 32-bit words adjacent and in the table's order.
template <class Block>
constexpr Field constraints()
{
    return inline_fields(offsetof(Block, type_constrain), fields(kConstraints));
}

// Offsets count from the start of the block, not of the rule or the rule set. That lets the same
// table serve a rule's parameter block and the matching default block.
constexpr Field kPerimeter[] = {
    value("region", FieldKind::Region, offsetof(OQE_DTCA_PERIMETER_PARAM, region)),
    constraints<OQE_DTCA_PERIMETER_PARAM>(),
};

// These values sit one element deeper in the text than in the record, where they are direct
// members of the block. The enclosing group therefore has offset 0.
constexpr Field kTwline[] = {
    value("bidir", FieldKind::Int, offsetof(OQE_DTCA_TRIPWIRE_PARAM, bidir)),
    value("angle", FieldKind::Int, offsetof(OQE_DTCA_TRIPWIRE_PARAM, angle)),
    line("line", offsetof(OQE_DTCA_TRIPWIRE_PARAM, line)),
};
constexpr Field kTripwire[] = {
    group("twline", 0, fields(kTwline)),
    constraints<OQE_DTCA_TRIPWIRE_PARAM>(),
};

// The order here differs from the struct, which keeps angle1 and angle2 side by side before the
// lines. Each entry finds its member by offsetof, so the two orders need not agree.
constexpr Field kLinePair[] = {
    value("time_max", FieldKind::Int, offsetof(OQE_DTCA_MTRIPWIRE_PARAM, time_max)),
    value("angle1",   FieldKind::Int, offsetof(OQE_DTCA_MTRIPWIRE_PARAM, angle1)),
    line("line1", offsetof(OQE_DTCA_MTRIPWIRE_PARAM, line1)),
    value("angle2",   FieldKind::Int, offsetof(OQE_DTCA_MTRIPWIRE_PARAM, angle2)),
    line("line2", offsetof(OQE_DTCA_MTRIPWIRE_PARAM, line2)),
};
constexpr Field kMtripwire[] = {
    group("twline", 0, fields(kLinePair)),
    constraints<OQE_DTCA_MTRIPWIRE_PARAM>(),
};

constexpr Field kLoiter[] = {
    value("region", FieldKind::Region, offsetof(OQE_DTCA_LOITER_PARAM, region)),
    constraints<OQE_DTCA_LOITER_PARAM>(),
    value("time_min",      FieldKind::Int, offsetof(OQE_DTCA_LOITER_PARAM, time_min)),
    value("analysis_path", FieldKind::Int, offsetof(OQE_DTCA_LOITER_PARAM, analysis_path)),
};

constexpr Field kConverse[] = {
    value("region", FieldKind::Region, offsetof(OQE_DTCA_CONVERSE_PARAM, region)),
    constraints<OQE_DTCA_CONVERSE_PARAM>(),
    value("direction", FieldKind::Int, offsetof(OQE_DTCA_CONVERSE_PARAM, direction)),
};

// In the order a <func> is searched for its rule element.
constexpr oqexml::RuleKind kRuleKinds[] = {
    {"perimeter", OQE_DTCA_PERIMETER, fields(kPerimeter)},
    {"tripwire",  OQE_DTCA_TRIPWIRE,  fields(kTripwire)},
    {"mtripwire", OQE_DTCA_MTRIPWIRE, fields(kMtripwire)},
    {"loiter",    OQE_DTCA_LOITER,    fields(kLoiter)},
    {"converse",  OQE_DTCA_CONVERSE,  fields(kConverse)},
};

// Here the group offsets do move the base, because the blocks follow one another in the record.
// The tripwire defaults start at byte 152, after the perimeter block, which puts their size_min at
// 152 + 28 = 180. A new rule type needs an entry here as well as in kRuleKinds.
constexpr Field kDefparam[] = {
    group("perimeter", offsetof(OQE_DTCA_DEFPARAM, perimeter), fields(kPerimeter)),
    group("tripwire",  offsetof(OQE_DTCA_DEFPARAM, tripwire),  fields(kTripwire)),
    group("mtripwire", offsetof(OQE_DTCA_DEFPARAM, mtripwire), fields(kMtripwire)),
    group("loiter",    offsetof(OQE_DTCA_DEFPARAM, loiter),    fields(kLoiter)),
    group("converse",  offsetof(OQE_DTCA_DEFPARAM, converse),  fields(kConverse)),
};

// Offsets in this table and in the performance and advance tables count from the start of
// OQE_DTCA_PARAM, so they must be used with the whole record, unlike kDefparam, which is used with
// its defparam member.
constexpr Field kFrame[] = {
    value("dim_w", FieldKind::Int, offsetof(OQE_DTCA_PARAM, dim_w)),
    value("dim_h", FieldKind::Int, offsetof(OQE_DTCA_PARAM, dim_h)),
};

constexpr Field kPerformanceValues[] = {
    value("do_istab",    FieldKind::Int, offsetof(OQE_DTCA_PARAM, do_istab)),
    value("scene_mode",  FieldKind::Int, offsetof(OQE_DTCA_PARAM, scene_mode)),
    value("sensitivity", FieldKind::Int, offsetof(OQE_DTCA_PARAM, sensitivity)),
};
// The wrapper adds the "performance" element around the three values without moving their offsets,
// as they are direct members of the record.
constexpr Field kPerformance[] = {group("performance", 0, fields(kPerformanceValues))};

constexpr Field kAdvance[] = {
    value("enable", FieldKind::Int, offsetof(OQE_DTCA_PARAM, advance_enable)),
};
// clang-format on

// Written empty; their contents belong to the engine's own texts.
constexpr const char *kAdvanceSections[] = {"system", "detector", "tracker", "classifier",
                                            "analyst"};

// The root is checked before the first write to p, which is what leaves the record untouched on
// failure. After that point the result is 1 whatever the text holds: elements below the root are
// optional. The node pointers lead into the tree held by doc and must not outlive it.
bool parse(const char *text, OQE_DTCA_PARAM &p) {
    oqexml::Document doc;
    mxml_node_t *root = oqexml::load_root(doc, text, kRoot);
    if (root == nullptr) return false;
    mxml_node_t *app = QueryElement(root, "Application");
    oqexml::read_fields(app, fields(kFrame), &p);
    mxml_node_t *functions = QueryElement(app, "functions");
    oqexml::read_fields(QueryElement(functions, "defparam"), fields(kDefparam), &p.defparam);
    // The number of rules read replaces the old count, so slots from that index on are not part of
    // the set even if they still hold earlier data.
    p.rule_count = oqexml::read_rules(QueryElement(functions, "funcs"), p.rules, OQE_DTCA_MAX_RULES,
                                      kRuleKinds);
    oqexml::read_fields(app, fields(kPerformance), &p);
    oqexml::read_fields(QueryElement(root, "Advance"), fields(kAdvance), &p);
    return true;
}

// Builds the same nesting that parse walks, from the same tables, so a field added to a table is
// both read and written. A new element outside the tables has to be added in both functions.
bool packet(const OQE_DTCA_PARAM &p, char *buffer, int32_t size) {
    oqexml::Document doc;
    mxml_node_t *root = oqexml::new_root(doc, kRoot);
    mxml_node_t *app = AppendElement(root, "Application");
    oqexml::write_fields(app, fields(kFrame), &p);
    mxml_node_t *functions = AppendElement(app, "functions");
    oqexml::write_fields(AppendElement(functions, "defparam"), fields(kDefparam), &p.defparam);
    // The record's own count is passed together with the array's capacity, because rule_count
    // comes from the caller and may exceed 32.
    oqexml::write_rules(AppendElement(functions, "funcs"), p.rules, p.rule_count,
                        OQE_DTCA_MAX_RULES, kRuleKinds);
    oqexml::write_fields(app, fields(kPerformance), &p);
    mxml_node_t *advance = AppendElement(root, "Advance");
    oqexml::write_fields(advance, fields(kAdvance), &p);
    // parse reads nothing but enable from "Advance", so content that a source text had in these
    // sections is lost when the record is written again.
    for (const char *section : kAdvanceSections) AppendElement(advance, section);
    return oqexml::save(doc, buffer, size);
}

} // namespace

using Entries = oqexml::TextEntries<OQE_DTCA_PARAM, parse, packet>;

} // namespace oqedtca

extern "C" {

// Taken from the calibration library, so the rule set and calibration texts report the same
// version, and a change there shows here too.
OQE_DTCA_PARAM_API int32_t OQE_DTCA_GetSceneVersion(char *buffer) {
    return OQE_CLBR_GetSceneVersion(buffer);
}

// This and the three entries below pass their arguments on unchecked; the shared template, bound
// to parse and packet at compile time, does the rest.
OQE_DTCA_PARAM_API int32_t OQE_DTCA_ParseParamString(const char *text, OQE_DTCA_PARAM *param) {
    return oqedtca::Entries::parse_string(text, param);
}

OQE_DTCA_PARAM_API int32_t OQE_DTCA_ParseParamFile(const char *path, OQE_DTCA_PARAM *param) {
    return oqedtca::Entries::parse_file(path, param);
}

OQE_DTCA_PARAM_API int32_t OQE_DTCA_PacketParamString(const OQE_DTCA_PARAM *param, char *buffer,
                                                      int32_t size) {
    return oqedtca::Entries::packet_string(param, buffer, size);
}

OQE_DTCA_PARAM_API int32_t OQE_DTCA_PacketParamFile(const OQE_DTCA_PARAM *param, const char *path) {
    return oqedtca::Entries::packet_file(param, path);
}

} // extern "C"
