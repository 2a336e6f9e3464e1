// Runs the behaviour-analysis channel on a YUV4MPEG2 stream from standard
// input and prints one line per target and per event:
//   ffmpeg -i CLIP -f yuv4mpegpipe - | dtca_pipe [-s STEP] [-o FILE] [-p DIR [-e N]] [RULES.xml]
// Without a rule file the built-in rule set applies. Frame n (from 0) has
// the time stamp n x STEP + 1, STEP by default from the stream's frame rate
// (a stamp is a 40 ms frame to the channel), at most 53687091; -o writes the
// lines into FILE, apart from what the libraries print; with -p, the frames
// with events (and every N-th frame) are drawn into DIR, an existing folder,
// with their targets, rules and events. A stream that breaks off ends with
// status 1 after the frames before it are reported; a refused command line
// gives status 2.
#include <cstdio>
#include <cstring>
#include <memory>

#include "oqe_dtca.h"
#include "pipe_host.h"
#include "rule_drawing.h"

int main(int argc, char **argv) {
    examples::HostOptions opt(OQE_FRAME_DURATION_MS);
    if (!examples::parse_host_options(argc, argv, opt) || opt.args.size() > 1) {
        std::fprintf(stderr, "usage: dtca_pipe [-s STEP] [-o FILE] [-p DIR [-e N]] [RULES.xml]\n");
        return examples::kExitRefused;
    }
    auto init = std::make_unique<OQE_DTCA_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    const bool rules = !opt.args.empty()
                           ? OQE_DTCA_ParseParamFile(opt.args[0].c_str(), &init->param)
                           : OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &init->param);
    if (!rules) {
        std::fprintf(stderr, "cannot read the rule set\n");
        return examples::kExitFailed;
    }
    examples::Y4mReader in;
    if (!examples::open_stream(in, opt)) return examples::kExitFailed;
    std::FILE *results = examples::open_results(opt);
    if (results == nullptr) return examples::kExitFailed;
    init->width = in.width();
    init->height = in.height();
    OQE_DTCA_HANDLE *h = OQE_DTCA_Init(init.get(), nullptr);
    if (h == nullptr) {
        std::fprintf(stderr, "the channel does not take %dx%d frames\n", in.width(), in.height());
        return examples::kExitFailed;
    }
    const OQE_IMAGE img{0, in.width(), in.height(), {in.luma(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    const examples::FrameRun run = examples::run_frames(
        in, opt, *out,
        [&](uint32_t stamp, OQE_RESULT &r) { return OQE_DTCA_Process(h, &img, stamp, &r); },
        [&](uint32_t frame, const OQE_RESULT &r) { examples::print_result(results, frame, r); },
        [&](examples::Picture &pic, const OQE_RESULT &r) {
            examples::draw_rules(pic, init->param);
            examples::draw_targets(pic, r);
            examples::draw_events(pic, r, OQE_EVENT_COUNT);
        });
    OQE_DTCA_UnInit(h, out.get());
    out->target_count = 0; // the closing result carries events only
    examples::print_result(results, run.frames, *out);
    return examples::finish_run(results, in, run);
}
