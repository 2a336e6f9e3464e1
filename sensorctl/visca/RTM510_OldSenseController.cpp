#include "RTM510_OldSenseController.h"

#include <cstdio>

#include "RTMSettings.h"

using namespace sensorctl::visca;

namespace {

using namespace sensorctl::visca::rtm;

constexpr int kSensorType = 24;

// Brightness 0..100 to the module's 2..12.
int brightnessStep(int p_nValue) { return p_nValue / 10 + 2; }
// Maximum gain 0..28: 0..2 as they are, then one step per two values.
int oldGainStep(int p_nValue) { return p_nValue <= 2 ? p_nValue : (p_nValue + 1) / 2 + 1; }

using C = RTM510_OldSenseController;
using B = ISensorController;

// clang-format off
constexpr ViscaSetting kOldBrightness = frame(0x4E, Arg::Last, 0, 100, "p_nBrightness(%d) is out of range", brightnessStep);
constexpr ViscaSetting kOldSharpness = frame(0x42, Arg::Last, 0, 100, "p_Sharpness(%d) is out of range", percentTo15);
constexpr ViscaSetting kOldShutter = gated(frame(0x4A, Arg::Nibbles, 0, 17, "p_nShutter(%d) is out of range"), kExposureModeId, modes({1}));
constexpr ViscaSetting kOldMaxGain = frame(0x2C, Arg::Byte, 0, 28, "p_nMaxGain(%d) is out of range", oldGainStep);
constexpr ViscaSetting kOldSensitivity = frame(0x58, Arg::Byte, 1, 3, "setSensitivity(%d) out of range");
constexpr ViscaSetting kOldWBMode = frame(0x35, Arg::Byte, 0, 4, "setWBMode(%d) out of range", same, values({0, 4}));

// The ids that the RTM blocks do not all handle alike.
const ViscaSetRow<C> kSetRows[] = {
    {1,  "setBrightness error,value is %d", kOldBrightness},
    {2,  "setSharpness error,value is %d", kOldSharpness},
    {7,  "setShutter error,value is %d", kOldShutter},
    {12, "setDayNightMode error,value is %d", &C::setDayNightMode},
    {14, "setMaxGain error,value is %d", kOldMaxGain},
    {17, "setSensitivity error,value is %d", kOldSensitivity},
    {18, "setTNFMode error,value is %d", &B::setTNFMode},
    {19, "setWBMode error,value is %d", kOldWBMode},
};

const ViscaGetRow<C> kGetRows[] = {
    {0,  "getExposalMode error,value is %d", 0},
    {1,  "getBrightness error,value is %d", 50},
    {2,  "getSharpness error,value is %d", 55},
    {3,  "getSaturation error,value is %d", 90},
    {4,  "getMirror error,value is %d", 0},
    {5,  "getIris error,value is %d", 17},
    {6,  "getPhotometry error,value is %d", 2},
    {7,  "getShutter error,value is %d", 0},
    {9,  "getWDR error,value is %d", 3},
    {10, "getDeFog error,value is %d", 3},
    {11, "getNoiseReduction error,value is %d", 6},
    {12, "getDayNightMode error,value is %d", &B::getDayNightMode},
    {13, "getThreshold error,value is %d", 0},
    {14, "getGainLimit error,value is %d", 28},
    {15, "getFocusMode error,value is %d", &C::getFocusMode},
    {16, "getFocusNearLimit error,value is %d", 2},
    {17, "getSensitivity error,value is %d", 2},
    {18, "getTNFMode error,value is %d", &B::getTNFMode},
    {19, "getWBMode error,value is %d", 4},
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

} // namespace

RTM510_OldSenseController::RTM510_OldSenseController() : RTMSenseController(kSensorType) {
    setModel({"RTM510_OldSenseController", &kOldShutter, &kIris, &kThreshold, 3, false, false,
              false, true, true});
    m_pIdManager->addParameterId(IdKindCommon, 0, 7);
    m_pIdManager->addParameterId(IdKindCommon, 9, 19);
    m_pIdManager->addParameterId(IdKindCommon, 56, 63);
    m_pIdManager->addParameterId(IdKindSetOnly, 52, 55);
    m_pIdManager->addParameterId(IdKindSetOnly, 64);
    setSensorConfigVersion(4);
    setSensorConfigVersion2(2);
}

RTM510_OldSenseController::~RTM510_OldSenseController() { stopDayNightThread(); }

int RTM510_OldSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(kSetRows, kSharedSetRows<C>, p_nId, p_nValue);
}

int RTM510_OldSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    return dispatchGet(kGetRows, p_nId, p_nValue);
}

int RTM510_OldSenseController::setById(int p_nId, int p_nValue) {
    return applyRow(kSetRows, kSharedSetRows<C>, p_nId, p_nValue);
}

int RTM510_OldSenseController::getById(int p_nId, int &p_nValue) {
    return readRow(kGetRows, p_nId, p_nValue);
}

int RTM510_OldSenseController::setVideoSystem(int p_nVideoSystem) {
    return writeVideoFormat(p_nVideoSystem, 0x00, 0x08, 0x00, 0x06);
}

int RTM510_OldSenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    ControllerThread::pause(KorvelTime(0, 100));
    uint8_t nWanted = p_nVideoSystem == VideoSystemPAL ? 0x08 : p_nVideoSystem == 0 ? 0x06 : 0x00;
    bool bSame = false;
    if (checkVideoFormat(nWanted, bSame) == 0) return 0;
    if (bSame && m_bCameraRestartPending == 0) return 1;
    if (!bSame) {
        // A refused format write leaves the module as it was: no restart.
        if (setVideoSystem(p_nVideoSystem) == 0) return 0;
        m_bCameraRestartPending = 1;
    }
    int nResult = restartCamera();
    if (nResult != 0) m_bCameraRestartPending = 0;
    return nResult;
}
