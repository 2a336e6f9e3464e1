// Runs the people counter over a YUV4MPEG2 stream on standard input and
// prints every counted person. Optionally draws the polygon and the counted
// paths over frame PICTURE into a PPM file.
//
//   cpc2_run_clip SIZEMIN SENSITIVITY WALKFLAG FLAGS X,Y X,Y X,Y... [PICTURE OUT.ppm]
//
// FLAGS holds one digit per edge, e.g. 1000.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vxa_cpc2.h"
#include "y4m.h"

namespace {

// An RGB image, three bytes a pixel, row by row. A width of 0 means that no frame was stored,
// which main uses to skip the drawing.
struct Picture {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgb;
    // Reads only the first width * height bytes, the luma plane, and repeats each in all three
    // channels.
    void fromGrey(const uint8_t *y, int32_t width, int32_t height) {
        w = width;
        h = height;
        rgb.resize(static_cast<size_t>(w) * h * 3);
        for (int32_t i = 0; i < w * h; ++i) rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = y[i];
    }
    // Paints 3 x 3 pixels and clips each one, so callers may pass points on or beyond the border,
    // such as a polygon corner at x = w.
    void dot(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                uint8_t *p = &rgb[(static_cast<size_t>(py) * w + px) * 3];
                p[0] = r;
                p[1] = g;
                p[2] = b;
            }
    }
    void line(VXA_POINT_S a, VXA_POINT_S b, uint8_t r, uint8_t g, uint8_t bl) {
        // The added 1 keeps the divisor above zero when both ends are the same point. From (0, 0)
        // to (10, 4) there are 11 steps, each shorter than a pixel, so the dots leave no gap and
        // both ends are hit exactly.
        const int32_t steps = std::max(std::abs(b.s16X - a.s16X), std::abs(b.s16Y - a.s16Y)) + 1;
        for (int32_t i = 0; i <= steps; ++i)
            dot(a.s16X + (b.s16X - a.s16X) * i / steps, a.s16Y + (b.s16Y - a.s16Y) * i / steps, r,
                g, bl);
    }
    bool save(const char *path) const {
        FILE *f = fopen(path, "wb");
        if (!f) return false;
        fprintf(f, "P6\n%d %d\n255\n", w, h);
        fwrite(rgb.data(), 1, rgb.size(), f);
        // fclose writes out what is still buffered, so its result decides whether the save
        // succeeded.
        return fclose(f) == 0;
    }
};

// What the command line asks for: the counter's parameters and the picture.
struct Options {
    VXA_CPC2_PARA_S para{};
    // No frame has the number -1, so by default none is kept.
    int32_t picture = -1;
    const char *out = nullptr;
    bool too_many_points = false; // more than the polygon holds
};

// Reads argv[1] to argv[4] unchecked, so the caller has to make sure of the argument count first.
// Arguments with a comma are points, and the first one without ends the list.
Options parseOptions(int argc, char **argv) {
    Options o;
    VXA_CPC2_PARA_S &para = o.para;
    para.s32Sizemin = atoi(argv[1]);
    para.s32Sensitivity = atoi(argv[2]);
    para.u32WalkFlag = static_cast<VXA_U32>(atoi(argv[3]));
    const std::string flags = argv[4];
    int32_t arg = 5;
    for (; arg < argc && strchr(argv[arg], ','); ++arg) {
        // Tested before the count goes up, so a surplus point is never written past the arrays.
        if (para.s32RulePointNum == CPC2_MAX_VERTICES) {
            o.too_many_points = true;
            return o;
        }
        const int32_t n = para.s32RulePointNum++;
        para.stRulePoint[n].s16X = static_cast<VXA_S16>(atoi(argv[arg]));
        para.stRulePoint[n].s16Y = static_cast<VXA_S16>(atoi(strchr(argv[arg], ',') + 1));
        // Edges beyond the end of FLAGS are not flagged: "10" with four points gives 1, 0, 0, 0.
        para.s32InOutFlag[n] = static_cast<size_t>(n) < flags.size() && flags[n] == '1';
    }
    // The picture needs both of its arguments; a single one left over is ignored.
    if (arg + 1 < argc) {
        o.picture = atoi(argv[arg]);
        o.out = argv[arg + 1];
    }
    return o;
}

