// The ISP tuning table, its file reader and the edge-enhancement hook.
#include <cstdio>
#include <cstdlib>

#include "ConfigPaths.h"
#include "ISPParam.h"
#include "XmlConfigureTool.h"

using namespace sensorctl;

int ISPParamUnit::setName(const std::string &p_strName) {
    m_strName = p_strName;
    return 1;
}
int ISPParamUnit::getName(std::string &p_strName) const {
    p_strName = m_strName;
    return 1;
}
int ISPParamUnit::setMin(int p_nMin) {
    m_nMin = p_nMin;
    return 1;
}
int ISPParamUnit::getMin(int &p_nMin) const {
    p_nMin = m_nMin;
    return 1;
}
int ISPParamUnit::setMax(int p_nMax) {
    m_nMax = p_nMax;
    return 1;
}
int ISPParamUnit::getMax(int &p_nMax) const {
    p_nMax = m_nMax;
    return 1;
}
int ISPParamUnit::setParam(const std::string &p_strName, int p_nValue) {
    m_mapValues[p_strName] = p_nValue;
    return 1;
}
int ISPParamUnit::getParam(const std::string &p_strName, int &p_nValue) const {
    auto it = m_mapValues.find(p_strName);
    if (it == m_mapValues.end()) return 0;
    p_nValue = it->second;
    return 1;
}

int ISPParam::setParam(const std::string &p_strGroup, const std::string &p_strRange, int p_nMin,
                       int p_nMax, const std::string &p_strName, int p_nValue) {
    std::vector<ISPParamUnit> &ranges = m_mapRanges[p_strGroup];
    for (ISPParamUnit &range : ranges) {
        std::string strName;
        range.getName(strName);
        if (strName == p_strRange) return range.setParam(p_strName, p_nValue);
    }
    ISPParamUnit range;
    range.setName(p_strRange);
    range.setMin(p_nMin);
    range.setMax(p_nMax);
    range.setParam(p_strName, p_nValue);
    ranges.push_back(range);
    return 1;
}

int ISPParam::getParam(const std::string &p_strGroup, const std::string &p_strName, int p_nInput,
                       int &p_nValue) const {
    auto group = m_mapRanges.find(p_strGroup);
    if (group == m_mapRanges.end()) return 0;
    for (const ISPParamUnit &range : group->second) {
        int nMin = 0;
        int nMax = 0;
        range.getMin(nMin);
        range.getMax(nMax);
        // The first range holding the input decides, even without the name.
        if (nMin <= p_nInput && p_nInput < nMax) return range.getParam(p_strName, p_nValue);
    }
    return 0;
}

int ISPParam::setEnableFlag(const std::string &p_strGroup, bool p_bEnable) {
    m_mapFlags[p_strGroup] = p_bEnable;
    return 1;
}

int ISPParam::getEnableFlag(const std::string &p_strGroup, bool &p_bEnable) const {
    auto it = m_mapFlags.find(p_strGroup);
    if (it == m_mapFlags.end()) return 0;
    p_bEnable = it->second;
    return 1;
}

void ISPParam::clear() {
    m_mapRanges.clear();
    m_mapFlags.clear();
}

namespace {
// A flag property: "true", or a nonzero number.
bool readFlag(const XmlConfigureProperties &p_source, const char *p_szName, bool &p_bFlag) {
    std::string strValue;
    if (!p_source.getProperty(p_szName, strValue)) return false;
    p_bFlag = strValue == "true" || std::strtol(strValue.c_str(), nullptr, 10) != 0;
    return true;
}

// The ranges of one group; a range without both bounds and an item without
// its name or value are skipped.
void readGroup(const XmlConfigureNode &p_group, ISPParam &p_table) {
    std::vector<SafePointer<XmlConfigureNode>> ranges;
    p_group.getChildNodeList(ranges);
    for (const auto &range : ranges) {
        int nMin = 0;
        int nMax = 0;
        if (!range->getProperty("min", nMin) || !range->getProperty("max", nMax)) continue;
        std::vector<SafePointer<XmlConfigureItem>> items;
        range->getItemList(items);
        for (const auto &item : items) {
            std::string strName;
            int nValue = 0;
            if (!item->getProperty("name", strName) || !item->getProperty("value", nValue))
                continue;
            p_table.setParam(p_group.getNodeName(), range->getNodeName(), nMin, nMax, strName,
                             nValue);
        }
    }
}
} // namespace

int ISPParamParse::parse() {
    XmlConfigureTool tool;
    if (tool.open(kISPTuningPath, 1, XmlConfigureTool::ReadMode) == 0) {
        std::printf("open %s failed\n", "ISPParam.xml");
        return 0;
    }
    SafePointer<XmlConfigureNode> config;
    if (!tool.getConfigNode("config", config)) {
        std::puts("ISPParam.xml has no config node");
        tool.close();
        return 0;
    }
    readFlag(*config.operator->(), "realTimeUpdate", m_bRealTimeUpdate);
    config->getProperty("time", m_nDelayTime);
    std::vector<SafePointer<XmlConfigureNode>> groups;
    config->getChildNodeList(groups);
    for (const auto &group : groups) {
        bool bEnable = false;
        readFlag(*group.operator->(), "enable", bEnable);
        m_objISPParam.setEnableFlag(group->getNodeName(), bEnable);
        readGroup(*group.operator->(), m_objISPParam);
    }
    tool.close();
    return 1;
}

int ISPParamParse::getISPParam(ISPParam &p_param) const {
    p_param = m_objISPParam;
    return 1;
}

int EE::setEE(int) { return 1; }
