#pragma once
#include "KLMutex.h"

// Holds a KLMutex locked for exactly its own lifetime, so a critical section
// is the guard's scope and is left on every way out.
class KLMutexManager {
public:
    KLMutexManager(KLMutex &p_mutex, const char *p_szFile, int p_nLine) : m_mutex(p_mutex) {
        m_mutex.Lock(p_szFile, p_nLine);
    }
    ~KLMutexManager() { m_mutex.Unlock(__FILE__, __LINE__); }
    KLMutexManager(const KLMutexManager &) = delete;
    KLMutexManager &operator=(const KLMutexManager &) = delete;

private:
    KLMutex &m_mutex;
};
