/*
 * Controls a camera module through ASCII command strings, each naming a register and its new
 * value. A table maps every parameter id to a getter, mostly a fixed factory value, and to a
 * setter that picks a ready-made string, builds a hex one or calls a method. Day/night mode and
 * shutter mode share one exposure register, so each setter needs the other's last state, kept in
 * m_nDayNightFlag and m_nShutterMode. A poll thread, created in the constructor and started once
 * the serial line is up, runs the day/night polling.
 */
#include "RTM410SenseController.h"

#include "AsciiRows.h"
#include "ParameterRows.h"
#include "RTM410Ids.h"

using Id = sensorctl::reg::rtm410::Id;

namespace {

using sensorctl::reg::AsciiFrames;
using sensorctl::reg::choice;
using sensorctl::reg::factory;
using sensorctl::reg::hex;
using sensorctl::rows::Log;
using Row = sensorctl::reg::AsciiRow<RTM410SenseController>;

constexpr int kSensorType = 22;

// Value of register FCC9 for each fixed-shutter index; 1 and 2, and 3 and
// 4, swap codes on this module.
constexpr unsigned kFixedShutterCodes[] = {0x02, 0x07, 0x06, 0x09, 0x08, 0x0A,
                                           0x0C, 0x0D, 0x0E, 0x0F, 0x10};

// FCC8 by [day/night flag][shutter mode].
const char *const kExposureRegister[2][2] = {{":WFCC820", ":WFCC80A"}, {":WFCC808", ":WFCC809"}};

// Indexed directly by focus mode 0 to 2, so the bound in setFocusMode must follow the length of
// this array.
const char *const kFocusMode[] = {":WFF0E00", ":WFF0E08", ":WFF0E09"};
const AsciiFrames kFocusLimit[] = {
    {":WE13900"}, {":WE139F9"}, {":WE139F8"}, {":WE139F7"}, {":WE139F4"}};
// The limits count from 1, so limit 1 selects the first frame, :WE13900, and limit 5 the last.
constexpr int kLowestFocusLimit = 1;

constexpr sensorctl::rows::Range kPercent = {0, 100, nullptr};

// Spreads a percentage over one byte and rounds down: 50 gives 127, 100 gives 255.
int toPercent255(int p_nValue) { return p_nValue * 255 / 100; }
int toSixtyThree(int p_nValue) { return p_nValue * 63 / 100; }

} // namespace

RTM410SenseController::RTM410SenseController() : AsciiSenseController(kSensorType, false) {
    m_pIdManager->addParameterId(IdKindCommon, Id::kFirstId, Id::kLastId);
    setSensorConfigVersion(0);
    setSensorConfigVersion2(1);
    // Only creates the thread; initController starts it, because polling needs the open line.
    createPollThread(this, &RTM410SenseController::getDNbody);
}

RTM410SenseController::~RTM410SenseController() {
    // Both threads stop here, while the members they may use still exist.
    stopDayNightThread();
    stopPollThread();
}

int RTM410SenseController::getMirrorValue(int &p_nValue) {
    return getParameter(Id::kMirror, p_nValue);
}

