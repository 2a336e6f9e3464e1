/*
 * Serves the image parameters shared by controllers on two framework bases. A static table pairs
 * each id with a getter that answers without asking the module and with a setter that builds
 * frames. Some settings exclude or shape each other, so their setters first ask for the other
 * parameter through current(): 0 means refused or failed, 1 means done or not applicable at
 * present. Brightness and gain have separate registers for each picture mode, which is why
 * setPicMode writes both again after the switch.
 */
#include "HitachiImageController.h"

#include "AsciiRows.h"
#include "HitachiCameraMode.h"
#include "HitachiIds.h"
#include "ParameterRows.h"

using sensorctl::reg::cameraModeFrames;
using sensorctl::reg::kFixedShutterMode;
using sensorctl::reg::sensitivityFrame;
using sensorctl::reg::takesSensitivity;
using Id = sensorctl::reg::hitachi::Id;

namespace {

using sensorctl::reg::AsciiFrames;
using sensorctl::reg::choice;
using sensorctl::reg::factory;
using sensorctl::reg::framedHex;
using sensorctl::reg::hex;

// The gain registers hold max gain × 32 in four digits and × 4 in two.
constexpr unsigned kLargestMaxGain = 0xFF / 4;
constexpr unsigned kLargestPercent = 100;

const AsciiFrames kFocusDistance[] = {{":WE1F700"}, {":WE1F7F9"}, {":WE1F7F8"},
                                      {":WE1F7F7"}, {":WE1F7F4"}, {":WE1F7F2"}};
// The last frame of focus modes 2 to 4 (mode 1 ends after the first two).
const char *const kFocusModeFrames[] = {":WF8E005", ":WF8E003", ":WF8E001"};
// Focus modes 2 to 4 become indexes 0 to 2 of the array above by subtracting this.
constexpr unsigned kFirstFocusModeWithFrame = 2;

constexpr sensorctl::rows::Range kPercent = {0, 100, nullptr};
// Night colour 1 to 50 over its three registers, each to its own top.
constexpr sensorctl::rows::Range kNightColours = {1, 50, nullptr};

// Rounds down: 50 gives 127 and 100 gives 255.
int toPercent255(int p_nValue) { return p_nValue * 255 / 100; }
int toSixtyThree(int p_nValue) { return p_nValue * 63 / 100; }
// The three scalings reach 116, 110 and 92 at colour 50. Colour 25 gives 58, 55 and 46, and colour
// 1 gives 2, 2 and 1.
int toNightColourFC12(int p_nValue) { return p_nValue * 116 / 50; }
int toNightColourFC13(int p_nValue) { return p_nValue * 110 / 50; }
int toNightColourFC14(int p_nValue) { return p_nValue * 92 / 50; }

} // namespace

// Turns the shutter index 0 to 14 into the register code 2 to 16, so index 5 gives 7. The result
// is -1 outside that range, which callers must test before they cast it to unsigned.
template <class Base>
int HitachiImageController<Base>::getFixShutterValue(int p_nIndex) {
    return p_nIndex >= 0 && p_nIndex <= 14 ? p_nIndex + 2 : -1;
}

// The getters answer factory values; the module is never asked.
template <class Base>
const sensorctl::reg::AsciiRow<HitachiImageController<Base>>
    *HitachiImageController<Base>::imageRowOf(int p_nId) {
    using C = HitachiImageController<Base>;
    using Row = sensorctl::reg::AsciiRow<C>;
    // clang-format off
    // Not constexpr: the virtual members do not convert at compile time.
    static const Row kRows[] = {
        {Id::kBrightness, factory(56), &C::setBrightness},
        {Id::kSharpness, factory(36), framedHex(kPercent, ":WFBFF02", {":WFBF9", toSixtyThree})},
        {Id::kSaturation, factory(49), hex(kPercent, {":WFC10", toPercent255}, {":WFC11", toPercent255})},
        {Id::kNightColour, factory(50), hex(kNightColours, {":WFC12", toNightColourFC12}, {":WFC13", toNightColourFC13}, {":WFC14", toNightColourFC14})},
        {Id::kCameraMode, &C::getCameraMode, &C::setCameraMode},
        {Id::kMaxGain, factory(28), &C::setMaxGain},
        {Id::kWDR, factory(0), &C::setWDR},
        {Id::kDNSensitivity, factory(2), &C::setDNSensitivity},
        {Id::kFixShutter, factory(5), &C::setFixShutter},
        {Id::kBackLight, factory(0), &C::setBackLight},
        {Id::kMirror, factory(0), choice(sensorctl::reg::kMirrorFrames)},
        {Id::kFocusDistance, factory(5), choice(kFocusDistance)},
        {Id::kFocusMode, factory(1), &C::setFocusMode},
        {Id::kPicMode, factory(0), &C::setPicMode},
        {Id::kHoriSharpness, factory(68), {"setHoriSharpness %d\n", framedHex(kPercent, ":WFBFF02", {":WFBF6", toSixtyThree})}},
    };
    // clang-format on
    return sensorctl::rows::findRow(kRows, p_nId);
}

