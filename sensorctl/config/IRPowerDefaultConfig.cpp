/*
 * Reads and writes an XML file that holds a version number and a table of infrared power rows.
 * Public calls go through open, which decides between opening an existing file and creating a new
 * one, and then work on nodes inside the shared m_xmlTool. The version is remembered in m_nVersion
 * once m_bVersionLoaded is set, so later version calls can skip the file. Failures come back as
 * negative codes, with -4 meaning that the file could not be opened.
 */
#include "IRPowerDefaultConfig.h"

#include <vector>

namespace {
const std::string kRootName = "IRConfig";
const std::string kVersionName = "version";
const std::string kPowerNode = "IRPower";
const std::string kZoomUp = "zoomup";
const std::string kFar = "far";
const std::string kMid = "mid";
const std::string kNear = "near";
} // namespace

IRPowerDefaultConfig::IRPowerDefaultConfig() = default;

IRPowerDefaultConfig::~IRPowerDefaultConfig() { m_bVersionLoaded = false; }

void IRPowerDefaultConfig::close() { m_xmlTool.close(); }

// Builds a complete "version" node before adding it, so a failure leaves
// the file's nodes as they were.
bool IRPowerDefaultConfig::addVersionNode(int p_nXmlOption, int p_nVersion) {
    SafePointer<XmlConfigureNode> node(new XmlConfigureNode(kVersionName, p_nXmlOption));
    SafePointer<XmlConfigureItem> item(new XmlConfigureItem(p_nXmlOption));
    if (!item->setProperty(kVersionName, p_nVersion)) return false;
    node->addConfigItem(item);
    // The old node goes first so that the new one does not end up beside it under the same name.
    m_xmlTool.removeConfigNode(kVersionName);
    m_xmlTool.addConfigNode(node);
    return true;
}

int IRPowerDefaultConfig::open(int p_nXmlOption, const std::string &p_strPath, int p_nMode) {
    bool bExists = DiskManager::isFileExist(p_strPath);
    if (p_nMode == XmlConfigureTool::ReadMode && !bExists) return 0;
    // An existing file is opened in the caller's mode and gets no version node here; only a newly
    // created one does.
    if (bExists) return m_xmlTool.open(p_strPath, p_nXmlOption, p_nMode);
    // The root name is set before the create call, which starts the new document.
    m_xmlTool.setRootNodeName(kRootName);
    if (m_xmlTool.open(p_strPath, p_nXmlOption, XmlConfigureTool::CreateMode) == 0) return 0;
    if (!addVersionNode(p_nXmlOption, m_nVersion)) return 0;
    m_bVersionLoaded = true;
    return 1;
}

int IRPowerDefaultConfig::getVersion(int p_nXmlOption, const std::string &p_strPath,
                                     int &p_nVersion) {
    // Once the version is known it is answered from memory, and neither the option nor the path is
    // looked at.
    if (m_bVersionLoaded) {
        p_nVersion = m_nVersion;
        return 0;
    }
    if (open(p_nXmlOption, p_strPath, XmlConfigureTool::ReadMode) == 0) return -4;
    SafePointer<XmlConfigureNode> node;
    if (!m_xmlTool.getConfigNode(kVersionName, node)) return -1;
    std::vector<SafePointer<XmlConfigureItem>> items;
    if (!node->getItemList(items) || items.empty()) return -2;
    if (!items[0]->getProperty(kVersionName, m_nVersion)) return -3;
    p_nVersion = m_nVersion;
    // Set only after the property was read, so a failed attempt is tried again from the file next
    // time.
    m_bVersionLoaded = true;
    return 0;
}

int IRPowerDefaultConfig::setVersion(int p_nXmlOption, const std::string &p_strPath,
                                     int p_nVersion) {
    // An unchanged version costs no file access.
    if (m_bVersionLoaded && m_nVersion == p_nVersion) return 0;
    if (open(p_nXmlOption, p_strPath, XmlConfigureTool::ModifyMode) == 0) return -4;
    if (!addVersionNode(p_nXmlOption, p_nVersion)) return -3;
    // The remembered version follows only after the node was replaced; a failure before this keeps
    // the old number.
    m_nVersion = p_nVersion;
    m_bVersionLoaded = true;
    close();
    return 0;
}

int IRPowerDefaultConfig::load(int p_nXmlOption, const std::string &p_strPath,
                               IRPowerParamV2 &p_param) {
    if (open(p_nXmlOption, p_strPath, XmlConfigureTool::ReadMode) == 0) return -4;
    SafePointer<XmlConfigureNode> node;
    if (!m_xmlTool.getConfigNode(kPowerNode, node)) return -1;
    std::vector<SafePointer<XmlConfigureItem>> items;
    if (!node->getItemList(items)) return -2;
    // Rows are gathered here and handed over at the end, so one bad item returns -3 with p_param
    // unchanged. An empty item list is accepted and gives an empty table, whereas getVersion
    // answers -2 for one.
    std::vector<IRPowerItem> rows;
    for (const auto &item : items) {
        int nValues[4] = {0, 0, 0, 0};
        // The order must match the setters below: index 0 goes to setZoomUp and index 3 to
        // setNearPower.
        const std::string *names[4] = {&kZoomUp, &kFar, &kMid, &kNear};
        for (int i = 0; i < 4; ++i)
            if (!item->getProperty(*names[i], nValues[i])) return -3;
        IRPowerItem row;
        row.setZoomUp(nValues[0]);
        row.setFarPower(nValues[1]);
        row.setMidPower(nValues[2]);
        row.setNearPower(nValues[3]);
        rows.push_back(row);
    }
    p_param.setIrPower(rows);
    close();
    return 0;
}
