// Image records: sizes, plane layouts, clearing, cloning, operators.
#include <gtest/gtest.h>

#include <cstring>

#include "qcv_image.h"
#include "qcvcore/pool_fixture.h"

using qcvtest::Pools;

// The near misses matter most here: 721x576 and 720x575 are one off the 720x576 of class 2 and
// give 0, not a neighbouring class. 0x0 shares class 7 with 160x120, while a negative width gives
// 0.
TEST(CheckImageFormat, SizeClasses) {
    const struct {
        int32_t w, h, cls;
    } cases[] = {{720, 576, 2}, {704, 576, 2}, {640, 480, 3}, {352, 288, 4},
                 {320, 240, 5}, {176, 144, 6}, {160, 120, 7}, {1280, 720, 1},
                 {721, 576, 0}, {720, 575, 0}, {0, 0, 7},     {-3, 2, 0}};
    for (const auto &c : cases) EXPECT_EQ(CheckImageFormat(c.w, c.h), c.cls) << c.w << "x" << c.h;
}

TEST(GrayImage, ClearAndSetCoverEveryPixel) {
    Pools p(4096);
    GRAYIMAGE g{};
    // Nine pixels are not a multiple of four, so a fill done by whole 32-bit words alone would
    // leave the ninth byte untouched.
    ASSERT_NE(GRAYIMAGE_create(&g, 3, 3, p.mgr()), nullptr);
    // The value is wider than a pixel. 0x1FF ends up as 255, which both its low byte and a clamp
    // to the byte range give.
    GRAYIMAGE_set(&g, 0x1FF);
    for (int i = 0; i < 9; ++i) ASSERT_EQ(g.data[i], 255) << i;
    GRAYIMAGE_clear(&g);
    for (int i = 0; i < 9; ++i) ASSERT_EQ(g.data[i], 0) << "all nine bytes, " << i;
    GRAYIMAGE_destroy(&g, p.mgr());
    EXPECT_EQ(g.data, nullptr);
    EXPECT_EQ(g.width, 0);
    EXPECT_EQ(p.work().bytes_used, 0);
}

TEST(GrayImage, CloneCopiesTheSmallerSize) {
    Pools p(4096);
    GRAYIMAGE small{}, big{};
    GRAYIMAGE_create(&small, 2, 2, p.mgr());
    GRAYIMAGE_create(&big, 4, 4, p.mgr());
    GRAYIMAGE_set(&big, 7);
    GRAYIMAGE_set(&small, 9);
    GRAYIMAGE_clone(&small, &big); // a source smaller than the destination
    // The copy is linear and ignores rows: the four bytes of the 2x2 source land in
    // big.data[0..3], the whole first row of the 4x4 image. A copy by rows would have filled 0, 1,
    // 4 and 5 instead.
    for (int i = 0; i < 16; ++i) ASSERT_EQ(big.data[i], i < 4 ? 9 : 7) << i;
    GRAYIMAGE_set(&big, 5);
    GRAYIMAGE_clone(&big, &small);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(small.data[i], 5);

    GRAYIMAGE4U a{}, b{};
    GRAYIMAGE4U_create(&a, 2, 1, nullptr);
    GRAYIMAGE4U_create(&b, 2, 1, nullptr);
    a.data[0] = 0xDEADBEEF;
    a.data[1] = 3;
    GRAYIMAGE4U_clone(&a, &b);
    EXPECT_EQ(GRAYIMAGE4U_get_pixel_val(&b, 0, 0), 0xDEADBEEFu);
    EXPECT_EQ(GRAYIMAGE4U_get_pixel_val(&b, 1, 0), 3u);
    GRAYIMAGE4U_destroy(&a, nullptr);
    GRAYIMAGE4U_destroy(&b, nullptr);
}

TEST(GrayImage, ThresholdsReadPixelsUnsigned) {
    // With 100 and 101 next to each other the limit itself is tested, and 255 would turn into -1
    // if pixels were read as signed. threshold1 marks pixels at or above 101, threshold2 marks
    // those below it, and cloneb marks every nonzero pixel with 255.
    uint8_t px[] = {100, 101, 0, 255};
    GRAYIMAGE img{4, 1, px};
    uint8_t out[4];
    GRAYIMAGE dst{4, 1, out};
    GRAYIMAGE_threshold1(&img, &dst, 101);
    EXPECT_EQ(0, std::memcmp(out, (const uint8_t[]){0, 255, 0, 255}, 4));
    GRAYIMAGE_threshold2(&img, &dst, 101);
    EXPECT_EQ(0, std::memcmp(out, (const uint8_t[]){255, 0, 255, 0}, 4));
    GRAYIMAGE_cloneb(&img, &dst);
    EXPECT_EQ(0, std::memcmp(out, (const uint8_t[]){255, 255, 0, 255}, 4));
    // This one works in place and its limit is exclusive, unlike that of threshold1, so it must
    // come last: px no longer holds the source values afterwards.
    GRAYIMAGE_binary(&img, 100, 1);
    EXPECT_EQ(0, std::memcmp(px, (const uint8_t[]){0, 1, 0, 1}, 4))
        << "100 becomes 0, 101 becomes 1";
}

