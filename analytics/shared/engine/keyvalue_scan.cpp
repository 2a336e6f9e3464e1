#include "keyvalue_scan.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Longest value converted; longer values are cut, which only matters for
// numbers that saturate anyway.
constexpr size_t kValueCopy = 64;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Whether a number beyond the double range is too large rather than too
// small: by its exponent's sign, or without an exponent by whether a
// significant digit stands before the point.
bool too_large(const char *first, const char *last, bool hex) {
    const char marker = hex ? 'p' : 'e';
    const char *mark = first;
    while (mark < last && (*mark | 0x20) != marker) {
        ++mark;
    }
    if (mark + 1 < last) {
        return mark[1] != '-';
    }
    for (const char *p = first; p < last && *p != '.'; ++p) {
        if (*p != '0') {
            return true;
        }
    }
    return false;
}

// A decimal or hexadecimal ("0x") floating number with leading blanks and a
// sign, as the C reader takes it in the C locale, whatever locale the host
// has set: 0 with end = text when nothing converts; a number beyond the
// double range gives infinity or 0.
double parse_float(const char *text, const char **end) {
    const char *p = text;
    while (is_blank(*p)) {
        ++p;
    }
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') {
        ++p;
    }
    const bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    const char *first = hex ? p + 2 : p;
    const char *last = first + strlen(first);
    double v = 0;
    const std::from_chars_result r =
        std::from_chars(first, last, v, hex ? std::chars_format::hex : std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) {
        *end = hex ? p + 1 : text; // "0x" alone reads as the 0
        return 0;
    }
    if (r.ec == std::errc::result_out_of_range) {
        v = too_large(first, r.ptr, hex) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    *end = r.ptr;
    return negative ? -v : v;
}

// Reads "(a,b,...)" like the fixed scan formats: literal characters must
// match, each number may have leading blanks. Returns the elements read.
size_t parse_tuple(const char *text, int32_t *out, size_t n) {
    const char *p = text;
    if (*p != '(') {
        return 0;
    }
    ++p;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            if (*p != ',') {
                return i;
            }
            ++p;
        }
        const char *end = nullptr;
        int32_t value = parse_decimal(p, &end);
        if (end == p) {
            return i;
        }
        out[i] = value;
        p = end;
    }
    return n;
}

template <typename T>
void store_tuple(const char *value, void *field, size_t n) {
    int32_t tmp[9];
    T *dst = static_cast<T *>(field);
    for (size_t i = 0; i < n; ++i) {
        tmp[i] = static_cast<int32_t>(dst[i]);
    }
    size_t got = parse_tuple(value, tmp, n);
    for (size_t i = 0; i < got; ++i) {
        dst[i] = static_cast<T>(static_cast<uint32_t>(tmp[i])); // low bits for i16
    }
}

// "(a,b,c,d)" of decimal numbers into four floats; elements that do not
// convert keep their value, as with the integer tuples.
void store_float_tuple(const char *text, void *field) {
    float *dst = static_cast<float *>(field);
    const char *p = text;
    if (*p != '(') {
        return;
    }
    ++p;
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*p != ',') {
                return;
            }
            ++p;
        }
        const char *end = nullptr;
        const double value = parse_float(p, &end);
        if (end == p) {
            return;
        }
        dst[i] = static_cast<float>(value);
        p = end;
    }
}

const KeyField *match_key(const uint8_t *key, size_t len, const KeyField *table, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const char *k = table[i].key;
        if (strnlen(k, len) == len && memcmp(k, key, len) == 0) {
            return &table[i];
        }
    }
    return nullptr;
}

} // namespace

int32_t parse_decimal(const char *text, const char **end) {
    const char *p = text;
    while (is_blank(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (*p < '0' || *p > '9') {
        *end = text;
        return 0;
    }
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (value <= INT32_MAX) {
            value = value * 10 + (*p - '0');
        }
    }
    *end = p;
    if (negative) {
        value = -value;
    }
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

void convert_value(const char *value, ValueKind kind, void *field) {
    const char *end = nullptr;
    switch (kind) {
        case ValueKind::Int: {
            int32_t v = parse_decimal(value, &end);
            memcpy(field, &v, sizeof v);
            break;
        }
        case ValueKind::Float: {
            float v = static_cast<float>(parse_float(value, &end));
            memcpy(field, &v, sizeof v);
            break;
        }
        case ValueKind::Tuple2:
            store_tuple<int32_t>(value, field, 2);
            break;
        case ValueKind::Tuple3:
            store_tuple<int32_t>(value, field, 3);
            break;
        case ValueKind::Tuple4:
            store_tuple<int32_t>(value, field, 4);
            break;
        case ValueKind::Tuple9:
            store_tuple<int32_t>(value, field, 9);
            break;
        case ValueKind::Short2:
            store_tuple<int16_t>(value, field, 2);
            break;
        case ValueKind::Short4:
            store_tuple<int16_t>(value, field, 4);
            break;
        case ValueKind::Float4:
            store_float_tuple(value, field);
            break;
    }
}

void scan_keyvalue_text(const uint8_t *text, int32_t length, const KeyField *table, size_t count,
                        void *record) {
    if (text == nullptr || length < 1) {
        return;
    }
    const size_t n = static_cast<size_t>(length);
    size_t p = 0;
    while (p < n) {
        const void *eq = memchr(text + p, '=', n - p);
        if (eq == nullptr) {
            return;
        }
        size_t key_end = static_cast<size_t>(static_cast<const uint8_t *>(eq) - text);
        size_t value_start = key_end + 1;
        const void *nl = memchr(text + value_start, '\n', n - value_start);
        size_t value_end = nl ? static_cast<size_t>(static_cast<const uint8_t *>(nl) - text) : n;
        const KeyField *f = match_key(text + p, key_end - p, table, count);
        if (f != nullptr) {
            // Bounded copy: the value may end the slot without a terminator.
            char copy[kValueCopy + 1];
            size_t len = value_end - value_start;
            if (len > kValueCopy) {
                len = kValueCopy;
            }
            memcpy(copy, text + value_start, len);
            copy[len] = '\0';
            convert_value(copy, f->kind, static_cast<uint8_t *>(record) + f->offset);
        }
        p = value_end + 1;
    }
}

} // namespace engine
