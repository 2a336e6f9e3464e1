#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "detector/image_ops.h"
#include "masks/components.h"

using namespace hcnt;

namespace {

struct Mask {
    int32_t w, h;
    std::vector<uint8_t> px;
    GRAYIMAGE img;
    Mask(int32_t width, int32_t height)
        : w(width), h(height), px(static_cast<size_t>(width * height)) {
        img = {w, h, px.data()};
    }
    void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t v = 255) {
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                px[static_cast<size_t>(y * w + x)] = v;
            }
        }
    }
    uint8_t at(int32_t x, int32_t y) const { return px[static_cast<size_t>(y * w + x)]; }
};

struct Regions {
    std::unique_ptr<HCNT_REGION_SET> set = std::make_unique<HCNT_REGION_SET>();
    Regions() {
        memset(set.get(), 0, sizeof *set);
        HCNT_REGION_SET_clear(set.get());
    }
    void extract(Mask &m) { hcnt_extract_regionset(&m.img, 3, 8, 8, 64, set.get(), nullptr); }
    int32_t heads() const {
        int32_t n = 0;
        for (const HCNT_REGION &r : set->regions) {
            n += r.flags != 0 && r.state() == kRegionHead;
        }
        return n;
    }
};

TEST(Labelling, CountAndSideLimits) {
    struct Case {
        const char *what;
        int32_t x0, y0, x1, y1;
        int32_t heads;
    };
    const Case cases[] = {
        {"single pixel", 5, 5, 5, 5, 0},
        {"3x3 block", 5, 5, 7, 7, 1},
        {"2x10 bar", 5, 2, 6, 11, 0},
    };
    for (const Case &c : cases) {
        Mask m(20, 16);
        m.fill(c.x0, c.y0, c.x1, c.y1);
        Regions r;
        r.extract(m);
        EXPECT_EQ(r.heads(), c.heads) << c.what;
        if (c.heads == 0) {
            for (uint8_t v : m.px) {
                ASSERT_EQ(v, 0) << c.what;
            }
        }
    }
}

// Runs starting and ending in every lane of a word, up to the last column,
// on aligned rows (passed over word by word) and on rows one byte off.
TEST(Labelling, RunsAtWordBoundariesKeepTheirExtent) {
    constexpr int32_t kW = 16, kH = 6;
    const int32_t runs[][2] = {{3, 5}, {4, 7}, {7, 9}, {5, 12}, {11, 15}, {0, 15}, {13, 15}};
    for (size_t offset : {0u, 1u}) {
        for (const auto &run : runs) {
            std::vector<uint32_t> words(kW * kH / 4 + 1);
            uint8_t *px = reinterpret_cast<uint8_t *>(words.data()) + offset;
            for (int32_t y = 1; y <= 3; ++y) {
                memset(px + y * kW + run[0], 255, static_cast<size_t>(run[1] - run[0] + 1));
            }
            GRAYIMAGE img{kW, kH, px};
            Regions r;
            hcnt_extract_regionset(&img, 3, 8, 8, 64, r.set.get(), nullptr);
            ASSERT_EQ(r.heads(), 1) << run[0] << " offset " << offset;
            for (const HCNT_REGION &g : r.set->regions) {
                if (g.flags != 0 && g.state() == kRegionHead) {
                    EXPECT_EQ(g.rect.left, run[0]);
                    EXPECT_EQ(g.rect.right, run[1]);
                    EXPECT_EQ(g.rect.top, 1);
                    EXPECT_EQ(g.rect.bottom, 3);
                    EXPECT_EQ(g.pixel_count, 3u * static_cast<uint32_t>(run[1] - run[0] + 1));
                }
            }
        }
    }
}

