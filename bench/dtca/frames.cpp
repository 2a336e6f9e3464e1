// Fixed engine work for counting instructions: `dtca_frames N` runs N
// processed frames of a 352 x 288 scene with five moving blobs through the
// whole engine (detector included) and prints a digest of the targets, so
// that a run of N + M frames minus a run of N frames counts M frames.
#include <cstdio>
#include <cstdlib>

#include "dtca/engine_harness.h"
#include "scenes/synthetic_scene.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FRAMES\n", argv[0]);
        return 2;
    }
    const long frames = std::strtol(argv[1], nullptr, 10);
    const int32_t w = 352, h = 288;
    scenes::Scene scene(w, h);
    // Every stamp processed and every confirmed target written; the
    // detector's model starts from the first frame.
    dtcatest::Engine e(w, h, "PROC_INTERVAL=40\nOUTPUT_ALLTGTS=1\n", "", "FAST_INIT_BGM=1\n");
    if (!e.ok()) {
        std::fprintf(stderr, "engine set-up failed\n");
        return 1;
    }
    uint32_t digest = 0;
    for (long k = 0; k < frames; ++k) {
        if (!e.feed(scene.with_boxes(scene.blobs(5, 24, static_cast<int32_t>(k))))) {
            return 1;
        }
        for (int32_t t = 0; t < e.out().targets.count; ++t) {
            const VATARGET &v = e.out().targets.target[t];
            digest = digest * 31u + v.target_id + static_cast<uint32_t>(v.point.x * 7 + v.point.y);
        }
    }
    std::printf("%08x\n", digest);
    return 0;
}
