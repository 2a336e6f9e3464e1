#include "SONYEH4300SenseController.h"

#include <cstdio>

#include "PrivacyMaskRows.h"
#include "SonyBlockIds.h"

using namespace sensorctl::visca;
using namespace sensorctl::visca::sony;

namespace {

constexpr int kSensorType = 11;

using C = SONYEH4300SenseController;
using Own = C::OwnId;
using B = ISensorController;

// clang-format off
// Where this camera differs from the rows it shares (SonyBlockIds.h).
const ViscaRow<C> kRows[] = {
    {Own::kIrisUp, nullptr, &C::IrisUp},
    {Own::kIrisDown, nullptr, &C::IrisDown},
    {Own::kFocusUp, nullptr, kFocusUpFrame},
    {Own::kFocusDown, nullptr, kFocusDownFrame},
    {Own::kNearLight, "setNearLight error,value is %d", &B::setNearLight, Pause::AtOnce},
    {Own::kMiddleLight, "setMiddleLight error,value is %d", &B::setMiddleLight, Pause::AtOnce},
    {Own::kFarLight, "setFarLight error,value is %d", &B::setFarLight, Pause::AtOnce},
    {Own::kPowerMode, "setPowerMode error,value is %d", &B::setPowerMode, Pause::AtOnce},
    // Its own factory values.
    {kSharpness, factory(67)}, {kLowLightChromaSuppress, factory(0)}, {kGamma, factory(5)},
    {kWB, factory(5)}, {kSaturation, factory(29)},
};
// clang-format on

} // namespace

SONYEH4300SenseController::SONYEH4300SenseController() : SonyBlockSenseController(kSensorType) {
    // The privacy-mask ids are handled but not registered.
    registerIds(*m_pIdManager, IdKindCommon, kBacklightBlockIds);
    registerIds(*m_pIdManager, IdKindCommon,
                {{kShortTime, Own::kTNFMode}, {Own::kBrightness, Own::kPowerMode}});
    registerIds(*m_pIdManager, IdKindSetOnly, {kOnePushTrigger, {Own::kIrisUp, Own::kFocusDown}});
    setSensorConfigVersion(9);
    setSensorConfigVersion2(5);
}

SONYEH4300SenseController::~SONYEH4300SenseController() { stopDayNightThread(); }

int SONYEH4300SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(p_nId, p_nValue, kRows, kPrivacyMaskRows<C>, kWideDynamicRows<C>,
                       kLampRows<C>, kSharedRows<C>);
}

int SONYEH4300SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    if (m_SensorStatus != InitSuccess) {
        ErrorPrintf("m_SensorStatus != ISensorController::InitSuccess!");
        return 0;
    }
    return dispatchGet(p_nId, p_nValue, kRows, kPrivacyMaskRows<C>, kWideDynamicRows<C>,
                       kLampRows<C>, kSharedRows<C>);
}

int SONYEH4300SenseController::setById(int p_nId, int p_nValue) {
    return applyRow(p_nId, p_nValue, kRows, kPrivacyMaskRows<C>, kWideDynamicRows<C>, kLampRows<C>,
                    kSharedRows<C>);
}

int SONYEH4300SenseController::getById(int p_nId, int &p_nValue) {
    return readRow(p_nId, p_nValue, kRows, kPrivacyMaskRows<C>, kWideDynamicRows<C>, kLampRows<C>,
                   kSharedRows<C>);
}

int SONYEH4300SenseController::IrisUp() { return applySetting(kIrisUpFrame, 0); }
int SONYEH4300SenseController::IrisDown() { return applySetting(kIrisDownFrame, 0); }

int SONYEH4300SenseController::getFocusNearLimit(int &p_nValue) {
    p_nValue = m_nIsInfrared == 1 ? 14 : 7;
    return 1;
}

int SONYEH4300SenseController::initController(int, const ModuleConfigure &p_module) {
    if (openModulePort(p_module, "EH4300SenseController", nullptr) == 0) return 0;
    // A camera that does not answer reads as sync 0 and gets the write.
    uint8_t reply[5];
    inquire({0x24, 0x56}, reply, sizeof reply);
    std::printf("_szRecv[3]=%d\n", reply[3]);
    if (reply[3] != 0) return 1;
    std::puts("Open inter-sync");
    if (sendCommand(0x24, {0x56, 0x00, 0x01}) == 0) return 0;
    m_bCameraRestartPending = 1;
    return 1;
}

int SONYEH4300SenseController::getDNStatusFromSensor(int &p_nDayNight) {
    return readModuleDayNight(p_nDayNight, "get dn failed");
}

int SONYEH4300SenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    return followVideoFormat(p_nVideoSystem, "recv time out in restart sensor");
}
