// Creating, checking, migrating and resetting the parameter files.
#include <algorithm>
#include <cstdio>

#include "ConfigPaths.h"
#include "ISensorController.h"
#include "KLFile.h"
#include "KLMutexManager.h"
#include "SystemCommand.h"
#include "XmlConfigureTool.h"

using namespace sensorctl;

namespace {
void runCommand(const std::string &p_strCommand) {
    // File commands are fire-and-forget: a failure shows in the next check.
    sy_system(p_strCommand.c_str(), kCommandTimeout);
}
} // namespace

void ISensorController::setSensorConfigVersion(int p_nVersion) {
    m_nConfigVersion = p_nVersion;
    KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
    for (SensorConfigFile *pFile : m_vecSchemeFiles) pFile->setVersion(p_nVersion);
    m_pFactoryFile->setVersion(p_nVersion);
    m_pEspecialFile->setVersion(p_nVersion);
}

void ISensorController::setSensorConfigVersion2(int p_nVersion2) {
    m_nConfigVersion2 = p_nVersion2;
    KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
    for (SensorConfigFile *pFile : m_vecSchemeFiles) pFile->setVersion2(p_nVersion2);
    m_pFactoryFile->setVersion2(p_nVersion2);
    m_pEspecialFile->setVersion2(p_nVersion2);
}

int ISensorController::checkSensorConfigVersion() {
    if (m_pFactoryFile->isVersionEqual(m_nConfigVersion) == 0) {
        runCommand("rm " + kFactoryFilePath);
        int nSchemes = 0;
        if (getParamSchemeNum(nSchemes) == 0) return 0;
        for (int i = 0; i < nSchemes; ++i) runCommand("rm " + schemeFilePath(i));
        return 1;
    }
    if (m_pFactoryFile->isVersion2Equal(m_nConfigVersion2) == 0) {
        std::puts("sensor configure version 2 changed delete configure files ");
        runCommand("rm " + kFactoryFilePath);
    }
    return 1;
}

int ISensorController::initConfigFile() {
    if (!KLFile::isExist(kSchemeStatePath.c_str())) createSensorXML();
    if (m_pFactoryFile->isExist() == 0) createSensorFile_Factory();
    if (isSensorSchemeFilesExist()) {
        initSensorFilesHandler();
    } else {
        copySchemeFilesFromFactory();
        initSensorFilesHandler();
        resetSchemeFiles();
    }
    if (!KLFile::isExist(kLegacyFilePath.c_str())) return 1;
    KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
    // Without a scheme file there is nowhere to move the legacy file to.
    if (m_vecSchemeFiles.empty()) return 1;
    std::string strCommand =
        "mv " + kSchemeFilePrefix + ".cfg " + m_vecSchemeFiles[0]->getFilePath();
    std::printf("command: %s\n", strCommand.c_str());
    runCommand(strCommand);
    // Only a factory set that was read in full may reshape the user's file.
    std::map<int, int> mapFactory;
    if (m_pFactoryFile->readParametersFromFile(mapFactory) != 0 && !mapFactory.empty())
        m_vecSchemeFiles[0]->modifyIdUnEqualParameters(mapFactory);
    return 1;
}

int ISensorController::createSensorFile_Factory() {
    std::string strText;
    if (getAllParametersFromSensor(strText) == 0) return 0;
    SensorConfigFile factoryFile(kFactoryFilePath);
    return factoryFile.saveParametersToFile(strText);
}

int ISensorController::createSensorXML() {
    if (KLFile::isExist(kSchemeStatePath.c_str())) return 1;
    XmlConfigureTool tool;
    tool.setRootNodeName("sensor");
    if (tool.open(kSchemeStatePath, 1, XmlConfigureTool::CreateMode) == 0) {
        std::printf("open %s failed\n", kSchemeStatePath.c_str());
        return 0;
    }
    SafePointer<XmlConfigureNode> node(new XmlConfigureNode("paramScheme", 1));
    SafePointer<XmlConfigureItem> index(new XmlConfigureItem(1));
    index->setProperty("name", std::string("SchemeIndex"));
    index->setProperty("value", static_cast<int>(m_nParamScheme));
    SafePointer<XmlConfigureItem> mode(new XmlConfigureItem(1));
    mode->setProperty("name", std::string("SchemeMode"));
    mode->setProperty("value", static_cast<int>(m_nParamSchemeMode));
    node->addConfigItem(index);
    node->addConfigItem(mode);
    tool.addConfigNode(node);
    tool.close();
    std::printf("create %s success\n", kSchemeStatePath.c_str());
    return 1;
}

int ISensorController::isSensorSchemeFilesExist() {
    int nSchemes = 0;
    if (getParamSchemeNum(nSchemes) == 0) return 0;
    for (int i = 0; i < nSchemes; ++i) {
        std::string strPath = schemeFilePath(i);
        if (!KLFile::isExist(strPath.c_str())) {
            std::printf("sensor config file %s not exist\n", strPath.c_str());
            return 0;
        }
    }
    return 1;
}

int ISensorController::copySchemeFilesFromFactory() {
    int nSchemes = 0;
    if (getParamSchemeNum(nSchemes) == 0) return 0;
    for (int i = 0; i < nSchemes; ++i)
        runCommand("cp " + kFactoryFilePath + " " + schemeFilePath(i));
    return 1;
}

void ISensorController::deleteSchemeFiles() {
    for (SensorConfigFile *pFile : m_vecSchemeFiles) delete pFile;
    m_vecSchemeFiles.clear();
}

int ISensorController::initSensorFilesHandler() {
    int nSchemes = 0;
    if (getParamSchemeNum(nSchemes) == 0) return 0;
    KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
    deleteSchemeFiles();
    for (int i = 0; i < nSchemes; ++i) {
        std::string strPath = schemeFilePath(i);
        std::printf("ISensorController::initSensorFilesHandler() szFileName(%s)\n",
                    strPath.c_str());
        m_vecSchemeFiles.push_back(new SensorConfigFile(strPath));
    }
    return 1;
}

int ISensorController::resetSchemeFiles() {
    int nSchemes = 0;
    if (getParamSchemeNum(nSchemes) == 0) return 0;
    KLMutexManager guard(m_SchemeMutex, __FILE__, __LINE__);
    int nFiles = std::min(nSchemes, static_cast<int>(m_vecSchemeFiles.size()));
    for (int i = 0; i < nFiles; ++i)
        m_vecSchemeFiles[i]->modifyParameter(kSchemeEnableId, i == 0 ? 1 : 0);
    return 1;
}
