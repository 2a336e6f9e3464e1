#include "SensorUIConfigFile.h"

#include <cstdio>
#include <vector>

#include "ConfigFileText.h"
#include "KLFile.h"
#include "MergedXml.h"
#include "SensorLanguageConfig.h"

using namespace sensorctl;

namespace {
const std::string s_strEmptyConfig;
const char *const kDefaultBase = "/hd1/moduleConfig/sensorConfig";
constexpr int kFallbackLanguage = 1;

const std::string &lookUp(const std::map<int, std::string> &p_map, int p_nLanguageId) {
    auto it = p_map.find(p_nLanguageId);
    if (it == p_map.end()) it = p_map.find(kFallbackLanguage);
    return it == p_map.end() ? s_strEmptyConfig : it->second;
}
} // namespace

SensorUIConfigFile::SensorUIConfigFile() { setUIConfigPath(kDefaultBase); }
SensorUIConfigFile::~SensorUIConfigFile() = default;

void SensorUIConfigFile::setUIConfigPath(const std::string &p_strPath) {
    m_strUIConfigPath = p_strPath;
    m_strStylePath = p_strPath + "/style";
    m_strCommonPath = p_strPath + "/common";
    m_strLanguagePath = p_strPath + "/language";
    m_strStyleDiversityPath = p_strPath + "/styleDiversity";
    m_strLanguageDiversityPath = p_strPath + "/languageDiversity";
    m_strLanguageConfigFile = p_strPath + "/SensorLanguageConfig.xml";
}

void SensorUIConfigFile::setUIConfigPrefix(const std::string &p_strPrefix) {
    m_strUIConfigPrefix = p_strPrefix;
}

bool SensorUIConfigFile::getFileText(const std::string &p_strPath, std::string &p_strText) {
    return readWholeFile(p_strPath, p_strText) == FileTextResult::Read;
}

std::string &SensorUIConfigFile::getUIStyleConfigString() { return m_strUIStyleConfig; }

const std::string &SensorUIConfigFile::getUICommonConfigString(int p_nLanguageId) {
    return lookUp(m_mapUICommonConfig, p_nLanguageId);
}

const std::string &SensorUIConfigFile::getUILanguageConfigString(int p_nLanguageId) {
    return lookUp(m_mapUILanguageConfig, p_nLanguageId);
}

// The style file as it is, or merged with the diversity file when there is one.
bool SensorUIConfigFile::readStyle(const std::string &p_strDetail) {
    std::string strStyle = m_strStylePath + "/" + m_strUIConfigPrefix + "Style.xml";
    std::string strDiversity =
        m_strStyleDiversityPath + "/" + m_strUIConfigPrefix + "StyleDiversity.xml";
    KLFile diversity;
    if (diversity.open(strDiversity.c_str(), KLFile::ReadMode) == 0) {
        if (getFileText(strStyle, m_strUIStyleConfig)) return true;
        std::printf("getStyleFileText failed , path=%s \n", strStyle.c_str());
        return false;
    }
    diversity.close();
    MergedXml merged;
    merged.setStyleOriginalPath(strStyle);
    merged.setStyleModifyPath(strDiversity);
    if (merged.getStyleMergedString(p_strDetail, m_strUIStyleConfig)) return true;
    std::printf("objMergedXml.getStyleMergedString(%s) failed\n", p_strDetail.c_str());
    return false;
}

// The host hands the detail text by value.
bool SensorUIConfigFile::init(
    std::string p_strDetail) { // NOLINT(performance-unnecessary-value-param)
    std::vector<SensorLanguageConfig> languages;
    if (!SensorLanguageConfigParser::parse(m_strLanguageConfigFile, languages)) {
        std::puts("parse SensorLanguageConfig.xml failed ");
        return false;
    }
    if (!readStyle(p_strDetail)) return false;
    for (const SensorLanguageConfig &language : languages) {
        int nId = language.getLanguageId();
        std::string strFolder = language.getFolderName();
        std::string strCommon = m_strCommonPath + "/" + strFolder + "/SensorCommon.xml";
        std::string strText;
        if (getFileText(strCommon, strText)) {
            m_mapUICommonConfig.emplace(nId, strText);
        } else {
            std::printf("getCommonFile failed , path=%s\n", strCommon.c_str());
        }
        std::string strLanguage =
            m_strLanguagePath + "/" + strFolder + "/" + m_strUIConfigPrefix + "Lang.xml";
        strText.clear();
        if (getFileText(strLanguage, strText)) {
            m_mapUILanguageConfig.emplace(nId, strText);
        } else {
            std::printf("getLanguageFile failed , path=%s\n", strLanguage.c_str());
        }
    }
    return true;
}
