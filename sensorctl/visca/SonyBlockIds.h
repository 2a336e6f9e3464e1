#pragma once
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

} // namespace sony
} // namespace visca
} // namespace sensorctl
