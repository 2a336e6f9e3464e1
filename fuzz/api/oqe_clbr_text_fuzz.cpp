// Arbitrary bytes as a OQE_CLBR_PARAM text.
#include "oqe_clbr.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    oqefuzz::round_trip(data, size, OQE_CLBR_ParseParamString, OQE_CLBR_PacketParamString);
    return 0;
}
