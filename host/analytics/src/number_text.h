// Numbers in the scene texts. They are read and written the same way whatever
// locale the host process has set: a device configured for a comma-decimal
// language still reads "0.6" as six tenths.
#ifndef HOSTVA_NUMBER_TEXT_H
#define HOSTVA_NUMBER_TEXT_H

#include <cstdint>
#include <string>

namespace hostva {

// A decimal integer, optionally signed and surrounded by blanks; false when
// the text holds anything else or the value does not fit.
bool read_integer(const char *text, long long *out);

// A decimal or "0x" hexadecimal float, optionally signed and surrounded by
// blanks. A value too small for a float reads as zero; one too large reads
// as nothing.
bool read_float(const char *text, float *out);

// An unsigned number in C notation ("0x" hexadecimal, leading 0 octal, else
// decimal) after optional leading blanks, with nothing after it.
bool read_c_unsigned(const char *text, uint64_t *out);

// The shortest "%g"-style text (6 to 9 digits) that reads back as the same float.
std::string float_text(float v);

// Plain decimal, with a minus sign when negative.
std::string decimal_text(long long v);

// "0x" and upper-case hexadecimal digits.
std::string hex_text(uint32_t v);

} // namespace hostva

#endif
