#pragma once
#include <string>
#include <vector>

// One UI language: its id and the folder that holds its texts.
class SensorLanguageConfig {
public:
    SensorLanguageConfig() = default;
    SensorLanguageConfig(int p_nId, const std::string &p_strFolder)
        : m_nLanguageId(p_nId), m_strFolderName(p_strFolder) {}
    int getLanguageId() const { return m_nLanguageId; }
    std::string getFolderName() const { return m_strFolderName; }

private:
    int m_nLanguageId = 0;
    std::string m_strFolderName;
};

// Reads the language list: "language" elements with "id" and "folder"
// attributes under any root element.
class SensorLanguageConfigParser {
public:
    // Fills the list in file order; false when the file cannot be read.
    static bool parse(std::string p_strFileName, std::vector<SensorLanguageConfig> &p_vecLanguages);
};
