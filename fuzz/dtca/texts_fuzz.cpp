// The engine's system and tracker texts from arbitrary bytes: the input is
// split at its first NUL into a system text and a tracker text, which are
// parsed over the defaults and converted as a configuration does; the
// tracker then runs a short scene of two moving blobs with them. Nothing
// may read past a text, overflow or divide by zero.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dtca/tracker_fixture.h"
#include "engine/engine.h"
#include "tracker/target_tracker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const void *nul = memchr(data, 0, size);
    const size_t first = nul ? static_cast<size_t>(static_cast<const uint8_t *>(nul) - data) : size;
    const uint8_t *second = nul ? data + first + 1 : data + size;
    const size_t second_size = nul ? size - first - 1 : 0;
    dtca::DTCA_SYSTEM_PARAM sys;
    dtca::parse_ivprocessor_paradata(data, static_cast<int32_t>(first), &sys);
    dtca_test::TrackerFixture f;
    dtca::TARGET_TRACKER tracker{};
    dtca::TRACKER_PARAM block;
    dtca::parse_tracker_paradata(second, static_cast<int32_t>(second_size), &block);
    block.frame_duration = 40;
    block.motion_functions = 1;
    tracker.motion = *f.tracker;
    dtca::config_target_tracker_i(&tracker, block);
    for (uint32_t k = 1; k <= 40; ++k) {
        f.clear_regions();
        f.add_region(1, dtca_test::box(10 + 2 * k, 20, 21 + 2 * k, 43), 60);
        f.add_region(2, dtca_test::box(140 - 2 * k, 30, 151 - 2 * k, 53), 160);
        f.set_stamps(k - 1, k);
        dtca::process_motion_tracker_i(tracker.motion);
    }
    return 0;
}
