// The calibration record as XML text and file.
#include <cstddef>

#include "oqe_clbr.h"
#include "oqe_xml.h"

namespace oqeclbr {
namespace {

using oqexml::FieldKind;
using oqexml::fields;
using oqexml::group;
using oqexml::value;

constexpr char kRoot[] = "Module-OQECLBR";

constexpr size_t kLineAt = offsetof(OQE_CLBR_LINE, line);

// clang-format off
constexpr oqexml::Field kFrame[] = {
    value("dim_w", FieldKind::Int, offsetof(OQE_CLBR_PARAM, dim_w)),
    value("dim_h", FieldKind::Int, offsetof(OQE_CLBR_PARAM, dim_h)),
};

// Attributes of a <line> under <fdlines>, in the order they are written.
constexpr oqexml::Field kLine[] = {
    value("type",   FieldKind::AttrInt,   offsetof(OQE_CLBR_LINE, type)),
    value("length", FieldKind::AttrInt,   offsetof(OQE_CLBR_LINE, length)),
    value("xs",     FieldKind::AttrShort, kLineAt + offsetof(QCV_LINE, xs)),
    value("ys",     FieldKind::AttrShort, kLineAt + offsetof(QCV_LINE, ys)),
    value("xe",     FieldKind::AttrShort, kLineAt + offsetof(QCV_LINE, xe)),
    value("ye",     FieldKind::AttrShort, kLineAt + offsetof(QCV_LINE, ye)),
};

constexpr oqexml::Field kCoefficients[] = {
    value("cx", FieldKind::AttrFloat, offsetof(OQE_CLBR_PARAM, cx)),
    value("cy", FieldKind::AttrFloat, offsetof(OQE_CLBR_PARAM, cy)),
    value("cf", FieldKind::AttrFloat, offsetof(OQE_CLBR_PARAM, cf)),
};
// clang-format on

constexpr oqexml::Field kFdcoef[] = {group("fdcoef", 0, fields(kCoefficients))};

bool parse(const char *text, OQE_CLBR_PARAM &p) {
    oqexml::Document doc;
    mxml_node_t *root = oqexml::load_root(doc, text, kRoot);
    if (root == nullptr) return false;
    mxml_node_t *app = QueryElement(root, "Application");
    oqexml::read_fields(app, fields(kFrame), &p);
    p.line_count = 0;
    for (mxml_node_t *l = QueryElement(QueryElement(app, "fdlines"), "line");
         l != nullptr && p.line_count < OQE_CLBR_MAX_LINES; l = FindNextElement(l, "line")) {
        oqexml::read_fields(l, fields(kLine), &p.lines[p.line_count]);
        ++p.line_count;
    }
    oqexml::read_fields(app, fields(kFdcoef), &p);
    return true;
}

bool packet(const OQE_CLBR_PARAM &p, char *buffer, int32_t size) {
    oqexml::Document doc;
    mxml_node_t *app = AppendElement(oqexml::new_root(doc, kRoot), "Application");
    oqexml::write_fields(app, fields(kFrame), &p);
    mxml_node_t *lines = AppendElement(app, "fdlines");
    for (int32_t i = 0; i < oqexml::clamped(p.line_count, OQE_CLBR_MAX_LINES); ++i)
        oqexml::write_fields(AppendElement(lines, "line"), fields(kLine), &p.lines[i]);
    oqexml::write_fields(app, fields(kFdcoef), &p);
    return oqexml::save(doc, buffer, size);
}

} // namespace

using Entries = oqexml::TextEntries<OQE_CLBR_PARAM, parse, packet>;

} // namespace oqeclbr

extern "C" {

OQE_CLBR_API int32_t OQE_CLBR_ParseParamString(const char *text, OQE_CLBR_PARAM *param) {
    return oqeclbr::Entries::parse_string(text, param);
}

OQE_CLBR_API int32_t OQE_CLBR_ParseParamFile(const char *path, OQE_CLBR_PARAM *param) {
    return oqeclbr::Entries::parse_file(path, param);
}

OQE_CLBR_API int32_t OQE_CLBR_PacketParamString(const OQE_CLBR_PARAM *param, char *buffer,
                                                int32_t size) {
    return oqeclbr::Entries::packet_string(param, buffer, size);
}

OQE_CLBR_API int32_t OQE_CLBR_PacketParamFile(const OQE_CLBR_PARAM *param, const char *path) {
    return oqeclbr::Entries::packet_file(param, path);
}

} // extern "C"