// An id without an image row gives kNoCase, so a caller can tell it from a getter that ran and
// failed.
template <class Base>
int HitachiImageController<Base>::getImageParameter(int p_nId, int &p_nValue) {
    const auto *pRow = imageRowOf(p_nId);
    return pRow != nullptr ? this->getByRow(*pRow, p_nValue) : kNoCase;
}

template <class Base>
int HitachiImageController<Base>::setImageParameter(int p_nId, int p_nValue) {
    const auto *pRow = imageRowOf(p_nId);
    return pRow != nullptr ? this->setByRow(*pRow, p_nValue) : kNoCase;
}

// The picture mode is passed in and not looked up, because setPicMode calls this for the mode it
// is just switching to. A brightness of 56 is sent as 142, which is 8E.
template <class Base>
int HitachiImageController<Base>::sendBrightness(int p_nPictureMode, unsigned p_nValue) {
    return this->sendHex(p_nPictureMode == 0 ? ":WFD9E" : ":WFDAE", p_nValue * 255 / 100);
}

// The factor works out as 4, so gain 28 is sent as 112, or 70 in hex. A gain above 63 would no
// longer fit two hex digits.
template <class Base>
int HitachiImageController<Base>::sendGain(int p_nPictureMode, unsigned p_nValue) {
    return this->sendHex(p_nPictureMode == 0 ? ":WFA20" : ":WFF6D", p_nValue * 32 / 8);
}

// In the bank of the picture mode.
template <class Base>
int HitachiImageController<Base>::setBrightness(int p_nValue) {
    int pictureMode = 0;
    const unsigned value = static_cast<unsigned>(p_nValue);
    // The cast makes a negative brightness larger than 100, so one comparison covers both ends.
    // The picture mode is asked for after the value has passed.
    if (value > kLargestPercent || !this->current(Id::kPicMode, pictureMode)) return 0;
    return sendBrightness(pictureMode, value);
}

// Nothing while the backlight is on or the shutter fixed.
template <class Base>
int HitachiImageController<Base>::setWDR(int p_nValue) {
    int backLight = 0, mode = 0;
    if (!this->current(Id::kBackLight, backLight) || !this->current(Id::kCameraMode, mode))
        return 0;
    // The call ends with 1 and sends nothing. setBackLight does the same when WDR is 1, so the two
    // settings give way to each other.
    if (backLight == 1 || mode == kFixedShutterMode) return 1;
    return this->sendData(p_nValue == 0 ? ":WFF4C00" : ":WFF4C01");
}

template <class Base>
int HitachiImageController<Base>::setDNSensitivity(int p_nValue) {
    int mode = 0;
    if (!this->current(Id::kCameraMode, mode)) return 0;
    bool refused = false;
    // No frame and no refusal means that the present mode takes no sensitivity, and the call then
    // ends with 1.
    const char *frame = sensitivityFrame(mode, p_nValue, refused);
    if (refused) return 0;
    return frame ? this->sendData(frame) : 1;
}

// Only in the fixed-shutter mode. An index without a register code is
// refused before any frame.
template <class Base>
int HitachiImageController<Base>::setFixShutter(int p_nValue) {
    int mode = 0;
    // Since the index is checked here, the conversion in the last line can't yield -1, which as
    // unsigned would be a huge code.
    if (getFixShutterValue(p_nValue) < 0 || !this->current(Id::kCameraMode, mode)) return 0;
    if (mode != kFixedShutterMode) return 1;
    return this->sendHex(":WFCC9", static_cast<unsigned>(getFixShutterValue(p_nValue)));
}

