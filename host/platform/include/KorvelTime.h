#pragma once

// A duration or a point of time in seconds and microseconds.
class KorvelTime {
public:
    static constexpr long long kMicrosecondsPerSecond = 1000000;

    KorvelTime() = default;
    KorvelTime(long p_lSeconds, long p_lMicroseconds)
        : m_lSeconds(p_lSeconds), m_lMicroseconds(p_lMicroseconds) {}
    long getSeconds() const { return m_lSeconds; }
    long getMicroseconds() const { return m_lMicroseconds; }
    double toSeconds() const {
        return m_lSeconds + static_cast<double>(m_lMicroseconds) / kMicrosecondsPerSecond;
    }

    // Time since an arbitrary fixed start (monotonic).
    static KorvelTime currentTime();
    // Sleeps the calling thread for the duration.
    static void wait(const KorvelTime &p_duration);

private:
    long m_lSeconds = 0;
    long m_lMicroseconds = 0;
};
