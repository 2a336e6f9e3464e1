#include "RTM510SenseController.h"

#include "PrivacyMaskRows.h"
#include "RTMSettings.h"

using namespace sensorctl::visca;

namespace {

using namespace sensorctl::visca::rtm;

constexpr int kSensorType = 16;

using C = RTM510SenseController;
using B = ISensorController;

// clang-format off
// Where this block differs from the rows the RTM blocks share.
const ViscaRow<C> kRows[] = {
    {kDayNight, "setDayNightMode error,value is %d", &C::setDayNightMode, readBy(&B::getDayNightMode, "getDayNightMode error,value is %d")},
    {kShutDownLimit, "setShutDownLimit error,value is %d", kShutDownLimitFrame, factory(0)},
};
// clang-format on

} // namespace

RTM510SenseController::RTM510SenseController() : RTMSenseController(kSensorType) {
    Model model;
    model.className = "RTM510SenseController";
    model.toleratesBrightnessOn = true;
    model.shortRangeLine = true;
    setModel(model);
    registerIds(
        *m_pIdManager, IdKindCommon,
        {kPictureIds, {kWDRMode, kSensitivity}, {kWBMode, kShutDownLimit}, kLampAndTimeIds});
    registerIds(*m_pIdManager, IdKindSetOnly, {kLensCommands, kOnePushTrigger});
    registerIds(*m_pIdManager, IdKindKeepDefault, {OwnId::kSetRegion});
    registerIds(*m_pIdManager, IdKindSetOnly, {{OwnId::kSetMask, OwnId::kDecreaseHight}});
    setSensorConfigVersion(4);
    setSensorConfigVersion2(3);
}

RTM510SenseController::~RTM510SenseController() { stopDayNightThread(); }

int RTM510SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(p_nId, p_nValue, kRows, kPrivacyMaskRows<C>, kSharedRows<C>);
}

int RTM510SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    return dispatchGet(p_nId, p_nValue, kRows, kPrivacyMaskRows<C>, kSharedRows<C>);
}

int RTM510SenseController::setById(int p_nId, int p_nValue) {
    return applyRow(p_nId, p_nValue, kRows, kPrivacyMaskRows<C>, kSharedRows<C>);
}

int RTM510SenseController::getById(int p_nId, int &p_nValue) {
    return readRow(p_nId, p_nValue, kRows, kPrivacyMaskRows<C>, kSharedRows<C>);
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
