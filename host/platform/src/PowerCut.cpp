/*
 * Counts file writes and simulates a power cut at a chosen one; writers ask beginFileWrite before
 * they touch a file. One mutex guards the shared state.
 */
#include "standin/PowerCut.h"

#include <mutex>

namespace standin {
namespace {
std::mutex g_powerMutex;
int g_nCutAt = 0; // 0: no cut armed
int g_nWrites = 0;
bool g_bPowerOff = false;
} // namespace

void cutPowerAtWrite(int p_nWrite) {
    std::lock_guard<std::mutex> guard(g_powerMutex);
    g_nCutAt = p_nWrite;
    g_nWrites = 0;
    g_bPowerOff = false;
}

void restorePower() {
    std::lock_guard<std::mutex> guard(g_powerMutex);
    g_nCutAt = 0;
    g_bPowerOff = false;
}

bool powerIsOn() {
    std::lock_guard<std::mutex> guard(g_powerMutex);
    return !g_bPowerOff;
}

int fileWriteCount() {
    std::lock_guard<std::mutex> guard(g_powerMutex);
    return g_nWrites;
}

bool beginFileWrite(bool &p_bTorn) {
    std::lock_guard<std::mutex> guard(g_powerMutex);
    p_bTorn = false;
    if (g_bPowerOff) return false;
    ++g_nWrites;
    // After cutPowerAtWrite(3), writes 1 and 2 pass, the third fails as torn, and later ones fail
    // untorn and uncounted until the power is back.
    if (g_nCutAt != 0 && g_nWrites == g_nCutAt) {
        g_bPowerOff = true;
        p_bTorn = true;
        return false;
    }
    return true;
}
} // namespace standin
