// Writes a small top-view scene as a YUV4MPEG2 stream on standard output,
// for cpc2_pipe: three people cross row 187 of a 352 x 288 frame, two
// walking down and one walking up.
#include <cstdio>
#include <vector>

#include "synthetic_scene.h"

int main() {
    constexpr int32_t kW = 352, kH = 288, kFrames = 190;
    cpc2scene::Scene scene(kW, kH, 7);
    // Head centres at frame 0 and speeds in pixels a frame; two start above
    // the frame and walk down, one starts below it and walks up.
    scene.add({100, -30, 0.2f, 3.0f, 15, 40, 200, 0});
    scene.add({250, -30 - 2.5f * 30, -0.1f, 2.5f, 14, 60, 90, 30});
    scene.add({180, 320 + 3.0f * 60, 0.1f, -3.0f, 15, 30, 170, 60});
    std::printf("YUV4MPEG2 W%d H%d F25:1 Cmono\n", kW, kH);
    std::vector<uint8_t> frame;
    for (int32_t t = 0; t < kFrames; ++t) {
        scene.render(t, frame);
        std::printf("FRAME\n");
        if (std::fwrite(frame.data(), 1, frame.size(), stdout) != frame.size()) return 1;
    }
    return 0;
}
