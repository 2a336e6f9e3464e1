// The head-counting parameters as XML text and file.
#include <cstddef>

#include "oqe_hcnt_param.h"
#include "oqe_xml_rules.h"

namespace oqehcnt {
namespace {

using oqexml::Field;
using oqexml::FieldKind;
using oqexml::fields;
using oqexml::group;
using oqexml::line;
using oqexml::value;

// Used by both parse and packet, so a written document carries the root name that load_root is
// asked for when it is read back.
constexpr char kRoot[] = "Module-OQEHCNT";

// A model file path, read and written as text.
constexpr Field path(const char *name, size_t offset) {
    // Each path row gets the same size, so the member behind it has to be an array of
    // OQE_HCNT_PATH_SIZE characters.
    return value(name, FieldKind::String, offset, OQE_HCNT_PATH_SIZE);
}

// clang-format off
// A zone and a counting line, each from the start of its block.
constexpr Field kZone[] = {value("region", FieldKind::Region, 0)};
constexpr Field kCutline[] = {line("line", 0)};
// The group adds an XML level but no distance in memory. Under a rule or a default block the line
// therefore sits at block offset + 0 + 0, one element deeper than a zone's region.
constexpr Field kCounting[] = {group("cutline", 0, fields(kCutline))};

// In the order a <func> is searched for its rule element.
constexpr oqexml::RuleKind kRuleKinds[] = {
    {"perimeter",  OQE_HCNT_PERIMETER,  fields(kZone)},
    {"humancount", OQE_HCNT_HUMANCOUNT, fields(kCounting)},
};

// An offset carries no type, so the FieldKind in a row must match the member's real type. These
// offsets count from the start of OQE_HCNT_PARAM, so the table is only valid with &p as the base.
constexpr Field kFrame[] = {
    value("dim_w", FieldKind::Int, offsetof(OQE_HCNT_PARAM, dim_w)),
    value("dim_h", FieldKind::Int, offsetof(OQE_HCNT_PARAM, dim_h)),
};

// Reuses the rule tables for the default zone and line. Their inner offsets are 0, so the group
// offset alone selects the member: region for perimeter, cutline for humancount.
constexpr Field kDefparam[] = {
    group("perimeter",  offsetof(OQE_HCNT_PARAM, region),  fields(kZone)),
    group("humancount", offsetof(OQE_HCNT_PARAM, cutline), fields(kCounting)),
};

// Offsets here and in the next three tables count from OQE_HCNT_ADVANCE, not OQE_HCNT_PARAM. They
// only come out right below kAdvance, which adds the position of the advance block.
constexpr Field kSystem[] = {
    value("proc_interval", FieldKind::Int, offsetof(OQE_HCNT_ADVANCE, proc_interval)),
};

// One row serves both reading and writing, so a new detector value needs only its member and a row
// here. Changing a name changes the document format in both directions. Most rows are Int; the
// Float rows must stay paired with float members.
constexpr Field kDetector[] = {
    value("use_clbr",        FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, use_clbr)),
    value("head_radius",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, head_radius)),
    value("head_radevi",     FieldKind::Float, offsetof(OQE_HCNT_ADVANCE, head_radevi)),
    value("do_smooth",       FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, do_smooth)),
    value("frmdif_time",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, frmdif_time)),
    value("frmdif_thld",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, frmdif_thld)),
    value("hdet_method",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, hdet_method)),
    value("edge_thld",       FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, edge_thld)),
    value("vote_thmag",      FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, vote_thmag)),
    value("vote_ratio",      FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, vote_ratio)),
    value("vote_thmin",      FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, vote_thmin)),
    value("vote_mode",       FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, vote_mode)),
    value("only_uphalf",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, only_uphalf)),
    value("edgfil_mode",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, edgfil_mode)),
    value("edgfil_gth",      FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, edgfil_gth)),
    value("angle_step",      FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, angle_step)),
    value("angle_count",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, angle_count)),
    value("angle_vote",      FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, angle_vote)),
    value("cirrdev_rat",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, cirrdev_rat)),
    value("cirrdev_max",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, cirrdev_max)),
    value("circonf_rat",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, circonf_rat)),
    value("circonf_w2b",     FieldKind::Float, offsetof(OQE_HCNT_ADVANCE, circonf_w2b)),
    value("lrhalf_enable",   FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, lrhalf_enable)),
    value("lrhalf_conf",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, lrhalf_conf)),
    value("uphalf_enable",   FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, uphalf_enable)),
    value("uphalf_conf",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, uphalf_conf)),
    value("hflat_enable",    FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, hflat_enable)),
    value("hflat_ratio",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, hflat_ratio)),
    value("hflat_conf",      FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, hflat_conf)),
    value("ciruniq_rad",     FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, ciruniq_rad)),
    value("c4vrf_enable",    FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, c4vrf_enable)),
    value("c4vrf_ls_enable", FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, c4vrf_ls_enable)),
    value("c4vrf_ls_range",  FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, c4vrf_ls_range)),
    value("c4vrf_ls_step",   FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, c4vrf_ls_step)),
    value("c4det_pyrlevel",  FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, c4det_pyrlevel)),
    value("c4mdl_extratio",  FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, c4mdl_extratio)),
    value("c4mdl_use_file",  FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, c4mdl_use_file)),
    path("c4mdl_path_lin",  offsetof(OQE_HCNT_ADVANCE, c4mdl_path_lin)),
    path("c4mdl_path_ziz",  offsetof(OQE_HCNT_ADVANCE, c4mdl_path_ziz)),
    value("c4mdl_use_ziz",   FieldKind::Int,   offsetof(OQE_HCNT_ADVANCE, c4mdl_use_ziz)),
    value("c4mdl_th_lin",    FieldKind::Float, offsetof(OQE_HCNT_ADVANCE, c4mdl_th_lin)),
    value("c4mdl_th_ziz",    FieldKind::Float, offsetof(OQE_HCNT_ADVANCE, c4mdl_th_ziz)),
    path("hogmdl_path",     offsetof(OQE_HCNT_ADVANCE, hogmdl_path)),
    value("hogmdl_thres",    FieldKind::Float, offsetof(OQE_HCNT_ADVANCE, hogmdl_thres)),
};

