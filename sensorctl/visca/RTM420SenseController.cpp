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

// Where this block differs from the rows the RTM blocks share.
const ViscaRow<C> kRows[] = {
    {kDayNight, "setDNMode error,value is %d", &C::setDayNightMode, readBy(&B::getDayNightMode, "getDNMode error,value is %d")},
    {kTNFMode, "setTNFMode error,value is %d", &B::setTNFMode, readBy(&B::getTNFMode, "getTNFMode error,value is %d")},
    {kShutDownLimit, "setShutDownLimit error,value is %d", kShutDownLimitFrame, factory(0)},
};
// clang-format on

} // namespace

RTM420SenseController::RTM420SenseController() : RTMSenseController(kSensorType) {
    Model model;
    model.className = "RTM420SenseController";
    setModel(model);
    registerIds(*m_pIdManager, IdKindCommon,
                {kPictureIds, {kWDRMode, kShutDownLimit}, kLampAndTimeIds});
    registerIds(*m_pIdManager, IdKindSetOnly, {kLensCommands, kOnePushTrigger});
    setSensorConfigVersion(2);
    setSensorConfigVersion2(1);
}

RTM420SenseController::~RTM420SenseController() { stopDayNightThread(); }

int RTM420SenseController::setParameterToSensor(int p_nId, int p_nValue) {
    return dispatchSet(p_nId, p_nValue, kRows, kSharedRows<C>);
}

int RTM420SenseController::getParameterFromSensor(int p_nId, int &p_nValue) {
    return dispatchGet(p_nId, p_nValue, kRows, kSharedRows<C>);
}

int RTM420SenseController::setById(int p_nId, int p_nValue) {
    return applyRow(p_nId, p_nValue, kRows, kSharedRows<C>);
}

int RTM420SenseController::getById(int p_nId, int &p_nValue) {
    return readRow(p_nId, p_nValue, kRows, kSharedRows<C>);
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
