#include "HitachCompatSenseController.h"

#include <cstdint>

#include "HitachCompatIds.h"
#include "HitachiCameraMode.h"
#include "ParameterRows.h"

using sensorctl::reg::cameraModeFrames;
using sensorctl::reg::sensitivityFrame;
using Id = sensorctl::reg::hitachcompat::Id;

namespace {

constexpr int kSensorType = 14;
// Modules above this version report their day/night state in FFE7.
constexpr int kLastVersionWithoutStateRegister = 106;
constexpr unsigned kHighestMaxGain = 160;

int same(int p_nValue) { return p_nValue; }
int toBrightness(int p_nValue) { return p_nValue / 5 + 80; }
int toSixtyThree(int p_nValue) { return p_nValue * 63 / 100; }
int toPercent255(int p_nValue) { return p_nValue * 255 / 100; }

} // namespace

namespace sensorctl {
namespace reg {

// One or two frames, the second sent right after the first.
struct HitachCompatFrames {
    const char *first;
    const char *second = nullptr;
};

// One parameter id: its factory value or getter, and how it is set: a hex
// register write, one of a list of frames by value, fixed frames or a
// handler. A refused value logs the range's line, if any, where `log` says.
struct HitachCompatRow {
    using Getter = int (HitachCompatSenseController::*)(int &);
    using Setter = int (HitachCompatSenseController::*)(int);
    using Map = int (*)(int);

    struct Get {
        bool factory; // false: no getter either answers "no case"
        int value;
        Getter getter;
    };
    struct Set {
        const char *hexPrefix; // prefix + the mapped value in two hex digits
        Map map;
        rows::Range range;
        rows::Log log;
        const HitachCompatFrames *choices; // the frames of value 0, 1, ...
        HitachCompatFrames fixed;          // sent whatever the value
        Setter setter;
    };

    int id;
    Get get;
    Set set;
};

} // namespace reg
} // namespace sensorctl

namespace {

using sensorctl::reg::HitachCompatRow;
using sensorctl::rows::Log;
using sensorctl::rows::Range;
using Get = HitachCompatRow::Get;
using Set = HitachCompatRow::Set;
using Frames = sensorctl::reg::HitachCompatFrames;

const Frames kMirror[] = {{":WFF3000", ":WFF3100"},
                          {":WFF3101", ":WFF3001"},
                          {":WFF3102", ":WFF3001"},
                          {":WFF3100", ":WFF3001"}};
const Frames kFocusDistance[] = {{":WE13900"}, {":WE139F9"}, {":WE139F8"}, {":WE139F7"}};
const Frames kAutoIris[] = {{":WFFFB00"}, {":WFFFB01"}};
const Frames kWhiteBalance[] = {{":WFBFF00"}, {":WFBFF08"}};
const char *const kFocusMode[] = {":WFF0E09", ":WFF0E00", ":WFF0E08"};

constexpr Range kAnyValue = {INT32_MIN, INT32_MAX, nullptr};

constexpr Get factory(int p_nValue) { return {true, p_nValue, nullptr}; }
constexpr Get getter(HitachCompatRow::Getter p_getter) { return {false, 0, p_getter}; }
constexpr Get noGet() { return {false, 0, nullptr}; }

constexpr Set hex(const char *p_szPrefix, Range p_range, HitachCompatRow::Map p_map = same) {
    return {p_szPrefix, p_map, p_range, Log::Error, nullptr, {nullptr}, nullptr};
}
template <size_t N>
constexpr Set choice(const Frames (&p_frames)[N], const char *p_szRange = nullptr,
                     Log p_log = Log::Error) {
    return {nullptr,   nullptr, {0, static_cast<int>(N) - 1, p_szRange}, p_log, p_frames,
            {nullptr}, nullptr};
}
constexpr Set fixed(Frames p_frames) {
    return {nullptr, nullptr, kAnyValue, Log::Error, nullptr, p_frames, nullptr};
}
constexpr Set handler(HitachCompatRow::Setter p_setter) {
    return {nullptr, nullptr, kAnyValue, Log::Error, nullptr, {nullptr}, p_setter};
}

} // namespace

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

HitachCompatSenseController::~HitachCompatSenseController() {
    stopDayNightThread();
    stopPollThread();
}

int HitachCompatSenseController::getMirrorValue(int &p_nValue) {
    return getParameter(Id::kMirror, p_nValue);
}

