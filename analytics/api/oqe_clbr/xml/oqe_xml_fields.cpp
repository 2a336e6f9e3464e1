// Table-driven reading and writing of record fields, with numbers parsed and
// printed the same way whatever the process's locale.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "oqe_xml.h"

namespace oqexml {
namespace {

const char *skip_blanks(const char *p) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    return p;
}

// The whole text, blanks around it aside, is one decimal number.
template <class T>
bool parse_number(const char *text, T &out) {
    if (text == nullptr) return false;
    const char *begin = skip_blanks(text);
    const char *end = begin + std::strlen(begin);
    if (*begin == '+' && *++begin == '-') return false;
    T v{};
    const auto [stop, error] = std::from_chars(begin, end, v);
    if (error != std::errc() || stop == begin || *skip_blanks(stop) != '\0') return false;
    out = v;
    return true;
}

// The shortest text that reads back as the same value.
struct Number {
    char text[32];
};

template <class T>
Number print(T v) {
    Number n{};
    const auto result = std::to_chars(n.text, n.text + sizeof n.text - 1, v);
    *result.ptr = '\0';
    return n;
}

// Copies at most size - 1 bytes and never ends inside a UTF-8 sequence, so
// that a cut name still loads as XML.
void copy_text(const char *text, char *out, size_t size) {
    if (size == 0) return;
    size_t n = strnlen(text, size - 1);
    if (n == size - 1 && text[n] != '\0')
        while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

template <class T>
void store_integer(const char *text, void *field) {
    int64_t v = 0;
    // u32 fields take negative i32 texts in two's complement (-1 is all bits).
    constexpr int64_t lo = std::numeric_limits<T>::is_signed
                               ? static_cast<int64_t>(std::numeric_limits<T>::min())
                               : static_cast<int64_t>(std::numeric_limits<int32_t>::min());
    if (!parse_number(text, v) || v < lo || v > std::numeric_limits<T>::max()) return;
    const T stored = static_cast<T>(v);
    std::memcpy(field, &stored, sizeof stored);
}

void store_float(const char *text, void *field) {
    float v = 0.0f;
    // Non-finite values are refused: the engines convert these values to
    // integers.
    if (parse_number(text, v) && std::isfinite(v)) std::memcpy(field, &v, sizeof v);
}

void store(FieldKind kind, const char *text, void *field, size_t size) {
    if (text == nullptr) return;
    switch (kind) {
        case FieldKind::Int:
        case FieldKind::AttrInt:
            store_integer<int32_t>(text, field);
            break;
        case FieldKind::UInt:
            store_integer<uint32_t>(text, field);
            break;
        case FieldKind::AttrShort:
            store_integer<int16_t>(text, field);
            break;
        case FieldKind::Float:
        case FieldKind::AttrFloat:
            store_float(text, field);
            break;
        case FieldKind::String:
            copy_text(text, static_cast<char *>(field), size);
            break;
        default:
            break;
    }
}

template <class T>
T load(const void *field) {
    T v;
    std::memcpy(&v, field, sizeof v);
    return v;
}

Number text_of(FieldKind kind, const void *field) {
    switch (kind) {
        case FieldKind::Int:
        case FieldKind::AttrInt:
            return print(load<int32_t>(field));
        case FieldKind::UInt:
            return print(load<uint32_t>(field));
        case FieldKind::AttrShort:
            return print(load<int16_t>(field));
        default:
            return print(load<float>(field));
    }
}

bool is_attribute(FieldKind kind) {
    return kind == FieldKind::AttrShort || kind == FieldKind::AttrInt ||
           kind == FieldKind::AttrFloat;
}

void read_region(mxml_node_t *element, QCV_POLYGON &poly) {
    int32_t count = 0;
    for (mxml_node_t *p = child(element, "point"); p != nullptr && count < QCV_POLYGON_MAX_POINTS;
         p = next(p, "point")) {
        store(FieldKind::AttrShort, mxmlElementGetAttr(p, "x"), &poly.point[count].x, 0);
        store(FieldKind::AttrShort, mxmlElementGetAttr(p, "y"), &poly.point[count].y, 0);
        ++count;
    }
    poly.count = count;
}

void write_region(mxml_node_t *element, const QCV_POLYGON &poly) {
    for (int32_t i = 0; i < clamped(poly.count, QCV_POLYGON_MAX_POINTS); ++i) {
        mxml_node_t *p = append(element, "point");
        mxmlElementSetAttr(p, "x", print(poly.point[i].x).text);
        mxmlElementSetAttr(p, "y", print(poly.point[i].y).text);
    }
}

void read_field(mxml_node_t *parent, const Field &f, uint8_t *block) {
    uint8_t *at = block + f.offset;
    if (is_attribute(f.kind)) {
        if (parent != nullptr) store(f.kind, mxmlElementGetAttr(parent, f.name), at, f.size);
        return;
    }
    if (f.kind == FieldKind::Inline) {
        read_fields(parent, f.children, at);
        return;
    }
    mxml_node_t *element = child(parent, f.name);
    if (f.kind == FieldKind::Region) {
        QCV_POLYGON poly;
        std::memcpy(&poly, at, sizeof poly);
        read_region(element, poly);
        std::memcpy(at, &poly, sizeof poly);
    } else if (f.kind == FieldKind::Group) {
        if (element != nullptr) read_fields(element, f.children, at);
    } else if (element != nullptr) {
        store(f.kind, mxmlElementGetAttr(element, "value"), at, f.size);
    }
}

void write_field(mxml_node_t *parent, const Field &f, const uint8_t *block) {
    const uint8_t *at = block + f.offset;
    if (is_attribute(f.kind)) {
        mxmlElementSetAttr(parent, f.name, text_of(f.kind, at).text);
        return;
    }
    if (f.kind == FieldKind::Inline) {
        write_fields(parent, f.children, at);
        return;
    }
    mxml_node_t *element = append(parent, f.name);
    if (f.kind == FieldKind::Region) {
        QCV_POLYGON poly;
        std::memcpy(&poly, at, sizeof poly);
        write_region(element, poly);
    } else if (f.kind == FieldKind::Group) {
        write_fields(element, f.children, at);
    } else if (f.kind == FieldKind::String) {
        char text[256 + 1];
        copy_text(reinterpret_cast<const char *>(at), text,
                  f.size < sizeof text ? f.size : sizeof text);
        mxmlElementSetAttr(element, "value", text);
    } else {
        mxmlElementSetAttr(element, "value", text_of(f.kind, at).text);
    }
}

} // namespace

void read_fields(mxml_node_t *parent, FieldList list, void *block) {
    for (size_t i = 0; i < list.count; ++i)
        read_field(parent, list.fields[i], static_cast<uint8_t *>(block));
}

void write_fields(mxml_node_t *parent, FieldList list, const void *block) {
    if (parent == nullptr) return;
    for (size_t i = 0; i < list.count; ++i)
        write_field(parent, list.fields[i], static_cast<const uint8_t *>(block));
}

} // namespace oqexml
