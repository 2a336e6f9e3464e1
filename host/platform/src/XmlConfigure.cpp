/*
 * Loads an XML file into a tree of nodes with text properties and saves it back.
 * XmlConfigureTool::open builds the tree through readNode, callers change it in memory, and close
 * writes it through writeNode if the mode was create or modify. Nothing reaches the disk before
 * close. The int form of setProperty can be made to fail for one name, set by refuseProperty.
 */
#include <tinyxml.h>

#include <cstdlib>
#include <mutex>

#include "XmlConfigureTool.h"
#include "standin/FileRoot.h"
#include "standin/XmlRefusal.h"

// On disk: the root element holds one element per node; a node's properties
// are attributes, its items are "item" elements with attributes, and any
// other child element is a child node.

namespace {
const char *const kItemElement = "item";

std::mutex g_refusalMutex;
std::string g_strRefusedProperty;

bool propertyRefused(const std::string &p_strName) {
    std::lock_guard<std::mutex> guard(g_refusalMutex);
    // An empty g_strRefusedProperty means that no name is refused.
    return !g_strRefusedProperty.empty() && p_strName == g_strRefusedProperty;
}

SafePointer<XmlConfigureNode> readNode(const TiXmlElement &p_element);

void readProperties(const TiXmlElement &p_element, XmlConfigureProperties &p_target) {
    for (const TiXmlAttribute *pAttribute = p_element.FirstAttribute(); pAttribute != nullptr;
         pAttribute = pAttribute->Next())
        p_target.setProperty(pAttribute->Name(), std::string(pAttribute->Value()));
}

SafePointer<XmlConfigureNode> readNode(const TiXmlElement &p_element) {
    SafePointer<XmlConfigureNode> node(new XmlConfigureNode(p_element.Value()));
    readProperties(p_element, *node.operator->());
    for (const TiXmlElement *pChild = p_element.FirstChildElement(); pChild != nullptr;
         pChild = pChild->NextSiblingElement()) {
        // Below a top-level node, an "item" element becomes an item at any depth, and only its
        // attributes are read. Directly under the root, open calls readNode without this test, so
        // an "item" there becomes a node.
        if (std::string(pChild->Value()) == kItemElement) {
            SafePointer<XmlConfigureItem> item(new XmlConfigureItem());
            readProperties(*pChild, *item.operator->());
            node->addConfigItem(item);
        } else {
            node->addChildNode(readNode(*pChild));
        }
    }
    return node;
}

void writeProperties(const XmlConfigureProperties &p_source, TiXmlElement &p_element) {
    for (const auto &property : p_source.getProperties())
        p_element.SetAttribute(property.first.c_str(), property.second.c_str());
}

void writeNode(const XmlConfigureNode &p_node, TiXmlElement &p_parent) {
    TiXmlElement element(p_node.getNodeName().c_str());
    writeProperties(p_node, element);
    std::vector<SafePointer<XmlConfigureItem>> items;
    p_node.getItemList(items);
    // Items go out before child nodes, so a node read as item, child, item is saved as item, item,
    // child.
    for (const auto &item : items) {
        TiXmlElement itemElement(kItemElement);
        writeProperties(*item.operator->(), itemElement);
        element.InsertEndChild(itemElement);
    }
    std::vector<SafePointer<XmlConfigureNode>> children;
    p_node.getChildNodeList(children);
    for (const auto &child : children) writeNode(*child.operator->(), element);
    // InsertEndChild stores a copy, so the element must have its attributes, items and children
    // before it joins the parent; later changes to it would be lost.
    p_parent.InsertEndChild(element);
}
} // namespace

bool XmlConfigureProperties::setProperty(const std::string &p_strName, int p_nValue) {
    if (propertyRefused(p_strName)) return false;
    // The string form makes no refusal check, so loading a file and setting text values are not
    // affected by refuseProperty.
    return setProperty(p_strName, std::to_string(p_nValue));
}

void standin::refuseProperty(const std::string &p_strName) {
    std::lock_guard<std::mutex> guard(g_refusalMutex);
    g_strRefusedProperty = p_strName;
}

bool XmlConfigureProperties::setProperty(const std::string &p_strName,
                                         const std::string &p_strValue) {
    for (auto &property : m_vecProperties) {
        // A known name gets its new value in place, so a name occurs once in the list and keeps
        // the position of its first setting.
        if (property.first == p_strName) {
            property.second = p_strValue;
            return true;
        }
    }
    m_vecProperties.emplace_back(p_strName, p_strValue);
    return true;
}

