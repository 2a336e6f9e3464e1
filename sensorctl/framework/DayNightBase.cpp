// The day/night thread's pass and the switch into day or night.
#include <cstdio>

#include "ISensorController.h"
#include "KLMutexManager.h"

int ISensorController::DNChangeThreadBody() {
    paramSchemeSwitchBody();
    doDependOnThread();
    KorvelTime::wait(KorvelTime(1, 0));
    return 0;
}

int ISensorController::enterDayMode() {
    if (m_nDNState == 1 && m_nAppliedDayNightMode == m_nDayNightMode) return 1;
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
    m_nDNState = 1;
    return 1;
}

int ISensorController::enterNightMode() {
    if (m_nDNState == 0 && m_nAppliedDayNightMode == m_nDayNightMode) return 1;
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
    m_nDNState = 0;
    return 1;
}

int ISensorController::setDayNightMode(int p_nMode) {
    KLMutexManager guard(m_DNMutex, __FILE__, __LINE__);
    if (p_nMode == 0) {
        turnToAutoDayNightMode();
    } else if (p_nMode >= 1 && p_nMode <= 3) {
        turnToManualDayNightMode();
    }
    m_nDayNightMode = p_nMode;
    reInitDelayStartTime();
    return 1;
}

// Answers the module's factory mode, whatever mode was set.
int ISensorController::getDayNightMode(int &p_nMode) {
    p_nMode = m_nDNDefault;
    std::printf("getDayNightMode:%d\n", p_nMode);
    return 1;
}

int ISensorController::reInitDelayStartTime() {
    m_dDelayStartTime = KLDeviceTime::getCurrentSeconds();
    return 1;
}
