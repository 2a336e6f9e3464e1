/*
 * Drives a VISCA camera module through its template base, turning picture values, lens commands
 * and day/night changes into command bytes. Simple values go out by applySetting with a shared
 * frame, the others by sendCommand or a helper of the base, and 0 stands for failure. m_model
 * holds what differs between models, and m_nGeneration decides how the mirror is sent.
 * initController has to come first, since it opens the port and may fill m_nGeneration. Where
 * m_nIsInfrared is set, day and night go through the board instead of the module.
 */
#include "RTMSenseController.h"

#include <cstdio>

#include "DayNightModes.h"
#include "RTMSettings.h"

using namespace sensorctl::visca;
using namespace sensorctl::visca::rtm;

namespace {

// Exposure mode 0..3 to the module's byte.
constexpr uint8_t kExposureModes[] = {0x00, 0x0A, 0x0B, 0xA0};
// Day/night of the module: 02 night, 03 day (the older RTM510 the reverse).
constexpr uint8_t kNightByte = 0x02, kDayByte = 0x03;

} // namespace

template <class Base>
int RTMSenseController<Base>::setExposalMode(int p_nMode) {
    // This check is all that guards the index below, so exposureModes must not exceed 4, the
    // length of kExposureModes.
    if (p_nMode < 0 || p_nMode >= m_model.exposureModes) return 0;
    if (this->sendCommand(0x39, {kExposureModes[p_nMode]}) == 0) return 0;
    int nValue = -1;
    // The shutter row is gated on mode 1 and the iris row on mode 2, so each value is sent after
    // its mode is on. If this second step fails, the call returns 0 although the module has
    // already changed mode.
    if (p_nMode == 1) return this->getParameter(kShutter, nValue) ? setShutter(nValue) : 0;
    if (p_nMode == 2) return this->getParameter(kIris, nValue) ? setIris(nValue) : 0;
    return 1;
}

template <class Base>
int RTMSenseController<Base>::setMirror(int p_nValue) {
    // Generation 4 mounts the sensor the other way round.
    return this->sendMirror(p_nValue, m_nGeneration == 4, "p_nMirror(%d) is out of range");
}

template <class Base>
int RTMSenseController<Base>::setThreshold(int p_nValue) {
    // The range comes before the board test, so 29 fails and is logged even on a board that would
    // not be sent a valid value.
    if (!kThresholdFrame.accepts(p_nValue)) {
        this->ErrorPrintf(kThresholdFrame.rangeLine, p_nValue);
        return 0;
    }
    // An IR-lamp board switches day and night itself.
    if (m_model.boardSkipsThreshold && this->m_nIsInfrared != 0) return 1;
    return this->applySetting(kThresholdFrame, p_nValue);
}

template <class Base>
int RTMSenseController<Base>::setFocusMode(int p_nMode) {
    // Another mode sends nothing and succeeds.
    int nResult = this->sendFocusMode(p_nMode);
    // A negative result marks a mode that was not sent and becomes 1; a 0 from a failed send stays
    // 0.
    return nResult < 0 ? 1 : nResult;
}

template <class Base>
int RTMSenseController<Base>::getFocusMode(int &p_nMode) {
    // The module is not asked: the answer is the constant 1, whatever setFocusMode sent before.
    p_nMode = 1;
    return 1;
}

template <class Base>
int RTMSenseController<Base>::IrisUp() {
    return this->applySetting(kIrisUpFrame, 0);
}
template <class Base>
int RTMSenseController<Base>::IrisDown() {
    return this->applySetting(kIrisDownFrame, 0);
}
template <class Base>
int RTMSenseController<Base>::FocusUp() {
    return this->applySetting(kFocusUpFrame, 0);
}
template <class Base>
int RTMSenseController<Base>::FocusDown() {
    return this->applySetting(kFocusDownFrame, 0);
}
template <class Base>
int RTMSenseController<Base>::OnePushTrigger() {
    return this->applySetting(kOnePushFrame, 0);
}

template <class Base>
int RTMSenseController<Base>::getMirrorValue(int &p_nValue) {
    // The local copy keeps p_nValue unchanged when the read fails.
    int nValue = -1;
    if (this->getParameter(kMirror, nValue) == 0) return 0;
    p_nValue = nValue;
    return 1;
}

template <class Base>
int RTMSenseController<Base>::initController(int, const ModuleConfigure &p_module) {
    int *pGeneration = m_model.readsGeneration ? &m_nGeneration : nullptr;
    if (this->openModulePort(p_module, m_model.className, pGeneration) == 0) return 0;
    if (this->sendCommand(0x3E, {0x02}) != 0) return 1;
    // By now the port is open. A refused command fails the init unless the model tolerates it, in
    // which case it is only logged.
    if (!m_model.toleratesBrightnessOn) return 0;
    this->ErrorPrintf("Brightness on Failed.");
    return 1;
}

template <class Base>
int RTMSenseController<Base>::setDayNightMode(int p_nMode) {
    // 0 is the module's own switching; another value is the base's mode.
    this->m_nDayNightMode = p_nMode == 0 ? kBaseModuleAuto : p_nMode;
    // No command goes out here; the mode is stored and the delay starts again.
    this->reInitDelayStartTime();
    return 1;
}

template <class Base>
int RTMSenseController<Base>::getDNStatusFromSensor(int &p_nDayNight) {
    uint8_t reply[4];
    if (this->inquire({0x01}, reply, sizeof reply) == 0) {
        this->ErrorPrintf("get dn failed ");
        return 0;
    }
    if (reply[2] == kNightByte || reply[2] == kDayByte) {
        // The inequality flips the reading for models with dayReadsAs02. There 0x02 gives false !=
        // true, so day (1), and 0x03 gives true != true, so night (0).
        bool bDay = (reply[2] == kDayByte) != m_model.dayReadsAs02;
        p_nDayNight = bDay ? 1 : 0;
        return 1;
    }
    if (m_model.shortRangeLine)
        this->ErrorPrintf("get daynight value out of range value = %d", reply[2]);
    else
        this->ErrorPrintf("get daynight value out of range:0x%x,0x%x,0x%x,0x%x", reply[0], reply[1],
                          reply[2], reply[3]);
    return 0;
}

template <class Base>
int RTMSenseController<Base>::turnPictureToNight() {
    if (this->m_nIsInfrared != 0) return this->sendBoardDayNight(0x01);
    // The 0x51 command goes first, with 0x03 where enterAutoMode sends 0x02. If it fails, && stops
    // the night command from being sent.
    return this->sendCommand(0x51, {0x03}) && this->sendCommand(0x01, {0x02});
}

template <class Base>
int RTMSenseController<Base>::turnPictureToDay() {
    if (this->m_nIsInfrared != 0) return this->sendBoardDayNight(0x02);
    return this->sendCommand(0x51, {0x03}) && this->sendCommand(0x01, {0x03});
}

template <class Base>
int RTMSenseController<Base>::enterAutoMode() {
    if (this->m_nIsInfrared != 0) return this->sendBoardDayNight(0x00);
    return this->sendCommand(0x51, {0x02});
}

// The member bodies are in this source file, so a further base class needs its own line here or
// its users will not link.
template class RTMSenseController<ISensorController>;
template class RTMSenseController<IDXM520ZoomSensorController>;
