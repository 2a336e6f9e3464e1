// The style merge: rules of a diversity document, guarded by the module's
// detail text, delete and insert keyed tabs of the style document.
#include "MergedXml.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "ConfigFileText.h"
#include "ModuleParameterParser.h"

using namespace sensorctl;

namespace {
// The key of an element: its first attribute's value as a decimal number,
// as a 32-bit long reads it. False when the element has no attribute.
bool readKey(const TiXmlElement &p_element, int &p_nKey) {
    const TiXmlAttribute *pFirst = p_element.FirstAttribute();
    if (pFirst == nullptr) return false;
    long long llValue = std::strtoll(pFirst->Value(), nullptr, 10);
    if (llValue > INT_MAX) llValue = INT_MAX;
    if (llValue < INT_MIN) llValue = INT_MIN;
    p_nKey = static_cast<int>(llValue);
    return true;
}

// The accepted values of a condition: pieces between commas, taken exactly;
// nothing after a final comma.
std::set<std::string> acceptedValues(const char *p_szList) {
    std::set<std::string> values;
    std::istringstream stream(p_szList);
    for (std::string strPiece; std::getline(stream, strPiece, ',');) values.insert(strPiece);
    return values;
}

// Style and diversity files of a module are a few tens of kilobytes and nest
// tabs, groups and nodes a few levels deep. The bounds keep the parser, the
// printer and the document's release (all recursive) off the end of the
// caller's stack, and the whole file within memory.
constexpr int64_t kMaxStyleFileBytes = 1 << 20;
constexpr int kMaxStyleNesting = 64;

// Reads a file whole for parsing; silent on everything but a failed open. A
// file over the size or nesting bound fails as an unreadable one does.
bool readForMerge(const std::string &p_strPath, std::string &p_strText) {
    FileTextResult result = readWholeFile(p_strPath, p_strText, kMaxStyleFileBytes);
    if (result == FileTextResult::OpenFailed) std::puts("mergeStyleXml file open failed ");
    return result == FileTextResult::Read && xmlNestingWithin(p_strText, kMaxStyleNesting);
}
} // namespace

MergedXml::MergedXml() = default;
MergedXml::~MergedXml() = default;

bool MergedXml::setStyleOriginalPath(std::string p_strPath) {
    m_strStyleOriginalPath = std::move(p_strPath);
    return true;
}
bool MergedXml::setStyleModifyPath(std::string p_strPath) {
    m_strStyleModifyPath = std::move(p_strPath);
    return true;
}
bool MergedXml::setLangOriginalPath(std::string p_strPath) {
    m_strLangOriginalPath = std::move(p_strPath);
    return true;
}
bool MergedXml::setLangModifyPath(std::string p_strPath) {
    m_strLangModifyPath = std::move(p_strPath);
    return true;
}

bool MergedXml::findNodeByKey(int p_nKey, TiXmlNode *p_pParent, TiXmlNode *&p_pNode) {
    p_pNode = nullptr;
    if (p_pParent == nullptr) return true;
    for (TiXmlElement *pChild = p_pParent->FirstChildElement(); pChild != nullptr;
         pChild = pChild->NextSiblingElement()) {
        int nKey = 0;
        if (readKey(*pChild, nKey) && nKey == p_nKey) {
            p_pNode = pChild;
            break;
        }
    }
    return true;
}

bool MergedXml::deleteTabNode(int p_nKey) {
    TiXmlElement *pRoot = m_docStyleOriginal.RootElement();
    if (pRoot == nullptr) return true;
    TiXmlElement *pTab = pRoot->FirstChildElement();
    while (pTab != nullptr) {
        TiXmlElement *pNext = pTab->NextSiblingElement();
        int nKey = 0;
        if (readKey(*pTab, nKey) && nKey == p_nKey) {
            pTab->Clear();
            pRoot->RemoveChild(pTab);
        }
        pTab = pNext;
    }
    return true;
}

// Each node goes behind the one handled before it, the first behind the
// group's anchor; a node whose anchor is missing is skipped.
void MergedXml::addAfter(const TiXmlElement &p_group, TiXmlNode &p_root) {
    int nAnchor = 0;
    if (!readKey(p_group, nAnchor)) return;
    for (const TiXmlElement *pNode = p_group.FirstChildElement(); pNode != nullptr;
         pNode = pNode->NextSiblingElement()) {
        int nKey = 0;
        if (!readKey(*pNode, nKey)) continue;
        TiXmlNode *pAnchor = nullptr;
        findNodeByKey(nAnchor, &p_root, pAnchor);
        if (pAnchor != nullptr) p_root.InsertAfterChild(pAnchor, *pNode);
        nAnchor = nKey;
    }
}

