// The owner of a work-pool block: a block goes back to the pool when its
// owner ends, unless it was handed on; a refused block is never freed.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/pool_block.h"
#include "qcvcore/pool_fixture.h"

namespace {

struct Record {
    int32_t words[40]; // 160 bytes: three units of the pool
};

constexpr int32_t kUnit = 64;

TEST(PoolBlock, GivesItsBlockBackUnlessHandedOn) {
    qcvtest::Pools pools(16 * kUnit);
    Record *kept = nullptr;
    {
        engine::PoolBlock<Record> dropped(pools.mgr());
        engine::PoolBlock<Record> handed(pools.mgr());
        ASSERT_TRUE(dropped && handed);
        EXPECT_EQ(pools.work().bytes_used, 6 * kUnit);
        kept = handed.hand_on();
        EXPECT_FALSE(handed);
    }
    EXPECT_EQ(pools.work().bytes_used, 3 * kUnit);
    engine::release_block(pools.mgr(), kept);
    EXPECT_EQ(pools.work().bytes_used, 0);
    EXPECT_EQ(pools.terminate().find("leak"), std::string::npos);
}

// A set-up whose third block does not fit: the two it got go back, and the
// refused one is not freed (the manager would print that free's failure).
TEST(PoolBlock, PartWaySetUpGivesBackWhatItGot) {
    qcvtest::Pools pools(7 * kUnit);
    testing::internal::CaptureStdout();
    {
        engine::PoolBlock<Record> first(pools.mgr());
        engine::PoolBlock<Record> second(pools.mgr());
        engine::PoolBlock<Record> third(pools.mgr());
        EXPECT_TRUE(first && second);
        EXPECT_FALSE(third);
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "general memory allocation failed!\n");
    EXPECT_EQ(pools.work().bytes_used, 0);
}

TEST(PoolBlock, MovingPassesTheBlockOn) {
    qcvtest::Pools pools(16 * kUnit);
    engine::PoolBlock<Record> a(pools.mgr());
    Record *block = a.get();
    engine::PoolBlock<Record> b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), block);
    engine::PoolBlock<Record> c(pools.mgr(), 8 * kUnit);
    ASSERT_TRUE(c);
    EXPECT_EQ(pools.work().bytes_used, 11 * kUnit);
    c = std::move(b); // c's own block goes back
    EXPECT_EQ(c.get(), block);
    EXPECT_EQ(pools.work().bytes_used, 3 * kUnit);
}

} // namespace
