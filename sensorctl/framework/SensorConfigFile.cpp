#include "SensorConfigFile.h"

#include <cstdio>
#include <memory>

#include "KLFile.h"
#include "KLMutexManager.h"
#include "SensorParameterParser.h"

namespace {
// A parameter file is a few kilobytes; a length beyond this is no parameter file.
constexpr int64_t kMaxFileLength = 1 << 20;

bool isVersionId(int p_nId) { return p_nId == kConfigVersionId || p_nId == kConfigVersion2Id; }
} // namespace

SensorConfigFile::SensorConfigFile(const std::string &p_strPath) : m_strPath(p_strPath) {}

SensorConfigFile::~SensorConfigFile() {}

int SensorConfigFile::isExist() const { return KLFile::isExist(m_strPath.c_str()) ? 1 : 0; }

int SensorConfigFile::readTextLocked(std::string &p_strText) {
    KLFile file;
    if (file.open(m_strPath.c_str(), KLFile::ReadMode) == 0) return 0;
    int64_t llLength = file.getLength();
    if (llLength < 0 || llLength > kMaxFileLength) {
        std::printf("________read file(%s) failed\n", m_strPath.c_str());
        return 0;
    }
    int nLength = static_cast<int>(llLength);
    std::unique_ptr<char[]> buffer(new char[nLength + 1]());
    if (file.read(buffer.get(), nLength) != nLength) {
        std::printf("________read file(%s) failed\n", m_strPath.c_str());
        return 0;
    }
    p_strText.assign(buffer.get()); // up to the first zero byte
    return 1;
}

int SensorConfigFile::readMapLocked(std::map<int, int> &p_mapValues) {
    std::string strText;
    if (readTextLocked(strText) == 0) return 0;
    return SensorParameterParser::parseSensorParameter(strText, p_mapValues) != 0 ? 1 : 0;
}

int SensorConfigFile::readParametersFromFile(std::string &p_strText) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    return readTextLocked(p_strText);
}

int SensorConfigFile::readParametersFromFile(std::map<int, int> &p_mapValues) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    return readMapLocked(p_mapValues);
}

int SensorConfigFile::isStoredVersionEqual(int p_nId, int p_nExpected) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    std::map<int, int> mapValues;
    if (readMapLocked(mapValues) == 0) return 0;
    auto it = mapValues.find(p_nId);
    if (it == mapValues.end()) return 0;
    return it->second == kVersionWildcard || it->second == p_nExpected ? 1 : 0;
}

int SensorConfigFile::isVersionEqual(int p_nVersion) {
    return isStoredVersionEqual(kConfigVersionId, p_nVersion);
}

int SensorConfigFile::isVersion2Equal(int p_nVersion2) {
    return isStoredVersionEqual(kConfigVersion2Id, p_nVersion2);
}

int SensorConfigFile::readParameterById(int p_nId, int &p_nValue) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    std::map<int, int> mapValues;
    if (readMapLocked(mapValues) == 0) return 0;
    auto it = mapValues.find(p_nId);
    if (it == mapValues.end()) return 0;
    p_nValue = it->second;
    return 1;
}

// The bytes a save writes: version pairs the text holds take the object's
// versions; a text without any gets the pairs of the versions that are set.
std::string SensorConfigFile::textToSave(const std::string &p_strText,
                                         std::map<int, int> &p_mapValues) const {
    bool bHasVersion = p_mapValues.count(kConfigVersionId) != 0;
    bool bHasVersion2 = p_mapValues.count(kConfigVersion2Id) != 0;
    if (bHasVersion || bHasVersion2) {
        if (bHasVersion) p_mapValues[kConfigVersionId] = m_nVersion;
        if (bHasVersion2) p_mapValues[kConfigVersion2Id] = m_nVersion2;
        return SensorParameterParser::createSensorParameterString(p_mapValues);
    }
    std::string strBytes = p_strText;
    char szPair[32];
    if (m_nVersion != kVersionUnset) {
        std::snprintf(szPair, sizeof szPair, "(%d,%d)", kConfigVersionId, m_nVersion);
        strBytes += szPair;
    }
    if (m_nVersion2 != kVersionUnset) {
        std::snprintf(szPair, sizeof szPair, "(%d,%d)", kConfigVersion2Id, m_nVersion2);
        strBytes += szPair;
    }
    return strBytes;
}

