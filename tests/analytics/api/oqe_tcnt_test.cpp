// The tripwire-counting channel: reference sizes, counts and which
// crossings are counted.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "../../../analytics/api/oqe_dtca/src/oqe_tcnt_count.h"
#include "scenes/synthetic_scene.h"

namespace {

// Works from the arithmetic up to a running channel. A person's reference size is scaled to the
// frame, a target's size is divided by it to give a head count, and the transfer turns tripwire
// begins into count events. The later tests open real channels, first on a blank frame and then
// with a block walking over a line. All of them start from one record whose whole line table is
// filled, so a test may change the line count alone.
std::unique_ptr<OQE_TCNT_PARAM> counting_lines(int32_t n) {
    auto p = std::make_unique<OQE_TCNT_PARAM>();
    std::memset(p.get(), 0, sizeof *p);
    p->width = 176;
    p->height = 144;
    p->dim_w = 352;
    p->dim_h = 288;
    p->line_count = n;
    for (OQE_TCNT_LINE &l : p->lines) l = {1, 90, {10, 100, 300, 100}, 400, 1.0f};
    return p;
}

TEST(ReferenceSize, ScalesWithTheFrameArea) {
    auto p = counting_lines(1);
    p->width = 704;
    p->height = 576;
    // The frame has four times the area of the 352 x 288 the lines were drawn in, so a person of
    // 100 pixels there covers 400 here.
    EXPECT_EQ(oqe_dtca::scaled_ref_size(100, *p), 400);
    // 1920 × 1080 × 100000 does not fit 32 bits.
    p->width = 1920;
    p->height = 1080;
    p->dim_w = 1920;
    p->dim_h = 1080;
    EXPECT_EQ(oqe_dtca::scaled_ref_size(100000, *p), 100000);
}

TEST(PeopleCount, RoundsTheSizeOverTheReference) {
    struct Case {
        uint32_t size;
        int32_t ref;
        float factor;
        int32_t count;
    };
    // The count is the size over the reference, divided by the factor and rounded with halves
    // going up: 950 / 400 = 2.4 gives 2, 1000 / 400 = 2.5 gives 3, and 950 / 400 / 0.5 = 4.75
    // gives 5. A reference or factor that is not positive gives 0 instead of a division.
    const Case cases[] = {
        {950, 400, 1.0f, 2},
        {150, 400, 1.0f, 0},
        {1000, 400, 1.0f, 3},
        {950, 400, 0.5f, 5},
        {950, 0, 1.0f, 0},
        {950, -5, 1.0f, 0},
        {950, 400, 0.0f, 0},
        {950, 400, 1e-30f, INT32_MAX}, // 2.4e30 people: saturated, not undefined
    };
    for (const Case &c : cases) {
        OQE_TCNT_LINE line{0, 0, {0, 0, 0, 0}, c.ref, c.factor};
        EXPECT_EQ(oqe_dtca::people_count(c.size, line), c.count) << c.size << " " << c.ref;
    }
}

TEST(CountTransfer, CountsTripwireBeginsOfReportedTargets) {
    auto lines = counting_lines(2);
    auto r = std::make_unique<OQE_RESULT>();
    std::memset(r.get(), 0, sizeof *r);
    r->target_count = 2;
    r->targets[0].id = 5;
    r->targets[0].size = 950;
    r->targets[1].id = 6;
    r->targets[1].size = 150;
    struct Ev {
        int32_t code;
        uint32_t state;
        int32_t rule;
        uint32_t target;
    };
    const Ev evs[] = {
        {1004, 1, 0, 5}, // counts 2
        {1004, 2, 0, 5}, // an end: nothing
        {1004, 1, 2, 5}, // beyond the line count: nothing
        {1000, 1, 1, 5}, // not a tripwire event: nothing
        {1004, 1, 1, 9}, // target not reported: nothing
        {1004, 1, 1, 6}, // counts 0, still reported
    };
    for (const Ev &e : evs) {
        OQE_EVENT &o = r->events[r->event_count++];
        o.code = e.code;
        // The ids run from 71, as the count has already been raised. The first count event is
        // expected to keep the 71 of its crossing.
        o.id = 70 + static_cast<uint32_t>(r->event_count);
        o.state = e.state;
        o.rule = e.rule;
        o.target_id = e.target;
    }
    auto out = std::make_unique<OQE_RESULT>();
    // Filled with a pattern so that the zeros expected past both counts can only come from the
    // transfer.
    std::memset(out.get(), 0xAB, sizeof *out);
    oqe_dtca::count_transfer(*r, *lines, *out);
    EXPECT_EQ(out->target_count, 2);
    EXPECT_EQ(out->targets[1].size, 150u);
    EXPECT_EQ(out->targets[2].id, 0u); // the whole record is cleared first
    ASSERT_EQ(out->event_count, 2);
    EXPECT_EQ(out->events[0].code, 1201);
    EXPECT_EQ(out->events[0].id, 71u);
    // The crossing came in as a begin, state 1, and leaves as a single event with state 0.
    EXPECT_EQ(out->events[0].state, 0u);
    EXPECT_EQ(out->events[0].rule, 0);
    EXPECT_EQ(out->events[0].target_id, 5u);
    EXPECT_EQ(out->events[0].data[0], 2);
    EXPECT_EQ(out->events[1].rule, 1);
    // 150 / 400 rounds to 0 people. The event is still sent, so a reader must look at the payload
    // and not just count events.
    EXPECT_EQ(out->events[1].data[0], 0);
    EXPECT_EQ(out->events[2].code, 0);
}

TEST(CountingChannel, OpensRunsAndCloses) {
    auto p = counting_lines(40); // taken as 32
    OQE_TCNT_HANDLE *h = OQE_TCNT_Init(p.get());
    ASSERT_NE(h, nullptr);
    std::unique_ptr<uint8_t[]> grey(new uint8_t[176 * 144]);
    std::memset(grey.get(), 90, 176 * 144);
    OQE_IMAGE img{0, 176, 144, {grey.get(), nullptr, nullptr}};
    auto out = std::make_unique<OQE_RESULT>();
    for (uint32_t t = 1; t <= 5; ++t) {
        const int32_t status = OQE_TCNT_Process(h, &img, t, out.get());
        // Either answer is fine, because the pacing decides which stamps are processed.
        EXPECT_TRUE(status == 1 || status == 2);
        EXPECT_EQ(out->event_count, 0);
    }
    const int32_t status = OQE_TCNT_Process(h, &img, 6, nullptr); // a null out is skipped
    EXPECT_TRUE(status == 1 || status == 2);
    EXPECT_EQ(OQE_TCNT_UnInit(h, out.get()), 1);
    // Closing a null handle succeeds here, unlike in the head-counting channel, where it returns
    // 0.
    EXPECT_EQ(OQE_TCNT_UnInit(nullptr, out.get()), 1);
}

TEST(CountingChannel, RefusesAnEmptyLineFrame) {
    auto p = counting_lines(1);
    p->dim_h = 0;
    EXPECT_EQ(OQE_TCNT_Init(p.get()), nullptr);
    // The height is put right again so that the second refusal is due to the width alone.
    p->dim_h = 288;
    p->dim_w = -1;
    EXPECT_EQ(OQE_TCNT_Init(p.get()), nullptr);
    EXPECT_EQ(OQE_TCNT_Init(nullptr), nullptr);
}

} // namespace

