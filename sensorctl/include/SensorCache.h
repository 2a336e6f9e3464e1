#pragma once
#include <map>
#include <set>
#include <string>

#include "KLMutex.h"
#include "SensorctlApi.h"

// A thread-safe table of parameter values by id, with the sensor parameter
// string as its text form. Each operation holds the cache's own lock (the
// innermost lock of a controller) for its whole run; the getSensorValues
// forms lock once per id. One walk cursor is shared by every user, so one
// walk runs at a time.
class SENSORCTL_API SensorCache {
public:
    SensorCache();
    ~SensorCache();
    SensorCache(const SensorCache &) = delete;
    SensorCache &operator=(const SensorCache &) = delete;

    // Removes every entry; the walk is then at its end.
    void clear();
    // Adds the pairs of a sensor parameter string. 0 when it does not parse
    // (what was read before the fault stays).
    int setSensorValues(const std::string &p_strText);
    // 0 when the id is absent, p_nValue then untouched.
    int getSensorValue(int p_nId, int &p_nValue);
    int setSensorValue(int p_nId, int p_nValue);
    int isIdExist(int p_nId);
    // 1 when the id is present with exactly this value.
    int isEqualToCache(int p_nId, int p_nValue);

    // The walk in ascending id order: 0 at the end, arguments then untouched.
    int getFirstIdValue(int &p_nId, int &p_nValue);
    int getNextIdValue(int &p_nId, int &p_nValue);

    // The whole cache as a sensor parameter string; 1.
    int getAllSensorValues(std::string &p_strText);
    // The pairs of the given ids; 0 (text untouched) when one is absent.
    int getSensorValues(const std::set<int> &p_setIds, std::string &p_strText);
    // The same for an id-list text; 0 when the list does not parse.
    int getSensorValues(const std::string &p_strIdList, std::string &p_strText);

private:
    KLMutex m_mutex;
    std::map<int, int> m_mapValues;
    std::map<int, int>::iterator m_itCursor;
};
