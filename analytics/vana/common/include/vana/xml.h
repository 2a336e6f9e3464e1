// Reading and writing field tables as scene XML.
//
// Reading goes through the host's element readers, which leave a field as it
// was when its element is missing. Writing is one template over two sinks:
// the host's element writers (a module's PacketStringInner) and a small text
// document (the module's built-in default text), so that the tree of a
// module is written by one piece of code.
#ifndef VANA_XML_H
#define VANA_XML_H

#include <cstring>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "va_element.h"
#include "vana/fields.h"

namespace vana {

// Reads the rows of the table from the children of `parent` into the record.
void readFields(mxml_node_t *parent, const FieldTable &table, void *record);

// Reads an "Advance" element: its plain rows as readFields does, and each
// group row only when its element is present, after marking the group's
// numbers not given (a value the group leaves out keeps the engine's own).
void readAdvance(mxml_node_t *advance, const FieldTable &table, void *record);

// A sink on a host element: children are appended to it.
struct HostOut {
    static constexpr bool kBuiltInText = false;
    mxml_node_t *element;

    HostOut child(const char *name) const { return {AppendElement(element, name)}; }
    void integer(const char *name, int32_t v) const {
        AppendElemWithValueInteger(element, name, v);
    }
    void uinteger(const char *name, uint32_t v) const {
        AppendElemWithValueUInteger(element, name, v);
    }
    void real(const char *name, float v) const { AppendElemWithValueFloat(element, name, v); }
    void text(const char *name, const char *v) const {
        AppendElemWithValueString(element, name, v);
    }
    void line(const char *name, const QCV_LINE &l) const { AppendElementLine(element, name, &l); }
    void polygon(const char *name, const QCV_POLYGON &p) const {
        AppendElementPolygon(element, name, &p);
    }
};

// One element of a text document.
struct TextNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::list<TextNode> children; // a list keeps the nodes in place as it grows
};

// A sink on a text document element, with the same calls as HostOut.
class TextOut {
public:
    static constexpr bool kBuiltInText = true; // it writes the built-in default texts
    explicit TextOut(TextNode *node) : node_(node) {}

    TextOut child(const char *name) const;
    void integer(const char *name, int32_t v) const;
    void uinteger(const char *name, uint32_t v) const;
    void real(const char *name, float v) const;
    void text(const char *name, const char *v) const;
    void line(const char *name, const QCV_LINE &l) const;
    void polygon(const char *name, const QCV_POLYGON &p) const;

private:
    TextNode *valueElement(const char *name) const;
    TextNode *node_;
};

// A scene document: "VANA-Parameters" holding one element per module.
class TextDocument {
public:
    TextDocument();
    // The element "Module-" + name, carrying the module version.
    TextOut module(const char *name, uint32_t version);
    // The document as text, one element per line, indented by depth.
    std::string str() const;

private:
    TextNode root_;
};

// Shortest decimal text that reads back to the same value, in any locale.
std::string formatNumber(int32_t v);
std::string formatNumber(uint32_t v);
std::string formatNumber(float v);

template <class T>
inline T loadField(const void *record, uint16_t offset) {
    T v;
    std::memcpy(&v, static_cast<const uint8_t *>(record) + offset, sizeof v);
    return v;
}

// The longest text field of any scene record (file paths).
constexpr size_t kMaxText = 256;

inline const FieldTable &subTable(const Field &f) {
    return *static_cast<const FieldTable *>(f.reference);
}

// Writes the rows of the table from the record as children of `out`.
template <class Out>
void writeFields(const Out &out, const FieldTable &table, const void *record) {
    const auto *base = static_cast<const uint8_t *>(record);
    for (size_t i = 0; i < table.count; ++i) {
        const Field &f = table.rows[i];
        switch (f.kind) {
            case Kind::Int:
                out.integer(f.name, loadField<int32_t>(record, f.offset));
                break;
            case Kind::UInt:
                out.uinteger(f.name, loadField<uint32_t>(record, f.offset));
                break;
            case Kind::Float:
                out.real(f.name, loadField<float>(record, f.offset));
                break;
            case Kind::Text: {
                // Bounded copy: a stored text may lack its terminator.
                char text[kMaxText + 1] = {};
                std::memcpy(text, base + f.offset, f.size < kMaxText ? f.size : kMaxText);
                out.text(f.name, text);
                break;
            }
            case Kind::Line:
                out.line(f.name, loadField<QCV_LINE>(record, f.offset));
                break;
            case Kind::Polygon:
                out.polygon(f.name, loadField<QCV_POLYGON>(record, f.offset));
                break;
            case Kind::Group:
                writeFields(out.child(f.name), subTable(f), base + f.offset);
                break;
            case Kind::Legacy:
                if (Out::kBuiltInText) out.integer(f.name, f.intDefault);
                break;
            case Kind::List: {
                const Out list = out.child(f.name);
                for (uint16_t k = 0; k < f.size; ++k)
                    writeFields(list.child(f.item), subTable(f), base + f.offset + k * f.stride);
                break;
            }
        }
    }
}

} // namespace vana

#endif
