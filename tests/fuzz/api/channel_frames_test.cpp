// What the channel fuzz targets feed the channels: blobs drawn where their
// paths put them, paths through one place meeting there and parting, stamps
// that carry the detector past its learning time, texts written from the
// bytes that read back as the bytes say, and seeds on which the channels
// track targets over many frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "channel_frames.h"
#include "oqe_dtca.h"
#include "oqe_hcnt.h"

namespace {

using oqefuzz::BlobScene;
using oqefuzz::FrameSize;
using oqefuzz::InputBytes;

constexpr FrameSize kSize{96, 72};
// Greys outside the background texture's 40..200.
constexpr uint8_t kBright = 250, kDark = 20;
constexpr int32_t kCentreRow = 36;

// 24 motion frames with stamps 3 apart, two blobs through the first
// meeting place, at x 48 and y 36, at motion frame 10: a bright 9 x 9 box
// moving right 2 pixels a frame, and a dark one moving left, a frame
// later; both are seen 6 frames either side.
std::vector<uint8_t> meeting_bytes(uint8_t second_look = kDark) {
    std::vector<uint8_t> b = {24 - 16, 3 - 1, 2 - 1, 128, 128, 10, 0, 0, 0};
    const std::vector<uint8_t> blobs = {6, 0x46, 0x44, kBright,     6 - 4,
                                        8, 0x42, 0x44, second_look, 6 - 4};
    b.insert(b.end(), blobs.begin(), blobs.end());
    b.resize(BlobScene::kBytes, 0);
    return b;
}

BlobScene scene_of(const std::vector<uint8_t> &bytes) {
    InputBytes in(bytes.data(), bytes.size());
    return BlobScene(kSize, in);
}

uint8_t pixel(const std::vector<uint8_t> &luma, int32_t x, int32_t y) {
    return luma[static_cast<size_t>(y * kSize.width + x)];
}

int32_t count(const std::vector<uint8_t> &luma, uint8_t grey) {
    int32_t n = 0;
    for (int32_t i = 0; i < kSize.width * kSize.height; ++i) n += luma[i] == grey ? 1 : 0;
    return n;
}

TEST(BlobScene, StampsCarryTheDetectorPastItsLearningThenStepEveryFrame) {
    const BlobScene s = scene_of(meeting_bytes());
    EXPECT_EQ(s.frame_count(), 4 + 24);
    // 15 s is 375 stamps of 40 ms; four still frames 126 stamps apart.
    const uint32_t want[] = {1, 127, 253, 379, 382, 385};
    for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(s.stamp(k), want[k]) << "frame " << k;
    EXPECT_EQ(s.stamp(27), 379 + 24 * 3u);
}

TEST(BlobScene, BlobsThroughOnePlaceMeetThereAndPart) {
    const BlobScene s = scene_of(meeting_bytes());
    const auto motion = [&](int32_t f) { return s.frame(BlobScene::kStillFrames + f); };
    for (const std::vector<uint8_t> &still : {s.frame(0), s.frame(3), motion(0)}) {
        EXPECT_EQ(count(still, kBright) + count(still, kDark), 0);
        EXPECT_EQ(still.size(), static_cast<size_t>(96 * 72 + 1));
    }
    // Meeting: the bright box spans x 44..52, the dark one (drawn later,
    // one frame behind) 46..54 over it.
    const std::vector<uint8_t> met = motion(10);
    EXPECT_EQ(count(met, kDark), 81);
    EXPECT_EQ(count(met, kBright), 2 * 9);
    EXPECT_EQ(pixel(met, 44, kCentreRow), kBright);
    EXPECT_EQ(pixel(met, 48, kCentreRow), kDark);
    // Four frames on they are apart: bright 52..60, dark 38..46.
    const std::vector<uint8_t> parted = motion(14);
    EXPECT_EQ(count(parted, kBright), 81);
    EXPECT_EQ(count(parted, kDark), 81);
    EXPECT_EQ(pixel(parted, 56, kCentreRow), kBright);
    EXPECT_EQ(pixel(parted, 42, kCentreRow), kDark);
    EXPECT_NE(pixel(parted, 49, kCentreRow), kBright);
    EXPECT_NE(pixel(parted, 49, kCentreRow), kDark);
    // Seen 6 frames after passing: the bright one has gone at 17, the dark
    // one (a frame later) is still there.
    const std::vector<uint8_t> late = motion(17);
    EXPECT_EQ(count(late, kBright), 0);
    EXPECT_EQ(count(late, kDark), 81);
}

TEST(BlobScene, ARoundBlobIsTheDiscInsideItsBox) {
    // An odd grey draws the ellipse: radius 4, 49 pixels.
    const BlobScene s = scene_of(meeting_bytes(kDark + 1));
    EXPECT_EQ(count(s.frame(BlobScene::kStillFrames + 14), kDark + 1), 49);
}

TEST(WrittenTexts, ReadBackAsTheBytesSay) {
    // Processing frame, scene mode 0, sensitivity 1, no stabiliser, no
    // Advance, one rule: "rule 7", enabled, level 2, a tripwire without
    // constraints from (112, 0) to (112, 223) of 224 steps, both ways,
    // at 128 / 256 of a turn.
    const std::vector<uint8_t> rules = {1, 0, 1, 0, 0,   1,  7,   1,   2, 3,  1,
                                        0, 1, 0, 0, 128, 16, 128, 239, 1, 128};
    InputBytes in(rules.data(), rules.size());
    auto p = oqefuzz::zeroed<OQE_DTCA_PARAM>();
    ASSERT_EQ(OQE_DTCA_ParseParamString(oqefuzz::dtca_rules_text(in, kSize).c_str(), p.get()), 1);
    EXPECT_EQ(p->dim_w, 96);
    EXPECT_EQ(p->dim_h, 72);
    EXPECT_EQ(p->sensitivity, 1);
    ASSERT_EQ(p->rule_count, 1);
    const OQE_DTCA_RULE &r = p->rules[0];
    EXPECT_STREQ(r.name, "rule 7");
    EXPECT_EQ(r.level, 2u);
    ASSERT_EQ(r.type, OQE_DTCA_TRIPWIRE);
    EXPECT_EQ(r.param.tripwire.type_constrain, 0);
    EXPECT_EQ(r.param.tripwire.bidir, 1);
    EXPECT_EQ(r.param.tripwire.angle, 180);
    const QCV_LINE &l = r.param.tripwire.line; // 112 * 96 / 224, 223 * 72 / 224
    EXPECT_EQ(l.xs, 48);
    EXPECT_EQ(l.ys, 0);
    EXPECT_EQ(l.xe, 48);
    EXPECT_EQ(l.ye, 71);

    // Processing frame, one upright line of length 170 from (10, 20) to
    // (10, 120) of 224 steps, coefficients from the bytes: cy 16 / 4096,
    // cf 64 / 256.
    const std::vector<uint8_t> lines = {1, 1, 1, 26, 36, 26, 136, 170, 0, 16, 64};
    InputBytes lin(lines.data(), lines.size());
    auto c = oqefuzz::zeroed<OQE_CLBR_PARAM>();
    ASSERT_EQ(OQE_CLBR_ParseParamString(oqefuzz::calibration_text(lin, kSize).c_str(), c.get()), 1);
    EXPECT_EQ(c->dim_w, 96);
    ASSERT_EQ(c->line_count, 1);
    EXPECT_EQ(c->lines[0].type, OQE_CLBR_LINE_UPRIGHT);
    EXPECT_EQ(c->lines[0].length, 170);
    EXPECT_EQ(c->lines[0].line.xs, 4);  // 10 * 96 / 224
    EXPECT_EQ(c->lines[0].line.ye, 38); // 120 * 72 / 224
    EXPECT_FLOAT_EQ(c->cy, 16.0f / 4096);
    EXPECT_FLOAT_EQ(c->cf, 0.25f);
}

TEST(WrittenTexts, AnyBytesGiveTextsThatRead) {
    uint32_t state = 12345;
    std::vector<uint8_t> bytes(160);
    for (int32_t run = 0; run < 300; ++run) {
        for (uint8_t &b : bytes) {
            state = state * 1103515245u + 12345u;
            b = static_cast<uint8_t>(state >> 24);
        }
        InputBytes in(bytes.data(), bytes.size());
        auto d = oqefuzz::zeroed<OQE_DTCA_PARAM>();
        auto h = oqefuzz::zeroed<OQE_HCNT_PARAM>();
        auto c = oqefuzz::zeroed<OQE_CLBR_PARAM>();
        EXPECT_EQ(OQE_DTCA_ParseParamString(oqefuzz::dtca_rules_text(in, kSize).c_str(), d.get()),
                  1);
        EXPECT_EQ(OQE_HCNT_ParseParamString(oqefuzz::hcnt_rules_text(in, kSize).c_str(), h.get()),
                  1);
        EXPECT_EQ(OQE_CLBR_ParseParamString(oqefuzz::calibration_text(in, kSize).c_str(), c.get()),
                  1);
    }
}

std::vector<uint8_t> seed(const std::string &target, const std::string &name) {
    const char *root = std::getenv("CAMSIDE_SOURCE_DIR");
    if (root == nullptr) return {};
    std::ifstream f(std::string(root) + "/fuzz/api/corpus/" + target + "/" + name,
                    std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Per target id, the number of processed frames that report it.
using Sightings = std::map<uint32_t, int32_t>;

int32_t longest_track(const Sightings &s) {
    int32_t most = 0;
    for (const auto &entry : s) most = entry.second > most ? entry.second : most;
    return most;
}

template <typename Process>
auto recording(Process process, Sightings &seen) {
    return [process, &seen](auto *handle, const OQE_IMAGE *image, uint32_t time, OQE_RESULT *out) {
        const int32_t status = process(handle, image, time, out);
        if (status == 1)
            for (int32_t i = 0; i < out->target_count; ++i) ++seen[out->targets[i].id];
        return status;
    };
}

// A track lasts many frames: the seeds' blobs are seen 41 motion frames.
constexpr int32_t kTrackFrames = 10;

void expect_tracks(const Sightings &seen, const char *seed_name) {
    EXPECT_GE(seen.size(), 2u) << seed_name;
    EXPECT_GE(longest_track(seen), kTrackFrames) << seed_name;
}

TEST(ChannelSeeds, TheBehaviourChannelTracksTheWrittenSeedsBlobs) {
    for (const char *name : {"written_rules", "written_rules_calibration"}) {
        const std::vector<uint8_t> bytes = seed("oqe_dtca_frames_fuzz", name);
        ASSERT_FALSE(bytes.empty()) << name;
        InputBytes in(bytes.data(), bytes.size());
        const FrameSize s = oqefuzz::size_from(in.byte());
        Sightings seen;
        oqefuzz::run_channel<OQE_DTCA_INIT_PARAM>(
            in, s, s, oqefuzz::dtca_rules_text, OQE_DTCA_ParseParamString, OQE_DTCA_Init,
            recording(OQE_DTCA_Process, seen), OQE_DTCA_UnInit);
        expect_tracks(seen, name);
    }
}

TEST(ChannelSeeds, TheHeadChannelTracksTheWrittenSeedsDiscs) {
    for (const char *name : {"written_rules", "written_rules_calibration"}) {
        const std::vector<uint8_t> bytes = seed("oqe_hcnt_frames_fuzz", name);
        ASSERT_FALSE(bytes.empty()) << name;
        InputBytes in(bytes.data(), bytes.size());
        const FrameSize processing = oqefuzz::size_from(in.byte());
        const FrameSize frames = oqefuzz::size_from(in.byte());
        Sightings seen;
        oqefuzz::run_channel<OQE_HCNT_INIT_PARAM>(
            in, processing, frames, oqefuzz::hcnt_rules_text, OQE_HCNT_ParseParamString,
            OQE_HCNT_Init, recording(OQE_HCNT_Process, seen), OQE_HCNT_UnInit);
        expect_tracks(seen, name);
    }
}

} // namespace
