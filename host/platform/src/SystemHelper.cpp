#include "SystemHelper.h"

#include <mutex>
#include <vector>

#include "standin/Reboots.h"

namespace {
std::mutex g_rebootMutex;
std::vector<std::string> g_reasons;
} // namespace

// The stand-in records the request instead of restarting the machine.
void SystemHelper::rebootDevice(const std::string &p_strReason) {
    std::lock_guard<std::mutex> guard(g_rebootMutex);
    g_reasons.push_back(p_strReason);
}

namespace standin {
std::vector<std::string> rebootReasons() {
    std::lock_guard<std::mutex> guard(g_rebootMutex);
    return g_reasons;
}
void clearReboots() {
    std::lock_guard<std::mutex> guard(g_rebootMutex);
    g_reasons.clear();
}
} // namespace standin
