#pragma once

// Parameter ids of the KB1 module family's common base, 1 to 19 and 22.
namespace sensorctl {
namespace reg {
namespace kb1 {

enum Id : int {
    kBrightness = 1,
    kSharpness = 2,
    kMirror = 3,
    kDayNightSetup = 4,
    kDayToNight = 5,
    kNightToDay = 6,
    kVideoOut = 7,
    kMinShutter = 8,
    kMaxGain = 9,
    kIrisDrive = 10,
    kMaxShutter = 11,
    kGamma = 12,
    kChroma = 13,
    kWhiteBalance = 14,
    kNightColour = 15,
    kIrisVoltage = 16,
    kIrisSpeed = 17,
    kFixedShutter = 18,
    kShutterMode = 19, // 0 automatic, other fixed
    kInfrared = 22,
};

// The zoom module's lens ids; its lens adjustment takes the place of the
// base's infrared mode.
enum ZoomId : int {
    kAutoFocus = 20, // range 1 to 4
    kFocusMode = 21, // 1 automatic, 2 one-push
    kAdjustLens = 22,
};

} // namespace kb1
} // namespace reg
} // namespace sensorctl
