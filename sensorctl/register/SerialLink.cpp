/*
 * Formats the log lines of the serial exchanges and supplies their drain and checksum helpers.
 * Both printf-style loggers share one formatter and a fixed stack buffer, so a long text is cut
 * and not allocated.
 */
#include "SerialLink.h"

#include <cstdio>
#include <string>

namespace sensorctl {
namespace reg {

namespace {

// The array is taken by reference so that sizeof gives kLogLineBytes; a plain pointer would give
// the size of the pointer.
void formatLine(char (&line)[kLogLineBytes], const char *format, va_list args) {
    // vsnprintf cuts at the buffer and always terminates it.
    std::vsnprintf(line, sizeof line, format, args);
}

} // namespace

void logError(ExchangeLog &log, const char *format, ...) {
    char line[kLogLineBytes];
    va_list args;
    va_start(args, format);
    formatLine(line, format, args);
    va_end(args);
    log.error(line);
}

void logConsole(ExchangeLog &log, const char *format, ...) {
    char line[kLogLineBytes];
    va_list args;
    va_start(args, format);
    formatLine(line, format, args);
    va_end(args);
    log.console(line);
}

void dumpConsole(ExchangeLog &log, const uint8_t *bytes, int count, const char *format) {
    std::string text;
    // The longer documented format, "0x%02x\t", needs five characters and the terminator.
    char cell[8];
    for (int i = 0; i < count; ++i) {
        std::snprintf(cell, sizeof cell, format, bytes[i]);
        text += cell;
    }
    text += '\n';
    log.console(text.c_str());
}

void drainLink(SerialLink &link, int chunk, int timeout) {
    uint8_t scratch[32];
    // The cut value is also what a full read is compared with below. With 32 bytes a read, one
    // drain drops at most 64 * 32 = 2048 bytes.
    if (chunk > static_cast<int>(sizeof scratch)) chunk = sizeof scratch;
    for (int reads = 0; reads < kMaxDrainReads; ++reads)
        if (link.read(scratch, chunk, timeout) != chunk) return;
}

uint8_t byteSum(const uint8_t *bytes, int count) {
    unsigned sum = 0;
    for (int i = 0; i < count; ++i) sum += bytes[i];
    return static_cast<uint8_t>(sum);
}

} // namespace reg
} // namespace sensorctl
