// A set of region slots (0..63) as the bits of a word, for the labellers'
// passes over the slots that may still change.
#ifndef CAMSIDE_SHARED_REGIONS_SLOT_BITS_H
#define CAMSIDE_SHARED_REGIONS_SLOT_BITS_H

#include <cstdint>

namespace regions {

struct SlotBits {
    uint64_t bits = 0;

    void add(int32_t slot) { bits |= uint64_t{1} << slot; }
    void drop(int32_t slot) { bits &= ~(uint64_t{1} << slot); }

    // Calls visit(slot) for each slot of the set as it stands when called,
    // in increasing order; visit may drop slots. The halves go one after
    // the other: a 32-bit target finds a word's lowest bit in a few steps.
    template <typename Visit>
    void for_each(Visit visit) const {
        const uint32_t high = static_cast<uint32_t>(bits >> 32);
        for (uint32_t left = static_cast<uint32_t>(bits); left != 0; left &= left - 1) {
            visit(__builtin_ctz(left));
        }
        for (uint32_t left = high; left != 0; left &= left - 1) {
            visit(32 + __builtin_ctz(left));
        }
    }
};

} // namespace regions

#endif
