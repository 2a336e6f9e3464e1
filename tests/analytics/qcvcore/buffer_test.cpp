// Buffers and their files, CRC, sort, square root and the blank skipper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "qcv_buffer.h"
#include "qcvcore/pool_fixture.h"
#include "qcvcore/temp_dir.h"

using qcvtest::Pools;
using qcvtest::read_bytes;
using qcvtest::TempDir;

namespace {

// The bytes carry no terminating zero, so the string is cut by length.
std::string text_of(const QDATBUF &b) {
    return std::string(reinterpret_cast<const char *>(b.data), b.length);
}

} // namespace

TEST(DataBuffer, StringsAppendWithinCapacity) {
    Pools p(4096);
    QDATBUF b{};
    ASSERT_NE(QDATBUF_alloc(&b, 8, p.mgr()), nullptr);
    EXPECT_EQ(read_stringdata("hello", &b), 1);
    // Three bytes are free after "hello", so "012" goes in and the rest is dropped. The result is
    // still 1: a caller can't detect truncation from it.
    EXPECT_EQ(read_stringdata("0123456789", &b), 1);
    EXPECT_EQ(b.length, 8);
    EXPECT_EQ(text_of(b), "hello012");
    EXPECT_EQ(read_stringdata("more", &b), 1);
    EXPECT_EQ(b.length, 8) << "a full buffer takes nothing more";
    QDATBUF_clear(&b);
    EXPECT_EQ(b.length, 0);
    // This byte held '2', so clearing wipes the contents as well as the length.
    EXPECT_EQ(b.data[7], 0);
    QDATBUF_free(&b, p.mgr());
    EXPECT_EQ(b.data, nullptr);
    EXPECT_EQ(p.work().bytes_used, 0);
}

TEST(DataBuffer, CloneIntoASmallerBuffer) {
    QDATBUF big{}, small{};
    QDATBUF_alloc(&big, 16, nullptr);
    QDATBUF_alloc(&small, 8, nullptr);
    read_stringdata("abcdefghijkl", &big);
    // Both positions start away from 0 to show that cloning rewinds the source as well as the
    // copy.
    big.position = 5;
    small.position = 3;
    QDATBUF_clone(&big, &small);
    EXPECT_EQ(small.length, 8);
    EXPECT_EQ(text_of(small), "abcdefgh");
    EXPECT_EQ(big.position, 0);
    EXPECT_EQ(small.position, 0);
    QDATBUF_free(&big, nullptr);
    QDATBUF_free(&small, nullptr);
}

