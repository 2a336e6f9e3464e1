// The analytics run-time: result list, events and their IDs, text slots and
// the parameter carrier.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "qcvcore/pool_fixture.h"
#include "va_runtime.h"

using qcvtest::Pools;

namespace {

// Reads a 32-bit word at a byte offset. Copying the bytes works for any alignment and avoids
// reading the struct through a pointer of another type.
int32_t word_at(const void *base, size_t offset) {
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t *>(base) + offset, sizeof v);
    return v;
}

} // namespace

TEST(VaResult, EventsLandAtTheSettledOffsets) {
    // Every byte starts as 0xCD, so anything VARESULT_clear leaves out, padding included, shows up
    // in the loop below.
    std::vector<uint8_t> bytes(sizeof(VARESULT), 0xCD);
    VARESULT *res = reinterpret_cast<VARESULT *>(bytes.data());
    VARESULT_clear(res);
    for (uint8_t b : bytes) ASSERT_EQ(b, 0) << "every count and record is emptied";

    // The first event lands right after the count, at 16388 + 4 = 16392. These offsets are a fixed
    // layout: a field added or moved in the structs breaks the checks below.
    VAEVENT *ev = VAEVTSET_AddEvent(&res->events, 0x2011, 0x9F000001u, 3, VAEVENT_BEGIN, 0);
    ASSERT_NE(ev, nullptr);
    ev->info.except.kind = 9;
    ev->info.except.value = 42;
    EXPECT_EQ(word_at(res, 16388), 1) << "event count";
    EXPECT_EQ(word_at(res, 16392), 0x2011);
    EXPECT_EQ(static_cast<uint32_t>(word_at(res, 16392 + 4)), 0x9F000001u);
    EXPECT_EQ(word_at(res, 16392 + 8), 3);
    EXPECT_EQ(word_at(res, 16392 + 12), 1);
    EXPECT_EQ(word_at(res, 16392 + 20), 9) << "exception kind in word 5";
    EXPECT_EQ(word_at(res, 16392 + 24), 42) << "exception value in word 6";

    res->targets.count = 1;
    res->targets.target[0].rect = QRECT{1, 2, 3, 4};
    EXPECT_EQ(word_at(res, 0), 1);
    // The box holds 16-bit values, so x = 1 and y = 2 share one word. On a little-endian machine
    // that word is 1 + 2 * 65536 = 131073.
    EXPECT_EQ(word_at(res, 4 + 20), 1 | 2 << 16) << "box at byte 20 of the first target";
}

TEST(VaResult, EventListHoldsAtMost128) {
    VARESULT res;
    VARESULT_clear(&res);
    VAEVTMGR ids;
    VAEVTMGR_Initialize(&ids, 0x90000000u, 0x9EFFFFFFu);
    for (int i = 0; i < VARESULT_MAX_EVENTS; ++i)
        ASSERT_NE(VAEVTSET_AddEvent(&res.events, 0x2201, 1, 1, VAEVENT_BEGIN, i % 32), nullptr)
            << i;
    EXPECT_EQ(VAEVTSET_AddEvent(&res.events, 0x2201, 1, 1, VAEVENT_END, 0), nullptr);
    uint32_t id = 0;
    // The ID is drawn before the full list turns the event away, so a null result does not mean
    // that id is untouched.
    EXPECT_EQ(VAEVTSET_AddEventNoID(&ids, &res.events, 0x2206, &id, 1, VAEVENT_BEGIN, 0), nullptr);
    EXPECT_NE(id, 0u) << "the ID is taken and stays in use";
    EXPECT_EQ(res.events.count, 128);
}

