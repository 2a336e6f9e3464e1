// The two-pool memory manager: placement, merging, statistics, reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qcvcore/pool_fixture.h"

using qcvtest::Pools;

namespace {

// One entry of the pool's list: a half-open range [start, end) of byte offsets from the pool's
// base, not addresses.
struct Block {
    uint32_t start, end;
    bool used;
};

// The pool's list, checked against its invariants on the way.
std::vector<Block> blocks(const mem_mgr &pool) {
    std::vector<Block> out;
    uint32_t expect_start = 0;
    int32_t used_bytes = 0;
    // The walk follows the next links until -1, so entries come out by rising offset and the last
    // one is the top of the pool. Tests index the result by that order; those that drop it want
    // only the checks.
    for (int32_t i = pool.first; i != -1; i = pool.nodes[i].next) {
        const NODE_T &n = pool.nodes[i];
        EXPECT_EQ(n.start, expect_start) << "blocks tile the pool";
        EXPECT_LT(n.start, n.end) << "no empty block";
        if (!out.empty()) {
            EXPECT_FALSE(!n.used && !out.back().used) << "free neighbours are merged";
        }
        if (n.used) {
            EXPECT_EQ((n.end - n.start) % 64, 0u);
            used_bytes += static_cast<int32_t>(n.end - n.start);
        }
        out.push_back({n.start, n.end, n.used != 0});
        expect_start = n.end;
    }
    EXPECT_EQ(expect_start, static_cast<uint32_t>(pool.size));
    EXPECT_EQ(used_bytes, pool.bytes_used);
    // A descriptor is either in the list or free, so one lost or returned twice shows up here. A
    // fresh default pool has one free block and 127 spare descriptors, 128 in all.
    EXPECT_EQ(static_cast<int32_t>(out.size()) + pool.free_nodes, pool.node_count)
        << "every descriptor accounted for";
    return out;
}

} // namespace

TEST(MemoryManager, TableSizeIsTheProtocolNumber) {
    // The odd table pointer is there to be cleared: the request must come back with table null and
    // only the size filled in. Counts of 16 and 128 add 3712 - 256 = 3456 bytes to the empty
    // request's 256, which is 24 for each of the 144.
    MM_MGRREQ engine{16, 128, 0, reinterpret_cast<void *>(1)};
    EXPECT_EQ(MM_GetMgrReq(&engine), &engine);
    EXPECT_EQ(engine.table_size, 3712u);
    EXPECT_EQ(engine.table, nullptr);
    MM_MGRREQ none{0, 0, 0, nullptr};
    EXPECT_EQ(MM_GetMgrReq(&none)->table_size, 256u);
}

TEST(MemoryManager, FirstAllocationComesFromTheTop) {
    Pools p(0x1500000);
    EXPECT_EQ(p.work().free_nodes, 127);
    uint8_t *a = static_cast<uint8_t *>(QCV_malloc(1, p.mgr()));
    // One byte is rounded up to a 64-byte unit and cut from the high end of the free block. The
    // split needs a second descriptor, hence 127 to 126.
    EXPECT_EQ(a, p.base() + 0x1500000 - 64);
    EXPECT_EQ(p.work().bytes_used, 64);
    EXPECT_EQ(p.work().peak_bytes_used, 64);
    EXPECT_EQ(p.work().free_nodes, 126);
    EXPECT_EQ(p.work().lowest_free, 126);

    // 100 bytes round up to 128, so the three blocks together reach the peak of 64 + 128 + 128 =
    // 320 checked at the end.
    uint8_t *b = static_cast<uint8_t *>(QCV_malloc(100, p.mgr()));
    uint8_t *c = static_cast<uint8_t *>(QCV_malloc(100, p.mgr()));
    EXPECT_EQ(b, a - 128);
    EXPECT_EQ(c, b - 128) << "the second block lies directly below the first";
    blocks(p.work());
    QCV_mfree(a, p.mgr());
    QCV_mfree(b, p.mgr());
    QCV_mfree(c, p.mgr());
    EXPECT_EQ(blocks(p.work()).size(), 1u);
    EXPECT_EQ(p.work().peak_bytes_used, 320) << "a free leaves the peak";
}

