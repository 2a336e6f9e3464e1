// Zeroing of the large work images that a stage clears every frame.
//
// The C library's byte-set on the ARM926 stores 32 bytes per nine
// instructions; these store 64 bytes per eleven, as doubleword stores from
// an eight-byte boundary, and on the ARM926 192 bytes per six, as stores of
// twelve registers. The result is the same as that of memset.
#ifndef BGFG_OPS_ZERO_FILL_H
#define BGFG_OPS_ZERO_FILL_H

#include <cstddef>

#include "qcvcore.h"

namespace bgfg {

// Zeroes n bytes from p, at any alignment.
void zero_bytes(void *p, size_t n);

// Zeroes every pixel, as GRAYIMAGE_clear and GRAYIMAGE2_clear do; an image
// without data or with no pixels is left alone.
void zero_image(GRAYIMAGE *img);
void zero_image(GRAYIMAGE2 *img);

} // namespace bgfg

#endif
