/*
 * Moves values between plain C records and XML elements, driven by tables whose rows give a
 * field's kind, name, offset and default. The functions walk a table row by row, and nested groups
 * and lists are handled by recursion with their sub-table and the address of the nested data.
 * Reading writes over what the record already holds, so defaults or the not-given mark have to be
 * stored before it; readAdvance does that marking itself, group by group.
 */
#include <algorithm>
#include <cstring>

#include "vana/xml.h"

namespace vana {

namespace {

uint8_t *at(void *record, const Field &f) { return static_cast<uint8_t *>(record) + f.offset; }

// Copies as many bytes as the argument's type has, so callers must pass a value of the field's own
// width; f.size is not consulted.
template <class T>
void storeField(void *record, const Field &f, T v) {
    std::memcpy(at(record, f), &v, sizeof v);
}

} // namespace

// Clearing the whole field first removes the tail of a longer earlier text, and a null text leaves
// the field empty. With a capacity of 32, at most 31 characters are kept.
void copyText(char *dest, size_t capacity, const char *text) {
    if (capacity == 0) return;
    std::memset(dest, 0, capacity);
    if (text) std::strncpy(dest, text, capacity - 1); // the last byte stays the terminator
}

void setDefaults(const FieldTable &table, void *record) {
    for (size_t i = 0; i < table.count; ++i) {
        const Field &f = table.rows[i];
        switch (f.kind) {
            case Kind::Int:
            case Kind::UInt:
                storeField(record, f, f.intDefault);
                break;
            case Kind::Float:
                storeField(record, f, f.floatDefault);
                break;
            case Kind::Text:
                copyText(reinterpret_cast<char *>(at(record, f)), f.size,
                         static_cast<const char *>(f.reference));
                break;
            case Kind::Line: {
                const QCV_LINE zero{};
                storeField(record, f,
                           f.reference ? *static_cast<const QCV_LINE *>(f.reference) : zero);
                break;
            }
            case Kind::Polygon: {
                const QCV_POLYGON zero{};
                storeField(record, f,
                           f.reference ? *static_cast<const QCV_POLYGON *>(f.reference) : zero);
                break;
            }
            case Kind::Group:
                setDefaults(subTable(f), at(record, f));
                break;
            case Kind::Legacy:
                break;
            case Kind::List:
                // Every slot gets the same defaults, so a caller that wants fewer entries in use
                // has to switch the others off afterwards.
                for (uint16_t k = 0; k < f.size; ++k)
                    setDefaults(subTable(f), at(record, f) + k * f.stride);
                break;
        }
    }
}

// Only signed integers and floats can carry the mark, nested groups included; unsigned, text,
// line, polygon and list fields stay as they are.
void markNotGiven(const FieldTable &table, void *record) {
    for (size_t i = 0; i < table.count; ++i) {
        const Field &f = table.rows[i];
        if (f.kind == Kind::Int)
            storeField(record, f, kNotGiven);
        else if (f.kind == Kind::Float)
            storeField(record, f, kNotGivenFloat);
        else if (f.kind == Kind::Group)
            markNotGiven(subTable(f), at(record, f));
    }
}

// Plain rows at the top level keep their value, so a switch that stands beside the groups is not
// overwritten by the mark.
void markGroupsNotGiven(const FieldTable &table, void *record) {
    for (size_t i = 0; i < table.count; ++i) {
        const Field &f = table.rows[i];
        if (f.kind == Kind::Group) markNotGiven(subTable(f), at(record, f));
    }
}

void readFields(mxml_node_t *parent, const FieldTable &table, void *record) {
    for (size_t i = 0; i < table.count; ++i) {
        const Field &f = table.rows[i];
        uint8_t *field = at(record, f);
        switch (f.kind) {
            case Kind::Int:
                QueryElemWithValueInteger(parent, f.name, reinterpret_cast<int32_t *>(field));
                break;
            case Kind::UInt:
                QueryElemWithValueUInteger(parent, f.name, reinterpret_cast<uint32_t *>(field));
                break;
            case Kind::Float:
                QueryElemWithValueFloat(parent, f.name, reinterpret_cast<float *>(field));
                break;
            case Kind::Text:
                QueryElemWithValueString(parent, f.name, reinterpret_cast<char *>(field), f.size);
                break;
            case Kind::Line:
                QueryElementLine(parent, f.name, reinterpret_cast<QCV_LINE *>(field));
                break;
            case Kind::Polygon:
                QueryElementPolygon(parent, f.name, reinterpret_cast<QCV_POLYGON *>(field));
                break;
            case Kind::Group: {
                if (mxml_node_t *group = QueryElement(parent, f.name))
                    readFields(group, subTable(f), field);
                break;
            }
            case Kind::Legacy:
                break;
            case Kind::List: {
                mxml_node_t *entry = QueryElement(QueryElement(parent, f.name), f.item);
                // Entries beyond f.size are ignored, and slots after the last entry found keep
                // their former contents.
                for (uint16_t k = 0; k < f.size && entry; ++k) {
                    readFields(entry, subTable(f), field + k * f.stride);
                    entry = FindNextElement(entry, f.item);
                }
                break;
            }
        }
    }
}

// A "camera" group that holds just a cam_height of 200 ends with 200 there and the mark in its
// other fields, while an absent "tracker" group keeps the values it had.
void readAdvance(mxml_node_t *advance, const FieldTable &table, void *record) {
    if (!advance) return;
    for (size_t i = 0; i < table.count; ++i) {
        const Field &f = table.rows[i];
        // A table of one row lets readFields handle a single plain field without touching the
        // groups around it.
        const FieldTable row{table.rows + i, 1};
        if (f.kind != Kind::Group) {
            readFields(advance, row, record);
        } else if (mxml_node_t *group = QueryElement(advance, f.name)) {
            // Marking has to come before reading, or it would wipe the values just read.
            markNotGiven(subTable(f), at(record, f));
            readFields(group, subTable(f), at(record, f));
        }
    }
}

} // namespace vana
