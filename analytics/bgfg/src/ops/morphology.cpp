#include "morphology.h"

#include <cstring>
#include <type_traits>

#include "arm926_loops.h"
#include "imaging/words.h"
#include "probe.h"

namespace bgfg {
namespace {

// Rules over the cross: centre, left, right, up, down.
struct SumRule {
    int32_t sum, hit, miss;
    uint8_t operator()(int32_t c, int32_t l, int32_t r, int32_t u, int32_t d) const {
        return static_cast<uint8_t>(c + l + r + u + d == sum ? hit : miss);
    }
};
struct AnyRule {
    uint8_t operator()(int32_t c, int32_t l, int32_t r, int32_t u, int32_t d) const {
        return (c | l | r | u | d) != 0 ? 255 : 0;
    }
};
struct AllRule {
    uint8_t operator()(int32_t c, int32_t l, int32_t r, int32_t u, int32_t d) const {
        return (c != 0 && l != 0 && r != 0 && u != 0 && d != 0) ? 255 : 0;
    }
};
struct MajorityRule {
    uint8_t operator()(int32_t c, int32_t l, int32_t r, int32_t u, int32_t d) const {
        int32_t n = (c != 0) + (l != 0) + (r != 0) + (u != 0) + (d != 0);
        return n >= 3 ? 255 : 0;
    }
};
// LowMasks: neither mask has a byte's top bit, so that a masked lane is
// nonzero exactly when adding 0x7F to it carries into its top bit.
template <bool LowMasks>
struct BitRule {
    uint32_t mask_b, mask_a;
    uint8_t operator()(int32_t c, int32_t l, int32_t r, int32_t u, int32_t d) const {
        uint32_t o = static_cast<uint32_t>(c | l | r | u | d);
        return (o & mask_a) != 0 ? 255 : ((o & mask_b) != 0 ? 254 : 0);
    }
    static uint32_t nonzero(uint32_t masked) {
        if constexpr (LowMasks) {
            return (masked + imaging::kByteLows) & imaging::kByteTops;
        } else {
            return imaging::lanes_nonzero(masked);
        }
    }
    // The rule in each byte lane of the cross's union: 255 where a bit of
    // mask_a is set, else 254 where one of mask_b is (bytes hold no higher
    // bits, so the masks' low bytes decide). With a lane's flags as 0 or 1,
    // that is 254 for either flag plus 1 for a's.
    uint32_t word(uint32_t any) const {
        const uint32_t a = nonzero(any & ((mask_a & 0xFFu) * imaging::kEachByte)) >> 7;
        const uint32_t b = nonzero(any & ((mask_b & 0xFFu) * imaging::kEachByte)) >> 7;
        return (a | b) * 0xFEu + a;
    }
};

inline bool low_masks(uint32_t mask_b, uint32_t mask_a) { return ((mask_b | mask_a) & 0x80u) == 0; }

// The rule four pixels per word across an aligned row of a width that is a
// multiple of 4, but for the row's two border columns. The twin of the edge
// mask's loop takes an instance of its own (Twin), so that the rows' own one
// stays in line where they call it.
template <typename Rule, bool Twin = false>
void rule_words(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out,
                int32_t width, const Rule &rule) {
    imaging::for_row_words(row, width, [=](int32_t k, uint32_t l, uint32_t m, uint32_t r) {
        const uint32_t any =
            imaging::load_word(up + 4 * k) | imaging::load_word(down + 4 * k) | m | l | r;
        imaging::store_word(out + 4 * k, rule.word(any));
    });
}

// The edge mask's rule: bit 0 makes 255, bit 1 254.
constexpr BitRule<true> kEdgeDilation{3, 1};

} // namespace

void edge_dilation_row_cpp(const uint8_t *up, const uint8_t *mid, const uint8_t *down, uint8_t *out,
                           int32_t words) {
    rule_words<BitRule<true>, true>(up, mid, down, out, 4 * words, kEdgeDilation);
}

namespace {

// As rule_words, the edge mask's rule through its own loop.
template <typename Rule>
void word_row(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out,
              int32_t width, const Rule &rule) {
    if constexpr (std::is_same_v<Rule, BitRule<true>>) {
        if (rule.mask_b == kEdgeDilation.mask_b && rule.mask_a == kEdgeDilation.mask_a) {
            loop::edge_dilation_row(up, row, down, out, width / 4);
            return;
        }
    }
    rule_words(up, row, down, out, width, rule);
}

// The rules that also go four pixels per aligned word.
template <typename Rule>
constexpr bool kHasWords = false;
template <bool LowMasks>
constexpr bool kHasWords<BitRule<LowMasks>> = true;

// Border copy: binarised (nonzero to 255) or unchanged.
inline uint8_t border(uint8_t v, bool binarise) { return binarise ? (v != 0 ? 255 : 0) : v; }

void copy_row(const uint8_t *src, uint8_t *dst, int32_t width, bool binarise) {
    if (!binarise) {
        memcpy(dst, src, static_cast<size_t>(width));
        return;
    }
    for (int32_t x = 0; x < width; ++x) {
        dst[x] = border(src[x], true);
    }
}

// One row of a rule: columns 0 and W-1 copied, the rest filtered; with
// words (aligned rows of a width that is a multiple of 4), four pixels at a
// time where the rule allows.
template <typename Rule>
void filter_row(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out,
                int32_t width, bool binarise, const Rule &rule, bool words = false) {
    if constexpr (kHasWords<Rule>) {
        if (words) {
            word_row(up, row, down, out, width, rule);
            out[0] = border(row[0], binarise);
            out[width - 1] = border(row[width - 1], binarise);
            return;
        }
    }
    out[0] = border(row[0], binarise);
    for (int32_t x = 1; x < width - 1; ++x) {
        out[x] = rule(row[x], row[x - 1], row[x + 1], up[x], down[x]);
    }
    out[width - 1] = border(row[width - 1], binarise);
}

template <typename Rule1, typename Rule2>
void two_pass(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp, bool binarise,
              const Rule1 &rule1, const Rule2 &rule2) {
    const int32_t w = dst->width;
    const int32_t h = dst->height;
    const uint8_t *s = src->data;
    uint8_t *t = tmp->data;
    uint8_t *d = dst->data;
    if (w < 3 || h < 3) {
        for (int32_t r = 0; r < h; ++r) {
            copy_row(s + r * w, t + r * w, w, binarise);
            copy_row(s + r * w, d + r * w, w, binarise);
        }
        return;
    }
    copy_row(s, t, w, binarise);
    copy_row(s + w, t + w, w, binarise);
    copy_row(s + (h - 1) * w, t + (h - 1) * w, w, binarise);
    // The word path reads and writes whole rows: it keeps to three separate
    // images.
    const bool words = w % 4 == 0 && imaging::word_aligned(s) && imaging::word_aligned(t) &&
                       imaging::word_aligned(d) && s != t && t != d && s != d;
    for (int32_t r = 2; r <= h - 2; ++r) {
        filter_row(s + (r - 1) * w, s + r * w, s + (r + 1) * w, t + r * w, w, binarise, rule1,
                   words);
        // Pass 2 on row r-1 reads temporary rows r-2..r, all written now; its
        // border columns are the temporary's (already binarised if asked).
        filter_row(t + (r - 2) * w, t + (r - 1) * w, t + r * w, d + (r - 1) * w, w, false, rule2,
                   words);
    }
    copy_row(s, d, w, binarise);
    copy_row(s + (h - 2) * w, d + (h - 2) * w, w, binarise);
    copy_row(s + (h - 1) * w, d + (h - 1) * w, w, binarise);
}

template <typename Rule>
void one_pass(const GRAYIMAGE *src, GRAYIMAGE *dst, bool binarise, const Rule &rule) {
    const int32_t w = dst->width;
    const int32_t h = dst->height;
    const uint8_t *s = src->data;
    uint8_t *d = dst->data;
    if (w < 3 || h < 3) {
        for (int32_t r = 0; r < h; ++r) {
            copy_row(s + r * w, d + r * w, w, binarise);
        }
        return;
    }
    copy_row(s, d, w, binarise);
    for (int32_t r = 1; r <= h - 2; ++r) {
        filter_row(s + (r - 1) * w, s + r * w, s + (r + 1) * w, d + r * w, w, binarise, rule);
    }
    copy_row(s + (h - 1) * w, d + (h - 1) * w, w, binarise);
}

void zero_columns(GRAYIMAGE *img, int32_t first, int32_t count) {
    for (int32_t r = 0; r < img->height; ++r) {
        memset(img->data + r * img->width + first, 0, static_cast<size_t>(count));
    }
}

} // namespace

void morph_de_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp, int32_t s1, int32_t a1,
                    int32_t b1, int32_t s2, int32_t a2, int32_t b2) {
    two_pass(src, dst, tmp, false, SumRule{s1, a1, b1}, SumRule{s2, a2, b2});
}

