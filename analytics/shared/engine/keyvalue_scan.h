// KEY=value text scanner of the engines' advanced-parameter texts.
//
// A text is a byte string of lines "KEY=value\n". Each engine describes its
// record with a table of keys in matching order; the scanner sets the field
// of the first table key that begins with the text's key. The text need not
// end in NUL and is never read past its length.
#ifndef CAMSIDE_SHARED_ENGINE_KEYVALUE_SCAN_H
#define CAMSIDE_SHARED_ENGINE_KEYVALUE_SCAN_H

#include <cstddef>
#include <cstdint>

namespace engine {

enum class ValueKind : uint8_t {
    Int,    // i32, decimal, saturated
    Float,  // f32
    Tuple2, // "(%d,%d)" into two i32
    Tuple3, // "(%d,%d,%d)" into three i32
    Tuple4, // "(%d,%d,%d,%d)" into four i32
    Tuple9, // nine i32
    Short2, // "(%d,%d)" into two i16 (low 16 bits)
    Short4, // "(%d,%d,%d,%d)" into four i16 (low 16 bits)
    Float4, // "(%f,%f,%f,%f)" into four f32
};

struct KeyField {
    const char *key;
    ValueKind kind;
    size_t offset; // byte offset of the field in the record
};

// One pass over text[0..length): sets the matched fields of record. A length
// below 1 sets nothing. A final fragment without "=" sets nothing.
void scan_keyvalue_text(const uint8_t *text, int32_t length, const KeyField *table, size_t count,
                        void *record);

// Decimal conversion as the texts use it: leading blanks and a sign allowed,
// stops at the first other character, 0 when nothing converts, saturated to
// the i32 range.
int32_t parse_decimal(const char *text, const char **end);

// Converts a value of the given kind from a NUL-terminated copy into field.
// Tuple elements that do not convert keep their value.
void convert_value(const char *value, ValueKind kind, void *field);

} // namespace engine

#endif