bool XmlConfigureProperties::getProperty(const std::string &p_strName, int &p_nValue) const {
    std::string strValue;
    // Empty text is refused here because strtol would stop at the end mark at once and the test
    // below would accept it as 0.
    if (!getProperty(p_strName, strValue) || strValue.empty()) return false;
    char *pEnd = nullptr;
    long lValue = std::strtol(strValue.c_str(), &pEnd, 10);
    // The whole text must be a number: "12" is accepted, while "12a" stops at 'a' and fails. On
    // failure p_nValue keeps its old value.
    if (*pEnd != '\0') return false;
    p_nValue = static_cast<int>(lValue);
    return true;
}

bool XmlConfigureProperties::getProperty(const std::string &p_strName,
                                         std::string &p_strValue) const {
    for (const auto &property : m_vecProperties) {
        if (property.first == p_strName) {
            p_strValue = property.second;
            return true;
        }
    }
    return false;
}

bool XmlConfigureNode::getItemList(std::vector<SafePointer<XmlConfigureItem>> &p_vecItems) const {
    // Replaces whatever the caller's list held. A node without items gives an empty list and still
    // returns true.
    p_vecItems = m_vecItems;
    return true;
}

bool XmlConfigureNode::addConfigItem(const SafePointer<XmlConfigureItem> &p_item) {
    // writeNode reads through the stored pointers without a test, so a null one must be kept out
    // of the list.
    if (p_item.isNull()) return false;
    m_vecItems.push_back(p_item);
    return true;
}

bool XmlConfigureNode::getChildNodeList(
    std::vector<SafePointer<XmlConfigureNode>> &p_vecNodes) const {
    p_vecNodes = m_vecChildren;
    return true;
}

bool XmlConfigureNode::addChildNode(const SafePointer<XmlConfigureNode> &p_node) {
    if (p_node.isNull()) return false;
    m_vecChildren.push_back(p_node);
    return true;
}

int XmlConfigureTool::open(const std::string &p_strPath, int, int p_nMode) {
    m_vecNodes.clear();
    // The mode stays 0 until the open has succeeded, so after a failed open close writes nothing.
    // The nodes of an earlier file are gone by then in either case.
    m_nMode = 0;
    m_strPath = p_strPath;
    // Create mode doesn't look at the disk: it starts with no nodes and keeps the root name the
    // tool already has. A file at that path is replaced only by close.
    if (p_nMode == CreateMode) {
        m_nMode = p_nMode;
        return 1;
    }
    if (p_nMode != ReadMode && p_nMode != ModifyMode) return 0;
    TiXmlDocument document;
    if (!document.LoadFile(standin::mapPath(p_strPath).c_str())) return 0;
    const TiXmlElement *pRoot = document.RootElement();
    if (pRoot == nullptr) return 0;
    m_strRootName = pRoot->Value();
    for (const TiXmlElement *pNode = pRoot->FirstChildElement(); pNode != nullptr;
         pNode = pNode->NextSiblingElement())
        m_vecNodes.push_back(readNode(*pNode));
    m_nMode = p_nMode;
    return 1;
}

int XmlConfigureTool::close() {
    int nMode = m_nMode;
    // Cleared before the save, so a second close returns 0 and doesn't write again. The nodes stay
    // in memory until the next open.
    m_nMode = 0;
    // After a read there is nothing to save, and close just reports success; with no file open it
    // returns 0.
    if (nMode != ModifyMode && nMode != CreateMode) return nMode == ReadMode ? 1 : 0;
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement root(m_strRootName.c_str());
    for (const auto &node : m_vecNodes) writeNode(*node.operator->(), root);
    document.InsertEndChild(root);
    std::string strPath = standin::mapPath(m_strPath);
    standin::makeParentFolders(strPath);
    return document.SaveFile(strPath.c_str()) ? 1 : 0;
}

bool XmlConfigureTool::getConfigNode(const std::string &p_strName,
                                     SafePointer<XmlConfigureNode> &p_node) const {
    for (const auto &node : m_vecNodes) {
        // The first node of that name wins, as addConfigNode doesn't look for duplicates. With no
        // match p_node is left as it was.
        if (node->getNodeName() == p_strName) {
            p_node = node;
            return true;
        }
    }
    return false;
}

bool XmlConfigureTool::getAllConfigNodeList(
    std::vector<SafePointer<XmlConfigureNode>> &p_vecNodes) const {
    p_vecNodes = m_vecNodes;
    return true;
}

bool XmlConfigureTool::addConfigNode(const SafePointer<XmlConfigureNode> &p_node) {
    if (p_node.isNull()) return false;
    m_vecNodes.push_back(p_node);
    return true;
}

bool XmlConfigureTool::removeConfigNode(const std::string &p_strName) {
    for (auto it = m_vecNodes.begin(); it != m_vecNodes.end(); ++it) {
        if ((*it)->getNodeName() == p_strName) {
            // Erasing makes the iterator invalid, so the loop must end here. A second node of the
            // same name stays in the list.
            m_vecNodes.erase(it);
            return true;
        }
    }
    return false;
}
