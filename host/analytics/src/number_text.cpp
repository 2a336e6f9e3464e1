// Locale-free number conversions of the scene texts.
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace hostva {
namespace {

// The six blanks are spelled out rather than asked of isspace, whose answer can change with the
// process locale.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Needs terminated text: the terminator is no blank, so the walk stops there at the latest.
const char *skip_blanks(const char *p) {
    while (is_blank(*p)) ++p;
    return p;
}

bool only_blanks(const char *p) { return *skip_blanks(p) == '\0'; }

// p[1] is read only after p[0] proved to be '0', so an empty text is not read past its terminator.
bool has_hex_prefix(const char *p) { return p[0] == '0' && (p[1] == 'x' || p[1] == 'X'); }

// A float too small to hold reads as zero, as in C; a double tells a value
// below the float range from one above it.
std::from_chars_result float_or_zero(const char *first, const char *last, float *v,
                                     std::chars_format format) {
    // result_out_of_range covers both a value too large and one too small, and leaves *v
    // unwritten, so the second reading below has to tell them apart.
    std::from_chars_result r = std::from_chars(first, last, *v, format);
    if (r.ec != std::errc::result_out_of_range) return r;
    double d = 0;
    const std::from_chars_result wide = std::from_chars(first, last, d, format);
    // "1e-60" fits a double and lies below 1, so it becomes 0; "1e60" also fits but keeps the
    // error. r.ptr already stands behind the number, so the caller can still check what follows
    // it.
    if (wide.ec == std::errc() && std::fabs(d) < 1.0) {
        *v = 0.0f;
        r.ec = std::errc();
    }
    return r;
}

} // namespace

bool read_integer(const char *text, long long *out) {
    if (text == nullptr) return false;
    const char *start = skip_blanks(text);
    // std::from_chars takes a minus but no plus, so a plus is stepped over by hand. Without the
    // check below, "+-5" would then read as -5.
    const char *p = *start == '+' ? start + 1 : start;
    if (p != start && *p == '-') return false; // one sign only
    const char *last = p + std::strlen(p);
    long long v = 0;
    const std::from_chars_result r = std::from_chars(p, last, v);
    // "12 " passes, while "12abc" and "1.5" stop at a character that is no blank and are refused.
    // *out is written only on success.
    if (r.ec != std::errc() || !only_blanks(r.ptr)) return false;
    *out = v;
    return true;
}

bool read_float(const char *text, float *out) {
    if (text == nullptr) return false;
    const char *p = skip_blanks(text);
    // The sign is taken off first because it stands before the "0x", which std::from_chars does
    // not know either. "-0x1p3" is thus read as "1p3" in hexadecimal, giving 8, and negated to -8.
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    if (*p == '-' || *p == '+') return false; // one sign only
    const bool hex = has_hex_prefix(p);
    const char *first = hex ? p + 2 : p;
    float v = 0;
    const std::from_chars_result r =
        float_or_zero(first, first + std::strlen(first), &v,
                      hex ? std::chars_format::hex : std::chars_format::general);
    // "inf" and "nan" are numbers to std::from_chars and pass here; a caller that wants finite
    // values has to test for that itself.
    if (r.ec != std::errc() || !only_blanks(r.ptr)) return false;
    *out = negative ? -v : v;
    return true;
}

bool read_c_unsigned(const char *text, uint64_t *out) {
    if (text == nullptr) return false;
    const char *p = skip_blanks(text);
    if (*p == '+') ++p;
    int base = 10;
    if (has_hex_prefix(p)) {
        p += 2;
        base = 16;
    } else if (*p == '0') {
        // The leading 0 stays in the text as an octal digit, so a lone "0" still reads as 0. "010"
        // gives 8, and "08" stops at the 8 and is refused below.
        base = 8;
    }
    const char *last = p + std::strlen(p);
    uint64_t v = 0;
    const std::from_chars_result r = std::from_chars(p, last, v, base);
    // Unlike the two readers above, this one refuses trailing blanks too. A minus fails as well,
    // since std::from_chars takes none for an unsigned type.
    if (r.ec != std::errc() || r.ptr != last) return false;
    *out = v;
    return true;
}

std::string float_text(float v) {
    char text[32];
    std::to_chars_result r{text, std::errc()};
    // The fewest significant digits that read back as the same float.
    for (int digits = std::numeric_limits<float>::digits10;
         digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        // 0.1f is done at 6 digits as "0.1". 16777216 comes back as 16777200 at 6 digits and
        // 16777220 at 7, and only 8 digits give the same float. A NaN never equals itself, so its
        // loop runs to the end and keeps the last text.
        r = std::to_chars(text, text + sizeof text, v, std::chars_format::general, digits);
        float back = 0;
        std::from_chars(text, r.ptr, back);
        if (back == v) break;
    }
    return std::string(text, r.ptr);
}

std::string decimal_text(long long v) {
    constexpr size_t kRoom = 24; // a sign and 19 digits fit
    char text[kRoom];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

std::string hex_text(uint32_t v) {
    char text[16] = {'0', 'x'};
    // At most 8 digits follow the prefix, without padding: 10 becomes "0xA". std::to_chars writes
    // lower-case letters, which the loop below raises.
    const std::to_chars_result r = std::to_chars(text + 2, text + sizeof text, v, 16);
    for (char *c = text + 2; c != r.ptr; ++c)
        if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
    return std::string(text, r.ptr);
}

} // namespace hostva