void BGFG_morph_close_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp) {
    morph_de_image(src, dst, tmp, 0, 0, 255, 1275, 255, 0);
}
void BGFG_morph_open_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp) {
    morph_de_image(src, dst, tmp, 1275, 255, 0, 0, 0, 255);
}
void BGFG_morph_dilate2_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp) {
    morph_de_image(src, dst, tmp, 0, 0, 255, 0, 0, 255);
}
void BGFG_morph_erode2_image255(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp) {
    morph_de_image(src, dst, tmp, 1275, 255, 0, 1275, 255, 0);
}

void BGFG_morph_close_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp) {
    Probe probe("BGFG_morph_close_image");
    two_pass(src, dst, tmp, true, AnyRule{}, AllRule{});
}
void BGFG_morph_open_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp) {
    two_pass(src, dst, tmp, true, AllRule{}, AnyRule{});
}
void BGFG_morph_open_image2(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp) {
    Probe probe("BGFG_morph_open_image2");
    two_pass(src, dst, tmp, true, MajorityRule{}, AnyRule{});
}
void BGFG_morph_dilate2_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp) {
    two_pass(src, dst, tmp, true, AnyRule{}, AnyRule{});
}
void BGFG_morph_erode2_image(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp) {
    two_pass(src, dst, tmp, true, AllRule{}, AllRule{});
}
void BGFG_morph_dilate2_image_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, GRAYIMAGE *tmp,
                                  uint32_t mask_b, uint32_t mask_a) {
    if (low_masks(mask_b, mask_a)) {
        const BitRule<true> rule{mask_b, mask_a};
        two_pass(src, dst, tmp, false, rule, rule);
    } else {
        const BitRule<false> rule{mask_b, mask_a};
        two_pass(src, dst, tmp, false, rule, rule);
    }
}

