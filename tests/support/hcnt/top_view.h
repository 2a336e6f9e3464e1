// Top-view test scenes for the head counter: a plain floor with dark round
// heads on it, drawn anti-aliased-free as filled discs.
#ifndef TESTS_SUPPORT_HCNT_TOP_VIEW_H
#define TESTS_SUPPORT_HCNT_TOP_VIEW_H

#include <cstdint>
#include <vector>

namespace top_view {

struct Head {
    int32_t cx, cy, radius;
    uint8_t grey;
};

// A floor of grey `floor` with a faint vertical texture (so that the frame
// difference has something static to ignore) and the heads on top.
inline std::vector<uint8_t> frame(int32_t w, int32_t h, const std::vector<Head> &heads,
                                  uint8_t floor = 170) {
    std::vector<uint8_t> img(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            uint8_t v = static_cast<uint8_t>(floor + ((x / 16) % 2));
            for (const Head &hd : heads) {
                const int32_t dx = x - hd.cx, dy = y - hd.cy;
                if (dx * dx + dy * dy <= hd.radius * hd.radius) {
                    v = hd.grey;
                }
            }
            img[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = v;
        }
    }
    return img;
}

} // namespace top_view

#endif
