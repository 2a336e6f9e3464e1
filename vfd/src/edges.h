// The edge map of a frame: smoothing, gradients, thinning and hysteresis.
#ifndef VFD_EDGES_H
#define VFD_EDGES_H

#include "records.h"

namespace vfd {

// Edge map of the Y plane m_pIn into m_pOut (W x H): 255 on edges, 1 on weak
// edge pixels that no strong one reaches, 0 elsewhere.
void VXA_VFD_Canny(const uint8_t *m_pIn, uint8_t *m_pOut, VFD_ALGO_PARA_S *m_hPara);

// 5x5 smoothing (weights summing to 273, result truncated) of the pixels at
// least 2 from every border; the border pixels are copied unchanged.
// columnSums is scratch for 3 * width values.
void VXA_VFD_mSmooth(const uint8_t *SrcImageData, uint8_t *DstImageData, int width, int height,
                     uint32_t *columnSums);

// Edge map of an already smoothed image with the two magnitude thresholds.
void VXA_VFD_PCanny(const uint8_t *pSrc, uint32_t u32ThreshLow, uint32_t u32ThreshHigh,
                    VXA_CANNY_S *hCanny, uint8_t *pDst);

// n / 273 for every n up to 273 * 255, by a multiply and a shift.
inline uint32_t divideByKernelSum(uint32_t n) {
    return static_cast<uint32_t>((uint64_t{n} * 122911u) >> 25);
}

} // namespace vfd

#endif
