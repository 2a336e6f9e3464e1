#include "ops/image_utils.h"

#include <cstddef>
#include <cstring>

#include "arm926_loops.h"
#include "imaging/gradient.h"
#include "imaging/smoothing.h"
#include "ops/quotient_table.h"

namespace bgfg {
namespace {

int32_t pixel_count(const GRAYIMAGE *img) { return 4 * ((img->width * img->height) >> 2); }

template <typename Visit>
void for_rect(const GRAYIMAGE *img, const QRECT *r, Visit visit) {
    for (int32_t y = r->top; y <= r->bottom; ++y) {
        const uint8_t *row = img->data + y * img->width;
        for (int32_t x = r->left; x <= r->right; ++x) {
            visit(row[x]);
        }
    }
}

} // namespace

void BGFG_gauss_smooth_image(int32_t width, int32_t height, uint8_t *data, uint8_t *work) {
    imaging::binomial_smooth(width, height, data, work);
}

QRECT sharpness_region(int32_t w, int32_t h) {
    // An eighth in from each side, and never the outer ring, whose
    // neighbours do not exist.
    const int32_t y0 = h / 8 < 1 ? 1 : h / 8;
    const int32_t y1 = h - h / 8 - 1 > h - 2 ? h - 2 : h - h / 8 - 1;
    const int32_t x0 = w / 8 < 1 ? 1 : w / 8;
    const int32_t x1 = w - w / 8 - 1 > w - 2 ? w - 2 : w - w / 8 - 1;
    return QRECT{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<int16_t>(x1),
                 static_cast<int16_t>(y1)};
}

namespace {

// A deviation is at most 255, and every quotient that scales one at least
// 2^12: an offset at or below -255 lifts each deviation to 255 or more,
// which scales to the most. Held there, deviations stay below 2^9 and their
// products within 32 bits, whatever offset the caller gives.
constexpr int32_t kLowestOffset = -255;
int32_t held_offset(int32_t n) { return n < kLowestOffset ? kLowestOffset : n; }

// What a row adds to the sharpness measure.
struct SharpnessSum {
    uint32_t scaled; // sum of the scaled differences: at most 255 a pixel, a row fits
    int32_t strong;  // pixels whose gradient reaches the threshold
};

// One row of the sharpness measure over `count` pixels from `row`, whose
// left and right neighbours exist; up, down, smooth and dst are the same
// columns of the row above, the row below, the smoothed image and the map.
// Out of line, so that the loop has the registers to itself.
__attribute__((noinline)) SharpnessSum sharpness_row(const uint8_t *up, const uint8_t *row,
                                                     const uint8_t *down, const uint8_t *smooth,
                                                     uint8_t *dst, int32_t count, int32_t threshold,
                                                     int32_t n) {
    const uint32_t *const quotient = lut1024_quotient;
    SharpnessSum sum{0, 0};
    for (int32_t x = 0; x < count; ++x) {
        const int32_t g =
            imaging::abs32((row[x - 1] - row[x + 1]) >> 1) + imaging::abs32((up[x] - down[x]) >> 1);
        if (g < threshold) {
            dst[x] = 0;
            continue;
        }
        int32_t d = imaging::abs32(row[x] - smooth[x]) - n;
        if (d < 0) {
            d = 0;
        }
        uint32_t s = (quotient[g - 1] * static_cast<uint32_t>(d)) >> 12;
        if (s > 255) {
            s = 255;
        }
        dst[x] = static_cast<uint8_t>(s);
        sum.scaled += s;
        ++sum.strong;
    }
    return sum;
}

// Row q of the image smoothed across by (1, 2, 1) at x, or as it stands for
// rows 0 and 1, which the whole-image smoothing combines unsmoothed.
template <bool AsIs>
inline int32_t across(const uint8_t *row, int32_t x) {
    return AsIs ? row[x] : (row[x - 1] + 2 * row[x] + row[x + 1]) >> 2;
}

// sharpness_row against the copy that binomial_smooth would make of the
// image, without a map: row y's smoothed value combines the rows y - 1, y
// and y + 1 smoothed across (rows 0 and 1 as they stand: UpAsIs for
// y - 1 <= 1, RowAsIs for y <= 1), and only the pixels whose gradient
// reaches the threshold, the only ones that read it, form it.
template <bool UpAsIs, bool RowAsIs>
__attribute__((noinline)) SharpnessSum smoothing_sharpness_row(const uint8_t *up,
                                                               const uint8_t *row,
                                                               const uint8_t *down, int32_t count,
                                                               int32_t threshold, int32_t n) {
    const uint32_t *const quotient = lut1024_quotient;
    const uint8_t *const half = imaging::kHalfDifferences.by_difference();
    uint32_t scaled = 0;
    int32_t strong = 0;
    for (int32_t x = 0; x < count; ++x) {
        const int32_t g = half[row[x - 1] - row[x + 1]] + half[up[x] - down[x]];
        if (g < threshold) {
            continue;
        }
        const int32_t smooth =
            (across<UpAsIs>(up, x) + 2 * across<RowAsIs>(row, x) + across<false>(down, x)) >> 2;
        int32_t d = imaging::abs32(row[x] - smooth) - n;
        if (d < 0) {
            d = 0;
        }
        uint32_t s = (quotient[g - 1] * static_cast<uint32_t>(d)) >> 12;
        if (s > 255) {
            s = 255;
        }
        scaled += s;
        ++strong;
    }
    return SharpnessSum{scaled, strong};
}

using imaging::lanes_mean;

// A word smoothed across, from it and the words before and after it:
// (a + 2b + c) >> 2 is the mean of b and the mean of a and c, both rounded
// down, so that the (1, 2, 1) smoothing goes four pixels a word.
inline uint32_t across_word(uint32_t prev, uint32_t mid, uint32_t next) {
    const uint32_t left = (mid << 8) | (prev >> 24), right = (mid >> 8) | (next << 24);
    return lanes_mean(lanes_mean(left, right), mid);
}

// Words [k, end) of a row smoothed across into dst; the words before k and
// at end exist.
__attribute__((noinline)) void smooth_across_words(const uint8_t *row, uint8_t *dst, int32_t k,
                                                   int32_t end) {
    uint32_t prev = load_word(row + 4 * (k - 1));
    uint32_t mid = load_word(row + 4 * k);
    for (; k < end; ++k) {
        const uint32_t next = load_word(row + 4 * (k + 1));
        store_word(dst + 4 * k, across_word(prev, mid, next));
        prev = mid;
        mid = next;
    }
}

// The rows smoothed across, by their slots.
struct AcrossRows {
    const uint8_t *up, *mid; // the rows above and at the smoothed row, formed
    uint8_t *down;           // the row below, formed here
};

} // namespace

// Each word of the row below smoothed across into down, and the smoothed
// row's, the mean of the rows across above and below, then with the row
// across at it, into dst. Kept out of line, so that its loop has the
// registers to itself.
__attribute__((noinline)) void smooth_down_words_cpp(const uint8_t *below, const uint8_t *up,
                                                     const uint8_t *mid, uint8_t *down,
                                                     uint8_t *dst, int32_t words) {
    uint32_t prev = load_word(below - 4);
    uint32_t at = load_word(below);
    for (int32_t k = 0; k < words; ++k) {
        const uint32_t next = load_word(below + 4 * (k + 1));
        const uint32_t across = across_word(prev, at, next);
        store_word(down + 4 * k, across);
        const uint32_t outer = lanes_mean(load_word(up + 4 * k), across);
        store_word(dst + 4 * k, lanes_mean(outer, load_word(mid + 4 * k)));
        prev = at;
        at = next;
    }
}

namespace {

// Words [k, end) of the row below smoothed across into rows.down, and of the
// smoothed row into dst. The words before k and at end of below exist.
void smooth_down_words(const uint8_t *below, AcrossRows rows, uint8_t *dst, int32_t k,
                       int32_t end) {
    const int32_t at = 4 * k;
    loop::smooth_down_words(below + at, rows.up + at, rows.mid + at, rows.down + at, dst + at,
                            end - k);
}

// The smoothed rows of the measure a word at a time, for rows 3 on, whose
// rows above and below are smoothed across too: work holds three rows
// smoothed across, in slots that take them in turn, and the smoothed row.
// The frame's width is a multiple of 4 and at least 32, so that the words
// before and after the region's exist, and its rows and the work start on
// a word.
struct SmoothedRows {
    const uint8_t *image;
    uint8_t *work;
    int32_t width;
    int32_t first_word, end_word; // the words that hold the region's columns
    int32_t formed;               // the last row smoothed across, or -1
    // The slots of the last rows smoothed across: formed - 2, formed - 1
    // and formed.
    uint8_t *up = nullptr, *mid = nullptr, *down = nullptr;

