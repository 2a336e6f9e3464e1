#pragma once
#include <mutex>

// The platform mutex. Not recursive: no caller takes a mutex it holds. File
// and line only name the caller.
class KLMutex {
public:
    KLMutex() = default;
    KLMutex(const KLMutex &) = delete;
    KLMutex &operator=(const KLMutex &) = delete;
    void Lock(const char *p_szFile, int p_nLine);
    void Unlock(const char *p_szFile, int p_nLine);

private:
    std::mutex m_mutex;
};
