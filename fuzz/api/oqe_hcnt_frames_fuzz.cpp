// The head-counting channel on a generated scene of blobs (discs among
// them) that meet and part, set up from rule and calibration texts written
// from the bytes or taken raw: the first byte chooses the processing size
// (small and odd ones among them), the second the size of the frames, which
// the channel resizes when they differ; the rest is read as
// channel_frames.h says. Nothing may crash, leak or hang.
#include "channel_frames.h"
#include "oqe_hcnt.h"
#include "oqe_hcnt_param.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    oqefuzz::InputBytes in(data, size);
    const oqefuzz::FrameSize processing = oqefuzz::size_from(in.byte());
    const oqefuzz::FrameSize frames = oqefuzz::size_from(in.byte());
    oqefuzz::run_channel<OQE_HCNT_INIT_PARAM>(in, processing, frames, oqefuzz::hcnt_rules_text,
                                              OQE_HCNT_ParseParamString, OQE_HCNT_Init,
                                              OQE_HCNT_Process, OQE_HCNT_UnInit);
    return 0;
}
