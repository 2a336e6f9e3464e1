// The detector takes nothing from the heap per frame: every block comes
// from the caller's pools. This program counts the C library's allocation
// calls made while BGFG_ProcessImage runs.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "bgfg/detector_harness.h"
#include "heap/heap_counter.h"
#include "scenes/synthetic_scene.h"

namespace {

using heap_counter::calls;
using heap_counter::counting;

// Stabiliser, exceptions and every model path: learning, updates, a
// covered lens with its re-learning, moving blocks; with and without the
// head detector.
void count_heap_calls(const std::string &detector_text) {
    const int32_t w = 176, h = 144;
    scenes::Scene scene(w, h);
    bgfgtest::Detector d(w, h, "PROC_INTERVAL=40\nOUTPUT_DREGION=15\n", detector_text, true);
    ASSERT_TRUE(d.ok());
    std::vector<std::vector<uint8_t>> frames;
    frames.push_back(scene.still());
    frames.push_back(scene.shifted(2, 1));
    frames.push_back(scene.covered());
    for (int32_t k = 0; k < 10; ++k) frames.push_back(scene.with_boxes(scene.blobs(3, 14, k)));
    int32_t total = 0, processed = 0, events = 0;
    IVA_FRAME frame{};
    for (int32_t k = 0; k < 400; ++k) {
        const std::vector<uint8_t> &f =
            k < 150 ? frames[0]
                    : (k < 160 ? frames[1] : (k < 260 ? frames[2] : frames[3 + k % 10]));
        frame.plane[0] = const_cast<uint8_t *>(f.data());
        frame.time = static_cast<uint32_t>(k + 1);
        calls = 0;
        counting = true;
        processed += BGFG_ProcessImage(d.handle(), &frame) == 0;
        counting = false;
        total += calls;
        events += d.result()->list.events.count;
    }
    EXPECT_EQ(total, 0);
    EXPECT_EQ(processed, 400);
    EXPECT_GE(events, 3); // learning, working, and the covered lens at least
}

TEST(Heap, NoAllocationWhileProcessingFrames) { count_heap_calls(""); }

TEST(Heap, NoAllocationWithTheHeadDetector) {
    std::fflush(stdout); // the output buffer exists before counting starts
    count_heap_calls("DETECT_HEAD=1\n");
}

} // namespace
