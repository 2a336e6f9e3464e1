#include "RTM420SenseController.h"

#include <cstdio>

#include "ViscaParams.h"

using namespace sensorctl::visca;

namespace {

constexpr int kSensorType = 21;
constexpr int kExposureModeId = 0;
constexpr int kIrisId = 5;
constexpr int kShutterId = 7;
constexpr int kMirrorId = 4;

// Maximum gain 0..38 to the module's 16 steps: (2v + 3) / 5.
int gainStep(int p_nValue) { return (2 * p_nValue + 3) / 5; }

// clang-format off
constexpr ViscaSetting kIris = gated(
    frame(0x4B, Arg::Nibbles, 5, 17, "p_nIris(%d) is out of range"), kExposureModeId, modes({2}));
constexpr ViscaSetting kShutter = gated(
    frame(0x4A, Arg::Nibbles, 0, 18, "p_nShutter(%d) is out of range"), kExposureModeId, modes({1}));
constexpr ViscaSetting kThreshold = frame(0x21, Arg::Nibbles, 0, 28, "p_nThreshold(%d) is out of range");
constexpr ViscaSetting kIrisUp = fixedFrame(0x0B, 0x02);
constexpr ViscaSetting kIrisDown = fixedFrame(0x0B, 0x03);
constexpr ViscaSetting kFocusUp = fixedFrame(0x08, 0x03);
constexpr ViscaSetting kFocusDown = fixedFrame(0x08, 0x02);
constexpr ViscaSetting kOnePush = fixedFrame(0x18, 0x01);

using C = RTM420SenseController;
using B = ISensorController;

const ViscaSetRow<C> kSetRows[] = {
    {0,  "setExposalMode error,value is %d", &C::setExposalMode},
    {1,  "setBrightness error,value is %d", frame(0x4E, Arg::Last, 0, 100, "p_nBrightness(%d) is out of range", percentTo14)},
    {2,  "setSharpness error,value is %d", frame(0x42, Arg::Last, 0, 100, "p_Sharpness(%d) is out of range", percentTo14)},
    {3,  "setSaturation error,value is %d", frame(0x49, Arg::Last, 0, 100, "p_nSaturation(%d) is out of range", percentTo14)},
    {4,  "setMirror error,value is %d", &C::setMirror},
    {5,  "setIris error,value is %d", kIris},
    {6,  "setPhotometry error,value is %d", frame(0xA2, Arg::Byte, 2, 3, "setPhotometry(%d) out of range")},
    {7,  "setShutter error,value is %d", kShutter},
    {9,  "setWDRMode error,value is %d", frame(0x3D, Arg::Byte, 2, 3, "p_nWD(%d) is out of range")},
    {10, "setDeFog error,value is %d", frame(0xA1, Arg::Byte, 2, 3, "p_nDeFog(%d) is out of range")},
    {11, "setNoiseReduction error,value is %d", frame(0x53, Arg::Byte, 0, 6, "p_nNR(%d) is out of range")},
    {12, "setDNMode error,value is %d", &C::setDayNightMode},
    {13, "setThreshold error,value is %d", &C::setThreshold},
    {14, "setMaxGain error,value is %d", frame(0x2C, Arg::Byte, 0, 38, "p_nMaxGain(%d) is out of range", gainStep)},
    {15, "setFocusMode error,value is %d", &C::setFocusMode},
    {16, "setFocusNearLimit error,value is %d", frame(0x28, Arg::Last, 0, 4, "p_nFocusNearLimit(%d) is out of range")},
    {17, "setSensitivity error,value is %d", frame(0x58, Arg::Byte, 1, 6, "setSensitivity(%d) out of range", minusOne)},
    {18, "setTNFMode error,value is %d", &B::setTNFMode},
    {19, "setWBMode error,value is %d", frame(0x35, Arg::Byte, 0, 9, "setWBMode(%d) out of range", same, values({0, 4, 9}))},
    {20, "setShutDownLimit error,value is %d", frame(0xA3, Arg::Last, 0, 12, "setShutDownLimit(%d) is out of range")},
    {52, "IrisUp error,value is %d", kIrisUp},
    {53, "IrisDown error,value is %d", kIrisDown},
    {54, "FocusUp error,value is %d", kFocusUp},
    {55, "FocusDown error,value is %d", kFocusDown},
    {56, "setPowerMode error,value is %d", &B::setPowerMode},
    {57, "setNearLight error,value is %d", &B::setNearLight},
    {58, "setMiddleLight error,value is %d", &B::setMiddleLight},
    {59, "setFarLight error,value is %d", &B::setFarLight},
    {60, "setDTNTime_H failed", &B::setDTNTime_H},
    {61, "setDTNTime_M failed", &B::setDTNTime_M},
    {62, "setNTDTime_H failed", &B::setNTDTime_H},
    {63, "setNTDTime_M failed", &B::setNTDTime_M},
    {64, "OnePushTrigger failed\n", kOnePush},
};

const ViscaGetRow<C> kGetRows[] = {
    {0,  "getExposalMode error,value is %d", 0},
    {1,  "getBrightness error,value is %d", 50},
    {2,  "getSharpness error,value is %d", 40},
    {3,  "getSaturation error,value is %d", 90},
    {4,  "getMirror error,value is %d", 0},
    {5,  "getIris error,value is %d", 16},
    {6,  "getPhotometry error,value is %d", 2},
    {7,  "getShutter error,value is %d", 0},
    {9,  "getWDR error,value is %d", 3},
    {10, "getDeFog error,value is %d", 3},
    {11, "getNoiseReduction error,value is %d", 6},
    {12, "getDNMode error,value is %d", &B::getDayNightMode},
    {13, "getThreshold error,value is %d", 10},
    {14, "getGainLimit error,value is %d", 30},
    {15, "getFocusMode error,value is %d", &C::getFocusMode},
    {16, "getFocusNearLimit error,value is %d", 2},
    {17, "getSensitivity error,value is %d", 2},
    {18, "getTNFMode error,value is %d", &B::getTNFMode},
    {19, "getWBMode error,value is %d", 4},
    {20, "getShutDownLimit error,value is %d", 0},
    {56, "getPowerMode error,value is %d", &B::getPowerMode},
    {57, "getNearLight error,value is %d", &B::getNearLight},
    {58, "getMiddleLight error,value is %d", &B::getMiddleLight},
    {59, "getFarLight error,value is %d", &B::getFarLight},
    {60, "getDTNTime_H failed", &B::getDTNTime_H},
    {61, "getDTNTime_M failed", &B::getDTNTime_M},
    {62, "getNTDTime_H failed", &B::getNTDTime_H},
    {63, "getNTDTime_M failed", &B::getNTDTime_M},
};
// clang-format on

// Exposure mode 0..3 to the module's byte.
constexpr uint8_t kExposureModes[] = {0x00, 0x0A, 0x0B, 0xA0};
// Left-right reverse and vertical flip: 02 on, 03 off.
constexpr uint8_t kOn = 0x02, kOff = 0x03;

} // namespace

