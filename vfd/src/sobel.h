// The 3x3 Sobel derivatives shared by the edge map and the exported helper.
#ifndef VFD_SOBEL_H
#define VFD_SOBEL_H

#include <cstdint>

namespace vfd {

// Derivatives at the pixel p of an image with the given row stride.
inline int32_t sobelX(const uint8_t *p, int stride) {
    const uint8_t *above = p - stride;
    const uint8_t *below = p + stride;
    return (above[1] + 2 * p[1] + below[1]) - (above[-1] + 2 * p[-1] + below[-1]);
}

inline int32_t sobelY(const uint8_t *p, int stride) {
    const uint8_t *above = p - stride;
    const uint8_t *below = p + stride;
    return (below[-1] + 2 * below[0] + below[1]) - (above[-1] + 2 * above[0] + above[1]);
}

} // namespace vfd

#endif
