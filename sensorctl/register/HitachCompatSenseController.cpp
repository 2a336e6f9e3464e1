/*
 * Drives a camera module over a serial line with ASCII register frames. A static table maps each
 * parameter id to a getter and a setter, and getById and setById look the row up and run it.
 * Setters whose frame depends on another parameter ask for that one through current() first and
 * give up with 0 when it can't be had. A poll thread runs getDNbody to keep m_nDNState up to date;
 * the constructor creates it, initController starts it after the module version is known, and the
 * destructor stops it.
 */
#include "HitachCompatSenseController.h"

#include <cstdint>

#include "AsciiRows.h"
#include "HitachCompatIds.h"
#include "HitachiCameraMode.h"
#include "ParameterRows.h"

using sensorctl::reg::cameraModeFrames;
using sensorctl::reg::kFixedShutterMode;
using sensorctl::reg::sensitivityFrame;
using sensorctl::reg::takesSensitivity;
using Id = sensorctl::reg::hitachcompat::Id;

namespace {

constexpr int kSensorType = 14;
// Modules above this version report their day/night state in FFE7.
constexpr int kLastVersionWithoutStateRegister = 106;
// Compared as unsigned, so a negative gain turns into a huge number and is refused together with
// 161 and up.
constexpr unsigned kHighestMaxGain = 160;

// Maps 0 to 100 onto 80 to 100. The division drops the remainder, so five neighbouring values
// share one code: 50 to 54 all give 90.
int toBrightness(int p_nValue) { return p_nValue / 5 + 80; }
// Scales a percentage to 0 to 63, rounding down: 50 gives 31 and 100 gives 63.
int toSixtyThree(int p_nValue) { return p_nValue * 63 / 100; }
int toPercent255(int p_nValue) { return p_nValue * 255 / 100; }

} // namespace

namespace {

using sensorctl::reg::AsciiFrames;
using sensorctl::reg::choice;
using sensorctl::reg::factory;
using sensorctl::reg::fixed;
using sensorctl::reg::hex;
using sensorctl::reg::noGetter;
using sensorctl::rows::Log;
using Row = sensorctl::reg::AsciiRow<HitachCompatSenseController>;

const AsciiFrames kFocusDistance[] = {{":WE13900"}, {":WE139F9"}, {":WE139F8"}, {":WE139F7"}};
const AsciiFrames kAutoIris[] = {{":WFFFB00"}, {":WFFFB01"}};
// Indexed by the focus mode itself, 0 to 2; setFocusMode checks that range before it reads the
// array.
const char *const kFocusMode[] = {":WFF0E09", ":WFF0E00", ":WFF0E08"};

constexpr sensorctl::rows::Range kPercent = {0, 100, nullptr};

} // namespace

// The calls leave out 5, 8, 11 and 15, which have no row in rowOf. An id added to the table has to
// be registered here too, under the kind that fits its row: the set-only ids are those whose rows
// have noGetter().
HitachCompatSenseController::HitachCompatSenseController()
    : AsciiSenseController(kSensorType, true) {
    m_pIdManager->addParameterId(IdKindCommon, Id::kBrightness, Id::kNightColour);
    m_pIdManager->addParameterId(IdKindCommon, Id::kCameraMode, Id::kMaxGain);
    m_pIdManager->addParameterId(IdKindCommon, Id::kDNSensitivity, Id::kFixShutter);
    m_pIdManager->addParameterId(IdKindCommon, Id::kMirror, Id::kFocusMode);
    m_pIdManager->addParameterId(IdKindCommon, Id::kHoriSharpness, Id::kWBMode);
    m_pIdManager->addParameterId(IdKindCommon, Id::kTNFMode);
    m_pIdManager->addParameterId(IdKindSetOnly, Id::kAdjustLens);
    m_pIdManager->addParameterId(IdKindSetOnly, Id::kFocusUp, Id::kFocusDown);
    setSensorConfigVersion(3);
    setSensorConfigVersion2(6);
    createPollThread(this, &HitachCompatSenseController::getDNbody);
}

// The poll thread runs getDNbody on this object, so it has to end here, while the members it uses
// still exist.
HitachCompatSenseController::~HitachCompatSenseController() {
    stopDayNightThread();
    stopPollThread();
}

int HitachCompatSenseController::getMirrorValue(int &p_nValue) {
    return getParameter(Id::kMirror, p_nValue);
}

