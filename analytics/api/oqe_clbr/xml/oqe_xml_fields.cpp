// Table-driven reading and writing of record fields through the host's
// element services. The services parse and print the numbers; this side
// keeps each field's bytes as they were unless a value was read, and never
// reads a caller's text past its field.
#include <cstring>

#include "oqe_xml.h"

namespace oqexml {
namespace {

// Copies at most size - 1 bytes and never ends inside a UTF-8 sequence, so
// that an unterminated or cut field still writes as well-formed text.
void copy_text(const char *text, char *out, size_t size) {
    // A size of 0 leaves no room even for the terminator, and size - 1 would wrap round to the
    // largest size_t.
    if (size == 0) return;
    size_t n = strnlen(text, size - 1);
    // A nonzero text[n] means the text is cut here, and the index is still inside the field's size
    // bytes. Stepping back over continuation bytes drops the split character whole: with size 4
    // and the bytes 61 62 C3 A9, n starts at 3, A9 is a continuation byte, so n becomes 2 and only
    // "ab" is copied.
    if (n == size - 1 && text[n] != '\0')
        while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// Copies the bytes out instead of casting the pointer, because a field may sit at an address that
// is not aligned for T.
template <class T>
T load(const void *field) {
    T v;
    std::memcpy(&v, field, sizeof v);
    return v;
}

// Runs a reader on a copy of the field (the block need not be aligned) and
// stores the copy back; the readers leave it as it was when nothing is read.
template <class T, class Read>
void read_value(void *field, Read read) {
    T v = load<T>(field);
    // A reader that returns 0 found nothing, so the field is not written at all and a default
    // placed there beforehand survives.
    if (read(&v) != 0) std::memcpy(field, &v, sizeof v);
}

// read_field sends only the three attribute kinds here, so the default case stands for AttrFloat.
// A new attribute kind needs a case here and in write_attribute, and must be added to
// is_attribute.
void read_attribute(mxml_node_t *elem, const Field &f, void *at) {
    switch (f.kind) {
        case FieldKind::AttrShort:
            read_value<int16_t>(
                at, [&](int16_t *v) { return QueryElemWithAttrShort(elem, nullptr, f.name, v); });
            break;
        case FieldKind::AttrInt:
            read_value<int32_t>(
                at, [&](int32_t *v) { return QueryElemWithAttrInteger(elem, nullptr, f.name, v); });
            break;
        default:
            read_value<float>(
                at, [&](float *v) { return QueryElemWithAttrFloat(elem, nullptr, f.name, v); });
            break;
    }
}

// Attributes, Inline, Region and Group are taken out by read_field before this call. Whatever kind
// is left without a case is handled as text, so a new numeric kind must get its own case here and
// in write_value_child.
void read_value_child(mxml_node_t *parent, const Field &f, void *at) {
    switch (f.kind) {
        case FieldKind::Int:
            read_value<int32_t>(
                at, [&](int32_t *v) { return QueryElemWithValueInteger(parent, f.name, v); });
            break;
        case FieldKind::UInt:
            read_value<uint32_t>(
                at, [&](uint32_t *v) { return QueryElemWithValueUInteger(parent, f.name, v); });
            break;
        case FieldKind::Float:
            read_value<float>(at,
                              [&](float *v) { return QueryElemWithValueFloat(parent, f.name, v); });
            break;
        default:
            // Text goes straight into the block, since chars have no alignment to respect, and the
            // field's size is passed along as the limit.
            QueryElemWithValueString(parent, f.name, static_cast<char *>(at),
                                     static_cast<int32_t>(f.size));
            break;
    }
}

void write_attribute(mxml_node_t *elem, const Field &f, const void *at) {
    switch (f.kind) {
        case FieldKind::AttrShort:
            AppendElemWithAttrShort(elem, nullptr, f.name, load<int16_t>(at));
            break;
        case FieldKind::AttrInt:
            AppendElemWithAttrInteger(elem, nullptr, f.name, load<int32_t>(at));
            break;
        default:
            AppendElemWithAttrFloat(elem, nullptr, f.name, load<float>(at));
            break;
    }
}

void write_value_child(mxml_node_t *parent, const Field &f, const void *at) {
    switch (f.kind) {
        case FieldKind::Int:
            AppendElemWithValueInteger(parent, f.name, load<int32_t>(at));
            break;
        case FieldKind::UInt:
            AppendElemWithValueUInteger(parent, f.name, load<uint32_t>(at));
            break;
        case FieldKind::Float:
            AppendElemWithValueFloat(parent, f.name, load<float>(at));
            break;
        default: {
            // Holds 256 bytes of text and a terminator. The smaller of field and buffer size
            // bounds the copy: a 32-byte field writes at most 31 bytes, and a field larger than
            // the buffer is cut at 256 or a little earlier, at a character boundary.
            char text[256 + 1];
            copy_text(static_cast<const char *>(at), text,
                      f.size < sizeof text ? f.size : sizeof text);
            AppendElemWithValueString(parent, f.name, text);
            break;
        }
    }
}

// Decides whether a field belongs to the parent element itself or to a child element; read_field
// and write_field both test it first.
bool is_attribute(FieldKind kind) {
    return kind == FieldKind::AttrShort || kind == FieldKind::AttrInt ||
           kind == FieldKind::AttrFloat;
}

// A missing region reads as a polygon of no points.
void read_region(mxml_node_t *element, QCV_POLYGON &poly) {
    int32_t count = 0;
    // Points beyond the polygon's capacity are ignored. An element lacking x or y still counts as
    // a point and keeps the coordinate that was in that slot.
    for (mxml_node_t *p = QueryElement(element, "point");
         p != nullptr && count < QCV_POLYGON_MAX_POINTS; p = FindNextElement(p, "point")) {
        QueryElemWithAttrShort(p, nullptr, "x", &poly.point[count].x);
        QueryElemWithAttrShort(p, nullptr, "y", &poly.point[count].y);
        ++count;
    }
    // Set even when no point was found, so a region replaces the old count, while the slots past
    // the new count keep their old coordinates.
    poly.count = count;
}

void write_region(mxml_node_t *element, const QCV_POLYGON &poly) {
    for (int32_t i = 0; i < clamped(poly.count, QCV_POLYGON_MAX_POINTS); ++i) {
        mxml_node_t *p = AppendElement(element, "point");
        AppendElemWithAttrShort(p, nullptr, "x", poly.point[i].x);
        AppendElemWithAttrShort(p, nullptr, "y", poly.point[i].y);
    }
}

// Offsets are relative to the enclosing block and add up through the recursion with read_fields: a
// child at offset 8 in a group at offset 40 is read into byte 48 of the outer block.
void read_field(mxml_node_t *parent, const Field &f, uint8_t *block) {
    uint8_t *at = block + f.offset;
    if (is_attribute(f.kind)) {
        read_attribute(parent, f, at);
    } else if (f.kind == FieldKind::Inline) {
        // Inline children sit in a nested struct but are looked up on the same element, so the
        // text has no level for them.
        read_fields(parent, f.children, at);
    } else if (f.kind == FieldKind::Region) {
        QCV_POLYGON poly;
        std::memcpy(&poly, at, sizeof poly);
        read_region(QueryElement(parent, f.name), poly);
        std::memcpy(at, &poly, sizeof poly);
    } else if (f.kind == FieldKind::Group) {
        mxml_node_t *element = QueryElement(parent, f.name);
        // An absent group leaves its whole part of the block as it was, unlike an absent region,
        // whose count becomes 0.
        if (element != nullptr) read_fields(element, f.children, at);
    } else {
        read_value_child(parent, f, at);
    }
}

// Mirrors read_field branch for branch; a kind treated differently in the two would no longer
// survive a write followed by a read.
void write_field(mxml_node_t *parent, const Field &f, const uint8_t *block) {
    const uint8_t *at = block + f.offset;
    if (is_attribute(f.kind)) {
        write_attribute(parent, f, at);
    } else if (f.kind == FieldKind::Inline) {
        write_fields(parent, f.children, at);
    } else if (f.kind == FieldKind::Region) {
        QCV_POLYGON poly;
        std::memcpy(&poly, at, sizeof poly);
        write_region(AppendElement(parent, f.name), poly);
    } else if (f.kind == FieldKind::Group) {
        write_fields(AppendElement(parent, f.name), f.children, at);
    } else {
        write_value_child(parent, f, at);
    }
}

} // namespace

void read_fields(mxml_node_t *parent, FieldList list, void *block) {
    for (size_t i = 0; i < list.count; ++i)
        read_field(parent, list.fields[i], static_cast<uint8_t *>(block));
}

void write_fields(mxml_node_t *parent, FieldList list, const void *block) {
    // A group whose element could not be appended arrives here as null and is skipped together
    // with its children.
    if (parent == nullptr) return;
    for (size_t i = 0; i < list.count; ++i)
        write_field(parent, list.fields[i], static_cast<const uint8_t *>(block));
}

} // namespace oqexml
