// Parameter schemes: their daily windows, the choice by time of day, the
// switch, and the scheme state in sensor.xml.
#include <cstdio>
#include <cstdlib>

#include "ConfigPaths.h"
#include "ISensorController.h"
#include "KLFile.h"
#include "KLMutexManager.h"
#include "SchemeWindow.h"
#include "XmlConfigureTool.h"

using namespace sensorctl;

namespace {
const char *const kSchemeNode = "paramScheme";
const char *const kSchemeIndexItem = "SchemeIndex";
const char *const kSchemeModeItem = "SchemeMode";

int timeOfDay() {
    KLDeviceTime now = KLDeviceTime::getCurrentTime();
    return now.getHour() * 100 + now.getMinute();
}
} // namespace

int ISensorController::getParamSchemeNum(int &p_nSchemeNum) {
    XmlConfigureTool tool;
    if (tool.open(kSchemeCountPath, 1, XmlConfigureTool::ReadMode) == 0) {
        std::printf("open %s failed\n", "sensorAbility.xml");
        return 0;
    }
    std::vector<SafePointer<XmlConfigureNode>> nodes;
    std::vector<SafePointer<XmlConfigureItem>> items;
    int nCount = 0;
    bool bRead = tool.getAllConfigNodeList(nodes) && !nodes.empty() &&
                 nodes[0]->getItemList(items) && !items.empty() &&
                 items[0]->getProperty("value", nCount);
    tool.close();
    if (!bRead || nCount < kMinSchemeCount || nCount > kMaxSchemeCount) return 0;
    p_nSchemeNum = nCount;
    std::printf("p_nSchemeNum=%d\n", p_nSchemeNum);
    return 1;
}

void ISensorController::deleteParamSchemes() {
    for (ParamScheme *pScheme : m_vecParamSchemes) delete pScheme;
    m_vecParamSchemes.clear();
}

int ISensorController::loadSchemeParamToMemory() {
    KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
    deleteParamSchemes();
    for (SensorConfigFile *pFile : m_vecSchemeFiles) {
        int nWindow[5] = {0, 0, 0, 0, 0}; // ids 500 to 504; an absent id reads as 0
        for (int i = 0; i < 5; ++i) pFile->readParameterById(kSchemeEnableId + i, nWindow[i]);
        ParamScheme *pScheme = new ParamScheme();
        pScheme->setEnableFlag(nWindow[0]);
        pScheme->setStartTime(schemeWindowTime(nWindow[1], nWindow[2]));
        pScheme->setEndTime(schemeWindowTime(nWindow[3], nWindow[4]));
        m_vecParamSchemes.push_back(pScheme);
    }
    return 1;
}

int ISensorController::readCurrentParam(int &p_nIndex, std::string &p_strText) {
    int nTime = timeOfDay();
    {
        KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
        for (size_t i = 0; i < m_vecParamSchemes.size() && i < m_vecSchemeFiles.size(); ++i) {
            if (m_vecParamSchemes[i]->holds(nTime)) {
                m_vecSchemeFiles[i]->readParametersFromFile(p_strText);
                p_nIndex = static_cast<int>(i);
                return 1;
            }
        }
    }
    p_nIndex = -1;
    m_pFactoryFile->readParametersFromFile(p_strText);
    return 1;
}

int ISensorController::readParamByScheme(int p_nIndex, std::string &p_strText) {
    if (p_nIndex == -1) return m_pFactoryFile->readParametersFromFile(p_strText);
    KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
    if (p_nIndex < 0 || p_nIndex >= static_cast<int>(m_vecSchemeFiles.size())) return 0;
    return m_vecSchemeFiles[p_nIndex]->readParametersFromFile(p_strText);
}

int ISensorController::switchScheme(int p_nIndex) {
    std::string strText;
    if (readParamByScheme(p_nIndex, strText) == 0) return 0;
    {
        // The index changes under the parameter lock too, so that a flush
        // inside getAllParameters never writes into the scheme coming in.
        KLMutexManager guard(m_ParamMutex, __FILE__, __LINE__);
        int nOldScheme = m_nParamScheme.exchange(p_nIndex);
        std::printf("switch param(p_Scheme=%d):\n %s\n", p_nIndex, strText.c_str());
        bool bWasApplying = m_bApplyingScheme.exchange(true);
        if (applyParameterText(strText) != 0) {
            ErrorPrintf("m_pSensorLastValueCache->setSensorValues() @switchParam failed\n");
            // Keep the old index so that the next scheme pass tries again.
            m_bApplyingScheme = bWasApplying;
            m_nParamScheme = nOldScheme;
            return 0;
        }
        m_bApplyingScheme = bWasApplying;
    }
    setParamSchemeToFile(p_nIndex);
    return 1;
}

