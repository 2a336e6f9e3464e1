#pragma once

// Parameter ids of the Korvel ISP controller.
namespace sensorctl {
namespace korvel {

enum Id : int {
    kBrightness = 1,
    kSaturation = 2,
    kContrast = 3,
    kGainMode = 4,
    kMaxGain = 5,
    kFixedGain = 6,
    kShutterMode = 7,
    kMaxShutterTime = 8,
    kFixedShutterTime = 9,
    kDayNightMode = 10,
    kDayToNight = 11,
    kNightToDay = 12,
    kSharpness = 13,
    kFixedZero = 14, // read as 0, no row
    kNightColour = 15,
    kIrisSpeed = 16,
    kAutoIris = 18,
    kPowerFrequency = 23,
    kHighlightHold = 24,
    kPhotometryArea = 25,
    kWBMode = 26,
    kWBManual = 27,
    kRedGain = 28,
    kBlueGain = 29,
    kMirrorMode = 30,
    kHDRMode = 32,
    kHDRRunMode = 33,
    kNRMode = 34,
    kNRManual = 35,
    kNRAuto = 36,
    kTNF = 37,
    kDoorMode = 39,
    kDNSwitchDelay = 57,
    kDTNTimeH = 58,
    kDTNTimeM = 59,
    kNTDTimeH = 60,
    kNTDTimeM = 61,
    kTNFMode = 62,
};

} // namespace korvel
} // namespace sensorctl