// Nothing while WDR is on.
template <class Base>
int HitachiImageController<Base>::setBackLight(int p_nValue) {
    int wdr = 0;
    if (!this->current(Id::kWDR, wdr)) return 0;
    if (wdr == 1) return 1;
    return this->sendData(p_nValue == 0 ? ":WFECE00" : ":WFECE02");
}

// Everything the mode needs is fetched and checked before the first frame, so a refusal leaves the
// module as it was.
template <class Base>
int HitachiImageController<Base>::setCameraMode(int p_nMode) {
    if (static_cast<unsigned>(p_nMode) > 4) return 0;
    int sensitivity = 0, index = 0;
    if (takesSensitivity(p_nMode) && !this->current(Id::kDNSensitivity, sensitivity)) return 0;
    // The parameter holds an index and not the register code, so it must convert to a valid code
    // before mode 4 is sent.
    if (p_nMode == kFixedShutterMode &&
        (!this->current(Id::kFixShutter, index) || getFixShutterValue(index) < 0))
        return 0;
    // Outside mode 4 the index stays 0 and converts to code 2, which cameraModeFrames ignores.
    if (!this->sendFrames(cameraModeFrames(p_nMode, sensitivity,
                                           static_cast<unsigned>(getFixShutterValue(index))))) {
        return 0;
    }
    this->printInfo("set cameramode %d \n", p_nMode);
    // Reached after the frames have gone through, so a refused or failed mode is not announced as
    // applied.
    cameraModeApplied(p_nMode);
    return 1;
}

// The gain goes to FD46 first and then to the register of the picture mode; if the first write
// fails the second isn't tried. Gain 28 gives 896, sent as 0380, and then 112. The largest gain,
// 63, gives 2016 and 252, and 64 would already need 256 in the two-digit field.
template <class Base>
int HitachiImageController<Base>::setMaxGain(int p_nValue) {
    int mode = 0, pictureMode = 0;
    if (!this->current(Id::kCameraMode, mode)) return 0;
    if (takesSensitivity(mode)) return 1;
    // A gain that does not fit its register fields would write other bits.
    if (static_cast<unsigned>(p_nValue) > kLargestMaxGain ||
        !this->current(Id::kPicMode, pictureMode))
        return 0;
    const unsigned value = static_cast<unsigned>(p_nValue);
    // Lower-case "w", as the module takes this register.
    if (!this->sendData(this->assembleString(":wFD46", value * 32, 4))) return 0;
    return sendGain(pictureMode, value);
}

template <class Base>
int HitachiImageController<Base>::setPicMode(int p_nMode) {
    int brightness = 0, gain = 0;
    // The switch comes first, then brightness and gain are written to the registers of the new
    // mode: FD9E and FA20 for mode 0, FDAE and FF6D otherwise. The first failure ends the sequence
    // with 0.
    if (!this->sendData(p_nMode == 0 ? ":WFF6001" : ":WFF6002")) return 0;
    if (!this->current(Id::kBrightness, brightness) ||
        !sendBrightness(p_nMode, static_cast<unsigned>(brightness)))
        return 0;
    if (!this->current(Id::kMaxGain, gain)) return 0;
    return sendGain(p_nMode, static_cast<unsigned>(gain));
}

template <class Base>
int HitachiImageController<Base>::setFocusMode(int p_nMode) {
    if (p_nMode == 0) return this->sendAll({":WF8E000", ":WFF0E08"});
    // Modes other than 0 share these two frames. Mode 1 is complete after them, and modes 2 to 4
    // add one more.
    if (!this->sendAll({":WFF0E00", ":WF8E000"})) return 0;
    if (p_nMode == 1) return 1;
    // Mode 3 gives index 1 and so :WF8E003. A negative mode wraps to a large index, so the single
    // check below refuses it along with modes above 4.
    const unsigned index = static_cast<unsigned>(p_nMode) - kFirstFocusModeWithFrame;
    if (index >= sizeof kFocusModeFrames / sizeof kFocusModeFrames[0]) return 0;
    return this->sendData(kFocusModeFrames[index]);
}

template <class Base>
int HitachiImageController<Base>::getFocusMode(int &p_nMode) {
    p_nMode = 1;
    return 1;
}

// The member bodies are in this source, so each Base in use needs its instantiation here.
template class HitachiImageController<ISensorController>;
template class HitachiImageController<IDXM520ZoomSensorController>;
