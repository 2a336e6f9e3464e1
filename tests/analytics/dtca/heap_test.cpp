// The engine takes nothing from the heap per frame: every block comes from
// the caller's pools, allocated at initialisation. This program counts the
// C library's allocation calls made while frames are processed, with every
// optional tracker stage switched on.
#include <gtest/gtest.h>

#include <cstddef>

#include "dtca/engine_harness.h"
#include "heap/heap_counter.h"
#include "scenes/synthetic_scene.h"

namespace {

using heap_counter::calls;
using heap_counter::counting;

TEST(Heap, NoAllocationWhileProcessingFrames) {
    const int32_t w = 176, h = 144;
    scenes::Scene scene(w, h);
    dtcatest::Engine e(
        w, h, "PROC_INTERVAL=40\nOUTPUT_ALLTGTS=1\n",
        "MEANSHIFT_ASSISTANCE=1\nMERGE_TTARGET=2\nTRAJECTORY_SIZE_SMOOTHNESS_ANALYSIS=1\n"
        "TRAJECTORY_SIZE_CONTINUITY_ANALYSIS=1\nTRAJECTORY_RANDOM_MOTION_ANALYSIS=1\n",
        "FAST_INIT_BGM=1\n");
    ASSERT_TRUE(e.ok());
    std::vector<std::vector<uint8_t>> frames;
    for (int32_t k = 0; k < 120; ++k) {
        frames.push_back(scene.with_boxes(scene.blobs(4, 16, k)));
    }
    counting = true;
    int32_t targets = 0;
    for (const auto &f : frames) {
        e.feed(f);
        targets += e.out().targets.count;
    }
    counting = false;
    EXPECT_EQ(calls, 0);
    EXPECT_GT(targets, 0);
}

} // namespace
