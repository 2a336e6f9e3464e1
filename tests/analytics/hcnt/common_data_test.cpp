/*
 * Checks the shared lookup tables and the image history against small hand-computed values. The
 * tables are globals behind a reference count, so each acquire is paired with a release, and the
 * count test relies on earlier tests having returned it to zero. The history tests push stamped
 * frames and then ask for the image belonging to a given stamp.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "detector/common_data.h"
#include "detector/lookup_tables.h"

using namespace hcnt;

namespace {

class Tables : public ::testing::Test {
protected:
    void SetUp() override { acquire_lookup_tables(); }
    void TearDown() override { release_lookup_tables(); }
};

TEST_F(Tables, LengthsAnglesAndUnitVectors) {
    EXPECT_EQ(lut256_length2[4 * 256 + 3], 640); // 128 x 5
    EXPECT_EQ(table_length(3, 4), 5);
    struct Angle {
        int32_t dx, dy, degrees;
    };
    // Degrees run from +x towards +y, so (0, 1) is 90 and (1, -1) is 315; the zero vector, which
    // has no direction, must give 0.
    const Angle angles[] = {{0, 1, 90},   {-1, 0, 180}, {0, -1, 270},
                            {1, -1, 315}, {0, 0, 0},    {1, 1, 45}};
    for (const Angle &a : angles) {
        EXPECT_EQ(table_angle(a.dx, a.dy), a.degrees) << a.dx << "," << a.dy;
    }
    EXPECT_EQ(lut360_vecxy2[0].x, 1024);
    EXPECT_EQ(lut360_vecxy2[0].y, 0);
    EXPECT_EQ(lut360_vecxy2[90].x, 0);
    EXPECT_EQ(lut360_vecxy2[90].y, 1024);
    EXPECT_EQ(lut360_vecxy2[180].x, -1024);
    EXPECT_EQ(lut360_vecxy2[180].y, 0);
}

TEST(TableCount, SecondUserSharesAndLastFrees) {
    ASSERT_EQ(lut_refcnt, 0);
    acquire_lookup_tables();
    // Keeping the first pointer shows that the second acquire reuses the table and that the first
    // release leaves it in place.
    const uint16_t *built = lut256_length2;
    acquire_lookup_tables();
    EXPECT_EQ(lut256_length2, built);
    EXPECT_EQ(lut_refcnt, 2);
    release_lookup_tables();
    EXPECT_EQ(lut256_length2, built);
    release_lookup_tables();
    EXPECT_EQ(lut_refcnt, 0);
    EXPECT_EQ(lut256_length2, nullptr);
    EXPECT_EQ(lut360_vecxy2, nullptr);
}

TEST(History, NewestNotAboveTheStampElseOldest) {
    GIMGBUFFER b{};
    GIMGBUFFER_Create(&b, 10, 4, 2, nullptr);
    // After a start every stamp is 0: the newest entry answers.
    EXPECT_EQ(GIMGBUFFER_GetImage(&b, 3), b.entries[9].image);
    std::vector<uint8_t> pixels(8);
    // img only points at pixels, which is refilled before each push; reading 6 back after 7 was
    // written requires the history to hold its own copy.
    GRAYIMAGE img{4, 2, pixels.data()};
    for (uint8_t s : {5, 6, 7}) {
        memset(pixels.data(), s, pixels.size());
        GIMGBUFFER_PushImage(&b, &img, s);
    }
    // Entries run from oldest to newest, so after three pushes 7, 8 and 9 hold stamps 5, 6 and 7,
    // and entry 6 is the last one still at stamp 0.
    EXPECT_EQ(GIMGBUFFER_GetImage(&b, 6)->data[0], 6);
    EXPECT_EQ(GIMGBUFFER_GetImage(&b, 100)->data[0], 7);
    // Stamp 4: the newest of the stamp-0 entries.
    EXPECT_EQ(GIMGBUFFER_GetImage(&b, 4), b.entries[6].image);
    GIMGBUFFER_Clear(&b);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(b.entries[i].stamp, 0u);
    }
    GIMGBUFFER_Destroy(&b, nullptr);
    EXPECT_EQ(b.count, 0);
    // A full history of 5, 6, 7: stamp 4 is older than all of them.
    GIMGBUFFER_Create(&b, 3, 4, 2, nullptr);
    for (uint8_t s : {5, 6, 7}) {
        memset(pixels.data(), s, pixels.size());
        GIMGBUFFER_PushImage(&b, &img, s);
    }
    EXPECT_EQ(GIMGBUFFER_GetImage(&b, 4)->data[0], 5);
    GIMGBUFFER_Destroy(&b, nullptr);
    // With a count of 0 there is no oldest entry to fall back on, so the lookup gives null.
    EXPECT_EQ(GIMGBUFFER_GetImage(&b, 0), nullptr);
}

} // namespace
