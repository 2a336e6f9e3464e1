// The head-counting channel on synthetic top views: dark discs walking over
// a floor, counted on a line and seen in a zone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "hcnt/top_view.h"
#include "oqe_hcnt.h"

namespace {

// Runs the public channel end to end on drawn frames. A test adds its rule to the shared init
// record, opens the channel and then runs frames through it, in that order, since the record is
// handed over in open. Each frame reuses the same result record, so run copies the events into
// seen as it goes. The tests then judge that whole history: how many events came, in which
// direction and where the target was.
constexpr int32_t kW = 352, kH = 288;

// One event as it was reported. The angle is taken from the payload whatever the event's code is,
// so it only has a meaning for line crossings.
struct Seen {
    int32_t code, state, rule, angle;
    uint32_t target;
    int32_t frame;
    int32_t x; // the target's centre in that frame, -1 when not reported
};

class HeadScene : public ::testing::Test {
protected:
    std::unique_ptr<OQE_HCNT_INIT_PARAM> init = std::make_unique<OQE_HCNT_INIT_PARAM>();
    std::unique_ptr<OQE_RESULT> out = std::make_unique<OQE_RESULT>();
    OQE_HCNT_HANDLE *channel = nullptr;
    std::vector<Seen> seen;

    void SetUp() override {
        std::memset(init.get(), 0, sizeof *init);
        init->width = kW;
        init->height = kH;
        // The default tuning values, with a fixed head radius.
        ASSERT_EQ(OQE_HCNT_ParseParamString(OQE_HCNT_GetParamString(), &init->param), 1);
        init->param.dim_w = kW;
        init->param.dim_h = kH;
        // The add functions append at rule_count. Starting from zero gives a test's first rule
        // index 0, the number its events are expected to carry.
        init->param.rule_count = 0;
        init->param.advance.use_clbr = 0;
        init->param.advance.head_radius = 12;
    }
    // Also runs when open failed; the channel is then still null, which UnInit answers with 0.
    void TearDown() override { OQE_HCNT_UnInit(channel, nullptr); }

    void add_line(QCV_LINE cut) {
        OQE_HCNT_RULE &r = init->param.rules[init->param.rule_count++];
        r = {"door", 1, 2, OQE_HCNT_HUMANCOUNT, {}};
        r.param.cutline = cut;
    }
    void add_zone(QRECT b) {
        OQE_HCNT_RULE &r = init->param.rules[init->param.rule_count++];
        r = {"zone", 1, 3, OQE_HCNT_PERIMETER, {}};
        r.param.region.count = 4;
        r.param.region.point[0] = {b.left, b.top};
        r.param.region.point[1] = {b.right, b.top};
        r.param.region.point[2] = {b.right, b.bottom};
        r.param.region.point[3] = {b.left, b.bottom};
    }
    void open() {
        channel = OQE_HCNT_Init(init.get(), nullptr);
        ASSERT_NE(channel, nullptr);
    }
    // Frames k = 1..n; the channel processes every second stamp, so each
    // frame gets stamp 2k.
    template <typename Heads>
    void run(int32_t n, Heads heads) {
        for (int32_t k = 1; k <= n; ++k) {
            std::vector<uint8_t> img = top_view::frame(kW, kH, heads(k));
            const OQE_IMAGE image{0, kW, kH, {img.data(), nullptr, nullptr}};
            ASSERT_EQ(OQE_HCNT_Process(channel, &image, static_cast<uint32_t>(2 * k), out.get()),
                      1);
            for (int32_t i = 0; i < out->event_count; ++i) {
                const OQE_EVENT &e = out->events[i];
                int16_t packed[2] = {};
                // The third payload word holds two 16-bit halves, and the first one is the angle.
                // Copying the bytes avoids reading an integer through a pointer of another type.
                std::memcpy(packed, &e.data[2], sizeof packed);
                seen.push_back({e.code, static_cast<int32_t>(e.state), e.rule, packed[0],
                                e.target_id, k, centre_x(e.target_id)});
            }
        }
    }
    int32_t centre_x(uint32_t id) const {
        for (int32_t i = 0; i < out->target_count; ++i) {
            if (out->targets[i].id == id) return out->targets[i].center.x;
        }
        return -1;
    }
    int32_t count(int32_t code, int32_t angle = -1) const {
        int32_t n = 0;
        // The conditional covers the whole test before it, so an event adds 1 or 0; a negative
        // angle matches any direction.
        for (const Seen &s : seen) n += s.code == code && (angle < 0 || s.angle == angle) ? 1 : 0;
        return n;
    }
};

TEST_F(HeadScene, DiscsCrossingTheLineAreCountedOnceEachWay) {
    add_line({0, 144, 351, 144}); // down crossings 90, up crossings 270
    open();
    // Both discs reach y 144 at k = 31: 20 + 124 and 268 - 124. By k = 70 their centres are at 300
    // and -12, outside the picture.
    run(70, [](int32_t k) {
        return std::vector<top_view::Head>{{100, 20 + 4 * k, 12, 60}, {250, 268 - 4 * k, 12, 60}};
    });
    EXPECT_EQ(count(OQE_EVENT_LINE_CROSS), 2);
    EXPECT_EQ(count(OQE_EVENT_LINE_CROSS, 90), 1);
    EXPECT_EQ(count(OQE_EVENT_LINE_CROSS, 270), 1);
    for (const Seen &s : seen) {
        EXPECT_EQ(s.state, OQE_EVENT_ONCE);
        EXPECT_EQ(s.rule, 0);
        // The downward disc walks at x 100, the upward one at x 250.
        EXPECT_NEAR(s.x, s.angle == 90 ? 100 : 250, 6) << "angle " << s.angle;
    }
}

TEST_F(HeadScene, ADiscEnteringAZoneRaisesAPerimeterEvent) {
    add_zone({200, 0, 351, 287});
    open();
    // The centre reaches the zone's left edge at k = 40 (40 + 160 = 200), so the accepted range of
    // 200 to 240 means frames 40 to 50.
    run(60, [](int32_t k) { return std::vector<top_view::Head>{{40 + 4 * k, 150, 12, 60}}; });
    ASSERT_GE(count(OQE_EVENT_PERIMETER), 1);
    EXPECT_EQ(seen.front().state, OQE_EVENT_BEGIN);
    EXPECT_EQ(seen.front().rule, 0);
    const int32_t x = 40 + 4 * seen.front().frame; // the disc's centre then
    EXPECT_GE(x, 200);
    EXPECT_LE(x, 240);
    EXPECT_EQ(count(OQE_EVENT_LINE_CROSS), 0);
}

} // namespace
