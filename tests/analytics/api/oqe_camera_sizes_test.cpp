// Both channels at the frame sizes cameras give: a size the engines can run
// opens with everything it allocates and runs frames; a size they cannot
// run is refused at Init, without a crash and without freeing what was
// never allocated.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "oqe_dtca.h"
#include "oqe_dtca_param.h"
#include "oqe_hcnt.h"
#include "oqe_hcnt_param.h"

namespace {

struct Size {
    int32_t width, height;
};

constexpr Size kCameraSizes[] = {{704, 576}, {1280, 720}, {1920, 1080}, {2592, 1944}};
constexpr uint32_t kFrames = 4;

std::unique_ptr<OQE_DTCA_INIT_PARAM> behaviour_init(Size s) {
    auto init = std::make_unique<OQE_DTCA_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    init->width = s.width;
    init->height = s.height;
    EXPECT_EQ(OQE_DTCA_ParseParamString(OQE_DTCA_GetParamString(), &init->param), 1);
    return init;
}

std::unique_ptr<OQE_HCNT_INIT_PARAM> counting_init(Size s) {
    auto init = std::make_unique<OQE_HCNT_INIT_PARAM>();
    std::memset(init.get(), 0, sizeof *init);
    init->width = s.width;
    init->height = s.height;
    EXPECT_EQ(OQE_HCNT_ParseParamString(OQE_HCNT_GetParamString(), &init->param), 1);
    return init;
}

// A grey frame with a dark block that moves with the stamp.
std::vector<uint8_t> frame(Size s, uint32_t stamp) {
    std::vector<uint8_t> luma(static_cast<size_t>(s.width) * static_cast<size_t>(s.height), 150);
    const int32_t side = s.height / 8;
    const int32_t x0 = s.width / 4 + static_cast<int32_t>(stamp) * 4;
    for (int32_t y = s.height / 2; y < s.height / 2 + side; ++y)
        std::memset(&luma[static_cast<size_t>(y) * s.width + x0], 40, static_cast<size_t>(side));
    return luma;
}

// Opens the channel, runs frames and closes it; nothing it prints on the
// way may tell of a failed allocation.
template <typename Open, typename Process, typename Close>
void run_channel(Size s, Open open, Process process, Close close) {
    testing::internal::CaptureStdout();
    auto handle = open();
    const bool opened = handle != nullptr;
    auto out = std::make_unique<OQE_RESULT>();
    for (uint32_t t = 1; opened && t <= kFrames; ++t) {
        std::vector<uint8_t> luma = frame(s, t);
        OQE_IMAGE image{0, s.width, s.height, {luma.data(), nullptr, nullptr}};
        const int32_t status = process(handle, &image, t, out.get());
        EXPECT_TRUE(status == 1 || status == 2) << s.width << "x" << s.height << " frame " << t;
    }
    if (opened) {
        EXPECT_EQ(close(handle, out.get()), 1);
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(opened) << s.width << "x" << s.height;
    EXPECT_EQ(printed.find("failed"), std::string::npos) << s.width << "x" << s.height << ":\n"
                                                         << printed;
}

TEST(CameraSizes, TheBehaviourChannelRunsEveryOne) {
    for (const Size s : kCameraSizes) {
        auto init = behaviour_init(s);
        run_channel(
            s, [&] { return OQE_DTCA_Init(init.get(), nullptr); }, OQE_DTCA_Process,
            OQE_DTCA_UnInit);
    }
}

TEST(CameraSizes, TheHeadCountingChannelRunsEveryOne) {
    for (const Size s : kCameraSizes) {
        auto init = counting_init(s);
        run_channel(
            s, [&] { return OQE_HCNT_Init(init.get(), nullptr); }, OQE_HCNT_Process,
            OQE_HCNT_UnInit);
    }
}

// Sizes no engine runs: a pool beyond what a pool can hold, sides beyond the
// 16-bit coordinates, and sizes with no class.
TEST(CameraSizes, SizesTheEnginesCannotRunAreRefusedQuietly) {
    const Size refused[] = {{8192, 8192}, {32768, 2}, {2, 40000}, {-352, 288}, {352, -288}};
    for (const Size s : refused) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(OQE_DTCA_Init(behaviour_init(s).get(), nullptr), nullptr)
            << s.width << "x" << s.height;
        EXPECT_EQ(OQE_HCNT_Init(counting_init(s).get(), nullptr), nullptr)
            << s.width << "x" << s.height;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.find("failed"), std::string::npos) << s.width << "x" << s.height << ":\n"
                                                             << printed;
    }
}

// The head-counting channel resizes frames of any size, but not beyond the
// sides its 16.16 resize positions hold.
TEST(CameraSizes, TheHeadCountingChannelRefusesFramesTooWideToResize) {
    const Size processing{352, 288};
    auto init = counting_init(processing);
    OQE_HCNT_HANDLE *h = OQE_HCNT_Init(init.get(), nullptr);
    ASSERT_NE(h, nullptr);
    auto out = std::make_unique<OQE_RESULT>();
    for (const Size s : {Size{40000, 2}, Size{2, 40000}, Size{32768, 2}}) {
        std::vector<uint8_t> luma(static_cast<size_t>(s.width) * s.height, 100);
        OQE_IMAGE image{0, s.width, s.height, {luma.data(), nullptr, nullptr}};
        EXPECT_EQ(OQE_HCNT_Process(h, &image, 1, out.get()), 0) << s.width << "x" << s.height;
    }
    std::vector<uint8_t> widest(32767 * 2, 100);
    OQE_IMAGE image{0, 32767, 2, {widest.data(), nullptr, nullptr}};
    EXPECT_EQ(OQE_HCNT_Process(h, &image, 1, out.get()), 1);
    EXPECT_EQ(OQE_HCNT_UnInit(h, nullptr), 1);
}

} // namespace
