// Arbitrary bytes as a OQE_HCNT_PARAM text.
#include "oqe_hcnt_param.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    oqefuzz::round_trip(data, size, OQE_HCNT_ParseParamString, OQE_HCNT_PacketParamString);
    return 0;
}
