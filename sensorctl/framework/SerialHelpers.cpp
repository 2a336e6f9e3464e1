#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ConfigPaths.h"
#include "ISensorController.h"
#include "KLLogger.h"
#include "SystemCommand.h"

using namespace sensorctl;

namespace {
constexpr int kDrainChunk = 20;
constexpr int kDrainTimeout = 1;
// A port that never stops sending is given up after this many reads.
constexpr int kMaxDrainReads = 64;
// The module watchdog looks at the module at most once a minute.
constexpr long kModuleCheckInterval = 60;
const uint8_t kMenuOn[] = {'M', 'E', 'N', 'U', 'O', 'N'};
const uint8_t kLensInitialise[] = {0x81, 0x01, 0x04, 0x19, 0x01, 0xFF};
} // namespace

int ISensorController::checkUARTRecv(const uint8_t *p_pExpected, int p_nExpected,
                                     const uint8_t *p_pReceived, int p_nReceived) {
    if (p_nExpected < 1 || p_nReceived < 1 || p_pExpected == nullptr || p_pReceived == nullptr)
        return 0;
    for (int i = 0; i + p_nExpected <= p_nReceived; ++i)
        if (std::memcmp(p_pReceived + i, p_pExpected, static_cast<size_t>(p_nExpected)) == 0)
            return 1;
    return 0;
}

void ISensorController::clearUartBuffer() {
    std::puts("Clear UART buffer");
    uint8_t chunk[kDrainChunk];
    for (int nRead = 0; nRead < kMaxDrainReads; ++nRead)
        if (m_pUART->read(m_nUARTIndex, chunk, kDrainChunk, kDrainTimeout) != kDrainChunk) return;
}

void ISensorController::recodeArray(const uint8_t *p_pBytes, int p_nCount) {
    if (p_nCount < 1 || p_pBytes == nullptr) return;
    std::string strText;
    char szItem[8];
    for (int i = 0; i < p_nCount; ++i) {
        std::snprintf(szItem, sizeof szItem, i == 0 ? "0x%x" : ",0x%x", p_pBytes[i]);
        strText += szItem;
    }
    ErrorPrintf("%s", strText.c_str());
}

int ISensorController::stopPTZ() {
    // A controller that keeps its port index elsewhere leaves this one unset
    // (negative): there is no port to stop.
    if (!m_bModuleDriven || m_nUARTIndex < 0) return 1;
    if (m_pUART->write(m_nUARTIndex, kMenuOn, sizeof kMenuOn) == static_cast<int>(sizeof kMenuOn))
        return 1;
    ErrorPrintf("stop PTZ @getAllParameters failed");
    return 0;
}

int ISensorController::checkModule() {
    KorvelTime now = KorvelTime::currentTime();
    // Either way: a clock set back must not stall the watchdog until it catches up.
    if (std::labs(now.getSeconds() - m_LastModuleCheckTime.getSeconds()) <= kModuleCheckInterval)
        return 1;
    int nZoom = 0, nFocus = 0;
    bool bAnswered = getZoomValue(nZoom, nFocus) != 0;
    // A controller without a zoom reader has nothing to watch: no restart.
    if (!bAnswered && m_bNoZoomReader) return 1;
    if (!bAnswered) bAnswered = getZoomValue(nZoom, nFocus) != 0;
    if (bAnswered) {
        m_LastModuleCheckTime = now;
        return 1;
    }
    KLLogger::writeLog(kRebootLogPath, "Reboot", "module error", kLogSize, kRebootLogCount);
    sy_system(kWatchdogCommand, kCommandTimeout);
    return 0;
}

int ISensorController::resetCamera() {
    return setParameterValue(kLensInitialise, sizeof kLensInitialise);
}
