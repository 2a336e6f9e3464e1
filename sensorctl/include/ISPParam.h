#pragma once
#include <map>
#include <string>
#include <vector>

#include "SensorctlApi.h"

// One range of a tuning group: the values that hold for inputs in [min, max).
class SENSORCTL_API ISPParamUnit {
public:
    int setName(const std::string &p_strName);
    int getName(std::string &p_strName) const;
    int setMin(int p_nMin);
    int getMin(int &p_nMin) const;
    int setMax(int p_nMax);
    int getMax(int &p_nMax) const;
    // Inserts or overwrites a named value.
    int setParam(const std::string &p_strName, int p_nValue);
    // 1 when the range has the named value.
    int getParam(const std::string &p_strName, int &p_nValue) const;

private:
    std::string m_strName;
    int m_nMin = 0;
    int m_nMax = 0;
    std::map<std::string, int> m_mapValues;
};

// The ISP tuning table: per group its ranges in the order first added, and
// its enable flag.
class SENSORCTL_API ISPParam {
public:
    // Adds a value to the group's range of that name; a new range takes the
    // given bounds, an existing one keeps its own.
    int setParam(const std::string &p_strGroup, const std::string &p_strRange, int p_nMin,
                 int p_nMax, const std::string &p_strName, int p_nValue);
    // The value of the first range holding the input; 0 when there is none
    // or it lacks the name.
    int getParam(const std::string &p_strGroup, const std::string &p_strName, int p_nInput,
                 int &p_nValue) const;
    int setEnableFlag(const std::string &p_strGroup, bool p_bEnable);
    // 1 when the group has a flag.
    int getEnableFlag(const std::string &p_strGroup, bool &p_bEnable) const;
    void clear();

private:
    std::map<std::string, std::vector<ISPParamUnit>> m_mapRanges;
    std::map<std::string, bool> m_mapFlags;
};

// Reads the ISP tuning file.
class SENSORCTL_API ISPParamParse {
public:
    // 0 when the file cannot be opened or has no "config" node.
    int parse();
    int getISPParam(ISPParam &p_param) const;
    int getDelayTime() const { return m_nDelayTime; }
    bool getRealTimeUpdate() const { return m_bRealTimeUpdate; }

private:
    ISPParam m_objISPParam;
    int m_nDelayTime = 1; // seconds a tuning pass waits at its end
    bool m_bRealTimeUpdate = false;
};

// The controller's hook for applying edge enhancement.
class SENSORCTL_API EE {
public:
    int setEE(int p_nValue);
};
