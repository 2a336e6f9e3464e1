// 24-bit bitmap files for inspection: one header and bottom-up rows padded
// to four bytes.
#include <cstring>
#include <vector>

#include "file_replace.h"
#include "qcv_color.h"

namespace qcv {
namespace {

constexpr uint32_t kHeaderBytes = 54;
constexpr uint32_t kInfoBytes = 40;

void put16(uint8_t *p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t *p, uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

// The pixel of picture row y, column x, as B, G, R.
template <class Pixel>
int32_t save_bmp(int32_t width, int32_t height, const char *path, Pixel pixel) {
    if (width <= 0 || height <= 0) return 0;
    const uint64_t stride = (uint64_t{3} * width + 3) & ~uint64_t{3};
    const uint64_t rows = stride * static_cast<uint64_t>(height);
    if (kHeaderBytes + rows > INT32_MAX) return 0;
    std::vector<uint8_t> file;
    try {
        file.assign(kHeaderBytes + rows, 0);
    } catch (...) {
        return 0; // no memory for the file: nothing is written
    }
    uint8_t *h = file.data();
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, static_cast<uint32_t>(file.size()));
    put32(h + 10, kHeaderBytes);
    put32(h + 14, kInfoBytes);
    put32(h + 18, static_cast<uint32_t>(width));
    put32(h + 22, static_cast<uint32_t>(height)); // positive: rows stored bottom-up
    put16(h + 26, 1);                             // planes
    put16(h + 28, 24);                            // bits per pixel
    put32(h + 34, static_cast<uint32_t>(rows));
    for (int32_t y = 0; y < height; ++y) {
        uint8_t *row = h + kHeaderBytes + static_cast<uint64_t>(height - 1 - y) * stride;
        for (int32_t x = 0; x < width; ++x) pixel(y, x, row + 3 * x);
    }
    return replace_file(path, file.data(), file.size()) ? 1 : 0;
}

} // namespace
} // namespace qcv

extern "C" {

QCV_API int32_t SaveBmpForRGB24(int32_t width, int32_t height, const uint8_t *planes,
                                const char *path) {
    if (planes == nullptr) return 0;
    const size_t plane = static_cast<size_t>(width) * static_cast<size_t>(height > 0 ? height : 0);
    return qcv::save_bmp(width, height, path, [=](int32_t y, int32_t x, uint8_t *out) {
        const size_t i = static_cast<size_t>(y) * width + x;
        out[0] = planes[2 * plane + i]; // blue
        out[1] = planes[plane + i];     // green
        out[2] = planes[i];             // red
    });
}

QCV_API int32_t SaveBmpForRGB(int32_t width, int32_t height, const uint8_t *bgr, const char *path) {
    if (bgr == nullptr) return 0;
    return qcv::save_bmp(width, height, path, [=](int32_t y, int32_t x, uint8_t *out) {
        std::memcpy(out, bgr + (static_cast<size_t>(y) * width + x) * 3, 3);
    });
}

} // extern "C"
