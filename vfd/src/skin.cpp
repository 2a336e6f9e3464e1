/*
 * Marks skin pixels in a frame-sized map by testing the U and V samples against a fixed range and
 * spreading each hit over the pixels its sample covers.
 */
#include "skin.h"

#include <cstring>

namespace vfd {

VXA_BOOL VXA_VFD_IsSkinColor(VXA_U8 u, VXA_U8 v) {
    return u >= 85 && u <= 135 && v > 132 && v <= 177 ? VXA_TRUE : VXA_FALSE;
}

void VXA_VFD_ColorSegmentation(GRAY_IMAGE_S *skin_img, const IMAGE3_S *src_frame) {
    const int width = skin_img->s32W;
    const int height = skin_img->s32H;
    // The loop writes only ones, so old hits must be cleared first; a frame without chroma planes
    // then yields an empty map.
    std::memset(skin_img->pu8Data, 0, static_cast<size_t>(width) * height);
    if (src_frame->pu8D2 == nullptr || src_frame->pu8D3 == nullptr) {
        return;
    }
    const int chromaWidth = width / 2;
    const bool fullRows = src_frame->enFormat == IMAGE_FORMAT_VXA_YUV422;
    const int rowsPerSample = fullRows ? 1 : 2;
    const int chromaRows = height / rowsPerSample;
    for (int j = 0; j < chromaRows; ++j) {
        const size_t chromaRow = static_cast<size_t>(j) * chromaWidth;
        const VXA_U8 *u = src_frame->pu8D2 + chromaRow;
        const VXA_U8 *v = src_frame->pu8D3 + chromaRow;
        for (int i = 0; i < chromaWidth; ++i) {
            if (VXA_VFD_IsSkinColor(u[i], v[i]) == VXA_FALSE) {
                continue;
            }
            // In 4:2:0 with width 320, sample j = 3, i = 5 starts at row 6, column 10, and sets
            // columns 10 and 11 of rows 6 and 7.
            uint8_t *pixel =
                skin_img->pu8Data + static_cast<size_t>(j) * rowsPerSample * width + 2 * i;
            for (int r = 0; r < rowsPerSample; ++r, pixel += width) {
                pixel[0] = pixel[1] = 1;
            }
        }
    }
}

} // namespace vfd