// The table is built on the first call and kept, so the returned pointer stays valid. The result
// is null when no row has the id, which both callers test.
const Row *HitachCompatSenseController::rowOf(int p_nId) {
    using C = HitachCompatSenseController;
    // clang-format off
    // Not constexpr: the virtual members do not convert at compile time.
    static const Row kRows[] = {
        {Id::kBrightness, factory(50), hex(kPercent, {":WFD9E", toBrightness})},
        {Id::kVerticalSharpness, factory(50), hex(kPercent, {":WFBF9", toSixtyThree})},
        {Id::kSaturation, factory(49), hex(kPercent, {":WFC10", toPercent255})},
        {Id::kNightColour, factory(48), hex({0, 255, nullptr}, {":WFC11"})},
        {Id::kCameraMode, &C::getCameraMode, &C::setCameraMode},
        {Id::kMaxGain, factory(112), &C::setMaxGain},
        {Id::kDNSensitivity, factory(2), &C::setDNSensitivity},
        {Id::kFixShutter, factory(13), &C::setFixShutter},
        {Id::kMirror, factory(0), choice(sensorctl::reg::kMirrorFrames)},
        {Id::kFocusDistance, factory(3), choice(kFocusDistance)},
        {Id::kFocusMode, factory(0), &C::setFocusMode},
        {Id::kHoriSharpness, factory(50), hex(kPercent, {":WFBF6", toSixtyThree})},
        {Id::kAutoIris, factory(1), choice(kAutoIris)},
        {Id::kIrisVoltage, factory(128), hex({112, 145, "p_nIrisVoltage is out of range"}, {":WFFFD"})},
        {Id::kWBMode, factory(0), choice(sensorctl::reg::kWhiteBalanceFrames, "setWBMode is out of range", Log::Console)},
        {Id::kAdjustLens, noGetter(), fixed({":WE139F4"})},
        {Id::kTNFMode, &C::getTNFMode, &C::setTNFMode},
        // Nine characters in the first frame of a nudge down, as the module takes it.
        {Id::kFocusUp, noGetter(), fixed({":WFCBBAA", ":WFCBBFE"})},
        {Id::kFocusDown, noGetter(), fixed({":WFCBBAA9", ":WFCBBFE"})},
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

int HitachCompatSenseController::getById(int p_nId, int &p_nValue) {
    const Row *pRow = rowOf(p_nId);
    // An unknown id gives kNoCase, which keeps it apart from the result of a row that was found
    // and ran.
    return pRow != nullptr ? getByRow(*pRow, p_nValue) : kNoCase;
}

int HitachCompatSenseController::setById(int p_nId, int p_nValue) {
    const Row *pRow = rowOf(p_nId);
    return pRow != nullptr ? setByRow(*pRow, p_nValue) : kNoCase;
}

int HitachCompatSenseController::getCameraMode(int &p_nMode) {
    // The module is not asked: the answer follows from m_nIsInfrared, mode 2 when it is 0 and mode
    // 0 otherwise.
    p_nMode = m_nIsInfrared == 0 ? 2 : 0;
    return 1;
}

// Nothing in camera modes 2 and 3.
int HitachCompatSenseController::setMaxGain(int p_nValue) {
    if (static_cast<unsigned>(p_nValue) > kHighestMaxGain) {
        ErrorPrintf("p_nMaxGain out of range");
        return 0;
    }
    int mode = 0;
    if (!current(Id::kCameraMode, mode)) return 0;
    // In modes 2 and 3 the request ends with 1 and no frame. In the other modes the gain goes out
    // as a hex value, so 160 is sent as A0.
    return takesSensitivity(mode) ? 1 : sendHex(":WFA20", static_cast<unsigned>(p_nValue));
}

// Any value, only in camera mode 4.
int HitachCompatSenseController::setFixShutter(int p_nValue) {
    int mode = 0;
    if (!current(Id::kCameraMode, mode)) return 0;
    return mode == kFixedShutterMode ? sendHex(":WFCC9", static_cast<unsigned>(p_nValue)) : 1;
}

// The values a mode depends on are fetched before anything is sent, so a failed lookup leaves the
// module in its old mode. Mode 2 with sensitivity 3 sends :WFCC820, while mode 4 sends :WFCC807
// and then the shutter code to FCC9.
int HitachCompatSenseController::setCameraMode(int p_nMode) {
    if (static_cast<unsigned>(p_nMode) > 4) return 0;
    int sensitivity = 0, fixed = 0;
    if (takesSensitivity(p_nMode) && !current(Id::kDNSensitivity, sensitivity)) return 0;
    if (p_nMode == kFixedShutterMode && !current(Id::kFixShutter, fixed)) return 0;
    return sendFrames(cameraModeFrames(p_nMode, sensitivity, static_cast<unsigned>(fixed)));
}

int HitachCompatSenseController::setDNSensitivity(int p_nValue) {
    int mode = 0;
    if (!current(Id::kCameraMode, mode)) return 0;
    bool refused = false;
    // A null frame has two meanings, told apart by the flag: refused means a sensitivity outside 1
    // to 3 and gives 0, otherwise the current mode takes none and the call ends with 1.
    // setCameraMode asks for the sensitivity again when mode 2 or 3 is set.
    const char *frame = sensitivityFrame(mode, p_nValue, refused);
    if (refused) return 0;
    return frame ? sendData(frame) : 1;
}

int HitachCompatSenseController::setFocusMode(int p_nMode) {
    return static_cast<unsigned>(p_nMode) <= 2 ? sendData(kFocusMode[p_nMode]) : 0;
}

int HitachCompatSenseController::getFocusMode(int &p_nMode) {
    p_nMode = 0;
    return 1;
}

int HitachCompatSenseController::initController(int, const ModuleConfigure &p_module) {
    if (!setUpSerial("HitachCompatSenseController", p_module)) return 0;
    // The version must be read before the poll thread starts, because getDNbody chooses its way of
    // polling by it.
    if (!recvData(":RE1EE00", 2, m_nSensorVersion)) {
        ErrorPrintf("get SensorConfigVersion failed");
        return 0;
    }
    printInfo("m_nSensorVersion=%d\n", m_nSensorVersion);
    startPollThread();
    printInfo("thread start success");
    return 1;
}

// One pass of the poll thread. The branches written out here each end with a sleep, 1 s normally
// and 3 s after a failed or unexpected reading, so the serial line isn't flooded. A failed reading
// leaves m_nDNState at its last value.
int HitachCompatSenseController::getDNbody() {
    if (m_nSensorVersion > kLastVersionWithoutStateRegister)
        return pollDayNight("recvData 1@getDNbody failed");
    // Unless m_nIsInfrared is 1 the register isn't read, and -1 marks the state as undetermined.
    if (m_nIsInfrared != 1) {
        m_nDNState = -1;
        sleepMs(1000);
        return 0;
    }
    int value = 0;
    if (!recvData(":RFFE600", 2, value)) {
        ErrorPrintf("recvData @getDNbody failed");
        sleepMs(3000);
        return 0;
    }
    // Just two readings count: 0xC0 becomes state 1 and 0x80 state 0. Anything else is logged and
    // dropped.
    if (value != 0x80 && value != 0xC0) {
        ErrorPrintf("get nGetValue failed ,nGetValue = %d", value);
        sleepMs(3000);
        return 0;
    }
    m_nDNState = value == 0xC0 ? 1 : 0;
    sleepMs(1000);
    return 0;
}

// Accepts PAL at 1280x720 and NTSC at 1280x960 or 1280x720; PAL at 1280x960 is refused. The
// expected value equals the last byte of the command, 0, 2 or 3, so the two must be changed
// together.
int HitachCompatSenseController::setSensorVideoSystem(int p_nVideoSystem,
                                                      const VideoResolution &p_resolution) {
    const int width = p_resolution.getVideoWidth(), height = p_resolution.getVideoHeight();
    const char *command = nullptr;
    int expected = 0;
    if (p_nVideoSystem == VideoSystemPAL && width == 1280 && height == 720) {
        command = ":WFFFE00";
    } else if (p_nVideoSystem == VideoSystemNTSC && width == 1280 && height == 960) {
        command = ":WFFFE02";
        expected = 2;
    } else if (p_nVideoSystem == VideoSystemNTSC && width == 1280 && height == 720) {
        command = ":WFFFE03";
        expected = 3;
    } else {
        ErrorPrintf("setSensorVideoSystem is out of range");
        return 0;
    }
    return changeVideoRegister(command, expected, 3000);
}
