#pragma once
#include "ISensorController.h"
#include "SonyBlockParameterIds.h"
#include "ViscaParams.h"

// Parameter ids and value codes shared by the Sony block cameras' tables.
namespace sensorctl {
namespace visca {
namespace sony {

inline int onOff(int p_nValue) { return p_nValue != 0 ? 0x02 : 0x03; }
inline int wdCode(int p_nValue) {
    constexpr uint8_t kCodes[] = {0x03, 0x02, 0x00, 0x01, 0x04};
    return kCodes[p_nValue - 1];
}
inline int afSensitivityCode(int p_nValue) { return p_nValue == 1 ? 0x02 : 0x03; }

// Runs of ids that the blocks register alike, named by their first and last
// id. The CV7500, without a backlight and with ids of its own where the
// others have the wide-dynamic frame, names most of its runs itself.
constexpr IdRange kImageIds{kSharpness, kStillImage};
constexpr IdRange kExposureToFocusIds{kExposure, kFocus};
constexpr IdRange kAutoFocusIds{kFocusAuto, kFocusNearLimit};
constexpr IdRange kWideDynamicIds{kDisplay, kWintens};
// The value ids up to the wide-dynamic frame of the blocks with a backlight.
constexpr IdRange kBacklightBlockIds[] = {kImageIds, kExposureToFocusIds, kAutoFocusIds,
                                          kWideDynamicIds};

// clang-format off
// The rows of the Sony blocks, each with its factory value or the operation
// that answers; each controller's own table lists the rest, and an own row
// wins over a shared one of its id for the side it gives (the CH3310's iris,
// AE response and near limit, the CV7500's wide-dynamic mode; the CH3310
// asks the camera for its exposure, shutter, iris and gain). Sharpness,
// low-light chroma, gamma, white balance and saturation have a factory value
// of each camera's own. C is the controller class.
template <class C>
const ViscaRow<C> kSharedRows[] = {
    {kSharpness, "setSharpness error,value is %d", frame(0x42, Arg::Last, 0, 100, "p_Sharpness(%d) is out of range", percentTo15)},
    {kLowLightChromaSuppress, "setLowLightChromaSuppress error,value is %d", frame(0x5F, Arg::Byte, 0, 3, "p_nLowLightChromaSuppress(%d) is out of range")},
    {kGamma, "setGamma error,value is %d", frame(0x5B, Arg::Byte, 0, 5, "p_nGamma(%d) is out of range")},
    {kNoiseReduction, "setNoiseReduction error,value is %d", frame(0x53, Arg::Byte, 0, 5, "p_nNR(%d) is out of range"), factory(3)},
    {kHR, "setHR error,value is %d", frame(0x52, Arg::Byte, 0, 1, nullptr, onOff), factory(0)},
    {kMirror, "setMirror error,value is %d", &C::setMirror, factory(0)},
    {kThreshold, "setThreshold error,value is %d", frame(0x21, Arg::Nibbles, 0, 28, "p_nThreshold(%d) is out of range"), factory(10)},
    {kStillImage, "setStillImage error,value is %d", frame(0x62, Arg::Byte, 0, 1, nullptr, onOff), factory(0)},
    {kExposure, "setExposalMode error,value is %d", &C::setExposalMode, factory(0)},
    {kShutter, "setShutter error,value is %d", gated(frame(0x4A, Arg::Nibbles, 0, 21, "p_nShutter(%d) is out of range"), kExposure, modes({1, 2})), factory(5)},
    {kIris, "setIri error,value is %d", gated(frame(0x4B, Arg::Nibbles, 0, 17, "p_nIri(%d) is out of range", same, values({0}) | valueRange(5, 17)), kExposure, modes({1, 3})), factory(17)},
    {kBright, "setBright error,value is %d", &C::setBright, factory(15)},
    {kGain, "setGain error,value is %d", gated(frame(0x4C, Arg::Last, 0, 15, "p_nGain(%d) is out of range"), kExposure, modes({1})), factory(1)},
    {kGainLimit, "setGainLimit error,value is %d", gated(frame(0x2C, Arg::Byte, 4, 15, "p_nGainLimit(%d) is out of range"), kExposure, modes({0})), factory(15)},
    {kSlowShutter, "setAutoSlowShutter error,value is %d", gated(frame(0x5A, Arg::Byte, 0, 1, nullptr, onOff), kExposure, modes({0}), true), factory(0)},
    {kExpComp, "setExpComp error,value is %d", &C::setExpComp, factory(-1)},
    {kAEResponse, "setAEResponse error,value is %d", gated(frame(0x5D, Arg::Byte, 1, 48, "p_nAEResponse(%d) is out of range"), kExposure, modes({0})), factory(1)},
    {kSpot, "setSpotAE error,value is %d", &C::setSpotAE, factory(0)},
    {kSpotX, "setSpotAE_X error,value is %d", &C::setSpotAE_X, factory(8)},
    {kSpotY, "setSpotAE_Y error,value is %d", &C::setSpotAE_Y, factory(8)},
    {kWB, "setWBMode error,value is %d", &C::setWBMode},
    {kRGain, "setRGain error,value is %d", gated(frame(0x43, Arg::Nibbles, 0, 255, "p_nRGain(%d) is out of range"), kWB, modes({6})), factory(203)},
    {kBGain, "setBGain error,value is %d", gated(frame(0x44, Arg::Nibbles, 0, 255, "p_nBGain(%d) is out of range"), kWB, modes({6})), factory(173)},
    {kDayNight, "setDayNightMode error,value is %d", &C::setDayNightMode, readBy(&C::getDayNightMode)},
    {kIRCorrection, "setIRCorrection error,value is %d", frame(0x11, Arg::Byte, 0, 1, nullptr), factory(0)},
    {kWDMode, "setWDMode error,value is %d", frame(0x3D, Arg::Byte, 1, 5, nullptr, wdCode), factory(1)},
    {kDZoom, "setDZoom error,value is %d", frame(0x06, Arg::Byte, 0, 1, nullptr, onOff), factory(0)},
    {kFocus, "setFocusMode error,value is %d", &C::setFocusMode, readBy(&C::getFocusMode)},
    {kFocusAuto, "setFocusAutoMode error,value is %d", &C::setFocusAutoMode, factory(0)},
    {kAFSensitivity, "setAF_Sensitivity error,value is %d", gated(frame(0x58, Arg::Byte, 1, 2, nullptr, afSensitivityCode), kFocus, modes({1}), true), factory(1)},
    {kFocusNearLimit, "setFocusNearLimit error,value is %d", frame(0x28, Arg::Leading, 1, 15, "p_nFocusNearLimit(%d) is out of range"), readBy(&C::getFocusNearLimit)},
    {kOnePushTrigger, "OnePushTrigger error,value is %d", kOnePushFrame},
    {kMovement, "setLensMovement error,value is %d", &C::setLensMovement, factory(5)},
    {kInterval, "setLensInterval error,value is %d", &C::setLensInterval, factory(5)},
    {kSaturation, "setSaturation error,value is %d", frame(0x49, Arg::Last, 0, 100, "p_nSaturation(%d) is out of range", percentTo14)},
    {kHue, "setHue error,value is %d", frame(0x4F, Arg::Last, 0, 100, "p_nHue(%d) is out of range", percentTo14), factory(50)},
    {kHighSensitivity, "setHighSensitivity error,value is %d", frame(0x5E, Arg::Byte, 0, 1, nullptr, onOff), factory(0)},
    {kRemoteBright, "setBrightRemoteSensor2 error,value is %d", &C::setBrightRemoteSensor2, factory(56)},
    {kNTDTimeH, "setNTDTime_H failed", &ISensorController::setNTDTime_H, readBy(&ISensorController::getNTDTime_H, "getNTDTime_H failed")},
    {kNTDTimeM, "setNTDTime_M failed", &ISensorController::setNTDTime_M, readBy(&ISensorController::getNTDTime_M, "getNTDTime_M failed")},
};

// The rows of the blocks with a backlight and the wide-dynamic frame, all
// but the CV7500; the ids from 51 on are each camera's own (C::OwnId).
template <class C>
const ViscaRow<C> kWideDynamicRows[] = {
    {kBackLight, "setBackLight error,value is %d", gated(frame(0x33, Arg::Byte, 0, 1, nullptr, onOff), kExposure, modes({0}), true), factory(0)},
    {kDisplay, "setDisplay error,value is %d", &C::setDisplay, factory(0)},
    {kSens, "setSens error,value is %d", &C::setSens, factory(0)},
    {kBintens, "setBintens error,value is %d", &C::setBintens, factory(3)},
    {kWintens, "setWintens error,value is %d", &C::setWintens, factory(0)},
    {kShortTime, "setShortTimeExp error,value is %d", &C::setShortTimeExp, factory(20)},
    {C::OwnId::kTNFMode, "setTNFMode error,value is %d", &ISensorController::setTNFMode, readBy(&ISensorController::getTNFMode, "getTNFMode error,value is %d")},
};

// The brightness, the IR lamps, the day-to-night time and the power mode of
// every block, at ids each camera numbers itself (C::OwnId).
template <class C>
const ViscaRow<C> kLampRows[] = {
    {C::OwnId::kBrightness, "setBrightness error,value is %d", &C::setBrightness, factory(50)},
    {C::OwnId::kNearLight, "setNearLight error,value is %d", &ISensorController::setNearLight, readBy(&ISensorController::getNearLight, "getNearLight error,value is %d")},
    {C::OwnId::kMiddleLight, "setMiddleLight error,value is %d", &ISensorController::setMiddleLight, readBy(&ISensorController::getMiddleLight, "getMiddleLight error,value is %d")},
    {C::OwnId::kFarLight, "setFarLight error,value is %d", &ISensorController::setFarLight, readBy(&ISensorController::getFarLight, "getFarLight error,value is %d")},
    {C::OwnId::kDTNTimeH, "setDTNTime_H failed", &ISensorController::setDTNTime_H, readBy(&ISensorController::getDTNTime_H, "getDTNTime_H failed")},
    {C::OwnId::kDTNTimeM, "setDTNTime_M failed", &ISensorController::setDTNTime_M, readBy(&ISensorController::getDTNTime_M, "getDTNTime_M failed")},
    {C::OwnId::kPowerMode, "setPowerMode error,value is %d", &ISensorController::setPowerMode, readBy(&ISensorController::getPowerMode, "getPowerMode error,value is %d")},
};
// clang-format on

} // namespace sony
} // namespace visca
} // namespace sensorctl