    // The smoothed row y, from the rows y - 1, y and y + 1 smoothed across.
    const uint8_t *row(int32_t y) {
        if (formed != y) {
            up = work;
            mid = work + width;
            down = work + 2 * width;
            smooth_across_words(image + (y - 1) * width, up, first_word, end_word);
            smooth_across_words(image + y * width, mid, first_word, end_word);
        } else {
            // The rows move up a slot, and the row below takes the one
            // above's.
            uint8_t *const freed = up;
            up = mid;
            mid = down;
            down = freed;
        }
        uint8_t *dst = work + 3 * width;
        smooth_down_words(image + (y + 1) * width, AcrossRows{up, mid, down}, dst, first_word,
                          end_word);
        formed = y + 1;
        return dst;
    }
};

// max(|e| - n, 0) for each difference e of two bytes, for the offsets n
// from 0 on, which keep it within a byte (the measure takes negative ones
// without the table).
struct DeviationExcess {
    uint8_t of[511]; // from e = -255
    DeviationExcess() = default;
    constexpr explicit DeviationExcess(int32_t n) : of() { fill(n); }
    constexpr const DeviationExcess &fill(int32_t n) {
        const int32_t held = n < 0 ? 0 : (n > 255 ? 255 : n);
        for (int32_t e = 0; e <= 255; ++e) {
            of[255 + e] = of[255 - e] = static_cast<uint8_t>(e < held ? 0 : e - held);
        }
        return *this;
    }
};

// The half difference less the threshold, for each difference of two bytes:
// added to the other half difference it gives g - T, whose sign is the
// strength test and which indexes the quotients from T on, so that the row
// loop neither compares nor offsets. Bytes hold it for T up to kMostT.
struct LoweredHalves {
    static constexpr int32_t kMostT = 128;
    int8_t of[511]; // from e = -255
    LoweredHalves() = default;
    constexpr LoweredHalves(const uint8_t *half, int32_t t) : of() { fill(half, t); }
    constexpr const LoweredHalves &fill(const uint8_t *half, int32_t t) {
        for (int32_t e = -255; e <= 255; ++e) {
            of[e + 255] = static_cast<int8_t>(t <= kMostT ? half[e] - t : 0);
        }
        return *this;
    }
};

// The blur test measures with threshold 4 and offset 1: their tables are
// made at build time, the others' as the measure starts.
constexpr int32_t kBlurThreshold = 4;
constexpr int32_t kBlurOffset = 1;
inline constexpr DeviationExcess kBlurExcess{kBlurOffset};
inline constexpr LoweredHalves kBlurLowered{imaging::kHalfDifferences.by_difference(),
                                            kBlurThreshold};

// The tables of a pixel's figures (SharpnessTables): lowered from
// LoweredHalves, deviation from DeviationExcess, scale from lut1024_quotient
// at T - 1, so that g - T indexes it.

// A pixel's scaled difference is the product of its quotient and deviation
// shifted down, held to kMostScaled.
constexpr int32_t kScaleShift = 12;
constexpr uint32_t kMostScaled = 255;
constexpr uint32_t kScaleLimit = (kMostScaled + 1) << kScaleShift;
// A tabled row's sums share a word: a strong pixel adds its product held
// below kScaleLimit and raised by kScaleBias, shifted down, which is its
// scaled difference plus kStrongWeight. The product so raised reaches 2^31
// just at kScaleLimit, so that a saturating add holds it.
constexpr uint32_t kScaleBias = 0x80000000u - kScaleLimit;
constexpr uint32_t kStrongWeight = kScaleBias >> kScaleShift;
// k strong pixels leave the word short of k * 2^kStrongShift by
// k * (kMostScaled + 1) less their scaled sum, between k and
// k * (kMostScaled + 1): less than 2^kStrongShift for rows of up to
// kMostTabledCount pixels, so that the word tells k.
constexpr int32_t kStrongShift = 19;
constexpr int32_t kMostTabledCount = 2047;
static_assert(kStrongWeight == (1u << kStrongShift) - (kMostScaled + 1) &&
                  kMostTabledCount * (kMostScaled + 1) < (1u << kStrongShift),
              "the sums' word tells the strong pixels");

// The sums' word of a tabled row as its two figures.
SharpnessSum unpacked_sums(uint32_t sums) {
    const uint32_t strong = (sums + (1u << kStrongShift) - 1) >> kStrongShift;
    return SharpnessSum{sums - strong * kStrongWeight, static_cast<int32_t>(strong)};
}

#if defined(CAMSIDE_ARM926_LOOPS)
static_assert(sizeof(SharpnessTables) == 16 && offsetof(SharpnessTables, lowered) == 0 &&
                  offsetof(SharpnessTables, half) == 4 &&
                  offsetof(SharpnessTables, deviation) == 8 &&
                  offsetof(SharpnessTables, scale) == 12,
              "the rows load the tables by position");
static_assert(kScaleBias == 0x7FF00000 && kScaleShift == 12, "the rows' constants");
#endif

// The sums' word of sharpness_row pointer by pointer: the pixel and its
// neighbours stride away, and its smoothed value to_smooth bytes on where the
// row is Formed, or else formed at the strong pixels alone from the rows
// above, at and below smoothed across (rows 3 on). The deviation is held to
// 255: every quotient is at least 2^12, so 255 already gives the largest
// value.
template <bool Formed>
uint32_t tabled_row_sums(const uint8_t *row, int32_t count, int32_t stride, const SharpnessTables t,
                         ptrdiff_t to_smooth) {
    // The scaled sum and the strong pixels' weights: one register for both.
    uint32_t sums = 0;
    // c steps on as the right neighbour is read, so that the step costs nothing.
    for (const uint8_t *c = row - 1, *last = row + count - 1; c != last;) {
        const int32_t right = *(++c + 1);
        const int32_t over = t.lowered[c[-1] - right] + t.half[c[-stride] - c[stride]];
        if (over < 0) {
            continue; // g < T
        }
        int32_t smoothed;
        if constexpr (Formed) {
            smoothed = c[to_smooth];
        } else {
            smoothed = (across<false>(c - stride, 0) + 2 * across<false>(c, 0) +
                        across<false>(c + stride, 0)) >>
                       2;
        }
        // Held before the shift, so that the sum takes it shifted.
        const uint32_t product = t.scale[over] * t.deviation[c[0] - smoothed];
        const uint32_t held = product < kScaleLimit ? product : kScaleLimit - 1;
        sums += (held + kScaleBias) >> kScaleShift;
    }
    return sums;
}

} // namespace

// Kept out of line, with the tables as values, so that they stay in
// registers in the loop.
__attribute__((noinline)) uint32_t tabled_row_formed_cpp(const uint8_t *row, int32_t count,
                                                         int32_t stride, const SharpnessTables *t,
                                                         ptrdiff_t to_smooth) {
    return tabled_row_sums<true>(row, count, stride, *t, to_smooth);
}

__attribute__((noinline)) uint32_t tabled_row_cpp(const uint8_t *row, int32_t count, int32_t stride,
                                                  const SharpnessTables *t) {
    return tabled_row_sums<false>(row, count, stride, *t, 0);
}

namespace {

// A row's two figures, from the loop that the row takes.
template <bool Formed>
SharpnessSum tabled_row_sharpness(const uint8_t *row, const uint8_t *smooth, int32_t stride,
                                  int32_t count, const SharpnessTables &t) {
    if constexpr (Formed) {
        return unpacked_sums(loop::tabled_row_formed(row, count, stride, &t, smooth - row));
    } else {
        return unpacked_sums(loop::tabled_row(row, count, stride, &t));
    }
}

// Whether the smoothed rows can be formed a word at a time.
bool word_rows(const GRAYIMAGE *p, const GRAYIMAGE *work) {
    constexpr int32_t kLeastWidth = 32;
    return work != nullptr && p->width % 4 == 0 && p->width >= kLeastWidth &&
           word_aligned(p->data) && word_aligned(work->data) &&
           work->width * work->height >= 4 * p->width;
}

// The region's rows, each measured by row(y, x0, width), and the two figures.
template <typename Row>
void measure_sharpness(int32_t w, int32_t h, int32_t *out, Row row) {
    const QRECT region = sharpness_region(w, h);
    const int32_t x0 = region.left, y0 = region.top, x1 = region.right, y1 = region.bottom;
    if (y0 > y1 || x0 > x1) {
        // No pixel to measure: no verdict can rest on it.
        if (out != nullptr) {
            out[0] = out[1] = -1;
        }
        return;
    }
    int64_t sum = 0;
    int32_t k = 1;
    const int32_t count = 1 + (y1 - y0 + 1) * (x1 - x0 + 1);
    for (int32_t y = y0; y <= y1; ++y) {
        const SharpnessSum r = row(y * w + x0, y, x1 - x0 + 1);
        sum += r.scaled;
        k += r.strong;
    }
    if (out != nullptr) {
        out[0] = static_cast<int32_t>((1000 * static_cast<int64_t>(k)) / count);
        out[1] = static_cast<int32_t>(static_cast<double>(sum) * 1000.0 / (256.0 * k));
    }
}

} // namespace

void BGFG_calc_image_sharpness(const GRAYIMAGE *p, const GRAYIMAGE *q, GRAYIMAGE *m, int32_t *out,
                               int32_t t, int32_t offset) {
    const int32_t n = held_offset(offset);
    const int32_t w = m->width;
    const int32_t threshold = t < 1 ? 1 : t;
    measure_sharpness(w, m->height, out, [&](int32_t at, int32_t, int32_t count) {
        return sharpness_row(p->data + at - w, p->data + at, p->data + at + w, q->data + at,
                             m->data + at, count, threshold, n);
    });
}

void BGFG_calc_smoothing_sharpness(const GRAYIMAGE *p, GRAYIMAGE *work, int32_t *out, int32_t t,
                                   int32_t offset) {
    const int32_t n = held_offset(offset);
    const int32_t w = p->width;
    const int32_t threshold = t < 1 ? 1 : t;
    const QRECT region = sharpness_region(w, p->height);
    SmoothedRows smoothed{
        p->data, work != nullptr ? work->data : nullptr, w, region.left / 4, region.right / 4 + 1,
        -1};
    // A negative offset lets the deviation pass 255, which the table does not
    // hold; a threshold past LoweredHalves::kMostT does not fit its bytes; a
    // longer row than kMostTabledCount does not fit the sums' word.
    const bool tabled = n >= 0 && threshold <= LoweredHalves::kMostT &&
                        region.right - region.left < kMostTabledCount;
    const bool words = tabled && word_rows(p, work);
    const uint8_t *const half = imaging::kHalfDifferences.by_difference();
    DeviationExcess excess_here;
    LoweredHalves lowered_here;
    const DeviationExcess &excess = n == kBlurOffset ? kBlurExcess : excess_here.fill(n);
    const LoweredHalves &lowered =
        threshold == kBlurThreshold ? kBlurLowered : lowered_here.fill(half, threshold);
    const SharpnessTables tables{lowered.of + 255, half, excess.of + 255,
                                 lut1024_quotient + (tabled ? threshold - 1 : 0)};
    int32_t strong_before = 0; // the strong pixels of the row before
    measure_sharpness(w, p->height, out, [&](int32_t at, int32_t y, int32_t count) {
        const uint8_t *row = p->data + at;
        // Forming the whole smoothed row pays where many pixels are strong:
        // the row before tells.
        if (y >= 3 && words && 4 * strong_before >= count) {
            const SharpnessSum sum =
                tabled_row_sharpness<true>(row, smoothed.row(y) + region.left, w, count, tables);
            strong_before = sum.strong;
            return sum;
        }
        if (y >= 3 && tabled) {
            const SharpnessSum sum = tabled_row_sharpness<false>(row, nullptr, w, count, tables);
            strong_before = sum.strong;
            return sum;
        }
        if (y >= 3) {
            return smoothing_sharpness_row<false, false>(row - w, row, row + w, count, threshold,
                                                         n);
        }
        if (y == 2) {
            return smoothing_sharpness_row<true, false>(row - w, row, row + w, count, threshold, n);
        }
        return smoothing_sharpness_row<true, true>(row - w, row, row + w, count, threshold, n);
    });
}

int32_t BGFG_calc_region_fgnum(const GRAYIMAGE *img, const QRECT *rect) {
    int32_t n = 0;
    for_rect(img, rect, [&](uint8_t v) { n += v != 0; });
    return n;
}

int32_t BGFG_calc_region_fgnum_bit(const GRAYIMAGE *img, const QRECT *rect, uint32_t mask) {
    int32_t n = 0;
    for_rect(img, rect, [&](uint8_t v) { n += (v & mask) != 0; });
    return n;
}

void BGFG_calc_region_gradient_likehood(const GRAYIMAGE *img, const QRECT *rect, uint32_t bit_a,
                                        uint32_t bit_b, uint32_t bit_z, int32_t *na, int32_t *sa,
                                        int32_t *nb, int32_t *sb) {
    int32_t a = 0, a_free = 0, b = 0, b_free = 0;
    for_rect(img, rect, [&](uint8_t v) {
        bool unchanged = (v & bit_z) == 0;
        if ((v & bit_a) != 0) {
            ++a;
            a_free += unchanged;
        }
        if ((v & bit_b) != 0) {
            ++b;
            b_free += unchanged;
        }
    });
    *na = a;
    *sa = a_free;
    *nb = b;
    *sb = b_free;
}

void BGFG_GRAYIMAGE_clone_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, uint32_t mask) {
    const int32_t n = pixel_count(dst);
    for (int32_t i = 0; i < n; ++i) {
        dst->data[i] = static_cast<uint8_t>(src->data[i] & mask);
    }
}

