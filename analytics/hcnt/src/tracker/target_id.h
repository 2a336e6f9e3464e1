// Target IDs: a new head target takes the next ID of the tracker's counter.
#ifndef HCNT_TRACKER_TARGET_ID_H
#define HCNT_TRACKER_TARGET_ID_H

#include <cstdint>

namespace hcnt {

constexpr uint32_t kFirstTargetId = 0x90000000u;
constexpr uint32_t kLastTargetId = 0x9DFFFFFEu;

// The ID after the last one handed out (0 after Start gives the first ID);
// after the last ID the numbering starts again at the first. The counter
// takes the new ID.
inline uint32_t next_target_id(uint32_t &id_counter) {
    uint32_t id = id_counter + 1;
    if (id < kFirstTargetId || id > kLastTargetId) {
        id = kFirstTargetId;
    }
    id_counter = id;
    return id;
}

} // namespace hcnt

#endif
