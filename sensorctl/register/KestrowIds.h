#pragma once
#include "TimeIds.h"

// Parameter ids of the Kestrow module.
namespace sensorctl {
namespace reg {
namespace kestrow {

enum Id : int {
    kResolution = 1,
    kSharpness = 2,
    kSaturation = 3,
    kGamma = 4,
    kNoiseReduction = 5,
    kBright = 6,
    kFlip = 7,
    kFluorescent = 8,
    kBacklight = 9,
    kShutterLimit = 10,
    kExposurePreference = 11,
    kExposureArea = 12,
    kWBMode = 13,
    kDayNightMode = 14,
    kDayToNight = 16,
    kNightToDay = 17,
    kMaxGain = 18,
    kGainBoost = 19,
    kWDR = 20,
    kShowFrame = 22,
    kHideFrame = 23,
    kFirstDirection = 24, // directions 1 to 5
    kLastDirection = 28,
    kLensType = 29,
    kTNFMode = 30,
    kDNSwitchDelay = times::kDNSwitchDelay,
    kDTNTimeH = times::kDTNTimeH,
    kDTNTimeM = times::kDTNTimeM,
    kNTDTimeH = times::kNTDTimeH,
    kNTDTimeM = times::kNTDTimeM,
};

} // namespace kestrow
} // namespace reg
} // namespace sensorctl
