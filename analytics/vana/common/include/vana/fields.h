// Field tables: one row per scene value, one walker each for reading it from
// scene XML, writing it back and giving it its default.
//
// A table describes a fixed part of a scene record (a group of values, an
// interval, a list of lines) by the byte offset of each value in its C
// record. The element name of a value is the name of its record field, so a
// row is written once: VANA_INT(BGFGVANA_DETECTOR, theta_Imax, 6).
#ifndef VANA_FIELDS_H
#define VANA_FIELDS_H

#include <cstddef>
#include <cstdint>

#include "qcv_geometry.h"

namespace vana {

// An advanced value that the scene does not give. The engines leave their
// own parameter in force for it.
constexpr int32_t kNotGiven = -1000000;
constexpr float kNotGivenFloat = -1000000.0f;

// The whole frame of the default scene size, 352 x 288.
constexpr QCV_POLYGON kDefaultFrame = {4, {{0, 0}, {351, 0}, {351, 287}, {0, 287}}};

enum class Kind : uint8_t {
    Int,     // i32, attribute "value"
    UInt,    // u32, attribute "value"
    Float,   // single precision, attribute "value"
    Text,    // NUL-terminated text of `size` bytes, attribute "value"
    Line,    // QCV_LINE, attributes "xs", "ys", "xe", "ye"
    Polygon, // QCV_POLYGON, "point" children with "x", "y"
    Group,   // an element holding the rows of `table`
    List,    // an element holding up to `size` `item` elements, each of `table`
    Legacy,  // an integer element of the built-in text only, with its default;
             // nothing reads it and a scene written back leaves it out
};

struct FieldTable;

struct Field {
    const char *name;
    Kind kind;
    uint16_t offset;       // bytes from the start of the table's record
    uint16_t size;         // Text: capacity in bytes; List: entry count
    uint16_t stride;       // List: bytes from one entry to the next
    const char *item;      // List: element name of an entry
    int32_t intDefault;    // Int, UInt (as its bit pattern)
    float floatDefault;    // Float
    const void *reference; // Text: default text; Line, Polygon: default
                           // value or null for zero; Group, List: FieldTable
};

struct FieldTable {
    const Field *rows;
    size_t count;

    template <size_t N>
    constexpr FieldTable(const Field (&r)[N]) : rows(r), count(N) {}
    constexpr FieldTable(const Field *r, size_t n) : rows(r), count(n) {}
};

constexpr Field intField(const char *name, size_t offset, int32_t def) {
    return {name, Kind::Int, static_cast<uint16_t>(offset), 0, 0, nullptr, def, 0.0f, nullptr};
}
constexpr Field uintField(const char *name, size_t offset, uint32_t def) {
    return {name,   Kind::UInt, static_cast<uint16_t>(offset), 0,
            0,      nullptr,    static_cast<int32_t>(def),     0.0f,
            nullptr};
}
constexpr Field legacyField(const char *name, int32_t value) {
    return {name, Kind::Legacy, 0, 0, 0, nullptr, value, 0.0f, nullptr};
}
constexpr Field floatField(const char *name, size_t offset, float def) {
    return {name, Kind::Float, static_cast<uint16_t>(offset), 0, 0, nullptr, 0, def, nullptr};
}
constexpr Field textField(const char *name, size_t offset, size_t size, const char *def) {
    return {
        name, Kind::Text, static_cast<uint16_t>(offset), static_cast<uint16_t>(size), 0, nullptr, 0,
        0.0f, def};
}
constexpr Field lineField(const char *name, size_t offset, const QCV_LINE *def) {
    return {name, Kind::Line, static_cast<uint16_t>(offset), 0, 0, nullptr, 0, 0.0f, def};
}
constexpr Field polygonField(const char *name, size_t offset, const QCV_POLYGON *def) {
    return {name, Kind::Polygon, static_cast<uint16_t>(offset), 0, 0, nullptr, 0, 0.0f, def};
}
constexpr Field groupField(const char *name, size_t offset, const FieldTable *table) {
    return {name, Kind::Group, static_cast<uint16_t>(offset), 0, 0, nullptr, 0, 0.0f, table};
}
constexpr Field listField(const char *name, const char *item, size_t offset, size_t count,
                          size_t stride, const FieldTable *table) {
    return {name,
            Kind::List,
            static_cast<uint16_t>(offset),
            static_cast<uint16_t>(count),
            static_cast<uint16_t>(stride),
            item,
            0,
            0.0f,
            table};
}

// Rows named after the record field they describe.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are a type and a member name
#define VANA_INT(Record, field, def) ::vana::intField(#field, offsetof(Record, field), def)
#define VANA_UINT(Record, field, def) ::vana::uintField(#field, offsetof(Record, field), def)
#define VANA_FLOAT(Record, field, def) ::vana::floatField(#field, offsetof(Record, field), def)
#define VANA_TEXT(Record, field, def)                  \
    ::vana::textField(#field, offsetof(Record, field), \
                      sizeof(static_cast<Record *>(nullptr)->field), def)
#define VANA_LINE(Record, field, def) ::vana::lineField(#field, offsetof(Record, field), def)
#define VANA_POLYGON(Record, field, def) ::vana::polygonField(#field, offsetof(Record, field), def)
#define VANA_GROUP(Record, field, table) ::vana::groupField(#field, offsetof(Record, field), table)
// NOLINTEND(bugprone-macro-parentheses)

// Every value of the table := its default (texts copied and terminated,
// lines and polygons without a default zeroed).
void setDefaults(const FieldTable &table, void *record);

// Every number of the table := kNotGiven; texts, lines and polygons keep
// their content. Used before reading an advanced group, so that a value the
// scene leaves out reads as not given.
void markNotGiven(const FieldTable &table, void *record);

// markNotGiven over every group row of the table (an advanced block's
// groups; its own words, such as enable, stay). A fresh record holds its
// advanced numbers so, and a scene that leaves out a whole group then reads
// as not giving it.
void markGroupsNotGiven(const FieldTable &table, void *record);

// The whole stored value of a text field, terminated within its capacity.
void copyText(char *dest, size_t capacity, const char *text);

} // namespace vana

#endif
