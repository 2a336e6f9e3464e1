/*
 * Builds an XML scene text in memory as a tree of nodes and turns it into a string at the end. A
 * TextOut is a light handle on one node: child gives a handle for nesting, while the value methods
 * append an element whose data sits in attributes. TextDocument holds the root, adds module
 * elements with their version, and str walks the tree depth first, so the order of calls is the
 * order of elements in the text.
 */
#include <charconv>
#include <cstdio>

#include "va_envelope.h"
#include "vana/xml.h"

namespace vana {

namespace {

// Without a format or precision, to_chars gives the shortest text that reads back to the same
// value, whatever the locale, so 0.6f becomes "0.6". The buffer is ample: the longest int32_t
// takes 11 characters.
template <class T>
std::string toChars(T v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// An apostrophe can stay as it is because appendNode puts values in double quotes. Element and
// attribute names do not pass through here, so they must already be valid XML names.
void appendEscaped(std::string &out, const std::string &text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

void appendNode(std::string &out, const TextNode &node, int depth) {
    out.append(static_cast<size_t>(depth), '\t');
    out += '<';
    out += node.name;
    for (const auto &[name, value] : node.attributes) {
        out += ' ';
        out += name;
        out += "=\"";
        appendEscaped(out, value);
        out += '"';
    }
    // Nodes have no text content of their own, so one without children closes itself and needs no
    // end tag.
    if (node.children.empty()) {
        out += " />\n";
        return;
    }
    out += ">\n";
    for (const TextNode &child : node.children) appendNode(out, child, depth + 1);
    out.append(static_cast<size_t>(depth), '\t');
    out += "</" + node.name + ">\n";
}

} // namespace

std::string formatNumber(int32_t v) { return toChars(v); }
std::string formatNumber(uint32_t v) { return toChars(v); }
std::string formatNumber(float v) { return toChars(v); }

// The handle points into the parent's children and owns nothing, so it must not be used after the
// document is gone.
TextOut TextOut::child(const char *name) const {
    node_->children.push_back(TextNode{name, {}, {}});
    return TextOut(&node_->children.back());
}

TextNode *TextOut::valueElement(const char *name) const {
    node_->children.push_back(TextNode{name, {}, {}});
    return &node_->children.back();
}

// A default that is not given has no element in a built-in text; reading
// the text gives it back, as its group is present.
void TextOut::integer(const char *name, int32_t v) const {
    if (v == kNotGiven) return;
    valueElement(name)->attributes.emplace_back("value", formatNumber(v));
}

void TextOut::uinteger(const char *name, uint32_t v) const {
    valueElement(name)->attributes.emplace_back("value", formatNumber(v));
}

void TextOut::real(const char *name, float v) const {
    valueElement(name)->attributes.emplace_back("value", formatNumber(v));
}

void TextOut::text(const char *name, const char *v) const {
    valueElement(name)->attributes.emplace_back("value", v ? v : "");
}

void TextOut::line(const char *name, const QCV_LINE &l) const {
    auto &attributes = valueElement(name)->attributes;
    // The braces select the int32_t overload of formatNumber and refuse to compile if a coordinate
    // type would be narrowed.
    attributes.emplace_back("xs", formatNumber(int32_t{l.xs}));
    attributes.emplace_back("ys", formatNumber(int32_t{l.ys}));
    attributes.emplace_back("xe", formatNumber(int32_t{l.xe}));
    attributes.emplace_back("ye", formatNumber(int32_t{l.ye}));
}

void TextOut::polygon(const char *name, const QCV_POLYGON &p) const {
    const TextOut region = child(name);
    // Brings a count outside the array into 0 to QCV_POLYGON_MAX_POINTS, so the loop stays within
    // the points. A count of 0 still writes the region element, just without points.
    const int32_t count =
        p.count < 0 ? 0 : (p.count > QCV_POLYGON_MAX_POINTS ? QCV_POLYGON_MAX_POINTS : p.count);
    for (int32_t i = 0; i < count; ++i) {
        auto &attributes = region.valueElement("point")->attributes;
        attributes.emplace_back("x", formatNumber(int32_t{p.point[i].x}));
        attributes.emplace_back("y", formatNumber(int32_t{p.point[i].y}));
    }
}

TextDocument::TextDocument() : root_{VAVANA_ROOT, {}, {}} {}

TextOut TextDocument::module(const char *name, uint32_t version) {
    root_.children.push_back(TextNode{std::string(VAVANA_MODULE_PREFIX) + name, {}, {}});
    // The longest version, 0xFFFFFFFF, takes 11 bytes with its terminator; 0x1000 is written as
    // "0x1000".
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(version));
    root_.children.back().attributes.emplace_back("version", text);
    return TextOut(&root_.children.back());
}

std::string TextDocument::str() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    appendNode(out, root_, 0);
    return out;
}

} // namespace vana
