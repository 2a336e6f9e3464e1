#pragma once
#include "SensorctlApi.h"

// The daily window of a parameter scheme. Times are hour*100 + minute; the
// end is the first minute after the window.
class SENSORCTL_API ParamScheme {
public:
    void setStartTime(int p_nTime) { m_nStartTime = p_nTime; }
    void getStartTime(int &p_nTime) const { p_nTime = m_nStartTime; }
    void setEndTime(int p_nTime) { m_nEndTime = p_nTime; }
    void getEndTime(int &p_nTime) const { p_nTime = m_nEndTime; }
    void setEnableFlag(int p_nFlag) { m_nEnableFlag = p_nFlag; }
    void getEnableFlag(int &p_nFlag) const { p_nFlag = m_nEnableFlag; }
    // Whether the window is enabled and holds the time of day.
    bool holds(int p_nTime) const {
        return m_nEnableFlag != 0 && m_nStartTime <= p_nTime && p_nTime < m_nEndTime;
    }

private:
    int m_nStartTime = 0;
    int m_nEndTime = 0;
    int m_nEnableFlag = 0;
};