TEST(Labelling, BarsJoinedAtTheBottomBecomeOneRegion) {
    Mask m(20, 16);
    m.fill(2, 2, 4, 10);   // left bar
    m.fill(10, 2, 12, 10); // right bar
    m.fill(2, 11, 12, 12); // joining rows
    Regions r;
    r.extract(m);
    ASSERT_EQ(r.heads(), 1);
    int32_t index = 0;
    for (int32_t i = 1; i <= 62; ++i) {
        if (r.set->regions[i].flags != 0) {
            index = i;
        }
    }
    const HCNT_REGION &g = r.set->regions[index];
    EXPECT_EQ(g.rect.left, 2);
    EXPECT_EQ(g.rect.right, 12);
    EXPECT_EQ(g.rect.top, 2);
    EXPECT_EQ(g.rect.bottom, 12);
    EXPECT_EQ(g.pixel_count, 27u + 27u + 22u);
    EXPECT_EQ(m.at(11, 3), index); // the right bar relabelled
    EXPECT_EQ(m.at(3, 3), index);
}

TEST(Labelling, DiagonalNeighboursStayApart) {
    Mask m(30, 30);
    m.fill(2, 2, 5, 5);
    m.fill(6, 6, 9, 9); // touches the first only at a corner
    Regions r;
    r.extract(m);
    EXPECT_EQ(r.heads(), 2);
    EXPECT_NE(m.at(3, 3), m.at(7, 7));
}

TEST(Labelling, OverflowDropsSmallRegionsAndRaisesTheThreshold) {
    // 80 separate 3x3 blocks (count 9) in rows of 20: more than 62 at once.
    Mask m(80, 20);
    for (int32_t k = 0; k < 80; ++k) {
        const int32_t x = (k % 20) * 4, y = (k / 20) * 4;
        m.fill(x, y, x + 2, y + 2);
    }
    Regions r;
    r.extract(m);
    EXPECT_LE(r.heads(), 62);
    for (int32_t i = 1; i <= 62; ++i) {
        ASSERT_TRUE(r.set->regions[i].flags == 0 || r.set->regions[i].state() == kRegionHead);
    }
}

// The rows' state passes visit only the slots that may still be open or
// closed: on random masks of odd sizes the heads must be the 4-connected
// components that a flood fill finds, less those below the count or the
// side, whose pixels are cleared.
TEST(Labelling, RandomMasksGiveTheFloodFillComponents) {
    masks::for_random_masks(91, [](const std::vector<uint8_t> &mask, int32_t w, int32_t h) {
        Mask m(w, h);
        std::copy(mask.begin(), mask.end(), m.px.begin());
        Regions r;
        r.extract(m);
        ASSERT_TRUE(masks::found_components(mask, m.px, w, h, r.heads(), 3, 8, [&](uint8_t l) {
            const HCNT_REGION &g = r.set->regions[l];
            return std::vector<int32_t>{g.state() == kRegionHead ? g.label : -1,
                                        g.rect.left,
                                        g.rect.top,
                                        g.rect.right,
                                        g.rect.bottom,
                                        static_cast<int32_t>(g.pixel_count)};
        }));
    });
}

TEST(Dilation, CityBlockDistanceTwo) {
    Mask m(9, 9);
    m.fill(4, 4, 4, 4, 1);
    Mask out(9, 9), work(9, 9);
    morph_dilate2_image(&m.img, &out.img, &work.img);
    for (int32_t y = 1; y <= 6; ++y) {
        for (int32_t x = 1; x <= 7; ++x) {
            const int32_t d = (x > 4 ? x - 4 : 4 - x) + (y > 4 ? y - 4 : 4 - y);
            EXPECT_EQ(out.at(x, y), d <= 2 ? 255 : 0) << x << "," << y;
        }
    }
    // In place, as the motion mask is dilated.
    morph_dilate2_image(&m.img, &m.img, &work.img);
    EXPECT_EQ(m.at(4, 2), 255);
    EXPECT_EQ(m.at(6, 4), 255);
    EXPECT_EQ(m.at(5, 6), 0);
}

TEST(Dilation, ThreeRowsAreOnlyCopied) {
    Mask m(6, 3);
    m.fill(2, 1, 2, 1, 9);
    Mask out(6, 3), work(6, 3);
    morph_dilate2_image(&m.img, &out.img, &work.img);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            EXPECT_EQ(out.at(x, y), (x == 2 && y == 1) ? 255 : 0);
        }
    }
}

