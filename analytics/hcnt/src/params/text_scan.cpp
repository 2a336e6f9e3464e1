/*
 * Reads key=value lines and writes each known value into a record at the offset its table entry
 * gives. Unknown keys are passed over, fields without a line keep their value, and a later line
 * for the same key wins.
 */
#include "params/text_scan.h"

#include <cstring>

#include "engine/keyvalue_scan.h"

namespace hcnt {
namespace {

// Longest numeric value converted; longer ones only saturate anyway.
constexpr size_t kNumberCopy = 64;

const TextKey *match(const char *key, size_t len, const TextKey *table, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const char *name = table[i].name;
        // The strnlen test keeps memcmp from reading past a name shorter than the key.
        if (strnlen(name, len) == len && memcmp(name, key, len) == 0) {
            return &table[i];
        }
    }
    return nullptr;
}

void store(const TextKey &k, const char *value, size_t len, void *record) {
    uint8_t *field = static_cast<uint8_t *>(record) + k.offset;
    if (k.kind == KeyKind::Path) {
        // Longer paths are cut to leave room for the terminator.
        const size_t n = len < kPathSize - 1 ? len : kPathSize - 1;
        memcpy(field, value, n);
        field[n] = 0;
        return;
    }
    // The value ends at a line feed or the end of the text, not at a zero, so a terminated copy is
    // made for the conversion.
    char copy[kNumberCopy + 1];
    const size_t n = len < kNumberCopy ? len : kNumberCopy;
    memcpy(copy, value, n);
    copy[n] = 0;
    engine::convert_value(
        copy, k.kind == KeyKind::Int ? engine::ValueKind::Int : engine::ValueKind::Float, field);
}

} // namespace

void scan_text(const char *text, int32_t length, const TextKey *table, size_t count, void *record) {
    if (text == nullptr || length < 1) {
        return;
    }
    const char *p = text;
    const char *const end = text + length;
    while (p < end) {
        const char *eq = static_cast<const char *>(memchr(p, '=', static_cast<size_t>(end - p)));
        if (eq == nullptr) {
            return;
        }
        const char *value = eq + 1;
        const char *lf =
            static_cast<const char *>(memchr(value, '\n', static_cast<size_t>(end - value)));
        // A last line without a line feed still counts.
        const char *value_end = lf != nullptr ? lf : end;
        const TextKey *k = match(p, static_cast<size_t>(eq - p), table, count);
        // An empty key has length 0 and would match the first table entry, hence the test that
        // something stands before the '='.
        if (k != nullptr && eq > p) {
            store(*k, value, static_cast<size_t>(value_end - value), record);
        }
        p = lf != nullptr ? lf + 1 : end;
    }
}

void scan_builtin_text(const char *text, const TextKey *table, size_t count, void *record) {
    scan_text(text, static_cast<int32_t>(strlen(text)), table, count, record);
}

} // namespace hcnt
