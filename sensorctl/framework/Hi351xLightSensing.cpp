// The SoC ISP controller's day/night: the ISP level, the light sensor with
// its compensation for the controller's own lamp, the lamp PWM and the
// picture switch.
#include <fcntl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "DeviceFile.h"
#include "Hi351xSenseController.h"
#include "Hi351xTable.h"
#include "KLMutexManager.h"
#include "KlGxloApi.h"

using namespace sensorctl::hi351x;

namespace {
constexpr unsigned long kAdcEnableRequest = 0xC00C4100;
constexpr unsigned long kAdcReadRequest = 0xC00C4101;
constexpr unsigned long kPwmWriteRequest = 1;
constexpr uint32_t kPwmPeriod = 1000;
constexpr int kMinCompensation = -60;
constexpr int kFullPower = 100;

// The converter's record: enable status, unused, converted value.
struct AdcRecord {
    uint32_t enable;
    uint32_t reserved;
    uint32_t value;
};
static_assert(sizeof(AdcRecord) == 12, "the converter record is three words");

// The PWM record: channel, duty and period in driver steps, enable.
struct PwmRecord {
    uint8_t channel;
    uint8_t unused[3];
    uint32_t duty;
    uint32_t period;
    uint8_t enable;
    uint8_t padding[3];
};
static_assert(sizeof(PwmRecord) == 16, "the PWM record is 16 bytes");
} // namespace

int Hi351xSenseController::lightLevel(int p_nRaw) { return static_cast<int>(98.0 - 0.32 * p_nRaw); }

uint32_t Hi351xSenseController::pwmDuty(int p_nPower) {
    if (p_nPower == 0) return 0;
    if (p_nPower == kFullPower) return kPwmPeriod;
    uint64_t ullPower = static_cast<uint32_t>(p_nPower);
    return static_cast<uint32_t>((ullPower * 200 + 50) / 100 + 230);
}

int Hi351xSenseController::getDNStatusFromSensor(int &p_nDayNight) {
    int nLevel = 0;
    int nResult = KlGxlo_Api_Ioctrl(kDayNightLevelCommand, &nLevel);
    if (nLevel <= m_nNTDThreshold) {
        p_nDayNight = 1;
    } else if (nLevel >= m_nDTNThreshold) {
        p_nDayNight = 0;
    }
    m_nLastDNStatus = p_nDayNight;
    return CheckKLGXLOResult(nResult, "getDNStatusFromSensor", __LINE__);
}

int Hi351xSenseController::getDNStatusFromLDR(int &p_nDayNight) {
    int nRaw = 0;
    if (getADCVal(nRaw) == 0) {
        ErrorPrintf("getADCValue failed %d", nRaw);
        return 0;
    }
    int nLevel = lightLevel(nRaw);
    if (nLevel <= m_nNTDThreshold + m_nIRCompensation) {
        m_nIRCompensation = 0;
        m_nLastDNStatus = 1;
        m_bNeedIRMeasure = true;
    } else if (nLevel >= m_nDTNThreshold) {
        // Measured once per change to night, while the lamp is still off.
        if (m_bNeedIRMeasure) conductADCValue();
        m_nLastDNStatus = 0;
        m_bNeedIRMeasure = false;
    }
    p_nDayNight = m_nLastDNStatus;
    return 1;
}

int Hi351xSenseController::conductADCValue() {
    m_nIRLevelDiff = 0;
    int nOn = 0;
    int nOff = 0;
    if (m_nIsInfrared == 2) {
        // Both readings run so that the smart-IR settings are restored.
        int nOnResult = getADCValueByIrValue(kFullPower, nOn);
        if ((getADCValueByIrValue(0, nOff) & nOnResult) == 0) return 0;
    } else if (getADCValueByGPIOState(1, nOn) == 0 || getADCValueByGPIOState(0, nOff) == 0) {
        return 0;
    }
    int nDiff = nOn - nOff; // negative when the lamp brightens the scene
    m_nIRLevelDiff = nDiff;
    m_nIRCompensation = nDiff < kMinCompensation ? kMinCompensation : nDiff;
    return 1;
}

int Hi351xSenseController::readLightLevel(int &p_nLevel, const char *p_szFailure) {
    int nRaw = 0;
    if (getADCVal(nRaw) == 0) {
        ErrorPrintf(p_szFailure, nRaw);
        return 0;
    }
    p_nLevel = lightLevel(nRaw);
    return 1;
}

