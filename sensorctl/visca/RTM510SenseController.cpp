#include "RTM510SenseController.h"

#include "RTMSettings.h"

using namespace sensorctl::visca;

namespace {

using namespace sensorctl::visca::rtm;

constexpr int kSensorType = 16;

using C = RTM510SenseController;
using B = ISensorController;
using M = IDXM520ZoomSensorController;

// clang-format off
// The ids that the RTM blocks do not all handle alike.
const ViscaSetRow<C> kSetRows[] = {
    {1,  "setBrightness error,value is %d", kBrightness},
    {2,  "setSharpness error,value is %d", kSharpness},
    {7,  "setShutter error,value is %d", kShutter},
    {12, "setDayNightMode error,value is %d", &C::setDayNightMode},
    {14, "setMaxGain error,value is %d", kMaxGain},
    {17, "setSensitivity error,value is %d", kSensitivity},
    {19, "setWBMode error,value is %d", kWBMode},
    {20, "setShutDownLimit error,value is %d", kShutDownLimit},
    // The privacy masks log their own failures.
    {65, nullptr, &M::setRegion},
    {66, nullptr, &M::setMask},
    {67, nullptr, &M::showMask},
    {68, nullptr, &M::hideMask},
    {69, nullptr, &M::clearMask},
    {70, nullptr, &M::clearAllMask},
    {71, nullptr, &M::increaseWidth},
    {72, nullptr, &M::decreaseWidth},
    {73, nullptr, &M::increaseHight},
    {74, nullptr, &M::decreaseHight},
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
    {12, "getDayNightMode error,value is %d", &B::getDayNightMode},
    {13, "getThreshold error,value is %d", 10},
    {14, "getGainLimit error,value is %d", 30},
    {15, "getFocusMode error,value is %d", &C::getFocusMode},
    {16, "getFocusNearLimit error,value is %d", 2},
    {17, "getSensitivity error,value is %d", 2},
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
    {65, nullptr, &M::getRegion},
};
// clang-format on

} // namespace

RTM510SenseController::RTM510SenseController() : RTMSenseController(kSensorType) {
    setModel({"RTM510SenseController", &kShutter, &kIris, &kThreshold, 4, true, true, true, false,
              true});
    m_pIdManager->addParameterId(IdKindCommon, 0, 7);
    m_pIdManager->addParameterId(IdKindCommon, 9, 17);
    m_pIdManager->addParameterId(IdKindCommon, 19, 20);
    m_pIdManager->addParameterId(IdKindCommon, 56, 63);
    m_pIdManager->addParameterId(IdKindSetOnly, 52, 55);
    m_pIdManager->addParameterId(IdKindSetOnly, 64);
    m_pIdManager->addParameterId(IdKindKeepDefault, 65);
    m_pIdManager->addParameterId(IdKindSetOnly, 66, 74);
    setSensorConfigVersion(4);
    setSensorConfigVersion2(3);
}

RTM510SenseController::~RTM510SenseController() { stopDayNightThread(); }

int RTM510SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(kSetRows, kSharedSetRows<C>, p_nId, p_nValue);
}

int RTM510SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    return dispatchGet(kGetRows, p_nId, p_nValue);
}

int RTM510SenseController::setById(int p_nId, int p_nValue) {
    return applyRow(kSetRows, kSharedSetRows<C>, p_nId, p_nValue);
}

int RTM510SenseController::getById(int p_nId, int &p_nValue) {
    return readRow(kGetRows, p_nId, p_nValue);
}

int RTM510SenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    ControllerThread::pause(KorvelTime(0, 100));
    // The register's low byte: 08 PAL, 06 NTSC.
    uint8_t nWanted = p_nVideoSystem == VideoSystemPAL ? 0x08 : p_nVideoSystem == 0 ? 0x06 : 0x00;
    bool bSame = false;
    if (checkVideoFormat(nWanted, bSame) == 0) return 0;
    if (bSame) return 1;
    if (sendCommand(0x24, {0x72, 0x00, nWanted}) == 0) return 0;
    return restartCamera();
}
