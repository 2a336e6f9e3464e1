// The engine takes nothing from the heap per frame: every block comes from
// the caller's pools, allocated at initialisation. This program counts the
// C library's allocation calls made while frames are processed, with every
// optional tracker stage switched on.
#include <gtest/gtest.h>

#include <cstddef>

#include "dtca/engine_harness.h"
#include "scenes/synthetic_scene.h"

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);
}

namespace {
bool counting = false;
int calls = 0;
} // namespace

extern "C" {
void *malloc(size_t n) {
    calls += counting;
    return __libc_malloc(n);
}
void *calloc(size_t n, size_t s) {
    calls += counting;
    return __libc_calloc(n, s);
}
void *realloc(void *p, size_t n) {
    calls += counting;
    return __libc_realloc(p, n);
}
void free(void *p) {
    calls += counting && p != nullptr;
    __libc_free(p);
}
}

namespace {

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
