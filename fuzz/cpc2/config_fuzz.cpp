// Parameter records of any content through configuration and the rule check,
// then a few frames: no crash, no overrun, and the result code says whether
// the record was taken.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "vxa_cpc2.h"

// The rule check explains every rejection on standard output; here that
// would only slow the search down.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    if (!freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    VXA_CPC2_PARA_S para;
    if (size < sizeof para + 2) return 0;
    memcpy(&para, data, sizeof para);
    // Frame sizes from 8 to 263 x 8 to 263 pixels.
    const int32_t w = 8 + data[sizeof para], h = 8 + data[sizeof para + 1];
    VXA_HANDLE handle = nullptr;
    if (VXA_CPC2_Create(w, h, &handle) != 0) return 0;
    const VXA_S32 taken = VXA_CPC2_Config(handle, &para);
    if (taken == 0) {
        std::vector<uint8_t> y(static_cast<size_t>(w) * h);
        IMAGE3_S img{};
        img.s32W = w;
        img.s32H = h;
        img.pu8D1 = y.data();
        static CPC2_RESULT_S result;
        const uint8_t *noise = data + sizeof para + 2;
        const size_t left = size - sizeof para - 2;
        for (int32_t frame = 0; frame < 4; ++frame) {
            for (size_t i = 0; i < y.size(); ++i)
                y[i] = left ? static_cast<uint8_t>(noise[(i + frame * 7) % left] * (frame + 1)) : 0;
            VXA_CPC2_Process(handle, &img, &result);
        }
    }
    VXA_CPC2_Release(&handle);
    return 0;
}
