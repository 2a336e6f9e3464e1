// Fuzzes the detector's configuration: any parameter record, on a frame size
// taken from the input, then a few frames in the mode it selects.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vxa_vfd.h"

namespace {

constexpr size_t kSizeBytes = 2;

// Frames of 1 to 96 pixels a side keep each input quick.
int sideFrom(uint8_t byte) { return 1 + byte % 96; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < kSizeBytes + sizeof(VXA_VFD_PARA_S)) {
        return 0;
    }
    const int width = sideFrom(data[0]);
    const int height = sideFrom(data[1]);
    VXA_VFD_PARA_S para;
    std::memcpy(&para, data + kSizeBytes, sizeof para);
    const uint8_t *rest = data + kSizeBytes + sizeof para;
    const size_t restSize = size - kSizeBytes - sizeof para;

    VXA_HANDLE h = VXA_VFD_Create(width, height);
    if (h == nullptr) {
        return 0;
    }
    if (VXA_VFD_ConfigParameter(h, &para) == 0) {
        // The frame's pixels repeat what is left of the input.
        const size_t pixels = static_cast<size_t>(width) * height;
        std::vector<uint8_t> frame(pixels + 2 * (pixels / 2), 0);
        for (size_t i = 0; i < frame.size() && restSize > 0; ++i) {
            frame[i] = rest[i % restSize];
        }
        IMAGE3_S image;
        std::memset(&image, 0, sizeof image);
        image.s32W = width;
        image.s32H = height;
        image.pu8D1 = frame.data();
        image.pu8D2 = frame.data() + pixels;
        image.pu8D3 = frame.data() + pixels + pixels / 2;
        image.enFormat =
            (para.u32Reserved3 & 1) != 0 ? IMAGE_FORMAT_VXA_YUV422 : IMAGE_FORMAT_VXA_YUV420;
        VFD_RESULT_S result;
        for (int n = 0; n < 3; ++n) {
            VXA_VFD_Process(h, &image);
            VXA_VFD_GetResult(h, &result);
            frame[static_cast<size_t>(n) % pixels] ^= 0xFF;
        }
    }
    VXA_VFD_Release(&h);
    return 0;
}
