#include "HitachCompatSenseController.h"

#include "HitachiCameraMode.h"

using sensorctl::reg::cameraModeFrames;
using sensorctl::reg::sensitivityFrame;

namespace {

constexpr int kSensorType = 14;
// Modules above this version report their day/night state in FFE7.
constexpr int kLastVersionWithoutStateRegister = 106;

const char *const kMirror[4][2] = {{":WFF3000", ":WFF3100"},
                                   {":WFF3101", ":WFF3001"},
                                   {":WFF3102", ":WFF3001"},
                                   {":WFF3100", ":WFF3001"}};
const char *const kFocusDistance[] = {":WE13900", ":WE139F9", ":WE139F8", ":WE139F7"};
const char *const kFocusMode[] = {":WFF0E09", ":WFF0E00", ":WFF0E08"};
const char *const kAutoIris[] = {":WFFFB00", ":WFFFB01"};
const char *const kWhiteBalance[] = {":WFBFF00", ":WFBFF08"};

struct Factory {
    int id, value;
};
constexpr Factory kFactory[] = {{1, 50}, {2, 50}, {3, 49}, {4, 48},  {7, 112}, {9, 2},    {10, 13},
                                {12, 0}, {13, 3}, {14, 0}, {16, 50}, {17, 1},  {18, 128}, {19, 0}};

} // namespace

HitachCompatSenseController::HitachCompatSenseController()
    : AsciiSenseController(kSensorType, true) {
    m_pIdManager->addParameterId(IdKindCommon, 1, 4);
    m_pIdManager->addParameterId(IdKindCommon, 6, 7);
    m_pIdManager->addParameterId(IdKindCommon, 9, 10);
    m_pIdManager->addParameterId(IdKindCommon, 12, 14);
    m_pIdManager->addParameterId(IdKindCommon, 16, 19);
    m_pIdManager->addParameterId(IdKindCommon, 21);
    m_pIdManager->addParameterId(IdKindSetOnly, 20);
    m_pIdManager->addParameterId(IdKindSetOnly, 54, 55);
    setSensorConfigVersion(3);
    setSensorConfigVersion2(6);
    createPollThread(this, &HitachCompatSenseController::getDNbody);
}

HitachCompatSenseController::~HitachCompatSenseController() {
    stopDayNightThread();
    stopPollThread();
}

int HitachCompatSenseController::getById(int p_nId, int &p_nValue) {
    if (p_nId == 6) {
        p_nValue = m_nIsInfrared == 0 ? 2 : 0;
        return 1;
    }
    if (p_nId == 21) return getTNFMode(p_nValue);
    for (const Factory &factory : kFactory) {
        if (factory.id == p_nId) {
            p_nValue = factory.value;
            return 1;
        }
    }
    return kNoCase;
}

int HitachCompatSenseController::setById(int p_nId, int p_nValue) {
    const unsigned value = static_cast<unsigned>(p_nValue);
    int mode = 0;
    switch (p_nId) {
        case 1:
            return value <= 100 ? sendHex(":WFD9E", value / 5 + 80) : 0;
        case 2:
            return value <= 100 ? sendHex(":WFBF9", value * 63 / 100) : 0;
        case 3:
            return value <= 100 ? sendHex(":WFC10", value * 255 / 100) : 0;
        case 4:
            return value <= 255 ? sendHex(":WFC11", value) : 0;
        case 6:
            return setCameraMode(p_nValue);
        case 7:
            if (value > 160) {
                ErrorPrintf("p_nMaxGain out of range");
                return 0;
            }
            if (!current(6, mode)) return 0;
            return mode == 2 || mode == 3 ? 1 : sendHex(":WFA20", value);
        case 9:
            return setDNSensitivity(p_nValue);
        case 10:
            if (!current(6, mode)) return 0;
            return mode == 4 ? sendHex(":WFCC9", value) : 1;
        case 12:
            return value <= 3 ? sendAll({kMirror[value][0], kMirror[value][1]}) : 0;
        case 13:
            return value <= 3 ? sendData(kFocusDistance[value]) : 0;
        case 14:
            return setFocusMode(p_nValue);
        case 16:
            return value <= 100 ? sendHex(":WFBF6", value * 63 / 100) : 0;
        case 17:
            return value <= 1 ? sendData(kAutoIris[value]) : 0;
        case 18:
            if (p_nValue < 112 || p_nValue > 145) {
                ErrorPrintf("p_nIrisVoltage is out of range");
                return 0;
            }
            return sendHex(":WFFFD", value);
        case 19:
            if (value > 1) {
                printInfo("setWBMode is out of range");
                return 0;
            }
            return sendData(kWhiteBalance[value]);
        case 20:
            return sendData(":WE139F4");
        case 21:
            return setTNFMode(p_nValue);
        // The second frame follows the first at once; nine characters in the
        // first nudge down, as the module takes it.
        case 54:
            return sendAll({":WFCBBAA", ":WFCBBFE"});
        case 55:
            return sendAll({":WFCBBAA9", ":WFCBBFE"});
        default:
            return kNoCase;
    }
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
    if ((p_nMode == 2 || p_nMode == 3) && !current(9, sensitivity)) return 0;
    if (p_nMode == 4 && !current(10, fixed)) return 0;
    return sendFrames(cameraModeFrames(p_nMode, sensitivity, static_cast<unsigned>(fixed)));
}

int HitachCompatSenseController::setDNSensitivity(int p_nValue) {
    int mode = 0;
    if (!current(6, mode)) return 0;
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
