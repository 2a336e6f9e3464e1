// Runs the head-counting channel on a YUV4MPEG2 stream from standard input
// and prints one line per target and per event:
//   ffmpeg -i CLIP -f yuv4mpegpipe - | hcnt_pipe [-s STEP] [-o FILE] [-p DIR [-e N]] [RULES.xml]
// The frames are processed at their own size. Without a rule file the
// built-in rule set applies. Frame n (from 0) has the time stamp
// n x STEP + 1 and -o writes the lines into FILE, as for dtca_pipe; with -p, the frames with events
// (and every N-th frame) are drawn into DIR with their heads, zones, counting lines and events. At
// the end one line per counting line and direction gives the crossings counted.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "oqe_hcnt.h"
#include "pipe_host.h"
#include "shape_drawing.h"

namespace {

using examples::HostOptions;

// Crossings by rule and crossing direction.
using Tally = std::map<std::pair<int32_t, int32_t>, int32_t>;

int32_t crossing_angle(const OQE_EVENT &e) {
    int16_t packed[2] = {};
    std::memcpy(packed, &e.data[2], sizeof packed);
    return packed[0];
}

void print_events(std::FILE *out, uint32_t frame, const OQE_RESULT &r, Tally &tally) {
    for (int32_t i = 0; i < r.event_count; ++i) {
        const OQE_EVENT &e = r.events[i];
        std::fprintf(out, "%u event %d id %u state %u rule %d target %u", frame, e.code, e.id,
                     e.state, e.rule, e.target_id);
        if (e.code == OQE_EVENT_LINE_CROSS) {
            std::fprintf(out, " angle %d", crossing_angle(e));
            ++tally[{e.rule, crossing_angle(e)}];
        }
        std::fprintf(out, "\n");
    }
}

// Zones, and each counting line with a tick for each of its two directions.
void draw_rules(examples::Picture &pic, const OQE_HCNT_PARAM &p) {
    const examples::FrameScale s(p.dim_w, p.dim_h, pic);
    const int32_t n = p.rule_count < 0 ? 0 : (p.rule_count > 32 ? 32 : p.rule_count);
    for (int32_t i = 0; i < n; ++i) {
        const OQE_HCNT_RULE &r = p.rules[i];
        if (r.enable == 0) continue;
        if (r.type == OQE_HCNT_PERIMETER) examples::draw_zone(pic, s, r.param.region);
        if (r.type == OQE_HCNT_HUMANCOUNT) {
            const QCV_LINE &l = r.param.cutline;
            const int32_t along = static_cast<int32_t>(std::atan2(l.ye - l.ys, l.xe - l.xs) *
                                                       180.0 / 3.14159265358979323846);
            constexpr int32_t kQuarterTurn = 90; // degrees: the crossing is across the line
            examples::draw_wire(pic, s, l, along + kQuarterTurn, true);
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    HostOptions opt(OQE_FRAME_DURATION_MS);
    if (!examples::parse_host_options(argc, argv, opt) || opt.args.size() > 1) {
        std::fprintf(stderr, "usage: hcnt_pipe [-s STEP] [-o FILE] [-p DIR [-e N]] [RULES.xml]\n");
        return examples::kExitRefused;
    }
    auto init = std::make_unique<OQE_HCNT_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    const bool rules = !opt.args.empty()
                           ? OQE_HCNT_ParseParamFile(opt.args[0].c_str(), &init->param)
                           : OQE_HCNT_ParseParamString(OQE_HCNT_GetParamString(), &init->param);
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
    OQE_HCNT_HANDLE *h = OQE_HCNT_Init(init.get(), nullptr);
    if (h == nullptr) {
        std::fprintf(stderr, "the channel does not take %dx%d frames\n", in.width(), in.height());
        return examples::kExitFailed;
    }
    const OQE_IMAGE img{0, in.width(), in.height(), {in.luma(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    Tally tally;
    const examples::FrameRun run = examples::run_frames(
        in, opt, *out,
        [&](uint32_t stamp, OQE_RESULT &r) { return OQE_HCNT_Process(h, &img, stamp, &r); },
        [&](uint32_t frame, const OQE_RESULT &r) {
            examples::print_targets(results, frame, r);
            print_events(results, frame, r, tally);
        },
        [&](examples::Picture &pic, const OQE_RESULT &r) {
            draw_rules(pic, init->param);
            examples::draw_targets(pic, r);
            examples::draw_events(pic, r, 0);
        });
    OQE_HCNT_UnInit(h, out.get());
    print_events(results, run.frames, *out, tally); // the closing result carries events only
    for (const auto &[key, count] : tally) {
        std::fprintf(results, "rule %d angle %d crossings %d\n", key.first, key.second, count);
    }
    return examples::finish_run(results, in, run);
}
