// The day/night thread's pass, the state machine that judges day or night
// and the switch into day or night.
#include <cmath>
#include <cstdio>

#include "ISensorController.h"
#include "KLMutexManager.h"

namespace {
enum DayNightMode { ModeAuto = 0, ModeDay = 1, ModeNight = 2, ModeByTime = 3, ModeModuleAuto = 4 };
constexpr int kDay = 1;
constexpr int kNight = 0;
constexpr int kUnknown = -1;
} // namespace

int ISensorController::DNChangeThreadBody() {
    paramSchemeSwitchBody();
    doDependOnThread();
    if (m_bDNHandleEnable) DNSwitchHandle();
    ControllerThread::pause(KorvelTime(1, 0));
    return 0;
}

int ISensorController::DNSwitchHandle() {
    KLMutexManager guard(m_DNMutex, __FILE__, __LINE__);
    int nDayNight = kUnknown;
    if (DNSwitchJudge(nDayNight) == 0) {
        m_nAppliedDayNightMode = m_nDayNightMode;
        return 1;
    }
    set2AParam(nDayNight);
    if (m_nDayNightMode == ModeModuleAuto) {
        // The module switches by itself: only its state is mirrored.
        m_nAppliedDayNightMode = ModeModuleAuto;
        m_nDNState = nDayNight;
        return 1;
    }
    if (nDayNight == kDay) {
        if (enterDayMode() == 0) {
            std::puts("enterDayMode failed");
            return 0;
        }
    } else if (nDayNight == kNight) {
        if (enterNightMode() == 0) {
            std::puts("enterNightMode failed");
            return 0;
        }
    } else {
        return 0;
    }
    m_nAppliedDayNightMode = m_nDayNightMode;
    return 1;
}

int ISensorController::DNSwitchJudge(int &p_nDayNight) {
    int nReading = kUnknown;
    switch (m_nDayNightMode) {
        case ModeAuto:
            if (getCurrentDNStatus(nReading) == 0) {
                std::puts("getCurrentDNStatus false");
                return 0;
            }
            // An IR board of the old kind has its own hysteresis.
            if (!(m_nIsInfrared != 0 && !m_bIsNewInfrared) && isTimeToSwitch(nReading) != 1)
                return 0;
            p_nDayNight = nReading;
            return 1;
        case ModeDay:
            p_nDayNight = kDay;
            return 1;
        case ModeNight:
            p_nDayNight = kNight;
            return 1;
        case ModeByTime:
            DNSwitchByTime(nReading);
            p_nDayNight = nReading;
            return 1;
        case ModeModuleAuto:
            if (m_nAppliedDayNightMode != ModeModuleAuto) enterAutoMode();
            if (getCurrentDNStatus(nReading) == 0) {
                std::puts("getCurrentDNStatus false");
                return 0;
            }
            p_nDayNight = nReading;
            return 1;
        default:
            ErrorPrintf("====error=====,m_nDayNightMode out of range");
            return 0;
    }
}

int ISensorController::getCurrentDNStatus(int &p_nDayNight) {
    bool bFromSensor = m_bModuleDriven || m_nIsInfrared == 0;
    if (bFromSensor) {
        if (getDNStatusFromSensor(p_nDayNight) != 0) return 1;
        ErrorPrintf("getDNStatusFromSensor failed");
        return 0;
    }
    if (m_bIsNewInfrared) {
        if (getDNStatusFromLDR(p_nDayNight) != 0) return 1;
        ErrorPrintf("getDNStatusFromLDR failed");
        return 0;
    }
    if (m_nIsInfrared != 1) return 0; // the controller handles IR but has no reading
    // The IR board reports day/night on the "GPIO" input line.
    int nValue = -1;
    if (!readGpioLine(m_GPIOParam, nValue)) {
        ErrorPrintf("GPIO(%d) get DNLevel failed value = %d", m_GPIOParam.pin, nValue);
        return 0;
    }
    p_nDayNight = nValue == m_GPIOParam.level ? kDay : kNight;
    return 1;
}

int ISensorController::isTimeToSwitch(int p_nDayNight) {
    if (m_nIsInfrared != 0 && !m_bIsNewInfrared) return 1;
    if (p_nDayNight != m_nLastDNCandidate) {
        reInitDelayStartTime();
        m_nLastDNCandidate = p_nDayNight;
        if (p_nDayNight == kNight) return 1;
    }
    double dNow = 0;
    getCurrentTime(dNow);
    // The absolute difference keeps a clock set back from blocking the switch.
    return static_cast<double>(m_nDNSwitchDelay) <= std::fabs(dNow - m_dDelayStartTime) ? 1 : 0;
}

int ISensorController::DNSwitchByTime(int &p_nDayNight) {
    m_CurrentTime = KLDeviceTime::getCurrentTime();
    int nNow = m_CurrentTime.getHour() * 100 + m_CurrentTime.getMinute();
    if (m_nDTNTime > m_nNTDTime) {
        p_nDayNight = (nNow >= m_nDTNTime || nNow < m_nNTDTime) ? kNight : kDay;
    } else if (m_nDTNTime < m_nNTDTime) {
        p_nDayNight = (nNow >= m_nDTNTime && nNow < m_nNTDTime) ? kNight : kDay;
    } else {
        std::puts("Error @ DNSwitchByTime");
        return 0;
    }
    return 1;
}

int ISensorController::enterDayMode() {
    if (m_nDNState == kDay && m_nAppliedDayNightMode == m_nDayNightMode) return 1;
    std::puts("!!!enterDayMode");
    if (m_nHDRMode == 3) updateHDRMode(1);
    if (SwitchInfraredIrCutToDay() == 0) {
        ErrorPrintf("SwitchInfraredIrCutToDay failed\n");
        return 0;
    }
    if (turnPictureToDay() == 0) {
        ErrorPrintf("turnPictureToDay failed\n");
        return 0;
    }
    m_nDNState = kDay;
    return 1;
}

int ISensorController::enterNightMode() {
    if (m_nDNState == kNight && m_nAppliedDayNightMode == m_nDayNightMode) return 1;
    std::puts("!!!enterNightMode");
    if (m_nHDRMode == 3) updateHDRMode(2);
    if (turnPictureToNight() == 0) {
        ErrorPrintf("turnPictureToNight failed\n");
        return 0;
    }
    if (SwitchInfraredIrCutToNight() == 0) {
        ErrorPrintf("SwitchInfraredIrCutToNight failed\n");
        return 0;
    }
    m_nDNState = kNight;
    return 1;
}

int ISensorController::setDayNightMode(int p_nMode) {
    KLMutexManager guard(m_DNMutex, __FILE__, __LINE__);
    if (p_nMode == ModeAuto) {
        turnToAutoDayNightMode();
    } else if (p_nMode >= ModeDay && p_nMode <= ModeByTime) {
        turnToManualDayNightMode();
    }
    m_nDayNightMode = p_nMode;
    reInitDelayStartTime();
    return 1;
}
