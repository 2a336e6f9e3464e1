/*
 * Splits "key=value" entries, parted by semicolons or line breaks, into m_mapValues, where
 * getValue looks them up. A parse starts from an empty map; a malformed entry stops it and leaves
 * the entries before it stored.
 */
#include "ModuleParameterParser.h"

namespace {
std::string trimmed(const std::string &p_strText) {
    const char *kBlanks = " \t\r";
    size_t nFirst = p_strText.find_first_not_of(kBlanks);
    if (nFirst == std::string::npos) return "";
    return p_strText.substr(nFirst, p_strText.find_last_not_of(kBlanks) - nFirst + 1);
}
} // namespace

bool ModuleParameterParser::parse(const std::string &p_strText) {
    m_mapValues.clear();
    size_t nStart = 0;
    while (nStart <= p_strText.size()) {
        size_t nEnd = p_strText.find_first_of(";\n", nStart);
        if (nEnd == std::string::npos) nEnd = p_strText.size();
        std::string strEntry = trimmed(p_strText.substr(nStart, nEnd - nStart));
        // Steps over the separator. After the last entry this is size + 1, which ends the loop.
        nStart = nEnd + 1;
        if (strEntry.empty()) continue;
        // Only the first '=' splits, so "a=b=c" stores "b=c" under "a". A repeated key keeps its
        // last value.
        size_t nEquals = strEntry.find('=');
        if (nEquals == std::string::npos) return false;
        std::string strKey = trimmed(strEntry.substr(0, nEquals));
        if (strKey.empty()) return false;
        m_mapValues[strKey] = trimmed(strEntry.substr(nEquals + 1));
    }
    return true;
}

bool ModuleParameterParser::getValue(const std::string &p_strKey, std::string &p_strValue) const {
    auto it = m_mapValues.find(p_strKey);
    if (it == m_mapValues.end()) return false;
    p_strValue = it->second;
    return true;
}
