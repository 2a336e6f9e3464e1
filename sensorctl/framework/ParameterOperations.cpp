#include <climits>
#include <cstdio>

#include "ISensorController.h"
#include "KLMutexManager.h"
#include "ParameterRows.h"

namespace {
bool isVersionId(int p_nId) { return p_nId == kConfigVersionId || p_nId == kConfigVersion2Id; }
bool isSchemeWindowId(int p_nId) { return p_nId >= kSchemeEnableId && p_nId <= kSchemeEndTensId; }

// What setParameters answers for the pair that failed: minus its id. Id 0
// answers its own constant, as minus 0 is success; the lowest int, whose
// negation does not fit (no controller registers a negative id), answers the
// highest.
int failedIdResult(int p_nId) {
    if (p_nId == 0) return kSetParametersIdZeroFailed;
    if (p_nId == INT_MIN) return INT_MAX;
    return -p_nId;
}

// The factory window: enabled, the whole day.
struct WindowRow {
    int id;
    int factory;
};
constexpr WindowRow kWindowRows[] = {
    {kSchemeEnableId, 1},   {kSchemeStartHourId, 0}, {kSchemeStartTensId, 0},
    {kSchemeEndHourId, 24}, {kSchemeEndTensId, 0},
};

// 1 with the factory value of a window id, else 0.
int answerWindow(int p_nId, int &p_nValue) {
    const WindowRow *pRow = sensorctl::rows::findRow(kWindowRows, p_nId);
    if (pRow == nullptr) return 0;
    p_nValue = pRow->factory;
    return 1;
}
} // namespace

int ISensorController::setParameter(int p_nId, int p_nValue) {
    if (isVersionId(p_nId)) return 1;
    if (m_pSensorLastValueCache->isEqualToCache(p_nId, p_nValue)) return 1;
    if (setParameterToSensor(p_nId, p_nValue) != 1) {
        ErrorPrintf("setParameterToSensor (%d,%d) failed", p_nId, p_nValue);
        return 0;
    }
    switch (m_pIdManager->getIdType(p_nId)) {
        case IdKindSetOnly:
            return 1;
        case IdKindKeepDefault:
            // The first applied value stays; the module still got the new one.
            if (m_pSensorLastValueCache->isIdExist(p_nId)) return 1;
            break;
        case IdKindCommon:
        case IdKindEspecial:
            break;
        default:
            ErrorPrintf("id type is unknow");
            return 0;
    }
    if (m_pSensorLastValueCache->setSensorValue(p_nId, p_nValue) == 0) {
        ErrorPrintf("setValue to cache failed");
        return 0;
    }
    return 1;
}

// Walks the request cache; the caller holds the parameter lock, which keeps
// every other walker of that cache out.
int ISensorController::applyRequestCache() {
    int nId = 0;
    int nValue = 0;
    for (int nMore = m_pSensorRequestCache->getFirstIdValue(nId, nValue); nMore != 0;
         nMore = m_pSensorRequestCache->getNextIdValue(nId, nValue)) {
        if (setParameter(nId, nValue) == 0) {
            ErrorPrintf("setParameter (%d,%d) failed", nId, nValue);
            return failedIdResult(nId);
        }
    }
    return 0;
}

// The caller holds the parameter lock.
int ISensorController::applyParameterText(const std::string &p_strText) {
    m_pSensorRequestCache->clear();
    m_pSensorRequestCache->setSensorValues(p_strText); // what did parse is applied
    return applyRequestCache();
}

int ISensorController::setParameters(const std::string &p_strText) {
    KLMutexManager guard(m_ParamMutex, __FILE__, __LINE__);
    return applyParameterText(p_strText);
}

int ISensorController::getParameters(const std::string &p_strIdList, std::string &p_strText) {
    KLMutexManager guard(m_ParamMutex, __FILE__, __LINE__);
    return m_pSensorLastValueCache->getSensorValues(p_strIdList, p_strText);
}

// The whole operation holds the parameter lock: a set or a scheme switch
// made while the module is read back would otherwise be undone by the
// reload, and the old values flushed into the new scheme's file.
int ISensorController::getAllParameters(std::string &p_strText) {
    KLMutexManager guard(m_ParamMutex, __FILE__, __LINE__);
    if (stopPTZ() == 0) {
        ErrorPrintf("stop PTZ @getAllParameters failed");
        return 0;
    }
    std::string strWorking;
    if (m_pSensorLastValueCache->getAllSensorValues(strWorking) == 0) {
        ErrorPrintf("getAllSensorValues failed");
        return 0;
    }
    const std::string strBefore = strWorking;
    if (UpdateParameters(strWorking) == 0) {
        ErrorPrintf("UpdateParameters() failed");
        return 0;
    }
    m_pSensorLastValueCache->clear();
    if (m_pSensorLastValueCache->setSensorValues(strWorking) == 0) {
        ErrorPrintf("setSensorValues failed");
        return 0;
    }
    if (strWorking != strBefore) {
        std::puts("save sensor parameter");
        flush();
    }
    p_strText = strWorking;
    return 1;
}

