// The head tracker on arbitrary frames of head regions: each frame is a byte
// of stamp step and region count, then five bytes per region (centre x and
// y, radius, vote sign and head class). Regions may overlap, touch the
// border or jump, and frames may be skipped. No target may name a region or slot
// outside its set, and nothing may be read or written out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hcnt/tracker_harness.h"

namespace {

using tracker_harness::Harness;
using tracker_harness::Head;

constexpr int32_t kMaxRegions = 12;

void check(Harness &h) {
    const hcnt::HCNT_TARGET_SET &set = h.result().targets;
    int32_t live = 0;
    for (const hcnt::HCNT_TARGET &t : set.slots) {
        if (t.in_use == 0) {
            continue;
        }
        ++live;
        const hcnt::HCNT_TRACK_DATA &d =
            *static_cast<const hcnt::HCNT_TRACK_DATA *>(t.special_data.pair[1].buffer);
        if (t.region_index < 0 || t.region_index > hcnt::kLastRegion || d.stitch_len < 0 ||
            d.stitch_len > hcnt::kStitchWindow) {
            __builtin_trap();
        }
    }
    if (live != set.count || set.slots[0].in_use != 0) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Harness h;
    uint32_t stamp = 1;
    size_t at = 0;
    while (at < size) {
        const uint8_t head = data[at++];
        stamp += 1 + (head >> 6); // 1 to 4: the engine's stamps always increase
        std::vector<Head> heads;
        for (int32_t n = head & 15; n > 0 && n <= kMaxRegions && at + 5 <= size; --n, at += 5) {
            Head g{data[at] * Harness::kW / 256, data[at + 1] * Harness::kH / 256};
            g.radius = 1 + data[at + 2] % 40;
            g.vote_dir = data[at + 3] & 1;
            g.head_class = data[at + 4] & 3;
            heads.push_back(g);
        }
        h.frame(stamp, heads);
        check(h);
    }
    return 0;
}
