// Runs the tripwire-counting channel on a YUV4MPEG2 stream from standard
// input and prints one line per target and per count:
//   ffmpeg -i CLIP -f yuv4mpegpipe - | tcnt_pipe [-s STEP] [-o FILE] [-p DIR [-e N]] LINE...
// Each LINE is XS,YS,XE,YE,ANGLE,BIDIR,REF[,FACTOR] in frame pixels: the
// counting line, the crossing direction that counts (degrees, 0 rightward,
// 90 downward), 1 to count both directions, and the pixel size of one
// person (FACTOR 1 when left out). The coordinates are 16-bit numbers and
// one person, REF x FACTOR, at least a pixel. At the end, the people counted
// per line.
// Frame stamps, the result file and pictures as for dtca_pipe.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "oqe_dtca.h"
#include "pipe_host.h"
#include "shape_drawing.h"

namespace {

using examples::HostOptions;

// The numbers of a counting line up to REF, with what each takes: 16-bit
// coordinates, any angle and direction word, a positive size.
struct Field {
    const char *name;
    long long least, most;
};
constexpr Field kFields[] = {
    {"XS", INT16_MIN, INT16_MAX}, {"YS", INT16_MIN, INT16_MAX},    {"XE", INT16_MIN, INT16_MAX},
    {"YE", INT16_MIN, INT16_MAX}, {"ANGLE", INT32_MIN, INT32_MAX}, {"BIDIR", INT32_MIN, INT32_MAX},
    {"REF", 1, INT32_MAX},
};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];
enum FieldIndex { kXs, kYs, kXe, kYe, kAngle, kBidir, kRef };

bool not_a_line(const std::string &text) {
    std::fprintf(stderr, "not a counting line: %s\n", text.c_str());
    return false;
}

bool parse_factor(const std::string &text, float &factor) {
    char *end = nullptr;
    factor = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

// FACTOR scales REF to the pixels of one person, which the channel divides
// a crossing blob's pixels by: at least one pixel, so that a crossing counts
// at most the pixels of the frame, and finite.
bool person_fits(const std::string &name, int32_t ref, float factor) {
    const float person = static_cast<float>(ref) * factor;
    constexpr float kLeastPerson = 1.0f; // pixels
    if (std::isfinite(person) && person >= kLeastPerson) return true;
    std::fprintf(stderr,
                 "%s takes REF x FACTOR, the pixels of one person, of at least %g "
                 "(FACTOR about %g or more for REF %d), not %g\n",
                 name.c_str(), static_cast<double>(kLeastPerson),
                 static_cast<double>(kLeastPerson) / ref, ref, static_cast<double>(factor));
    return false;
}

// Line `index` of the command line into `line`; false, with a message, when
// it is not one or a number is out of its range.
bool parse_line(const std::string &text, int32_t index, OQE_TCNT_LINE &line) {
    const std::vector<std::string> parts = examples::split_fields(text);
    if (parts.size() != kFieldCount && parts.size() != kFieldCount + 1) return not_a_line(text);
    const std::string of = " of line " + std::to_string(index);
    long long v[kFieldCount] = {};
    for (size_t k = 0; k < kFieldCount; ++k) {
        if (!examples::parse_integer(parts[k], v[k])) return not_a_line(text);
        if (!examples::within(kFields[k].name + of, v[k], kFields[k].least, kFields[k].most)) {
            return false;
        }
    }
    const int32_t ref = static_cast<int32_t>(v[kRef]);
    float factor = 1.0f; // when left out
    if (parts.size() > kFieldCount) {
        if (!parse_factor(parts.back(), factor)) return not_a_line(text);
        if (!person_fits("FACTOR" + of, ref, factor)) return false;
    }
    line.bidir = static_cast<int32_t>(v[kBidir]);
    line.angle = static_cast<int32_t>(v[kAngle]);
    line.line = QCV_LINE{static_cast<int16_t>(v[kXs]), static_cast<int16_t>(v[kYs]),
                         static_cast<int16_t>(v[kXe]), static_cast<int16_t>(v[kYe])};
    line.ref_size = ref;
    line.factor = factor;
    return true;
}

bool parse_lines(const HostOptions &opt, OQE_TCNT_PARAM &p) {
    if (opt.args.empty() || opt.args.size() > OQE_TCNT_MAX_LINES) return false;
    for (const std::string &a : opt.args) {
        if (!parse_line(a, p.line_count, p.lines[p.line_count])) return false;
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

// People per line: 64 bits, which no stream of counts of 32 bits fills.
void add_counts(const OQE_RESULT &r, int64_t (&people)[OQE_TCNT_MAX_LINES]) {
    for (int32_t i = 0; i < r.event_count; ++i) {
        const OQE_EVENT &e = r.events[i];
        if (e.code == OQE_EVENT_COUNT && e.rule >= 0 && e.rule < OQE_TCNT_MAX_LINES) {
            people[e.rule] += e.data[0];
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    HostOptions opt(OQE_FRAME_DURATION_MS);
    auto param = std::make_unique<OQE_TCNT_PARAM>();
    std::memset(param.get(), 0, sizeof *param);
    if (!examples::parse_host_options(argc, argv, opt) || !parse_lines(opt, *param)) {
        std::fprintf(
            stderr,
            "usage: tcnt_pipe [-s STEP] [-o FILE] [-p DIR [-e N]] XS,YS,XE,YE,ANGLE,BIDIR,REF"
            "[,FACTOR]...\n");
        return examples::kExitRefused;
    }
    examples::Y4mReader in;
    if (!examples::open_stream(in, opt)) return examples::kExitFailed;
    std::FILE *results = examples::open_results(opt);
    if (results == nullptr) return examples::kExitFailed;
    param->width = param->dim_w = in.width();
    param->height = param->dim_h = in.height();
    OQE_TCNT_HANDLE *h = OQE_TCNT_Init(param.get());
    if (h == nullptr) {
        std::fprintf(stderr, "the channel does not take %dx%d frames\n", in.width(), in.height());
        return examples::kExitFailed;
    }
    const OQE_IMAGE img{0, in.width(), in.height(), {in.luma(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    int64_t people[OQE_TCNT_MAX_LINES] = {};
    const examples::FrameRun run = examples::run_frames(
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
        std::fprintf(results, "line %d people %" PRId64 "\n", i, people[i]);
    }
    return examples::finish_run(results, in, run);
}
