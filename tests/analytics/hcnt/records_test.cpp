/*
 * Exercises the fixed-size region and target pools: the order in which indices are handed out, a
 * full pool, reuse after a free, and what clearing a slot leaves behind. Valid indices start at 1,
 * because both alloc functions return 0 when nothing is left. The last test reads the newest point
 * of a trajectory that has wrapped round.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "result/result.h"

using namespace hcnt;

namespace {

std::unique_ptr<HCNT_REGION_SET> empty_regions() {
    auto set = std::make_unique<HCNT_REGION_SET>();
    memset(set.get(), 0, sizeof *set);
    HCNT_REGION_SET_clear(set.get());
    return set;
}

TEST(RegionSet, SixtyTwoRegionsThenFull) {
    auto set = empty_regions();
    for (int32_t i = 1; i <= 62; ++i) {
        ASSERT_EQ(HCNT_REGION_SET_alloc(set.get()), i);
    }
    EXPECT_EQ(set->next_free, 63);
    // Despite its name this is true with all 62 regions taken, so it must not be read as a set
    // without regions.
    EXPECT_TRUE(HCNT_REGION_SET_is_empty(set.get()));
    EXPECT_EQ(HCNT_REGION_SET_alloc(set.get()), 0);
    EXPECT_EQ(set->count, 62);
}

TEST(RegionSet, FreedIndexIsHandedOutFirstThenTheOldNextFree) {
    auto set = empty_regions();
    for (int32_t i = 1; i <= 8; ++i) {
        HCNT_REGION_SET_alloc(set.get());
    }
    ASSERT_EQ(set->next_free, 9);
    HCNT_REGION_SET_free(set.get(), 5);
    EXPECT_EQ(set->next_free, 5);
    EXPECT_EQ(HCNT_REGION_SET_alloc(set.get()), 5);
    // The 9 has to survive while 5 is free; simply counting on would hand out 6, which is still in
    // use.
    EXPECT_EQ(set->next_free, 9);
    EXPECT_EQ(set->regions[5].state(), kRegionOpen);
}

TEST(TargetSet, SixtyThreeSlotsThenFull) {
    auto set = std::make_unique<HCNT_TARGET_SET>();
    memset(set.get(), 0, sizeof *set);
    for (int32_t i = 1; i <= 63; ++i) {
        ASSERT_EQ(HCNT_TARGET_SET_alloc(set.get()), i);
    }
    EXPECT_EQ(HCNT_TARGET_SET_alloc(set.get()), 0);
    EXPECT_EQ(set->count, 63);
}

TEST(TargetSet, ClearedSlotKeepsItsZeroedAttachments) {
    auto set = std::make_unique<HCNT_TARGET_SET>();
    memset(set.get(), 0, sizeof *set);
    uint8_t record[16];
    memset(record, 0xAB, sizeof record);
    const int32_t slot = HCNT_TARGET_SET_alloc(set.get());
    HCNT_TARGET &t = set->slots[slot];
    // The slot borrows this buffer, and freeing the slot writes zeros through the pointer, so the
    // record must outlive that call.
    t.special_data.pair[1] = {record, sizeof record};
    t.traject_count = 300;
    t.target_id = 7;
    HCNT_TARGET_SET_free(set.get(), slot);
    EXPECT_EQ(t.in_use, 0);
    EXPECT_EQ(t.target_id, 0u);
    EXPECT_EQ(t.special_data.pair[1].buffer, record);
    EXPECT_EQ(t.special_data.pair[1].size, sizeof record);
    for (uint8_t b : record) {
        EXPECT_EQ(b, 0);
    }
}

TEST(TargetSet, NewestPointOfALongTrajectory) {
    auto t = std::make_unique<HCNT_TARGET>();
    memset(t.get(), 0, sizeof *t);
    t->traject_count = 300;
    // The last of 300 points has number 299, and 299 - 256 = 43.
    t->trajectory[43].time = 99;
    EXPECT_EQ(t->newest().time, 99u);
}

} // namespace
