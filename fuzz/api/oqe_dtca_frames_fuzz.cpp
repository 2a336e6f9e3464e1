// The behaviour-analysis channel on a generated scene of blobs that meet
// and part, set up from rule and calibration texts written from the bytes
// or taken raw: the first byte chooses the processing size (small and odd
// ones among them), the rest is read as channel_frames.h says. Nothing may
// crash, leak or hang.
#include "channel_frames.h"
#include "oqe_dtca.h"
#include "oqe_dtca_param.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    oqefuzz::InputBytes in(data, size);
    const oqefuzz::FrameSize s = oqefuzz::size_from(in.byte());
    oqefuzz::run_channel<OQE_DTCA_INIT_PARAM>(in, s, s, oqefuzz::dtca_rules_text,
                                              OQE_DTCA_ParseParamString, OQE_DTCA_Init,
                                              OQE_DTCA_Process, OQE_DTCA_UnInit);
    return 0;
}
