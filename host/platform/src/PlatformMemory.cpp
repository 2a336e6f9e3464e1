#include "PlatformMemory.h"

#include <cstring>
#include <new>

void* operator new(std::size_t p_nSize, const char*, int) { return ::operator new(p_nSize); }

void operator delete(void* p_pMemory, const char*, int) noexcept { ::operator delete(p_pMemory); }

void* memset1(void* p_pDestination, int p_nValue, std::size_t p_nCount) {
    return std::memset(p_pDestination, p_nValue, p_nCount);
}

std::size_t strlen1(const char* p_szText) { return std::strlen(p_szText); }

void* memcpy_back(void* p_pDestination, const void* p_pSource, std::size_t p_nCount) {
    return std::memcpy(p_pDestination, p_pSource, p_nCount);
}
