// The head-counting channel on frames, set up from an arbitrary parameter
// text: the first byte chooses the processing size (small and odd ones
// among them), the second the size of the frames, which the channel
// resizes when they differ; the rest is the text. Init either refuses or
// gives a channel that runs every frame; nothing may crash, leak or hang.
#include <cstring>
#include <memory>
#include <string>

#include "channel_frames.h"
#include "oqe_hcnt.h"
#include "oqe_hcnt_param.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    const oqefuzz::FrameSize processing = oqefuzz::size_from(data[0]);
    const oqefuzz::FrameSize frames = oqefuzz::size_from(data[1]);
    const std::string text(reinterpret_cast<const char *>(data + 2), size - 2);
    auto init = std::make_unique<OQE_HCNT_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    if (OQE_HCNT_ParseParamString(text.c_str(), &init->param) != 1) return 0;
    init->width = processing.width;
    init->height = processing.height;
    OQE_HCNT_HANDLE *h = OQE_HCNT_Init(init.get(), nullptr);
    if (h == nullptr) return 0;
    auto out = std::make_unique<OQE_RESULT>();
    for (uint32_t t = 1; t <= oqefuzz::kFrames; ++t) {
        std::vector<uint8_t> luma = oqefuzz::moving_block(frames, t);
        OQE_IMAGE image{0, frames.width, frames.height, {luma.data(), nullptr, nullptr}};
        OQE_HCNT_Process(h, &image, t, out.get());
    }
    OQE_HCNT_UnInit(h, out.get());
    return 0;
}
