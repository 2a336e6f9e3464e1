// Runs the tripwire-counting channel on a YUV4MPEG2 stream from standard
// input and prints one line per target and per count:
//   ffmpeg -i CLIP -f yuv4mpegpipe - | tcnt_pipe [-s STEP] [-p DIR [-e N]] LINE...
// Each LINE is XS,YS,XE,YE,ANGLE,BIDIR,REF[,FACTOR] in frame pixels: the
// counting line, the crossing direction that counts (degrees, 0 rightward,
// 90 downward), 1 to count both directions, and the pixel size of one
// person (FACTOR 1 when left out). At the end, the people counted per line.
// Frame stamps and pictures as for dtca_pipe.
#include <cstdio>
#include <cstring>
#include <memory>

#include "channel_result.h"
#include "host_options.h"
#include "oqe_dtca.h"
#include "rule_drawing.h"
#include "y4m_reader.h"

namespace {

using examples::HostOptions;

bool parse_line(const std::string &text, OQE_TCNT_LINE &line) {
    int xs = 0, ys = 0, xe = 0, ye = 0, angle = 0, bidir = 0, ref = 0, used = 0;
    float factor = 1.0f;
    const int fields = std::sscanf(text.c_str(), "%d,%d,%d,%d,%d,%d,%d%n,%f%n", &xs, &ys, &xe, &ye,
                                   &angle, &bidir, &ref, &used, &factor, &used);
    if (fields < 7 || static_cast<size_t>(used) != text.size() || ref <= 0 || !(factor > 0)) {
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

void save_picture(const HostOptions &opt, uint32_t frame, const uint8_t *luma,
                  const OQE_TCNT_PARAM &p, const OQE_RESULT &r) {
    examples::Picture pic(p.width, p.height);
    pic.set_grey(luma);
    const examples::FrameScale scale(p.dim_w, p.dim_h, pic);
    for (int32_t i = 0; i < p.line_count; ++i) {
        examples::draw_wire(pic, scale, p.lines[i].line, p.lines[i].angle, p.lines[i].bidir != 0);
    }
    examples::draw_targets(pic, r);
    examples::draw_events(pic, r, OQE_EVENT_COUNT);
    pic.text(2, p.height - 12, std::to_string(frame), examples::colours::kText);
    if (!pic.write_png(opt.picture_path(frame))) {
        std::fprintf(stderr, "cannot write %s\n", opt.picture_path(frame).c_str());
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
        std::fprintf(stderr,
                     "usage: tcnt_pipe [-s STEP] [-p DIR [-e N]] XS,YS,XE,YE,ANGLE,BIDIR,REF"
                     "[,FACTOR]...\n");
        return 2;
    }
    examples::Y4mReader in;
    if (!in.open(stdin)) {
        std::fprintf(stderr, "standard input is not a YUV4MPEG2 stream\n");
        return 1;
    }
    param->width = param->dim_w = in.width();
    param->height = param->dim_h = in.height();
    OQE_TCNT_HANDLE *h = OQE_TCNT_Init(param.get());
    if (h == nullptr) {
        std::fprintf(stderr, "the channel does not take %dx%d frames\n", in.width(), in.height());
        return 1;
    }
    OQE_IMAGE img{0, in.width(), in.height(), {in.luma(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    int32_t people[OQE_TCNT_MAX_LINES] = {};
    uint32_t n = 0;
    for (; in.next(); ++n) {
        if (OQE_TCNT_Process(h, &img, opt.stamp(n), out.get()) == 0) continue;
        examples::print_result(n, *out);
        add_counts(*out, people);
        if (opt.wants_picture(n, out->event_count > 0)) {
            save_picture(opt, n, in.luma(), *param, *out);
        }
    }
    OQE_TCNT_UnInit(h, out.get());
    add_counts(*out, people);
    for (int32_t i = 0; i < param->line_count; ++i) {
        std::printf("line %d people %d\n", i, people[i]);
    }
    std::printf("frames %u\n", n);
    return 0;
}
