/*
 * Passes Lock and Unlock to m_mutex and ignores the arguments.
 */
#include "KLMutex.h"

void KLMutex::Lock(const char *, int) { m_mutex.lock(); }

void KLMutex::Unlock(const char *, int) { m_mutex.unlock(); }