void BGFG_GRAYIMAGE_binarys(GRAYIMAGE *img, uint32_t value) {
    const int32_t n = pixel_count(img);
    const uint8_t v = static_cast<uint8_t>(value);
    for (int32_t i = 0; i < n; ++i) {
        if (img->data[i] != 0) {
            img->data[i] = v;
        }
    }
}

int32_t BGFG_GRAYIMAGE_compare(const GRAYIMAGE *a, const GRAYIMAGE *b) {
    const int32_t n = b->width * b->height;
    int32_t differ = 0;
    for (int32_t i = 0; i < n; ++i) {
        differ += a->data[i] != b->data[i];
    }
    return differ;
}

void BGFG_GRAYIMAGE_subtractb(const GRAYIMAGE *a, const GRAYIMAGE *b, GRAYIMAGE *out) {
    const int32_t n = pixel_count(out);
    for (int32_t i = 0; i < n; ++i) {
        out->data[i] = (a->data[i] != 0 && b->data[i] == 0) ? 255 : 0;
    }
}

void BGFG_and_images_onbit0(const GRAYIMAGE *a, GRAYIMAGE *b) {
    const int32_t n = pixel_count(b);
    for (int32_t i = 0; i < n; ++i) {
        b->data[i] = ((a->data[i] & 1) != 0 && b->data[i] != 0) ? 255 : 0;
    }
}

