// Runs the behaviour-analysis channel on a YUV4MPEG2 stream from standard
// input and prints one line per target and per event:
//   ffmpeg -i CLIP -f yuv4mpegpipe - | dtca_pipe [-s STEP] [-p DIR [-e N]] [RULES.xml]
// Without a rule file the built-in rule set applies. Frame n (from 0) has
// the time stamp n x STEP + 1; with -p, the frames with events (and every
// N-th frame) are drawn into DIR with their targets, rules and events.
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

void save_picture(const HostOptions &opt, uint32_t frame, const uint8_t *luma, int32_t w, int32_t h,
                  const OQE_DTCA_PARAM &rules, const OQE_RESULT &r) {
    examples::Picture pic(w, h);
    pic.set_grey(luma);
    examples::draw_rules(pic, rules);
    examples::draw_targets(pic, r);
    examples::draw_events(pic, r, OQE_EVENT_COUNT);
    pic.text(2, h - 12, std::to_string(frame), examples::colours::kText);
    if (!pic.write_png(opt.picture_path(frame))) {
        std::fprintf(stderr, "cannot write %s\n", opt.picture_path(frame).c_str());
    }
}

} // namespace

int main(int argc, char **argv) {
    HostOptions opt;
    if (!examples::parse_host_options(argc, argv, opt) || opt.args.size() > 1) {
        std::fprintf(stderr, "usage: dtca_pipe [-s STEP] [-p DIR [-e N]] [RULES.xml]\n");
        return 2;
    }
    auto init = std::make_unique<OQE_DTCA_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    const bool rules = !opt.args.empty()
                           ? OQE_DTCA_ParseParamFile(opt.args[0].c_str(), &init->param)
                           : OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &init->param);
    if (!rules) {
        std::fprintf(stderr, "cannot read the rule set\n");
        return 1;
    }
    examples::Y4mReader in;
    if (!in.open(stdin)) {
        std::fprintf(stderr, "standard input is not a YUV4MPEG2 stream\n");
        return 1;
    }
    init->width = in.width();
    init->height = in.height();
    OQE_DTCA_HANDLE *h = OQE_DTCA_Init(init.get(), nullptr);
    if (h == nullptr) {
        std::fprintf(stderr, "the channel does not take %dx%d frames\n", in.width(), in.height());
        return 1;
    }
    OQE_IMAGE img{0, in.width(), in.height(), {in.luma(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    uint32_t n = 0;
    for (; in.next(); ++n) {
        if (OQE_DTCA_Process(h, &img, opt.stamp(n), out.get()) == 0) continue;
        examples::print_result(n, *out);
        if (opt.wants_picture(n, out->event_count > 0)) {
            save_picture(opt, n, in.luma(), in.width(), in.height(), init->param, *out);
        }
    }
    OQE_DTCA_UnInit(h, out.get());
    out->target_count = 0; // the closing result carries events only
    examples::print_result(n, *out);
    std::printf("frames %u\n", n);
    return 0;
}
