// Life cycle of a counter: configuration, rule check and the first frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common.h"
#include "cpc2/counting_params.h"
#include "detection.h"
#include "vxa_cpc2.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

VXA_CPC2_PARA_S triangle() {
    return cpc2test::countingParams({{100, 100}, {300, 100}, {200, 300}});
}

struct Counter {
    Counter(int32_t w, int32_t h) { EXPECT_EQ(0, VXA_CPC2_Create(w, h, &handle)); }
    ~Counter() { VXA_CPC2_Release(&handle); }
    cpc2::Common &common() { return static_cast<cpc2::Module *>(handle)->common; }
    // Configures and returns the result with what was printed.
    std::pair<VXA_S32, std::string> config(VXA_CPC2_PARA_S p) {
        CaptureStdout();
        const VXA_S32 r = VXA_CPC2_Config(handle, &p);
        return {r, GetCapturedStdout()};
    }
    VXA_HANDLE handle = nullptr;
};

TEST(Cpc2Config, HeadSizeSetsTheDetectionAndTrackingImages) {
    const struct {
        int32_t w, h, sizemin;
        int32_t scale, widthScal, heightScal, scaleToTrack, trackH;
    } cases[] = {
        {704, 576, 20, 1000, 704, 576, 256, 144}, // raised to 32
        {704, 576, 64, 500, 352, 288, 512, 144},
        {640, 480, 40, 800, 512, 384, 352, 132},
    };
    for (const auto &c : cases) {
        Counter counter(c.w, c.h);
        VXA_CPC2_PARA_S p = triangle();
        p.s32Sizemin = c.sizemin;
        EXPECT_EQ(0, counter.config(p).first);
        const cpc2::Common &m = counter.common();
        EXPECT_EQ(c.scale, m.scale);
        EXPECT_EQ(c.widthScal, m.widthScal);
        EXPECT_EQ(c.heightScal, m.heightScal);
        EXPECT_EQ(c.scaleToTrack, m.scaleToTrack);
        EXPECT_EQ(176, m.trackImgW);
        EXPECT_EQ(c.trackH, m.trackImgH);
        EXPECT_EQ(std::max(c.sizemin, 32), m.paraIn.s32Sizemin);
    }
}

TEST(Cpc2Config, RejectedPolygons) {
    VXA_CPC2_PARA_S two = triangle();
    two.s32RulePointNum = 2;
    VXA_CPC2_PARA_S none = triangle();
    none.s32RulePointNum = 0;
    VXA_CPC2_PARA_S crossed = triangle();
    crossed.s32RulePointNum = 4;
    const VXA_POINT_S bow[4] = {{100, 100}, {300, 300}, {300, 100}, {100, 300}};
    for (int i = 0; i < 4; ++i) crossed.stRulePoint[i] = bow[i];
    VXA_CPC2_PARA_S allSet = triangle();
    allSet.s32InOutFlag[1] = allSet.s32InOutFlag[2] = 1;
    VXA_CPC2_PARA_S noneSet = triangle();
    noneSet.s32InOutFlag[0] = 0;
    VXA_CPC2_PARA_S eleven = triangle();
    eleven.s32RulePointNum = 11;
    VXA_CPC2_PARA_S huge = triangle();
    huge.s32Sizemin = 40000; // scale 0
    VXA_CPC2_PARA_S small = triangle();
    small.s32Sizemin = 400; // a 56 x 46 detection image: under 6 cell rows
    const struct {
        const char *name;
        VXA_CPC2_PARA_S para;
        std::string message;
    } cases[] = {
        {"two vertices", two, "The number of vertices (2)is not enough!\n"},
        {"no vertex", none, "The number of vertices (0)is not enough!\n"},
        {"self-crossing", crossed, "Line 0 and Line 2 is intersected! \n"},
        {"all flags set", allSet, "The Values of s32InOutFlag All Equal to 1 !"},
        {"no flag set", noneSet, "The Values of s32InOutFlag All Equal to 0 !\n"},
        // Refusals the counter adds to the rule check print nothing.
        {"eleven vertices", eleven, ""},
        {"head too large", huge, ""},
        {"detection too small", small, ""},
    };
    for (const auto &c : cases) {
        Counter counter(704, 576);
        const auto [result, printed] = counter.config(c.para);
        EXPECT_EQ(1, result) << c.name;
        EXPECT_EQ(c.message, printed) << c.name;
    }
}

