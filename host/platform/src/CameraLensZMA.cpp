#include <cstdio>
#include <sstream>

#include "CameraLensZMAAlgorithm.h"
#include "KLFile.h"

bool ZMAParamFileToArray::setFilePath(const std::string &p_strPath) {
    m_strPath = p_strPath;
    return KLFile::isExist(p_strPath.c_str());
}

bool ZMAParamFileToArray::get(std::vector<ZMAParam> &p_rows) {
    KLFile file;
    if (!file.open(m_strPath.c_str(), KLFile::ReadMode)) return false;
    int64_t nLength = file.getLength();
    constexpr int64_t kMostBytes = int64_t{1} << 20; // the largest table read, 1 MiB
    if (nLength <= 0 || nLength > kMostBytes) return false;
    std::string strText(static_cast<size_t>(nLength), '\0');
    if (file.read(&strText[0], static_cast<int>(nLength)) != static_cast<int>(nLength))
        return false;
    std::istringstream lines(strText);
    std::string strLine;
    p_rows.clear();
    while (std::getline(lines, strLine)) {
        ZMAParam row;
        if (std::sscanf(strLine.c_str(), "%d %d %d", &row.zoom, &row.focusNear, &row.focusFar) == 3)
            p_rows.push_back(row);
    }
    return !p_rows.empty();
}
