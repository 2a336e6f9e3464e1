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
    // in increasing order; visit may drop slots.
    template <typename Visit>
    void for_each(Visit visit) const {
        for (uint64_t left = bits; left != 0; left &= left - 1) {
            const uint32_t low = static_cast<uint32_t>(left);
            visit(low != 0 ? __builtin_ctz(low)
                           : 32 + __builtin_ctz(static_cast<uint32_t>(left >> 32)));
        }
    }
};

} // namespace regions

#endif
