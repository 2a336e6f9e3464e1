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

constexpr ViscaSetting kOnePush = fixedFrame(0x18, 0x01);
constexpr ViscaSetting kFocusUp = fixedFrame(0x08, 0x03);
constexpr ViscaSetting kFocusDown = fixedFrame(0x08, 0x02);

// clang-format off
// The rows of the Sony blocks; each controller's own table lists the rest,
// and an own row wins over a shared one of its id (the CH3310's iris,
// AE response and near limit, the CV7500's wide-dynamic mode). C is the
// controller class.
template <class C>
const ViscaSetRow<C> kSharedSetRows[] = {
    {kSharpness, "setSharpness error,value is %d", frame(0x42, Arg::Last, 0, 100, "p_Sharpness(%d) is out of range", percentTo15)},
    {kLowLightChromaSuppress, "setLowLightChromaSuppress error,value is %d", frame(0x5F, Arg::Byte, 0, 3, "p_nLowLightChromaSuppress(%d) is out of range")},
    {kGamma, "setGamma error,value is %d", frame(0x5B, Arg::Byte, 0, 5, "p_nGamma(%d) is out of range")},
    {kNoiseReduction, "setNoiseReduction error,value is %d", frame(0x53, Arg::Byte, 0, 5, "p_nNR(%d) is out of range")},
    {kHR, "setHR error,value is %d", frame(0x52, Arg::Byte, 0, 1, nullptr, onOff)},
    {kMirror, "setMirror error,value is %d", &C::setMirror},
    {kThreshold, "setThreshold error,value is %d", frame(0x21, Arg::Nibbles, 0, 28, "p_nThreshold(%d) is out of range")},
    {kStillImage, "setStillImage error,value is %d", frame(0x62, Arg::Byte, 0, 1, nullptr, onOff)},
    {kExposure, "setExposalMode error,value is %d", &C::setExposalMode},
    {kShutter, "setShutter error,value is %d", gated(frame(0x4A, Arg::Nibbles, 0, 21, "p_nShutter(%d) is out of range"), kExposure, modes({1, 2}))},
    {kIris, "setIri error,value is %d", gated(frame(0x4B, Arg::Nibbles, 0, 17, "p_nIri(%d) is out of range", same, values({0}) | valueRange(5, 17)), kExposure, modes({1, 3}))},
    {kBright, "setBright error,value is %d", &C::setBright},
    {kGain, "setGain error,value is %d", gated(frame(0x4C, Arg::Last, 0, 15, "p_nGain(%d) is out of range"), kExposure, modes({1}))},
    {kGainLimit, "setGainLimit error,value is %d", gated(frame(0x2C, Arg::Byte, 4, 15, "p_nGainLimit(%d) is out of range"), kExposure, modes({0}))},
    {kSlowShutter, "setAutoSlowShutter error,value is %d", gated(frame(0x5A, Arg::Byte, 0, 1, nullptr, onOff), kExposure, modes({0}), true)},
    {kExpComp, "setExpComp error,value is %d", &C::setExpComp},
    {kAEResponse, "setAEResponse error,value is %d", gated(frame(0x5D, Arg::Byte, 1, 48, "p_nAEResponse(%d) is out of range"), kExposure, modes({0}))},
    {kSpot, "setSpotAE error,value is %d", &C::setSpotAE},
    {kSpotX, "setSpotAE_X error,value is %d", &C::setSpotAE_X},
    {kSpotY, "setSpotAE_Y error,value is %d", &C::setSpotAE_Y},
    {kWB, "setWBMode error,value is %d", &C::setWBMode},
    {kRGain, "setRGain error,value is %d", gated(frame(0x43, Arg::Nibbles, 0, 255, "p_nRGain(%d) is out of range"), kWB, modes({6}))},
    {kBGain, "setBGain error,value is %d", gated(frame(0x44, Arg::Nibbles, 0, 255, "p_nBGain(%d) is out of range"), kWB, modes({6}))},
    {kDayNight, "setDayNightMode error,value is %d", &C::setDayNightMode},
    {kIRCorrection, "setIRCorrection error,value is %d", frame(0x11, Arg::Byte, 0, 1, nullptr)},
    {kWDMode, "setWDMode error,value is %d", frame(0x3D, Arg::Byte, 1, 5, nullptr, wdCode)},
    {kDZoom, "setDZoom error,value is %d", frame(0x06, Arg::Byte, 0, 1, nullptr, onOff)},
    {kFocus, "setFocusMode error,value is %d", &C::setFocusMode},
    {kFocusAuto, "setFocusAutoMode error,value is %d", &C::setFocusAutoMode},
    {kAFSensitivity, "setAF_Sensitivity error,value is %d", gated(frame(0x58, Arg::Byte, 1, 2, nullptr, afSensitivityCode), kFocus, modes({1}), true)},
    {kFocusNearLimit, "setFocusNearLimit error,value is %d", frame(0x28, Arg::Leading, 1, 15, "p_nFocusNearLimit(%d) is out of range")},
    {kOnePushTrigger, "OnePushTrigger error,value is %d", kOnePush},
    {kMovement, "setLensMovement error,value is %d", &C::setLensMovement},
    {kInterval, "setLensInterval error,value is %d", &C::setLensInterval},
    {kSaturation, "setSaturation error,value is %d", frame(0x49, Arg::Last, 0, 100, "p_nSaturation(%d) is out of range", percentTo14)},
    {kHue, "setHue error,value is %d", frame(0x4F, Arg::Last, 0, 100, "p_nHue(%d) is out of range", percentTo14)},
    {kHighSensitivity, "setHighSensitivity error,value is %d", frame(0x5E, Arg::Byte, 0, 1, nullptr, onOff)},
    {kRemoteBright, "setBrightRemoteSensor2 error,value is %d", &C::setBrightRemoteSensor2},
    {kNTDTimeH, "setNTDTime_H failed", &ISensorController::setNTDTime_H},
    {kNTDTimeM, "setNTDTime_M failed", &ISensorController::setNTDTime_M},
};

