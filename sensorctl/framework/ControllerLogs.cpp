#include <atomic>
#include <cstdio>

#include "ConfigPaths.h"
#include "ISensorController.h"
#include "KLFile.h"
#include "KLMutexManager.h"

using namespace sensorctl;

namespace {
// Formatting buffers: log lines are cut at 99 characters, debug lines at 51.
constexpr size_t kLogLineSize = 100;
constexpr size_t kDebugLineSize = 52;
// The debug dump runs on every third pass that finds the switch file; the
// count is shared by all controllers and a lost count only shifts the dump.
std::atomic<unsigned int> g_nDebugPass{0};
} // namespace

int SensorLog::init(const char *p_szPath, unsigned int p_nSize, unsigned int p_nCount) {
    return m_logger.init(p_szPath, p_nSize, p_nCount);
}

int SensorLog::WriteSensorLog(const char *p_szTag, const char *p_szText) {
    std::puts(p_szText);
    return m_logger.writeLog(p_szTag, p_szText);
}

void ISensorController::writeLog(SafePointer<SensorLog> &p_log, const char *p_szTag,
                                 const char *p_szFormat, va_list p_args) {
    char szLine[kLogLineSize];
    std::vsnprintf(szLine, sizeof szLine, p_szFormat, p_args);
    p_log->WriteSensorLog(p_szTag, szLine);
}

void ISensorController::ErrorPrintf(const char *p_szFormat, ...) {
    va_list args;
    va_start(args, p_szFormat);
    writeLog(m_pErrorLog, "SensorError", p_szFormat, args);
    va_end(args);
}

void ISensorController::InitPrintf(const char *p_szFormat, ...) {
    va_list args;
    va_start(args, p_szFormat);
    writeLog(m_pInitLog, "SensorInit", p_szFormat, args);
    va_end(args);
}

void ISensorController::Debug_Printf(const char *p_szFormat, ...) {
    if (m_nDebugMode != 1) return;
    char szLine[kDebugLineSize];
    va_list args;
    va_start(args, p_szFormat);
    std::vsnprintf(szLine, sizeof szLine, p_szFormat, args);
    va_end(args);
    std::puts(szLine);
}

int ISensorController::printDebugMessage() {
    if (!KLFile::isExist(kDebugSignPath)) return 0;
    if (g_nDebugPass.fetch_add(1) % 3 != 0) return 0;
    std::string strApplied;
    m_pSensorLastValueCache->getAllSensorValues(strApplied);
    std::printf("applied: %s\n", strApplied.c_str());
    KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
    for (size_t i = 0; i < m_vecSchemeFiles.size() && i < m_vecParamSchemes.size(); ++i) {
        std::string strScheme;
        m_vecSchemeFiles[i]->readParametersFromFile(strScheme);
        int nEnable = 0, nStart = 0, nEnd = 0;
        m_vecParamSchemes[i]->getEnableFlag(nEnable);
        m_vecParamSchemes[i]->getStartTime(nStart);
        m_vecParamSchemes[i]->getEndTime(nEnd);
        std::printf("scheme %zu: enable %d, %04d-%04d: %s\n", i, nEnable, nStart, nEnd,
                    strScheme.c_str());
    }
    return 1;
}
