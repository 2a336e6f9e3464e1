#pragma once
#include "PrivacyMaskIds.h"

// The parameter ids of the RTM camera blocks: the RTM420 and both RTM510s
// number theirs alike; the RTM530 has a numbering of its own.
namespace sensorctl {
namespace visca {
namespace rtm {

enum Id : int {
    kExposalMode = 0,
    kBrightness = 1,
    kSharpness = 2,
    kSaturation = 3,
    kMirror = 4,
    kIris = 5,
    kPhotometry = 6,
    kShutter = 7,
    kWDRMode = 9,
    kDeFog = 10,
    kNoiseReduction = 11,
    kDayNight = 12,
    kThreshold = 13,
    kMaxGain = 14,
    kFocusMode = 15,
    kFocusNearLimit = 16,
    kSensitivity = 17,
    kTNFMode = 18,
    kWBMode = 19,
    kShutDownLimit = 20,
    kIrisUp = 52,
    kIrisDown = 53,
    kFocusUp = 54,
    kFocusDown = 55,
    kPowerMode = 56,
    kNearLight = 57,
    kMiddleLight = 58,
    kFarLight = 59,
    kDTNTimeH = 60,
    kDTNTimeM = 61,
    kNTDTimeH = 62,
    kNTDTimeM = 63,
    kOnePushTrigger = 64,
};

// The RTM510 takes the privacy-mask operations from 65 on.
using RTM510Id = PrivacyMaskId;

struct RTM530Id {
    enum : int {
        kSaturation = 1,
        kContrast = 2,
        kSharpness = 3,
        kGamma = 4,
        kNoiseReductionMode = 5,
        kNRMode = 6,
        kDeFog = 7,
        kMirror = 8,
        kStillImage = 9,
        kExposalMode = 10,
        kShutter = 11,
        kIris = 12,
        kBright = 13,
        kGain = 14,
        kMaxGain = 15,
        kAutoSlowShutter = 16,
        kBackLight = 17,
        kWBMode = 18,
        kRedGain = 19,
        kBlueGain = 20,
        kInfrared = 21,
        kDayNight = 22,
        kWDRMode = 23,
        kHighlightHold = 24,
        kBrightness = 25,
        kDZoom = 26,
        kFocusMode = 27,
        kOnePushTrigger = 28,
        kAFSensitivity = 29,
        kFocusNearLimit = 30,
        kNtoDSensitivity = 31,
        kDtoNSensitivity = 32,
        kNearLight = 57,
        kMiddleLight = 58,
        kFarLight = 59,
        kDTNTimeH = 60,
        kDTNTimeM = 61,
        kNTDTimeH = 62,
        kNTDTimeM = 63,
        kPowerMode = 64,
        kAutoNoiseReduction = 65,
        kManualNoiseReduction = 66,
    };
};

} // namespace rtm
} // namespace visca
} // namespace sensorctl
