// Writes a random tilted synthetic scene as YUV4MPEG2 on standard output, to
// view or to feed to the other tools, and prints on standard error the frames
// in which each person's head crosses the row or column given.
//
//   cpc2_scene_clip ud|lr SEED MINTILT MAXTILT FRAMES LINE
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "synthetic_scene.h"

int main(int argc, char **argv) {
    if (argc != 7) {
        fprintf(stderr, "usage: %s ud|lr SEED MINTILT MAXTILT FRAMES LINE\n", argv[0]);
        return 2;
    }
    cpc2scene::SceneSettings set;
    set.horizontal = strcmp(argv[1], "lr") == 0;
    uint32_t rng = static_cast<uint32_t>(atoi(argv[2]));
    set.minTilt = static_cast<float>(atof(argv[3]));
    set.maxTilt = static_cast<float>(atof(argv[4]));
    set.frames = atoi(argv[5]);
    const float line = static_cast<float>(atof(argv[6]));
    const cpc2scene::Scene scene = cpc2scene::randomScene(rng, set);
    printf("YUV4MPEG2 W%d H%d F24:1 Ip A1:1 C420jpeg\n", set.width, set.height);
    std::vector<uint8_t> frame;
    const std::vector<uint8_t> chroma(static_cast<size_t>(set.width) * set.height / 2, 128);
    for (int32_t t = 0; t < set.frames; ++t) {
        scene.render(t, frame);
        printf("FRAME\n");
        fwrite(frame.data(), 1, frame.size(), stdout);
        fwrite(chroma.data(), 1, chroma.size(), stdout);
    }
    for (size_t i = 0; i < scene.walkers().size(); ++i) {
        if (scene.walkers()[i].headless) continue;
        for (int32_t t = std::max(1, scene.walkers()[i].firstFrame); t < set.frames; ++t) {
            float x0, y0, x1, y1;
            scene.headAt(i, t - 1, &x0, &y0);
            scene.headAt(i, t, &x1, &y1);
            const float a = set.horizontal ? x0 : y0, b = set.horizontal ? x1 : y1;
            const float across = set.horizontal ? y1 : x1;
            const float size = set.horizontal ? set.height : set.width;
            if ((a - line) * (b - line) <= 0 && a != b && across > 0 && across < size)
                fprintf(stderr, "person %zu crosses %s at frame %d at %.0f\n", i,
                        b > a ? "forward" : "backward", t, across);
        }
    }
    return 0;
}
