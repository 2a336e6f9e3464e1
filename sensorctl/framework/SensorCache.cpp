#include "SensorCache.h"

#include <cstdio>

#include "KLMutexManager.h"
#include "SensorParameterParser.h"

SensorCache::SensorCache() : m_itCursor(m_mapValues.end()) {}

SensorCache::~SensorCache() { clear(); }

void SensorCache::clear() {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    m_mapValues.clear();
    m_itCursor = m_mapValues.end();
}

int SensorCache::setSensorValues(const std::string &p_strText) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    if (SensorParameterParser::parseSensorParameter(p_strText, m_mapValues) == 0) {
        std::puts("parseSensorParameter failed");
        return 0;
    }
    return 1;
}

int SensorCache::getSensorValue(int p_nId, int &p_nValue) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    auto it = m_mapValues.find(p_nId);
    if (it == m_mapValues.end()) return 0;
    p_nValue = it->second;
    return 1;
}

int SensorCache::setSensorValue(int p_nId, int p_nValue) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    m_mapValues[p_nId] = p_nValue;
    return 1;
}

int SensorCache::isIdExist(int p_nId) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    return m_mapValues.count(p_nId) != 0 ? 1 : 0;
}

int SensorCache::isEqualToCache(int p_nId, int p_nValue) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    auto it = m_mapValues.find(p_nId);
    return it != m_mapValues.end() && it->second == p_nValue ? 1 : 0;
}

int SensorCache::getFirstIdValue(int &p_nId, int &p_nValue) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    if (m_mapValues.empty()) return 0;
    m_itCursor = m_mapValues.begin();
    p_nId = m_itCursor->first;
    p_nValue = m_itCursor->second;
    return 1;
}

int SensorCache::getNextIdValue(int &p_nId, int &p_nValue) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    // The cursor stays at the end once it got there.
    if (m_itCursor == m_mapValues.end()) return 0;
    ++m_itCursor;
    if (m_itCursor == m_mapValues.end()) return 0;
    p_nId = m_itCursor->first;
    p_nValue = m_itCursor->second;
    return 1;
}

int SensorCache::getAllSensorValues(std::string &p_strText) {
    KLMutexManager guard(m_mutex, __FILE__, __LINE__);
    p_strText = SensorParameterParser::createSensorParameterString(m_mapValues);
    return 1;
}

int SensorCache::getSensorValues(const std::set<int> &p_setIds, std::string &p_strText) {
    std::map<int, int> mapFound;
    for (int nId : p_setIds) {
        int nValue = 0;
        if (getSensorValue(nId, nValue) == 0) return 0;
        mapFound[nId] = nValue;
    }
    p_strText = SensorParameterParser::createSensorParameterString(mapFound);
    return 1;
}

int SensorCache::getSensorValues(const std::string &p_strIdList, std::string &p_strText) {
    std::set<int> setIds;
    if (SensorParameterParser::parseParameterIdList(p_strIdList, setIds) == 0) {
        std::printf("________SensorParameterParser::parseParameterIdList(%s) failed\n",
                    p_strIdList.c_str());
        return 0;
    }
    return getSensorValues(setIds, p_strText);
}
