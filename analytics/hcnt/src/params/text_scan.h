// The advanced-parameter texts of this engine: lines of KEY=value, where the
// first name of a record's table that begins with the key takes the value.
// Besides numbers the detector text carries file paths.
#ifndef HCNT_PARAMS_TEXT_SCAN_H
#define HCNT_PARAMS_TEXT_SCAN_H

#include <cstddef>
#include <cstdint>

namespace hcnt {

enum class KeyKind : uint8_t { Int, Float, Path };

constexpr size_t kPathSize = 256; // path fields hold at most 255 characters

struct TextKey {
    const char *name;
    KeyKind kind;
    size_t offset; // byte offset of the field in the record
};

// One pass over text[0..length): a key runs from the current position to the
// next '=' (across line ends), its value from there to the next line feed.
// A length below 1 sets nothing. Paths longer than 255 characters are cut.
void scan_text(const char *text, int32_t length, const TextKey *table, size_t count, void *record);

// scan_text over a NUL-terminated built-in text.
void scan_builtin_text(const char *text, const TextKey *table, size_t count, void *record);

} // namespace hcnt

#endif
