#pragma once
#include <cstdarg>
#include <cstdint>

namespace sensorctl {
namespace reg {

// One serial line as the register exchanges see it: the controller adapts the
// host's port (and its port index) to this, tests and fuzzers feed it bytes.
class SerialLink {
public:
    virtual ~SerialLink() = default;
    // Answers the count written; only a count equal to `count` means sent.
    virtual int write(const uint8_t *bytes, int count) = 0;
    // Stores at most `count` bytes; fewer when the time-out passes first.
    // Time-outs are the port's small integers (1 to 6).
    virtual int read(uint8_t *buffer, int count, int timeout) = 0;
    // Sleeps the calling thread.
    virtual void pause(long milliseconds) = 0;
    // The controller's serial lock; each family says how long it is held.
    virtual void lock() {}
    virtual void unlock() {}
};

// Holds the link's lock for a scope.
class LinkGuard {
public:
    explicit LinkGuard(SerialLink &link) : m_link(link) { m_link.lock(); }
    ~LinkGuard() { m_link.unlock(); }
    LinkGuard(const LinkGuard &) = delete;
    LinkGuard &operator=(const LinkGuard &) = delete;

private:
    SerialLink &m_link;
};

// Where the exchanges report: the controller's error log, its byte dump and
// the console lines that the print flag enables.
class ExchangeLog {
public:
    virtual ~ExchangeLog() = default;
    virtual void error(const char *text) = 0;
    virtual void dump(const uint8_t *bytes, int count) = 0;
    virtual void console(const char *text) = 0;
};

// Longest text of one log line; longer lines are cut.
constexpr int kLogLineBytes = 256;

// printf-style into the error log or onto the console, bounded and cut.
void logError(ExchangeLog &log, const char *format, ...) __attribute__((format(printf, 2, 3)));
void logConsole(ExchangeLog &log, const char *format, ...) __attribute__((format(printf, 2, 3)));

// The console dumps of the binary families: each byte in `format`
// ("0x%02x\t" or "%02x "), then a line end, as one console line.
void dumpConsole(ExchangeLog &log, const uint8_t *bytes, int count, const char *format);

// Reads of one drain at most, as the framework's own drain: a line that
// never stops sending must not hold the caller (and the serial lock) for ever.
constexpr int kMaxDrainReads = 64;

// Drops whatever the module still sends: reads `chunk` bytes at a time with
// `timeout` until a read returns fewer than `chunk` bytes, or kMaxDrainReads
// reads were made.
void drainLink(SerialLink &link, int chunk, int timeout);

// 8-bit sum (modulo 256) of `count` bytes.
uint8_t byteSum(const uint8_t *bytes, int count);

} // namespace reg
} // namespace sensorctl
