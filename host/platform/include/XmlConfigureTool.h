#pragma once
#include <map>
#include <string>
#include <vector>

#include "SafePointer.h"

// Properties are named texts; the int forms read and write decimal.
class XmlConfigureProperties {
public:
    bool setProperty(const std::string &p_strName, int p_nValue);
    bool setProperty(const std::string &p_strName, const std::string &p_strValue);
    // True when the property is present (and, for the int form, decimal).
    bool getProperty(const std::string &p_strName, int &p_nValue) const;
    bool getProperty(const std::string &p_strName, std::string &p_strValue) const;
    const std::vector<std::pair<std::string, std::string>> &getProperties() const {
        return m_vecProperties;
    }

private:
    std::vector<std::pair<std::string, std::string>> m_vecProperties; // file order
};

// An item of a node: a set of properties.
class XmlConfigureItem : public XmlConfigureProperties {
public:
    explicit XmlConfigureItem(int p_nOption = 1) : m_nOption(p_nOption) {}
    // The option given at construction; this platform gives it no meaning.
    int getOption() const { return m_nOption; }

private:
    int m_nOption;
};

// A named node with properties, items and child nodes, all in file order.
class XmlConfigureNode : public XmlConfigureProperties {
public:
    XmlConfigureNode(const std::string &p_strName, int p_nOption = 1)
        : m_strName(p_strName), m_nOption(p_nOption) {}
    std::string getNodeName() const { return m_strName; }
    int getOption() const { return m_nOption; }
    bool getItemList(std::vector<SafePointer<XmlConfigureItem>> &p_vecItems) const;
    bool addConfigItem(const SafePointer<XmlConfigureItem> &p_item);
    bool getChildNodeList(std::vector<SafePointer<XmlConfigureNode>> &p_vecNodes) const;
    bool addChildNode(const SafePointer<XmlConfigureNode> &p_node);

private:
    std::string m_strName;
    int m_nOption;
    std::vector<SafePointer<XmlConfigureItem>> m_vecItems;
    std::vector<SafePointer<XmlConfigureNode>> m_vecChildren;
};

// An XML configuration file: a root element holding nodes. Open modes:
// 1 reads an existing file, 2 opens an existing file to change it, 3 creates
// a new one. close writes the file in modes 2 and 3.
class XmlConfigureTool {
public:
    enum OpenMode { ReadMode = 1, ModifyMode = 2, CreateMode = 3 };

    XmlConfigureTool() = default;
    XmlConfigureTool(const XmlConfigureTool &) = delete;
    XmlConfigureTool &operator=(const XmlConfigureTool &) = delete;

    void setRootNodeName(const std::string &p_strName) { m_strRootName = p_strName; }
    // Nonzero on success.
    int open(const std::string &p_strPath, int p_nOption, int p_nMode);
    // Writes the file when it was opened to change or create it. Nonzero on success.
    int close();
    bool getConfigNode(const std::string &p_strName, SafePointer<XmlConfigureNode> &p_node) const;
    bool getAllConfigNodeList(std::vector<SafePointer<XmlConfigureNode>> &p_vecNodes) const;
    bool addConfigNode(const SafePointer<XmlConfigureNode> &p_node);
    bool removeConfigNode(const std::string &p_strName);

private:
    std::string m_strPath;
    std::string m_strRootName = "config";
    int m_nMode = 0;
    std::vector<SafePointer<XmlConfigureNode>> m_vecNodes;
};
