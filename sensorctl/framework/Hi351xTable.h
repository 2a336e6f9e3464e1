#pragma once

// Parameter ids and ISP commands of the SoC ISP controller. Every image
// parameter has a set command; its get command is the next number.
namespace sensorctl::hi351x {

enum Id : int {
    kBrightness = 1,
    kSaturation = 2,
    kContrast = 3,
    kSharpness = 4,
    kShutterMode = 5,
    kMaxShutter = 6,
    kFixShutter = 7,
    kGainMode = 8,
    kMaxGain = 9,
    kFixGain = 10,
    kDayNightMode = 11,
    kDTNThreshold = 12,
    kNTDThreshold = 13,
    kIrisMode = 14,
    kIrisSpeed = 15,
    kRoomInnerOrOutMode = 16,
    kWDRMode = 17,
    kWDRContrast = 18,
    kPhotometry = 19,
    kMirror = 20,
    kBeAwayMode = 21,
    kNR2DMode = 22,
    kNR2DMaxContrast = 23,
    kNR2DFixContrast = 24,
    kNR3DMode = 25,
    kNR3DMaxContrast = 26,
    kNR3DFixContrast = 27,
    kDTNTimeH = 28,
    kDTNTimeM = 29,
    kNTDTimeH = 30,
    kNTDTimeM = 31,
    kInfraredDTNThreshold = 32,
    kInfraredNTDThreshold = 33,
    kDNSwitchDelay = 34,
    kSmartInfraredMode = 35,
    kInfraredManualValue = 36,
    kHLCMode = 37,
    kHLCContrast = 38,
    kBLCMode = 39,
    kAntiFogMode = 40,
    kAntiFogValue = 41,
    kBHLCMode = 42,
    kFirstActionId = 43, // 43..46: picture control actions, set only
    kLastActionId = 46,
    kPictureControlValueId = 47,
    kFirstId = kBrightness,
    kLastCommonId = kBHLCMode,
};

constexpr int kSetMirrorCommand = 1567;
constexpr int kGetMirrorCommand = 1568;
constexpr int kSetBeAwayCommand = 1569;
constexpr int kGetBeAwayCommand = 1570;
constexpr int kSetSmartIRCommand = 39;
constexpr int kSetIRManualCommand = 41;
constexpr int kPictureActionCommand = 1575;
constexpr int kGetDTNThresholdCommand = 18;
constexpr int kGetNTDThresholdCommand = 20;
constexpr int kDayNightPictureCommand = 15; // 1 day, 2 night
constexpr int kDayNightLevelCommand = 4102;
constexpr int kSwitchDoneCommand = 4106; // 0 when the picture switch is complete

constexpr int kFactoryInfraredDTN = 70;
constexpr int kFactoryInfraredNTD = 30;
constexpr int kSmartIRManual = 2;

// In be-away mode the two single flips trade places.
inline int swapFlips(int p_nMirror) { return p_nMirror == 1 ? 2 : p_nMirror == 2 ? 1 : p_nMirror; }

} // namespace sensorctl::hi351x