TEST(DataBuffer, RefusedAllocationHoldsNothing) {
    Pools p(128);
    QDATBUF b{};
    // Captured so that anything printed about the refusal stays out of the test log.
    testing::internal::CaptureStdout();
    EXPECT_EQ(QDATBUF_alloc(&b, 4096, p.mgr()), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(b.capacity, 0);
    // With capacity 0 the usual truncation applies: no byte fits, and the call still reports 1.
    EXPECT_EQ(read_stringdata("text", &b), 1);
    EXPECT_EQ(b.length, 0);
}

TEST(DataBuffer, Files) {
    TempDir dir;
    QDATBUF b{};
    QDATBUF_alloc(&b, 6, nullptr);
    read_stringdata("kept", &b);
    EXPECT_EQ(read_filedata(dir.path("missing").c_str(), &b), 0);
    EXPECT_EQ(text_of(b), "kept") << "a missing file leaves the buffer";
    std::ofstream(dir.path("empty")).close();
    // An empty file is a successful read that replaces "kept" with nothing. Reading a file starts
    // the buffer afresh, whereas read_stringdata appends.
    EXPECT_EQ(read_filedata(dir.path("empty").c_str(), &b), 1);
    EXPECT_EQ(b.length, 0);
    std::ofstream(dir.path("long")) << "0123456789";
    EXPECT_EQ(read_filedata(dir.path("long").c_str(), &b), 1);
    EXPECT_EQ(text_of(b), "012345") << "at most the capacity";

    EXPECT_EQ(write_filedata(&b, dir.path("out").c_str()), 1);
    EXPECT_EQ(read_bytes(dir.path("out")), (std::vector<uint8_t>{'0', '1', '2', '3', '4', '5'}));
    // The parent folder does not exist and is not created for the caller.
    EXPECT_EQ(write_filedata(&b, dir.path("no/folder").c_str()), 0);
    QDATBUF_free(&b, nullptr);

    // No buffer: a failure, and no file is made.
    EXPECT_EQ(read_filedata(dir.path("long").c_str(), nullptr), 0);
    EXPECT_EQ(read_stringdata("x", nullptr), 0);
    EXPECT_EQ(write_filedata(nullptr, dir.path("none").c_str()), 0);
    EXPECT_FALSE(std::ifstream(dir.path("none")).good());
}

TEST(DataBuffer, AFailedWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.path("scene.xml");
    std::ofstream(path) << "old";
    QDATBUF b{};
    QDATBUF_alloc(&b, 4096, nullptr);
    std::memset(b.data, 'x', 4096);
    b.length = 4096;
    int32_t result;
    {
        // The inner block confines the limit to this one write, 4096 bytes against 100, so the
        // checks below run without it.
        qcvtest::FileSizeLimit full(100);
        result = write_filedata(&b, path.c_str());
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(read_bytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    // Just the old file remains, so the failed attempt leaves no partial file beside it.
    EXPECT_EQ(dir.entries(), 1u);
    QDATBUF_free(&b, nullptr);
}

TEST(Crc, AbcAndItsCheck) {
    // Three data bytes plus four for the CRC, which is stored behind the data with its lowest byte
    // first. The length passed counts the data alone, so the caller must leave the four extra
    // bytes.
    uint8_t buf[7] = {'a', 'b', 'c'};
    EXPECT_EQ(QCV_GenerateCRC(buf, 3), 0xCA6598D0u);
    EXPECT_EQ(buf[3], 0xD0);
    EXPECT_EQ(buf[4], 0x98);
    EXPECT_EQ(buf[5], 0x65);
    EXPECT_EQ(buf[6], 0xCA);
    EXPECT_EQ(QCV_CheckCRC(buf, 3), 1);
    // One flipped bit is tried in each data byte and in each stored CRC byte, and both kinds must
    // be noticed.
    for (int i = 0; i < 7; ++i) {
        uint8_t changed[7];
        std::memcpy(changed, buf, 7);
        changed[i] ^= 0x01;
        EXPECT_EQ(QCV_CheckCRC(changed, 3), 0) << "byte " << i;
    }
    uint8_t empty[4];
    EXPECT_EQ(QCV_GenerateCRC(empty, 0), 0u);
    EXPECT_EQ(QCV_GenerateCRC(nullptr, 3), 0u);
}

TEST(QuickSort, SortsInPlace) {
    int32_t one[] = {5, 1};
    QCV_quicksort(one, 0, 0);
    EXPECT_EQ(one[0], 5) << "first = last changes nothing";
    int32_t part[] = {9, 3, 1, 2, 0};
    // Both bounds are inclusive indexes: 3, 1, 2 are sorted, while the 9 and the 0 outside them
    // stay put.
    QCV_quicksort(part, 1, 3);
    EXPECT_EQ((std::vector<int32_t>(part, part + 5)), (std::vector<int32_t>{9, 1, 2, 3, 0}));

    // A fixed seed makes a failing order repeatable.
    std::mt19937 rng(7);
    for (int n : {2, 3, 17, 1000}) {
        std::vector<int32_t> v(n);
        for (int32_t &x : v) x = static_cast<int32_t>(rng() % 11) - 5; // duplicates and negatives
        // The extreme value would expose a comparison done by subtraction, since INT32_MIN minus a
        // positive number overflows.
        v[0] = INT32_MIN;
        std::vector<int32_t> expect = v;
        std::sort(expect.begin(), expect.end());
        QCV_quicksort(v.data(), 0, n - 1);
        EXPECT_EQ(v, expect) << n;
    }
    std::vector<int32_t> sorted(100000);
    for (int i = 0; i < 100000; ++i) sorted[i] = i;
    QCV_quicksort(sorted.data(), 0,
                  99999); // the worst case for a first-element pivot, in bounded depth
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

TEST(SqrtInt, FloorOfTheRoot) {
    const struct {
        uint32_t n, r;
    } cases[] = {
        {0, 0}, {3, 1}, {4, 2}, {0x40000000, 32768}, {0x7FFFFFFF, 46340}, {0xFFFFFFFF, 65535}};
    for (const auto &c : cases) EXPECT_EQ(sqrt_int(c.n), c.r) << c.n;
    // Small values keep (r + 1) squared within 32 bits. At 0xFFFFFFFF it would be 65536 squared,
    // which wraps to 0, so the large inputs are checked against fixed roots in the table instead.
    for (uint32_t n = 0; n < 70000; n += 7) {
        const uint32_t r = sqrt_int(n);
        ASSERT_TRUE(r * r <= n && (r + 1) * (r + 1) > n) << n;
    }
}

TEST(SkipSpace, BlanksAndTabs) {
    const char text[] = "  \t x";
    // The first four characters are blanks or tabs, and the x at index 4 lies outside the given
    // length, so there is nothing to return.
    EXPECT_EQ(skip_spacechar(text, 4), nullptr);
    EXPECT_EQ(skip_spacechar(text, 5), text + 4);
    EXPECT_EQ(skip_spacechar(text, 0), nullptr);
    EXPECT_EQ(skip_spacechar(text, -1), nullptr);
}

TEST(SmallUtilities, VersionAndProbes) {
    EXPECT_EQ(QCVCORE_GetVersion(), 0x1000u);
    // The probes return fixed values here: 0 from the start and -1.0 in place of an elapsed time.
    EXPECT_EQ(TimeStatTimeBegin("stage"), 0);
    EXPECT_EQ(TimeStatTimeEnd("stage", 0), -1.0);
}
