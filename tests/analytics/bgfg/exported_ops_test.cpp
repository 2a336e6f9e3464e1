// The detector's operators and region-set helpers called through the
// library as other code would; the values are worked out by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bgfg_ops.h"

namespace {

// Calls the exported image and region-set functions on tiny inputs whose results can be worked out
// by hand, so a changed rounding, kernel or slot rule shows up as a wrong number. Mask pairs a
// zeroed pixel vector with the GRAYIMAGE view the operators take; tests write through one and the
// library reads the other. Within a test the steps share state and their order matters, since
// later expectations build on what earlier calls left in the images or the set.
struct Mask {
    int32_t width, height;
    std::vector<uint8_t> pixels;
    GRAYIMAGE image;
    Mask(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {
        // The view borrows the vector's buffer, so a copied Mask or a reallocated vector needs
        // image.data set again.
        image = GRAYIMAGE{w, h, pixels.data()};
    }
    uint8_t &at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
    int32_t count(uint8_t value) const {
        int32_t n = 0;
        for (const uint8_t p : pixels) n += p == value;
        return n;
    }
};

TEST(ExportedOps, RectangleRuleGradientAndEdges) {
    int32_t x = 10, y = 10, w = 5, h = 3;
    // Vertical arguments come before horizontal ones. The result still covers the input: columns
    // 10..14 lie within 8..17 and rows 10..12 within 8..15.
    round_parameters(&y, &x, &h, &w, 288, 352);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 8);

    // A bright column of 200 at x = 8 on 0: gx = -100 left of it and 100
    // right of it, so with threshold 50 both neighbours are edges of 100.
    constexpr int32_t kW = 16, kH = 16;
    std::vector<uint8_t> source(kW * kH, 0);
    for (int32_t r = 0; r < kH; ++r) source[r * kW + 8] = 200;
    // Two signed bytes per pixel, hence the index 2 * (row + x) below.
    std::vector<int8_t> gradient(2 * kW * kH, 0);
    std::vector<uint8_t> magnitude(kW * kH, 0), edges(kW * kH, 0);
    BGFG_canny_process(source.data(), gradient.data(), magnitude.data(), edges.data(), 0, 0, kW, kH,
                       kW, kH, 50);
    const int32_t row = 6 * kW;
    EXPECT_EQ(gradient[2 * (row + 7)], -100);
    EXPECT_EQ(gradient[2 * (row + 9)], 100);
    EXPECT_EQ(magnitude[row + 8], 0);
    EXPECT_EQ(edges[row + 7], 100);
    EXPECT_EQ(edges[row + 9], 100);
    EXPECT_EQ(edges[row + 8], 0);

