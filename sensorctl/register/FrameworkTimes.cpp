// The framework services of the day/night times, the switch delay and the
// noise-reduction mode as the register controllers call them.
#include "RegisterSenseController.h"

namespace {
constexpr int kFactoryDayToNightHour = 18;
constexpr int kFactoryNightToDayHour = 6;

int hourOf(int p_nTime) { return p_nTime / 100; }
int minuteOf(int p_nTime) { return p_nTime % 100; }
} // namespace

int RegisterSenseController::getTNFMode(int &p_nMode) {
    p_nMode = m_nTNFMode;
    return 1;
}

int RegisterSenseController::setTNFMode(int p_nMode) {
    m_nTNFMode = p_nMode;
    return 1;
}

int RegisterSenseController::getDNSwitchDelay(int &p_nSeconds) {
    p_nSeconds = 5;
    return 1;
}

int RegisterSenseController::setDNSwitchDelay(int p_nSeconds) {
    m_nDNSwitchDelay = p_nSeconds;
    return 1;
}

int RegisterSenseController::getDTNTime_H(int &p_nValue) {
    p_nValue = kFactoryDayToNightHour;
    return 1;
}

int RegisterSenseController::getDTNTime_M(int &p_nValue) {
    p_nValue = 0;
    return 1;
}

int RegisterSenseController::getNTDTime_H(int &p_nValue) {
    p_nValue = kFactoryNightToDayHour;
    return 1;
}

int RegisterSenseController::getNTDTime_M(int &p_nValue) {
    p_nValue = 0;
    return 1;
}

int RegisterSenseController::storeTime(std::atomic<int> &p_nTime, int p_nHour, int p_nMinute,
                                       int p_nValue) {
    const int time = p_nHour * 100 + p_nMinute;
    const int other = &p_nTime == &m_nDTNTime ? m_nNTDTime : m_nDTNTime;
    if (m_bInitComplete && time == other) {
        ErrorPrintf("failed:DTNTIME == NTDTIME,value = %d\n", p_nValue);
        return 0;
    }
    p_nTime = time;
    return 1;
}

int RegisterSenseController::setDTNTime_H(int p_nValue) {
    return storeTime(m_nDTNTime, p_nValue, minuteOf(m_nDTNTime), p_nValue);
}

int RegisterSenseController::setDTNTime_M(int p_nValue) {
    return storeTime(m_nDTNTime, hourOf(m_nDTNTime), p_nValue, p_nValue);
}

int RegisterSenseController::setNTDTime_H(int p_nValue) {
    return storeTime(m_nNTDTime, p_nValue, minuteOf(m_nNTDTime), p_nValue);
}

int RegisterSenseController::setNTDTime_M(int p_nValue) {
    return storeTime(m_nNTDTime, hourOf(m_nNTDTime), p_nValue, p_nValue);
}

int RegisterSenseController::isTimeToSwitch(int p_nTarget) {
    if (m_nIsInfrared != 0 && !m_bIsNewInfrared) return 1;
    const double now = KorvelTime::currentTime().toSeconds();
    if (p_nTarget != m_nLastDNCandidate) {
        m_dDelayStartTime = now;
        m_nLastDNCandidate = p_nTarget;
        if (p_nTarget == 0) return 1;
    }
    return now - m_dDelayStartTime >= m_nDNSwitchDelay ? 1 : 0;
}

int RegisterSenseController::getTimeParameter(int p_nId, int &p_nValue) {
    switch (p_nId - kFirstTimeId) {
        case 0:
            return getDNSwitchDelay(p_nValue);
        case 1:
            return getDTNTime_H(p_nValue);
        case 2:
            return getDTNTime_M(p_nValue);
        case 3:
            return getNTDTime_H(p_nValue);
        case 4:
            return getNTDTime_M(p_nValue);
        default:
            return -1;
    }
}

int RegisterSenseController::setTimeParameter(int p_nId, int p_nValue) {
    switch (p_nId - kFirstTimeId) {
        case 0:
            return setDNSwitchDelay(p_nValue);
        case 1:
            return setDTNTime_H(p_nValue);
        case 2:
            return setDTNTime_M(p_nValue);
        case 3:
            return setNTDTime_H(p_nValue);
        case 4:
            return setNTDTime_M(p_nValue);
        default:
            return -1;
    }
}
