// Runs the people counter on a top-view YUV4MPEG2 stream from standard
// input and prints each person counted, the frame's in and out counts, and
// the totals at the end:
//   ffmpeg -i CLIP -f yuv4mpegpipe - | cpc2_pipe [-o FILE] [-p DIR [-e N]] SIZE SENS LINE
//   ... | cpc2_pipe [-o FILE] [-p DIR [-e N]] SIZE SENS WALK FLAGS X,Y X,Y X,Y...
// SIZE is the head size in pixels (at least 32), SENS the sensitivity (1
// strict to 5 lenient). LINE is XS,YS,XE,YE: people crossing it towards the
// right of its direction (downward for a line drawn left to right) count
// in, the others out. The counter looks for heads inside its polygon and
// counts a person where it leaves the polygon, so a line becomes a band of
// twice the head size around it, its edge on the in side flagged. The
// polygon form gives the vertices itself, FLAGS one digit per edge (1:
// leaving through it counts in) and WALK 1 when people walk left and right.
// -o writes the lines into FILE, apart from what the library prints; with
// -p the frames with counts (and every N-th frame) are drawn into DIR: the
// polygon (flagged edges red), and each counted head with its track (green
// in, blue out).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host_options.h"
#include "picture.h"
#include "pipe_host.h"
#include "vxa_cpc2.h"
#include "vxa_frame.h"