TEST(Smoothing, InnerPixelsAveragedBordersKept) {
    Mask m(5, 5);
    m.fill(2, 2, 2, 2, 160);
    m.fill(0, 0, 0, 0, 99);
    std::vector<uint8_t> work(25);
    gauss_smooth_image(5, 5, m.px.data(), work.data());
    EXPECT_EQ(m.at(2, 2), 40); // 160 x 4 / 16
    EXPECT_EQ(m.at(1, 2), 20);
    EXPECT_EQ(m.at(1, 1), 10);
    EXPECT_EQ(m.at(0, 0), 99);
}

// The smoothing's vertical pass reads rows 0 and 1 of the work area as the
// unfiltered image and the horizontal results below them. The word path
// (aligned rows, width a multiple of 4) and the pixel path (rows one byte
// off) must both give this, and leave the work area's end columns alone.
void smooth_and_check(const std::vector<uint8_t> &raw, int32_t w, int32_t h) {
    auto px = [&](int32_t x, int32_t y) { return static_cast<int32_t>(raw[y * w + x]); };
    auto across = [&](int32_t x, int32_t y) {
        return y < 2 ? px(x, y) : (px(x - 1, y) + 2 * px(x, y) + px(x + 1, y)) >> 2;
    };
    for (size_t offset : {0u, 1u}) {
        std::vector<uint32_t> image_words(raw.size() / 4 + 1),
            work_words(raw.size() / 4 + 1, 0xABABABABu);
        uint8_t *image = reinterpret_cast<uint8_t *>(image_words.data()) + offset;
        uint8_t *work = reinterpret_cast<uint8_t *>(work_words.data()) + offset;
        memcpy(image, raw.data(), raw.size());
        gauss_smooth_image(w, h, image, work);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const bool inner = x > 0 && x < w - 1 && y > 0 && y < h - 1;
                const int32_t want =
                    inner ? (across(x, y - 1) + 2 * across(x, y) + across(x, y + 1)) >> 2
                          : px(x, y);
                ASSERT_EQ(image[y * w + x], want)
                    << w << "x" << h << " " << x << "," << y << " offset " << offset;
            }
        }
        for (int32_t y = 2; y < h; ++y) {
            EXPECT_EQ(work[y * w], 0xAB) << y;
            EXPECT_EQ(work[y * w + w - 1], 0xAB) << y;
        }
    }
}

// Extreme values at word boundaries.
TEST(Smoothing, BothPathsFollowTheSeparableRule) {
    constexpr int32_t kW = 16, kH = 6;
    std::vector<uint8_t> raw(kW * kH);
    for (size_t i = 0; i < raw.size(); ++i) {
        raw[i] = (i % 5 == 0) ? 255 : static_cast<uint8_t>((i * 73) % 256);
    }
    smooth_and_check(raw, kW, kH);
}

// Random images, word-sized and odd widths.
TEST(Smoothing, BothPathsFollowTheRuleOnRandomImages) {
    std::mt19937 random(24);
    const std::pair<int32_t, int32_t> sizes[] = {{64, 31}, {20, 5}, {13, 7}, {3, 3}, {4, 5}};
    for (const auto &[w, h] : sizes) {
        std::vector<uint8_t> raw(static_cast<size_t>(w * h));
        for (uint8_t &v : raw) {
            v = static_cast<uint8_t>(random());
        }
        smooth_and_check(raw, w, h);
    }
}

// Two heads of radius 10 in the set, the second `distance` pixels right of
// the first, labelled with their indices.
struct TwoHeads {
    HCNT_REGION &a, &b;
};

