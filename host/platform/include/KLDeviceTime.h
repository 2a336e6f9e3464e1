#pragma once

// The device's local clock.
class KLDeviceTime {
public:
    KLDeviceTime() = default;
    KLDeviceTime(int p_nHour, int p_nMinute, int p_nSecond)
        : m_nHour(p_nHour), m_nMinute(p_nMinute), m_nSecond(p_nSecond) {}
    int getHour() const { return m_nHour; }
    int getMinute() const { return m_nMinute; }
    int getSecond() const { return m_nSecond; }

    // The local time of day now.
    static KLDeviceTime getCurrentTime();
    // Seconds of the device clock, for measuring delays.
    static double getCurrentSeconds();

private:
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
};