// The answers of the Sony blocks: factory values, or the operation that
// answers; as on the set side, an own row wins (the CH3310 asks the camera
// for its exposure, shutter, iris and gain). C is the controller class.
template <class C>
const ViscaGetRow<C> kSharedGetRows[] = {
    {kExposure, nullptr, 0}, {kShutter, nullptr, 5}, {kIris, nullptr, 17}, {kBright, nullptr, 15},
    {kGain, nullptr, 1}, {kFocusNearLimit, nullptr, &C::getFocusNearLimit},
    {kRemoteBright, nullptr, 56},
    {kNoiseReduction, nullptr, 3}, {kHR, nullptr, 0}, {kMirror, nullptr, 0},
    {kThreshold, nullptr, 10}, {kStillImage, nullptr, 0}, {kGainLimit, nullptr, 15},
    {kSlowShutter, nullptr, 0}, {kExpComp, nullptr, -1}, {kAEResponse, nullptr, 1},
    {kSpot, nullptr, 0}, {kSpotX, nullptr, 8}, {kSpotY, nullptr, 8}, {kRGain, nullptr, 203},
    {kBGain, nullptr, 173}, {kDayNight, nullptr, &C::getDayNightMode}, {kIRCorrection, nullptr, 0},
    {kWDMode, nullptr, 1}, {kDZoom, nullptr, 0}, {kFocus, nullptr, &C::getFocusMode},
    {kFocusAuto, nullptr, 0}, {kAFSensitivity, nullptr, 1}, {kMovement, nullptr, 5},
    {kInterval, nullptr, 5}, {kHue, nullptr, 50}, {kHighSensitivity, nullptr, 0},
    {kNTDTimeH, "getNTDTime_H failed", &ISensorController::getNTDTime_H},
    {kNTDTimeM, "getNTDTime_M failed", &ISensorController::getNTDTime_M},
};

// The rows of the blocks with a backlight and the wide-dynamic frame, all
// but the CV7500; the ids from 51 on are each camera's own (C::OwnId).
template <class C>
const ViscaSetRow<C> kWideDynamicSetRows[] = {
    {kBackLight, "setBackLight error,value is %d", gated(frame(0x33, Arg::Byte, 0, 1, nullptr, onOff), kExposure, modes({0}), true)},
    {kDisplay, "setDisplay error,value is %d", &C::setDisplay},
    {kSens, "setSens error,value is %d", &C::setSens},
    {kBintens, "setBintens error,value is %d", &C::setBintens},
    {kWintens, "setWintens error,value is %d", &C::setWintens},
    {kShortTime, "setShortTimeExp error,value is %d", &C::setShortTimeExp},
    {C::OwnId::kTNFMode, "setTNFMode error,value is %d", &ISensorController::setTNFMode},
    {C::OwnId::kBrightness, "setBrightness error,value is %d", &C::setBrightness},
    {C::OwnId::kNearLight, "setNearLight error,value is %d", &ISensorController::setNearLight},
    {C::OwnId::kMiddleLight, "setMiddleLight error,value is %d", &ISensorController::setMiddleLight},
    {C::OwnId::kFarLight, "setFarLight error,value is %d", &ISensorController::setFarLight},
    {C::OwnId::kDTNTimeH, "setDTNTime_H failed", &ISensorController::setDTNTime_H},
    {C::OwnId::kDTNTimeM, "setDTNTime_M failed", &ISensorController::setDTNTime_M},
    {C::OwnId::kPowerMode, "setPowerMode error,value is %d", &ISensorController::setPowerMode},
};

// The answers of the blocks with a backlight and the wide-dynamic frame.
template <class C>
const ViscaGetRow<C> kWideDynamicGetRows[] = {
    {kBackLight, nullptr, 0}, {kDisplay, nullptr, 0}, {kSens, nullptr, 0}, {kBintens, nullptr, 3},
    {kWintens, nullptr, 0}, {kShortTime, nullptr, 20},
    {C::OwnId::kTNFMode, "getTNFMode error,value is %d", &ISensorController::getTNFMode},
    {C::OwnId::kBrightness, nullptr, 50},
    {C::OwnId::kNearLight, "getNearLight error,value is %d", &ISensorController::getNearLight},
    {C::OwnId::kMiddleLight, "getMiddleLight error,value is %d", &ISensorController::getMiddleLight},
    {C::OwnId::kFarLight, "getFarLight error,value is %d", &ISensorController::getFarLight},
    {C::OwnId::kDTNTimeH, "getDTNTime_H failed", &ISensorController::getDTNTime_H},
    {C::OwnId::kDTNTimeM, "getDTNTime_M failed", &ISensorController::getDTNTime_M},
    {C::OwnId::kPowerMode, "getPowerMode error,value is %d", &ISensorController::getPowerMode},
};
// clang-format on

} // namespace sony
} // namespace visca
} // namespace sensorctl