TwoHeads two_heads(Regions &r, int32_t distance) {
    const int32_t a = HCNT_REGION_SET_alloc(r.set.get());
    const int32_t b = HCNT_REGION_SET_alloc(r.set.get());
    HCNT_REGION &ra = r.set->regions[a];
    HCNT_REGION &rb = r.set->regions[b];
    ra.radius = rb.radius = 10;
    ra.center = {10, 10};
    rb.center = {static_cast<int16_t>(10 + distance), 10};
    ra.label = static_cast<uint8_t>(a);
    rb.label = static_cast<uint8_t>(b);
    return TwoHeads{ra, rb};
}

TEST(Duplicates, OverlapAllowanceAndTheLargerRegionStays) {
    struct Case {
        int32_t ratio, distance;
        bool duplicate;
    };
    // Two heads of radius 10: with ratio 80 the allowance is 20 - 7 = 13.
    const Case cases[] = {{80, 12, true}, {80, 13, false}, {0, 19, true}, {0, 20, false}};
    for (const Case &c : cases) {
        Mask m(64, 32);
        Regions r;
        auto [ra, rb] = two_heads(r, c.distance);
        ra.pixel_count = 5;
        rb.pixel_count = 9;
        check_circles_unique(&m.img, r.set.get(), c.ratio);
        EXPECT_EQ(ra.flags == 0, c.duplicate) << c.ratio << " " << c.distance;
        EXPECT_NE(rb.flags, 0);
    }
}

// The classifier's duplicates: of two overlapping heads the lower score goes,
// whatever their pixel counts; on equal scores the later one; heads apart
// both stay. The mask is not relabelled.
TEST(Duplicates, TheClassifiersLowerScoreGoes) {
    struct Case {
        float score_a, score_b;
        int32_t distance;
        bool a_stays, b_stays;
    };
    const Case cases[] = {
        {0.9f, 0.4f, 12, true, false},
        {0.4f, 0.9f, 12, false, true},
        {0.5f, 0.5f, 12, true, false},
        {0.4f, 0.9f, 13, true, true}, // beyond the allowance of 13
    };
    for (const Case &c : cases) {
        Regions r;
        auto [ra, rb] = two_heads(r, c.distance);
        ra.pixel_count = 90; // counts do not decide here
        rb.pixel_count = 5;
        ra.score = c.score_a;
        rb.score = c.score_b;
        check_circles_unique2(r.set.get(), 80);
        EXPECT_EQ(ra.flags != 0, c.a_stays) << c.score_a << " " << c.score_b << " " << c.distance;
        EXPECT_EQ(rb.flags != 0, c.b_stays) << c.score_a << " " << c.score_b << " " << c.distance;
        EXPECT_EQ(r.set->count, (c.a_stays ? 1 : 0) + (c.b_stays ? 1 : 0));
    }
}

} // namespace

// Rows of a width divisible by 4 on aligned buffers go four pixels at a time;
// the same image one byte off alignment goes pixel by pixel. Seeds sit on
// word boundaries and carry the values where a byte-lane test can slip.
TEST(Dilation, WordAndBytePathsAgreeWithTheDistanceRule) {
    constexpr int32_t w = 16, h = 9;
    const struct { int32_t x, y; } seeds[] = {{3, 2}, {4, 6}, {8, 4}, {12, 5}, {15, 2}};
    const uint8_t values[] = {0x01, 0x7F, 0x80, 0xFF, 0x40};
    std::vector<uint8_t> outputs[2];
    for (size_t offset : {0u, 1u}) {
        std::vector<uint8_t> src(w * h + 4), dst(w * h + 4), work(w * h + 4);
        for (size_t k = 0; k < 5; ++k) {
            src[offset + static_cast<size_t>(seeds[k].y * w + seeds[k].x)] = values[k];
        }
        GRAYIMAGE s{w, h, src.data() + offset}, d{w, h, dst.data() + offset},
            f{w, h, work.data() + offset};
        morph_dilate2_image(&s, &d, &f);
        for (int32_t y = 2; y <= h - 3; ++y) {
            for (int32_t x = 2; x <= w - 3; ++x) {
                bool near = false;
                for (const auto &p : seeds) {
                    near |= (p.x > x ? p.x - x : x - p.x) + (p.y > y ? p.y - y : y - p.y) <= 2;
                }
                EXPECT_EQ(d.data[y * w + x], near ? 255 : 0) << offset << ": " << x << "," << y;
            }
        }
        outputs[offset].assign(d.data, d.data + w * h);
    }
    EXPECT_EQ(outputs[0], outputs[1]);
}

