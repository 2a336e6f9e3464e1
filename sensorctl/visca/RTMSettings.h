#pragma once
#include "ISensorController.h"
#include "RTMParameterIds.h"
#include "ViscaParams.h"

// The rows of the RTM420 and RTM510 blocks, shared by their parameter
// tables; the older RTM510 replaces a few of them.
namespace sensorctl {
namespace visca {
namespace rtm {

// Runs of ids that the RTM420 and both RTM510s register alike, named by
// their first and last id: the picture values up to the shutter (8 is
// unused), the lens commands and the lamps with the switch times.
constexpr IdRange kPictureIds{kExposalMode, kShutter};
constexpr IdRange kLensCommands{kIrisUp, kFocusDown};
constexpr IdRange kLampAndTimeIds{kPowerMode, kNTDTimeM};

// Maximum gain 0..38 to the module's 16 steps: (2v + 3) / 5.
inline int gainStep(int p_nValue) { return (2 * p_nValue + 3) / 5; }

// clang-format off
// The threshold frame, which its setter checks before it looks at the board;
// the shut-down limit of the RTM420 and the current RTM510.
inline constexpr ViscaSetting kThresholdFrame = frame(0x21, Arg::Nibbles, 0, 28, "p_nThreshold(%d) is out of range");
inline constexpr ViscaSetting kShutDownLimitFrame = frame(0xA3, Arg::Last, 0, 12, "setShutDownLimit(%d) is out of range");

// The rows of the RTM blocks, each with its factory value or the operation
// that answers; each controller's own table lists the rest, and an own row
// wins over a shared one of its id for the side it gives. C is the
// controller class.
template <class C>
const ViscaRow<C> kSharedRows[] = {
    // The older RTM510 has frames of its own for these six, and factory
    // values of its own for sharpness, maximum gain, iris and threshold.
    {kBrightness, "setBrightness error,value is %d", frame(0x4E, Arg::Last, 0, 100, "p_nBrightness(%d) is out of range", percentTo14), factory(50)},
    {kSharpness, "setSharpness error,value is %d", frame(0x42, Arg::Last, 0, 100, "p_Sharpness(%d) is out of range", percentTo14), factory(40)},
    {kShutter, "setShutter error,value is %d", gated(frame(0x4A, Arg::Nibbles, 0, 18, "p_nShutter(%d) is out of range"), kExposalMode, modes({1})), factory(0)},
    {kMaxGain, "setMaxGain error,value is %d", frame(0x2C, Arg::Byte, 0, 38, "p_nMaxGain(%d) is out of range", gainStep), factory(30)},
    {kSensitivity, "setSensitivity error,value is %d", frame(0x58, Arg::Byte, 1, 6, "setSensitivity(%d) out of range", minusOne), factory(2)},
    {kWBMode, "setWBMode error,value is %d", frame(0x35, Arg::Byte, 0, 9, "setWBMode(%d) out of range", same, values({0, 4, 9})), factory(4)},
    {kExposalMode, "setExposalMode error,value is %d", &C::setExposalMode, factory(0)},
    {kSaturation, "setSaturation error,value is %d", frame(0x49, Arg::Last, 0, 100, "p_nSaturation(%d) is out of range", percentTo14), factory(90)},
    {kMirror, "setMirror error,value is %d", &C::setMirror, factory(0)},
    {kIris, "setIris error,value is %d", gated(frame(0x4B, Arg::Nibbles, 5, 17, "p_nIris(%d) is out of range"), kExposalMode, modes({2})), factory(16)},
    {kPhotometry, "setPhotometry error,value is %d", frame(0xA2, Arg::Byte, 2, 3, "setPhotometry(%d) out of range"), factory(2)},
    {kWDRMode, "setWDRMode error,value is %d", frame(0x3D, Arg::Byte, 2, 3, "p_nWD(%d) is out of range"), factory(3)},
    {kDeFog, "setDeFog error,value is %d", frame(0xA1, Arg::Byte, 2, 3, "p_nDeFog(%d) is out of range"), factory(3)},
    {kNoiseReduction, "setNoiseReduction error,value is %d", frame(0x53, Arg::Byte, 0, 6, "p_nNR(%d) is out of range"), factory(6)},
    {kThreshold, "setThreshold error,value is %d", &C::setThreshold, factory(10)},
    {kFocusMode, "setFocusMode error,value is %d", &C::setFocusMode, readBy(&C::getFocusMode, "getFocusMode error,value is %d")},
    {kFocusNearLimit, "setFocusNearLimit error,value is %d", frame(0x28, Arg::Last, 0, 4, "p_nFocusNearLimit(%d) is out of range"), factory(2)},
    {kIrisUp, "IrisUp error,value is %d", kIrisUpFrame},
    {kIrisDown, "IrisDown error,value is %d", kIrisDownFrame},
    {kFocusUp, "FocusUp error,value is %d", kFocusUpFrame},
    {kFocusDown, "FocusDown error,value is %d", kFocusDownFrame},
    {kPowerMode, "setPowerMode error,value is %d", &ISensorController::setPowerMode, readBy(&ISensorController::getPowerMode, "getPowerMode error,value is %d")},
    {kNearLight, "setNearLight error,value is %d", &ISensorController::setNearLight, readBy(&ISensorController::getNearLight, "getNearLight error,value is %d")},
    {kMiddleLight, "setMiddleLight error,value is %d", &ISensorController::setMiddleLight, readBy(&ISensorController::getMiddleLight, "getMiddleLight error,value is %d")},
    {kFarLight, "setFarLight error,value is %d", &ISensorController::setFarLight, readBy(&ISensorController::getFarLight, "getFarLight error,value is %d")},
    {kDTNTimeH, "setDTNTime_H failed", &ISensorController::setDTNTime_H, readBy(&ISensorController::getDTNTime_H, "getDTNTime_H failed")},
    {kDTNTimeM, "setDTNTime_M failed", &ISensorController::setDTNTime_M, readBy(&ISensorController::getDTNTime_M, "getDTNTime_M failed")},
    {kNTDTimeH, "setNTDTime_H failed", &ISensorController::setNTDTime_H, readBy(&ISensorController::getNTDTime_H, "getNTDTime_H failed")},
    {kNTDTimeM, "setNTDTime_M failed", &ISensorController::setNTDTime_M, readBy(&ISensorController::getNTDTime_M, "getNTDTime_M failed")},
    {kOnePushTrigger, "OnePushTrigger failed\n", kOnePushFrame},
};
// clang-format on

} // namespace rtm
} // namespace visca
} // namespace sensorctl