TEST(EventIds, HandOutTheRangeInTurn) {
    VAEVTMGR ids;
    VAEVTMGR_Initialize(&ids, 0x9F000000u, 0x9FFFFFFFu);
    VARESULT res;
    VARESULT_clear(&res);
    uint32_t first = 0, second = 0;
    VAEVENT *a = VAEVTSET_AddEventNoID(&ids, &res.events, 0x2220, &first, 1, 0, 0);
    VAEVENT *b = VAEVTSET_AddEventNoID(&ids, &res.events, 0x2221, &second, 1, 0, 0);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(first, 0x9F000000u);
    EXPECT_EQ(second, 0x9F000001u);
    EXPECT_EQ(a->event_id, first);
    EXPECT_EQ(b->event_id, second);
    // The caller may pass null when it does not need the ID; the event is still added.
    EXPECT_NE(VAEVTSET_AddEventNoID(&ids, &res.events, 0x2222, nullptr, 1, 0, 0), nullptr)
        << "no place for the ID";

    VAEVTMGR edge;
    // The range 0 to 2 gives two usable IDs, because 0 is the answer for "none".
    VAEVTMGR_Initialize(&edge, 0, 2);
    EXPECT_EQ(VAEVTMGR_AllocID(&edge), 1u) << "0 is never handed out";
    EXPECT_EQ(VAEVTMGR_AllocID(&edge), 2u);
    EXPECT_EQ(VAEVTMGR_AllocID(&edge), 0u) << "every ID of the range is open";
    // State 2 ends the event and so frees ID 1. The next search passes the end of the range, skips
    // 0 and stops at 1, while 2 is still open.
    VAEVTSET_AddEvent(&res.events, 0x2201, 1, 1, 2, 0);
    EXPECT_EQ(VAEVTMGR_AllocID(&edge), 1u) << "the range wraps to the ended ID";
    VAEVTMGR_Terminate(&edge, nullptr);
    EXPECT_EQ(VAEVTMGR_AllocID(&edge), 0u) << "a terminated manager gives none";
}

// An event that stays open while the IDs go round keeps its ID to itself;
// ended IDs come back in turn. The begin events go out both ways the engines
// send them: with an ID taken first, and with one taken by the list call.
TEST(EventIds, SkipTheIdsStillOpen) {
    VARESULT res;
    VARESULT_clear(&res);
    VAEVTMGR ids;
    // Four IDs are enough to go all the way round within a few calls.
    VAEVTMGR_Initialize(&ids, 0x90000000u, 0x90000003u);
    uint32_t long_open = 0, brief = 0;
    VAEVTSET_AddEventNoID(&ids, &res.events, 0x2011, &long_open, 3, 1, 0);
    const uint32_t second = VAEVTMGR_AllocID(&ids);
    VAEVTSET_AddEvent(&res.events, 0x2201, second, 3, 1, 0);
    VAEVTSET_AddEventNoID(&ids, &res.events, 0x2202, &brief, 3, 1, 0);
    EXPECT_EQ(long_open, 0x90000000u);
    EXPECT_EQ(second, 0x90000001u);
    EXPECT_EQ(brief, 0x90000002u);
    // Ends the second and third events, while long_open stays open for the rest of the round.
    VAEVTSET_AddEvent(&res.events, 0x2201, second, 3, 2, 0);
    VAEVTSET_AddEvent(&res.events, 0x2202, brief, 3, 2, 0);

    VARESULT_clear(&res); // a new frame: the open event lives on in its caller
    // The search goes on from the last ID handed out, so the unused 0x90000003 comes before the
    // IDs just freed.
    EXPECT_EQ(VAEVTMGR_AllocID(&ids), 0x90000003u);
    EXPECT_EQ(VAEVTMGR_AllocID(&ids), 0x90000001u) << "0x90000000 is still open";
    EXPECT_EQ(VAEVTMGR_AllocID(&ids), 0x90000002u);
    VAEVTSET_AddEvent(&res.events, 0x2011, long_open, 3, 2, 0);
    EXPECT_EQ(VAEVTMGR_AllocID(&ids), 0x90000000u) << "ended, so free again";

    // Another manager on the same range keeps its own open IDs: an end
    // event on its list closes nothing of the first.
    VARESULT other;
    VARESULT_clear(&other);
    VAEVTMGR peer;
    VAEVTMGR_Initialize(&peer, 0x90000000u, 0x90000003u);
    uint32_t peer_id = 0;
    VAEVTSET_AddEventNoID(&peer, &other.events, 0x2201, &peer_id, 3, 1, 0);
    EXPECT_EQ(peer_id, 0x90000000u);
    // By now the first manager has handed out 3, 1, 2 and 0 again, so its range is full. If the
    // peer's end event reached it, 0x90000003 would come free and the next call would not return
    // 0.
    VAEVTSET_AddEvent(&other.events, 0x2201, 0x90000003u, 3, 2, 0);
    EXPECT_EQ(VAEVTMGR_AllocID(&ids), 0u) << "the first manager's four IDs stay open";
    VAEVTMGR_Terminate(&peer, nullptr);
    VAEVTMGR_Terminate(&ids, nullptr);
}