// Writes a temporary file beside the file and renames it over the old one,
// so a failed or interrupted save leaves the old file whole. The rename runs
// in the process: a path is never handed to a shell.
int SensorConfigFile::writeReplacing(const std::string &p_strBytes) {
    std::string strTemporary = m_strPath + ".tmp";
    int nLength = static_cast<int>(p_strBytes.size());
    bool bWritten = false;
    {
        KLFile file;
        if (file.open(strTemporary.c_str(), KLFile::WriteMode) == 0) {
            std::printf("________open file(%s) failed\n", m_strPath.c_str());
            return 0;
        }
        bWritten = file.write(p_strBytes.data(), nLength) == nLength && file.flush() != 0;
    }
    if (!bWritten || KLFile::rename(strTemporary.c_str(), m_strPath.c_str()) == 0) {
        std::printf("________write file (%s) failed\n", m_strPath.c_str());
        KLFile::remove(strTemporary.c_str());
        return 0;
    }
    return 1;
}

int SensorConfigFile::saveTextLocked(const std::string &p_strText) {
    std::map<int, int> mapValues;
    if (SensorParameterParser::parseSensorParameter(p_strText, mapValues) == 0) return 0;
    return writeReplacing(textToSave(p_strText, mapValues));
}

int SensorConfigFile::saveParametersToFile(const std::string &p_strText) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    return saveTextLocked(p_strText);
}

int SensorConfigFile::saveParametersToFile(const std::map<int, int> &p_mapValues) {
    return saveParametersToFile(SensorParameterParser::createSensorParameterString(p_mapValues));
}

int SensorConfigFile::modifyParameter(int p_nId, int p_nValue) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    std::map<int, int> mapStored;
    if (readMapLocked(mapStored) == 0) return 0;
    auto it = mapStored.find(p_nId);
    if (it != mapStored.end()) it->second = p_nValue;
    return saveTextLocked(SensorParameterParser::createSensorParameterString(mapStored));
}

int SensorConfigFile::modifyParameters(const std::map<int, int> &p_mapValues) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    std::map<int, int> mapStored;
    if (readMapLocked(mapStored) == 0) return 0;
    for (const auto &pair : p_mapValues) {
        auto it = mapStored.find(pair.first);
        if (!isVersionId(pair.first) && it != mapStored.end()) it->second = pair.second;
    }
    return saveTextLocked(SensorParameterParser::createSensorParameterString(mapStored));
}

int SensorConfigFile::modifyParameters(const std::string &p_strText) {
    std::map<int, int> mapValues;
    if (SensorParameterParser::parseSensorParameter(p_strText, mapValues) == 0) return 0;
    return modifyParameters(mapValues);
}

int SensorConfigFile::modifyIdUnEqualParameters(const std::map<int, int> &p_mapValues) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    std::map<int, int> mapStored;
    if (readMapLocked(mapStored) == 0) return 0;
    std::map<int, int> mapNew;
    for (const auto &pair : p_mapValues) {
        if (isVersionId(pair.first)) continue;
        auto it = mapStored.find(pair.first);
        mapNew[pair.first] = it != mapStored.end() ? it->second : pair.second;
    }
    return saveTextLocked(SensorParameterParser::createSensorParameterString(mapNew));
}

int SensorConfigFile::modifyIdUnEqualParameters(const std::string &p_strText) {
    std::map<int, int> mapValues;
    if (SensorParameterParser::parseSensorParameter(p_strText, mapValues) == 0) return 0;
    return modifyIdUnEqualParameters(mapValues);
}
