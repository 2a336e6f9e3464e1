#pragma once
#include <map>
#include <string>

#include "KLMutex.h"
#include "SensorctlApi.h"

// Ids of the two configuration-file versions that every parameter file may
// carry; they are written from the file object, never from the parameters.
enum : int {
    kConfigVersionId = 10000,
    kConfigVersion2Id = 10001,
};
// A version that is not set; such a version adds no pair to a file.
constexpr int kVersionUnset = -10000;
// A stored version that matches any expected one.
constexpr int kVersionWildcard = 999;

// One parameter file: a sensor parameter string and nothing else. Saving
// writes a temporary file beside it and renames it over the old one, so the
// file is always either the old or the new content. Every access runs under
// the object's lock; the modify operations hold it across read and save.
class SENSORCTL_API SensorConfigFile {
public:
    explicit SensorConfigFile(const std::string &p_strPath);
    ~SensorConfigFile();
    SensorConfigFile(const SensorConfigFile &) = delete;
    SensorConfigFile &operator=(const SensorConfigFile &) = delete;

    void setVersion(int p_nVersion) { m_nVersion = p_nVersion; }
    void setVersion2(int p_nVersion2) { m_nVersion2 = p_nVersion2; }
    const std::string &getFilePath() const { return m_strPath; }
    int isExist() const;

    int readParametersFromFile(std::string &p_strText);
    int readParametersFromFile(std::map<int, int> &p_mapValues);
    // Whether the stored version pair matches (a stored 999 matches any).
    int isVersionEqual(int p_nVersion);
    int isVersion2Equal(int p_nVersion2);
    int readParameterById(int p_nId, int &p_nValue);

    int saveParametersToFile(const std::string &p_strText);
    int saveParametersToFile(const std::map<int, int> &p_mapValues);
    // Change the stored values of ids the file holds and rewrite it.
    int modifyParameter(int p_nId, int p_nValue);
    int modifyParameters(const std::map<int, int> &p_mapValues);
    int modifyParameters(const std::string &p_strText);
    // Make the file hold exactly the given ids, keeping stored values.
    int modifyIdUnEqualParameters(const std::map<int, int> &p_mapValues);
    int modifyIdUnEqualParameters(const std::string &p_strText);

private:
    int readTextLocked(std::string &p_strText);
    int readMapLocked(std::map<int, int> &p_mapValues);
    int saveTextLocked(const std::string &p_strText);
    int isStoredVersionEqual(int p_nId, int p_nExpected);
    std::string textToSave(const std::string &p_strText, std::map<int, int> &p_mapValues) const;
    int writeReplacing(const std::string &p_strBytes);

    int m_nVersion = kVersionUnset;
    int m_nVersion2 = kVersionUnset;
    std::string m_strPath;
    KLMutex m_mutex;
};
