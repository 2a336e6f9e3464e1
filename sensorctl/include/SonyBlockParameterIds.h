#pragma once
#include "PrivacyMaskIds.h"

// The parameter ids that the Sony block cameras number alike. Ids above 50
// (but the night-to-day time) differ from camera to camera: each camera's
// own file names them.
namespace sensorctl {
namespace visca {
namespace sony {

enum Id : int {
    kSharpness = 1,
    kLowLightChromaSuppress = 2,
    kGamma = 3,
    kNoiseReduction = 4,
    kHR = 5,
    kMirror = 6,
    kThreshold = 7,
    kStillImage = 8,
    kExposure = 10,
    kShutter = 11,
    kIris = 12,
    kBright = 13,
    kGain = 14,
    kGainLimit = 15,
    kSlowShutter = 16,
    kExpComp = 17,
    kAEResponse = 18,
    kSpot = 19,
    kSpotX = 20,
    kSpotY = 21,
    kBackLight = 22,
    kWB = 23,
    kRGain = 24,
    kBGain = 25,
    kDayNight = 26,
    kIRCorrection = 27,
    kWDMode = 28,
    kDZoom = 29,
    kFocus = 30,
    kFocusAuto = 32,
    kAFSensitivity = 33,
    kFocusNearLimit = 34,
    kOnePushTrigger = 37,
    kDisplay = 38,
    kSens = 39,
    kBintens = 40,
    kWintens = 41,
    kShortTime = 44,
    kMovement = 45,
    kInterval = 46,
    kSaturation = 47,
    kHue = 48,
    kHighSensitivity = 49,
    kRemoteBright = 50,
    kNTDTimeH = 62,
    kNTDTimeM = 63,
    // The FCB-EV7310's highlight pair, read by the shared highlight setters.
    kHLCLevel = 66,
    kHLCMask = 67,
};

// The ids of each camera's own above 50; a camera's class names its list
// OwnId. The FCB-EV7310 and the EH4300 number 51 to 64 alike.
struct ZoomBlockId {
    enum : int {
        kTNFMode = 51,
        kIrisUp = 52,
        kIrisDown = 53,
        kFocusUp = 54,
        kFocusDown = 55,
        kBrightness = 56,
        kNearLight = 57,
        kMiddleLight = 58,
        kFarLight = 59,
        kDTNTimeH = 60,
        kDTNTimeM = 61,
        kPowerMode = 64,
    };
};

struct FCBEV7310Id : ZoomBlockId {
    enum : int { kDeFog = 65, kHLC = 68 }; // 66 and 67: the highlight pair above
};

// The privacy-mask operations from 65 on.
struct EH4300Id : ZoomBlockId, PrivacyMaskId {};

struct CH3310Id {
    enum : int {
        kTNFMode = 51,
        kBrightness = 52,
        kPowerMode = 56,
        kNearLight = 57,
        kMiddleLight = 58,
        kFarLight = 59,
        kDTNTimeH = 60,
        kDTNTimeM = 61,
    };
};

// The CV7500 gives 39, 40 and 44 meanings of its own, and moves the lamps
// and the day-to-night time up.
struct CV7500Id {
    enum : int {
        kCompensLevel = 39,
        kBrightCompens = 40,
        kBrightLevel = 44,
        kIrisUp = 52,
        kIrisDown = 53,
        kFocusUp = 54,
        kFocusDown = 55,
        kStabilizer = 56,
        kDefog = 57,
        kBrightness = 58,
        kNearLight = 59,
        kMiddleLight = 60,
        kFarLight = 61,
        kDTNTimeH = 64,
        kDTNTimeM = 65,
        kPowerMode = 66,
        kPointLightFocusOn = 67,
        kPointLightFocusConfirm = 68,
    };
};

} // namespace sony
} // namespace visca
} // namespace sensorctl
