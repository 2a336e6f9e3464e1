// Draws what the head detector finds: runs the counter over a YUV4MPEG2
// stream on standard input and, for each chosen frame, prints the head boxes
// and writes the frame with them drawn (white boxes, black borders) as PPM.
//
//   cpc2_heads SIZEMIN SENSITIVITY WALKFLAG FRAMES OUTPREFIX
//
// FRAMES is a comma list, e.g. 110,195; the whole frame is the polygon.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common.h"
#include "y4m.h"

namespace {

void box(std::vector<uint8_t> &rgb, int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t side) {
    // Visits the box and a margin of one pixel and skips what lies outside the image, so a box may
    // hang over the border.
    for (int32_t y = y0 - 1; y <= y0 + side + 1; ++y)
        for (int32_t x = x0 - 1; x <= x0 + side + 1; ++x) {
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const bool edge =
                x == x0 - 1 || y == y0 - 1 || x == x0 + side + 1 || y == y0 + side + 1;
            // A margin pixel can also lie in line with a side, as (x0, y0 - 1) does. The colours
            // below test edge first, so the margin wins.
            const bool line = x == x0 || y == y0 || x == x0 + side || y == y0 + side;
            if (!edge && !line) continue;
            uint8_t *p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = edge ? 0 : 255;
            p[1] = edge ? 0 : (line ? 64 : 255);
            p[2] = edge ? 0 : 64;
        }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: %s SIZEMIN SENSITIVITY WALKFLAG FRAMES OUTPREFIX\n", argv[0]);
        return 2;
    }
    std::set<int32_t> chosen;
    // atoi stops at the comma, and the step then jumps behind it, or to the terminating zero after
    // the last number, which ends the loop.
    for (const char *p = argv[4]; *p; p = strchr(p, ',') ? strchr(p, ',') + 1 : p + strlen(p))
        chosen.insert(atoi(p));
    int32_t w = 0, h = 0;
    if (!cpc2tools::readY4mHeader(&w, &h)) return 1;
    VXA_CPC2_PARA_S para{};
    para.s32Sizemin = atoi(argv[1]);
    para.s32Sensitivity = atoi(argv[2]);
    para.u32WalkFlag = static_cast<VXA_U32>(atoi(argv[3]));
    const VXA_POINT_S corners[4] = {{0, 0},
                                    {static_cast<VXA_S16>(w), 0},
                                    {static_cast<VXA_S16>(w), static_cast<VXA_S16>(h)},
                                    {0, static_cast<VXA_S16>(h)}};
    para.s32RulePointNum = 4;
    for (int i = 0; i < 4; ++i) para.stRulePoint[i] = corners[i];
    // Edge 0 runs from corner 0 to corner 1, the top of the frame.
    para.s32InOutFlag[0] = 1;
    VXA_HANDLE handle = nullptr;
    if (VXA_CPC2_Create(w, h, &handle) != 0 || VXA_CPC2_Config(handle, &para) != 0) return 1;
    const cpc2::Common &c = static_cast<cpc2::Module *>(handle)->common;
    // A 4:2:0 picture: w * h luma bytes, then two chroma planes of a quarter each. The vector is
    // never resized, so the pointer in img stays valid.
    std::vector<uint8_t> frame(static_cast<size_t>(w) * h * 3 / 2), rgb;
    IMAGE3_S img{};
    img.s32W = w;
    img.s32H = h;
    img.pu8D1 = frame.data();
    static CPC2_RESULT_S result;
    char line[256];
    // A text line precedes each picture in the stream. The loop ends when there is none, or when a
    // picture is cut short.
    for (int32_t n = 0; fgets(line, sizeof line, stdin); ++n) {
        if (fread(frame.data(), 1, frame.size(), stdin) != frame.size()) break;
        VXA_CPC2_Process(handle, &img, &result);
        // Frames that are not drawn still go through the counter first, because it detects
        // movement from one frame to the next.
        if (!chosen.count(n)) continue;
        rgb.resize(static_cast<size_t>(w) * h * 3);
        for (int32_t i = 0; i < w * h; ++i) rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = frame[i];
        printf("frame %d:", n);
        for (int32_t i = 0; i < c.detectNum; ++i) {
            const VXA_Rect &r = c.detectRect[i];
            // Detections are in the scaled image, with the scale in thousandths. At scale 500, x =
            // 100 becomes 200, the 32-pixel box becomes 64 wide, and the printed centre lies 32
            // further on.
            const int32_t x = r.x * 1000 / c.scale, y = r.y * 1000 / c.scale;
            printf(" (%d,%d)", x + 16000 / c.scale, y + 16000 / c.scale);
            box(rgb, w, h, x, y, 32000 / c.scale);
        }
        printf("\n");
        const std::string path = std::string(argv[5]) + std::to_string(n) + ".ppm";
        FILE *f = fopen(path.c_str(), "wb");
        if (!f) return 1;
        fprintf(f, "P6\n%d %d\n255\n", w, h);
        fwrite(rgb.data(), 1, rgb.size(), f);
        fclose(f);
    }
    VXA_CPC2_Release(&handle);
    return 0;
}
