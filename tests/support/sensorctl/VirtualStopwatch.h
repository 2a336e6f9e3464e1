#pragma once
#include "KorvelTime.h"
#include "standin/VirtualClock.h"

namespace sensorctl_test {

// Spans of virtual time, in the clock's microseconds.
constexpr long long kSecond = KorvelTime::kMicrosecondsPerSecond;
constexpr long long kMillisecond = kSecond / 1000;

// The virtual time since it was made or restarted, in the clock's whole
// microseconds, so that a pause compares exactly whatever the clock read at
// the start (in double seconds, 4.22 - 3.22 is a rounding step short of 1).
class VirtualStopwatch {
public:
    long long elapsed() const { return standin::virtualMicroseconds() - m_llStart; }
    void restart() { m_llStart = standin::virtualMicroseconds(); }

private:
    long long m_llStart = standin::virtualMicroseconds();
};

} // namespace sensorctl_test
