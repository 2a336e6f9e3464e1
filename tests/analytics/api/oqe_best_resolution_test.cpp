// The best-resolution calculator.
#include <gtest/gtest.h>

#include <string>

#include "oqe_best_resolution.h"

namespace {

// The worked example: 1/3" sensor, 4 mm lens, 3.7 - 1.7 = 2 m away, 24
// pixels across a target of 0.2 m, from a 1920 x 1080 stream: t = 0.6 and
// a width of 2 * 24 * 2 * 0.6 / 0.2 = 288.
OQE_RESOLUTION_PARAM example() {
    // Value-initialised first, so any field not set below is zero. Every case in this file starts
    // from this accepted input and changes only what it is about, so a different outcome comes
    // from that change alone.
    OQE_RESOLUTION_PARAM p{};
    p.distance = 3.7f;
    p.format = 0.33333f;
    p.focal = 4.0f;
    p.pixels = 24;
    p.distance_offset = 1.7f;
    p.target_size = 0.2f;
    p.snap = 0;
    p.src_width = 1920;
    p.src_height = 1080;
    return p;
}

struct Result {
    int32_t status, width, height;
    std::string printed;
};

Result calc(const OQE_RESOLUTION_PARAM &p) {
    // The -7 marks survive only if the call writes no size, which tells a refused input (-7, -7)
    // from an accepted one without a result (0, 0).
    Result r{-1, -7, -7, ""};
    testing::internal::CaptureStdout();
    r.status = OQE_CalcBestResolution(&p, &r.width, &r.height);
    r.printed = testing::internal::GetCapturedStdout();
    return r;
}

void expect(const Result &r, int32_t status, int32_t width, int32_t height, const char *printed,
            const std::string &what) {
    EXPECT_EQ(r.status, status) << what;
    EXPECT_EQ(r.width, width) << what;
    EXPECT_EQ(r.height, height) << what;
    EXPECT_EQ(r.printed, printed) << what;
}

TEST(OqeBestResolution, WorkedExample) {
    OQE_RESOLUTION_PARAM p = example();
    // The height follows the source's shape: 288 * 1080 / 1920 = 162.
    expect(calc(p), 1, 288, 162, "", "plain");
    p.snap = 1;
    expect(calc(p), 1, 320, 180, "", "snapped to the next larger ladder size");
}

TEST(OqeBestResolution, HugePixelCountsSaturate) {
    // 2N is 2^31, beyond the i32 range; the width of about 1.3e10 saturates
    // and is made even.
    OQE_RESOLUTION_PARAM p = example();
    p.pixels = 1 << 30;
    // INT32_MAX is odd, so the largest even size is one less. The height saturates as well: 1.3e10
    // * 9 / 16 is about 7.2e9. Taken from the saturated width it would be only about 1.2e9, so it
    // has to come from the width before the limit is applied.
    expect(calc(p), 1, INT32_MAX - 1, INT32_MAX - 1, "", "saturated");
}

TEST(OqeBestResolution, RefusedInputsLeaveTheOutputs) {
    struct Case {
        const char *what;
        void (*edit)(OQE_RESOLUTION_PARAM &);
    };
    const Case cases[] = {
        {"A below B", [](OQE_RESOLUTION_PARAM &p) { p.distance = 1.6f; }},
        {"B below 1", [](OQE_RESOLUTION_PARAM &p) { p.distance_offset = 0.9f; }},
        {"N of 3", [](OQE_RESOLUTION_PARAM &p) { p.pixels = 3; }},
        {"focal below 1", [](OQE_RESOLUTION_PARAM &p) { p.focal = 0.9f; }},
        {"focal above 20", [](OQE_RESOLUTION_PARAM &p) { p.focal = 20.5f; }},
        {"format above 1", [](OQE_RESOLUTION_PARAM &p) { p.format = 1.1f; }},
        {"format below 0.1", [](OQE_RESOLUTION_PARAM &p) { p.format = 0.09f; }},
        {"source 79 wide", [](OQE_RESOLUTION_PARAM &p) { p.src_width = 79; }},
        {"source 59 high", [](OQE_RESOLUTION_PARAM &p) { p.src_height = 59; }},
        {"target of 0", [](OQE_RESOLUTION_PARAM &p) { p.target_size = 0.0f; }},
        {"negative target", [](OQE_RESOLUTION_PARAM &p) { p.target_size = -0.2f; }},
    };
    for (const Case &c : cases) {
        // A fresh copy for each case, so that edits do not add up and each refusal is caused by
        // one field.
        OQE_RESOLUTION_PARAM p = example();
        c.edit(p);
        expect(calc(p), 0, -7, -7, "Please check input params!\n", c.what);
    }
    // 80 x 60 is the smallest accepted source, one above the refused 79 and 59 on each side.
    OQE_RESOLUTION_PARAM p = example();
    p.src_width = 80;
    p.src_height = 60;
    EXPECT_EQ(calc(p).status, 1);
    int32_t w = 0;
    EXPECT_EQ(OQE_CalcBestResolution(nullptr, &w, &w), 0);
}

// These values lie inside the accepted ranges (format 0.1 to 1, focal length 1 to 20), so the
// status is 1, but no size can be worked out from them. The outputs are then overwritten with 0,
// unlike those of a refused input, and the printed text tells the two reasons apart.
TEST(OqeBestResolution, UnknownSensorOrLensGivesNoSize) {
    OQE_RESOLUTION_PARAM p = example();
    p.format = 0.15f;
    expect(calc(p), 1, 0, 0, "Unknown Target size or focal length!\n", "format 0.15");
    p = example();
    p.focal = 1.5f;
    expect(calc(p), 1, 0, 0, "Unknown Target size or focal length!\n", "focal 1.5");
    p = example();
    p.format = 0.35f;
    expect(calc(p), 1, 0, 0, "Target size not support!\n", "format 0.35");
    // Snapping must leave a missing size at 0 x 0 and not raise it to the smallest ladder size.
    p.snap = 1;
    expect(calc(p), 1, 0, 0, "Target size not support!\n", "format 0.35, snapped");
}

TEST(OqeBestResolution, SnappingWhereNoLadderStepFits) {
    struct Case {
        const char *what;
        float target_size;
        int32_t src_width, src_height;
        int32_t width, height;
    };
    // The sizes before snapping come from the example's formula with another target or source. For
    // 800 x 600 the height is 288 * 600 / 800 = 216; for a width of 9 it is 9 * 9 / 16, about 5,
    // which becomes 4 when made even. A size that finds no larger step is returned as calculated.
    const Case cases[] = {
        // 288 x 216 is not 16:9: the source halved once, 400 x 300, holds it.
        {"4:3 source", 0.2f, 800, 600, 400, 300},
        // 2 * 24 * 2 * 0.6 / 0.18 = 320: already a ladder size.
        {"on the ladder", 0.18f, 1920, 1080, 320, 180},
        // 2 * 24 * 2 * 0.6 / 6.4 = 9 (8 x 4 once even): too small to snap.
        {"width 9", 6.4f, 1920, 1080, 8, 4},
        // 2 * 24 * 2 * 0.6 / 0.02 = 2880: above the ladder and the source.
        {"above everything", 0.02f, 1920, 1080, 2880, 1620},
    };
    for (const Case &c : cases) {
        OQE_RESOLUTION_PARAM p = example();
        p.snap = 1;
        p.target_size = c.target_size;
        p.src_width = c.src_width;
        p.src_height = c.src_height;
        expect(calc(p), 1, c.width, c.height, "", c.what);
    }
}

} // namespace