// A person-sized block of 20 x 40 pixels walking right over a counting
// line in the middle of a 176 x 144 scene, after the background is learnt.
class WalkOverTheLine : public ::testing::Test {
protected:
    static constexpr int32_t kW = 176, kH = 144;
    // Stamps three apart: the channel processes a frame every 120 ms, 40 ms a frame.
    static constexpr uint32_t kStampStep = 3;

    void SetUp() override {
        auto p = counting_lines(1);
        // Frame and line sizes are equal, so the reference of 400 is used unscaled.
        p->width = p->dim_w = kW;
        p->height = p->dim_h = kH;
        p->lines[0] = {0, 0, {88, 10, 88, kH - 10}, 400, 1.0f}; // rightward crossings
        h_ = OQE_TCNT_Init(p.get());
        ASSERT_NE(h_, nullptr);
    }
    void TearDown() override { OQE_TCNT_UnInit(h_, out_.get()); }

    int32_t feed(const std::vector<uint8_t> &luma) {
        // The image record has pointers to writable bytes, hence the cast from the constant frame.
        OQE_IMAGE img{0, kW, kH, {const_cast<uint8_t *>(luma.data()), nullptr, nullptr}};
        // Stamps run 1, 4, 7 and so on, wide enough apart for the pacing to let each frame
        // through.
        return OQE_TCNT_Process(h_, &img, 1 + kStampStep * frame_++, out_.get());
    }

    OQE_TCNT_HANDLE *h_ = nullptr;
    std::unique_ptr<OQE_RESULT> out_ = std::make_unique<OQE_RESULT>();
    scenes::Scene scene_{kW, kH};
    uint32_t frame_ = 0;
};

TEST_F(WalkOverTheLine, CountsTheCrossingOnceAndARefusedFrameRepeatsNoCount) {
    for (int32_t i = 0; i < 150; ++i) feed(scene_.still());
    std::vector<OQE_EVENT> counts;
    bool refused_after_count = false;
    for (int32_t x = 4; x < 150; x += 2) {
        // Box edges are inclusive: x to x + 19 and 50 to 89 make 20 x 40 pixels. The last block,
        // at x 148, ends at 167, still inside the picture.
        feed(scene_.with_boxes({scenes::Box{x, 50, x + 19, 89}}));
        for (int32_t i = 0; i < out_->event_count; ++i) counts.push_back(out_->events[i]);
        // Done once, straight after the first count, while the result still holds that event. Only
        // then does the empty list below show that a refused frame clears it.
        if (out_->event_count > 0 && !refused_after_count) {
            // A frame of another size is refused and counts nothing again.
            std::vector<uint8_t> small(64 * 64, 90);
            OQE_IMAGE img{0, 64, 64, {small.data(), nullptr, nullptr}};
            // The frame number is not raised, so the next good frame takes this stamp and the walk
            // goes on without a gap.
            EXPECT_EQ(OQE_TCNT_Process(h_, &img, 1 + kStampStep * frame_, out_.get()), 0);
            EXPECT_EQ(out_->event_count, 0);
            refused_after_count = true;
        }
    }
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].code, OQE_EVENT_COUNT);
    EXPECT_EQ(counts[0].state, static_cast<uint32_t>(OQE_EVENT_ONCE));
    EXPECT_EQ(counts[0].rule, 0);
    // 800 pixels over a person of 400: 2.
    EXPECT_EQ(counts[0].data[0], 2);
}