int ISensorController::readSensorIds(const std::set<int> &p_setIds, SensorCache &p_cache) {
    for (int nId : p_setIds) {
        int nValue = 0;
        if (getParameterFromSensor(nId, nValue) == 0) {
            ErrorPrintf("getParameterFromSensor (%d) failed", nId);
            return 0;
        }
        p_cache.setSensorValue(nId, nValue);
    }
    return 1;
}

int ISensorController::getAllParametersFromSensor(std::string &p_strText) {
    std::set<int> setCommon, setEspecial, setKeepDefault;
    if (m_pIdManager->getCommonIdList(setCommon) == 0 ||
        m_pIdManager->getEspecialIdList(setEspecial) == 0 ||
        m_pIdManager->getKeepDefaultValueList(setKeepDefault) == 0)
        return 0;
    SensorCache values;
    if (readSensorIds(setCommon, values) == 0 || readSensorIds(setEspecial, values) == 0 ||
        readSensorIds(setKeepDefault, values) == 0)
        return 0;
    return values.getAllSensorValues(p_strText);
}

int ISensorController::getParameter(int p_nId, int &p_nValue) {
    if (m_pSensorRequestCache->getSensorValue(p_nId, p_nValue)) return 1;
    return m_pSensorLastValueCache->getSensorValue(p_nId, p_nValue);
}

// The framework's own ids: the daily window of the parameter scheme, read
// as its factory value.
int ISensorController::getParameterFromSensor(int p_nId, int &p_nValue) {
    return answerWindow(p_nId, p_nValue);
}

int ISensorController::setParameterToSensor(int p_nId, int) {
    return isSchemeWindowId(p_nId) ? 1 : -1;
}

int ISensorController::getEnableParam(int &p_nValue) {
    return answerWindow(kSchemeEnableId, p_nValue);
}
int ISensorController::getParamStartTime_H(int &p_nValue) {
    return answerWindow(kSchemeStartHourId, p_nValue);
}
int ISensorController::getParamStartTime_M(int &p_nValue) {
    return answerWindow(kSchemeStartTensId, p_nValue);
}
int ISensorController::getParamEndTime_H(int &p_nValue) {
    return answerWindow(kSchemeEndHourId, p_nValue);
}
int ISensorController::getParamEndTime_M(int &p_nValue) {
    return answerWindow(kSchemeEndTensId, p_nValue);
}

// The pair of an id is found by "(id," so that id 1 never matches the pair of id 12.
int ISensorController::UpdateParametersIdValue(std::string &p_strText, int p_nId, int p_nValue) {
    const std::string strKey = "(" + std::to_string(p_nId) + ",";
    size_t nKey = p_strText.find(strKey);
    if (nKey == std::string::npos) return 0;
    size_t nClose = p_strText.find(')', nKey);
    std::string strTail =
        nClose == std::string::npos ? p_strText.substr(nKey) : p_strText.substr(nClose + 1);
    p_strText = p_strText.substr(0, nKey) + "(" + std::to_string(p_nId) + "," +
                std::to_string(p_nValue) + ")" + strTail;
    return 1;
}

int ISensorController::resetToLastParameters() {
    m_bApplyingScheme = true;
    // Read, reload and apply under one hold of the parameter lock, so no
    // other set-wide operation interleaves with the restore.
    KLMutexManager guard(m_ParamMutex, __FILE__, __LINE__);
    std::string strText;
    if (readParamByScheme(m_nParamScheme, strText) == 0) {
        ErrorPrintf("read user setting failed");
        m_bApplyingScheme = false;
        return 0;
    }
    if (applyParameterText(strText) != 0) {
        ErrorPrintf("setParameters @resetToLastParameters failed");
        m_bApplyingScheme = false;
        return 0;
    }
    if (flush() != 0) {
        ErrorPrintf("flush @resetToLastParameters false\n");
        m_bApplyingScheme = false;
        return 0;
    }
    m_bApplyingScheme = false;
    return 1;
}

int ISensorController::setParamMode(int p_nMode) {
    std::printf("ISensorController::setParamMode:%d\n", p_nMode);
    if (setParamSchemeModeToFile(p_nMode) == 0) {
        ErrorPrintf("setParamSchemeModeToFile @setParamMode failed");
        return 0;
    }
    m_nParamSchemeMode = p_nMode;
    return 1;
}

int ISensorController::getParamMode(int &p_nMode) {
    p_nMode = m_nParamSchemeMode;
    std::printf("ISensorController::getParamMode:%d\n", p_nMode);
    return 1;
}