namespace {

using examples::Colour;
using examples::HostOptions;

constexpr Colour kFlaggedEdge{255, 40, 40}, kEdge{255, 160, 0};
constexpr Colour kIn{0, 220, 0}, kOut{40, 120, 255};

bool number(const std::string &text, int32_t &out) {
    long long v = 0;
    if (!examples::parse_integer(text, v) || v < std::numeric_limits<int16_t>::min() ||
        v > std::numeric_limits<int16_t>::max())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

// What the counter takes: a head size in pixels from 32, below which it
// raises the size to 32, its detection scale; a sensitivity from 1 strict
// to 5 lenient.
constexpr int32_t kLeastHeadSize = 32, kMostHeadSize = std::numeric_limits<int16_t>::max();
constexpr int32_t kStrictest = 1, kMostLenient = 5;

// A number of the command line that has a range; false, with a message when
// it is out of the range.
bool bounded(const char *name, const std::string &text, int32_t least, int32_t most, int32_t &out) {
    long long v = 0;
    if (!examples::parse_integer(text, v) || !examples::within(name, v, least, most)) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// "A,B[,C,D]": exactly `count` numbers.
bool numbers(const std::string &text, int32_t *out, size_t count) {
    const std::vector<std::string> fields = examples::split_fields(text);
    if (fields.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!number(fields[i], out[i])) return false;
    }
    return true;
}

VXA_POINT_S point(double x, double y) {
    return {static_cast<VXA_S16>(std::lround(x)), static_cast<VXA_S16>(std::lround(y))};
}

// The band around the line: edge 0 along the in side, flagged, edge 2 along
// the out side.
void band(const int32_t (&l)[4], VXA_CPC2_PARA_S &p) {
    const double dx = l[2] - l[0], dy = l[3] - l[1], length = std::hypot(dx, dy);
    // The right of the direction on the screen (y grows downward).
    const double nx = -dy / length * p.s32Sizemin, ny = dx / length * p.s32Sizemin;
    p.s32RulePointNum = 4;
    p.stRulePoint[0] = point(l[0] + nx, l[1] + ny);
    p.stRulePoint[1] = point(l[2] + nx, l[3] + ny);
    p.stRulePoint[2] = point(l[2] - nx, l[3] - ny);
    p.stRulePoint[3] = point(l[0] - nx, l[1] - ny);
    p.s32InOutFlag[0] = 1;
    // People cross a line that runs more up than across by walking sideways.
    p.u32WalkFlag = std::fabs(dy) > std::fabs(dx) ? 1u : 0u;
}

// A polygon rule: size, sensitivity, walk flag, edge flags, then the vertices.
constexpr size_t kPolygonLeadingArgs = 4, kFewestVertices = 3;

bool polygon(const std::vector<std::string> &args, VXA_CPC2_PARA_S &p) {
    int32_t walk = 0;
    if (!number(args[2], walk) || (walk != 0 && walk != 1)) return false;
    const std::string &flags = args[3];
    const size_t vertices = args.size() - kPolygonLeadingArgs;
    if (vertices < kFewestVertices || vertices > CPC2_MAX_VERTICES || flags.size() != vertices ||
        flags.find_first_not_of("01") != std::string::npos)
        return false;
    p.u32WalkFlag = static_cast<VXA_U32>(walk);
    for (size_t k = 0; k < vertices; ++k) {
        int32_t xy[2];
        if (!numbers(args[kPolygonLeadingArgs + k], xy, 2)) return false;
        p.stRulePoint[k] = point(xy[0], xy[1]);
        p.s32InOutFlag[k] = flags[k] == '1';
    }
    p.s32RulePointNum = static_cast<VXA_S32>(vertices);
    return true;
}

bool parse_rule(const std::vector<std::string> &args, VXA_CPC2_PARA_S &p) {
    if (args.size() < 3 || !bounded("SIZE", args[0], kLeastHeadSize, kMostHeadSize, p.s32Sizemin) ||
        !bounded("SENS", args[1], kStrictest, kMostLenient, p.s32Sensitivity))
        return false;
    int32_t line[4];
    if (args.size() == 3 && numbers(args[2], line, 4) &&
        (line[0] != line[2] || line[1] != line[3])) {
        band(line, p);
        return true;
    }
    return args.size() >= kPolygonLeadingArgs + kFewestVertices && polygon(args, p);
}

struct Tally {
    uint32_t in = 0, out = 0;
};

Tally print_counted(std::FILE *out, uint32_t frame, const CPC2_RESULT_S &r) {
    Tally t;
    for (uint32_t i = 0; i < r.u32Targetnum && i < CPC2_MAX_TARGETS; ++i) {
        const CPC2_TARGET_S &p = r.stCPC2Target[i];
        const bool in = p.enType == VXA_CPC2_ENTER;
        ++(in ? t.in : t.out);
        std::fprintf(out, "%u %s head %d %d %d %d track %u\n", frame, in ? "in" : "out",
                     p.stArea.s16X1, p.stArea.s16Y1, p.stArea.s16X2, p.stArea.s16Y2, p.u32Size);
    }
    if (t.in + t.out > 0) std::fprintf(out, "%u counts in %u out %u\n", frame, t.in, t.out);
    return t;
}

void draw(examples::Picture &pic, const VXA_CPC2_PARA_S &p, const CPC2_RESULT_S &r) {
    for (int32_t k = 0; k < p.s32RulePointNum; ++k) {
        const VXA_POINT_S a = p.stRulePoint[k], b = p.stRulePoint[(k + 1) % p.s32RulePointNum];
        pic.line(a.s16X, a.s16Y, b.s16X, b.s16Y, p.s32InOutFlag[k] ? kFlaggedEdge : kEdge);
    }
    for (uint32_t i = 0; i < r.u32Targetnum && i < CPC2_MAX_TARGETS; ++i) {
        const CPC2_TARGET_S &t = r.stCPC2Target[i];
        const Colour c = t.enType == VXA_CPC2_ENTER ? kIn : kOut;
        const uint32_t points =
            t.u32Size < CPC2_TRAJECTORY_POINTS ? t.u32Size : CPC2_TRAJECTORY_POINTS;
        for (uint32_t k = 1; k < points; ++k) {
            pic.line(t.stCenter[k - 1].s16X, t.stCenter[k - 1].s16Y, t.stCenter[k].s16X,
                     t.stCenter[k].s16Y, c);
        }
        pic.box(t.stArea.s16X1, t.stArea.s16Y1, t.stArea.s16X2, t.stArea.s16Y2, c);
    }
}

} // namespace

int main(int argc, char **argv) {
    HostOptions opt; // the counter counts its own frames and has no stamps
    static VXA_CPC2_PARA_S para;
    if (!examples::parse_host_options(argc, argv, opt) || !parse_rule(opt.args, para)) {
        std::fprintf(stderr,
                     "usage: cpc2_pipe [-o FILE] [-p DIR [-e N]] SIZE SENS XS,YS,XE,YE\n"
                     "       cpc2_pipe [-o FILE] [-p DIR [-e N]] SIZE SENS WALK FLAGS "
                     "X,Y X,Y X,Y...\n");
        return examples::kExitRefused;
    }
    examples::Y4mReader in;
    opt.stamp_step = 1;
    if (!examples::open_stream(in, opt)) return examples::kExitFailed;
    std::FILE *results = examples::open_results(opt);
    if (results == nullptr) return examples::kExitFailed;
    VXA_HANDLE h = nullptr;
    if (VXA_CPC2_Create(in.width(), in.height(), &h) != 0 || VXA_CPC2_Config(h, &para) != 0) {
        std::fprintf(stderr, "the counter does not take this rule for %dx%d frames\n", in.width(),
                     in.height());
        VXA_CPC2_Release(&h);
        return examples::kExitFailed;
    }
    IMAGE3_S img = examples::vxa_frame(in);
    static CPC2_RESULT_S result;
    Tally total;
    examples::FrameRun run;
    for (; in.next(); ++run.frames) {
        result.u32Targetnum = 0;
        if (VXA_CPC2_Process(h, &img, &result) != 0) continue;
        const Tally t = print_counted(results, run.frames, result);
        total.in += t.in;
        total.out += t.out;
        examples::keep_picture(opt, run, in, t.in + t.out > 0,
                               [&](examples::Picture &pic) { draw(pic, para, result); });
    }
    VXA_CPC2_Release(&h);
    std::fprintf(results, "in %u out %u\n", total.in, total.out);
    return examples::finish_run(results, in, run);
}
