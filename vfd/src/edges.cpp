#include "edges.h"

#include <cstdlib>
#include <cstring>

#include "sobel.h"

namespace vfd {

namespace {

constexpr uint8_t kStrongEdge = 255;
constexpr uint8_t kWeakEdge = 1;
// Gradient magnitudes (|dx| + |dy| of the smoothed frame): every local
// maximum above kLowMagnitude is an edge pixel, strong above kHighMagnitude.
constexpr uint32_t kLowMagnitude = 0;
constexpr uint32_t kHighMagnitude = 50;

// The 5x5 kernel 1 4 7 4 1 / 4 16 26 16 4 / 7 26 41 26 7 / ... is symmetric,
// so each column's rows at equal distance from the centre are added first
// (c0 the centre row, c1 the rows 1 away, c2 the rows 2 away) and weighted
// for the column's distance from the centre: centre column 41 26 7, columns
// 1 away 26 16 4, columns 2 away 7 4 1.
struct ColumnWeights {
    uint32_t *centre, *near, *far;
};

void weighColumns(const uint8_t *p, int width, const ColumnWeights &columns) {
    const uint8_t *n1 = p - width, *s1 = p + width;
    const uint8_t *n2 = p - 2 * width, *s2 = p + 2 * width;
    for (int x = 0; x < width; ++x) {
        const uint32_t c0 = p[x];
        const uint32_t c1 = n1[x] + s1[x];
        const uint32_t c2 = n2[x] + s2[x];
        columns.centre[x] = 41 * c0 + 26 * c1 + 7 * c2;
        columns.near[x] = 26 * c0 + 16 * c1 + 4 * c2;
        columns.far[x] = 7 * c0 + 4 * c1 + c2;
    }
}

void copyBorder(const uint8_t *src, uint8_t *dst, int width, int height) {
    const size_t twoRows = 2 * static_cast<size_t>(width);
    std::memcpy(dst, src, twoRows);
    std::memcpy(dst + (height - 2) * static_cast<size_t>(width),
                src + (height - 2) * static_cast<size_t>(width), twoRows);
    for (int y = 2; y < height - 2; ++y) {
        const size_t row = static_cast<size_t>(y) * width;
        std::memcpy(dst + row, src + row, 2);
        std::memcpy(dst + row + width - 2, src + row + width - 2, 2);
    }
}

// Gradients and magnitudes of the interior pixels; border cells stay 0.
void gradients(const uint8_t *src, VXA_CANNY_S &c) {
    const int w = static_cast<int>(c.u32Width);
    const int h = static_cast<int>(c.u32Height);
    for (int y = 1; y < h - 1; ++y) {
        const size_t row = static_cast<size_t>(y) * w;
        for (int x = 1; x < w - 1; ++x) {
            const int32_t gx = sobelX(src + row + x, w);
            const int32_t gy = sobelY(src + row + x, w);
            c.dx[row + x] = gx;
            c.dy[row + x] = gy;
            c.mag[row + x] = static_cast<uint32_t>(std::abs(gx) + std::abs(gy));
        }
    }
}

// The offset of the neighbour across the edge: along the gradient's
// direction, quantised to vertical, one of the diagonals or horizontal
// (tan 22.5 ~ 53/128, tan 67.5 ~ 309/128).
int acrossEdge(int32_t gx, int32_t gy, int stride) {
    const int32_t X = std::abs(gx);
    const int32_t Y = std::abs(gy);
    if (X < ((Y * 53) >> 7)) {
        return stride;
    }
    if (X <= ((Y * 309) >> 7)) {
        return gx * gy > 0 ? stride + 1 : stride - 1;
    }
    return 1;
}

// Keeps the pixels whose magnitude exceeds both neighbours across the edge;
// those above high are strong and pushed on the stack. Returns the stack size.
size_t thin(const VXA_CANNY_S &c, uint32_t low, uint32_t high, uint8_t *dst) {
    const int w = static_cast<int>(c.u32Width);
    const int h = static_cast<int>(c.u32Height);
    size_t pushed = 0;
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const uint32_t m = c.mag[i];
            if (m <= low) {
                continue;
            }
            const int across = acrossEdge(c.dx[i], c.dy[i], w);
            if (m > c.mag[i + across] && m > c.mag[i - across]) {
                if (m > high) {
                    dst[i] = kStrongEdge;
                    c.flag_stack[pushed++] = static_cast<uint32_t>(i);
                } else {
                    dst[i] = kWeakEdge;
                }
            }
        }
    }
    return pushed;
}

// Weak pixels touching a strong one become strong, transitively. Only
// interior pixels are ever pushed, so the 8 neighbours are inside.
void spread(const VXA_CANNY_S &c, size_t pushed, uint8_t *dst) {
    const int w = static_cast<int>(c.u32Width);
    const int neighbours[8] = {-w - 1, -w, -w + 1, -1, 1, w - 1, w, w + 1};
    while (pushed > 0) {
        const uint32_t i = c.flag_stack[--pushed];
        for (int offset : neighbours) {
            const uint32_t n = static_cast<uint32_t>(static_cast<int32_t>(i) + offset);
            if (dst[n] == kWeakEdge) {
                dst[n] = kStrongEdge;
                c.flag_stack[pushed++] = n;
            }
        }
    }
}

} // namespace

void VXA_VFD_mSmooth(const uint8_t *SrcImageData, uint8_t *DstImageData, int width, int height,
                     uint32_t *columnSums) {
    if (height <= 4 || width < 5) {
        std::memcpy(DstImageData, SrcImageData, static_cast<size_t>(width) * height);
        return;
    }
    copyBorder(SrcImageData, DstImageData, width, height);
    const ColumnWeights columns = {columnSums, columnSums + width, columnSums + 2 * width};
    for (int y = 2; y < height - 2; ++y) {
        const size_t row = static_cast<size_t>(y) * width;
        weighColumns(SrcImageData + row, width, columns);
        for (int x = 2; x < width - 2; ++x) {
            const uint32_t sum = columns.centre[x] + columns.near[x - 1] + columns.near[x + 1] +
                                 columns.far[x - 2] + columns.far[x + 2];
            DstImageData[row + x] = static_cast<uint8_t>(divideByKernelSum(sum));
        }
    }
}

void VXA_VFD_PCanny(const uint8_t *pSrc, uint32_t u32ThreshLow, uint32_t u32ThreshHigh,
                    VXA_CANNY_S *hCanny, uint8_t *pDst) {
    std::memset(pDst, 0, static_cast<size_t>(hCanny->u32Width) * hCanny->u32Height);
    if (hCanny->u32Width < 3 || hCanny->u32Height < 3) {
        return;
    }
    gradients(pSrc, *hCanny);
    spread(*hCanny, thin(*hCanny, u32ThreshLow, u32ThreshHigh, pDst), pDst);
}

void VXA_VFD_Canny(const uint8_t *m_pIn, uint8_t *m_pOut, VFD_ALGO_PARA_S *m_hPara) {
    VXA_CANNY_S *canny = m_hPara->hCanny;
    VXA_VFD_mSmooth(m_pIn, canny->smooth, m_hPara->maxWidth, m_hPara->maxHeight, canny->columnSums);
    VXA_VFD_PCanny(canny->smooth, kLowMagnitude, kHighMagnitude, canny, m_pOut);
}

} // namespace vfd