RTM420SenseController::RTM420SenseController() : ViscaSenseController(kSensorType) {
    m_pIdManager->addParameterId(1, 0, 7);
    m_pIdManager->addParameterId(1, 9, 20);
    m_pIdManager->addParameterId(1, 56, 63);
    m_pIdManager->addParameterId(3, 52, 55);
    m_pIdManager->addParameterId(3, 64, 64);
    setSensorConfigVersion(2);
    setSensorConfigVersion2(1);
}

RTM420SenseController::~RTM420SenseController() { stopDayNightThread(); }

int RTM420SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(kSetRows, p_nId, p_nValue);
}

int RTM420SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    return dispatchGet(kGetRows, p_nId, p_nValue);
}

int RTM420SenseController::setExposalMode(int p_nMode) {
    if (static_cast<unsigned>(p_nMode) > 3) return 0;
    if (sendCommand(0x39, {kExposureModes[p_nMode]}) == 0) return 0;
    int nValue = -1;
    if (p_nMode == 1) return getParameter(kShutterId, nValue) ? setShutter(nValue) : 0;
    if (p_nMode == 2) return getParameter(kIrisId, nValue) ? setIris(nValue) : 0;
    return 1;
}

int RTM420SenseController::setShutter(int p_nValue) { return applySetting(kShutter, p_nValue); }
int RTM420SenseController::setIris(int p_nValue) { return applySetting(kIris, p_nValue); }

int RTM420SenseController::setMirror(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > 3) {
        ErrorPrintf("p_nMirror(%d) is out of range", p_nValue);
        return 0;
    }
    // Bit 0 reverses left and right, bit 1 flips; generation 4 swaps on/off.
    bool bInvert = m_nGeneration == 4;
    bool bReverse = ((p_nValue & 1) != 0) != bInvert;
    bool bFlip = ((p_nValue & 2) != 0) != bInvert;
    if (sendCommand(0x61, {bReverse ? kOn : kOff}) == 0) return 0;
    return sendCommand(0x66, {bFlip ? kOn : kOff});
}

int RTM420SenseController::setThreshold(int p_nValue) {
    if (!kThreshold.accepts(p_nValue)) {
        ErrorPrintf(kThreshold.rangeLine, p_nValue);
        return 0;
    }
    // An IR-lamp board switches day and night itself.
    if (m_nIsInfrared != 0) return 1;
    return applySetting(kThreshold, p_nValue);
}

