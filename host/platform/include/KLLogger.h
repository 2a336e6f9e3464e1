#pragma once
#include <mutex>
#include <string>

// A rotating log file: once it grows past the size in bytes it is moved
// aside, keeping at most the given count of files. Accepts lines from any thread.
class KLLogger {
public:
    KLLogger() = default;
    // Nonzero on success.
    int init(const char *p_szPath, unsigned int p_nSize, unsigned int p_nCount);
    // Appends "tag: text" as one line. Nonzero on success; 0 before init.
    int writeLog(const char *p_szTag, const char *p_szText);
    // The same on a log named by its path, without an object.
    static int writeLog(const char *p_szPath, const char *p_szTag, const char *p_szText,
                        unsigned int p_nSize, unsigned int p_nCount);

private:
    std::mutex m_mutex;
    std::string m_strPath;
    unsigned int m_nSize = 0;
    unsigned int m_nCount = 0;
};
