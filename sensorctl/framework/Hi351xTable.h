#pragma once

// Parameter ids and ISP commands of the SoC ISP controller. Every image
// parameter has a set command; its get command is the next number.
namespace sensorctl::hi351x {

constexpr int kFirstId = 1;
constexpr int kLastCommonId = 42;
constexpr int kFirstActionId = 43; // 43..46: picture control actions, set only
constexpr int kLastActionId = 46;
constexpr int kPictureControlValueId = 47;

// Ids with an operation of their own instead of a table row.
enum OwnOperationId {
    DayNightModeId = 11,
    DTNThresholdId = 12,
    NTDThresholdId = 13,
    MirrorId = 20,
    BeAwayId = 21,
    DTNHourId = 28,
    DTNTensId = 29,
    NTDHourId = 30,
    NTDTensId = 31,
    InfraredDTNThresholdId = 32,
    InfraredNTDThresholdId = 33,
    SwitchDelayId = 34,
    SmartIRModeId = 35,
    IRManualValueId = 36,
};

constexpr int kSetMirrorCommand = 1567;
constexpr int kGetMirrorCommand = 1568;
constexpr int kSetBeAwayCommand = 1569;
constexpr int kGetBeAwayCommand = 1570;
constexpr int kSetSmartIRCommand = 39;
constexpr int kSetIRManualCommand = 41;
constexpr int kPictureActionCommand = 1575;
constexpr int kGetDTNThresholdCommand = 18;
constexpr int kGetNTDThresholdCommand = 20;
constexpr int kDayNightPictureCommand = 15; // 1 day, 2 night
constexpr int kDayNightLevelCommand = 4102;
constexpr int kSwitchDoneCommand = 4106; // 0 when the picture switch is complete

constexpr int kFactoryInfraredDTN = 70;
constexpr int kFactoryInfraredNTD = 30;
constexpr int kSmartIRManual = 2;

// In be-away mode the two single flips trade places.
inline int swapFlips(int p_nMirror) { return p_nMirror == 1 ? 2 : p_nMirror == 2 ? 1 : p_nMirror; }

} // namespace sensorctl::hi351x