TEST(TextSlots, AllocCloneClearFree) {
    Pools p(1 << 20);
    // Zeroed first, so slots beyond the requested count keep a null data pointer, as checked for
    // slot 6.
    ADVPARA a{}, b{};
    ADVPARA_alloc(a.text, 6, VA_ADVPARA_CAPACITY, p.mgr());
    ADVPARA_alloc(b.text, 2, VA_ADVPARA_CAPACITY, p.mgr());
    EXPECT_EQ(a.text[5].capacity, 8192);
    EXPECT_EQ(a.text[6].data, nullptr) << "only the n slots";
    read_stringdata("SYS=1", &a.text[0]);
    read_stringdata("DET=2", &a.text[1]);
    // The target slots need buffers of their own before the copy, which is why b is allocated
    // first. Both tables are later freed separately.
    ADVPARA_clone(a.text, b.text, 2, VA_ADVPARA_CAPACITY);
    EXPECT_EQ(b.text[1].length, 5);
    EXPECT_EQ(0, std::memcmp(b.text[1].data, "DET=2", 5));
    // Clearing empties the text but keeps the buffer: data can still be read and starts with a
    // zero byte.
    ADVPARA_clear(a.text, 6, p.mgr());
    EXPECT_EQ(a.text[0].length, 0);
    EXPECT_EQ(a.text[0].data[0], 0);
    // The counts match those given to the allocations, 6 and 2. With a smaller count, slots would
    // stay allocated and the pool would not return to 0.
    ADVPARA_free(a.text, 6, p.mgr());
    ADVPARA_free(b.text, 2, p.mgr());
    EXPECT_EQ(p.work().bytes_used, 0);
}

TEST(Carrier, AllocAndFree) {
    Pools p(2 << 20);
    // The 32 slots of 8192 bytes add up to 262144, as much as one scene text of 0x40000.
    VAPARA *para = VAPARA_alloc(0x40000, 0x40000, 32, 8192, p.mgr());
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->mask, 0u);
    EXPECT_EQ(para->scene.clbr_xml.capacity, 0x40000);
    EXPECT_EQ(para->scene.module_xml.length, 0);
    EXPECT_EQ(para->adv.text[31].capacity, 8192);
    VAPARA_free(para, 32, p.mgr());
    EXPECT_EQ(p.work().bytes_used, 0) << "everything goes back";

    // Without a pool manager the carrier still allocates. The count of 40 is more than the 32
    // slots it has, so both calls must limit it the same way.
    VAPARA *heap = VAPARA_alloc(16, 16, 40, 16, nullptr);
    ASSERT_NE(heap, nullptr);
    VAPARA_free(heap, 40, nullptr); // a count above 32 stays within the slots
    // Freeing a null carrier does nothing, so callers can clean up after a failed allocation
    // without a test.
    VAPARA_free(nullptr, 32, nullptr);
}
