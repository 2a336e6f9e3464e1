// The detector's inner loops that run as code written for the ARM926 there
// (the *_arm926.S files). Each loop stands beside its C++ twin, which states
// the rule, takes the same arguments, gives the same results and is built on
// every target; the stages call the one that namespace loop selects: the
// ARM926's where the build defines CAMSIDE_ARM926_LOOPS, the twin elsewhere.
#ifndef BGFG_ARM926_LOOPS_H
#define BGFG_ARM926_LOOPS_H

#include <cstddef>
#include <cstdint>

#include "bgmodel/codebook.h"

namespace bgfg {

// What the loop of quick groups takes, in the order the ARM926's reads: the
// outputs as offsets from the luminance, less the word that the loop has
// moved on by when it writes; the masks that a quick group's stores use,
// where the run stops and the constants of its lanes.
struct QuickLoop {
    uintptr_t fdiff, fg, state;
    uint32_t keep_candidates, keep_marks, moving_marks, zero;
    const BgModelGroup *stop;
    int32_t dt, rate, dev_max; // frame step, learning shift 0..31, most deviation
    uint32_t reach;            // the quick reach, a power of two up to 512
};

// The tables of a sharpness pixel's figures, each indexed by a difference of
// two bytes (-255..255) but scale, which is indexed by g - T (0 on).
struct SharpnessTables {
    const int8_t *lowered;    // the half difference less the threshold T
    const uint8_t *half;      // imaging::kHalfDifferences by difference
    const uint8_t *deviation; // max(|e| - offset, 0)
    const uint32_t *scale;    // lut1024_quotient from T - 1
};

// |v| of each signed byte v, from v = -128, so that the signed bytes as
// loaded index it. A copy for each file that reads it, so that its address
// is formed from the code's own, without a look-up.
struct ByteSizes {
    uint8_t of[256];
    constexpr ByteSizes() : of() {
        for (int32_t v = -128; v < 128; ++v) {
            of[v + 128] = static_cast<uint8_t>(v < 0 ? -v : v);
        }
    }
    // The table indexed by the signed byte itself.
    constexpr const uint8_t *by_byte() const { return of + 128; }
};
constexpr ByteSizes kByteSizes{};

// The images that the gradient-foreground codes read and write, from the
// frame's first pixel; gradients take two bytes a pixel.
struct GradFgFrame {
    const int8_t *grad;
    const int8_t *bg;
    const int8_t *diff;
    uint8_t *codes;
    int32_t stride;
    const uint8_t *size; // kByteSizes by signed byte, one pointer for every look-up
};

// The gradient-foreground thresholds, as the codes compare them.
struct GradFgThresholds {
    int32_t t2;     // T^2
    int32_t n2;     // N^2
    uint32_t q;     // similarity in 1/1024
    int32_t min_l1; // least L1 magnitude difference
    int32_t edw;    // GDFG_EDW_FACTOR, at most 131071 in size in these loops
    int32_t dark;   // GDFG_EDW_DARKGD: nonzero, the lenient level
};

// The twins.

// The quick groups from g (lum at its first pixel) up to loop->stop; returns
// the first that is not quick, or the stop. A group is quick when its four
// main codewords are valid and its distances, or-ed, stay below the reach;
// it then matches throughout with no frame difference. A group that is not
// quick is left as it was. The outputs are on words.
BgModelGroup *quick_groups_cpp(BgModelGroup *g, const uint8_t *lum, const QuickLoop *loop);
// The sum of the bytes of blocks blocks of eight words from p, on a word; 1
// to 32 blocks.
uint32_t block_bytes_sum_cpp(const uint8_t *p, int32_t blocks);
// The sums' word of a sharpness row of count pixels (at most 2047) from row,
// its neighbours stride away: the strong pixels' scaled differences, each
// held to 255 and raised by the strong pixel's weight. The formed row reads
// each pixel's smoothed value to_smooth bytes on; the other forms it from
// the rows above, at and below smoothed across.
uint32_t tabled_row_formed_cpp(const uint8_t *row, int32_t count, int32_t stride,
                               const SharpnessTables *t, ptrdiff_t to_smooth);
uint32_t tabled_row_cpp(const uint8_t *row, int32_t count, int32_t stride,
                        const SharpnessTables *t);
// words words (at least 1) of the row below smoothed across into down, and
// of the smoothed row into dst: the mean of up and down, then with mid. All
// six on a word; the words before and after those of below exist.
void smooth_down_words_cpp(const uint8_t *below, const uint8_t *up, const uint8_t *mid,
                           uint8_t *down, uint8_t *dst, int32_t words);
// The gradient-foreground codes of pixels [i, end) of a row that has rows
// above and below, off the frame's side columns.
void code_inside_cpp(const GradFgFrame *f, const GradFgThresholds *t, int32_t i, int32_t end);
// steps runs of 32 bytes (at least 1) from from into to, both on a word:
// 255 where a byte is nonzero, 0 where it is zero.
void binarise_steps_cpp(const uint8_t *from, uint8_t *to, int32_t steps);
// words words (at least 1) of the edge mask's dilation, rows on a word: a
// lane is 255 where a byte of its cross has bit 0, else 254 where one has
// bit 1, else 0; the bytes beyond the row's ends count as 0.
void edge_dilation_row_cpp(const uint8_t *up, const uint8_t *mid, const uint8_t *down, uint8_t *out,
                           int32_t words);
// The first column from x to right whose byte is unlabelled (255), or
// right + 1 when there is none; x itself when x > right.
int32_t next_unlabelled_cpp(const uint8_t *row, int32_t x, int32_t right);
// Zeroes blocks blocks (at least 1) of 192 bytes from p, on a word.
void zero_blocks_cpp(uint32_t *p, size_t blocks);
// Copies blocks blocks (at least 1) of 176 bytes from from to to, both on a
// word.
void copy_blocks_cpp(uint32_t *to, const uint32_t *from, size_t blocks);

// The loops, each of its twin's type. Hidden, so that a library that calls a
// loop it does not hold fails to link.
#pragma GCC visibility push(hidden)
extern "C" {
decltype(quick_groups_cpp) bgfg_quick_groups_arm926;
decltype(block_bytes_sum_cpp) bgfg_block_bytes_sum_arm926;
decltype(tabled_row_formed_cpp) bgfg_tabled_row_formed_arm926;
decltype(tabled_row_cpp) bgfg_tabled_row_arm926;
decltype(smooth_down_words_cpp) bgfg_smooth_down_words_arm926;
decltype(code_inside_cpp) bgfg_code_inside_arm926;
decltype(binarise_steps_cpp) bgfg_binarise_steps_arm926;
decltype(edge_dilation_row_cpp) bgfg_edge_dilation_row_arm926;
decltype(next_unlabelled_cpp) bgfg_next_unlabelled_arm926;
decltype(zero_blocks_cpp) bgfg_zero_blocks_arm926;
decltype(copy_blocks_cpp) bgfg_copy_blocks_arm926;
}
#pragma GCC visibility pop

// The loops the stages call.
namespace loop {
#if defined(CAMSIDE_ARM926_LOOPS)
#define BGFG_LOOP(name) bgfg_##name##_arm926
#else
#define BGFG_LOOP(name) name##_cpp
#endif
inline constexpr auto quick_groups = BGFG_LOOP(quick_groups);
inline constexpr auto block_bytes_sum = BGFG_LOOP(block_bytes_sum);
inline constexpr auto tabled_row_formed = BGFG_LOOP(tabled_row_formed);
inline constexpr auto tabled_row = BGFG_LOOP(tabled_row);
inline constexpr auto smooth_down_words = BGFG_LOOP(smooth_down_words);
inline constexpr auto code_inside = BGFG_LOOP(code_inside);
inline constexpr auto binarise_steps = BGFG_LOOP(binarise_steps);
inline constexpr auto edge_dilation_row = BGFG_LOOP(edge_dilation_row);
inline constexpr auto next_unlabelled = BGFG_LOOP(next_unlabelled);
inline constexpr auto zero_blocks = BGFG_LOOP(zero_blocks);
inline constexpr auto copy_blocks = BGFG_LOOP(copy_blocks);
#undef BGFG_LOOP
} // namespace loop

} // namespace bgfg

#endif
