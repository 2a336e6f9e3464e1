// Three-plane image helpers. One heap block holds the Y, U and V planes.
#include <cstdlib>
#include <cstring>

#include "vxa_cpc2.h"

namespace {

// Bytes of one chroma plane, 0 for formats without planes here.
size_t chromaBytes(const IMAGE3_S &img) {
    const size_t luma = static_cast<size_t>(img.s32W) * img.s32H;
    // A 640x480 image has 307200 luma bytes; each chroma plane takes 153600 in 422 and 76800 in
    // 420.
    if (img.enFormat == IMAGE_FORMAT_VXA_YUV422) return luma / 2;
    if (img.enFormat == IMAGE_FORMAT_VXA_YUV420) return luma / 4;
    return 0;
}

bool hasPlanes(const IMAGE3_S &img) {
    return img.enFormat == IMAGE_FORMAT_VXA_YUV422 || img.enFormat == IMAGE_FORMAT_VXA_YUV420;
}

} // namespace

extern "C" {

void VXA_Image3Create(IMAGE3_S *pstImg, VXA_S32 s32W, VXA_S32 s32H, IMAGE_FORMAT_E enFormat,
                      void *) {
    pstImg->s32W = s32W;
    pstImg->s32H = s32H;
    pstImg->enFormat = enFormat;
    // Cleared before the early returns: null planes are the only sign of a failed allocation or a
    // format without planes.
    pstImg->pu8D1 = pstImg->pu8D2 = pstImg->pu8D3 = nullptr;
    if (!hasPlanes(*pstImg)) return;
    const size_t luma = static_cast<size_t>(s32W) * s32H;
    const size_t chroma = chromaBytes(*pstImg);
    auto *block = static_cast<VXA_U8 *>(calloc(luma + 2 * chroma, 1));
    if (!block) return;
    // The first plane's pointer owns the whole zeroed block; the other two point into it and must
    // not be freed.
    pstImg->pu8D1 = block;
    pstImg->pu8D2 = block + luma;
    pstImg->pu8D3 = block + luma + chroma;
}

void VXA_Image3Destroy(IMAGE3_S *pstImg, void *) {
    if (hasPlanes(*pstImg)) free(pstImg->pu8D1);
    // With the pointers cleared, a second call frees nothing.
    memset(pstImg, 0, sizeof *pstImg);
}

// Copies pixels only. The destination needs its own planes already, at least as large as the
// source's, since the sizes come from the source and the destination's header is left alone.
void VXA_Image3Clone(IMAGE3_S *pstSrc, IMAGE3_S *pstDst) {
    if (!hasPlanes(*pstSrc)) return;
    const size_t luma = static_cast<size_t>(pstSrc->s32W) * pstSrc->s32H;
    const size_t chroma = chromaBytes(*pstSrc);
    memcpy(pstDst->pu8D1, pstSrc->pu8D1, luma);
    memcpy(pstDst->pu8D2, pstSrc->pu8D2, chroma);
    memcpy(pstDst->pu8D3, pstSrc->pu8D3, chroma);
}

void VXA_Image3Clear(IMAGE3_S *pstImg) {
    if (!hasPlanes(*pstImg)) return;
    const size_t chroma = chromaBytes(*pstImg);
    memset(pstImg->pu8D1, 0, static_cast<size_t>(pstImg->s32W) * pstImg->s32H);
    memset(pstImg->pu8D2, 0, chroma);
    memset(pstImg->pu8D3, 0, chroma);
}

} // extern "C"
