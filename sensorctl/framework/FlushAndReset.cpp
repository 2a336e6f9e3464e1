// Writing the applied values back into the parameter files, and the return
// to factory settings.
#include <cstdio>

#include "ISensorController.h"
#include "KLMutexManager.h"
#include "SchemeWindow.h"

namespace {
constexpr int kEndOfDay = 2400;
}

// Checks the applied window of the current scheme before anything is saved.
int ISensorController::checkWindowToFlush(int &p_nEnable, int &p_nStart, int &p_nEnd) {
    int nWindow[5] = {0, 0, 0, 0, 0}; // a value the cache lacks counts as 0
    for (int i = 0; i < 5; ++i)
        m_pSensorLastValueCache->getSensorValue(kSchemeEnableId + i, nWindow[i]);
    p_nEnable = nWindow[0];
    p_nStart = sensorctl::schemeWindowTime(nWindow[1], nWindow[2]);
    p_nEnd = sensorctl::schemeWindowTime(nWindow[3], nWindow[4]);
    if (p_nStart > kEndOfDay) return FlushStartAfterMidnight;
    if (p_nEnd > kEndOfDay) return FlushEndAfterMidnight;
    if (p_nEnd <= p_nStart) return FlushStartNotBeforeEnd;
    return FlushOk;
}

int ISensorController::flush() {
    const int nScheme = m_nParamScheme;
    if (nScheme != -1) {
        int nEnable = 0, nStart = 0, nEnd = 0;
        int nCheck = checkWindowToFlush(nEnable, nStart, nEnd);
        if (nCheck != FlushOk) return nCheck;
        KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
        if (nScheme >= 0 && nScheme < static_cast<int>(m_vecParamSchemes.size())) {
            m_vecParamSchemes[nScheme]->setEnableFlag(nEnable);
            m_vecParamSchemes[nScheme]->setStartTime(nStart);
            m_vecParamSchemes[nScheme]->setEndTime(nEnd);
        }
    }
    return saveAppliedValues();
}

int ISensorController::saveAppliedValues() {
    std::set<int> setCommon, setEspecial;
    m_pIdManager->getCommonIdList(setCommon);
    m_pIdManager->getEspecialIdList(setEspecial);
    std::string strCommon, strEspecial;
    // An incomplete set is never written over a stored file.
    if (m_pSensorLastValueCache->getSensorValues(setCommon, strCommon) == 0 ||
        m_pSensorLastValueCache->getSensorValues(setEspecial, strEspecial) == 0)
        return FlushSaveFailed;
    if (m_pFactoryFile->modifyParameters(strEspecial) == 0) return FlushSaveFailed;
    {
        const int nScheme = m_nParamScheme;
        KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
        if (nScheme >= 0 && nScheme < static_cast<int>(m_vecSchemeFiles.size()) &&
            m_vecSchemeFiles[nScheme]->saveParametersToFile(strCommon + strEspecial) == 0)
            return FlushSaveFailed;
    }
    if (m_pEspecialFile->saveParametersToFile(strEspecial) == 0) return FlushSaveFailed;
    return FlushOk;
}

int ISensorController::resetParameters() {
    m_bApplyingScheme = true;
    if (m_pFactoryFile->isExist() == 0) createSensorFile_Factory();
    setParamSchemeModeToFile(0);
    setParamScheme(0);
    copySchemeFilesFromFactory();
    initSensorFilesHandler();
    resetSchemeFiles();
    loadSchemeParamToMemory();
    switchScheme(0);
    m_bApplyingScheme = false;
    std::puts("resetParameters success");
    return 1;
}
