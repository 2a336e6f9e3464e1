// XML texts of the public parameter records: documents and field tables over
// the host's element services, which find, append, read and write the
// elements (numbers in either direction independent of the locale).
// Compiled into each public parameter library, hidden.
#ifndef OQE_XML_H
#define OQE_XML_H

#include <mxml.h>

#include "va_element.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace oqexml {

// What a field of a record is and how it appears in the text.
enum class FieldKind : uint8_t {
    Int,       // child <name value="decimal"/> into an i32
    UInt,      // the same into a u32
    Float,     // the same into a float
    String,    // the same, text into a char array of `size` bytes
    AttrShort, // attribute `name` of the element itself into an i16
    AttrInt,   // the same into an i32
    AttrFloat, // the same into a float
    Region,    // child <name> holding <point x y/> elements, into a QCV_POLYGON
    Group,     // child <name> whose own fields follow in `children`; a
               // missing child leaves all of them as they were
    Inline,    // `children` read and written in place, at `offset` (name unused)
};

struct Field;

struct FieldList {
    const Field *fields;
    size_t count;
};

// offset: where the value lies in the record block being read or written;
// for a Group, where the children's offsets start.
struct Field {
    const char *name;
    FieldKind kind;
    size_t offset;
    size_t size;        // String only: capacity with the terminator
    FieldList children; // Group only
};

template <size_t N>
constexpr FieldList fields(const Field (&list)[N]) {
    return FieldList{list, N};
}

constexpr Field value(const char *name, FieldKind kind, size_t offset, size_t size = 0) {
    return Field{name, kind, offset, size, FieldList{nullptr, 0}};
}

constexpr Field group(const char *name, size_t offset, FieldList children) {
    return Field{name, FieldKind::Group, offset, 0, children};
}

// clang-format off
inline constexpr Field kLineAttrs[] = {
    value("xs", FieldKind::AttrShort, offsetof(QCV_LINE, xs)),
    value("ys", FieldKind::AttrShort, offsetof(QCV_LINE, ys)),
    value("xe", FieldKind::AttrShort, offsetof(QCV_LINE, xe)),
    value("ye", FieldKind::AttrShort, offsetof(QCV_LINE, ye)),
};
// clang-format on

constexpr Field inline_fields(size_t offset, FieldList children) {
    return Field{"", FieldKind::Inline, offset, 0, children};
}

// A QCV_LINE at `offset`: an element with the attributes xs, ys, xe, ye.
constexpr Field line(const char *name, size_t offset) {
    return group(name, offset, fields(kLineAttrs));
}

// A count from the caller brought into 0..capacity.
inline int32_t clamped(int32_t count, int32_t capacity) {
    return count < 0 ? 0 : count > capacity ? capacity : count;
}

// Reads every field that the text holds into the block; a missing element
// or attribute, or a value that is no number of the field's type, leaves
// the field as it was. A missing region reads as a polygon of no points;
// a region reads at most 32 points.
void read_fields(mxml_node_t *parent, FieldList list, void *block);
// Appends the fields in table order (regions with at most 32 points).
void write_fields(mxml_node_t *parent, FieldList list, const void *block);

// An owned Mini-XML tree.
class Document {
public:
    Document() = default;
    explicit Document(mxml_node_t *top) : top_(top) {}
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;
    mxml_node_t *top() const { return top_; }
    // Takes the tree, deleting the one held before.
    void reset(mxml_node_t *top);

private:
    mxml_node_t *top_ = nullptr;
};

// Loads the text and finds the root element of that name (the top of the
// text or a child of its declaration). Prints the library's messages and
// returns null when the text does not load or has no such root.
mxml_node_t *load_root(Document &doc, const char *text, const char *root_name);

// A new document with Mini-XML's declaration for version 1.0 and an empty
// root element of that name.
mxml_node_t *new_root(Document &doc, const char *root_name);

// Writes the document into the buffer, one element a line; false (and an
// empty buffer when it has room for the terminator) when the text does not
// fit, the buffer is unusable or a value would not read back byte for byte
// (not UTF-8, or holding a control character).
bool save(const Document &doc, char *buffer, int32_t size);

// Bytes of the largest parameter text read from or written to a file.
constexpr size_t kFileBufferSize = 0x40000;

// The file's text, at most kFileBufferSize - 1 bytes, into a terminated
// heap buffer; false when it cannot be opened or read.
bool read_file(const char *path, char *&text);
// Replaces the file by the text in one step: writes a temporary file beside
// it, checks every write and renames it over the old one. False, and the
// old file as it was, on any failure.
bool replace_file(const char *path, const char *text, size_t length);

// Reads the file and hands its text to the parser; 0 when it cannot be read.
template <class Record>
int32_t parse_file(const char *path, Record *record, int32_t (*parse)(const char *, Record *)) {
    char *text = nullptr;
    if (!read_file(path, text)) return 0;
    const int32_t ok = parse(text, record);
    delete[] text;
    return ok;
}

// Packs the record and replaces the file by the text; 0 when the text does
// not fit the file buffer or the file cannot be replaced.
template <class Record>
int32_t packet_file(const char *path, const Record *record,
                    int32_t (*packet)(const Record *, char *, int32_t)) {
    if (path == nullptr) return 0;
    char *text = new (std::nothrow) char[kFileBufferSize];
    if (text == nullptr) return 0;
    const bool ok = packet(record, text, static_cast<int32_t>(kFileBufferSize)) != 0 &&
                    replace_file(path, text, std::strlen(text));
    delete[] text;
    return ok ? 1 : 0;
}

// A parse into a scratch copy of a record, committed only when it succeeds.
template <class Record, class Parse>
int32_t parse_into(Record *record, Parse parse) {
    if (record == nullptr) return 0;
    Record *scratch = new (std::nothrow) Record(*record);
    if (scratch == nullptr) return 0;
    const bool ok = parse(*scratch);
    if (ok) *record = *scratch;
    delete scratch;
    return ok ? 1 : 0;
}

// The four entry points of a parameter text over a record's parser and
// writer (which see a valid record).
template <class Record, bool (*Parse)(const char *, Record &),
          bool (*Packet)(const Record &, char *, int32_t)>
struct TextEntries {
    static int32_t parse_string(const char *text, Record *record) {
        return parse_into(record, [text](Record &r) { return Parse(text, r); });
    }
    static int32_t parse_file(const char *path, Record *record) {
        return oqexml::parse_file(path, record, parse_string);
    }
    static int32_t packet_string(const Record *record, char *buffer, int32_t size) {
        return record != nullptr && Packet(*record, buffer, size) ? 1 : 0;
    }
    static int32_t packet_file(const Record *record, const char *path) {
        return oqexml::packet_file(path, record, packet_string);
    }
};

} // namespace oqexml

#endif
