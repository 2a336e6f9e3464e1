// Marks pool bytes that no caller owns, so that the address sanitizer sees
// overruns inside a pool (to it the whole pool is one valid heap block).
// Without the sanitizer these do nothing.
#ifndef QCV_POOL_POISON_H
#define QCV_POOL_POISON_H

#include <cstddef>

#if defined(CAMSIDE_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace qcv {

inline void poison(const void *p, size_t n) {
#if defined(CAMSIDE_ASAN)
    if (p != nullptr && n != 0) ASAN_POISON_MEMORY_REGION(p, n);
#else
    (void)p;
    (void)n;
#endif
}

inline void unpoison(const void *p, size_t n) {
#if defined(CAMSIDE_ASAN)
    if (p != nullptr && n != 0) ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
    (void)p;
    (void)n;
#endif
}

} // namespace qcv

#endif
