#pragma once
#include <map>
#include <string>

#include "SensorctlApi.h"

// The module's UI description texts under one base folder: the style text
// (merged with the module's diversity file when it has one) and, per UI
// language, a common text and a language text. Files, with P the prefix and
// F a language's folder: style/PStyle.xml, styleDiversity/PStyleDiversity.xml,
// common/F/SensorCommon.xml, language/F/PLang.xml, SensorLanguageConfig.xml.
class SENSORCTL_API SensorUIConfigFile {
public:
    SensorUIConfigFile();
    ~SensorUIConfigFile();

    // Sets the base folder; the derived folders follow it.
    void setUIConfigPath(const std::string &p_strPath);
    void setUIConfigPrefix(const std::string &p_strPrefix);
    // Reads the style text, then the texts of every listed language.
    bool init(std::string p_strDetail);
    bool getFileText(const std::string &p_strPath, std::string &p_strText);
    std::string &getUIStyleConfigString();
    // The text of the language, else of language 1, else an empty text.
    const std::string &getUICommonConfigString(int p_nLanguageId);
    const std::string &getUILanguageConfigString(int p_nLanguageId);

private:
    bool readStyle(const std::string &p_strDetail);

    std::string m_strUIConfigPath;
    std::string m_strStylePath;
    std::string m_strCommonPath;
    std::string m_strLanguagePath;
    std::string m_strStyleDiversityPath;
    std::string m_strLanguageDiversityPath;
    std::string m_strLanguageConfigFile;
    std::string m_strUIConfigPrefix;
    std::string m_strUIStyleConfig;
    std::map<int, std::string> m_mapUICommonConfig;
    std::map<int, std::string> m_mapUILanguageConfig;
};