TEST(MemoryManager, BestFitTakesTheFirstOfTheShortest) {
    Pools p(1024);
    MM_MANAGER *m = p.mgr();
    void *top128 = QCV_malloc(128, m); // [896, 1024)
    QCV_malloc(64, m);                 // [832, 896)
    void *mid128 = QCV_malloc(128, m); // [704, 832)
    QCV_malloc(64, m);                 // [640, 704)
    void *low256 = QCV_malloc(256, m); // [384, 640)
    QCV_malloc(384, m);                // [0, 384), an exact fit
    // The 64-byte blocks between them stay used, so the three freed ranges cannot merge. The
    // request rounds to 128: the 256 at offset 384 comes first but is longer, and of the two equal
    // ones the lower, at 704, wins, although top128 was freed last.
    QCV_mfree(low256, m);
    QCV_mfree(mid128, m);
    QCV_mfree(top128, m);
    EXPECT_EQ(QCV_malloc(100, m), mid128) << "free 256, 128, 128: the first 128 wins";
    blocks(p.work());
}

TEST(MemoryManager, ExactFitTakesNoDescriptorYetNeedsOne) {
    // The first block splits the pool and uses up both descriptors. The remaining 64 bytes would
    // fit exactly and need no split, yet the request is refused, because a spare descriptor is
    // required before a block is looked for.
    Pools p(128, 2);
    void *top = QCV_malloc(64, p.mgr());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(p.work().free_nodes, 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(QCV_malloc(64, p.mgr()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "memory allocation NODE_T is not enough!\n");

    // With a third descriptor the same kind of exact fit succeeds: [0, 128) is taken whole and the
    // spare one stays spare.
    Pools q(192, 3);
    QCV_malloc(64, q.mgr());
    const int32_t before = q.work().free_nodes;
    void *low = QCV_malloc(128, q.mgr());
    EXPECT_EQ(low, q.base());
    EXPECT_EQ(q.work().free_nodes, before) << "the free block became used whole";
}

TEST(MemoryManager, FreeMergesBothNeighbours) {
    Pools p(1024);
    void *a = QCV_malloc(64, p.mgr());
    void *b = QCV_malloc(64, p.mgr());
    void *c = QCV_malloc(64, p.mgr());
    QCV_malloc(64, p.mgr()); // keeps c's lower neighbour used
    QCV_mfree(a, p.mgr());
    QCV_mfree(c, p.mgr());
    const int32_t before = p.work().free_nodes;
    // Freeing b, at [896, 960), joins it to a above and c below, which gives two descriptors back.
    // The list is then [0, 768) free, [768, 832) used, [832, 1024) free.
    QCV_mfree(b, p.mgr());
    EXPECT_EQ(p.work().free_nodes, before + 2);
    const std::vector<Block> list = blocks(p.work());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[2].used);
    EXPECT_EQ(list[2].end - list[2].start, 192u) << "one free block spans all three";
}

TEST(MemoryManager, BadFreesChangeNothing) {
    Pools p(1024);
    uint8_t *a = static_cast<uint8_t *>(QCV_malloc(64, p.mgr()));
    QCV_mfree(a, p.mgr());
    const std::vector<Block> before = blocks(p.work());
    // The candidates are a block already freed, an address inside the pool where no block starts,
    // and null. Each gets one line of output, and the list stays a single free block.
    for (void *bad :
         {static_cast<void *>(a), static_cast<void *>(a + 8), static_cast<void *>(nullptr)}) {
        testing::internal::CaptureStdout();
        QCV_mfree(bad, p.mgr());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "free general memory failed!\n");
    }
    EXPECT_EQ(blocks(p.work()).size(), before.size());
    testing::internal::CaptureStdout();
    MM_Free(p.mgr(), 7, a);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "free general memory failed!\n");
}

TEST(MemoryManager, EmptyAndNegativeSizes) {
    Pools p(1024);
    uint8_t *a = static_cast<uint8_t *>(QCV_malloc(0, p.mgr()));
    uint8_t *b = static_cast<uint8_t *>(QCV_malloc(0, p.mgr()));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a - b, 64) << "an empty request takes a unit of its own";
    EXPECT_EQ(p.work().bytes_used, 128);
    // -64 is already a multiple of the unit, so rounding alone would not catch it, and rounding
    // INT32_MAX up would overflow an int32_t. These fail for their size, with a different message
    // from the one for missing descriptors.
    for (int32_t bad : {-1, -64, INT32_MIN, INT32_MAX}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(QCV_malloc(bad, p.mgr()), nullptr) << bad;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "general memory allocation failed!\n");
    }
    EXPECT_EQ(p.work().bytes_used, 128);
    blocks(p.work());
}

