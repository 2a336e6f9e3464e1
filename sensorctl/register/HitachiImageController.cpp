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

template <class Base>
int HitachiImageController<Base>::getFixShutterValue(int p_nIndex) {
    return p_nIndex >= 0 && p_nIndex <= 14 ? p_nIndex + 2 : -1;
}

template <class Base>
int HitachiImageController<Base>::getImageParameter(int p_nId, int &p_nValue) {
    for (const Factory &factory : kFactory) {
        if (factory.id == p_nId) {
            p_nValue = factory.value;
            return 1;
        }
    }
    return kNoCase;
}

template <class Base>
int HitachiImageController<Base>::sendBrightness(int p_nPictureMode, unsigned p_nValue) {
    return this->sendHex(p_nPictureMode == 0 ? ":WFD9E" : ":WFDAE", p_nValue * 255 / 100);
}

template <class Base>
int HitachiImageController<Base>::sendGain(int p_nPictureMode, unsigned p_nValue) {
    return this->sendHex(p_nPictureMode == 0 ? ":WFA20" : ":WFF6D", p_nValue * 32 / 8);
}

template <class Base>
int HitachiImageController<Base>::setImageParameter(int p_nId, int p_nValue) {
    const unsigned value = static_cast<unsigned>(p_nValue);
    int other = 0, mode = 0;
    switch (p_nId) {
        case 1:
            if (value > 100 || !this->current(15, other)) return 0;
            return sendBrightness(other, value);
        case 2:
            return value <= 100 && this->sendData(":WFBFF02") &&
                   this->sendHex(":WFBF9", value * 63 / 100);
        case 3:
            return value <= 100 && this->sendHex(":WFC10", value * 255 / 100) &&
                   this->sendHex(":WFC11", value * 255 / 100);
        case 4:
            if (value < 1 || value > 50) return 0;
            return this->sendHex(":WFC12", value * 116 / 50) &&
                   this->sendHex(":WFC13", value * 110 / 50) &&
                   this->sendHex(":WFC14", value * 92 / 50);
        case 6:
            return setCameraMode(p_nValue);
        case 7:
            return setMaxGain(p_nValue);
        case 8:
            if (!this->current(11, other) || !this->current(6, mode)) return 0;
            if (other == 1 || mode == 4) return 1;
            return this->sendData(p_nValue == 0 ? ":WFF4C00" : ":WFF4C01");
        case 9: {
            if (!this->current(6, mode)) return 0;
            bool refused = false;
            const char *frame = sensitivityFrame(mode, p_nValue, refused);
            if (refused) return 0;
            return frame ? this->sendData(frame) : 1;
        }
        case 10:
            // An index without a register code is refused before any frame.
            if (getFixShutterValue(p_nValue) < 0 || !this->current(6, mode)) return 0;
            return mode == 4 ? this->sendHex(":WFCC9",
                                             static_cast<unsigned>(getFixShutterValue(p_nValue)))
                             : 1;
        case 11:
            if (!this->current(8, other)) return 0;
            if (other == 1) return 1;
            return this->sendData(p_nValue == 0 ? ":WFECE00" : ":WFECE02");
        case 12:
            return value <= 3 ? this->sendAll({kMirror[value][0], kMirror[value][1]}) : 0;
        case 13:
            return value <= 5 ? this->sendData(kFocusDistance[value]) : 0;
        case 14:
            return setFocusMode(p_nValue);
        case 15:
            return setPicMode(p_nValue);
        case 16:
            this->printInfo("setHoriSharpness %d\n", p_nValue);
            return value <= 100 && this->sendData(":WFBFF02") &&
                   this->sendHex(":WFBF6", value * 63 / 100);
        default:
            return kNoCase;
    }
}

template <class Base>
int HitachiImageController<Base>::sendFrames(const std::vector<std::string> &p_frames) {
    for (const std::string &frame : p_frames) {
        if (!this->sendData(frame)) return 0;
    }
    return 1;
}

template <class Base>
int HitachiImageController<Base>::setCameraMode(int p_nMode) {
    if (static_cast<unsigned>(p_nMode) > 4) return 0;
    int sensitivity = 0, index = 0;
    if ((p_nMode == 2 || p_nMode == 3) && !this->current(9, sensitivity)) return 0;
    if (p_nMode == 4 && (!this->current(10, index) || getFixShutterValue(index) < 0)) return 0;
    if (!sendFrames(cameraModeFrames(p_nMode, sensitivity,
                                     static_cast<unsigned>(getFixShutterValue(index))))) {
        return 0;
    }
    this->printInfo("set cameramode %d \n", p_nMode);
    cameraModeApplied(p_nMode);
    return 1;
}

template <class Base>
int HitachiImageController<Base>::setMaxGain(int p_nValue) {
    int mode = 0, pictureMode = 0;
    if (!this->current(6, mode)) return 0;
    if (mode == 2 || mode == 3) return 1;
    // A gain that does not fit its register fields would write other bits.
    if (static_cast<unsigned>(p_nValue) > kLargestMaxGain || !this->current(15, pictureMode))
        return 0;
    const unsigned value = static_cast<unsigned>(p_nValue);
    // Lower-case "w", as the module takes this register.
    if (!this->sendData(this->assembleString(":wFD46", value * 32, 4))) return 0;
    return sendGain(pictureMode, value);
}

template <class Base>
int HitachiImageController<Base>::setPicMode(int p_nMode) {
    int brightness = 0, gain = 0;
    if (!this->sendData(p_nMode == 0 ? ":WFF6001" : ":WFF6002")) return 0;
    if (!this->current(1, brightness) ||
        !sendBrightness(p_nMode, static_cast<unsigned>(brightness)))
        return 0;
    if (!this->current(7, gain)) return 0;
    return sendGain(p_nMode, static_cast<unsigned>(gain));
}

template <class Base>
int HitachiImageController<Base>::setFocusMode(int p_nMode) {
    if (p_nMode == 0) return this->sendAll({":WF8E000", ":WFF0E08"});
    if (!this->sendAll({":WFF0E00", ":WF8E000"})) return 0;
    switch (p_nMode) {
        case 1:
            return 1;
        case 2:
            return this->sendData(":WF8E005");
        case 3:
            return this->sendData(":WF8E003");
        case 4:
            return this->sendData(":WF8E001");
        default:
            return 0;
    }
}

template <class Base>
int HitachiImageController<Base>::getFocusMode(int &p_nMode) {
    p_nMode = 1;
    return 1;
}

template class HitachiImageController<ISensorController>;
template class HitachiImageController<IDXM520ZoomSensorController>;
