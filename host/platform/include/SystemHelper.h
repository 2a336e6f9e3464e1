#pragma once
#include <string>

// Device-wide services of the host.
class SystemHelper {
public:
    // Restarts the whole device; the reason goes to the reboot log.
    static void rebootDevice(const std::string &p_strReason);
};
