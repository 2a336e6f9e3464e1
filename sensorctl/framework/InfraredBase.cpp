// IR-cut filter and IR lamp lines, the light sensor line, and the lamp
// power frames of the IR-lamp board.
#include "ISensorController.h"

namespace {
// Board frame: FE, address, command, length, sub-command, value, checksum, FF.
constexpr int kBoardFrameSize = 8;
constexpr uint8_t kBoardAddress = 0x01;
constexpr uint8_t kIrLampCommand = 0x1E;
constexpr uint8_t kIrLampDataLength = 0x02;
constexpr uint8_t kPowerModeSub = 0x01;
constexpr uint8_t kNearLampSub = 0x06;
constexpr uint8_t kMiddleLampSub = 0x07;
constexpr uint8_t kFarLampSub = 0x08;
constexpr unsigned int kMaxLampPower = 100;
constexpr unsigned int kMaxPowerMode = 1;
constexpr int kFactoryLampPower = 50;

const KorvelTime kLineGap(0, 100000); // between lamp and filter
const KorvelTime kFailurePause(1, 0);
} // namespace

// Frames shorter than the checksum and end bytes get no checksum.
void ISensorController::computeSum(uint8_t *p_pFrame, int p_nLength) {
    if (p_nLength < 2) return;
    uint8_t nSum = 0;
    for (int i = 1; i <= p_nLength - 3; ++i) nSum = static_cast<uint8_t>(nSum + p_pFrame[i]);
    p_pFrame[p_nLength - 2] = p_nLength >= 4 ? nSum : 0;
}

// A line the module does not have is skipped; a missing GPIO object fails
// the write like a refused one, so the day/night thread keeps running.
int ISensorController::setGpioLine(const GPIOParam &p_line, int p_nLevel, const char *p_szFailure) {
    if (!p_line.isSet()) {
        ErrorPrintf("GPIO line not configured, %s skipped", p_szFailure);
        return 1;
    }
    if (m_pGPIO.isNull()) {
        ErrorPrintf("no GPIO object: %s", p_szFailure);
    } else if (m_pGPIO->set(p_line.group, p_line.pin, p_nLevel)) {
        return 1;
    } else {
        ErrorPrintf("%s", p_szFailure);
    }
    ControllerThread::pause(kFailurePause);
    return 0;
}

bool ISensorController::readGpioLine(const GPIOParam &p_line, int &p_nValue) {
    if (m_pGPIO.isNull()) {
        ErrorPrintf("no GPIO object to read GPIO(%d)", p_line.pin);
        return false;
    }
    return p_line.isSet() && m_pGPIO->get(p_line.group, p_line.pin, p_nValue);
}

int ISensorController::SwitchInfraredIrCutToDay() {
    if (m_bModuleDriven) return 1;
    if (m_bIsNewInfrared && m_nIsInfrared != 2 &&
        setGpioLine(m_GPIOInfraredLight, m_GPIOInfraredLight.level, "gpio set infrared failed") ==
            0)
        return 0;
    ControllerThread::pause(kLineGap);
    if ((m_nIsInfrared == 0 || m_nIsInfrared == 2 || m_bIsNewInfrared) &&
        setGpioLine(m_GPIOParam, m_GPIOParam.level, "gpio set filter failed") == 0)
        return 0;
    return 1;
}

int ISensorController::SwitchInfraredIrCutToNight() {
    if (m_bModuleDriven) return 1;
    if ((m_nIsInfrared == 0 || m_nIsInfrared == 2 || m_bIsNewInfrared) &&
        setGpioLine(m_GPIOParam, 1 - m_GPIOParam.level, "gpio set filter failed") == 0)
        return 0;
    ControllerThread::pause(kLineGap);
    if (m_bIsNewInfrared && m_nIsInfrared != 2 &&
        setGpioLine(m_GPIOInfraredLight, 1 - m_GPIOInfraredLight.level,
                    "gpio set infrared failed") == 0)
        return 0;
    return 1;
}

int ISensorController::getDNStatusFromLDR(int &p_nDayNight) {
    int nValue = -1;
    if (!readGpioLine(m_GPIODNLevel, nValue)) {
        ErrorPrintf("GPIO(%d) get DNLevel failed value = %d", m_GPIODNLevel.pin, nValue);
        return 0;
    }
    p_nDayNight = nValue == m_GPIODNLevel.level ? 1 : 0;
    return 1;
}

int ISensorController::sendLampFrame(const char *p_szName, uint8_t p_nSub, int p_nValue,
                                     unsigned int p_nMax) {
    if (static_cast<unsigned int>(p_nValue) > p_nMax) {
        ErrorPrintf("%s(%d) out of range", p_szName, p_nValue);
        return 0;
    }
    if (m_nIsInfrared == 0) return 1;
    uint8_t frame[kBoardFrameSize] = {0xFE,           kBoardAddress,
                                      kIrLampCommand, kIrLampDataLength,
                                      p_nSub,         static_cast<uint8_t>(p_nValue),
                                      0x00,           0xFF};
    computeSum(frame, kBoardFrameSize);
    return setParameterValue(frame, kBoardFrameSize);
}

int ISensorController::setNearLight(int p_nPower) {
    return sendLampFrame("setNearLight", kNearLampSub, p_nPower, kMaxLampPower);
}
int ISensorController::setMiddleLight(int p_nPower) {
    return sendLampFrame("setMiddleLight", kMiddleLampSub, p_nPower, kMaxLampPower);
}
int ISensorController::setFarLight(int p_nPower) {
    return sendLampFrame("setFarLight", kFarLampSub, p_nPower, kMaxLampPower);
}
int ISensorController::setPowerMode(int p_nMode) {
    return sendLampFrame("setPowerMode", kPowerModeSub, p_nMode, kMaxPowerMode);
}

// Nothing is stored: the getters answer the factory values.
int ISensorController::getNearLight(int &p_nPower) {
    p_nPower = kFactoryLampPower;
    return 1;
}
int ISensorController::getMiddleLight(int &p_nPower) {
    p_nPower = kFactoryLampPower;
    return 1;
}
int ISensorController::getFarLight(int &p_nPower) {
    p_nPower = kFactoryLampPower;
    return 1;
}
int ISensorController::getPowerMode(int &p_nMode) {
    p_nMode = 0;
    return 1;
}
