// Where the picture moves: thresholded frame difference and its integral.
#include "vxa_cpc2_utils.h"

extern "C" {

void vxaCurPreDiff(const VXA_U8 *pu8Cur, const VXA_U8 *pu8Pre, VXA_S32 s32W, VXA_S32 s32H,
                   VXA_S32 s32Thr, VXA_U8 *pu8Dst) {
    const VXA_S32 count = s32W * s32H;
    for (VXA_S32 i = 0; i < count; ++i) {
        const VXA_S32 d = static_cast<VXA_S32>(pu8Cur[i]) - pu8Pre[i];
        pu8Dst[i] = (d > s32Thr || d < -s32Thr) ? 255 : 0;
    }
}

void vxaIntergralImg(const VXA_U8 *pu8Src, VXA_S32 s32W, VXA_S32 s32H, VXA_U32 *pu32DstImg) {
    if (s32H <= 0) return;
    VXA_U32 rowSum = 0;
    for (VXA_S32 x = 0; x < s32W; ++x) pu32DstImg[x] = rowSum += pu8Src[x];
    for (VXA_S32 y = 1; y < s32H; ++y) {
        const VXA_U8 *src = pu8Src + y * s32W;
        VXA_U32 *dst = pu32DstImg + y * s32W;
        const VXA_U32 *above = dst - s32W;
        rowSum = 0;
        for (VXA_S32 x = 0; x < s32W; ++x) {
            rowSum += src[x];
            dst[x] = above[x] + rowSum;
        }
    }
}

} // extern "C"
