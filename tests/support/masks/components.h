// The 4-connected components of a mask and the random masks the labelling
// tests feed: the truth that a labeller's regions are checked against.
#ifndef TESTS_SUPPORT_MASKS_COMPONENTS_H
#define TESTS_SUPPORT_MASKS_COMPONENTS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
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

// Calls check(mask, w, h) for 30 random masks of each of three odd sizes,
// from the seed.
template <typename Check>
void for_random_masks(uint32_t seed, Check check) {
    auto next = [&seed](int32_t n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(n));
    };
    for (const auto &[w, h] : {std::pair{37, 23}, std::pair{64, 48}, std::pair{101, 57}}) {
        for (int32_t round = 0; round < 30; ++round) {
            std::vector<uint8_t> mask(static_cast<size_t>(w * h));
            random_shapes(mask, w, h, 255, next);
            check(mask, w, h);
        }
    }
}

// Whether a labeller that left the labels of a mask (drawn with 255) and
// the given number of regions found its components: those with at least
// side pixels on both axes and count pixels each carry one label, whose
// region (region_of(label): label, x0, y0, x1, y1, pixels) is the
// component's box and count, and every other pixel is cleared.
template <typename RegionOf>
::testing::AssertionResult found_components(const std::vector<uint8_t> &mask,
                                            const std::vector<uint8_t> &labels, int32_t w,
                                            int32_t h, int32_t regions, int32_t side, int32_t count,
                                            RegionOf region_of) {
    const Components truth = components(mask, w, h);
    int32_t kept = 0;
    for (const Component &c : truth.found) kept += c.at_least(side, count);
    if (regions != kept) {
        return ::testing::AssertionFailure()
               << w << "x" << h << ": " << regions << " regions for " << kept << " components";
    }
    for (int32_t i = 0; i < w * h; ++i) {
        const int32_t id = truth.of[i];
        const bool keep = id >= 0 && truth.found[id].at_least(side, count);
        if ((labels[i] != 0) != keep) {
            return ::testing::AssertionFailure() << w << "x" << h << ": pixel " << i;
        }
        if (!keep) continue;
        const Component &c = truth.found[id];
        const std::vector<int32_t> expect{labels[i], c.x0, c.y0, c.x1, c.y1, c.pixels};
        if (region_of(labels[i]) != expect) {
            return ::testing::AssertionFailure() << w << "x" << h << ": region of pixel " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace masks

#endif
