#pragma once
#include <cstdint>
#include <functional>

#include "KLMutex.h"
#include "SerialLink.h"

namespace sensorctl {
namespace reg {

// The exchanges' link over a controller's serial port: writes and reads on
// one port index, the controller's lock, its error log and console.
class ControllerLink : public SerialLink, public ExchangeLog {
public:
    using Write = std::function<int(const uint8_t *, int)>;
    using Read = std::function<int(uint8_t *, int, int)>;
    using Text = std::function<void(const char *)>;
    using Dump = std::function<void(const uint8_t *, int)>;

    ControllerLink(Write write, Read read, Text error, Dump dump, KLMutex *lock)
        : m_write(std::move(write)),
          m_read(std::move(read)),
          m_error(std::move(error)),
          m_dump(std::move(dump)),
          m_lock(lock) {}

    void setLock(KLMutex *lock) { m_lock = lock; }

    int write(const uint8_t *bytes, int count) override { return m_write(bytes, count); }
    int read(uint8_t *buffer, int count, int timeout) override {
        return m_read(buffer, count, timeout);
    }
    void pause(long milliseconds) override;
    void lock() override {
        if (m_lock) m_lock->Lock(__FILE__, __LINE__);
    }
    void unlock() override {
        if (m_lock) m_lock->Unlock(__FILE__, __LINE__);
    }

    void error(const char *text) override { m_error(text); }
    void dump(const uint8_t *bytes, int count) override { m_dump(bytes, count); }
    void console(const char *text) override;

private:
    Write m_write;
    Read m_read;
    Text m_error;
    Dump m_dump;
    KLMutex *m_lock;
};

} // namespace reg
} // namespace sensorctl