void MergedXml::addBefore(const TiXmlElement &p_group, TiXmlNode &p_root) {
    int nAnchor = 0;
    if (!readKey(p_group, nAnchor)) return;
    TiXmlNode *pAnchor = nullptr;
    findNodeByKey(nAnchor, &p_root, pAnchor);
    if (pAnchor == nullptr) return;
    for (const TiXmlElement *pNode = p_group.FirstChildElement(); pNode != nullptr;
         pNode = pNode->NextSiblingElement()) {
        int nKey = 0;
        if (readKey(*pNode, nKey)) p_root.InsertBeforeChild(pAnchor, *pNode);
    }
}

void MergedXml::applyAction(const TiXmlElement &p_action, TiXmlNode &p_root) {
    const std::string strTag = p_action.Value();
    for (const TiXmlElement *pChild = p_action.FirstChildElement(); pChild != nullptr;
         pChild = pChild->NextSiblingElement()) {
        int nKey = 0;
        if (strTag == "Delete") {
            if (readKey(*pChild, nKey)) deleteTabNode(nKey);
        } else if (strTag == "AddAfter") {
            addAfter(*pChild, p_root);
        } else if (strTag == "AddBefore") {
            addBefore(*pChild, p_root);
        }
    }
}

// A rule applies when it has conditions and every one of them holds.
bool MergedXml::ruleApplies(const TiXmlElement &p_rule, const std::string &p_strDetail,
                            bool &p_bParsed) {
    p_bParsed = true;
    const TiXmlAttribute *pCondition = p_rule.FirstAttribute();
    if (pCondition == nullptr) return false;
    for (; pCondition != nullptr; pCondition = pCondition->Next()) {
        std::set<std::string> accepted = acceptedValues(pCondition->Value());
        ModuleParameterParser detail;
        if (!detail.parse(p_strDetail)) {
            std::puts("parse detail failed");
            p_bParsed = false;
            return false;
        }
        std::string strValue;
        if (!detail.getValue(pCondition->Name(), strValue) || accepted.count(strValue) == 0)
            return false;
    }
    return true;
}

// The host calls these with texts by value.
bool MergedXml::mergeStyleXml(
    std::string p_strDetail) { // NOLINT(performance-unnecessary-value-param)
    if (m_strStyleModifyPath.empty() || m_strStyleOriginalPath.empty()) {
        std::puts("m_strStyleModifyPath or m_strStyleOriginalPath is NULL,Please set path first");
        return false;
    }
    std::string strStyle;
    std::string strDiversity;
    if (!readForMerge(m_strStyleOriginalPath, strStyle)) return false;
    if (!readForMerge(m_strStyleModifyPath, strDiversity)) return false;
    // Parse errors are not tested: whatever the parser built is used.
    m_docStyleOriginal.Parse(strStyle.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    m_docStyleModify.Parse(strDiversity.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    TiXmlElement *pRoot = m_docStyleOriginal.RootElement();
    if (pRoot == nullptr) {
        std::puts("style file has no root element");
        return false;
    }
    for (const TiXmlElement *pRule = m_docStyleModify.FirstChildElement(); pRule != nullptr;
         pRule = pRule->NextSiblingElement()) {
        bool bParsed = true;
        bool bApplies = ruleApplies(*pRule, p_strDetail, bParsed);
        if (!bParsed) return false;
        if (!bApplies) continue;
        for (const TiXmlElement *pAction = pRule->FirstChildElement(); pAction != nullptr;
             pAction = pAction->NextSiblingElement())
            applyAction(*pAction, *pRoot);
    }
    return true;
}

bool MergedXml::getStyleMergedString(std::string p_strDetail, std::string &p_strText) {
    if (!mergeStyleXml(std::move(p_strDetail))) {
        std::puts("mergeStyleXml failed");
        return false;
    }
    TiXmlPrinter printer;
    m_docStyleOriginal.Accept(&printer);
    p_strText = printer.CStr();
    return true;
}

bool MergedXml::mergeLangXml(std::string) { // NOLINT(performance-unnecessary-value-param)
    return true;
}

bool MergedXml::getLangMergedString(std::string p_strDetail, std::string &p_strText) {
    mergeLangXml(std::move(p_strDetail));
    TiXmlPrinter printer;
    m_docLangOriginal.Accept(&printer);
    p_strText = printer.CStr();
    return true;
}
