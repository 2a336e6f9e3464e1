/*
 * Supplies the time for KorvelTime and KLDeviceTime, either from the machine's clocks or from a
 * virtual clock that moves only when told to; useVirtualClock picks the source. Virtual time is
 * one microsecond counter, moved on by advanceClock and by KorvelTime::wait. The virtual time of
 * day is that counter added to a base from setLocalTime. g_clockMutex guards both numbers.
 */
#include "standin/VirtualClock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <thread>

#include "KLDeviceTime.h"
#include "KorvelTime.h"

namespace {
constexpr long long kMicrosecondsPerSecond = KorvelTime::kMicrosecondsPerSecond;
constexpr long long kSecondsPerMinute = 60, kMinutesPerHour = 60;
constexpr long long kSecondsPerHour = kMinutesPerHour * kSecondsPerMinute;
constexpr long long kHoursPerDay = 24;
} // namespace

namespace standin {
namespace {
// 64-bit atomics need a library on the ARM926; a mutex keeps the stand-in plain.
std::atomic<bool> g_bVirtual{false};
std::mutex g_clockMutex;
long long g_llMicroseconds = 0;     // virtual time since start
long long g_llLocalBaseSeconds = 0; // local time of day at virtual 0

long long realMicroseconds() {
    using namespace std::chrono;
    // steady_clock never goes backwards but starts at an arbitrary point, so these values suit
    // differences, not dates.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void advanceMicroseconds(long long p_llMicroseconds) {
    std::lock_guard<std::mutex> guard(g_clockMutex);
    g_llMicroseconds += p_llMicroseconds;
}

// Seconds of the virtual local time of day.
long long virtualLocalSeconds() {
    std::lock_guard<std::mutex> guard(g_clockMutex);
    // Wraps at midnight: 23:59:50 is 86390, and 15 virtual seconds later 86405 % 86400 gives 5,
    // which is 00:00:05.
    return (g_llLocalBaseSeconds + g_llMicroseconds / kMicrosecondsPerSecond) %
           (kHoursPerDay * kSecondsPerHour);
}
} // namespace

void useVirtualClock(bool p_bOn) { g_bVirtual = p_bOn; }

bool virtualClockInUse() { return g_bVirtual; }

void setLocalTime(int p_nHour, int p_nMinute, int p_nSecond) {
    std::lock_guard<std::mutex> guard(g_clockMutex);
    // The base is the time of day at virtual 0, so the counter restarts with it. Virtual times
    // taken earlier can't be compared with later ones.
    g_llMicroseconds = 0;
    g_llLocalBaseSeconds = p_nHour * kSecondsPerHour + p_nMinute * kSecondsPerMinute + p_nSecond;
}

void advanceClock(double p_dSeconds) {
    // Rounded, because a fraction such as 0.1 has no exact double and cutting the product off
    // could lose a microsecond.
    advanceMicroseconds(std::llround(p_dSeconds * kMicrosecondsPerSecond));
}

long long virtualMicroseconds() {
    std::lock_guard<std::mutex> guard(g_clockMutex);
    return g_llMicroseconds;
}

double virtualSeconds() {
    return static_cast<double>(virtualMicroseconds()) / kMicrosecondsPerSecond;
}
} // namespace standin

KorvelTime KorvelTime::currentTime() {
    long long llMicro =
        standin::virtualClockInUse() ? standin::virtualMicroseconds() : standin::realMicroseconds();
    // 2500000 becomes 2 seconds and 500000 microseconds.
    return KorvelTime(static_cast<long>(llMicro / kMicrosecondsPerSecond),
                      static_cast<long>(llMicro % kMicrosecondsPerSecond));
}

void KorvelTime::wait(const KorvelTime &p_duration) {
    long long llMicro =
        p_duration.getSeconds() * kMicrosecondsPerSecond + p_duration.getMicroseconds();
    if (llMicro < 0) return;
    if (standin::virtualClockInUse()) {
        // A wait costs no real time; yielding keeps a waiting loop from
        // starving the other threads.
        standin::advanceMicroseconds(llMicro);
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(llMicro));
}

KLDeviceTime KLDeviceTime::getCurrentTime() {
    if (standin::virtualClockInUse()) {
        long long llSeconds = standin::virtualLocalSeconds();
        // 45296 seconds split into 12 hours, 754 % 60 = 34 minutes and 56 seconds.
        return KLDeviceTime(static_cast<int>(llSeconds / kSecondsPerHour),
                            static_cast<int>(llSeconds / kSecondsPerMinute % kMinutesPerHour),
                            static_cast<int>(llSeconds % kSecondsPerMinute));
    }
    std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    return KLDeviceTime(local.tm_hour, local.tm_min, local.tm_sec);
}

// On the scale of currentTime, not the time of day, so it does not wrap at midnight.
double KLDeviceTime::getCurrentSeconds() { return KorvelTime::currentTime().toSeconds(); }
