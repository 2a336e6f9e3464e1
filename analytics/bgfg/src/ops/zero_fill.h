// Zeroing of the large work images that a stage clears every frame, and
// the copy of each frame into the detector.
//
// The C library's byte-set on the ARM926 stores 32 bytes per nine
// instructions; these store 64 bytes per eleven, as doubleword stores from
// an eight-byte boundary, and on the ARM926 192 bytes per six, as stores of
// twelve registers. Its copy moves 32 bytes per five; on the ARM926
// copy_bytes moves 176 per ten where both ends lie alike to a word. The
// results are those of memset and memcpy.
#ifndef BGFG_OPS_ZERO_FILL_H
#define BGFG_OPS_ZERO_FILL_H

#include <cstddef>

#include "qcvcore.h"

namespace bgfg {

// Zeroes n bytes from p, at any alignment.
void zero_bytes(void *p, size_t n);

// Copies n bytes from from to to, which do not overlap, at any alignment.
void copy_bytes(void *to, const void *from, size_t n);

// Zeroes every pixel, as GRAYIMAGE_clear and GRAYIMAGE2_clear do; an image
// without data or with no pixels is left alone.
void zero_image(GRAYIMAGE *img);
void zero_image(GRAYIMAGE2 *img);

} // namespace bgfg

#endif
