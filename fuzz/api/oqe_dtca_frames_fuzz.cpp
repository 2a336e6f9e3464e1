// The behaviour-analysis channel on frames, set up from an arbitrary
// parameter text: the first byte chooses the processing size (small and
// odd ones among them), the rest is the text. Init either refuses or gives
// a channel that runs every frame; nothing may crash, leak or hang.
#include <cstring>
#include <memory>
#include <string>

#include "channel_frames.h"
#include "oqe_dtca.h"
#include "oqe_dtca_param.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    const oqefuzz::FrameSize s = oqefuzz::size_from(data[0]);
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    auto init = std::make_unique<OQE_DTCA_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    if (OQE_DTCA_ParseParamString(text.c_str(), &init->param) != 1) return 0;
    init->width = s.width;
    init->height = s.height;
    OQE_DTCA_HANDLE *h = OQE_DTCA_Init(init.get(), nullptr);
    if (h == nullptr) return 0;
    auto out = std::make_unique<OQE_RESULT>();
    for (uint32_t t = 1; t <= oqefuzz::kFrames; ++t) {
        std::vector<uint8_t> luma = oqefuzz::moving_block(s, t);
        OQE_IMAGE image{0, s.width, s.height, {luma.data(), nullptr, nullptr}};
        OQE_DTCA_Process(h, &image, t, out.get());
    }
    OQE_DTCA_UnInit(h, out.get());
    return 0;
}
