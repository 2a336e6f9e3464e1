#pragma once

// Parameter ids of the Hitachi-compatible module.
namespace sensorctl {
namespace reg {
namespace hitachcompat {

enum Id : int {
    kBrightness = 1,
    kVerticalSharpness = 2,
    kSaturation = 3,
    kNightColour = 4,
    kCameraMode = 6,
    kMaxGain = 7,
    kDNSensitivity = 9,
    kFixShutter = 10,
    kMirror = 12,
    kFocusDistance = 13,
    kFocusMode = 14,
    kHoriSharpness = 16,
    kAutoIris = 17,
    kIrisVoltage = 18,
    kWBMode = 19,
    kAdjustLens = 20,
    kTNFMode = 21,
    kFocusUp = 54,
    kFocusDown = 55,
};

} // namespace hitachcompat
} // namespace reg
} // namespace sensorctl
