#pragma once
#include "ISensorController.h"
#include "RTMParameterIds.h"
#include "ViscaParams.h"

// The one-frame settings of the RTM420 and RTM510 blocks, shared by their
// parameter tables; the older RTM510 replaces a few of them.
namespace sensorctl {
namespace visca {
namespace rtm {

// Maximum gain 0..38 to the module's 16 steps: (2v + 3) / 5.
inline int gainStep(int p_nValue) { return (2 * p_nValue + 3) / 5; }

// clang-format off
inline constexpr ViscaSetting kBrightnessFrame = frame(0x4E, Arg::Last, 0, 100, "p_nBrightness(%d) is out of range", percentTo14);
inline constexpr ViscaSetting kSharpnessFrame = frame(0x42, Arg::Last, 0, 100, "p_Sharpness(%d) is out of range", percentTo14);
inline constexpr ViscaSetting kSaturationFrame = frame(0x49, Arg::Last, 0, 100, "p_nSaturation(%d) is out of range", percentTo14);
inline constexpr ViscaSetting kIrisFrame = gated(frame(0x4B, Arg::Nibbles, 5, 17, "p_nIris(%d) is out of range"), kExposalMode, modes({2}));
inline constexpr ViscaSetting kPhotometryFrame = frame(0xA2, Arg::Byte, 2, 3, "setPhotometry(%d) out of range");
inline constexpr ViscaSetting kShutterFrame = gated(frame(0x4A, Arg::Nibbles, 0, 18, "p_nShutter(%d) is out of range"), kExposalMode, modes({1}));
inline constexpr ViscaSetting kWDRModeFrame = frame(0x3D, Arg::Byte, 2, 3, "p_nWD(%d) is out of range");
inline constexpr ViscaSetting kDeFogFrame = frame(0xA1, Arg::Byte, 2, 3, "p_nDeFog(%d) is out of range");
inline constexpr ViscaSetting kNoiseReductionFrame = frame(0x53, Arg::Byte, 0, 6, "p_nNR(%d) is out of range");
inline constexpr ViscaSetting kThresholdFrame = frame(0x21, Arg::Nibbles, 0, 28, "p_nThreshold(%d) is out of range");
inline constexpr ViscaSetting kMaxGainFrame = frame(0x2C, Arg::Byte, 0, 38, "p_nMaxGain(%d) is out of range", gainStep);
inline constexpr ViscaSetting kFocusNearLimitFrame = frame(0x28, Arg::Last, 0, 4, "p_nFocusNearLimit(%d) is out of range");
inline constexpr ViscaSetting kSensitivityFrame = frame(0x58, Arg::Byte, 1, 6, "setSensitivity(%d) out of range", minusOne);
inline constexpr ViscaSetting kWBModeFrame = frame(0x35, Arg::Byte, 0, 9, "setWBMode(%d) out of range", same, values({0, 4, 9}));
inline constexpr ViscaSetting kShutDownLimitFrame = frame(0xA3, Arg::Last, 0, 12, "setShutDownLimit(%d) is out of range");
inline constexpr ViscaSetting kIrisUpFrame = fixedFrame(0x0B, 0x02);
inline constexpr ViscaSetting kIrisDownFrame = fixedFrame(0x0B, 0x03);
inline constexpr ViscaSetting kFocusUpFrame = fixedFrame(0x08, 0x03);
inline constexpr ViscaSetting kFocusDownFrame = fixedFrame(0x08, 0x02);
inline constexpr ViscaSetting kOnePushFrame = fixedFrame(0x18, 0x01);

// The rows of the RTM blocks; each controller's own table lists the rest,
// and an own row wins over a shared one of its id. C is the controller class.
template <class C>
const ViscaSetRow<C> kSharedSetRows[] = {
    // The older RTM510 replaces these six.
    {kBrightness, "setBrightness error,value is %d", kBrightnessFrame},
    {kSharpness, "setSharpness error,value is %d", kSharpnessFrame},
    {kShutter, "setShutter error,value is %d", kShutterFrame},
    {kMaxGain, "setMaxGain error,value is %d", kMaxGainFrame},
    {kSensitivity, "setSensitivity error,value is %d", kSensitivityFrame},
    {kWBMode, "setWBMode error,value is %d", kWBModeFrame},
    {kExposalMode, "setExposalMode error,value is %d", &C::setExposalMode},
    {kSaturation, "setSaturation error,value is %d", kSaturationFrame},
    {kMirror, "setMirror error,value is %d", &C::setMirror},
    {kIris, "setIris error,value is %d", kIrisFrame},
    {kPhotometry, "setPhotometry error,value is %d", kPhotometryFrame},
    {kWDRMode, "setWDRMode error,value is %d", kWDRModeFrame},
    {kDeFog, "setDeFog error,value is %d", kDeFogFrame},
    {kNoiseReduction, "setNoiseReduction error,value is %d", kNoiseReductionFrame},
    {kThreshold, "setThreshold error,value is %d", &C::setThreshold},
    {kFocusMode, "setFocusMode error,value is %d", &C::setFocusMode},
    {kFocusNearLimit, "setFocusNearLimit error,value is %d", kFocusNearLimitFrame},
    {kIrisUp, "IrisUp error,value is %d", kIrisUpFrame},
    {kIrisDown, "IrisDown error,value is %d", kIrisDownFrame},
    {kFocusUp, "FocusUp error,value is %d", kFocusUpFrame},
    {kFocusDown, "FocusDown error,value is %d", kFocusDownFrame},
    {kPowerMode, "setPowerMode error,value is %d", &ISensorController::setPowerMode},
    {kNearLight, "setNearLight error,value is %d", &ISensorController::setNearLight},
    {kMiddleLight, "setMiddleLight error,value is %d", &ISensorController::setMiddleLight},
    {kFarLight, "setFarLight error,value is %d", &ISensorController::setFarLight},
    {kDTNTimeH, "setDTNTime_H failed", &ISensorController::setDTNTime_H},
    {kDTNTimeM, "setDTNTime_M failed", &ISensorController::setDTNTime_M},
    {kNTDTimeH, "setNTDTime_H failed", &ISensorController::setNTDTime_H},
    {kNTDTimeM, "setNTDTime_M failed", &ISensorController::setNTDTime_M},
    {kOnePushTrigger, "OnePushTrigger failed\n", kOnePushFrame},
};

// The answers of the RTM blocks: factory values, or the operation that
// answers; as on the set side, an own row wins. C is the controller class.
template <class C>
const ViscaGetRow<C> kSharedGetRows[] = {
    // The older RTM510 answers these four otherwise.
    {kSharpness, "getSharpness error,value is %d", 40},
    {kIris, "getIris error,value is %d", 16},
    {kThreshold, "getThreshold error,value is %d", 10},
    {kMaxGain, "getGainLimit error,value is %d", 30},
    {kExposalMode, "getExposalMode error,value is %d", 0},
    {kBrightness, "getBrightness error,value is %d", 50},
    {kSaturation, "getSaturation error,value is %d", 90},
    {kMirror, "getMirror error,value is %d", 0},
    {kPhotometry, "getPhotometry error,value is %d", 2},
    {kShutter, "getShutter error,value is %d", 0}, {kWDRMode, "getWDR error,value is %d", 3},
    {kDeFog, "getDeFog error,value is %d", 3},
    {kNoiseReduction, "getNoiseReduction error,value is %d", 6},
    {kFocusMode, "getFocusMode error,value is %d", &C::getFocusMode},
    {kFocusNearLimit, "getFocusNearLimit error,value is %d", 2},
    {kSensitivity, "getSensitivity error,value is %d", 2},
    {kWBMode, "getWBMode error,value is %d", 4},
    {kPowerMode, "getPowerMode error,value is %d", &ISensorController::getPowerMode},
    {kNearLight, "getNearLight error,value is %d", &ISensorController::getNearLight},
    {kMiddleLight, "getMiddleLight error,value is %d", &ISensorController::getMiddleLight},
    {kFarLight, "getFarLight error,value is %d", &ISensorController::getFarLight},
    {kDTNTimeH, "getDTNTime_H failed", &ISensorController::getDTNTime_H},
    {kDTNTimeM, "getDTNTime_M failed", &ISensorController::getDTNTime_M},
    {kNTDTimeH, "getNTDTime_H failed", &ISensorController::getNTDTime_H},
    {kNTDTimeM, "getNTDTime_M failed", &ISensorController::getNTDTime_M},
};
// clang-format on

} // namespace rtm
} // namespace visca
} // namespace sensorctl
