// The byte-lane helpers against the same rule taken byte by byte, on words
// whose lanes reach the values where a carry or borrow could cross a lane.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "imaging/words.h"

namespace {

uint32_t lane(uint32_t v, int32_t k) { return (v >> (8 * k)) & 0xFFu; }

// Words from lanes drawn mostly at the edges: 0, 1, 0x7F, 0x80, 0xFE, 0xFF.
uint32_t edge_word(std::mt19937 &rng) {
    static constexpr uint32_t kEdges[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    uint32_t v = 0;
    for (int32_t k = 0; k < 4; ++k) {
        const uint32_t b = rng() % 3 == 0 ? rng() & 0xFFu : kEdges[rng() % 6];
        v |= b << (8 * k);
    }
    return v;
}

TEST(ByteLanes, EachLaneFollowsItsOwnByte) {
    std::mt19937 rng(7);
    for (int32_t n = 0; n < 20000; ++n) {
        const uint32_t a = edge_word(rng), b = edge_word(rng);
        bool full = false;
        for (int32_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(::testing::Message() << std::hex << a << " " << b << " lane " << k);
            EXPECT_EQ(lane(imaging::lanes_mean(a, b), k), (lane(a, k) + lane(b, k)) / 2);
            EXPECT_EQ(lane(imaging::lanes_nonzero(a), k), lane(a, k) != 0 ? 0x80u : 0u);
            EXPECT_EQ(lane(imaging::lanes_set(a), k), lane(a, k) != 0 ? 0xFFu : 0u);
            full = full || lane(a, k) == 0xFF;
        }
        EXPECT_EQ(imaging::any_lane_full(a), full) << std::hex << a;
    }
}

} // namespace
