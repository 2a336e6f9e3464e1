#pragma once
#include <cstddef>

// The platform's memory and string routines.

// Allocation that names its caller (source file and line) for the platform's
// accounting; freed with plain delete.
void* operator new(std::size_t p_nSize, const char* p_szFile, int p_nLine);
void operator delete(void* p_pMemory, const char* p_szFile, int p_nLine) noexcept;

// Fills p_nCount bytes with p_nValue.
void* memset1(void* p_pDestination, int p_nValue, std::size_t p_nCount);
// Characters of a NUL-terminated text before its terminator.
std::size_t strlen1(const char* p_szText);
// Copies p_nCount bytes; callers put them in host order first.
void* memcpy_back(void* p_pDestination, const void* p_pSource, std::size_t p_nCount);
