/*
 * Builds integral images row by row, adding the running total of the current row to the cell
 * above. Pixels 1 2 over 3 4 give the rows 0 1 3 and 0 4 10 below the top border. Source rows are
 * taken as packed, width bytes apart.
 */
#include "integral.h"

namespace vfd {

namespace {

template <bool kSquares>
void integrate(const GRAY_IMAGE_S &src, SAT_BUFF_S &dst) {
    const int width = src.s32W;
    const int stride = width + 1;
    for (int r = 0; r < src.s32H; ++r) {
        const uint8_t *pixel = src.pu8Data + static_cast<size_t>(r) * width;
        // For r = 0 this is the top border row, which is read but not written here, so it must
        // already be zero.
        const uint32_t *above = dst.u32Sum + static_cast<size_t>(r) * stride;
        uint32_t *sum = dst.u32Sum + static_cast<size_t>(r + 1) * stride;
        const uint64_t *aboveSq =
            kSquares ? dst.u32SqSum + static_cast<size_t>(r) * stride : nullptr;
        uint64_t *sumSq = kSquares ? dst.u32SqSum + static_cast<size_t>(r + 1) * stride : nullptr;
        uint32_t row = 0;
        uint64_t rowSq = 0;
        sum[0] = 0;
        if (kSquares) {
            sumSq[0] = 0;
        }
        for (int c = 0; c < width; ++c) {
            const uint32_t p = pixel[c];
            row += p;
            sum[c + 1] = above[c + 1] + row;
            if (kSquares) {
                rowSq += p * p;
                sumSq[c + 1] = aboveSq[c + 1] + rowSq;
            }
        }
    }
}

} // namespace

void VXA_VFD_Integral(const GRAY_IMAGE_S *m_pSrc, SAT_BUFF_S *m_sDst, VXA_BOOL store_sq) {
    // Without a square buffer the request for squares is ignored and only the pixel sums are
    // filled.
    if (store_sq != VXA_FALSE && m_sDst->u32SqSum != nullptr) {
        integrate<true>(*m_pSrc, *m_sDst);
    } else {
        integrate<false>(*m_pSrc, *m_sDst);
    }
}

} // namespace vfd
