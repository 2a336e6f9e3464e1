#include <cstring>
#include <initializer_list>

#include "detector/image_ops.h"
#include "imaging/words.h"

namespace hcnt {

namespace {

using imaging::for_row_words;
using imaging::lanes_mean;
using imaging::lanes_set;
using imaging::load_word;
using imaging::store_word;
using imaging::word_aligned;

inline uint8_t binarise(uint8_t v) { return v != 0 ? 255 : 0; }

// 255 when the pixel or one of its four neighbours in rows above/at/below is set.
inline uint8_t cross(const uint8_t *up, const uint8_t *mid, const uint8_t *down, int32_t x) {
    return (up[x] | mid[x - 1] | mid[x] | mid[x + 1] | down[x]) != 0 ? 255 : 0;
}

void binarise_row(const uint8_t *src, uint8_t *dst, int32_t width) {
    for (int32_t x = 0; x < width; ++x) {
        dst[x] = binarise(src[x]);
    }
}

// The cross of columns 1..width-2 four pixels per aligned word; columns 0
// and width-1 get scrap values that the caller overwrites. width is a
// multiple of 4 and the rows are word-aligned. Rows of only 0 and 255 need
// no binarising: their OR is the cross.
// The words are walked by one byte offset, which every row shares, and two
// at a time, so that the neighbouring words pass from one to the next
// without copies.
template <MaskValues kind>
void cross_row_words(const uint8_t *up, const uint8_t *mid, const uint8_t *down, uint8_t *out,
                     int32_t width) {
    auto cross_at = [=](int32_t i, uint32_t before, uint32_t m, uint32_t after) {
        const uint32_t any = load_word(up + i) | load_word(down + i) | m | (m << 8) |
                             (before >> 24) | (m >> 8) | (after << 24);
        store_word(out + i, kind == MaskValues::binary ? any : lanes_set(any));
    };
    const int32_t last = width - 4; // offset of the last word
    uint32_t before = 0;
    uint32_t m = load_word(mid);
    int32_t i = 0;
    for (; i + 4 < last; i += 8) {
        const uint32_t next = load_word(mid + i + 4);
        const uint32_t after = load_word(mid + i + 8);
        cross_at(i, before, m, next);
        cross_at(i + 4, m, next, after);
        before = next;
        m = after;
    }
    if (i < last) {
        const uint32_t next = load_word(mid + i + 4);
        cross_at(i, before, m, next);
        before = m;
        m = next;
        i += 4;
    }
    cross_at(i, before, m, 0);
}

// (a + 2b + c) >> 2 in each byte lane, as the mean of b and the mean of a
// and c: with a + c = 2m + r (r 0 or 1), (2m + r + 2b) >> 2 and
// (m + b) >> 1 agree for either r.
inline uint32_t smooth_lanes(uint32_t a, uint32_t b, uint32_t c) {
    return lanes_mean(lanes_mean(a, c), b);
}

// The first and last bytes of a row, put back after a pass over whole words.
struct RowEnds {
    uint8_t *row;
    int32_t width;
    uint8_t first, last;
    RowEnds(uint8_t *r, int32_t w) : row(r), width(w), first(r[0]), last(r[w - 1]) {}
    ~RowEnds() {
        row[0] = first;
        row[width - 1] = last;
    }
};

// One row of the smoothing: the horizontal pass of the row below into the
// work area, then the vertical pass into the image row. Columns 0 and
// width-1 of both keep their values.
void smooth_row_words(const uint8_t *below, const uint8_t *wa, const uint8_t *wc, uint8_t *wb,
                      uint8_t *out, int32_t width) {
    {
        const RowEnds keep(wb, width);
        for_row_words(below, width, [=](int32_t k, uint32_t left, uint32_t m, uint32_t right) {
            store_word(wb + 4 * k, smooth_lanes(left, m, right));
        });
    }
    const RowEnds keep(out, width);
    for (int32_t k = 0; k < width / 4; ++k) {
        store_word(out + 4 * k, smooth_lanes(load_word(wa + 4 * k), load_word(wc + 4 * k),
                                             load_word(wb + 4 * k)));
    }
}

void smooth_row(const uint8_t *below, const uint8_t *wa, const uint8_t *wc, uint8_t *wb,
                uint8_t *out, int32_t width) {
    for (int32_t x = 1; x <= width - 2; ++x) {
        wb[x] = static_cast<uint8_t>((below[x - 1] + 2 * below[x] + below[x + 1]) >> 2);
    }
    for (int32_t x = 1; x <= width - 2; ++x) {
        out[x] = static_cast<uint8_t>((wa[x] + 2 * wc[x] + wb[x]) >> 2);
    }
}

// Out of line: each pass's loop keeps its constants in registers.
template <MaskValues kind>
__attribute__((noinline)) void cross_row(const uint8_t *up, const uint8_t *mid, const uint8_t *down,
                                         uint8_t *out, int32_t width, bool words) {
    if (words) {
        cross_row_words<kind>(up, mid, down, out, width);
        return;
    }
    for (int32_t x = 1; x <= width - 2; ++x) {
        out[x] = cross(up, mid, down, x);
    }
}

} // namespace

void gauss_smooth_image(int32_t width, int32_t height, uint8_t *image, uint8_t *work) {
    if (width < 3 || height < 3) {
        return;
    }
    const size_t w = static_cast<size_t>(width);
    memcpy(work, image, 2 * w); // rows 0 and 1 stay unfiltered in the work area
    const bool words = width % 4 == 0 && word_aligned(image) && word_aligned(work);
    for (int32_t y = 1; y <= height - 2; ++y) {
        const uint8_t *below = image + (y + 1) * w;
        uint8_t *wb = work + (y + 1) * w;
        const uint8_t *wa = work + (y - 1) * w;
        const uint8_t *wc = work + y * w;
        uint8_t *out = image + y * w;
        if (words) {
            smooth_row_words(below, wa, wc, wb, out, width);
        } else {
            smooth_row(below, wa, wc, wb, out, width);
        }
    }
}

void morph_dilate2_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *work, MaskValues source) {
    const int32_t width = src->width;
    const int32_t height = src->height;
    const size_t w = static_cast<size_t>(width);
    const uint8_t *s = src->data;
    uint8_t *d = dst->data;
    uint8_t *f = work->data; // first-pass image
    const bool same = s == d;
    // First-pass border rows 0, 1 and height-1: the source binarised.
    for (int32_t y : {0, 1, height - 1}) {
        if (y >= 0 && y < height) {
            binarise_row(s + y * w, f + y * w, width);
        }
    }
    if (height >= 4) {
        // First pass on rows 2..height-2, second pass one row behind on rows
        // 1..height-3, so the source rows are read before they are written.
        const bool words = width % 4 == 0 && word_aligned(s) && word_aligned(d) && word_aligned(f);
        for (int32_t y = 2; y <= height - 2; ++y) {
            uint8_t *fr = f + y * w;
            const uint8_t *up = s + (y - 1) * w, *mid = s + y * w, *down = s + (y + 1) * w;
            if (source == MaskValues::binary) {
                cross_row<MaskValues::binary>(up, mid, down, fr, width, words);
            } else {
                cross_row<MaskValues::any>(up, mid, down, fr, width, words);
            }
            fr[0] = binarise(s[y * w]);
            fr[width - 1] = binarise(s[y * w + w - 1]);
            const int32_t y2 = y - 1;
            if (y2 <= height - 3) {
                uint8_t *dr = d + y2 * w;
                const uint8_t *fm = f + y2 * w;
                cross_row<MaskValues::binary>(f + (y2 - 1) * w, fm, f + (y2 + 1) * w, dr, width,
                                              words);
                dr[0] = fm[0];
                dr[width - 1] = fm[width - 1];
            }
        }
    }
    if (!same) {
        for (int32_t y : {0, height - 2, height - 1}) {
            if (y >= 0 && y < height) {
                binarise_row(s + y * w, d + y * w, width);
            }
        }
    }
}

} // namespace hcnt