const HitachCompatRow *HitachCompatSenseController::rowOf(int p_nId) {
    using C = HitachCompatSenseController;
    // clang-format off
    // Not constexpr: the virtual members do not convert at compile time.
    static const HitachCompatRow kRows[] = {
        {Id::kBrightness, factory(50), hex(":WFD9E", {0, 100, nullptr}, toBrightness)},
        {Id::kVerticalSharpness, factory(50), hex(":WFBF9", {0, 100, nullptr}, toSixtyThree)},
        {Id::kSaturation, factory(49), hex(":WFC10", {0, 100, nullptr}, toPercent255)},
        {Id::kNightColour, factory(48), hex(":WFC11", {0, 255, nullptr})},
        {Id::kCameraMode, getter(&C::getCameraMode), handler(&C::setCameraMode)},
        {Id::kMaxGain, factory(112), handler(&C::setMaxGain)},
        {Id::kDNSensitivity, factory(2), handler(&C::setDNSensitivity)},
        {Id::kFixShutter, factory(13), handler(&C::setFixShutter)},
        {Id::kMirror, factory(0), choice(kMirror)},
        {Id::kFocusDistance, factory(3), choice(kFocusDistance)},
        {Id::kFocusMode, factory(0), handler(&C::setFocusMode)},
        {Id::kHoriSharpness, factory(50), hex(":WFBF6", {0, 100, nullptr}, toSixtyThree)},
        {Id::kAutoIris, factory(1), choice(kAutoIris)},
        {Id::kIrisVoltage, factory(128), hex(":WFFFD", {112, 145, "p_nIrisVoltage is out of range"})},
        {Id::kWBMode, factory(0), choice(kWhiteBalance, "setWBMode is out of range", Log::Console)},
        {Id::kAdjustLens, noGet(), fixed({":WE139F4"})},
        {Id::kTNFMode, getter(&C::getTNFMode), handler(&C::setTNFMode)},
        // Nine characters in the first frame of a nudge down, as the module takes it.
        {Id::kFocusUp, noGet(), fixed({":WFCBBAA", ":WFCBBFE"})},
        {Id::kFocusDown, noGet(), fixed({":WFCBBAA9", ":WFCBBFE"})},
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

int HitachCompatSenseController::getById(int p_nId, int &p_nValue) {
    const HitachCompatRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return kNoCase;
    if (pRow->get.getter != nullptr) return (this->*pRow->get.getter)(p_nValue);
    if (!pRow->get.factory) return kNoCase;
    p_nValue = pRow->get.value;
    return 1;
}

int HitachCompatSenseController::setById(int p_nId, int p_nValue) {
    const HitachCompatRow *pRow = rowOf(p_nId);
    if (pRow == nullptr) return kNoCase;
    const Set &set = pRow->set;
    if (set.setter != nullptr) return (this->*set.setter)(p_nValue);
    if (set.fixed.first != nullptr) return sendFrames(set.fixed);
    if (!set.range.accepts(p_nValue)) {
        if (set.range.line == nullptr) return 0;
        if (set.log == Log::Console) {
            printInfo("%s", set.range.line);
        } else {
            ErrorPrintf("%s", set.range.line);
        }
        return 0;
    }
    if (set.choices != nullptr) return sendFrames(set.choices[p_nValue]);
    return sendHex(set.hexPrefix, static_cast<unsigned>(set.map(p_nValue)));
}

int HitachCompatSenseController::sendFrames(const Frames &p_frames) {
    if (!sendData(p_frames.first)) return 0;
    return p_frames.second == nullptr || sendData(p_frames.second) ? 1 : 0;
}

int HitachCompatSenseController::getCameraMode(int &p_nMode) {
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
    return mode == 2 || mode == 3 ? 1 : sendHex(":WFA20", static_cast<unsigned>(p_nValue));
}

// Any value, only in camera mode 4.
int HitachCompatSenseController::setFixShutter(int p_nValue) {
    int mode = 0;
    if (!current(Id::kCameraMode, mode)) return 0;
    return mode == 4 ? sendHex(":WFCC9", static_cast<unsigned>(p_nValue)) : 1;
}

int HitachCompatSenseController::sendFrames(const std::vector<std::string> &p_frames) {
    for (const std::string &frame : p_frames) {
        if (!sendData(frame)) return 0;
    }
    return 1;
}

int HitachCompatSenseController::setCameraMode(int p_nMode) {
    if (static_cast<unsigned>(p_nMode) > 4) return 0;
    int sensitivity = 0, fixed = 0;
    if ((p_nMode == 2 || p_nMode == 3) && !current(Id::kDNSensitivity, sensitivity)) return 0;
    if (p_nMode == 4 && !current(Id::kFixShutter, fixed)) return 0;
    return sendFrames(cameraModeFrames(p_nMode, sensitivity, static_cast<unsigned>(fixed)));
}

int HitachCompatSenseController::setDNSensitivity(int p_nValue) {
    int mode = 0;
    if (!current(Id::kCameraMode, mode)) return 0;
    bool refused = false;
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
    if (!recvData(":RE1EE00", 2, m_nSensorVersion)) {
        ErrorPrintf("get SensorConfigVersion failed");
        return 0;
    }
    printInfo("m_nSensorVersion=%d\n", m_nSensorVersion);
    startPollThread();
    printInfo("thread start success");
    return 1;
}

int HitachCompatSenseController::getDNbody() {
    if (m_nSensorVersion > kLastVersionWithoutStateRegister)
        return pollDayNight("recvData 1@getDNbody failed");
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
    if (value != 0x80 && value != 0xC0) {
        ErrorPrintf("get nGetValue failed ,nGetValue = %d", value);
        sleepMs(3000);
        return 0;
    }
    m_nDNState = value == 0xC0 ? 1 : 0;
    sleepMs(1000);
    return 0;
}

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
