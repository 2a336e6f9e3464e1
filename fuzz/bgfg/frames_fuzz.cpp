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
#include "scenes/synthetic_scene.h"

namespace {

constexpr int32_t kW = 96, kH = 72;
constexpr int32_t kStillFrames = 6;
constexpr int32_t kFrames = 14;
constexpr int32_t kColumns = 12, kRows = 9;
constexpr int32_t kPitch = 8; // kW / kColumns, kH / kRows
constexpr int32_t kBlock = 5;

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

// The textured still scene with, after the still frames, one 5 x 5 block
// for each placement byte on a grid of 12 x 9 places with gaps between them
// (more places than the region set has slots).
std::vector<uint8_t> frame(const scenes::Scene &scene, int32_t k, const uint8_t *blocks,
                           size_t count) {
    if (k < kStillFrames) return scene.still();
    std::vector<scenes::Box> boxes;
    for (size_t i = 0; i < count; ++i) {
        const int32_t x0 = (blocks[i] % kColumns) * kPitch;
        const int32_t y0 = (blocks[i] / kColumns % kRows) * kPitch;
        boxes.push_back({x0, y0, x0 + kBlock - 1, y0 + kBlock - 1});
    }
    return scene.with_boxes(boxes, k % 2 == 0 ? 250 : 5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string system_text = take_text(data, size);
    const std::string detector_text = take_text(data, size);
    bgfgtest::Detector d(kW, kH, system_text, detector_text);
    const scenes::Scene scene(kW, kH);
    if (!d.ok()) return 0;
    const size_t blocks = size < 256 ? size : 256;
    for (int32_t k = 0; k < kFrames; ++k) d.feed(frame(scene, k, data, blocks));
    return 0;
}