// Counts every frame of the stream, prints each counted person and keeps
// them, and keeps frame o.picture in pic.
std::vector<CPC2_TARGET_S> countClip(VXA_HANDLE handle, int32_t w, int32_t h, const Options &o,
                                     Picture &pic) {
    std::vector<uint8_t> frame(static_cast<size_t>(w) * h * 3 / 2);
    IMAGE3_S img{};
    img.s32W = w;
    img.s32H = h;
    img.pu8D1 = frame.data();
    static CPC2_RESULT_S result;
    std::vector<CPC2_TARGET_S> counted;
    int32_t enter = 0, leave = 0;
    char line[256];
    for (int32_t n = 0; fgets(line, sizeof line, stdin); ++n) {
        if (fread(frame.data(), 1, frame.size(), stdin) != frame.size()) break;
        // Cleared so that people from the previous frame are not counted again should the call
        // leave the result untouched.
        result.u32Targetnum = 0;
        VXA_CPC2_Process(handle, &img, &result);
        for (uint32_t i = 0; i < result.u32Targetnum; ++i) {
            const CPC2_TARGET_S &t = result.stCPC2Target[i];
            const bool in = t.enType == VXA_CPC2_ENTER;
            (in ? enter : leave)++;
            printf("frame %d: %s at (%d, %d), path of %u points from (%d, %d)\n", n,
                   in ? "enter" : "leave", (t.stArea.s16X1 + t.stArea.s16X2) / 2,
                   (t.stArea.s16Y1 + t.stArea.s16Y2) / 2, t.u32Size, t.stCenter[0].s16X,
                   t.stCenter[0].s16Y);
            // Kept as a copy, because the next frame reuses result.
            counted.push_back(t);
        }
        // If the stream ends before this frame, pic stays empty.
        if (n == o.picture) pic.fromGrey(frame.data(), w, h);
    }
    printf("entered %d, left %d\n", enter, leave);
    return counted;
}

// The polygon (flagged edges red, the others orange) and the counted paths.
void drawCounts(Picture &pic, const VXA_CPC2_PARA_S &para,
                const std::vector<CPC2_TARGET_S> &counted) {
    for (int32_t k = 0; k < para.s32RulePointNum; ++k) {
        const bool flagged = para.s32InOutFlag[k] != 0;
        // The remainder joins the last point to the first and so closes the polygon.
        pic.line(para.stRulePoint[k], para.stRulePoint[(k + 1) % para.s32RulePointNum], 255,
                 flagged ? 0 : 160, 0);
    }
    for (const CPC2_TARGET_S &t : counted) {
        const bool in = t.enType == VXA_CPC2_ENTER;
        // Written as i + 1 < u32Size because the count is unsigned: with an empty path, u32Size -
        // 1 would wrap to a huge number. A path of n points has n - 1 segments.
        for (uint32_t i = 0; i + 1 < t.u32Size; ++i)
            pic.line(t.stCenter[i], t.stCenter[i + 1], 0, in ? 200 : 0, in ? 0 : 255);
    }
}

} // namespace

int main(int argc, char **argv) {
    // The program name, four settings and at least three points make eight.
    if (argc < 8) {
        fprintf(stderr,
                "usage: %s SIZEMIN SENSITIVITY WALKFLAG FLAGS X,Y X,Y X,Y... [PICTURE OUT.ppm]\n",
                argv[0]);
        return 2;
    }
    Options o = parseOptions(argc, argv);
    // Settled before any input is read or a counter exists, so there is nothing to release.
    if (o.too_many_points) {
        fprintf(stderr, "%s: at most %d points\n", argv[0], CPC2_MAX_VERTICES);
        return 2;
    }
    int32_t w = 0, h = 0;
    if (!cpc2tools::readY4mHeader(&w, &h)) return 1;
    VXA_HANDLE handle = nullptr;
    // Config runs only on a handle that Create has delivered, as || stops at the first failure.
    if (VXA_CPC2_Create(w, h, &handle) != 0 || VXA_CPC2_Config(handle, &o.para) != 0) {
        VXA_CPC2_Release(&handle);
        return 1;
    }
    Picture pic;
    const std::vector<CPC2_TARGET_S> counted = countClip(handle, w, h, o, pic);
    VXA_CPC2_Release(&handle);
    // Without an output name, or when the chosen frame never came, the printed counts are the
    // whole result and the run still succeeds.
    if (!o.out || pic.w == 0) return 0;
    drawCounts(pic, o.para, counted);
    return pic.save(o.out) ? 0 : 1;
}
