/*
 * Appends "tag: text" lines to a log file and rotates it by size. Both writeLog forms end in
 * appendLine: one uses the path and limits kept by init, the other takes them with the call. The
 * file is opened and closed for each line, so none stays open between calls.
 */
#include "KLLogger.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "standin/FileRoot.h"

namespace {
// Moves a full log aside as path.1, path.2, ... keeping p_nCount files in all.
void rotate(const std::string &p_strPath, unsigned int p_nCount) {
    if (p_nCount <= 1) {
        std::remove(p_strPath.c_str());
        return;
    }
    // Runs from the highest number down, so that no file is overwritten before it has moved. With
    // 3 files, path.1 becomes path.2 and then path becomes path.1; the old path.2 is lost.
    for (unsigned int i = p_nCount - 1; i >= 1; --i) {
        std::string strFrom = i == 1 ? p_strPath : p_strPath + "." + std::to_string(i - 1);
        std::rename(strFrom.c_str(), (p_strPath + "." + std::to_string(i)).c_str());
    }
}

int appendLine(const std::string &p_strPath, const char *p_szTag, const char *p_szText,
               unsigned int p_nSize, unsigned int p_nCount) {
    std::string strPath = standin::mapPath(p_strPath);
    struct stat status;
    // The size is tested before the line is added, so a file may pass p_nSize by its last line. A
    // size of 0 turns rotation off.
    if (p_nSize > 0 && stat(strPath.c_str(), &status) == 0 &&
        static_cast<unsigned long long>(status.st_size) >= p_nSize)
        rotate(strPath, p_nCount);
    standin::makeParentFolders(strPath);
    FILE *pFile = std::fopen(strPath.c_str(), "a");
    if (pFile == nullptr) return 0;
    std::fprintf(pFile, "%s: %s\n", p_szTag ? p_szTag : "", p_szText ? p_szText : "");
    std::fclose(pFile);
    return 1;
}
} // namespace

int KLLogger::init(const char *p_szPath, unsigned int p_nSize, unsigned int p_nCount) {
    if (p_szPath == nullptr) return 0;
    std::lock_guard<std::mutex> guard(m_mutex);
    m_strPath = p_szPath;
    m_nSize = p_nSize;
    m_nCount = p_nCount;
    return 1;
}

int KLLogger::writeLog(const char *p_szTag, const char *p_szText) {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_strPath.empty()) return 0;
    return appendLine(m_strPath, p_szTag, p_szText, m_nSize, m_nCount);
}

int KLLogger::writeLog(const char *p_szPath, const char *p_szTag, const char *p_szText,
                       unsigned int p_nSize, unsigned int p_nCount) {
    if (p_szPath == nullptr) return 0;
    static std::mutex s_mutex;
    std::lock_guard<std::mutex> guard(s_mutex);
    return appendLine(p_szPath, p_szTag, p_szText, p_nSize, p_nCount);
}
