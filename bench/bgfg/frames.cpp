// Fixed detector work for counting instructions: `bgfg_frames N` runs N
// processed frames of a 352 x 288 scene with moving blobs and prints a
// digest of the regions, so that a run of N + M frames minus a run of N
// frames counts M frames.
#include <cstdio>
#include <cstdlib>

#include "bgfg/detector_harness.h"
#include "scenes/synthetic_scene.h"

#ifndef BENCH_DETECTOR_TEXT
#define BENCH_DETECTOR_TEXT "FAST_INIT_BGM=1\n"
#endif

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FRAMES\n", argv[0]);
        return 2;
    }
    const long frames = std::strtol(argv[1], nullptr, 10);
    const int32_t w = 352, h = 288;
    scenes::Scene scene(w, h);
    // Every stamp processed; the model starts from the first frame, so
    // every frame has regions to extract.
    bgfgtest::Detector d(w, h, "PROC_INTERVAL=40\n", BENCH_DETECTOR_TEXT);
    if (!d.ok()) {
        std::fprintf(stderr, "detector set-up failed\n");
        return 1;
    }
    std::vector<uint8_t> frame;
    uint32_t digest = 0;
    for (long k = 0; k < frames; ++k) {
        frame = scene.with_boxes(scene.blobs(6, 24, static_cast<int32_t>(k)));
        if (d.feed(frame) != 0) return 1;
        for (const BGFG_DETECTED_REGION *r : d.regions()) {
            digest = digest * 31u + static_cast<uint32_t>(r->pixels + r->x0 * 7 + r->y1);
        }
    }
    std::printf("%08x\n", digest);
    return 0;
}