// The lamp line is driven relative to its configured off level.
int Hi351xSenseController::getADCValueByGPIOState(int p_nState, int &p_nLevel) {
    int nLine = p_nState != 0 ? 1 - m_GPIOInfraredLight.level : m_GPIOInfraredLight.level;
    if (!m_pGPIO.isNull() && m_GPIOInfraredLight.isSet())
        m_pGPIO->set(m_GPIOInfraredLight.group, m_GPIOInfraredLight.pin, nLine);
    ControllerThread::pause(KorvelTime(1, 0));
    return readLightLevel(p_nLevel, "getADCValueByGPIOState failed %d");
}

int Hi351xSenseController::getADCValueByIrValue(int p_nPower, int &p_nLevel) {
    if (p_nPower == kFullPower) {
        KLMutexManager guard(m_IRSettingsMutex, __FILE__, __LINE__);
        m_nSavedSmartIRMode = -1;
        ispGet(kSetSmartIRCommand + 1, m_nSavedSmartIRMode, "getSmartInfraredMode");
        if (m_nSavedSmartIRMode == kSmartIRManual)
            ispGet(kSetIRManualCommand + 1, m_nSavedIRManualValue, "getInfraredManualValue");
        m_bSavedManualChanged = false;
        m_bMeasuringIR = true;
        ispSet(kSetSmartIRCommand, kSmartIRManual, "setSmartInfraredMode");
    }
    setPWMIrLight(p_nPower);
    ControllerThread::pause(KorvelTime(1, 0));
    int nResult = readLightLevel(p_nLevel, "getADCValueByGPIOState failed %d");
    if (p_nPower == 0) restoreSmartInfrared();
    return nResult;
}

void Hi351xSenseController::restoreSmartInfrared() {
    KLMutexManager guard(m_IRSettingsMutex, __FILE__, __LINE__);
    m_bMeasuringIR = false;
    ispSet(kSetSmartIRCommand, m_nSavedSmartIRMode, "setSmartInfraredMode");
    if (m_nSavedSmartIRMode == kSmartIRManual || m_bSavedManualChanged)
        ispSet(kSetIRManualCommand, m_nSavedIRManualValue, "setInfraredManualValue");
}

int Hi351xSenseController::setPWMIrLight(int p_nPower) {
    PwmRecord record{};
    record.duty = pwmDuty(p_nPower);
    record.period = kPwmPeriod;
    record.enable = p_nPower == 0 ? 0 : 1;
    if (m_nPWMFd >= 0) DeviceIoctl(m_nPWMFd, kPwmWriteRequest, &record);
    return 1;
}

int Hi351xSenseController::getADCVal(int &p_nRaw) {
    int nFd = DeviceOpen("/dev/adc", O_RDONLY);
    if (nFd < 0) {
        std::puts("open adc fail ");
        return 0;
    }
    AdcRecord record{1, 0, 0};
    int nResult = 0;
    if (DeviceIoctl(nFd, kAdcEnableRequest, &record) != 0) {
        std::printf("enable the adc error 0x%x \n", record.enable);
    } else if (DeviceIoctl(nFd, kAdcReadRequest, &record) != 0) {
        std::printf("get the adcdate error 0x%x  enable status 0x%x\n", record.value,
                    record.enable);
    } else {
        p_nRaw = static_cast<int>(record.value);
        nResult = 1;
    }
    DeviceClose(nFd);
    return nResult;
}

int Hi351xSenseController::turnPictureToDay() {
    int nDay = 1;
    return CheckKLGXLOResult(KlGxlo_Api_Ioctrl(kDayNightPictureCommand, &nDay), "turnPictureToDay",
                             __LINE__);
}

int Hi351xSenseController::turnPictureToNight() {
    int nNight = 2;
    int nResult = KlGxlo_Api_Ioctrl(kDayNightPictureCommand, &nNight);
    double dStart = KorvelTime::currentTime().toSeconds();
    if (CheckKLGXLOResult(nResult, "turnPictureToNight", __LINE__) == 0) return 0;
    // The ISP answers 0 once the switch is complete; at most about 1 s, also
    // when the clock is set back meanwhile, and no longer once the thread is
    // told to stop.
    for (;;) {
        int nDone = -1;
        KlGxlo_Api_Ioctrl(kSwitchDoneCommand, &nDone);
        if (nDone == 0 || std::fabs(KorvelTime::currentTime().toSeconds() - dStart) >= 1.0) break;
        if (!ControllerThread::pause(KorvelTime(0, 20000))) break;
    }
    ControllerThread::pause(KorvelTime(0, 40000));
    return 1;
}