    // A step from 0 to 255: gx = -128 beside it, magnitude 128.
    for (int32_t r = 0; r < kH; ++r)
        for (int32_t c = 0; c < kW; ++c) source[r * kW + c] = c >= 8 ? 255 : 0;
    // The halved difference rounds down: (0 - 255) / 2 gives -128, not -127. Its magnitude 128
    // fits only because that plane is unsigned.
    BGFG_canny_calc_gradmag(source.data(), gradient.data(), magnitude.data(), 0, 0, kW, kH, kW, kH);
    EXPECT_EQ(gradient[2 * (row + 7)], -128);
    EXPECT_EQ(magnitude[row + 8], 128);
}

TEST(ExportedOps, MorphologyOfOnePixel) {
    Mask src(9, 9), dst(9, 9), tmp(9, 9);
    src.at(4, 4) = 255;
    BGFG_morph_dilate_image(&src.image, &dst.image);
    EXPECT_EQ(dst.count(255), 5) << "the cross";
    // Two passes of the cross: 1 + 4 + 8 pixels.
    BGFG_morph_dilate2_image(&src.image, &dst.image, &tmp.image);
    EXPECT_EQ(dst.count(255), 13) << "a diamond";
    // Closing undoes its own dilation, so the lone pixel comes back; dst still held 13 set pixels,
    // which must be overwritten.
    BGFG_morph_close_image(&src.image, &dst.image, &tmp.image);
    EXPECT_EQ(dst.count(255), 1);
    EXPECT_EQ(dst.at(4, 4), 255);
    BGFG_morph_open_image2(&src.image, &dst.image, &tmp.image);
    EXPECT_EQ(dst.count(255), 0) << "a speck is removed";

    // Masks B = 1 and A = 2: a 3 in the cross gives 255, a 1 gives 254.
    Mask bits(7, 7), out(7, 7);
    bits.at(2, 2) = 3;
    bits.at(5, 4) = 1;
    BGFG_morph_dilate_image_bit(&bits.image, &out.image, 1, 2);
    EXPECT_EQ(out.at(2, 3), 255);
    EXPECT_EQ(out.at(5, 3), 254) << "its cross holds only the 1";

    Mask band(10, 8);
    std::memset(band.pixels.data(), 255, band.pixels.size());
    GRAYIMAGE_remove_bound_foreground(&band.image, QPOINT{2, -1});
    // The two rows take 20 pixels and the columns 6 x 2 more, so the shared corner is counted
    // once.
    EXPECT_EQ(band.count(0), 2 * 10 + 6 * 2) << "rows 0 and 1, columns 8 and 9";
    EXPECT_EQ(band.at(7, 2), 255);
}

TEST(ExportedOps, UtilitiesCountAndSmooth) {
    Mask img(8, 8), work(8, 8);
    img.at(4, 5) = 64;
    // Smooths in place with weights 1-2-1 each way over 16: 64 becomes 16 at the centre, 8 beside
    // it and 4 diagonally. The nine non-zero pixels feed the counts below.
    BGFG_gauss_smooth_image(8, 8, img.pixels.data(), work.pixels.data());
    EXPECT_EQ(img.at(4, 5), 16);
    EXPECT_EQ(img.at(4, 4), 8);
    EXPECT_EQ(img.at(3, 5), 8);
    EXPECT_EQ(img.at(5, 6), 4);

    // The second rectangle's first edge, 2, lies past its opposite edge, 1, so it holds no pixels.
    const QRECT whole{0, 0, 7, 7}, backwards{2, 3, 1, 9};
    EXPECT_EQ(BGFG_calc_region_fgnum(&img.image, &whole), 9);
    EXPECT_EQ(BGFG_calc_region_fgnum(&img.image, &backwards), 0);
    EXPECT_EQ(BGFG_calc_region_fgnum_bit(&img.image, &whole, 16), 1) << "only the 16";

    Mask same(8, 8), out(8, 8);
    same.pixels = img.pixels;
    // Assigning the vector may have moved its buffer, so the view is pointed at it again.
    same.image.data = same.pixels.data();
    BGFG_GRAYIMAGE_subtractb(&img.image, &same.image, &out.image);
    EXPECT_EQ(out.count(0), 64);
    EXPECT_EQ(BGFG_GRAYIMAGE_compare(&img.image, &same.image), 0);
    EXPECT_EQ(BGFG_check_binary(&img.image), 0);
    BGFG_GRAYIMAGE_binarys(&img.image, 255);
    EXPECT_EQ(BGFG_check_binary(&img.image), 1);
}

TEST(ExportedOps, RegionSetSlots) {
    BGFG_DETECTED_REGION_SET set;
    std::memset(&set, 0, sizeof set);
    set.count = 2;
    // 63 stands for no free slot, even though count is only 2.
    set.next_free = 63;
    set.region[5].flags = 1;
    set.region[9].flags = 1;
    EXPECT_EQ(BGFG_DETECTED_REGION_SET_is_empty(&set), 1) << "no slot to hand out";
    // Freeing lowers next_free to the released slot when that is smaller: 63 becomes 9.
    BGFG_DETECTED_REGION_SET_free(&set, 9);
    EXPECT_EQ(set.count, 1u);
    EXPECT_EQ(set.next_free, 9u);
    EXPECT_EQ(set.region[9].flags, 0);
    EXPECT_EQ(BGFG_DETECTED_REGION_SET_is_empty(&set), 0);
    // A second free must not lower count again, as slot 5 is still in use.
    BGFG_DETECTED_REGION_SET_free(&set, 9); // already free
    BGFG_DETECTED_REGION_SET_free(&set, 63);
    EXPECT_EQ(set.count, 1u);

    uint8_t buffer[4] = {1, 2, 3, 4};
    SMODULE_SPECIAL_DATA data{};
    data.item[1].buffer = buffer;
    data.item[1].size = sizeof buffer;
    // Zeroes the buffer's bytes but keeps the pointer; the other items have a null buffer and size
    // 0.
    SMODULE_SPECIAL_DATA_clear(&data);
    EXPECT_EQ(buffer[3], 0);
    EXPECT_EQ(data.item[1].buffer, buffer);
}

TEST(ExportedOps, NullAndMismatchedImagesAreRefused) {
    Mask a(8, 8), small(4, 4), tmp(8, 8);
    // (3, 3) also lies inside the 4 x 4 destination, so a dilation that went ahead would leave a
    // mark there.
    a.at(3, 3) = 255;
    BGFG_morph_dilate_image(&a.image, &small.image);
    EXPECT_EQ(small.count(0), 16) << "a destination of another size is left alone";
    // Calls without an expectation pass by returning without touching the null pointer.
    BGFG_morph_close_image(&a.image, &a.image, nullptr);
    BGFG_canny_calc_gradient(nullptr, nullptr, 0, 0, 8, 8, 8, 8);
    const QRECT whole{0, 0, 7, 7};
    EXPECT_EQ(BGFG_calc_region_fgnum(nullptr, &whole), 0);
    GRAYIMAGE empty{8, 8, nullptr};
    EXPECT_EQ(BGFG_check_binary(&empty), 0);
    BGFG_DETECTED_REGION_SET_free(nullptr, 1);
    SMODULE_SPECIAL_DATA_clear(nullptr);
}

} // namespace
