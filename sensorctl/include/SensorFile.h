#pragma once
#include <string>

#include "ModuleConfigure.h"
#include "SensorctlApi.h"

class SensorUIConfigFile;

// The host's entry to the camera module's UI description: selects the
// module from the module configuration file and reads its UI
// initialisation, style, common and language texts.
class SENSORCTL_API SensorFile {
public:
    SensorFile();
    ~SensorFile();
    SensorFile(const SensorFile &) = delete;
    SensorFile &operator=(const SensorFile &) = delete;

    void setModuleConfigFileName(const std::string &p_strName);
    void setSensorConfigFilePath(const std::string &p_strPath);
    // The two texts are handed to the module configuration parser unchanged.
    bool init(const std::string &p_strParserArg1, const std::string &p_strParserArg2);
    ModuleConfigure &getModuleConfigure();
    std::string &getUISensorConfig_V1();
    std::string &getUIStyleConfig();
    const std::string &getUICommonConfig(int p_nLanguageId);
    const std::string &getUILanguageConfig(int p_nLanguageId);
    // Reads the file whole into the UI initialisation text.
    bool initUIInitConfigString(const std::string &p_strPath);

private:
    std::string m_strModuleConfigFileName;
    std::string m_strSensorConfigFilePath;
    ModuleConfigure m_moduleConfigure;
    std::string m_strUISensorConfig;
    SensorUIConfigFile *m_pSensorUIConfigFile;
};