TEST(MemoryManager, BlocksAreZeroFilledAgain) {
    Pools p(1024);
    uint8_t *a = static_cast<uint8_t *>(QCV_malloc(100, p.mgr()));
    std::memset(a, 0xAB, 100);
    QCV_mfree(a, p.mgr());
    uint8_t *b = static_cast<uint8_t *>(QCV_malloc(100, p.mgr()));
    // Only the same address makes the zero check below mean anything: these are the very bytes
    // just filled with 0xAB.
    ASSERT_EQ(a, b);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(b[i], 0) << i;
}

TEST(MemoryManager, ZeroedManagerRefuses) {
    MM_MANAGER m{};
    testing::internal::CaptureStdout();
    // A zeroed manager has no descriptors, and that check comes before the size check, as the
    // message shows.
    EXPECT_EQ(QCV_malloc(16, &m), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "memory allocation NODE_T is not enough!\n");
}

TEST(MemoryManager, TerminateReportsPeaksAndLeaks) {
    {
        Pools p(4096);
        QCV_mfree(QCV_malloc(200, p.mgr()), p.mgr());
        // Each line gives a pool's size and its peak use, the 1024-byte pool first. The 200 bytes
        // count as 256, and as they were freed no leak is reported.
        EXPECT_EQ(p.terminate(), "max used mem is (1024, 0)\nmax used mem is (4096, 256)\n");
        EXPECT_EQ(p.work().size, 0) << "the pool record is zeroed";
    }
    Pools p(4096);
    uint8_t *leak = static_cast<uint8_t *>(QCV_malloc(10, p.mgr()));
    char addr[32];
    // A leak is reported by the block's address in hex, printed before the peak line of the pool
    // it belongs to.
    std::snprintf(addr, sizeof addr, "%lx!\n",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(leak)));
    EXPECT_EQ(p.terminate(),
              std::string("max used mem is (1024, 0)\nthere is memory leak in mem_mgr!\n") + addr +
                  "max used mem is (4096, 64)\n");
}

TEST(MemoryManager, NullManagerUsesTheHeap) {
    uint8_t *a = static_cast<uint8_t *>(QCV_malloc(40, nullptr));
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(a[i], 0);
    QCV_mfree(a, nullptr);
    EXPECT_EQ(MM_Alloc(nullptr, 1, -5), nullptr);
}

TEST(MemoryManager, HeapBlocksForARequest) {
    IVA_MEMREQ req{};
    req.count = 3;
    req.block[0].size = 1024;
    req.block[1].size = 4096;
    req.block[2].size = 3712;
    QCV_SYS_MEMS_alloc(&req);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(req.block[i].ptr, nullptr);
        EXPECT_EQ(static_cast<uint8_t *>(req.block[i].ptr)[req.block[i].size - 1], 0);
    }
    EXPECT_EQ(req.block[3].ptr, nullptr) << "only the counted blocks";
    void *kept = req.block[1].ptr;
    QCV_SYS_MEMS_free(&req);
    // The memory is gone but the pointers still hold the old addresses. They may be compared, as
    // here, but not read or freed again.
    EXPECT_EQ(req.block[1].ptr, kept) << "pointers are left as they were";
}

TEST(MemoryManager, MemCompare) {
    const uint8_t a[] = {1, 2, 3, 4, 5};
    const uint8_t b[] = {1, 2, 3, 4, 6};
    // The arrays differ in the fifth byte only, so a count of 4 finds them equal and 5 does not. A
    // zero or negative count compares nothing and gives 0.
    EXPECT_EQ(QCV_MemCompare(a, a, 5), 0);
    EXPECT_EQ(QCV_MemCompare(a, b, 5), -1);
    EXPECT_EQ(QCV_MemCompare(a, b, 4), 0);
    EXPECT_EQ(QCV_MemCompare(a, b, 0), 0);
    EXPECT_EQ(QCV_MemCompare(a, b, -3), 0);
}

#if defined(CAMSIDE_ASAN)
TEST(MemoryManagerDeathTest, SanitizerSeesAnOverrunInsideThePool) {
    // The threadsafe style runs the death statement in a freshly started copy of the test program,
    // so the pool in this process survives and a can still be freed below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Pools p(4096);
    uint8_t *a = static_cast<uint8_t *>(QCV_malloc(100, p.mgr()));
    a[99] = 1; // the last byte asked for is the caller's
    // Through a volatile pointer the compiler must keep the stray writes. Offset 100 lies inside
    // the 128 bytes the pool reserved, so only poisoning of the rounded-up tail can catch it.
    volatile uint8_t *v = a;
    EXPECT_DEATH(v[100] = 1, "use-after-poison");
    QCV_mfree(a, p.mgr());
    EXPECT_DEATH(v[0] = 1, "use-after-poison") << "a freed block is poisoned";
}
#endif