void BGFG_morph_dilate_image(const GRAYIMAGE *src, GRAYIMAGE *dst) {
    one_pass(src, dst, true, AnyRule{});
}
void BGFG_morph_erode_image(const GRAYIMAGE *src, GRAYIMAGE *dst) {
    one_pass(src, dst, true, AllRule{});
}
void BGFG_morph_dilate_image_bit(const GRAYIMAGE *src, GRAYIMAGE *dst, uint32_t mask_b,
                                 uint32_t mask_a) {
    one_pass(src, dst, false, BitRule<false>{mask_b, mask_a});
}

void GRAYIMAGE_remove_bound_foreground(GRAYIMAGE *img, QPOINT shift) {
    const int32_t w = img->width;
    const int32_t h = img->height;
    int32_t dy = shift.y;
    int32_t dx = shift.x;
    if (dy > 0) {
        int32_t rows = dy < h ? dy : h;
        memset(img->data + (h - rows) * w, 0, rows * w);
    } else if (dy < 0) {
        int32_t rows = -dy + 1 < h ? -dy + 1 : h;
        memset(img->data, 0, rows * w);
    }
    if (dx == 0 || h < 1) {
        return;
    }
    if (dx > 0) {
        int32_t cols = dx < w ? dx : w;
        zero_columns(img, w - cols, cols);
    } else {
        int32_t cols = -dx + 1 < w ? -dx + 1 : w;
        zero_columns(img, 0, cols);
    }
}

} // namespace bgfg
