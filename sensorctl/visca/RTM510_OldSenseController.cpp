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
// Where the older block differs from the rows the RTM blocks share.
const ViscaRow<C> kRows[] = {
    {kBrightness, "setBrightness error,value is %d", frame(0x4E, Arg::Last, 0, 100, "p_nBrightness(%d) is out of range", brightnessStep)},
    {kSharpness, "setSharpness error,value is %d", frame(0x42, Arg::Last, 0, 100, "p_Sharpness(%d) is out of range", percentTo15), factory(55)},
    {kShutter, "setShutter error,value is %d", gated(frame(0x4A, Arg::Nibbles, 0, 17, "p_nShutter(%d) is out of range"), kExposalMode, modes({1}))},
    {kDayNight, "setDayNightMode error,value is %d", &C::setDayNightMode, readBy(&B::getDayNightMode, "getDayNightMode error,value is %d")},
    {kMaxGain, "setMaxGain error,value is %d", frame(0x2C, Arg::Byte, 0, 28, "p_nMaxGain(%d) is out of range", oldGainStep), factory(28)},
    {kSensitivity, "setSensitivity error,value is %d", frame(0x58, Arg::Byte, 1, 3, "setSensitivity(%d) out of range")},
    {kTNFMode, "setTNFMode error,value is %d", &B::setTNFMode, readBy(&B::getTNFMode, "getTNFMode error,value is %d")},
    {kWBMode, "setWBMode error,value is %d", frame(0x35, Arg::Byte, 0, 4, "setWBMode(%d) out of range", same, values({0, 4}))},
    // Its own factory values.
    {kIris, factory(17)}, {kThreshold, factory(0)},
};
// clang-format on

} // namespace

RTM510_OldSenseController::RTM510_OldSenseController() : RTMSenseController(kSensorType) {
    Model model;
    model.className = "RTM510_OldSenseController";
    model.exposureModes = 3;
    model.readsGeneration = false;
    model.boardSkipsThreshold = false;
    model.dayReadsAs02 = true;
    model.shortRangeLine = true;
    setModel(model);
    registerIds(*m_pIdManager, IdKindCommon, {kPictureIds, {kWDRMode, kWBMode}, kLampAndTimeIds});
    registerIds(*m_pIdManager, IdKindSetOnly, {kLensCommands, kOnePushTrigger});
    setSensorConfigVersion(4);
    setSensorConfigVersion2(2);
}

RTM510_OldSenseController::~RTM510_OldSenseController() { stopDayNightThread(); }

int RTM510_OldSenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(p_nId, p_nValue, kRows, kSharedRows<C>);
}

int RTM510_OldSenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    return dispatchGet(p_nId, p_nValue, kRows, kSharedRows<C>);
}

int RTM510_OldSenseController::setById(int p_nId, int p_nValue) {
    return applyRow(p_nId, p_nValue, kRows, kSharedRows<C>);
}

int RTM510_OldSenseController::getById(int p_nId, int &p_nValue) {
    return readRow(p_nId, p_nValue, kRows, kSharedRows<C>);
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
