// Conversion of the engine's result into the public result record.
#ifndef OQE_HCNT_TRANSFER_H
#define OQE_HCNT_TRANSFER_H

#include "oqe_channel.h"
#include "oqe_hcnt_param.h"
#include "va_records.h"

namespace oqe_hcnt {

constexpr int32_t kEnginePerimeter = 0x2201;
constexpr int32_t kEngineTripwire = 0x2203;

// Scale of the frame against the processing size (1 and 1: none).
struct FrameScale {
    float fx, fy;
    bool scaled;
};
FrameScale frame_scale(int32_t in_w, int32_t in_h, int32_t w, int32_t h);

// Targets (scaled back to the frame) and the mapped events of res into
// out; rules gives the public rule types by index.
void transfer_result(const VARESULT &res, const OQE_HCNT_PARAM &rules, const FrameScale &scale,
                     OQE_RESULT &out);

} // namespace oqe_hcnt

#endif
