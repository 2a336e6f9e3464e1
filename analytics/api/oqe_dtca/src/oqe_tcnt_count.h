// Counting of tripwire crossings by the size of the crossing blob.
#ifndef OQE_TCNT_COUNT_H
#define OQE_TCNT_COUNT_H

#include "oqe_dtca.h"

namespace oqe_dtca {

// ref × (width × height) / (dim_w × dim_h), truncated, in 64 bits.
int32_t scaled_ref_size(int32_t ref, const OQE_TCNT_PARAM &t);
// People in a blob of the given size, rounded; 0 when the line's reference
// size (or its product with the factor) is not above 0.
int32_t people_count(uint32_t size, const OQE_TCNT_LINE &line);
// out := zeroes, r's targets, and one count event per tripwire begin event
// on a counting line whose target r reports.
void count_transfer(const OQE_RESULT &r, const OQE_TCNT_PARAM &lines, OQE_RESULT &out);

} // namespace oqe_dtca

#endif