// Sections exist only in the XML: the values of all of them lie side by side in the one
// OQE_HCNT_ADVANCE block.
constexpr Field kTracker[] = {
    value("sensi_mtrend", FieldKind::Int, offsetof(OQE_HCNT_ADVANCE, sensi_mtrend)),
};

constexpr Field kAnalyst[] = {
    value("only_one_time", FieldKind::Int, offsetof(OQE_HCNT_ADVANCE, only_one_time)),
};

// The tuning values have no classifier section; it is written empty.
constexpr Field kAdvanceValues[] = {
    value("enable", FieldKind::Int, offsetof(OQE_HCNT_ADVANCE, enable)),
    group("system",     0, fields(kSystem)),
    group("detector",   0, fields(kDetector)),
    group("tracker",    0, fields(kTracker)),
    group("classifier", 0, oqexml::FieldList{nullptr, 0}),
    group("analyst",    0, fields(kAnalyst)),
};
// The only place where the advance offset is added. For example, proc_interval is found at
// offsetof(OQE_HCNT_PARAM, advance) + 0 for the system group + its own offset in OQE_HCNT_ADVANCE.
constexpr Field kAdvance[] = {
    group("Advance", offsetof(OQE_HCNT_PARAM, advance), fields(kAdvanceValues)),
};
// clang-format on

bool parse(const char *text, OQE_HCNT_PARAM &p) {
    // The nodes used below belong to this document, so none of them may be kept after the function
    // returns.
    oqexml::Document doc;
    mxml_node_t *root = oqexml::load_root(doc, text, kRoot);
    // The only failure exit. It comes before the first write, so p is still unchanged when parse
    // returns false.
    if (root == nullptr) return false;
    mxml_node_t *app = QueryElement(root, "Application");
    oqexml::read_fields(app, fields(kFrame), &p);
    mxml_node_t *functions = QueryElement(app, "functions");
    // The defaults go into p's own region and cutline, apart from the rules array filled next.
    oqexml::read_fields(QueryElement(functions, "defparam"), fields(kDefparam), &p);
    // The count is replaced by what read_rules returns, with the array's capacity passed as the
    // limit. Whoever walks p.rules has to rely on this count.
    p.rule_count = oqexml::read_rules(QueryElement(functions, "funcs"), p.rules, OQE_HCNT_MAX_RULES,
                                      kRuleKinds);
    // Read from root, not app: the Advance element is a sibling of Application.
    oqexml::read_fields(root, fields(kAdvance), &p);
    return true;
}

// Mirrors parse with the same tables and the same element nesting. A change to the structure in
// one has to be made in the other, or a written document no longer reads back completely.
bool packet(const OQE_HCNT_PARAM &p, char *buffer, int32_t size) {
    oqexml::Document doc;
    mxml_node_t *root = oqexml::new_root(doc, kRoot);
    mxml_node_t *app = AppendElement(root, "Application");
    oqexml::write_fields(app, fields(kFrame), &p);
    mxml_node_t *functions = AppendElement(app, "functions");
    oqexml::write_fields(AppendElement(functions, "defparam"), fields(kDefparam), &p);
    // Passes the record's own count together with the array's capacity, since the count comes from
    // the caller's record.
    oqexml::write_rules(AppendElement(functions, "funcs"), p.rules, p.rule_count,
                        OQE_HCNT_MAX_RULES, kRuleKinds);
    oqexml::write_fields(root, fields(kAdvance), &p);
    // The tree is built in full before any text is produced, and the outcome of save is the result
    // of the whole call.
    return oqexml::save(doc, buffer, size);
}

} // namespace

using Entries = oqexml::TextEntries<OQE_HCNT_PARAM, parse, packet>;

} // namespace oqehcnt

extern "C" {

// The scene version comes from the OQE_CLBR call, not from this module's tables. No size travels
// with the buffer, so the caller must provide enough room for that call's text.
OQE_HCNT_PARAM_API int32_t OQE_HCNT_GetSceneVersion(char *buffer) {
    return OQE_CLBR_GetSceneVersion(buffer);
}

// Entries is TextEntries bound at compile time to parse and packet. It stands between their bool
// results and the int32_t returned here.
OQE_HCNT_PARAM_API int32_t OQE_HCNT_ParseParamString(const char *text, OQE_HCNT_PARAM *param) {
    return oqehcnt::Entries::parse_string(text, param);
}

OQE_HCNT_PARAM_API int32_t OQE_HCNT_ParseParamFile(const char *path, OQE_HCNT_PARAM *param) {
    return oqehcnt::Entries::parse_file(path, param);
}

// size is the capacity of buffer, which limits the text packet may save.
OQE_HCNT_PARAM_API int32_t OQE_HCNT_PacketParamString(const OQE_HCNT_PARAM *param, char *buffer,
                                                      int32_t size) {
    return oqehcnt::Entries::packet_string(param, buffer, size);
}

OQE_HCNT_PARAM_API int32_t OQE_HCNT_PacketParamFile(const OQE_HCNT_PARAM *param, const char *path) {
    return oqehcnt::Entries::packet_file(param, path);
}

} // extern "C"
