#include "standin/VirtualClock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

#include "KLDeviceTime.h"
#include "KorvelTime.h"

namespace standin {
namespace {
// 64-bit atomics need a library on the ARM926; a mutex keeps the stand-in plain.
std::atomic<bool> g_bVirtual{false};
std::mutex g_clockMutex;
long long g_llMicroseconds = 0;     // virtual time since start
long long g_llLocalBaseSeconds = 0; // local time of day at virtual 0

long long realMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

long long virtualMicroseconds() {
    std::lock_guard<std::mutex> guard(g_clockMutex);
    return g_llMicroseconds;
}

// Seconds of the virtual local time of day.
long long virtualLocalSeconds() {
    std::lock_guard<std::mutex> guard(g_clockMutex);
    return (g_llLocalBaseSeconds + g_llMicroseconds / 1000000) % (24 * 3600);
}
} // namespace

void useVirtualClock(bool p_bOn) { g_bVirtual = p_bOn; }

bool virtualClockInUse() { return g_bVirtual; }

void setLocalTime(int p_nHour, int p_nMinute, int p_nSecond) {
    std::lock_guard<std::mutex> guard(g_clockMutex);
    g_llMicroseconds = 0;
    g_llLocalBaseSeconds = p_nHour * 3600LL + p_nMinute * 60LL + p_nSecond;
}

void advanceClock(double p_dSeconds) {
    std::lock_guard<std::mutex> guard(g_clockMutex);
    g_llMicroseconds += static_cast<long long>(p_dSeconds * 1e6);
}

double virtualSeconds() { return virtualMicroseconds() / 1e6; }
} // namespace standin

KorvelTime KorvelTime::currentTime() {
    long long llMicro =
        standin::virtualClockInUse() ? standin::virtualMicroseconds() : standin::realMicroseconds();
    return KorvelTime(static_cast<long>(llMicro / 1000000), static_cast<long>(llMicro % 1000000));
}

void KorvelTime::wait(const KorvelTime &p_duration) {
    long long llMicro = p_duration.getSeconds() * 1000000LL + p_duration.getMicroseconds();
    if (llMicro < 0) return;
    if (standin::virtualClockInUse()) {
        // A wait costs no real time; yielding keeps a waiting loop from
        // starving the other threads.
        standin::advanceClock(llMicro / 1e6);
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(llMicro));
}

KLDeviceTime KLDeviceTime::getCurrentTime() {
    if (standin::virtualClockInUse()) {
        long long llSeconds = standin::virtualLocalSeconds();
        return KLDeviceTime(static_cast<int>(llSeconds / 3600),
                            static_cast<int>(llSeconds / 60 % 60),
                            static_cast<int>(llSeconds % 60));
    }
    std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    return KLDeviceTime(local.tm_hour, local.tm_min, local.tm_sec);
}

double KLDeviceTime::getCurrentSeconds() { return KorvelTime::currentTime().toSeconds(); }
