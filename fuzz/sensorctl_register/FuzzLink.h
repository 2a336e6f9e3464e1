#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "SerialLink.h"

// A serial line whose module answers with the fuzzer's bytes: every write is
// accepted, every read takes the next bytes of the input. Once the input is
// used up the line falls silent, or, after keepSending, never stops: every
// read is answered in full with the input over again (zeros for an empty one).
class FuzzLink : public sensorctl::reg::SerialLink {
public:
    FuzzLink(const uint8_t *data, size_t size)
        : m_start(data), m_size(size), m_data(data), m_left(size) {}
    int write(const uint8_t *, int count) override { return count; }
    int read(uint8_t *buffer, int count, int) override {
        size_t n = count < 0 ? 0 : static_cast<size_t>(count);
        if (m_left == 0 && m_keepSending) {
            for (size_t i = 0; i < n; ++i, ++m_replayed)
                buffer[i] = m_size == 0 ? 0 : m_start[m_replayed % m_size];
            return static_cast<int>(n);
        }
        if (n > m_left) n = m_left;
        std::memcpy(buffer, m_data, n);
        m_data += n;
        m_left -= n;
        return static_cast<int>(n);
    }
    void pause(long) override {}
    bool exhausted() const { return m_left == 0; }
    void keepSending() { m_keepSending = true; }

private:
    const uint8_t *m_start;
    size_t m_size;
    const uint8_t *m_data;
    size_t m_left;
    bool m_keepSending = false;
    size_t m_replayed = 0;
};

// Runs the exchanges of one round until the input is used up, then once more
// on a line that keeps sending: an exchange that reads until the line falls
// silent never returns there, and the fuzzer reports the input as a timeout.
template <class Round>
void feedRounds(FuzzLink &link, Round round) {
    while (!link.exhausted()) round();
    link.keepSending();
    round();
}

class QuietLog : public sensorctl::reg::ExchangeLog {
public:
    void error(const char *) override {}
    void dump(const uint8_t *, int) override {}
    void console(const char *) override {}
};