namespace {

// The two cross passes pixel by pixel: the first on rows 2..h-2 with its
// end columns and rows 0, 1 and h-1 the source binarised, the second on rows
// 1..h-3 with the first's end columns; rows 0, h-2 and h-1 of a separate
// output are the source binarised, in place they keep the source.
std::vector<uint8_t> dilate2_by_pixel(const std::vector<uint8_t> &s, int32_t w, int32_t h,
                                      bool in_place) {
    auto bin = [](uint8_t v) -> uint8_t { return v != 0 ? 255 : 0; };
    auto cross = [&](const std::vector<uint8_t> &v, int32_t x, int32_t y) -> uint8_t {
        const auto at = [&](int32_t xx, int32_t yy) { return v[static_cast<size_t>(yy * w + xx)]; };
        return bin(at(x, y - 1) | at(x - 1, y) | at(x, y) | at(x + 1, y) | at(x, y + 1));
    };
    std::vector<uint8_t> f(s.size()), d(s.size());
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y * w + x);
            const bool inner = y >= 2 && y <= h - 2 && x >= 1 && x <= w - 2;
            f[i] = inner ? cross(s, x, y) : bin(s[i]);
        }
    }
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y * w + x);
            if (y >= 1 && y <= h - 3) {
                d[i] = x >= 1 && x <= w - 2 ? cross(f, x, y) : f[i];
            } else {
                d[i] = in_place ? s[i] : bin(s[i]);
            }
        }
    }
    return d;
}

// The dilation of src, aligned and one byte off, to a separate output and
// in place, against the pixel rule.
void dilate_and_compare(const std::vector<uint8_t> &src, int32_t w, int32_t h, MaskValues values) {
    const size_t image_words = src.size() / 4 + 2;
    for (size_t offset : {0u, 1u}) {
        for (bool in_place : {false, true}) {
            std::vector<uint32_t> words(3 * image_words);
            uint8_t *s = reinterpret_cast<uint8_t *>(words.data()) + offset;
            uint8_t *f = s + 4 * image_words;
            uint8_t *d = in_place ? s : f + 4 * image_words;
            memcpy(s, src.data(), src.size());
            GRAYIMAGE si{w, h, s}, di{w, h, d}, fi{w, h, f};
            morph_dilate2_image(&si, &di, &fi, values);
            EXPECT_EQ(std::vector<uint8_t>(d, d + src.size()),
                      dilate2_by_pixel(src, w, h, in_place))
                << w << "x" << h << " offset " << offset << " in place " << in_place << " binary "
                << (values == MaskValues::binary);
        }
    }
}

// Random sparse masks of any values, and of 0 and 255 told as such, in
// word-sized and odd widths.
TEST(Dilation, WordPathAgreesWithThePixelRuleOnRandomMasks) {
    std::mt19937 random(24);
    const std::pair<int32_t, int32_t> sizes[] = {{16, 9}, {20, 4}, {13, 7}, {64, 31},
                                                 {5, 6},  {4, 6},  {8, 5},  {12, 6}};
    for (const auto &[w, h] : sizes) {
        std::vector<uint8_t> src(static_cast<size_t>(w * h)), binary(src.size());
        for (size_t i = 0; i < src.size(); ++i) {
            const uint32_t r = random();
            src[i] = r % 7 == 0 ? static_cast<uint8_t>(r >> 8) : 0;
            binary[i] = r % 5 == 0 ? 255 : 0;
        }
        dilate_and_compare(src, w, h, MaskValues::any);
        dilate_and_compare(binary, w, h, MaskValues::binary);
    }
}

} // namespace
