#pragma once
#include <tinyxml.h>

#include <string>

#include "SensorctlApi.h"

// Adapts a module's style document to one camera module. The diversity
// document holds rules: each top-level element's attributes are conditions
// on the module detail text (name = detail key, value = accepted values
// separated by ","), and its "Delete", "AddAfter" and "AddBefore" children
// remove tabs or insert copies of their own elements next to keyed tabs.
// The key of an element is its first attribute's value read as a decimal
// number.
class SENSORCTL_API MergedXml {
public:
    MergedXml();
    ~MergedXml();
    MergedXml(const MergedXml &) = delete;
    MergedXml &operator=(const MergedXml &) = delete;

    bool setStyleOriginalPath(std::string p_strPath);
    bool setStyleModifyPath(std::string p_strPath);
    // Language files have no merge: their paths are only stored.
    bool setLangOriginalPath(std::string p_strPath);
    bool setLangModifyPath(std::string p_strPath);

    // Reads both style files and applies every rule whose conditions hold.
    bool mergeStyleXml(std::string p_strDetail);
    // The merged style document as printed text (four blanks per level).
    bool getStyleMergedString(std::string p_strDetail, std::string &p_strText);
    bool mergeLangXml(std::string p_strDetail);
    bool getLangMergedString(std::string p_strDetail, std::string &p_strText);

    // Removes every tab whose key is the given key.
    bool deleteTabNode(int p_nKey);
    // The first child element of the parent with the key, or null when none.
    bool findNodeByKey(int p_nKey, TiXmlNode *p_pParent, TiXmlNode *&p_pNode);

private:
    bool ruleApplies(const TiXmlElement &p_rule, const std::string &p_strDetail, bool &p_bParsed);
    void applyAction(const TiXmlElement &p_action, TiXmlNode &p_root);
    void addAfter(const TiXmlElement &p_group, TiXmlNode &p_root);
    void addBefore(const TiXmlElement &p_group, TiXmlNode &p_root);

    std::string m_strStyleOriginalPath;
    std::string m_strStyleModifyPath;
    TiXmlDocument m_docStyleOriginal;
    TiXmlDocument m_docStyleModify;
    std::string m_strLangOriginalPath;
    std::string m_strLangModifyPath;
    TiXmlDocument m_docLangOriginal;
    TiXmlDocument m_docLangModify;
};
