// The detector on a few small frames, configured from arbitrary texts: the
// input is a system text, a NUL, a detector text, a NUL and the bytes that
// place blocks in the frames. Each text is read over the defaults, so any
// setting can take any value. A frame must end in bounded time and nothing
// may be read or written out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bgfg/detector_harness.h"

namespace {

constexpr int32_t kW = 64, kH = 48;
constexpr int32_t kStillFrames = 6;
constexpr int32_t kFrames = 14;

// Splits off the bytes before the next NUL (or the end).
std::string take_text(const uint8_t *&data, size_t &size) {
    const void *nul = memchr(data, 0, size);
    const size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t *>(nul) - data) : size;
    std::string text(reinterpret_cast<const char *>(data), n);
    const size_t used = nul ? n + 1 : n;
    data += used;
    size -= used;
    return text;
}

// A grey ramp with, from the still frames on, one small block for each
// placement byte: its position from the byte, its brightness from the frame.
std::vector<uint8_t> frame(int32_t k, const uint8_t *blocks, size_t count) {
    std::vector<uint8_t> luma(kW * kH);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) luma[y * kW + x] = static_cast<uint8_t>(60 + x + y);
    if (k < kStillFrames) return luma;
    for (size_t i = 0; i < count; ++i) {
        const int32_t x0 = (blocks[i] & 15) * 4 + static_cast<int32_t>(k % 3);
        const int32_t y0 = (blocks[i] >> 4) * 3;
        for (int32_t y = y0; y < y0 + 2 && y < kH; ++y)
            for (int32_t x = x0; x < x0 + 2 && x < kW; ++x)
                luma[y * kW + x] = static_cast<uint8_t>(k % 2 == 0 ? 250 : 5);
    }
    return luma;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string system_text = take_text(data, size);
    const std::string detector_text = take_text(data, size);
    bgfgtest::Detector d(kW, kH, system_text, detector_text);
    if (!d.ok()) return 0;
    const size_t blocks = size < 256 ? size : 256;
    for (int32_t k = 0; k < kFrames; ++k) d.feed(frame(k, data, blocks));
    return 0;
}