TEST(Cpc2Config, VerticesArePulledInsideTheFrame) {
    Counter counter(704, 576);
    VXA_CPC2_PARA_S p = triangle();
    p.stRulePoint[0] = {0, 0};
    p.stRulePoint[1] = {704, 10};
    ASSERT_EQ(0, counter.config(p).first);
    const VXA_CPC2_PARA_S &kept = counter.common().paraIn;
    EXPECT_EQ(17, kept.stRulePoint[0].s16X);
    EXPECT_EQ(17, kept.stRulePoint[0].s16Y);
    EXPECT_EQ(704 - 17, kept.stRulePoint[1].s16X);
    // Head size 64: the margin doubles, and the polygon is halved.
    Counter big(704, 576);
    p.s32Sizemin = 64;
    ASSERT_EQ(0, big.config(p).first);
    EXPECT_EQ(34, big.common().paraIn.stRulePoint[0].s16X);
    EXPECT_EQ(17, big.common().rulePointScal[0].s16X);
}

TEST(Cpc2Config, SensitivitySelectsTheThreshold) {
    const struct {
        int32_t sensitivity, threshold;
    } cases[] = {{1, 90000000}, {2, 80000000}, {3, 70000000}, {4, 60000000},
                 {5, 50000000}, {7, 70000000}, {0, 70000000}};
    for (const auto &c : cases) EXPECT_EQ(c.threshold, cpc2::detectionThreshold(c.sensitivity));
}

TEST(Cpc2Process, CountingStartsWithTheThirdFrame) {
    Counter counter(176, 144);
    ASSERT_EQ(0, counter.config(triangle()).first);
    cpc2test::LumaFrame luma(176, 144, 90);
    IMAGE3_S &img = luma.img;
    static CPC2_RESULT_S result;
    result.u32FrameID = 41;
    result.u32Targetnum = 7;
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_EQ(0, VXA_CPC2_Process(counter.handle, &img, &result));
        EXPECT_EQ(41u, result.u32FrameID);
        EXPECT_EQ(7u, result.u32Targetnum);
    }
    EXPECT_EQ(0, VXA_CPC2_Process(counter.handle, &img, &result));
    EXPECT_EQ(42u, result.u32FrameID);
    EXPECT_EQ(0u, result.u32Targetnum); // a still scene finds no head
    EXPECT_EQ(0, counter.common().detectNum);
}

TEST(Cpc2Process, HandlesThatCannotProcess) {
    cpc2test::LumaFrame luma(176, 144, 0);
    IMAGE3_S &img = luma.img;
    static CPC2_RESULT_S result;
    Counter counter(176, 144);
    EXPECT_EQ(1, VXA_CPC2_Process(counter.handle, &img, &result)); // never configured
    VXA_CPC2_PARA_S bad = triangle();
    bad.s32RulePointNum = 2;
    EXPECT_EQ(1, counter.config(bad).first);
    EXPECT_EQ(1, VXA_CPC2_Process(counter.handle, &img, &result)); // last configuration failed
    EXPECT_EQ(1, VXA_CPC2_Process(nullptr, &img, &result));
    EXPECT_EQ(1, VXA_CPC2_Config(nullptr, &bad));
    VXA_HANDLE none = &result;
    EXPECT_EQ(-1, VXA_CPC2_Create(0, 144, &none));
    EXPECT_EQ(nullptr, none);
}

TEST(Cpc2Process, ReleaseClearsTheHandleAndAcceptsNull) {
    VXA_HANDLE h = nullptr;
    ASSERT_EQ(0, VXA_CPC2_Create(64, 64, &h));
    EXPECT_EQ(0, VXA_CPC2_Release(&h));
    EXPECT_EQ(nullptr, h);
    EXPECT_EQ(0, VXA_CPC2_Release(&h));
    EXPECT_EQ(0, VXA_CPC2_Release(nullptr));
}

