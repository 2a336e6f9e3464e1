#include "PlatformMemory.h"

#include <cstring>
#include <new>

// The caller's file and line only identify it; the block is a plain one, so
// the plain delete frees it.
void *operator new(std::size_t p_nSize, const char *, int) { return ::operator new(p_nSize); }

void operator delete(void *p_pBlock, const char *, int) noexcept { ::operator delete(p_pBlock); }

void *memset1(void *p_pTarget, int p_nValue, std::size_t p_nCount) {
    return std::memset(p_pTarget, p_nValue, p_nCount);
}

std::size_t strlen1(const char *p_szText) { return std::strlen(p_szText); }

void *memcpy_back(void *p_pTarget, const void *p_pSource, std::size_t p_nCount) {
    return std::memmove(p_pTarget, p_pSource, p_nCount);
}
