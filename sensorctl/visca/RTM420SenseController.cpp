#include "RTM420SenseController.h"

#include <cstdio>

#include "RTMSettings.h"

using namespace sensorctl::visca;

namespace {

using namespace sensorctl::visca::rtm;

constexpr int kSensorType = 21;

// clang-format off
using C = RTM420SenseController;
using B = ISensorController;

// The ids that the RTM blocks do not all handle alike.
const ViscaSetRow<C> kSetRows[] = {
    {1,  "setBrightness error,value is %d", kBrightness},
    {2,  "setSharpness error,value is %d", kSharpness},
    {7,  "setShutter error,value is %d", kShutter},
    {12, "setDNMode error,value is %d", &C::setDayNightMode},
    {14, "setMaxGain error,value is %d", kMaxGain},
    {17, "setSensitivity error,value is %d", kSensitivity},
    {18, "setTNFMode error,value is %d", &B::setTNFMode},
    {19, "setWBMode error,value is %d", kWBMode},
    {20, "setShutDownLimit error,value is %d", kShutDownLimit},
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

} // namespace

RTM420SenseController::RTM420SenseController() : RTMSenseController(kSensorType) {
    setModel({"RTM420SenseController", &kShutter, &kIris, &kThreshold, 4, true, true, false, false,
              false});
    m_pIdManager->addParameterId(IdKindCommon, 0, 7);
    m_pIdManager->addParameterId(IdKindCommon, 9, 20);
    m_pIdManager->addParameterId(IdKindCommon, 56, 63);
    m_pIdManager->addParameterId(IdKindSetOnly, 52, 55);
    m_pIdManager->addParameterId(IdKindSetOnly, 64);
    setSensorConfigVersion(2);
    setSensorConfigVersion2(1);
}

RTM420SenseController::~RTM420SenseController() { stopDayNightThread(); }

int RTM420SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(kSetRows, kSharedSetRows<C>, p_nId, p_nValue);
}

int RTM420SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    return dispatchGet(kGetRows, p_nId, p_nValue);
}

int RTM420SenseController::setById(int p_nId, int p_nValue) {
    return applyRow(kSetRows, kSharedSetRows<C>, p_nId, p_nValue);
}

int RTM420SenseController::getById(int p_nId, int &p_nValue) {
    return readRow(kGetRows, p_nId, p_nValue);
}

int RTM420SenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    // The register's low byte: 01 PAL, 0E NTSC.
    uint8_t nWanted = p_nVideoSystem == VideoSystemPAL ? 0x01 : p_nVideoSystem == 0 ? 0x0E : 0x00;
    bool bSame = false;
    if (checkVideoFormat(nWanted, bSame) == 0) return 0;
    if (bSame) return 1;
    int nSent = p_nVideoSystem == VideoSystemPAL ? sendCommand(0x24, {0x72, 0x01, 0x01})
                                                 : sendCommand(0x24, {0x72, 0x00, 0x0E});
    if (nSent == 0) return 0;
    return restartCamera();
}

int RTM420SenseController::getCurrentGain(int &p_nGain) {
    uint8_t reply[7];
    if (inquire({0x4C}, reply, sizeof reply) == 0) {
        ErrorPrintf("get AGC failed ");
        ControllerThread::pause(KorvelTime(3, 0));
        // No reading is not a gain of 0: the tuning pass keeps its last one.
        return 0;
    }
    p_nGain = ((reply[4] * 16) % 256) | reply[5];
    return 1;
}
