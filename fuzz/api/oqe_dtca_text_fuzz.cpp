// Arbitrary bytes as a OQE_DTCA_PARAM text.
#include "oqe_dtca_param.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    oqefuzz::round_trip(data, size, OQE_DTCA_ParseParamString, OQE_DTCA_PacketParamString);
    return 0;
}