void BGFG_binary_images_onbit0(const GRAYIMAGE *a, GRAYIMAGE *b) {
    const int32_t n = pixel_count(b);
    for (int32_t i = 0; i < n; ++i) {
        b->data[i] = (a->data[i] & 1) != 0 ? 255 : 0;
    }
}

// Eight words a step, all loaded before any is stored, so that the loop's
// count and branch spread over them; the step goes through pointers of its
// own and a count, which stay in registers beside the eight words.
void binarise_steps_cpp(const uint8_t *from, uint8_t *to, int32_t steps) {
    constexpr int32_t kStepWords = 8, kStep = 4 * kStepWords;
    for (; steps > 0; --steps, from += kStep, to += kStep) {
        uint32_t words[kStepWords];
        for (int32_t k = 0; k < kStepWords; ++k) {
            words[k] = load_word(from + 4 * k);
        }
        for (int32_t k = 0; k < kStepWords; ++k) {
            store_word(to + 4 * k, imaging::lanes_set(words[k]));
        }
    }
}

void binarise_mask(const GRAYIMAGE *src, GRAYIMAGE *dst) {
    const int32_t n = dst->width * dst->height;
    // The buffers in locals: a store through dst->data could otherwise be
    // the images' own fields, read again after each store.
    const uint8_t *const from = src->data;
    uint8_t *const to = dst->data;
    int32_t i = 0;
    if (word_aligned(from) && word_aligned(to)) {
        // The steps of 32 bytes through a loop of their own.
        constexpr int32_t kStep = 32;
        if (n >= kStep) {
            loop::binarise_steps(from, to, n / kStep);
        }
        i = n / kStep * kStep;
        for (; i + 4 <= n; i += 4) {
            store_word(to + i, imaging::lanes_set(load_word(from + i)));
        }
    }
    for (; i < n; ++i) {
        to[i] = from[i] != 0 ? 255 : 0;
    }
}

int32_t BGFG_check_binary(const GRAYIMAGE *img) {
    const int32_t n = img->width * img->height;
    for (int32_t i = 0; i < n; ++i) {
        if (img->data[i] != 0 && img->data[i] != 255) {
            return 0;
        }
    }
    return 1;
}

} // namespace bgfg
