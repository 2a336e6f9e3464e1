// Runs the behaviour-analysis channel on a scene of its own: people-sized
// blobs walk across a still, textured 352 x 288 scene, some rightward and
// some leftward over a vertical tripwire in the middle. Two tripwire rules
// on the same line count the two directions. Prints every crossing the
// channel reports, then the counts against what the scene holds; exits 1
// when they differ.
//   tripwire_scene [-p DIR [-e N]]     (pictures of the crossings into DIR)
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "channel_result.h"
#include "host_options.h"
#include "oqe_dtca.h"
#include "rule_drawing.h"

namespace {

constexpr int32_t kWidth = 352, kHeight = 288;
constexpr int16_t kWireX = kWidth / 2;
// A walker is 24 x 56 pixels and moves 3 pixels a frame.
constexpr int32_t kWalkerW = 24, kWalkerH = 56, kStep = 3;
constexpr uint8_t kWalkerGrey = 235;
// Frames of empty scene while the channel learns the background: the
// detector starts after 15 s, and a processed frame is 120 ms.
constexpr uint32_t kLearnFrames = 150;
// The channel paces frames 120 ms apart; a frame lasts 40 ms, so stamps
// three apart get every frame processed.
constexpr uint32_t kStampStep = 3;

struct Walk {
    uint32_t start; // first frame after the learning frames
    int32_t top;    // the walker's row
    bool rightward;
};

// Walks overlap in time but never share rows, so that each walker stays one
// target.
constexpr Walk kWalks[] = {
    {0, 30, true}, {40, 150, false}, {130, 90, true}, {170, 200, false}, {260, 60, true},
};

constexpr int32_t kFirstX = 4, kLastX = kWidth - kWalkerW - 4;
constexpr uint32_t kWalkFrames = (kLastX - kFirstX) / kStep + 1;
// Time after the last walk for the tracks to end.
constexpr uint32_t kTailFrames = 40;

// A blocky texture between 50 and 180, so that the scene has edges
// everywhere but no tile as bright as a walker. A tile's grey is a hash of
// its column and row.
std::vector<uint8_t> background() {
    constexpr uint32_t kColumnHash = 2654435761u, kRowHash = 2246822519u;
    constexpr int kHashFold = 15;
    constexpr uint32_t kDarkest = 50, kShades = 131;
    std::vector<uint8_t> img(static_cast<size_t>(kWidth) * kHeight);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            uint32_t v = static_cast<uint32_t>(x / 8) * kColumnHash ^
                         static_cast<uint32_t>(y / 8) * kRowHash;
            v ^= v >> kHashFold;
            img[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(kDarkest + v % kShades);
        }
    }
    return img;
}

// Draws the walkers on their way at frame f (counted from the end of the
// learning frames) over the background.
void draw_walkers(uint32_t f, const std::vector<uint8_t> &bg, std::vector<uint8_t> &frame) {
    frame = bg;
    for (const Walk &w : kWalks) {
        if (f < w.start || f >= w.start + kWalkFrames) continue;
        const int32_t steps = static_cast<int32_t>(f - w.start) * kStep;
        const int32_t left = w.rightward ? kFirstX + steps : kLastX - steps;
        for (int32_t y = w.top; y < w.top + kWalkerH; ++y) {
            std::memset(&frame[static_cast<size_t>(y) * kWidth + left], kWalkerGrey, kWalkerW);
        }
    }
}

OQE_DTCA_RULE wire_rule(const char *name, int32_t angle, const OQE_DTCA_TRIPWIRE_PARAM &defaults) {
    OQE_DTCA_RULE r;
    std::memset(&r, 0, sizeof r);
    std::snprintf(r.name, sizeof r.name, "%s", name);
    r.enable = 1;
    r.level = 1;
    r.type = OQE_DTCA_TRIPWIRE;
    r.param.tripwire = defaults;
    r.param.tripwire.bidir = 0;
    r.param.tripwire.angle = angle; // 0 rightward, 180 leftward
    r.param.tripwire.line = QCV_LINE{kWireX, 0, kWireX, kHeight - 1};
    r.param.tripwire.type_constrain = 0; // a blob is neither a person nor a car
    return r;
}

