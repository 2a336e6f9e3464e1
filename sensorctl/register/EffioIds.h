#pragma once

// Parameter ids of the Effio modules.
namespace sensorctl {
namespace reg {
namespace effio {

enum Id : int {
    kBrightness = 1,
    kSharpness = 2,
    kMirror = 3,
    kExposal = 4,
    kWB = 5,
    kRGain = 6,
    kBGain = 7,
    kDayNightMode = 8,
    kDayToNight = 9,  // auto-exposure level at or above which it is night
    kNightToDay = 10, // and at or below which it is day
    kExposalMode = 12,
    kShutterSpeed = 13,
    kNR2FilMode = 14,
    kBackLight = 15,
    kBackLightLevel = 16,
    kATR = 17,
    kAGCMode = 18,
    kMaxAGC = 19,
    kTNFMode = 21,
    // and the framework's times, 57 to 61 (TimeIds.h)
};

} // namespace effio
} // namespace reg
} // namespace sensorctl
