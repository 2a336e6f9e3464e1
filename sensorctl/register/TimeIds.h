#pragma once

// The ids that the binary-frame modules give the framework's day/night
// switch delay and switching times.
namespace sensorctl {
namespace reg {
namespace times {

enum Id : int {
    kDNSwitchDelay = 57, // seconds
    kDTNTimeH = 58,      // day to night: hour
    kDTNTimeM = 59,      // and tens of minutes
    kNTDTimeH = 60,      // night to day: hour
    kNTDTimeM = 61,      // and tens of minutes
};

} // namespace times
} // namespace reg
} // namespace sensorctl
