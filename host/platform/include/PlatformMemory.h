#pragma once
#include <cstddef>

// Allocation that names its caller, and the platform's byte and text routines.
void *operator new(std::size_t p_nSize, const char *p_szFile, int p_nLine);
// Frees an allocation of the form above when its constructor throws.
void operator delete(void *p_pBlock, const char *p_szFile, int p_nLine) noexcept;

// Fills p_nCount bytes with p_nValue; answers p_pTarget.
void *memset1(void *p_pTarget, int p_nValue, std::size_t p_nCount);
// Counts the characters of a NUL-terminated text.
std::size_t strlen1(const char *p_szText);
// Copies p_nCount bytes as they stand (the caller orders them first); the
// ranges may overlap. Answers p_pTarget.
void *memcpy_back(void *p_pTarget, const void *p_pSource, std::size_t p_nCount);
