/*
 * Checks how candidate windows are merged into faces and how chroma samples become a skin map.
 * Windows are appended to a list of fixed capacity, similar ones are grouped, and a group with
 * enough members yields its smallest window. The skin tests pin the colour limits first, then the
 * per-pixel map built from subsampled planes.
 */
#include <gtest/gtest.h>

#include "grouping.h"
#include "skin.h"
#include "vfd/frames.h"

namespace vfd {
namespace {

// The list must start zeroed, because VXA_VFD_StoreRect appends after the current total.
STORAGE_S listOf(std::initializer_list<VXA_INT4_S> rects) {
    STORAGE_S list{};
    for (const VXA_INT4_S &r : rects) {
        VXA_VFD_StoreRect(&list, r);
    }
    return list;
}

VXA_INT4_S square(int x, int y, int side) { return VXA_INT4_S_INIT(x, y, side, side); }

TEST(Grouping, GroupsNeedTwoMembersAndReportTheSmallest) {
    // Input order is part of the result: the same windows of sides 24 and 40 form a face when the
    // small one comes first and none when the large one does.
    const struct {
        const char *what;
        STORAGE_S input;
        int faces;
        VXA_INT4_S face;
    } cases[] = {
        {"edges within a quarter width, the later of equal widths",
         listOf({square(100, 100, 40), square(105, 102, 40)}), 1, square(105, 102, 40)},
        {"the earlier small window inside the later large one",
         listOf({square(110, 110, 24), square(100, 100, 40)}), 1, square(110, 110, 24)},
        {"the large window first: widths too far apart",
         listOf({square(100, 100, 40), square(110, 110, 24)}),
         0,
         {}},
        {"a single window", listOf({square(10, 10, 40)}), 0, {}},
        {"nothing", listOf({}), 0, {}},
    };
    for (const auto &c : cases) {
        STORAGE_S out{};
        VXA_VFD_MergeRects(&c.input, &out, 2);
        ASSERT_EQ(out.total, c.faces) << c.what;
        if (c.faces == 1) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(out.rect[0].s[k], c.face.s[k]) << c.what;
            }
        }
    }
}

TEST(Grouping, AMemberJoinsTheFirstMatchingGroupAfterItsMatch) {
    // Two faces far apart, their windows interleaved; a third window of the
    // first face joins directly after the member it matches.
    const STORAGE_S input = listOf({square(10, 10, 40), square(200, 10, 40), square(12, 11, 40),
                                    square(201, 12, 48), square(11, 12, 36)});
    STORAGE_S out{};
    VXA_VFD_MergeRects(&input, &out, 2);
    ASSERT_EQ(out.total, 2);
    // The first face has sides 40, 40 and 36, so the 36 at x = 11 is reported; the second has 40
    // and 48, so the 40 at x = 200. The faces come out in the order of their first windows.
    EXPECT_EQ(out.rect[0].x, 11);
    EXPECT_EQ(out.rect[0].w, 36);
    EXPECT_EQ(out.rect[1].x, 200);
    EXPECT_EQ(out.rect[1].h, 40);
}

TEST(Grouping, ListsHoldAtMost512) {
    STORAGE_S list{};
    for (int i = 0; i < 600; ++i) {
        VXA_VFD_StoreRect(&list, square(i, 0, 20));
    }
    // The last 88 of the 600 windows are dropped, and slot 511 still holds the window stored
    // there, so a full list overwrites nothing.
    EXPECT_EQ(list.total, 512);
    EXPECT_EQ(list.rect[511].x, 511);
}

TEST(Grouping, SimilarMeansWithinAQuarterWidth) {
    const VXA_INT4_S face = square(100, 100, 40);
    // For the 40-wide reference an offset of 10 passes and 11 fails, while widths pass from 20 to
    // 60, half to one and a half times its own.
    const struct {
        VXA_INT4_S other;
        bool similar;
    } cases[] = {{square(110, 90, 40), true},  {square(111, 100, 40), false},
                 {square(100, 100, 20), true}, {square(100, 100, 19), false},
                 {square(100, 100, 60), true}, {square(100, 100, 61), false}};
    for (const auto &c : cases) {
        EXPECT_EQ(VXA_VFD_IsRectSimilar(&face, &c.other) != 0, c.similar)
            << c.other.x << " " << c.other.w;
    }
}

TEST(Skin, ChromaBounds) {
    // Both ranges include their ends, u from 85 to 135 and v from 133 to 177; the failing cases
    // lie one step outside.
    const struct {
        VXA_U8 u, v;
        bool skin;
    } cases[] = {{85, 133, true},   {84, 133, false},  {135, 177, true},
                 {136, 150, false}, {100, 132, false}, {100, 178, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(VXA_VFD_IsSkinColor(c.u, c.v) != 0, c.skin) << int(c.u) << "," << int(c.v);
    }
}

TEST(Skin, EachChromaSampleDecidesThePixelsItCovers) {
    // A 5x4 frame (odd width): chroma stride 2. In 4:2:0 sample (1, 0)
    // covers the 2x2 block at (2, 0); in 4:2:2 sample (1, 1) covers the
    // pair at (2, 1) alone. Column 4 has no chroma and stays 0.
    uint8_t luma[20] = {};
    // Eight samples are 2 a row for the 4 rows that 4:2:2 needs; 4:2:0 reads 2 rows. The fill is
    // not skin, since v = 100 is below 133.
    uint8_t u[8], v[8];
    std::fill(u, u + 8, 100);
    std::fill(v, v + 8, 100);
    IMAGE3_S frame{5, 4, luma, u, v, 0, 0, IMAGE_FORMAT_VXA_YUV420};
    uint8_t map[20];
    GRAY_IMAGE_S skin = {5, 4, map};

    v[1] = 150;
    VXA_VFD_ColorSegmentation(&skin, &frame);
    const uint8_t blockAt2x0[20] = {0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(map, map + 20, blockAt2x0));

    frame.enFormat = IMAGE_FORMAT_VXA_YUV422;
    v[1] = 100;
    // Index 3 is row 1 * stride 2 + column 1. Resetting v[1] and comparing all 20 pixels shows
    // that the second call also clears the earlier block.
    v[3] = 150;
    VXA_VFD_ColorSegmentation(&skin, &frame);
    const uint8_t pairAt2x1[20] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(map, map + 20, pairAt2x1));
}

} // namespace
} // namespace vfd
