// The head-counting channel on frames, set up from an arbitrary parameter
// text: the first byte chooses the processing size (small and odd ones
// among them), the second the size of the frames, which the channel
// resizes when they differ; the rest is the text. Nothing may crash, leak
// or hang.
#include <string>

#include "channel_frames.h"
#include "oqe_hcnt.h"
#include "oqe_hcnt_param.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    const oqefuzz::FrameSize processing = oqefuzz::size_from(data[0]);
    const oqefuzz::FrameSize frames = oqefuzz::size_from(data[1]);
    const std::string text(reinterpret_cast<const char *>(data + 2), size - 2);
    oqefuzz::run_channel<OQE_HCNT_INIT_PARAM>(text, processing, frames, OQE_HCNT_ParseParamString,
                                              OQE_HCNT_Init, OQE_HCNT_Process, OQE_HCNT_UnInit);
    return 0;
}
