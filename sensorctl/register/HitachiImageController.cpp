#include "HitachiImageController.h"

#include "HitachiCameraMode.h"

using sensorctl::reg::cameraModeFrames;
using sensorctl::reg::sensitivityFrame;

namespace {

// The gain registers hold max gain × 32 in four digits and × 4 in two.
constexpr unsigned kLargestMaxGain = 0xFF / 4;

const char *const kMirror[4][2] = {{":WFF3000", ":WFF3100"},
                                   {":WFF3101", ":WFF3001"},
                                   {":WFF3102", ":WFF3001"},
                                   {":WFF3100", ":WFF3001"}};
const char *const kFocusDistance[] = {":WE1F700", ":WE1F7F9", ":WE1F7F8",
                                      ":WE1F7F7", ":WE1F7F4", ":WE1F7F2"};

struct Factory {
    int id, value;
};
constexpr Factory kFactory[] = {{1, 56}, {2, 36}, {3, 49}, {4, 50}, {7, 28}, {8, 0},  {9, 2},
                                {10, 5}, {11, 0}, {12, 0}, {13, 5}, {14, 1}, {15, 0}, {16, 68}};

} // namespace

int HitachiImageController::getFixShutterValue(int p_nIndex) {
    return p_nIndex >= 0 && p_nIndex <= 14 ? p_nIndex + 2 : -1;
}

int HitachiImageController::getImageParameter(int p_nId, int &p_nValue) {
    for (const Factory &factory : kFactory) {
        if (factory.id == p_nId) {
            p_nValue = factory.value;
            return 1;
        }
    }
    return kNoCase;
}

int HitachiImageController::sendBrightness(int p_nPictureMode, unsigned p_nValue) {
    return sendHex(p_nPictureMode == 0 ? ":WFD9E" : ":WFDAE", p_nValue * 255 / 100);
}

int HitachiImageController::sendGain(int p_nPictureMode, unsigned p_nValue) {
    return sendHex(p_nPictureMode == 0 ? ":WFA20" : ":WFF6D", p_nValue * 32 / 8);
}

int HitachiImageController::setImageParameter(int p_nId, int p_nValue) {
    const unsigned value = static_cast<unsigned>(p_nValue);
    int other = 0, mode = 0;
    switch (p_nId) {
        case 1:
            if (value > 100 || !current(15, other)) return 0;
            return sendBrightness(other, value);
        case 2:
            return value <= 100 && sendData(":WFBFF02") && sendHex(":WFBF9", value * 63 / 100);
        case 3:
            return value <= 100 && sendHex(":WFC10", value * 255 / 100) &&
                   sendHex(":WFC11", value * 255 / 100);
        case 4:
            if (value < 1 || value > 50) return 0;
            return sendHex(":WFC12", value * 116 / 50) && sendHex(":WFC13", value * 110 / 50) &&
                   sendHex(":WFC14", value * 92 / 50);
        case 6:
            return setCameraMode(p_nValue);
        case 7:
            return setMaxGain(p_nValue);
        case 8:
            if (!current(11, other) || !current(6, mode)) return 0;
            if (other == 1 || mode == 4) return 1;
            return sendData(p_nValue == 0 ? ":WFF4C00" : ":WFF4C01");
        case 9: {
            if (!current(6, mode)) return 0;
            bool refused = false;
            const char *frame = sensitivityFrame(mode, p_nValue, refused);
            if (refused) return 0;
            return frame ? sendData(frame) : 1;
        }
        case 10:
            // An index without a register code is refused before any frame.
            if (getFixShutterValue(p_nValue) < 0 || !current(6, mode)) return 0;
            return mode == 4
                       ? sendHex(":WFCC9", static_cast<unsigned>(getFixShutterValue(p_nValue)))
                       : 1;
        case 11:
            if (!current(8, other)) return 0;
            if (other == 1) return 1;
            return sendData(p_nValue == 0 ? ":WFECE00" : ":WFECE02");
        case 12:
            return value <= 3 ? sendAll({kMirror[value][0], kMirror[value][1]}) : 0;
        case 13:
            return value <= 5 ? sendData(kFocusDistance[value]) : 0;
        case 14:
            return setFocusMode(p_nValue);
        case 15:
            return setPicMode(p_nValue);
        case 16:
            printInfo("setHoriSharpness %d\n", p_nValue);
            return value <= 100 && sendData(":WFBFF02") && sendHex(":WFBF6", value * 63 / 100);
        default:
            return kNoCase;
    }
}

int HitachiImageController::sendFrames(const std::vector<std::string> &p_frames) {
    for (const std::string &frame : p_frames) {
        if (!sendData(frame)) return 0;
    }
    return 1;
}

int HitachiImageController::setCameraMode(int p_nMode) {
    if (static_cast<unsigned>(p_nMode) > 4) return 0;
    int sensitivity = 0, index = 0;
    if ((p_nMode == 2 || p_nMode == 3) && !current(9, sensitivity)) return 0;
    if (p_nMode == 4 && (!current(10, index) || getFixShutterValue(index) < 0)) return 0;
    if (!sendFrames(cameraModeFrames(p_nMode, sensitivity,
                                     static_cast<unsigned>(getFixShutterValue(index))))) {
        return 0;
    }
    printInfo("set cameramode %d \n", p_nMode);
    cameraModeApplied(p_nMode);
    return 1;
}

int HitachiImageController::setMaxGain(int p_nValue) {
    int mode = 0, pictureMode = 0;
    if (!current(6, mode)) return 0;
    if (mode == 2 || mode == 3) return 1;
    // A gain that does not fit its register fields would write other bits.
    if (static_cast<unsigned>(p_nValue) > kLargestMaxGain || !current(15, pictureMode)) return 0;
    const unsigned value = static_cast<unsigned>(p_nValue);
    // Lower-case "w", as the module takes this register.
    if (!sendData(assembleString(":wFD46", value * 32, 4))) return 0;
    return sendGain(pictureMode, value);
}

int HitachiImageController::setPicMode(int p_nMode) {
    int brightness = 0, gain = 0;
    if (!sendData(p_nMode == 0 ? ":WFF6001" : ":WFF6002")) return 0;
    if (!current(1, brightness) || !sendBrightness(p_nMode, static_cast<unsigned>(brightness)))
        return 0;
    if (!current(7, gain)) return 0;
    return sendGain(p_nMode, static_cast<unsigned>(gain));
}

int HitachiImageController::setFocusMode(int p_nMode) {
    if (p_nMode == 0) return sendAll({":WF8E000", ":WFF0E08"});
    if (!sendAll({":WFF0E00", ":WF8E000"})) return 0;
    switch (p_nMode) {
        case 1:
            return 1;
        case 2:
            return sendData(":WF8E005");
        case 3:
            return sendData(":WF8E003");
        case 4:
            return sendData(":WF8E001");
        default:
            return 0;
    }
}

int HitachiImageController::getFocusMode(int &p_nMode) {
    p_nMode = 1;
    return 1;
}
