#pragma once
#include "ISensorController.h"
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

// The ids every RTM block handles alike; each controller's own table lists
// the rest. C is the controller class.
template <class C>
const ViscaSetRow<C> kSharedSetRows[] = {
    {0, "setExposalMode error,value is %d", &C::setExposalMode},
    {3, "setSaturation error,value is %d", kSaturation},
    {4, "setMirror error,value is %d", &C::setMirror},
    {5, "setIris error,value is %d", kIris},
    {6, "setPhotometry error,value is %d", kPhotometry},
    {9, "setWDRMode error,value is %d", kWDRMode},
    {10, "setDeFog error,value is %d", kDeFog},
    {11, "setNoiseReduction error,value is %d", kNoiseReduction},
    {13, "setThreshold error,value is %d", &C::setThreshold},
    {15, "setFocusMode error,value is %d", &C::setFocusMode},
    {16, "setFocusNearLimit error,value is %d", kFocusNearLimit},
    {52, "IrisUp error,value is %d", kIrisUp},
    {53, "IrisDown error,value is %d", kIrisDown},
    {54, "FocusUp error,value is %d", kFocusUp},
    {55, "FocusDown error,value is %d", kFocusDown},
    {56, "setPowerMode error,value is %d", &ISensorController::setPowerMode},
    {57, "setNearLight error,value is %d", &ISensorController::setNearLight},
    {58, "setMiddleLight error,value is %d", &ISensorController::setMiddleLight},
    {59, "setFarLight error,value is %d", &ISensorController::setFarLight},
    {60, "setDTNTime_H failed", &ISensorController::setDTNTime_H},
    {61, "setDTNTime_M failed", &ISensorController::setDTNTime_M},
    {62, "setNTDTime_H failed", &ISensorController::setNTDTime_H},
    {63, "setNTDTime_M failed", &ISensorController::setNTDTime_M},
    {64, "OnePushTrigger failed\n", kOnePush},
};
// clang-format on

} // namespace rtm
} // namespace visca
} // namespace sensorctl
