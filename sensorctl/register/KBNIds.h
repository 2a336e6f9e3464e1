#pragma once

// Parameter ids of the KBN module, 1 to 26.
namespace sensorctl {
namespace reg {
namespace kbn {

enum Id : int {
    kWideDynamicRange = 1,
    kBrightness = 2,
    kSharpness = 3,
    kChroma = 4,
    kMirror = 5,
    kShutterMode = 6, // 0 automatic, 1 fixed
    kFixedShutter = 7,
    kMaxShutter = 8,
    kMinShutter = 9,
    kDayNightMode = 10,
    kMaxGain = 11,
    kDayToNight = 12,
    kNightToDay = 13,
    kNightColour = 14,
    kWBMode = 15,
    kAutoIris = 16,
    kIrisVoltage = 17,
    kIrisSpeed = 18,
    kAEMode = 19,
    kAntiFlicker = 20,
    kWBSpecific = 21,
    kSurrounding = 22,
    kSpotX = 23,
    kSpotY = 24,
    kNoiseReduction = 25,
    kGamma = 26,
    kFirstId = kWideDynamicRange,
    kLastId = kGamma,
};

} // namespace kbn
} // namespace reg
} // namespace sensorctl
