// Edge, morphology and image-utility operators against worked examples.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "imaging/gradient.h"
#include "imaging/smoothing.h"
#include "ops/canny.h"
#include "ops/image_utils.h"
#include "ops/morphology.h"
#include "ops/quotient_table.h"
#include "ops/zero_fill.h"

namespace {

using namespace bgfg;

struct Image {
    Image(int32_t w, int32_t h, uint8_t fill = 0) : pixels(w * h, fill), img{w, h, nullptr} {
        img.data = pixels.data();
    }
    uint8_t &at(int32_t x, int32_t y) { return pixels[y * img.width + x]; }
    int32_t count(uint8_t v) const {
        int32_t n = 0;
        for (uint8_t p : pixels) n += p == v;
        return n;
    }
    std::vector<uint8_t> pixels;
    GRAYIMAGE img;
};

TEST(RoundParameters, GrowsEvenAndStaysInsideTheFrame) {
    struct Case {
        int32_t x, y, w, h, ex, ey, ew, eh;
    } cases[] = {
        {10, 10, 5, 3, 8, 8, 10, 8},
        {350, 286, 2, 2, 346, 282, 6, 6},
        {0, 0, 352, 288, 0, 0, 352, 288},
    };
    for (const Case &c : cases) {
        int32_t x = c.x, y = c.y, w = c.w, h = c.h;
        round_parameters(&y, &x, &h, &w, 288, 352);
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
        EXPECT_EQ(w, c.ew);
        EXPECT_EQ(h, c.eh);
    }
}

TEST(Canny, StepGivesHalfDifferenceAndWholeFrameInnerPixels) {
    const int32_t w = 352, h = 288;
    Image src(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 100; x < w; ++x) src.at(x, y) = 255;
    std::vector<int8_t> grad(2 * w * h, 77);
    std::vector<uint8_t> mag(w * h, 77);
    BGFG_canny_calc_gradmag(src.img.data, grad.data(), mag.data(), 0, 0, w, h, w, h);
    auto gx = [&](int32_t x, int32_t y) { return grad[static_cast<size_t>(2 * (y * w + x))]; };
    auto gy = [&](int32_t x, int32_t y) { return grad[static_cast<size_t>(2 * (y * w + x) + 1)]; };
    EXPECT_EQ(gx(99, 10), -128);
    EXPECT_EQ(gx(100, 10), -128);
    EXPECT_EQ(gy(100, 10), 0);
    EXPECT_EQ(mag[10 * w + 99], 128);
    EXPECT_EQ(gx(101, 10), 0);
    // Inner pixels only: columns 1..350, rows 1..286.
    EXPECT_EQ(gx(0, 10), 77);
    EXPECT_EQ(gx(351, 10), 77);
    EXPECT_EQ(gx(99, 0), 77);
    EXPECT_EQ(gx(99, 287), 77);
    EXPECT_EQ(gx(350, 286), 0);
}

// The gradients go four pixels a word where the rows and the gradients start
// on a word: on random frames whose rows start on every byte of a word, on
// gradients that start off one, and on widths that are no multiple of 4
// (pixel by pixel), each block gives the central differences halved
// (extremes included) and leaves the rest alone.
TEST(Canny, GradientBlocksFollowThePixelRule) {
    uint32_t v = 5;
    auto next = [&v](uint32_t n) {
        v = v * 1103515245u + 12345u;
        return (v >> 16) % n;
    };
    for (const auto &[w, h] : {std::pair{36, 9}, std::pair{37, 8}, std::pair{64, 5}}) {
        for (int32_t offset = 0; offset < 4; ++offset) {
            std::vector<uint8_t> buffer(static_cast<size_t>(w * h + 4));
            uint8_t *frame = buffer.data() + offset;
            for (int32_t i = 0; i < w * h; ++i) {
                // Mostly the extremes, so that every difference's sign and
                // halving shows.
                frame[i] = next(3) == 0 ? static_cast<uint8_t>(next(256)) : next(2) * 255;
            }
            for (int32_t round = 0; round < 20; ++round) {
                const int32_t x0 = 1 + static_cast<int32_t>(next(w - 2));
                const int32_t x1 = x0 + static_cast<int32_t>(next(w - 1 - x0));
                const int32_t y0 = 1 + static_cast<int32_t>(next(h - 2));
                const int32_t y1 = y0 + static_cast<int32_t>(next(h - 1 - y0));
                // Gradients that start on a word and ones that do not.
                std::vector<int8_t> buffer_grad(static_cast<size_t>(2 * w * h + 4), 99);
                int8_t *grad = buffer_grad.data() + round % 3;
                imaging::gradient_block(frame, grad, w, x0, y0, x1, y1);
                for (int32_t y = 0; y < h; ++y) {
                    for (int32_t x = 0; x < w; ++x) {
                        const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                        const uint8_t *p = frame + y * w + x;
                        const int32_t gx = inside ? (p[-1] - p[1]) >> 1 : 99;
                        const int32_t gy = inside ? (p[-w] - p[w]) >> 1 : 99;
                        ASSERT_EQ(grad[static_cast<size_t>(2 * (y * w + x))], gx)
                            << w << "+" << offset << " at " << x << "," << y;
                        ASSERT_EQ(grad[static_cast<size_t>(2 * (y * w + x) + 1)], gy)
                            << w << "+" << offset << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(Canny, MagnitudeWrapsAt256) {
    const int32_t w = 16, h = 16;
    std::vector<int8_t> grad(2 * w * h, -128);
    std::vector<uint8_t> mag(w * h, 9);
    BGFG_canny_calc_magnitude(grad.data(), mag.data(), 0, 0, w, h, w, h);
    EXPECT_EQ(mag[5 * w + 5], 0);
}

TEST(Canny, BrightColumnGivesTwoEdgesAndPlateauNone) {
    const int32_t w = 32, h = 32;
    Image src(w, h);
    for (int32_t y = 0; y < h; ++y) src.at(15, y) = 200;
    std::vector<int8_t> grad(2 * w * h);
    std::vector<uint8_t> mag(w * h), edges(w * h, 1);
    BGFG_canny_process(src.img.data, grad.data(), mag.data(), edges.data(), 0, 0, w, h, w, h, 50);
    EXPECT_EQ(grad[static_cast<size_t>(2 * (10 * w + 14))], -100);
    EXPECT_EQ(grad[static_cast<size_t>(2 * (10 * w + 16))], 100);
    EXPECT_EQ(edges[10 * w + 14], 100);
    EXPECT_EQ(edges[10 * w + 16], 100);
    EXPECT_EQ(edges[10 * w + 15], 0);
    // A ramp of equal magnitudes along the gradient has no strict maximum.
    Image ramp(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) ramp.at(x, y) = static_cast<uint8_t>(8 * x);
    BGFG_canny_process(ramp.img.data, grad.data(), mag.data(), edges.data(), 0, 0, w, h, w, h, 1);
    EXPECT_EQ(edges[10 * w + 10], 0);
}

TEST(Morphology, SinglePixelAndBlockExamples) {
    struct Case {
        const char *name;
        int32_t block; // side of the centred block
        void (*run)(const GRAYIMAGE *, GRAYIMAGE *, GRAYIMAGE *);
        int32_t foreground;
    } cases[] = {
        {"dilate", 1,
         [](const GRAYIMAGE *s, GRAYIMAGE *d, GRAYIMAGE *) { BGFG_morph_dilate_image(s, d); }, 5},
        {"erode", 1,
         [](const GRAYIMAGE *s, GRAYIMAGE *d, GRAYIMAGE *) { BGFG_morph_erode_image(s, d); }, 0},
        {"dilate2", 1, BGFG_morph_dilate2_image, 13},
        {"close", 1, BGFG_morph_close_image, 1},
        {"open2 speck", 1, BGFG_morph_open_image2, 0},
        {"open2 block", 3, BGFG_morph_open_image2, 21},
    };
    for (const Case &c : cases) {
        Image src(20, 20), dst(20, 20), tmp(20, 20);
        for (int32_t y = 0; y < c.block; ++y)
            for (int32_t x = 0; x < c.block; ++x) src.at(9 + x, 9 + y) = 255;
        c.run(&src.img, &dst.img, &tmp.img);
        EXPECT_EQ(dst.count(255), c.foreground) << c.name;
    }
}

TEST(Morphology, BinarisesBordersAndKeepsBitClasses) {
    Image src(8, 8), dst(8, 8);
    src.at(0, 3) = 7;
    src.at(4, 4) = 3;
    src.at(2, 2) = 1;
    BGFG_morph_dilate_image(&src.img, &dst.img);
    EXPECT_EQ(dst.at(0, 3), 255);
    BGFG_morph_dilate_image_bit(&src.img, &dst.img, 1, 2);
    EXPECT_EQ(dst.at(4, 5), 255); // value 3 carries mask A
    EXPECT_EQ(dst.at(2, 1), 254); // value 1 carries only mask B
    EXPECT_EQ(dst.at(0, 3), 7);   // border copied unchanged
}

TEST(Morphology, TinyImagesTouchOnlyTheirPixels) {
    // One row: every operator only copies, and nothing outside is touched.
    std::vector<uint8_t> guard(40, 0xAA);
    uint8_t *row = guard.data() + 10;
    for (int32_t i = 0; i < 5; ++i) row[i] = i == 2 ? 9 : 0;
    std::vector<uint8_t> out(40, 0xAA), tmp(40, 0xAA);
    GRAYIMAGE s{5, 1, row}, d{5, 1, out.data() + 10}, t{5, 1, tmp.data() + 10};
    BGFG_morph_open_image2(&s, &d, &t);
    EXPECT_EQ(d.data[2], 255);
    EXPECT_EQ(out[9], 0xAA);
    EXPECT_EQ(out[15], 0xAA);
}

TEST(Morphology, RemoveBoundForeground) {
    Image img(10, 8, 255);
    GRAYIMAGE_remove_bound_foreground(&img.img, QPOINT{2, -1});
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            bool cleared = y <= 1 || x >= 8;
            EXPECT_EQ(img.at(x, y), cleared ? 0 : 255) << x << "," << y;
        }
}

TEST(QuotientTable, EveryEntryIsTheRoundedReciprocal) {
    EXPECT_EQ(lut1024_quotient[0], 1048576u);
    EXPECT_EQ(lut1024_quotient[2], 349525u);
    EXPECT_EQ(lut1024_quotient[255], 4096u);
    EXPECT_EQ(lut1024_quotient[1023], 1024u);
    EXPECT_EQ(lut1024_quotient[1024], 0u);
    for (uint32_t i = 0; i < 1024; ++i) {
        double exact = 1048576.0 / (i + 1);
        EXPECT_LE(std::abs(static_cast<double>(lut1024_quotient[i]) - exact), 0.5) << i;
    }
}

TEST(Smoothing, UniformStaysAndImpulseSpreads) {
    Image img(12, 12, 90), work(12, 12);
    BGFG_gauss_smooth_image(12, 12, img.img.data, work.img.data);
    EXPECT_EQ(img.count(90), 144);
    Image dot(12, 12);
    dot.at(6, 5) = 64;
    BGFG_gauss_smooth_image(12, 12, dot.img.data, work.img.data);
    EXPECT_EQ(dot.at(6, 5), 16);
    EXPECT_EQ(dot.at(5, 5), 8);
    EXPECT_EQ(dot.at(6, 4), 8);
    EXPECT_EQ(dot.at(6, 6), 8);
    EXPECT_EQ(dot.at(5, 4), 4);
    EXPECT_EQ(dot.at(7, 6), 4);
}

TEST(Sharpness, UniformImageAndCappedScale) {
    const int32_t w = 64, h = 64;
    Image p(w, h, 50), q(w, h, 50), m(w, h, 3);
    int32_t out[2] = {-1, -1};
    BGFG_calc_image_sharpness(&p.img, &q.img, &m.img, out, 4, 1);
    int32_t region = 1 + (h - 2 * (h / 8)) * (w - 2 * (w / 8));
    EXPECT_EQ(out[0], 1000 / region);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(m.at(32, 32), 0);
    // g = 10 at (32, 32): left neighbour 20 brighter than the right one 0.
    struct Case {
        int32_t diff;
        uint8_t expect;
    } cases[] = {{11, 255}, {6, 128}};
    for (const Case &c : cases) {
        Image pp(w, h, 0), qq(w, h, 0);
        pp.at(31, 32) = 20;
        pp.at(32, 32) = static_cast<uint8_t>(c.diff);
        BGFG_calc_image_sharpness(&pp.img, &qq.img, &m.img, nullptr, 4, 1);
        EXPECT_EQ(m.at(32, 32), c.expect);
    }
}

// An offset far below zero lifts every deviation past what the scale holds:
// each strong pixel takes the most, 255, and no product wraps. The one
// bright pixel gives its four neighbours g = 10 and nothing else reaches 4.
TEST(Sharpness, FarNegativeOffsetTakesTheMostAtEveryStrongPixel) {
    const int32_t w = 64, h = 64;
    Image p(w, h, 0), q(w, h, 0), m(w, h, 3);
    p.at(31, 32) = 20;
    const int32_t region = 1 + (h - 2 * (h / 8)) * (w - 2 * (w / 8));
    for (int32_t n : {-255, -20000, std::numeric_limits<int32_t>::min()}) {
        int32_t out[2] = {-1, -1}, smoothed[2] = {-1, -1};
        BGFG_calc_image_sharpness(&p.img, &q.img, &m.img, out, 4, n);
        for (const auto &[x, y] : {std::pair{30, 32}, {32, 32}, {31, 31}, {31, 33}}) {
            EXPECT_EQ(m.at(x, y), 255) << n << " at " << x << ", " << y;
        }
        EXPECT_EQ(out[0], 1000 * 5 / region) << n;
        EXPECT_EQ(out[1], 796) << n; // 4 x 255 x 1000 / (256 x 5)
        bgfg::BGFG_calc_smoothing_sharpness(&p.img, nullptr, smoothed, 4, n);
        EXPECT_EQ(smoothed[1], 796) << n;
    }
}

TEST(ImageUtils, CountsAndMasks) {
    Image img(10, 10, 255);
    QRECT inverted{2, 3, 1, 9};
    EXPECT_EQ(BGFG_calc_region_fgnum(&img.img, &inverted), 0);
    QRECT box{1, 1, 3, 2};
    EXPECT_EQ(BGFG_calc_region_fgnum(&img.img, &box), 6);
    Image out(10, 10, 9);
    BGFG_GRAYIMAGE_subtractb(&img.img, &img.img, &out.img);
    EXPECT_EQ(out.count(0), 100);
    Image codes(4, 2);
    codes.at(0, 0) = 0x10;
    codes.at(1, 0) = 0x11;
    codes.at(2, 0) = 0x20;
    codes.at(3, 1) = 0x31;
    QRECT all{0, 0, 3, 1};
    int32_t na, sa, nb, sb;
    BGFG_calc_region_gradient_likehood(&codes.img, &all, 0x10, 0x20, 1, &na, &sa, &nb, &sb);
    EXPECT_EQ(na, 3);
    EXPECT_EQ(sa, 1);
    EXPECT_EQ(nb, 2);
    EXPECT_EQ(sb, 1);
}

} // namespace

namespace {

TEST(ImageUtils, BinariseMaskEveryByteAndTail) {
    std::vector<uint8_t> src = {0, 1, 0x80, 0x7F, 0, 0, 0, 255, 3};
    std::vector<uint8_t> dst(9, 7);
    GRAYIMAGE s{9, 1, src.data()}, d{9, 1, dst.data()};
    bgfg::binarise_mask(&s, &d);
    EXPECT_EQ(dst, (std::vector<uint8_t>{0, 255, 255, 255, 0, 0, 0, 255, 255}));
}

// Eight words a step, one word, then bytes: every length up to three steps,
// from buffers on a word and off it, against the pixel rule; the byte past
// the end is left alone.
TEST(ImageUtils, BinariseMaskWordsFollowThePixelRule) {
    uint32_t v = 11;
    for (int32_t n = 1; n <= 96; ++n) {
        for (int32_t offset : {0, 1}) {
            std::vector<uint8_t> src(static_cast<size_t>(n) + 1), dst(src.size(), 7);
            for (uint8_t &b : src) {
                v = v * 1103515245u + 12345u;
                b = (v >> 16) % 3 == 0 ? 0 : static_cast<uint8_t>(v >> 24);
            }
            GRAYIMAGE s{n, 1, src.data() + offset}, d{n, 1, dst.data() + offset};
            bgfg::binarise_mask(&s, &d);
            for (int32_t i = 0; i < n; ++i)
                ASSERT_EQ(dst[i + offset], src[i + offset] != 0 ? 255 : 0) << n << " " << i;
            if (offset == 0) {
                ASSERT_EQ(dst[n], 7) << n;
            }
        }
    }
}

// A mask that is mostly background: whole runs of zeros between runs that
// hold a single nonzero byte at each place of a 32-byte run in turn, and
// runs of random bytes, each byte as the pixel rule gives it.
TEST(ImageUtils, BinariseMaskZeroRunsAndLoneBytes) {
    constexpr int32_t kRun = 32, kRuns = 5, n = kRuns * kRun + 7;
    uint32_t v = 5;
    for (int32_t place = 0; place < kRun; ++place) {
        std::vector<uint32_t> src_words(n / 4 + 1), dst_words(n / 4 + 1, 0x07070707u);
        uint8_t *src = reinterpret_cast<uint8_t *>(src_words.data());
        src[kRun + place] = static_cast<uint8_t>(1u << (place % 8));
        for (int32_t i = 3 * kRun; i < 4 * kRun; ++i) {
            v = v * 1103515245u + 12345u;
            src[i] = static_cast<uint8_t>(v >> 24);
        }
        src[n - 1] = 0x80;
        GRAYIMAGE s{n, 1, src}, d{n, 1, reinterpret_cast<uint8_t *>(dst_words.data())};
        bgfg::binarise_mask(&s, &d);
        for (int32_t i = 0; i < n; ++i) {
            ASSERT_EQ(d.data[i], src[i] != 0 ? 255 : 0) << place << " " << i;
        }
    }
}

} // namespace

namespace {

TEST(Sharpness, TooSmallForTheRegionMeasuresMinusOne) {
    std::vector<uint8_t> p(4, 9), q(4, 0), m(4, 7);
    GRAYIMAGE pi{2, 2, p.data()}, qi{2, 2, q.data()}, mi{2, 2, m.data()};
    int32_t out[2] = {5, 5};
    bgfg::BGFG_calc_image_sharpness(&pi, &qi, &mi, out, 0, 1);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(m, std::vector<uint8_t>(4, 7));
}

} // namespace

namespace {

TEST(Smoothing, WindowEqualsTheWholeFrameThere) {
    const int32_t w = 40, h = 32;
    std::vector<uint8_t> src(w * h), whole, work(w * h), window(w * h, 0);
    uint32_t v = 12345;
    for (uint8_t &p : src) {
        v = v * 1103515245u + 12345u;
        p = static_cast<uint8_t>(v >> 24);
    }
    whole = src;
    bgfg::BGFG_gauss_smooth_image(w, h, whole.data(), work.data());
    // From the first row on, so that the rows combined unsmoothed count too.
    for (int32_t y0 : {1, 2, 3, 4}) {
        imaging::binomial_smooth_window(src.data(), window.data(), w, 1, y0, w - 2, h - 2,
                                        work.data());
        for (int32_t y = y0; y <= h - 2; ++y)
            for (int32_t x = 1; x <= w - 2; ++x)
                ASSERT_EQ(window[y * w + x], whole[y * w + x]) << x << "," << y;
    }
}

} // namespace

namespace {

// The blur test's fast measure forms the smoothed value only where the
// gradient is strong, or forms the smoothed rows a word at a time in a work
// image: either must give what smoothing the whole frame and measuring
// against it gives, on any size (heights whose region starts at the rows
// that the smoothing combines unsmoothed too, widths whose region starts
// inside a word), threshold and offset, from rows that need not start on a
// word.
TEST(Sharpness, SmoothingMeasureEqualsTheSmoothedFrame) {
    struct Size {
        int32_t w, h;
    };
    uint32_t v = 2024;
    auto next = [&v] {
        v = v * 1103515245u + 12345u;
        return v >> 16;
    };
    // The measured rows' lengths leave every remainder by 12 (from 3 wide
    // on: 1, 3, 13, 25, 73, 48, 24, 34, 40, 17, 20, 21, 14, 18, 19, 23 and
    // 30 pixels), as the ARM926 rows take twelve pixels a turn; those of the
    // rows formed a word at a time, whose widths are multiples of 4, all
    // they can (0, 4, 6 and 10), and their words every remainder by 4 (32,
    // 44, 52, 64 and 40 wide: 6, 9, 11, 12 and 8 words), as the ARM926
    // forms four words a turn.
    for (const Size s :
         {Size{3, 3}, Size{5, 4}, Size{17, 9}, Size{33, 31}, Size{97, 13}, Size{64, 48},
          Size{32, 5}, Size{44, 30}, Size{52, 19}, Size{21, 7}, Size{26, 11}, Size{27, 6},
          Size{18, 5}, Size{22, 7}, Size{23, 6}, Size{29, 9}, Size{40, 9}}) {
        const int32_t n = s.w * s.h;
        std::vector<uint8_t> bytes(static_cast<size_t>(n) + 1), whole, work(n);
        std::vector<uint8_t> rows(static_cast<size_t>(n)); // the measure's own work
        for (int32_t shift : {0, 1, 4, 7}) {
            // Noise of several amplitudes over a ramp, so that both weak and
            // strong gradients occur (up to the largest at shift 0).
            for (int32_t i = 0; i < n; ++i)
                bytes[i + 1] = static_cast<uint8_t>((i % s.w) * 3 + (next() >> (8 + shift)));
            // 128 and 129: the largest threshold whose lowered halves fit
            // a byte, and the first that does not.
            for (int32_t t : {0, 4, 9, 128, 129}) {
                for (int32_t offset : {0, 1}) {
                    for (int32_t excess : {1, 0, 6, -3, 254, 300}) {
                        // The work image starts on a word; at offset 0 the
                        // frame's rows do where the width allows.
                        std::vector<uint8_t> frame(bytes.begin() + 1, bytes.end());
                        const uint8_t *data = offset == 0 ? frame.data() : bytes.data() + 1;
                        GRAYIMAGE p{s.w, s.h, const_cast<uint8_t *>(data)};
                        whole.assign(data, data + n);
                        bgfg::BGFG_gauss_smooth_image(s.w, s.h, whole.data(), work.data());
                        std::vector<uint8_t> map(n);
                        GRAYIMAGE q{s.w, s.h, whole.data()}, m{s.w, s.h, map.data()};
                        GRAYIMAGE w{s.w, s.h, rows.data()};
                        int32_t expect[2] = {7, 7}, got[2] = {8, 8}, words[2] = {9, 9};
                        bgfg::BGFG_calc_image_sharpness(&p, &q, &m, expect, t, excess);
                        bgfg::BGFG_calc_smoothing_sharpness(&p, nullptr, got, t, excess);
                        bgfg::BGFG_calc_smoothing_sharpness(&p, &w, words, t, excess);
                        for (int32_t k = 0; k < 2; ++k) {
                            ASSERT_EQ(got[k], expect[k])
                                << s.w << "x" << s.h << " t " << t << " n " << excess;
                            ASSERT_EQ(words[k], expect[k])
                                << s.w << "x" << s.h << " t " << t << " n " << excess;
                        }
                    }
                }
            }
        }
    }
}

} // namespace

namespace {

// The bit dilation goes four pixels per word on aligned rows of a width that
// is a multiple of 4 and pixel by pixel otherwise: on random images both
// give what the pixel rule gives, for masks whose bits overlap or not and
// masks with bits beyond a byte or with a byte's top bit (a shorter lane test
// serves the masks without it).
TEST(Morphology, BitDilationWordsFollowThePixelRule) {
    uint32_t v = 3;
    struct Masks {
        uint32_t b, a;
    };
    for (const auto &[w, h] :
         {std::pair{36, 20}, std::pair{64, 9}, std::pair{8, 3}, std::pair{4, 5}}) {
        const size_t n = static_cast<size_t>(w * h);
        // Aligned storage; the pixel path reads the same bytes one byte on.
        std::vector<uint32_t> words[2] = {std::vector<uint32_t>(n / 4 + 2),
                                          std::vector<uint32_t>(n / 4 + 2)};
        std::vector<uint32_t> out_words[2] = {std::vector<uint32_t>(n / 4 + 2),
                                              std::vector<uint32_t>(n / 4 + 2)};
        std::vector<uint32_t> tmp_words(n / 4 + 2);
        uint8_t *src[2] = {reinterpret_cast<uint8_t *>(words[0].data()),
                           reinterpret_cast<uint8_t *>(words[1].data()) + 1};
        for (size_t i = 0; i < n; ++i) {
            v = v * 1103515245u + 12345u;
            // Mostly zero, so that lanes differ within a word.
            const uint8_t p = (v >> 28) < 11 ? 0 : static_cast<uint8_t>(v >> 16);
            src[0][i] = src[1][i] = p;
        }
        for (const Masks m : {Masks{3, 1}, Masks{2, 4}, Masks{0x102, 0x10}, Masks{0, 0xFF}}) {
            const uint8_t *out[2];
            for (int32_t path = 0; path < 2; ++path) {
                uint8_t *o = reinterpret_cast<uint8_t *>(out_words[path].data()) + path;
                GRAYIMAGE s{w, h, src[path]}, d{w, h, o},
                    t{w, h, reinterpret_cast<uint8_t *>(tmp_words.data()) + path};
                BGFG_morph_dilate2_image_bit(&s, &d, &t, m.b, m.a);
                out[path] = o;
            }
            ASSERT_TRUE(std::equal(out[0], out[0] + n, out[1]))
                << w << "x" << h << " masks " << m.b << "," << m.a;
        }
    }
}

TEST(ZeroFill, ZeroesExactlyTheAskedBytesAtAnyAlignment) {
    // Every start offset within a doubleword and lengths around the 64-byte
    // block and the ARM926's 192-byte one: the bytes asked become 0, the
    // bytes around keep their value.
    for (size_t start = 0; start < 9; ++start) {
        for (const size_t n : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{63}, size_t{64},
                               size_t{65}, size_t{127}, size_t{191}, size_t{192}, size_t{193},
                               size_t{200}, size_t{391}, size_t{1031}}) {
            std::vector<uint8_t> bytes(start + n + 16);
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 1);
            std::vector<uint8_t> want = bytes;
            std::fill(want.begin() + static_cast<std::ptrdiff_t>(start),
                      want.begin() + static_cast<std::ptrdiff_t>(start + n), 0);
            zero_bytes(bytes.data() + start, n);
            EXPECT_EQ(bytes, want) << start << " " << n;
        }
    }
}

TEST(ZeroFill, CopiesExactlyTheAskedBytesAtAnyAlignment) {
    // Both ends at every offset within a word, alike and not, and lengths
    // around the ARM926's 176-byte block: the bytes asked are copied, the
    // bytes around keep their value.
    for (size_t to = 0; to < 5; ++to) {
        for (size_t from = 0; from < 5; ++from) {
            for (const size_t n : {size_t{0}, size_t{3}, size_t{175}, size_t{176}, size_t{177},
                                   size_t{355}, size_t{1031}}) {
                std::vector<uint8_t> source(from + n + 8), target(to + n + 8);
                for (size_t i = 0; i < source.size(); ++i)
                    source[i] = static_cast<uint8_t>(i * 37 + 1);
                for (size_t i = 0; i < target.size(); ++i)
                    target[i] = static_cast<uint8_t>(i * 11 + 5);
                std::vector<uint8_t> want = target;
                for (size_t i = 0; i < n; ++i) want[to + i] = source[from + i];
                copy_bytes(target.data() + to, source.data() + from, n);
                EXPECT_EQ(target, want) << to << " " << from << " " << n;
            }
        }
    }
}

TEST(ZeroFill, ImagesOfBothDepthsAreZeroedWhole) {
    // An odd size that is no multiple of a block, and an image without data.
    std::vector<int16_t> words(37 * 5 + 1, -3);
    GRAYIMAGE2 wide{37, 5, words.data()};
    zero_image(&wide);
    EXPECT_EQ(std::count(words.begin(), words.end(), 0), 37 * 5);
    EXPECT_EQ(words.back(), -3);
    Image narrow(13, 11, 200);
    zero_image(&narrow.img);
    EXPECT_EQ(std::count(narrow.pixels.begin(), narrow.pixels.end(), 0), 13 * 11);
    GRAYIMAGE empty{13, 11, nullptr};
    zero_image(&empty);
}

} // namespace

namespace {

// Rows as long as the fast measure takes (2047 pixels) and one longer, of
// stripes two pixels wide (0, 0, 255, 255), whose every pixel is strong:
// g is 127 or 128 and the smoothed rows give deviations less the offset of
// 14 and 15 (row 1), 46 and 47 (row 2), 62 and 63 (rows 3 and 4), scaled
// by 2^20 / g >> 12 to 28, 28, 30, 30; 92, 92, 94, 94; 124, 124, 126, 127.
// The mean, 93.125, gives 1000 x 93.125 / 256 less a trace: 363. An offset
// of 254 leaves no deviation: every scaled difference is 0, the farthest
// the longest rows' sums can fall short of their strong pixels' weights.
TEST(Sharpness, LongestRowsKeepTheirSums) {
    struct Case {
        int32_t offset, mean;
    };
    for (const int32_t w : {2729, 2730}) {
        for (const Case c : {Case{1, 363}, Case{254, 0}}) {
            const int32_t h = 6;
            std::vector<uint8_t> frame(static_cast<size_t>(w) * h), whole, work(frame.size());
            for (int32_t i = 0; i < w * h; ++i) frame[i] = (i % w) % 4 < 2 ? 0 : 255;
            whole = frame;
            bgfg::BGFG_gauss_smooth_image(w, h, whole.data(), work.data());
            std::vector<uint8_t> map(frame.size()), rows(frame.size());
            GRAYIMAGE p{w, h, frame.data()}, q{w, h, whole.data()}, m{w, h, map.data()};
            GRAYIMAGE r{w, h, rows.data()};
            int32_t expect[2], got[2], words[2];
            bgfg::BGFG_calc_image_sharpness(&p, &q, &m, expect, 4, c.offset);
            bgfg::BGFG_calc_smoothing_sharpness(&p, nullptr, got, 4, c.offset);
            bgfg::BGFG_calc_smoothing_sharpness(&p, &r, words, 4, c.offset);
            EXPECT_EQ(expect[0], 1000) << w;
            EXPECT_EQ(expect[1], c.mean) << w;
            for (int32_t k = 0; k < 2; ++k) {
                EXPECT_EQ(got[k], expect[k]) << w << " n " << c.offset;
                EXPECT_EQ(words[k], expect[k]) << w << " n " << c.offset;
            }
        }
    }
}

} // namespace
