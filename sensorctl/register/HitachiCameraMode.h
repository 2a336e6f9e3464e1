#pragma once
#include <string>
#include <vector>

namespace sensorctl {
namespace reg {

// Register FCC8 of the Hitachi modules, which holds the camera mode and, in
// modes 2 and 3, the day/night sensitivity.

// Camera mode 4 fixes the shutter at the code of the fixed-shutter id.
constexpr int kFixedShutterMode = 4;
// Modes 2 and 3 take the day/night sensitivity; the gain stays the module's.
constexpr bool takesSensitivity(int mode) { return mode == 2 || mode == 3; }

// The frames of camera mode 0 to 4 (4 adds the fixed-shutter code to FCC9);
// empty for a mode outside 0 to 4.
std::vector<std::string> cameraModeFrames(int mode, int sensitivity, unsigned fixedShutterCode);

// The sensitivity frame of the current camera mode: nullptr when the mode
// takes none (`refused` stays false) or the sensitivity is outside 1 to 3
// (`refused` set).
const char *sensitivityFrame(int mode, int sensitivity, bool &refused);

} // namespace reg
} // namespace sensorctl
