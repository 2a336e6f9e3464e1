#pragma once
#include "ISensorController.h"
#include "ViscaParams.h"

// Parameter ids and value codes shared by the Sony block cameras' tables.
namespace sensorctl {
namespace visca {
namespace sony {

enum Id {
    kMirror = 6,
    kExposure = 10,
    kShutter = 11,
    kIris = 12,
    kBright = 13,
    kGain = 14,
    kGainLimit = 15,
    kSlowShutter = 16,
    kExpComp = 17,
    kAEResponse = 18,
    kSpot = 19,
    kSpotX = 20,
    kSpotY = 21,
    kBackLight = 22,
    kWB = 23,
    kRGain = 24,
    kBGain = 25,
    kFocus = 30,
    kFocusAuto = 32,
    kAFSensitivity = 33,
    kDisplay = 38,
    kSens = 39,
    kBintens = 40,
    kWintens = 41,
    kShortTime = 44,
    kMovement = 45,
    kInterval = 46,
    kRemoteBright = 50,
    kHLCLevel = 66,
    kHLCMask = 67,
};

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
// The ids every Sony block handles alike; each controller's own table lists
// the rest. C is the controller class.
template <class C>
const ViscaSetRow<C> kSharedSetRows[] = {
    {1, "setSharpness error,value is %d", frame(0x42, Arg::Last, 0, 100, "p_Sharpness(%d) is out of range", percentTo15)},
    {2, "setLowLightChromaSuppress error,value is %d", frame(0x5F, Arg::Byte, 0, 3, "p_nLowLightChromaSuppress(%d) is out of range")},
    {3, "setGamma error,value is %d", frame(0x5B, Arg::Byte, 0, 5, "p_nGamma(%d) is out of range")},
    {4, "setNoiseReduction error,value is %d", frame(0x53, Arg::Byte, 0, 5, "p_nNR(%d) is out of range")},
    {5, "setHR error,value is %d", frame(0x52, Arg::Byte, 0, 1, nullptr, onOff)},
    {6, "setMirror error,value is %d", &C::setMirror},
    {7, "setThreshold error,value is %d", frame(0x21, Arg::Nibbles, 0, 28, "p_nThreshold(%d) is out of range")},
    {8, "setStillImage error,value is %d", frame(0x62, Arg::Byte, 0, 1, nullptr, onOff)},
    {10, "setExposalMode error,value is %d", &C::setExposalMode},
    {11, "setShutter error,value is %d", gated(frame(0x4A, Arg::Nibbles, 0, 21, "p_nShutter(%d) is out of range"), kExposure, modes({1, 2}))},
    {13, "setBright error,value is %d", &C::setBright},
    {14, "setGain error,value is %d", gated(frame(0x4C, Arg::Last, 0, 15, "p_nGain(%d) is out of range"), kExposure, modes({1}))},
    {15, "setGainLimit error,value is %d", gated(frame(0x2C, Arg::Byte, 4, 15, "p_nGainLimit(%d) is out of range"), kExposure, modes({0}))},
    {16, "setAutoSlowShutter error,value is %d", gated(frame(0x5A, Arg::Byte, 0, 1, nullptr, onOff), kExposure, modes({0}), true)},
    {17, "setExpComp error,value is %d", &C::setExpComp},
    {19, "setSpotAE error,value is %d", &C::setSpotAE},
    {20, "setSpotAE_X error,value is %d", &C::setSpotAE_X},
    {21, "setSpotAE_Y error,value is %d", &C::setSpotAE_Y},
    {23, "setWBMode error,value is %d", &C::setWBMode},
    {24, "setRGain error,value is %d", gated(frame(0x43, Arg::Nibbles, 0, 255, "p_nRGain(%d) is out of range"), kWB, modes({6}))},
    {25, "setBGain error,value is %d", gated(frame(0x44, Arg::Nibbles, 0, 255, "p_nBGain(%d) is out of range"), kWB, modes({6}))},
    {26, "setDayNightMode error,value is %d", &C::setDayNightMode},
    {27, "setIRCorrection error,value is %d", frame(0x11, Arg::Byte, 0, 1, nullptr)},
    {29, "setDZoom error,value is %d", frame(0x06, Arg::Byte, 0, 1, nullptr, onOff)},
    {30, "setFocusMode error,value is %d", &C::setFocusMode},
    {32, "setFocusAutoMode error,value is %d", &C::setFocusAutoMode},
    {33, "setAF_Sensitivity error,value is %d", gated(frame(0x58, Arg::Byte, 1, 2, nullptr, afSensitivityCode), kFocus, modes({1}), true)},
    {37, "OnePushTrigger error,value is %d", kOnePush},
    {45, "setLensMovement error,value is %d", &C::setLensMovement},
    {46, "setLensInterval error,value is %d", &C::setLensInterval},
    {47, "setSaturation error,value is %d", frame(0x49, Arg::Last, 0, 100, "p_nSaturation(%d) is out of range", percentTo14)},
    {48, "setHue error,value is %d", frame(0x4F, Arg::Last, 0, 100, "p_nHue(%d) is out of range", percentTo14)},
    {49, "setHighSensitivity error,value is %d", frame(0x5E, Arg::Byte, 0, 1, nullptr, onOff)},
    {50, "setBrightRemoteSensor2 error,value is %d", &C::setBrightRemoteSensor2},
    {62, "setNTDTime_H failed", &ISensorController::setNTDTime_H},
    {63, "setNTDTime_M failed", &ISensorController::setNTDTime_M},
};
// clang-format on

} // namespace sony
} // namespace visca
} // namespace sensorctl
