/* Export, linkage and layout-check macros shared by every qcvcore header. */
#ifndef QCV_BASE_H
#define QCV_BASE_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define QCV_API __attribute__((visibility("default")))
#else
#define QCV_API
#endif

#ifdef __cplusplus
#define QCV_EXTERN_C_BEGIN extern "C" {
#define QCV_EXTERN_C_END }
#else
#define QCV_EXTERN_C_BEGIN
#define QCV_EXTERN_C_END
#endif

/* Compile-time layout checks; C99 compilers skip them, C11 and C++ check. */
#if defined(__cplusplus)
#define QCV_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define QCV_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#else
#define QCV_STATIC_ASSERT(cond, msg)
#endif

/* True on the 32-bit target, where layouts that hold pointers are fixed. */
#if UINTPTR_MAX == 0xFFFFFFFFu
#define QCV_POINTERS_32 1
#else
#define QCV_POINTERS_32 0
#endif

/* Version word of the library: major in bits 12-15, minor 7-11, patch 0-6. */
#define QCVCORE_VERSION 0x1000u

#endif
