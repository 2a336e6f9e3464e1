// The frame loop of the counted channel programs that read raw frames:
//   PROGRAM WIDTH HEIGHT FRAMES [STEP [RULES.xml]]
// Standard input holds 8-bit luma frames of WIDTH x HEIGHT, one after the
// other with nothing between them (ffmpeg's `-vf extractplanes=y -f rawvideo`).
// Frame n (from 0) gets the time stamp n x STEP + 1 (STEP 1 by default);
// without a rule file the channel's built-in rule set applies. The program
// prints one line: the frames run, the targets and events reported, and a
// digest of every reported target's id, class and box and every event's
// fields, so that a run of N + M frames minus a run of N frames counts M
// frames of the channel. The frame buffer and the result are allocated once,
// before the first frame.
#ifndef BENCH_API_RAW_CHANNEL_H
#define BENCH_API_RAW_CHANNEL_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "oqe_channel.h"

namespace raw_channel {

struct Options {
    int32_t width = 0;
    int32_t height = 0;
    long frames = 0;
    uint32_t step = 1;
    const char *rules = nullptr; // the built-in rule set when null
};

inline bool positive(const char *text, long max, long &value) {
    char *end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value > 0 && value <= max;
}

inline bool parse(int argc, char **argv, Options &o) {
    if (argc < 4 || argc > 6) return false;
    long w = 0, h = 0, step = 1;
    if (!positive(argv[1], 8192, w) || !positive(argv[2], 8192, h) ||
        !positive(argv[3], 1L << 24, o.frames) || (argc >= 5 && !positive(argv[4], 1000, step))) {
        return false;
    }
    o.width = static_cast<int32_t>(w);
    o.height = static_cast<int32_t>(h);
    o.step = static_cast<uint32_t>(step);
    o.rules = argc == 6 ? argv[5] : nullptr;
    return true;
}

struct Digest {
    uint32_t value = 0;
    long targets = 0;
    long events = 0;

    void add(uint32_t v) { value = value * 31u + v; }
    void add(const OQE_RESULT &r) {
        for (int32_t i = 0; i < r.target_count; ++i) {
            const OQE_TARGET &t = r.targets[i];
            add(t.id);
            add(t.class_type);
            add(static_cast<uint32_t>(t.rect.left) | static_cast<uint32_t>(t.rect.top) << 16);
            add(static_cast<uint32_t>(t.rect.right) | static_cast<uint32_t>(t.rect.bottom) << 16);
        }
        for (int32_t i = 0; i < r.event_count; ++i) {
            const OQE_EVENT &e = r.events[i];
            for (uint32_t v : {static_cast<uint32_t>(e.code), e.id, e.state,
                               static_cast<uint32_t>(e.rule), e.target_id}) {
                add(v);
            }
            for (int32_t d : e.data) add(static_cast<uint32_t>(d));
        }
        targets += r.target_count;
        events += r.event_count;
    }
};

// Runs the frames through process(image, stamp, result) and close(result),
// then prints the line. Returns the program's exit status.
template <typename Process, typename Close>
int run(const Options &o, Process process, Close close) {
    const size_t size = static_cast<size_t>(o.width) * static_cast<size_t>(o.height);
    std::vector<uint8_t> frame(size);
    auto out = std::make_unique<OQE_RESULT>();
    const OQE_IMAGE image{0, o.width, o.height, {frame.data(), nullptr, nullptr}};
    Digest digest;
    for (long n = 0; n < o.frames; ++n) {
        if (std::fread(frame.data(), 1, size, stdin) != size) {
            std::fprintf(stderr, "the input ends before frame %ld\n", n);
            return 1;
        }
        // 1 processed, 2 skipped by the channel's pacing, 0 an error.
        if (process(&image, static_cast<uint32_t>(n) * o.step + 1, out.get()) == 0) {
            std::fprintf(stderr, "frame %ld failed\n", n);
            return 1;
        }
        digest.add(*out);
    }
    std::memset(out.get(), 0, sizeof *out);
    close(out.get());
    out->target_count = 0; // the closing result carries events only
    digest.add(*out);
    std::printf("frames %ld targets %ld events %ld digest %08x\n", o.frames, digest.targets,
                digest.events, digest.value);
    return 0;
}

// The init record and handle types and the parse, init, process and close
// calls of the channel whose names begin with PREFIX (OQE_DTCA, OQE_HCNT).
#define RAW_CHANNEL_CALLS(PREFIX)                                       \
    struct Channel {                                                    \
        using Init = PREFIX##_INIT_PARAM;                               \
        using Handle = PREFIX##_HANDLE;                                 \
        static constexpr auto parse_file = PREFIX##_ParseParamFile;     \
        static constexpr auto parse_string = PREFIX##_ParseParamString; \
        static constexpr auto built_in = PREFIX##_GetParamString;       \
        static constexpr auto open = PREFIX##_Init;                     \
        static constexpr auto process = PREFIX##_Process;               \
        static constexpr auto close = PREFIX##_UnInit;                  \
    }

// The whole program for a channel described by RAW_CHANNEL_CALLS.
template <typename Channel>
int main_of(int argc, char **argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT FRAMES [STEP [RULES.xml]]\n", argv[0]);
        return 2;
    }
    auto init = std::make_unique<typename Channel::Init>();
    std::memset(init.get(), 0, sizeof *init);
    const bool rules = o.rules != nullptr
                           ? Channel::parse_file(o.rules, &init->param)
                           : Channel::parse_string(Channel::built_in(), &init->param);
    if (!rules) {
        std::fprintf(stderr, "cannot read the rule set\n");
        return 1;
    }
    init->width = o.width;
    init->height = o.height;
    typename Channel::Handle *h = Channel::open(init.get(), nullptr);
    if (h == nullptr) {
        std::fprintf(stderr, "the channel does not take %dx%d frames\n", o.width, o.height);
        return 1;
    }
    return run(
        o,
        [h](const OQE_IMAGE *image, uint32_t stamp, OQE_RESULT *out) {
            return Channel::process(h, image, stamp, out);
        },
        [h](OQE_RESULT *out) { Channel::close(h, out); });
}

} // namespace raw_channel

#endif
