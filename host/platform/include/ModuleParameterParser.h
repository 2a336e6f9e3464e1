#pragma once
#include <map>
#include <string>

// Looks up keys in a module detail or parameters text: "key=value" entries
// separated by ';' or line breaks; blanks around keys are ignored.
class ModuleParameterParser {
public:
    // False when an entry has no '=' or an empty key.
    bool parse(const std::string &p_strText);
    // False when the key is missing; else the value is stored.
    bool getValue(const std::string &p_strKey, std::string &p_strValue) const;

private:
    std::map<std::string, std::string> m_mapValues;
};