// The getters answer factory values; the module is never asked.
const Row *RTM410SenseController::rowOf(int p_nId) {
    using C = RTM410SenseController;
    // clang-format off
    // Not constexpr: the virtual members do not convert at compile time.
    static const Row kRows[] = {
        {Id::kBrightness, factory(15), hex(kPercent, {":WFD9E", toPercent255})},
        {Id::kSharpness, factory(76), hex(kPercent, {":WFBF6", toSixtyThree})},
        {Id::kMirror, factory(0), choice(sensorctl::reg::kMirrorFrames, "mirror value out of range")},
        {Id::kDNMode, factory(0), &C::setDNMode},
        {Id::kShutterMode, factory(0), &C::setShutterMode},
        {Id::kFixShutter, factory(1), &C::setFixShutter},
        {Id::kFocusMode, factory(0), &C::setFocusMode},
        {Id::kFocusLimit, factory(1), choice(kFocusLimit, "setFocusLimit is out of range", Log::Error, kLowestFocusLimit)},
        {Id::kWBMode, factory(0), choice(sensorctl::reg::kWhiteBalanceFrames, "setWBMode is out of range", Log::Console)},
        {Id::kTNFMode, &C::getTNFMode, &C::setTNFMode},
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

int RTM410SenseController::getById(int p_nId, int &p_nValue) {
    const Row *pRow = rowOf(p_nId);
    // An id without a row answers kNoCase, which keeps "not handled here" apart from a setter's
    // failure.
    return pRow != nullptr ? getByRow(*pRow, p_nValue) : kNoCase;
}

int RTM410SenseController::setById(int p_nId, int p_nValue) {
    const Row *pRow = rowOf(p_nId);
    return pRow != nullptr ? setByRow(*pRow, p_nValue) : kNoCase;
}

int RTM410SenseController::setFocusMode(int p_nMode) {
    // The cast turns a negative mode into a very large number, so one comparison refuses both
    // ends.
    if (static_cast<unsigned>(p_nMode) > 2) {
        ErrorPrintf("setFocusMode out of range");
        return 0;
    }
    return sendData(kFocusMode[p_nMode]);
}

int RTM410SenseController::getFocusMode(int &p_nMode) {
    p_nMode = 0;
    return 1;
}

int RTM410SenseController::sendExposureRegister(int p_nDayNightFlag, int p_nShutterMode) {
    // Any non-zero argument counts as 1, which keeps both indexes inside the 2 by 2 table.
    return sendData(kExposureRegister[p_nDayNightFlag ? 1 : 0][p_nShutterMode ? 1 : 0]);
}

// Sends the exposure register for the new flag with the present shutter mode, then a second
// command for modes 1 and 2. Mode 2 with a fixed shutter sends :WFCC809, then :WFFE680.
int RTM410SenseController::setDNMode(int p_nMode) {
    if (static_cast<unsigned>(p_nMode) > 2) {
        ErrorPrintf("setDNMode is out of range");
        return 0;
    }
    // Modes 1 and 2 share flag 1, as the exposure register does not tell them apart.
    const int flag = p_nMode == 0 ? 0 : 1;
    if (!sendExposureRegister(flag, m_nShutterMode)) return 0;
    if (p_nMode == 1 && !sendData(":WFFE6C0")) return 0;
    if (p_nMode == 2 && !sendData(":WFFE680")) return 0;
    // Stored only after every send has succeeded, so that setShutterMode does not build on a state
    // the module did not take.
    m_nDayNightFlag = flag;
    return 1;
}

int RTM410SenseController::setShutterMode(int p_nMode) {
    if (static_cast<unsigned>(p_nMode) > 1) {
        ErrorPrintf("setShutterMode out of range");
        return 0;
    }
    if (!sendExposureRegister(m_nDayNightFlag, p_nMode)) return 0;
    if (p_nMode == 1) {
        // The fixed mode also needs a shutter time, so the current index is sent along; a failure
        // here leaves m_nShutterMode at its old value.
        int fixed = 0;
        if (!current(Id::kFixShutter, fixed) || !setFixShutter(fixed)) return 0;
    }
    m_nShutterMode = p_nMode;
    return 1;
}

int RTM410SenseController::setFixShutter(int p_nValue) {
    int shutterMode = 0;
    if (!current(Id::kShutterMode, shutterMode)) return 0;
    // Outside the fixed mode nothing is sent and the call still succeeds; setShutterMode passes
    // the index on when it switches to fixed.
    if (shutterMode != 1) return 1;
    if (static_cast<unsigned>(p_nValue) > 10) {
        ErrorPrintf("setFixShutter out of range");
        return 0;
    }
    // The index selects a code, not a time: index 1 sends 0x07 and index 2 sends 0x06.
    return sendHex(":WFCC9", kFixedShutterCodes[p_nValue]);
}

int RTM410SenseController::initController(int, const ModuleConfigure &p_module) {
    if (!setUpSerial("RTM410SenseController", p_module)) return 0;
    startPollThread();
    printInfo("thread start success");
    return 1;
}

int RTM410SenseController::setSensorVideoSystem(int p_nVideoSystem, const VideoResolution &) {
    const char *command;
    int expected;
    if (p_nVideoSystem == VideoSystemPAL) {
        command = ":WFFFE01";
        // The value expected in the register equals the last two digits of the command, 01 here
        // and 03 for NTSC; the two must be changed together.
        expected = 1;
    } else if (p_nVideoSystem == VideoSystemNTSC) {
        command = ":WFFFE03";
        expected = 3;
    } else {
        ErrorPrintf("setSensorVideoSystem is out of range");
        return 0;
    }
    return changeVideoRegister(command, expected, 5000);
}

int RTM410SenseController::NotifySensorInitComplate() { return sendData(":rE1ED0000"); }

int RTM410SenseController::getDNbody() { return pollDayNight("recvData 1@getDNbody failed"); }