TEST(Cpc2Process, ReconfigurationResizesTheTrackingImage) {
    Counter counter(704, 576);
    ASSERT_EQ(0, counter.config(triangle()).first);
    VXA_CPC2_PARA_S p = triangle();
    p.s32Sizemin = 64;
    ASSERT_EQ(0, counter.config(p).first);
    EXPECT_EQ(176u * 144u, counter.common().scaledTrackImg.size());
    cpc2test::LumaFrame luma(704, 576, 50);
    std::vector<uint8_t> &y = luma.y;
    IMAGE3_S &img = luma.img;
    static CPC2_RESULT_S result;
    for (int frame = 0; frame < 4; ++frame) {
        for (size_t i = 0; i < y.size(); i += 7) y[i] = static_cast<uint8_t>(frame * 60);
        EXPECT_EQ(0, VXA_CPC2_Process(counter.handle, &img, &result));
    }
    // Tracks of the old configuration do not survive a new one.
    counter.common().trackFlag[3] = 1;
    counter.common().trackNum = 1;
    ASSERT_EQ(0, counter.config(triangle()).first);
    EXPECT_EQ(0, counter.common().trackNum);
    EXPECT_EQ(0, counter.common().trackFlag[3]);
}

TEST(Cpc2Process, SmallAndFlatSetUpsStayInsideTheirImages) {
    // A 64-pixel-wide detection image: the tracking tables would reach
    // column 64; a flat polygon leaves no working area.
    const struct {
        VXA_POINT_S a, b, c;
    } cases[] = {{{20, 20}, {44, 20}, {30, 44}}, {{20, 30}, {40, 30}, {30, 30}}};
    for (const auto &c : cases) {
        Counter counter(64, 64);
        VXA_CPC2_PARA_S p = triangle();
        p.stRulePoint[0] = c.a;
        p.stRulePoint[1] = c.b;
        p.stRulePoint[2] = c.c;
        ASSERT_EQ(0, counter.config(p).first);
        const cpc2::Common &m = counter.common();
        EXPECT_EQ(63,
                  *std::max_element(m.tables.rowTableTrack.begin(), m.tables.rowTableTrack.end()));
        EXPECT_EQ(63,
                  *std::max_element(m.tables.colTableTrack.begin(), m.tables.colTableTrack.end()));
        cpc2test::LumaFrame luma(64, 64);
        std::vector<uint8_t> &y = luma.y;
        IMAGE3_S &img = luma.img;
        static CPC2_RESULT_S result;
        for (int frame = 0; frame < 5; ++frame) {
            for (size_t i = 0; i < y.size(); ++i)
                y[i] = static_cast<uint8_t>((i * 13 + frame * 101) & 255);
            EXPECT_EQ(0, VXA_CPC2_Process(counter.handle, &img, &result));
        }
    }
}

TEST(Cpc2Image3, OneZeroedBlockForThePlanes) {
    IMAGE3_S img;
    VXA_Image3Create(&img, 4, 2, IMAGE_FORMAT_VXA_YUV420, nullptr);
    ASSERT_NE(nullptr, img.pu8D1);
    EXPECT_EQ(img.pu8D1 + 8, img.pu8D2);
    EXPECT_EQ(img.pu8D1 + 10, img.pu8D3);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(0, img.pu8D1[i]);
    IMAGE3_S copy;
    VXA_Image3Create(&copy, 4, 2, IMAGE_FORMAT_VXA_YUV420, nullptr);
    for (int i = 0; i < 12; ++i) img.pu8D1[i] = static_cast<uint8_t>(i + 1);
    VXA_Image3Clone(&img, &copy);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(i + 1, copy.pu8D1[i]);
    VXA_Image3Clear(&copy);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(0, copy.pu8D1[i]);
    VXA_Image3Destroy(&img, nullptr);
    VXA_Image3Destroy(&copy, nullptr);
    EXPECT_EQ(nullptr, img.pu8D1);
    IMAGE3_S rgb;
    VXA_Image3Create(&rgb, 4, 2, IMAGE_FORMAT_VXA_RGB, nullptr);
    EXPECT_EQ(nullptr, rgb.pu8D1);
    VXA_Image3Destroy(&rgb, nullptr);
}

} // namespace
