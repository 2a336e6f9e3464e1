#include "RTM410SenseController.h"

namespace {

constexpr int kSensorType = 22;

// Value of register FCC9 for each fixed-shutter index; 1 and 2, and 3 and
// 4, swap codes on this module.
constexpr unsigned kFixedShutterCodes[] = {0x02, 0x07, 0x06, 0x09, 0x08, 0x0A,
                                           0x0C, 0x0D, 0x0E, 0x0F, 0x10};

// FCC8 by [day/night flag][shutter mode].
const char *const kExposureRegister[2][2] = {{":WFCC820", ":WFCC80A"}, {":WFCC808", ":WFCC809"}};

const char *const kMirror[4][2] = {{":WFF3000", ":WFF3100"},
                                   {":WFF3101", ":WFF3001"},
                                   {":WFF3102", ":WFF3001"},
                                   {":WFF3100", ":WFF3001"}};
const char *const kFocusMode[] = {":WFF0E00", ":WFF0E08", ":WFF0E09"};
const char *const kFocusLimit[] = {":WE13900", ":WE139F9", ":WE139F8", ":WE139F7", ":WE139F4"};
const char *const kWhiteBalance[] = {":WFBFF00", ":WFBFF08"};

// Factory answers of the getters, by id; the module is never asked.
struct Factory {
    int id, value;
};
constexpr Factory kFactory[] = {{1, 15}, {2, 76}, {3, 0}, {4, 0}, {5, 0},
                                {6, 1},  {7, 0},  {8, 1}, {9, 0}};

} // namespace

RTM410SenseController::RTM410SenseController() : AsciiSenseController(kSensorType, false) {
    m_pIdManager->addParameterId(IdKindCommon, 1, 10);
    setSensorConfigVersion(0);
    setSensorConfigVersion2(1);
    createPollThread(this, &RTM410SenseController::getDNbody);
}

RTM410SenseController::~RTM410SenseController() {
    stopDayNightThread();
    stopPollThread();
}

int RTM410SenseController::getById(int p_nId, int &p_nValue) {
    if (p_nId == 10) return getTNFMode(p_nValue);
    for (const Factory &factory : kFactory) {
        if (factory.id == p_nId) {
            p_nValue = factory.value;
            return 1;
        }
    }
    return kNoCase;
}

int RTM410SenseController::setById(int p_nId, int p_nValue) {
    const unsigned value = static_cast<unsigned>(p_nValue);
    switch (p_nId) {
        case 1:
            return value <= 100 ? sendHex(":WFD9E", value * 255 / 100) : 0;
        case 2:
            return value <= 100 ? sendHex(":WFBF6", value * 63 / 100) : 0;
        case 3:
            if (value > 3) {
                ErrorPrintf("mirror value out of range");
                return 0;
            }
            return sendAll({kMirror[value][0], kMirror[value][1]});
        case 4:
            return setDNMode(p_nValue);
        case 5:
            return setShutterMode(p_nValue);
        case 6:
            return setFixShutter(p_nValue);
        case 7:
            return setFocusMode(p_nValue);
        case 8:
            if (value < 1 || value > 5) {
                ErrorPrintf("setFocusLimit is out of range");
                return 0;
            }
            return sendData(kFocusLimit[value - 1]);
        case 9:
            if (value > 1) {
                printInfo("setWBMode is out of range");
                return 0;
            }
            return sendData(kWhiteBalance[value]);
        case 10:
            return setTNFMode(p_nValue);
        default:
            return kNoCase;
    }
}

int RTM410SenseController::setFocusMode(int p_nMode) {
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
    return sendData(kExposureRegister[p_nDayNightFlag ? 1 : 0][p_nShutterMode ? 1 : 0]);
}

int RTM410SenseController::setDNMode(int p_nMode) {
    if (static_cast<unsigned>(p_nMode) > 2) {
        ErrorPrintf("setDNMode is out of range");
        return 0;
    }
    const int flag = p_nMode == 0 ? 0 : 1;
    if (!sendExposureRegister(flag, m_nShutterMode)) return 0;
    if (p_nMode == 1 && !sendData(":WFFE6C0")) return 0;
    if (p_nMode == 2 && !sendData(":WFFE680")) return 0;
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
        int fixed = 0;
        if (!current(6, fixed) || !setFixShutter(fixed)) return 0;
    }
    m_nShutterMode = p_nMode;
    return 1;
}

int RTM410SenseController::setFixShutter(int p_nValue) {
    int shutterMode = 0;
    if (!current(5, shutterMode)) return 0;
    if (shutterMode != 1) return 1;
    if (static_cast<unsigned>(p_nValue) > 10) {
        ErrorPrintf("setFixShutter out of range");
        return 0;
    }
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
