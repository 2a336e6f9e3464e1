// The behaviour-analysis channel on frames, set up from an arbitrary
// parameter text: the first byte chooses the processing size (small and
// odd ones among them), the rest is the text. Nothing may crash, leak or
// hang.
#include <string>

#include "channel_frames.h"
#include "oqe_dtca.h"
#include "oqe_dtca_param.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    const oqefuzz::FrameSize s = oqefuzz::size_from(data[0]);
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    oqefuzz::run_channel<OQE_DTCA_INIT_PARAM>(text, s, s, OQE_DTCA_ParseParamString, OQE_DTCA_Init,
                                              OQE_DTCA_Process, OQE_DTCA_UnInit);
    return 0;
}
