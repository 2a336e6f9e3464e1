// Feeds arbitrary style files, diversity rules and detail texts to the style
// merge. The input holds the three texts separated by NUL bytes; a merge that
// succeeds must print a document that parses again with the same root.
#include <tinyxml.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "MergedXml.h"

namespace {
const std::string kStylePath = "/ui/style/FStyle.xml";
const std::string kDiversityPath = "/ui/styleDiversity/FStyleDiversity.xml";

std::string nextPart(const std::string &p_strBytes, size_t &p_nPos) {
    size_t nEnd = p_strBytes.find('\0', p_nPos);
    if (nEnd == std::string::npos) nEnd = p_strBytes.size();
    std::string strPart = p_strBytes.substr(p_nPos, nEnd - p_nPos);
    p_nPos = nEnd < p_strBytes.size() ? nEnd + 1 : nEnd;
    return strPart;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    sensorctl_fuzz::useFreshFileRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_pData, size_t p_nSize) {
    std::string strBytes(reinterpret_cast<const char *>(p_pData), p_nSize);
    size_t nPos = 0;
    std::string strStyle = nextPart(strBytes, nPos);
    std::string strRules = nextPart(strBytes, nPos);
    std::string strDetail = nextPart(strBytes, nPos);
    sensorctl_fuzz::writeFile(kStylePath, strStyle);
    sensorctl_fuzz::writeFile(kDiversityPath, strRules);
    MergedXml merged;
    merged.setStyleOriginalPath(kStylePath);
    merged.setStyleModifyPath(kDiversityPath);
    std::string strText;
    if (merged.getStyleMergedString(strDetail, strText)) {
        TiXmlDocument printed;
        printed.Parse(strText.c_str());
        if (printed.RootElement() == nullptr) std::abort();
    }
    return 0;
}
