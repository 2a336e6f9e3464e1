// Byte counts of image buffers and their allocation from a manager.
#ifndef QCV_POOL_BYTES_H
#define QCV_POOL_BYTES_H

#include <algorithm>
#include <cstdint>

#include "qcv_memory.h"

namespace qcv {

// width * height elements of elem bytes; -1 when a size is negative or the
// product leaves the 32-bit range the manager takes.
inline int64_t buffer_bytes(int64_t width, int64_t height, int64_t elem) {
    if (width < 0 || height < 0) return -1;
    const int64_t n = width * height * elem;
    return n > INT32_MAX ? -1 : n;
}

// A zero-filled block of n bytes (a negative n fails as the manager reports).
inline void *take(int64_t n, MM_MANAGER *mgr) {
    return QCV_malloc(n < 0 ? -1 : static_cast<int32_t>(n), mgr);
}

// Bytes of a buffer that the record describes: never negative.
inline size_t held(int64_t n) { return n < 0 ? 0 : static_cast<size_t>(n); }

inline size_t smaller(int64_t a, int64_t b) { return std::min(held(a), held(b)); }

} // namespace qcv

#endif
