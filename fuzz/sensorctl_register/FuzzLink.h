#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "SerialLink.h"

// A serial line whose module answers with the fuzzer's bytes: every write is
// accepted, every read takes the next bytes of the input.
class FuzzLink : public sensorctl::reg::SerialLink {
public:
    FuzzLink(const uint8_t *data, size_t size) : m_data(data), m_left(size) {}
    int write(const uint8_t *, int count) override { return count; }
    int read(uint8_t *buffer, int count, int) override {
        size_t n = count < 0 ? 0 : static_cast<size_t>(count);
        if (n > m_left) n = m_left;
        std::memcpy(buffer, m_data, n);
        m_data += n;
        m_left -= n;
        return static_cast<int>(n);
    }
    void pause(long) override {}
    bool exhausted() const { return m_left == 0; }

private:
    const uint8_t *m_data;
    size_t m_left;
};

class QuietLog : public sensorctl::reg::ExchangeLog {
public:
    void error(const char *) override {}
    void dump(const uint8_t *, int) override {}
    void console(const char *) override {}
};
