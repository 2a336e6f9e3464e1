// Integer quicksort and square root.
#include "qcv_buffer.h"

namespace qcv {
namespace {

// Partitions a[first..last] around a[first] by the hole method and returns
// the pivot's final index.
int32_t partition(int32_t *a, int32_t first, int32_t last) {
    const int32_t pivot = a[first];
    int32_t lo = first, hi = last;
    while (lo < hi) {
        while (lo < hi && a[hi] >= pivot) --hi;
        a[lo] = a[hi];
        while (lo < hi && a[lo] <= pivot) ++lo;
        a[hi] = a[lo];
    }
    a[lo] = pivot;
    return lo;
}

// Recursing into the smaller side bounds the depth by log2 of the count.
void quicksort(int32_t *a, int32_t first, int32_t last) {
    while (first < last) {
        const int32_t m = partition(a, first, last);
        if (m - first < last - m) {
            quicksort(a, first, m - 1);
            first = m + 1;
        } else {
            quicksort(a, m + 1, last);
            last = m - 1;
        }
    }
}

} // namespace
} // namespace qcv

extern "C" {

QCV_API void QCV_quicksort(int32_t *a, int32_t first, int32_t last) {
    if (a != nullptr) qcv::quicksort(a, first, last);
}

QCV_API uint32_t sqrt_int(uint32_t n) {
    // Digit by digit, two bits of n per step from the top.
    uint32_t rest = n, root = 0, bit = 1u << 30;
    for (int step = 0; step < 16; ++step) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

} // extern "C"