bool make_rules(OQE_DTCA_PARAM &p) {
    std::memset(&p, 0, sizeof p);
    if (!OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &p)) return false;
    p.dim_w = kWidth;
    p.dim_h = kHeight;
    p.rule_count = 2;
    constexpr int32_t kRightward = 0, kLeftward = 180; // crossing directions, degrees
    p.rules[0] = wire_rule("rightward", kRightward, p.defparam.tripwire);
    p.rules[1] = wire_rule("leftward", kLeftward, p.defparam.tripwire);
    return true;
}

struct Counts {
    int32_t rightward = 0, leftward = 0;
};

void count_crossings(uint32_t frame, const OQE_RESULT &r, Counts &c) {
    for (int32_t i = 0; i < r.event_count; ++i) {
        const OQE_EVENT &e = r.events[i];
        if (e.code != OQE_EVENT_TRIPWIRE || e.state != OQE_EVENT_BEGIN) continue;
        const bool right = e.rule == 0;
        ++(right ? c.rightward : c.leftward);
        std::printf("frame %u: target %u crosses the tripwire %s\n", frame, e.target_id,
                    right ? "rightward" : "leftward");
    }
}

Counts expected() {
    Counts c;
    for (const Walk &w : kWalks) ++(w.rightward ? c.rightward : c.leftward);
    return c;
}

} // namespace

int main(int argc, char **argv) {
    examples::HostOptions opt;
    if (!examples::parse_host_options(argc, argv, opt) || !opt.args.empty()) {
        std::fprintf(stderr, "usage: tripwire_scene [-p DIR [-e N]]\n");
        return examples::kExitRefused;
    }
    opt.stamp_step = kStampStep;
    auto init = std::make_unique<OQE_DTCA_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    init->width = kWidth;
    init->height = kHeight;
    OQE_DTCA_HANDLE *h = make_rules(init->param) ? OQE_DTCA_Init(init.get(), nullptr) : nullptr;
    if (h == nullptr) {
        std::fprintf(stderr, "the channel cannot be opened\n");
        return examples::kExitFailed;
    }
    const std::vector<uint8_t> bg = background();
    std::vector<uint8_t> frame = bg;
    OQE_IMAGE img{0, kWidth, kHeight, {nullptr, nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    Counts seen;
    const uint32_t walking = kWalks[sizeof kWalks / sizeof kWalks[0] - 1].start + kWalkFrames;
    const uint32_t total = kLearnFrames + walking + kTailFrames;
    for (uint32_t n = 0; n < total; ++n) {
        if (n >= kLearnFrames) draw_walkers(n - kLearnFrames, bg, frame);
        img.planes[0] = frame.data();
        if (OQE_DTCA_Process(h, &img, opt.stamp(n), out.get()) != 1) continue;
        count_crossings(n, *out, seen);
        if (opt.wants_picture(n, out->event_count > 0)) {
            examples::Picture pic(kWidth, kHeight);
            pic.set_grey(frame.data());
            examples::draw_rules(pic, init->param);
            examples::draw_targets(pic, *out);
            examples::draw_events(pic, *out, OQE_EVENT_COUNT);
            pic.write_png(opt.picture_path(n));
        }
    }
    OQE_DTCA_UnInit(h, out.get());
    const Counts want = expected();
    std::printf("crossings counted: %d rightward, %d leftward (the scene has %d and %d)\n",
                seen.rightward, seen.leftward, want.rightward, want.leftward);
    const bool counted = seen.rightward == want.rightward && seen.leftward == want.leftward;
    return counted ? examples::kExitDone : examples::kExitFailed;
}
