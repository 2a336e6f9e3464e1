#pragma once

// Parameter ids of the RTM410 module, 1 to 10.
namespace sensorctl {
namespace reg {
namespace rtm410 {

enum Id : int {
    kBrightness = 1,
    kSharpness = 2,
    kMirror = 3,
    kDNMode = 4,
    kShutterMode = 5, // 0 automatic, 1 fixed
    kFixShutter = 6,
    kFocusMode = 7,
    kFocusLimit = 8, // 1 to 5
    kWBMode = 9,
    kTNFMode = 10,
    kFirstId = kBrightness,
    kLastId = kTNFMode,
};

} // namespace rtm410
} // namespace reg
} // namespace sensorctl
