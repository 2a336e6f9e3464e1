#pragma once
#include <string>

#include "IRPowerParam.h"
#include "SensorctlApi.h"
#include "XmlConfigureTool.h"

// The file of default IR light powers: under the root "IRConfig", a node
// "version" whose first item holds the property "version", and a node
// "IRPower" with one item per row ("zoomup", "far", "mid", "near").
class SENSORCTL_API IRPowerDefaultConfig {
public:
    IRPowerDefaultConfig();
    ~IRPowerDefaultConfig();
    IRPowerDefaultConfig(const IRPowerDefaultConfig &) = delete;
    IRPowerDefaultConfig &operator=(const IRPowerDefaultConfig &) = delete;

    // Opens the file; a missing file is created (holding only the version)
    // unless the mode is 1. Nonzero on success.
    int open(int p_nXmlOption, const std::string &p_strPath, int p_nMode);
    void close();
    // 0, or -1 no "version" node, -2 no item, -3 no "version" property,
    // -4 the file does not open. Once known, answered from memory.
    int getVersion(int p_nXmlOption, const std::string &p_strPath, int &p_nVersion);
    // 0, or -3 the property was not set, -4 the file does not open.
    int setVersion(int p_nXmlOption, const std::string &p_strPath, int p_nVersion);
    // 0, or -1 no "IRPower" node, -2 its items do not read, -3 a row lacks a
    // value, -4 the file does not open. A failure hands over no table.
    int load(int p_nXmlOption, const std::string &p_strPath, IRPowerParamV2 &p_param);

private:
    bool addVersionNode(int p_nXmlOption, int p_nVersion);

    int m_nVersion = 1;
    XmlConfigureTool m_xmlTool;
    bool m_bVersionLoaded = false;
};
