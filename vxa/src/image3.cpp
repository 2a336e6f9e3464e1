// Three-plane image helpers. The face detector and the people counter each
// export a copy of this file, so that whichever of the two libraries a host
// loads first serves both with the same behaviour.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "vxa_common.h"

namespace {

// Bytes of the Y plane and of each chroma plane.
struct PlaneSizes {
    size_t luma = 0, chroma = 0;
};

// False for a format without planes here.
bool planeSizes(VXA_S32 w, VXA_S32 h, IMAGE_FORMAT_E format, PlaneSizes &sizes) {
    sizes.luma = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (format == IMAGE_FORMAT_VXA_YUV422) {
        sizes.chroma = sizes.luma / 2;
        return true;
    }
    if (format == IMAGE_FORMAT_VXA_YUV420) {
        sizes.chroma = sizes.luma / 4;
        return true;
    }
    return false;
}

bool hasPlanes(const IMAGE3_S &image, PlaneSizes &sizes) {
    return image.s32W > 0 && image.s32H > 0 && image.pu8D1 != nullptr &&
           planeSizes(image.s32W, image.s32H, image.enFormat, sizes);
}

// Frames whose planes would not fit in a 32-bit address space are refused.
constexpr uint64_t kMaxImageBytes = UINT64_C(1) << 31;

} // namespace

extern "C" {

VXA_S32 VXA_Image3Create(IMAGE3_S *pstImg, VXA_S32 s32W, VXA_S32 s32H, IMAGE_FORMAT_E enFormat,
                         void *) {
    if (pstImg == nullptr || s32W <= 0 || s32H <= 0 ||
        2 * uint64_t{static_cast<uint32_t>(s32W)} * static_cast<uint32_t>(s32H) > kMaxImageBytes) {
        return -1;
    }
    PlaneSizes sizes;
    VXA_U8 *block = nullptr;
    if (planeSizes(s32W, s32H, enFormat, sizes)) {
        block = static_cast<VXA_U8 *>(std::calloc(sizes.luma + 2 * sizes.chroma, 1));
        if (block == nullptr) return -1;
    }
    pstImg->s32W = s32W;
    pstImg->s32H = s32H;
    pstImg->enFormat = enFormat;
    pstImg->pu8D1 = block;
    pstImg->pu8D2 = block != nullptr ? block + sizes.luma : nullptr;
    pstImg->pu8D3 = block != nullptr ? block + sizes.luma + sizes.chroma : nullptr;
    return 0;
}

VXA_S32 VXA_Image3Destroy(IMAGE3_S *pstImg, void *) {
    if (pstImg == nullptr) return -1;
    if (pstImg->enFormat == IMAGE_FORMAT_VXA_YUV422 ||
        pstImg->enFormat == IMAGE_FORMAT_VXA_YUV420) {
        std::free(pstImg->pu8D1);
    }
    std::memset(pstImg, 0, sizeof *pstImg);
    return 0;
}

VXA_S32 VXA_Image3Clone(IMAGE3_S *pstSrc, IMAGE3_S *pstDst) {
    if (pstSrc == nullptr || pstDst == nullptr) return -1;
    PlaneSizes sizes;
    if (hasPlanes(*pstSrc, sizes) && pstDst->pu8D1 != nullptr) {
        std::memcpy(pstDst->pu8D1, pstSrc->pu8D1, sizes.luma);
        std::memcpy(pstDst->pu8D2, pstSrc->pu8D2, sizes.chroma);
        std::memcpy(pstDst->pu8D3, pstSrc->pu8D3, sizes.chroma);
    }
    return 0;
}

VXA_S32 VXA_Image3Clear(IMAGE3_S *pstImg) {
    if (pstImg == nullptr) return -1;
    PlaneSizes sizes;
    if (hasPlanes(*pstImg, sizes)) {
        std::memset(pstImg->pu8D1, 0, sizes.luma);
        std::memset(pstImg->pu8D2, 0, sizes.chroma);
        std::memset(pstImg->pu8D3, 0, sizes.chroma);
    }
    return 0;
}

} // extern "C"
