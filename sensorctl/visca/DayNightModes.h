#pragma once

// The day/night modes the VISCA controllers hand to the base's day/night
// machinery (m_nDayNightMode), and the host's numbering of the Sony blocks
// and the RTM530, which skips 0 and 2.
namespace sensorctl {
namespace visca {

enum BaseDayNightMode : int {
    kBaseDay = 1,
    kBaseNight = 2,
    kBaseByTime = 3,
    kBaseModuleAuto = 4, // the module switches by itself
};

// The base's mode of a host mode 1 (module), 3 (day), 4 (night) or 5 (by
// time); -1 for any other.
inline int baseDayNightMode(int p_nHostMode) {
    struct Pair {
        int host;
        BaseDayNightMode base;
    };
    constexpr Pair kModes[] = {
        {1, kBaseModuleAuto}, {3, kBaseDay}, {4, kBaseNight}, {5, kBaseByTime}};
    for (const Pair &mode : kModes)
        if (mode.host == p_nHostMode) return mode.base;
    return -1;
}

} // namespace visca
} // namespace sensorctl
