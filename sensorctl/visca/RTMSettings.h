#pragma once
#include "ViscaParams.h"

// The one-frame settings of the RTM420 and RTM510 blocks, shared by their
// parameter tables; the older RTM510 replaces a few of them.
namespace sensorctl {
namespace visca {
namespace rtm {

constexpr int kExposureModeId = 0;

// Maximum gain 0..38 to the module's 16 steps: (2v + 3) / 5.
inline int gainStep(int p_nValue) { return (2 * p_nValue + 3) / 5; }

// clang-format off
inline constexpr ViscaSetting kBrightness = frame(0x4E, Arg::Last, 0, 100, "p_nBrightness(%d) is out of range", percentTo14);
inline constexpr ViscaSetting kSharpness = frame(0x42, Arg::Last, 0, 100, "p_Sharpness(%d) is out of range", percentTo14);
inline constexpr ViscaSetting kSaturation = frame(0x49, Arg::Last, 0, 100, "p_nSaturation(%d) is out of range", percentTo14);
inline constexpr ViscaSetting kIris = gated(frame(0x4B, Arg::Nibbles, 5, 17, "p_nIris(%d) is out of range"), kExposureModeId, modes({2}));
inline constexpr ViscaSetting kPhotometry = frame(0xA2, Arg::Byte, 2, 3, "setPhotometry(%d) out of range");
inline constexpr ViscaSetting kShutter = gated(frame(0x4A, Arg::Nibbles, 0, 18, "p_nShutter(%d) is out of range"), kExposureModeId, modes({1}));
inline constexpr ViscaSetting kWDRMode = frame(0x3D, Arg::Byte, 2, 3, "p_nWD(%d) is out of range");
inline constexpr ViscaSetting kDeFog = frame(0xA1, Arg::Byte, 2, 3, "p_nDeFog(%d) is out of range");
inline constexpr ViscaSetting kNoiseReduction = frame(0x53, Arg::Byte, 0, 6, "p_nNR(%d) is out of range");
inline constexpr ViscaSetting kThreshold = frame(0x21, Arg::Nibbles, 0, 28, "p_nThreshold(%d) is out of range");
inline constexpr ViscaSetting kMaxGain = frame(0x2C, Arg::Byte, 0, 38, "p_nMaxGain(%d) is out of range", gainStep);
inline constexpr ViscaSetting kFocusNearLimit = frame(0x28, Arg::Last, 0, 4, "p_nFocusNearLimit(%d) is out of range");
inline constexpr ViscaSetting kSensitivity = frame(0x58, Arg::Byte, 1, 6, "setSensitivity(%d) out of range", minusOne);
inline constexpr ViscaSetting kWBMode = frame(0x35, Arg::Byte, 0, 9, "setWBMode(%d) out of range", same, values({0, 4, 9}));
inline constexpr ViscaSetting kShutDownLimit = frame(0xA3, Arg::Last, 0, 12, "setShutDownLimit(%d) is out of range");
inline constexpr ViscaSetting kIrisUp = fixedFrame(0x0B, 0x02);
inline constexpr ViscaSetting kIrisDown = fixedFrame(0x0B, 0x03);
inline constexpr ViscaSetting kFocusUp = fixedFrame(0x08, 0x03);
inline constexpr ViscaSetting kFocusDown = fixedFrame(0x08, 0x02);
inline constexpr ViscaSetting kOnePush = fixedFrame(0x18, 0x01);
// clang-format on

} // namespace rtm
} // namespace visca
} // namespace sensorctl
