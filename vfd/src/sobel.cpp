// The exported Sobel derivative.
#include <cstdio>
#include <cstring>

#include "sobel.h"
#include "vxa_vfd.h"

// Exactly one first-order derivative can be chosen, (1,0) or (0,1); this is checked before the
// pointers and sizes.
VXA_S32 VXA_VFD_sobel(const VXA_U8 *pSrc, VXA_S16 *pDst, VXA_S32 wd, VXA_S32 ht, VXA_S32 x_order,
                      VXA_S32 y_order) {
    const bool inX = x_order == 1 && y_order == 0;
    const bool inY = x_order == 0 && y_order == 1;
    if (!inX && !inY) {
        std::printf("error:VXA_VFD_sobel\n");
        return -1;
    }
    if (pSrc == nullptr || pDst == nullptr || wd <= 0 || ht <= 0) {
        return -1;
    }
    // The loops skip the outermost pixels, whose 3x3 neighbourhood would leave the image, so the
    // border keeps this zero.
    std::memset(pDst, 0, static_cast<size_t>(wd) * ht * sizeof(VXA_S16));
    for (int y = 1; y < ht - 1; ++y) {
        const size_t row = static_cast<size_t>(y) * wd;
        for (int x = 1; x < wd - 1; ++x) {
            const VXA_U8 *p = pSrc + row + x;
            // The result lies within 4 * 255 = 1020 either way, so it fits 16 bits.
            pDst[row + x] = static_cast<VXA_S16>(inX ? vfd::sobelX(p, wd) : vfd::sobelY(p, wd));
        }
    }
    return 0;
}