int ISensorController::setParamScheme(int p_nIndex) {
    std::printf("#########ISensorController::setParamScheme %d\n", p_nIndex);
    flush();
    if (p_nIndex == m_nParamScheme) return 1;
    return switchScheme(p_nIndex);
}

int ISensorController::getParamScheme(int &p_nIndex) {
    p_nIndex = m_nParamScheme;
    return 1;
}

int ISensorController::paramSchemeSwitchBody() {
    printDebugMessage();
    if (m_nParamSchemeMode == 0 || m_bApplyingScheme) return 0;
    int nIndex = -1;
    std::string strText;
    if (readCurrentParam(nIndex, strText) == 0) {
        std::puts("readCurrentParam failed");
        return -1;
    }
    if (nIndex != m_nParamScheme) {
        ErrorPrintf("Auto switch  Scheme to:%d", nIndex);
        if (switchScheme(nIndex) == 0) ErrorPrintf("Auto switch  Scheme error \n");
    }
    return 0;
}

// Opens sensor.xml and finds the item of the given name in its scheme node.
static bool openSchemeItem(XmlConfigureTool &p_tool, int p_nMode, const std::string &p_strName,
                           SafePointer<XmlConfigureItem> &p_item, bool &p_bOpened) {
    p_bOpened = false;
    if (!KLFile::isExist(kSchemeStatePath.c_str())) return false;
    if (p_tool.open(kSchemeStatePath, 1, p_nMode) == 0) {
        std::printf("open %s failed\n", kSchemeStatePath.c_str());
        return false;
    }
    p_bOpened = true;
    SafePointer<XmlConfigureNode> node;
    std::vector<SafePointer<XmlConfigureItem>> items;
    if (p_tool.getConfigNode(kSchemeNode, node)) node->getItemList(items);
    for (auto &item : items) {
        std::string strName;
        if (item->getProperty("name", strName) && strName == p_strName) {
            p_item = item;
            return true;
        }
    }
    return false;
}

int ISensorController::setValueToParamSchemeNode(const std::string &p_strName,
                                                 const std::string &p_strValue) {
    KLMutexManager guard(m_SchemeStateMutex, __FILE__, __LINE__);
    XmlConfigureTool tool;
    SafePointer<XmlConfigureItem> item;
    bool bOpened = false;
    bool bFound = openSchemeItem(tool, XmlConfigureTool::ModifyMode, p_strName, item, bOpened);
    if (bFound) item->setProperty("value", p_strValue);
    int nClosed = bOpened ? tool.close() : 0;
    return bFound && nClosed != 0 ? 1 : 0;
}

int ISensorController::getValueFromParamSchemeNode(const std::string &p_strName,
                                                   std::string &p_strValue) {
    KLMutexManager guard(m_SchemeStateMutex, __FILE__, __LINE__);
    XmlConfigureTool tool;
    SafePointer<XmlConfigureItem> item;
    bool bOpened = false;
    bool bFound = openSchemeItem(tool, XmlConfigureTool::ReadMode, p_strName, item, bOpened);
    if (bOpened) tool.close();
    return bFound && item->getProperty("value", p_strValue) ? 1 : 0;
}

int ISensorController::setParamSchemeToFile(int p_nIndex) {
    return setValueToParamSchemeNode(kSchemeIndexItem, std::to_string(p_nIndex));
}

int ISensorController::setParamSchemeModeToFile(int p_nMode) {
    return setValueToParamSchemeNode(kSchemeModeItem, std::to_string(p_nMode));
}

int ISensorController::getParamSchemeFromFile(int &p_nIndex) {
    std::string strValue;
    if (getValueFromParamSchemeNode(kSchemeIndexItem, strValue) == 0) return 0;
    p_nIndex = static_cast<int>(std::strtol(strValue.c_str(), nullptr, 10));
    return 1;
}

int ISensorController::getParamSchemeModeFromFile(int &p_nMode) {
    std::string strValue;
    if (getValueFromParamSchemeNode(kSchemeModeItem, strValue) == 0) return 0;
    p_nMode = static_cast<int>(std::strtol(strValue.c_str(), nullptr, 10));
    return 1;
}