int RTM420SenseController::setFocusMode(int p_nMode) {
    switch (p_nMode) {
        case 0:
            return sendCommand(0x38, {0x02}) && sendCommand(0x57, {0x02});
        case 1:
            return sendCommand(0x38, {0x02}) && sendCommand(0x57, {0x00});
        case 2:
            return sendCommand(0x38, {0x03});
        default:
            return 1;
    }
}

int RTM420SenseController::getFocusMode(int &p_nMode) {
    p_nMode = 1;
    return 1;
}

int RTM420SenseController::IrisUp() { return applySetting(kIrisUp, 0); }
int RTM420SenseController::IrisDown() { return applySetting(kIrisDown, 0); }
int RTM420SenseController::FocusUp() { return applySetting(kFocusUp, 0); }
int RTM420SenseController::FocusDown() { return applySetting(kFocusDown, 0); }
int RTM420SenseController::OnePushTrigger() { return applySetting(kOnePush, 0); }

int RTM420SenseController::getMirrorValue(int &p_nValue) {
    int nValue = -1;
    if (getParameter(kMirrorId, nValue) == 0) return 0;
    p_nValue = nValue;
    return 1;
}

int RTM420SenseController::initController(int, const ModuleConfigure &p_module) {
    if (openModulePort(p_module, "RTM420SenseController", &m_nGeneration) == 0) return 0;
    return sendCommand(0x3E, {0x02});
}

int RTM420SenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    uint8_t reply[5];
    if (inquire({0x24, 0x72}, reply, sizeof reply) == 0) {
        ErrorPrintf("get sensor video system failed");
        return 0;
    }
    uint8_t nWanted = p_nVideoSystem == VideoSystemPAL ? 0x01 : p_nVideoSystem == 0 ? 0x0E : 0x00;
    if (reply[3] == nWanted) {
        std::puts("Video system not change!");
        return 1;
    }
    std::printf("set video system,nValue=%d,szRecv[3]=%d\n", nWanted, reply[3]);
    int nSent = p_nVideoSystem == VideoSystemPAL ? sendCommand(0x24, {0x72, 0x01, 0x01})
                                                 : sendCommand(0x24, {0x72, 0x00, 0x0E});
    if (nSent == 0) return 0;
    return restartCamera();
}

int RTM420SenseController::setDayNightMode(int p_nMode) {
    m_nDayNightMode = p_nMode == 0 ? 4 : p_nMode;
    reInitDelayStartTime();
    return 1;
}

int RTM420SenseController::getDNStatusFromSensor(int &p_nDayNight) {
    uint8_t reply[4];
    if (inquire({0x01}, reply, sizeof reply) == 0) {
        ErrorPrintf("get dn failed ");
        return 0;
    }
    if (reply[2] == 0x02 || reply[2] == 0x03) {
        p_nDayNight = reply[2] == 0x02 ? 0 : 1;
        return 1;
    }
    ErrorPrintf("get daynight value out of range:0x%x,0x%x,0x%x,0x%x", reply[0], reply[1], reply[2],
                reply[3]);
    return 0;
}

int RTM420SenseController::turnPictureToNight() {
    if (m_nIsInfrared != 0) return sendBoardDayNight(0x01);
    return sendCommand(0x51, {0x03}) && sendCommand(0x01, {0x02});
}

int RTM420SenseController::turnPictureToDay() {
    if (m_nIsInfrared != 0) return sendBoardDayNight(0x02);
    return sendCommand(0x51, {0x03}) && sendCommand(0x01, {0x03});
}

int RTM420SenseController::enterAutoMode() {
    if (m_nIsInfrared != 0) return sendBoardDayNight(0x00);
    return sendCommand(0x51, {0x02});
}

int RTM420SenseController::getCurrentGain(int &p_nGain) {
    uint8_t reply[7];
    if (inquire({0x4C}, reply, sizeof reply) == 0) {
        ErrorPrintf("get AGC failed ");
        KorvelTime::wait(KorvelTime(3, 0));
        // No reading is not a gain of 0: the tuning pass keeps its last one.
        return 0;
    }
    p_nGain = ((reply[4] * 16) % 256) | reply[5];
    return 1;
}

void RTM420_TOOL::printIntArray(int *p_pValues, int p_nCount) {
    for (int i = 0; i < p_nCount; ++i) std::printf("0x%02x\t", static_cast<unsigned>(p_pValues[i]));
    std::printf("\n");
}

void RTM420_TOOL::printArray(char *p_pBytes, int p_nCount) {
    for (int i = 0; i < p_nCount; ++i) std::printf("0x%02x\t", static_cast<uint8_t>(p_pBytes[i]));
    std::printf("\n");
}
