// Runs the tripwire-counting channel on a YUV4MPEG2 stream from standard
// input and prints one line per target and per count:
//   ffmpeg -i CLIP -f yuv4mpegpipe - | tcnt_pipe [-s STEP] [-o FILE] [-p DIR [-e N]] LINE...
// Each LINE is XS,YS,XE,YE,ANGLE,BIDIR,REF[,FACTOR] in frame pixels: the
// counting line, the crossing direction that counts (degrees, 0 rightward,
// 90 downward), 1 to count both directions, and the pixel size of one
// person (FACTOR 1 when left out). At the end, the people counted per line.
// Frame stamps, the result file and pictures as for dtca_pipe.
#include <cstdio>
#include <cstring>
#include <memory>

#include "oqe_dtca.h"
#include "pipe_host.h"
#include "shape_drawing.h"

namespace {

using examples::HostOptions;

bool parse_line(const std::string &text, OQE_TCNT_LINE &line) {
    int xs = 0, ys = 0, xe = 0, ye = 0, angle = 0, bidir = 0, ref = 0, used = 0;
    float factor = 1.0f;
    const int fields = std::sscanf(text.c_str(), "%d,%d,%d,%d,%d,%d,%d%n,%f%n", &xs, &ys, &xe, &ye,
                                   &angle, &bidir, &ref, &used, &factor, &used);
    constexpr int kFieldsUpToRef = 7; // the factor may be left out
    if (fields < kFieldsUpToRef || static_cast<size_t>(used) != text.size() || ref <= 0 ||
        !(factor > 0)) {
        return false;
    }
    line.bidir = bidir;
    line.angle = angle;
    line.line = QCV_LINE{static_cast<int16_t>(xs), static_cast<int16_t>(ys),
                         static_cast<int16_t>(xe), static_cast<int16_t>(ye)};
    line.ref_size = ref;
    line.factor = factor;
    return true;
}

bool parse_lines(const HostOptions &opt, OQE_TCNT_PARAM &p) {
    if (opt.args.empty() || opt.args.size() > OQE_TCNT_MAX_LINES) return false;
    for (const std::string &a : opt.args) {
        if (!parse_line(a, p.lines[p.line_count])) {
            std::fprintf(stderr, "not a counting line: %s\n", a.c_str());
            return false;
        }
        ++p.line_count;
    }
    return true;
}

void draw_lines(examples::Picture &pic, const OQE_TCNT_PARAM &p) {
    const examples::FrameScale scale(p.dim_w, p.dim_h, pic);
    for (int32_t i = 0; i < p.line_count; ++i) {
        examples::draw_wire(pic, scale, p.lines[i].line, p.lines[i].angle, p.lines[i].bidir != 0);
    }
}

void add_counts(const OQE_RESULT &r, int32_t (&people)[OQE_TCNT_MAX_LINES]) {
    for (int32_t i = 0; i < r.event_count; ++i) {
        const OQE_EVENT &e = r.events[i];
        if (e.code == OQE_EVENT_COUNT && e.rule >= 0 && e.rule < OQE_TCNT_MAX_LINES) {
            people[e.rule] += e.data[0];
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    HostOptions opt;
    auto param = std::make_unique<OQE_TCNT_PARAM>();
    std::memset(param.get(), 0, sizeof *param);
    if (!examples::parse_host_options(argc, argv, opt) || !parse_lines(opt, *param)) {
        std::fprintf(
            stderr,
            "usage: tcnt_pipe [-s STEP] [-o FILE] [-p DIR [-e N]] XS,YS,XE,YE,ANGLE,BIDIR,REF"
            "[,FACTOR]...\n");
        return 2;
    }
    examples::Y4mReader in;
    if (!examples::open_stream(in, opt, OQE_FRAME_DURATION_MS)) return 1;
    std::FILE *results = examples::open_results(opt);
    if (results == nullptr) return 1;
    param->width = param->dim_w = in.width();
    param->height = param->dim_h = in.height();
    OQE_TCNT_HANDLE *h = OQE_TCNT_Init(param.get());
    if (h == nullptr) {
        std::fprintf(stderr, "the channel does not take %dx%d frames\n", in.width(), in.height());
        return 1;
    }
    const OQE_IMAGE img{0, in.width(), in.height(), {in.luma(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    int32_t people[OQE_TCNT_MAX_LINES] = {};
    const uint32_t n = examples::run_frames(
        in, opt, *out,
        [&](uint32_t stamp, OQE_RESULT &r) { return OQE_TCNT_Process(h, &img, stamp, &r); },
        [&](uint32_t frame, const OQE_RESULT &r) {
            examples::print_result(results, frame, r);
            add_counts(r, people);
        },
        [&](examples::Picture &pic, const OQE_RESULT &r) {
            draw_lines(pic, *param);
            examples::draw_targets(pic, r);
            examples::draw_events(pic, r, OQE_EVENT_COUNT);
        });
    OQE_TCNT_UnInit(h, out.get());
    add_counts(*out, people);
    for (int32_t i = 0; i < param->line_count; ++i) {
        std::fprintf(results, "line %d people %d\n", i, people[i]);
    }
    std::fprintf(results, "frames %u\n", n);
    return examples::close_results(results);
}