TEST(GrayImage2, SignedThresholdsAndScale) {
    int16_t px[] = {-1, 0, 511, 3, -3};
    GRAYIMAGE2 src{5, 1, px};
    uint8_t out[5];
    GRAYIMAGE dst{5, 1, out};
    // The limit counts as reached: 0 against 0 gives 255, and -1 gives 0.
    GRAYIMAGE2_threshold(&src, &dst, 0);
    EXPECT_EQ(0, std::memcmp(out, (const uint8_t[]){0, 255, 255, 255, 0}, 5));
    uint8_t th[] = {0, 1, 255, 3, 0};
    GRAYIMAGE thresholds{5, 1, th};
    // Each pixel has its own limit, taken from the same position: 0 against 1 fails, 511 against
    // 255 passes, and 3 against 3 passes because equal is enough.
    GRAYIMAGE2_threshold2(&src, &dst, &thresholds);
    EXPECT_EQ(0, std::memcmp(out, (const uint8_t[]){0, 0, 255, 255, 0}, 5));
    // Results are cut down to whole numbers and held at zero from below: 255.5 becomes 255, 1.5
    // becomes 1, and -1.5 becomes 0 instead of wrapping round to a high byte.
    GRAYIMAGE2_scale(&src, &dst, 0.5f);
    EXPECT_EQ(out[2], 255) << "511 * 0.5";
    EXPECT_EQ(out[3], 1) << "3 * 0.5";
    EXPECT_EQ(out[4], 0) << "-3 * 0.5";
}

TEST(ImageRecords, QcvImageSizesByType) {
    // For nine pixels, types 0 to 3 take 1, 3, 4 and 2 bytes each. Types 4 and 5 take one and a
    // half, so 13.5 is cut to 13. Type 6 has no size and gets no block.
    const struct {
        uint32_t type;
        int32_t size;
    } cases[] = {{0, 9}, {1, 27}, {2, 36}, {3, 18}, {4, 13}, {5, 13}, {6, 0}};
    for (const auto &c : cases) {
        QCV_IMAGE img;
        // The junk fill shows that create itself writes size and allocated, even when it hands out
        // no block.
        std::memset(&img, 0x5A, sizeof img);
        void *data = QCV_IMAGE_create(&img, 3, 3, c.type, nullptr);
        EXPECT_EQ(img.size, c.size) << "type " << c.type;
        EXPECT_EQ(data != nullptr, c.size != 0);
        EXPECT_EQ(img.allocated, c.size != 0 ? 1 : 0);
        QCV_IMAGE_destroy(&img, nullptr);
    }
    QCV_IMAGE empty;
    EXPECT_EQ(QCV_IMAGE_create(&empty, 0, 5, 0, nullptr), nullptr);
}

TEST(ImageRecords, PlaneLayouts) {
    Pools p(4096);
    QCVIMAGE q{};
    q.tag[0] = 3;
    uint8_t *p0 = QCVIMAGE_create(&q, 0, 4, 2, p.mgr());
    EXPECT_EQ(q.valid, 0);
    EXPECT_EQ(q.tag[0], 0);
    // One plane is 4 * 2 = 8 bytes. Spacing below the 64-byte pool unit means that all four planes
    // share a single block.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(q.plane[k], p0 + 8 * k) << "planes 8 bytes apart";
    QCVIMAGE_destroy(&q, p.mgr());

    YUVIMAGE422 y{};
    y.tag[1] = 9;
    ASSERT_NE(YUVIMAGE422_create(&y, 4, 3, p.mgr()), nullptr);
    EXPECT_EQ(y.tag[1], 0);
    // U and V are separate blocks here. The pool hands out memory from the top down, so V, taken
    // after U, lies lower.
    EXPECT_EQ(y.v - y.u, -64) << "U and V of 6 bytes each, one pool unit apart";
    YUVIMAGE422_destroy(&y, p.mgr());

    QCV_FRAME *f = QCV_FRAME_create(p.mgr(), 100);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size, 100);
    EXPECT_EQ(f->reserved0[0] | f->reserved1[2], 0);
    QCV_FRAME_destroy(f, p.mgr());
    EXPECT_EQ(p.work().bytes_used, 0) << "every create has its destroy";
}

TEST(ImageRecords, ClonesCarryTheirTags) {
    HSVIMAGE a{}, b{};
    HSVIMAGE_create(&a, 2, 1, nullptr);
    HSVIMAGE_create(&b, 2, 1, nullptr);
    a.data[1] = HSVPIXEL{359, 100, 255};
    a.tag[0] = 1;
    a.tag[1] = 2;
    HSVIMAGE_clone(&a, &b);
    EXPECT_EQ(b.data[1].hue, 359);
    EXPECT_EQ(b.tag[0], 0) << "HSV copies the second tag only";
    EXPECT_EQ(b.tag[1], 2);
    HSVIMAGE_destroy(&a, nullptr);
    HSVIMAGE_destroy(&b, nullptr);

    TMPLIMAGE s{}, d{};
    TMPLIMAGE_create(&s, 4, nullptr);
    TMPLIMAGE_create(&d, 2, nullptr);
    std::memcpy(s.data, "abcd", 4);
    s.tag[0] = 5;
    s.tag[1] = 6;
    TMPLIMAGE_clone(&s, &d);
    EXPECT_EQ(0, std::memcmp(d.data, "ab", 2));
    // Both tags start at 0 in d, so the sum 5 + 6 = 11 shows that both were copied, although only
    // two of the four data bytes fit.
    EXPECT_EQ(d.tag[0] + d.tag[1], 11);
    TMPLIMAGE_destroy(&s, nullptr);
    TMPLIMAGE_destroy(&d, nullptr);
}
