// The 4-connected components of a mask and the random masks the labelling
// tests feed: the truth that a labeller's regions are checked against.
#ifndef TESTS_SUPPORT_MASKS_COMPONENTS_H
#define TESTS_SUPPORT_MASKS_COMPONENTS_H

#include <algorithm>
#include <cstdint>
#include <vector>

namespace masks {

struct Component {
    int32_t x0, y0, x1, y1, pixels;
    bool at_least(int32_t side, int32_t count) const {
        return pixels >= count && x1 - x0 + 1 >= side && y1 - y0 + 1 >= side;
    }
};

struct Components {
    std::vector<Component> found;
    std::vector<int32_t> of; // each pixel's component, -1 for background
};

// The 4-connected components of the nonzero pixels of a w x h mask.
inline Components components(const std::vector<uint8_t> &mask, int32_t w, int32_t h) {
    Components c{{}, std::vector<int32_t>(mask.size(), -1)};
    for (int32_t start = 0; start < w * h; ++start) {
        if (mask[start] == 0 || c.of[start] >= 0) continue;
        const int32_t id = static_cast<int32_t>(c.found.size());
        Component box{w, h, -1, -1, 0};
        std::vector<int32_t> stack{start};
        c.of[start] = id;
        while (!stack.empty()) {
            const int32_t i = stack.back();
            stack.pop_back();
            const int32_t x = i % w, y = i / w;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x),
                   std::max(box.y1, y), box.pixels + 1};
            const int32_t around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto &q : around) {
                if (q[0] < 0 || q[0] >= w || q[1] < 0 || q[1] >= h) continue;
                const int32_t j = q[1] * w + q[0];
                if (mask[j] == 0 || c.of[j] >= 0) continue;
                c.of[j] = id;
                stack.push_back(j);
            }
        }
        c.found.push_back(box);
    }
    return c;
}

// Draws a few bars and boxes, apart or touching (so that runs join from
// above and regions stay open over several rows), into a w x h mask of
// zeros with the value v, then punches a few holes.
template <typename Random>
void random_shapes(std::vector<uint8_t> &mask, int32_t w, int32_t h, uint8_t v, Random next) {
    for (int32_t k = 3 + next(10); k > 0; --k) {
        const int32_t x0 = next(w), y0 = next(h);
        const int32_t x1 = std::min(w - 1, x0 + next(14)), y1 = std::min(h - 1, y0 + next(10));
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) mask[y * w + x] = v;
    }
    for (int32_t k = next(20); k > 0; --k) mask[next(w * h)] = 0;
}

} // namespace masks

#endif
