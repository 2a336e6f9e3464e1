#pragma once

// Parameter ids of the modules on the Hitachi image registers: the image
// ids 1 to 16 they share, then each model's own.
namespace sensorctl {
namespace reg {
namespace hitachi {

enum Id : int {
    kBrightness = 1,
    kSharpness = 2,
    kSaturation = 3,
    kNightColour = 4,
    kCameraMode = 6,
    kMaxGain = 7,
    kWDR = 8,
    kDNSensitivity = 9,
    kFixShutter = 10,
    kBackLight = 11,
    kMirror = 12,
    kFocusDistance = 13,
    kFocusMode = 14,
    kPicMode = 15,
    kHoriSharpness = 16,
};

// The Hitachi module's own.
enum HitachId : int {
    kTNFMode = 17,
};

// The TL540N_C module's own: noise reduction, and the privacy masks of the
// region that id 19 selects (id 21 has none).
enum TL540Id : int {
    kNRMode = 17,
    kManualNR = 18,
    kMaskRegion = 19,
    kSetMask = 20,
    kShowMask = 22,
    kHideMask = 23,
    kClearMask = 24,
    kClearAllMasks = 25,
    kIncreaseWidth = 26,
    kDecreaseWidth = 27,
    kIncreaseHeight = 28,
    kDecreaseHeight = 29,
};

} // namespace hitachi
} // namespace reg
} // namespace sensorctl
