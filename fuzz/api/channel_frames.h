// What the channel fuzz targets share: a processing size chosen by an input
// byte among small, odd and refused ones, frames with a moving block, and
// the run of a channel from a parameter text.
#ifndef FUZZ_API_CHANNEL_FRAMES_H
#define FUZZ_API_CHANNEL_FRAMES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "oqe_channel.h"

namespace oqefuzz {

struct FrameSize {
    int32_t width, height;
};

// Even sizes of every small class, sizes the engines refuse (odd, too small,
// negative), and one frame size apart from the processing size.
constexpr FrameSize kSizes[] = {{48, 48}, {64, 48}, {50, 38}, {96, 72}, {176, 144}, {66, 142},
                                {49, 48}, {64, 45}, {2, 2},   {0, 0},   {-64, 48},  {178, 146}};
constexpr size_t kSizeCount = sizeof kSizes / sizeof kSizes[0];
constexpr uint32_t kFrames = 8;

inline FrameSize size_from(uint8_t byte) { return kSizes[byte % kSizeCount]; }

// A grey frame with a dark block that moves with the stamp.
inline std::vector<uint8_t> moving_block(FrameSize s, uint32_t stamp) {
    const int32_t w = s.width > 0 ? s.width : 0, h = s.height > 0 ? s.height : 0;
    std::vector<uint8_t> luma(static_cast<size_t>(w) * static_cast<size_t>(h) + 1, 140);
    for (int32_t y = h / 3; y < h / 3 + h / 4; ++y)
        for (int32_t x = 0; x < w / 5; ++x) {
            const int32_t at = x + static_cast<int32_t>(stamp) * 3;
            if (at < w) luma[static_cast<size_t>(y) * w + at] = 30;
        }
    return luma;
}

// Reads text into a zeroed init record of the processing size and, when it
// reads, opens the channel and runs the frames through it. Init either
// refuses or gives a channel that takes every frame.
template <typename InitRecord, typename Parse, typename Open, typename Process, typename Close>
void run_channel(const std::string &text, FrameSize processing, FrameSize frames, Parse parse,
                 Open open, Process process, Close close) {
    auto init = std::make_unique<InitRecord>();
    std::memset(init.get(), 0, sizeof *init);
    if (parse(text.c_str(), &init->param) != 1) return;
    init->width = processing.width;
    init->height = processing.height;
    auto *handle = open(init.get(), nullptr);
    if (handle == nullptr) return;
    auto out = std::make_unique<OQE_RESULT>();
    for (uint32_t t = 1; t <= kFrames; ++t) {
        std::vector<uint8_t> luma = moving_block(frames, t);
        OQE_IMAGE image{0, frames.width, frames.height, {luma.data(), nullptr, nullptr}};
        process(handle, &image, t, out.get());
    }
    close(handle, out.get());
}

} // namespace oqefuzz

#endif
