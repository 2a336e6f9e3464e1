/*
 * Converts between text and int collections: "(id,value)" pairs to and from a map, and
 * comma-separated ids to a set. The parsers walk the text with one position that the helpers move
 * forward. They return 1 on success and 0 at the first malformed spot, and entries read before it
 * stay in the caller's container.
 */
#include "SensorParameterParser.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {
// Reads a signed decimal int at p_nPos (no blanks); false when there is none
// or it does not fit.
bool readInt(const std::string &p_strText, size_t &p_nPos, int &p_nValue) {
    size_t nStart = p_nPos;
    if (p_nPos < p_strText.size() && (p_strText[p_nPos] == '-' || p_strText[p_nPos] == '+'))
        ++p_nPos;
    size_t nDigits = p_nPos;
    while (p_nPos < p_strText.size() && p_strText[p_nPos] >= '0' && p_strText[p_nPos] <= '9')
        ++p_nPos;
    constexpr size_t kMostChars = 12; // a sign and more digits than an int holds
    // Twelve characters always fit a long long, so strtoll can't overflow and the range test below
    // can be relied on. Leading zeros count towards the limit too.
    if (p_nPos == nDigits || p_nPos - nStart > kMostChars) return false;
    long long llValue =
        std::strtoll(p_strText.substr(nStart, p_nPos - nStart).c_str(), nullptr, 10);
    if (llValue < INT_MIN || llValue > INT_MAX) return false;
    p_nValue = static_cast<int>(llValue);
    return true;
}

bool expect(const std::string &p_strText, size_t &p_nPos, char p_cWanted) {
    if (p_nPos >= p_strText.size() || p_strText[p_nPos] != p_cWanted) return false;
    ++p_nPos;
    return true;
}

void skipBlanks(const std::string &p_strText, size_t &p_nPos) {
    while (p_nPos < p_strText.size() && (p_strText[p_nPos] == ' ' || p_strText[p_nPos] == '\t'))
        ++p_nPos;
}
} // namespace

int SensorParameterParser::parseSensorParameter(const std::string &p_strText,
                                                std::map<int, int> &p_mapValues) {
    size_t nPos = 0;
    while (nPos < p_strText.size()) {
        int nId = 0, nValue = 0;
        // Blanks are not skipped here: "(1,20)(3,-4)" gives 20 for id 1 and -4 for id 3, while
        // "(1, 20)" fails. Empty text never gets here and succeeds with nothing added.
        if (!expect(p_strText, nPos, '(') || !readInt(p_strText, nPos, nId) ||
            !expect(p_strText, nPos, ',') || !readInt(p_strText, nPos, nValue) ||
            !expect(p_strText, nPos, ')'))
            return 0;
        p_mapValues[nId] = nValue;
    }
    return 1;
}

std::string SensorParameterParser::createSensorParameterString(
    const std::map<int, int> &p_mapValues) {
    std::string strText;
    // The longest pair, "(-2147483648,-2147483648)", takes 25 characters and the end mark, so it
    // fits.
    char szPair[32];
    for (const auto &pair : p_mapValues) {
        std::snprintf(szPair, sizeof szPair, "(%d,%d)", pair.first, pair.second);
        strText += szPair;
    }
    return strText;
}

int SensorParameterParser::parseParameterIdList(const std::string &p_strText,
                                                std::set<int> &p_setIds) {
    size_t nPos = 0;
    skipBlanks(p_strText, nPos);
    if (nPos == p_strText.size()) return 1;
    for (;;) {
        int nId = 0;
        skipBlanks(p_strText, nPos);
        // An id must follow each comma, so "1, 2" gives both ids but "1," fails.
        if (!readInt(p_strText, nPos, nId)) return 0;
        p_setIds.insert(nId);
        skipBlanks(p_strText, nPos);
        if (nPos == p_strText.size()) return 1;
        if (!expect(p_strText, nPos, ',')) return 0;
    }
}
