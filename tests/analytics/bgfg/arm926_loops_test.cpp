// Every loop written for the ARM926 against its C++ twin, on the same random
// inputs of odd sizes and alignments: both run on copies of one arena, which
// must come out byte for byte the same, with the same result, and each loop
// must keep r4-r11 and sp as the procedure-call standard says.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "arm926/checked_call.h"
#include "arm926_loops.h"
#include "bgmodel/bgm_data.h"
#include "imaging/gradient.h"
#include "imaging/gradient_words.h"

namespace bgfg {
namespace {

// Runs hand-written loops and their C++ twins side by side on random input and stops at the first
// trial where they part. Apart from the test of the register check itself, a trial draws sizes and
// offsets from the fixture's generator, places any special input in both copies of an Arenas,
// calls the loop through kept_call on one copy and calls the twin directly on the other. It then
// compares return values, the whole arenas, or both. Where arenas are compared, the test uses
// ASSERT rather than EXPECT, because later trials build on the two copies being equal. Offsets are
// not bounds-checked, so the ranges drawn in each test are what keep its buffers apart and inside
// the arena.
constexpr int kTrials = 200;

// Two copies of one arena of random bytes: the loop writes one (at), the
// twin the other (twin_at), at the same offsets. After a trial that passes
// they are the same again, so that the next trial takes them as they are.
class Arenas {
public:
    // Every offset plus length that a test forms must stay below this. It is a multiple of 4,
    // since the storage is counted in 32-bit words.
    static constexpr size_t kBytes = 96 * 1024;

    // One 32-bit draw fills one word, and the twin is then a plain copy. Filling the twin with
    // draws of its own would make the copies differ before any loop has run.
    explicit Arenas(std::mt19937 &random) : loop_(kBytes / 4), twin_(kBytes / 4) {
        for (uint32_t &w : loop_) w = static_cast<uint32_t>(random());
        twin_ = loop_;
    }
    // The base is on eight bytes (the vector's allocation).
    uint8_t *at(size_t offset) { return reinterpret_cast<uint8_t *>(loop_.data()) + offset; }
    // The same offset has to be used here as for at(), otherwise the two sides work on different
    // input.
    uint8_t *twin_at(size_t offset) { return reinterpret_cast<uint8_t *>(twin_.data()) + offset; }
    // The first byte where the two differ, or -1.
    long first_difference() const {
        // The whole arena is compared and not just the expected output, so a stray write before or
        // after a buffer shows up too, as does a change to an input.
        const auto *a = reinterpret_cast<const uint8_t *>(loop_.data());
        const auto *b = reinterpret_cast<const uint8_t *>(twin_.data());
        for (size_t i = 0; i < kBytes; ++i) {
            if (a[i] != b[i]) return static_cast<long>(i);
        }
        return -1;
    }
    // Bytes [offset, offset + n) of both copies, set alike by fill(byte index).
    template <class Fill>
    void fill(size_t offset, size_t n, Fill byte) {
        // The byte source is called once per index and its value stored in both copies. Many
        // callers pass a lambda that draws at random, so calling it once for each copy would give
        // them different bytes.
        for (size_t i = 0; i < n; ++i) at(offset)[i] = twin_at(offset)[i] = byte(i);
    }

private:
    // Words rather than bytes, so that an offset divisible by 4 is also an address divisible by 4.
    std::vector<uint32_t> loop_, twin_;
};

// Draws from [lo, hi].
int32_t draw(std::mt19937 &random, int32_t lo, int32_t hi) {
    // lo must not exceed hi, as the distribution requires; callers choose their ranges to keep
    // this. The standard leaves the mapping from generator to value open, so the same seed can
    // give other numbers with another standard library.
    return std::uniform_int_distribution<int32_t>(lo, hi)(random);
}
// A byte that is 0 with probability zero_in_100 %, else random.
uint8_t sparse_byte(std::mt19937 &random, int32_t zero_in_100) {
    // The random byte can itself be 0, so zeros come slightly more often than asked: for 70, about
    // 70 + 30/256, or 70.1 %.
    return draw(random, 0, 99) < zero_in_100 ? 0 : static_cast<uint8_t>(random());
}

// Runs fn under the register check and expects nothing broken.
template <class R, class... P, class... A>
R kept_call(const char *name, R (*fn)(P...), A... args) {
    // Starting with all bits set means that a check which stored nothing would fail the
    // expectation instead of passing it. P and A are separate packs so that arguments may convert,
    // such as uint8_t * to a pointer to const.
    uint32_t broken = ~0u;
    // A void result cannot be held in a variable, so the two cases need separate branches.
    if constexpr (std::is_void_v<R>) {
        arm926::checked_call(fn, &broken, args...);
        EXPECT_EQ(broken, 0u) << name << " broke r4-r11 (bits 0-7) or sp (bit 8)";
    } else {
        // The result is kept and returned even when a register was broken, so the caller's
        // comparison with the twin still runs. EXPECT is needed here, because gtest's ASSERT
        // macros return without a value and do not compile in a function that returns one.
        const R r = arm926::checked_call(fn, &broken, args...);
        EXPECT_EQ(broken, 0u) << name << " broke r4-r11 (bits 0-7) or sp (bit 8)";
        return r;
    }
}

// gtest builds a new fixture object for each test, so each one starts the generator from the same
// seed and its inputs do not depend on which other tests ran before it.
class Arm926Loops : public ::testing::Test {
protected:
    // The seed is fixed so that a failing trial comes up again on the next run. Adding, removing
    // or reordering a draw changes all the later input of that test.
    std::mt19937 random{20261229};

    // A word offset in [lo, hi) and one of any alignment.
    size_t word_offset(size_t lo, size_t hi) {
        // Draws a word index and multiplies it by 4, so lo and hi should be multiples of 4 with hi
        // above lo. For (4, 8) the index is drawn from [1, 1] and the offset is 4 each time.
        return 4 * static_cast<size_t>(draw(random, static_cast<int32_t>(lo / 4),
                                            static_cast<int32_t>(hi / 4 - 1)));
    }
    // hi is left out of the range: (1, 8) gives 1 to 7, which covers each misalignment within
    // eight bytes but not the aligned case.
    size_t any_offset(size_t lo, size_t hi) {
        return static_cast<size_t>(
            draw(random, static_cast<int32_t>(lo), static_cast<int32_t>(hi - 1)));
    }
};

// The check itself: each register and sp broken on purpose is reported, and
// a call that keeps them is not.
TEST_F(Arm926Loops, TheCheckSeesEachBrokenRegister) {
    // The masks are nothing broken, each of the eight register bits alone, sp alone, and then bits
    // 0 and 7 together with sp, which shows that several faults are reported at once and not just
    // the first.
    for (uint32_t breaks : {0u, 0x01u, 0x02u, 0x04u, 0x08u, 0x10u, 0x20u, 0x40u, 0x80u,
                            arm926::kBrokenSp, 0x81u | arm926::kBrokenSp}) {
        uint32_t broken = ~0u;
        // Called directly and not through kept_call, which would count the broken registers as a
        // failure.
        arm926::checked_call(arm926_breaking_probe, &broken, breaks);
        EXPECT_EQ(broken, breaks);
    }
}

TEST_F(Arm926Loops, QuickGroupsFollowTheirTwin) {
    constexpr size_t kGroupsAt = 0, kLumAt = 48 * 1024;
    Arenas arenas(random);
    // Groups taken over all trials. Two versions that both stopped at the first group would agree
    // and show little, so the test ends by requiring more than 400 groups in 200 trials, over two
    // a trial.
    int32_t quick_taken = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const int32_t groups = draw(random, 1, 40);
        // Groups on eight bytes and off them take different stores.
        const size_t g_at =
            kGroupsAt + 8 * static_cast<size_t>(draw(random, 0, 8)) + 4 * (trial % 2);
        const size_t lum_at = word_offset(kLumAt, kLumAt + 1024);
        // The ranges keep the buffers apart at the largest size: 40 groups have 160 luminance
        // bytes, which start below kLumAt + 1024 and so end before the first output range at
        // kLumAt + 2048.
        const size_t out_at[3] = {word_offset(kLumAt + 2048, kLumAt + 4096),
                                  word_offset(kLumAt + 6144, kLumAt + 8192),
                                  word_offset(kLumAt + 10240, kLumAt + 12288)};
        // The reach is a power of two from 1 to 512, and within is one less. For a reach of 64,
        // within is 63, so the codeword is put at most 31 sixteenths of a grey level from the
        // luminance and the last value at most 1 grey level from it.
        const int32_t reach_log = draw(random, 0, 9);
        const int32_t reach = 1 << reach_log;
        const int32_t within = reach > 1 ? reach - 1 : 0;
        // Fields that are not set below keep these random bytes, so the loop also meets arbitrary
        // values in the rest of the group.
        arenas.fill(g_at, groups * sizeof(BgModelGroup), [&](size_t) { return uint8_t(random()); });
        for (int32_t n = 0; n < groups; ++n) {
            BgModelGroup g;
            // The group is changed in a local copy and written back through fill, which keeps both
            // arenas alike.
            memcpy(&g, arenas.at(g_at + n * sizeof g), sizeof g);
            // Most groups quick: valid main codewords and last values within
            // the reach of the luminance; the others stray in one lane.
            const bool quick = draw(random, 0, 9) < 8;
            const int32_t stray = draw(random, 0, 3);
            for (int32_t j = 0; j < kGroupLanes; ++j) {
                const int32_t p = draw(random, 0, 255);
                arenas.fill(lum_at + 4 * n + j, 1, [&](size_t) { return uint8_t(p); });
                const int32_t d16 = draw(random, -within / 2, within / 2);
                int32_t value16 = p * 16 + d16;
                // Held to 12 bits so that the shift by 4 below fits the 16-bit word. Luminance 255
                // with +255 gives 4335, which shifted and cut to 16 bits would turn into a dark
                // 3824. Clamping only moves the value towards the luminance, so a quick group
                // stays quick.
                value16 = value16 < 0 ? 0 : (value16 > 4095 ? 4095 : value16);
                int32_t last = p + draw(random, -within / 32, within / 32);
                last = last < 0 ? 0 : (last > 255 ? 255 : last);
                // The value goes in bits 4 to 15, and 0xE keeps the random flags in bits 1 to 3.
                // For p = 100 and d16 = -5 the value is 1595, which gives 0x63B0 before the flags.
                g.main[j] = static_cast<uint16_t>((value16 << 4) | (g.main[j] & 0xE) | kWordValid);
                g.last[j] = static_cast<uint8_t>(last);
                if (!quick && j == stray) {
                    // A stray lane fails in one of two ways: its valid flag is cleared, or its
                    // last value goes to the far end of the range, at least 128 grey levels from p
                    // where a quick lane is at most 15 away.
                    if (draw(random, 0, 1) == 0) {
                        g.main[j] = static_cast<uint16_t>(g.main[j] & ~kWordValid);
                    } else {
                        g.last[j] = static_cast<uint8_t>(p < 128 ? 255 : 0);
                    }
                }
            }
            arenas.fill(g_at + n * sizeof g, sizeof g,
                        [&](size_t i) { return reinterpret_cast<const uint8_t *>(&g)[i]; });
        }
        const int32_t dt = draw(random, 1, 6), rate = draw(random, 0, 31);
        const int32_t dev_max = draw(random, 0, 32767);
        // Builds the loop's record for one arena. The offsets come out the same for both, since
        // the base cancels out, but the end pointer is an address and must lie in the arena that
        // the call works on.
        auto loop_of = [&](uint8_t *base) {
            const uint8_t *lum = base + lum_at;
            // The distance from the luminance to an output, less 4: a luminance pointer that has
            // moved on by one four-pixel word, plus this offset, points at the output for the word
            // before it. An output 2048 bytes further on gets 2044.
            auto offset = [&](size_t at) {
                return reinterpret_cast<uintptr_t>(base + at) - reinterpret_cast<uintptr_t>(lum) -
                       4u;
            };
            const auto *first = reinterpret_cast<const BgModelGroup *>(base + g_at);
            // Filled by position, so the values must stay in the order of QuickLoop's fields.
            return QuickLoop{offset(out_at[0]),
                             offset(out_at[1]),
                             offset(out_at[2]),
                             ~(uint32_t{kWordMatchedLastFrame} * imaging::kEachHalf),
                             kStateKeepOnMatch * imaging::kEachByte,
                             kStateMovingMark * imaging::kEachByte,
                             0,
                             first + groups,
                             dt,
                             rate,
                             dev_max,
                             static_cast<uint32_t>(reach)};
        };
        const QuickLoop loop = loop_of(arenas.at(0)), twin = loop_of(arenas.twin_at(0));
        auto *g = reinterpret_cast<BgModelGroup *>(arenas.at(g_at));
        auto *g_twin = reinterpret_cast<BgModelGroup *>(arenas.twin_at(g_at));
        const BgModelGroup *end =
            kept_call("quick groups", bgfg_quick_groups_arm926, g, arenas.at(lum_at), &loop);
        const BgModelGroup *end_twin = quick_groups_cpp(g_twin, arenas.twin_at(lum_at), &twin);
        // The pointers lie in different arenas, so what can be compared is how many groups each
        // version passed before it stopped.
        ASSERT_EQ(end - g, end_twin - g_twin) << "trial " << trial;
        ASSERT_EQ(arenas.first_difference(), -1) << "trial " << trial;
        quick_taken += static_cast<int32_t>(end - g);
    }
    // Runs of quick groups were taken, not only refused.
    EXPECT_GT(quick_taken, 2 * kTrials);
}

TEST_F(Arm926Loops, BlockBytesSumFollowsItsTwin) {
    Arenas arenas(random);
    for (int trial = 0; trial < kTrials; ++trial) {
        // The first trial is the largest sum: 32 blocks of 32 bytes, all 255, make 1024 x 255 =
        // 261120, far more than 16 bits hold. A partial sum kept in too narrow a field would show
        // here, where random bytes might not reach its limit.
        const int32_t blocks = trial == 0 ? 32 : draw(random, 1, 32);
        const size_t at = word_offset(0, 4096);
        if (trial == 0) arenas.fill(at, 32 * 32, [](size_t) { return uint8_t{255}; });
        EXPECT_EQ(kept_call("block sum", bgfg_block_bytes_sum_arm926, arenas.at(at), blocks),
                  block_bytes_sum_cpp(arenas.twin_at(at), blocks))
            << "blocks " << blocks;
    }
}

// The rows of a sharpness measure: a row of count pixels with the rows
// above and below, tables as the measure forms them for a threshold and an
// offset drawn at random, and quotients of the sizes the measure's take.
TEST_F(Arm926Loops, SharpnessRowsFollowTheirTwins) {
    const uint8_t *half = imaging::kHalfDifferences.by_difference();
    // One entry for each difference from -255 to 255. Entry e is stored at e + 255, and the tables
    // are handed over as data() + 255 so that a signed difference can index them directly.
    std::vector<int8_t> lowered(511);
    std::vector<uint8_t> deviation(511);
    std::vector<uint32_t> scale(384);
    Arenas arenas(random);
    int32_t rows_with_strong_pixels = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const int32_t t = draw(random, 1, 128), offset = draw(random, 0, 40);
        for (int32_t e = -255; e <= 255; ++e) {
            // The threshold stops at 128 because a half of 0 then gives -128, the lowest value an
            // int8_t holds.
            lowered[e + 255] = static_cast<int8_t>(half[e] - t);
            // The size of the difference beyond the offset, but not below 0: with an offset of 40,
            // a difference of -100 gives 60 and one of 30 gives 0.
            const int32_t excess = (e < 0 ? -e : e) - offset;
            deviation[e + 255] = static_cast<uint8_t>(excess < 0 ? 0 : excess);
        }
        for (uint32_t &s : scale) s = static_cast<uint32_t>(draw(random, 1 << 12, (1 << 22) - 1));
        const SharpnessTables tables{lowered.data() + 255, half, deviation.data() + 255,
                                     scale.data()};
        const int32_t stride = draw(random, 40, 2100);
        // The row starts up to 7 bytes past the second stride, and the limit of stride - 4 keeps
        // it and the rows one stride above and below inside the six strides filled for the trial.
        const int32_t count = draw(random, 1, stride - 4 < 2047 ? stride - 4 : 2047);
        const size_t row_at = static_cast<size_t>(2 * stride) + any_offset(1, 8);
        // The smoothed row starts at 16800 or later, past the 12600 bytes that six of the widest
        // strides take, so it does not overlap the pixels.
        const size_t smooth_at = any_offset(8 * 2100, 9 * 2100);
        // Flat stretches and noise, so that strong and weak pixels alternate.
        const uint8_t level = static_cast<uint8_t>(random());
        arenas.fill(0, 6 * static_cast<size_t>(stride),
                    [&](size_t) { return draw(random, 0, 2) == 0 ? level : uint8_t(random()); });
        const uint32_t sums = kept_call("tabled row", bgfg_tabled_row_arm926, arenas.at(row_at),
                                        count, stride, &tables);
        EXPECT_EQ(sums, tabled_row_cpp(arenas.twin_at(row_at), count, stride, &tables))
            << "count " << count;
        // A row whose sums are 0 says little about the strong-pixel path, so more than half of the
        // trials must give something else.
        rows_with_strong_pixels += sums != 0 ? 1 : 0;
        // Passed as a distance from the row and not as an address, so the same number serves both
        // arenas.
        const auto to_smooth = static_cast<ptrdiff_t>(smooth_at) - static_cast<ptrdiff_t>(row_at);
        EXPECT_EQ(kept_call("formed row", bgfg_tabled_row_formed_arm926, arenas.at(row_at), count,
                            stride, &tables, to_smooth),
                  tabled_row_formed_cpp(arenas.twin_at(row_at), count, stride, &tables, to_smooth))
            << "count " << count;
    }
    EXPECT_GT(rows_with_strong_pixels, kTrials / 2);
}

TEST_F(Arm926Loops, SmoothedRowsFollowTheirTwin) {
    Arenas arenas(random);
    for (int trial = 0; trial < kTrials; ++trial) {
        const int32_t words = draw(random, 1, 120);
        // Rows of at most 120 words (480 bytes) start within the first 512 bytes of slots 1024
        // bytes apart, so no two overlap. The first slot begins at 4, which leaves one word of the
        // arena before any row.
        const size_t span = 4 * 128;
        size_t at[5];
        for (size_t k = 0; k < 5; ++k)
            at[k] = word_offset(4 + k * 2 * span, 4 + k * 2 * span + span);
        kept_call("smoothed rows", bgfg_smooth_down_words_arm926, arenas.at(at[0]),
                  arenas.at(at[1]), arenas.at(at[2]), arenas.at(at[3]), arenas.at(at[4]), words);
        smooth_down_words_cpp(arenas.twin_at(at[0]), arenas.twin_at(at[1]), arenas.twin_at(at[2]),
                              arenas.twin_at(at[3]), arenas.twin_at(at[4]), words);
        ASSERT_EQ(arenas.first_difference(), -1) << "words " << words;
    }
}

// The gradient-foreground codes off the border, on gradients weak and
// strong and differences mostly 0, with thresholds over their ranges.
TEST_F(Arm926Loops, GradFgCodesFollowTheirTwin) {
    Arenas arenas(random);
    for (int trial = 0; trial < kTrials; ++trial) {
        const int32_t w = draw(random, 3, 200), h = 3;
        const size_t n = static_cast<size_t>(w * h);
        // Each plane starts 0 to 7 bytes after the end of the one before, so alignments vary
        // independently while the planes stay apart. Gradients take two bytes a pixel, differences
        // and codes one.
        const size_t grad_at = any_offset(0, 64), bg_at = grad_at + 2 * n + any_offset(0, 8);
        const size_t diff_at = bg_at + 2 * n + any_offset(0, 8);
        const size_t codes_at = diff_at + n + any_offset(0, 8);
        const int32_t weak = draw(random, 1, 64);
        auto gradient = [&](size_t) {
            const int32_t v = draw(random, -weak, weak);
            // Three bytes in four lie within the weak range. A negative value is stored as its
            // byte and read back as int8_t, so -5 is written as 251 and read as -5.
            return draw(random, 0, 3) == 0 ? uint8_t(random()) : static_cast<uint8_t>(v);
        };
        arenas.fill(grad_at, 2 * n, gradient);
        arenas.fill(bg_at, 2 * n, gradient);
        arenas.fill(diff_at, n, [&](size_t) { return sparse_byte(random, 70); });
        const int32_t t = draw(random, 0, 64), noise = draw(random, 0, 64);
        // The first two thresholds are squares, so a t of 64 is passed as 4096. The values are
        // given by position and must follow the order of the fields.
        const GradFgThresholds thresholds{t * t,
                                          noise * noise,
                                          static_cast<uint32_t>(draw(random, 0, 1024)),
                                          draw(random, 0, 64),
                                          draw(random, -131071, 131071),
                                          draw(random, 0, 3) == 0 ? draw(random, -9, 9) : 0};
        auto frame = [&](uint8_t *base) {
            return GradFgFrame{reinterpret_cast<const int8_t *>(base + grad_at),
                               reinterpret_cast<const int8_t *>(base + bg_at),
                               reinterpret_cast<const int8_t *>(base + diff_at),
                               base + codes_at,
                               w,
                               kByteSizes.by_byte()};
        };
        const GradFgFrame f = frame(arenas.at(0)), f_twin = frame(arenas.twin_at(0));
        // The range lies in the middle one of three rows and starts off its first and last pixel,
        // so the start has neighbours on all sides. It may begin where it ends: for w = 3, i is 4
        // and end is 4 or 5. Widths below 3 would leave the first draw without a valid range.
        const int32_t i = w + draw(random, 1, w - 2), end = w + draw(random, i - w, w - 1);
        kept_call("gradient-foreground codes", bgfg_code_inside_arm926, &f, &thresholds, i, end);
        code_inside_cpp(&f_twin, &thresholds, i, end);
        ASSERT_EQ(arenas.first_difference(), -1) << "w " << w << " pixels " << i << ".." << end;
    }
}

TEST_F(Arm926Loops, BinarisedStepsFollowTheirTwin) {
    Arenas arenas(random);
    for (int trial = 0; trial < kTrials; ++trial) {
        const int32_t steps = draw(random, 1, 40);
        const size_t from = word_offset(0, 4096), to = word_offset(8192, 12288);
        // Whole steps of zeros, as a mask's background, between others.
        arenas.fill(from, 32 * static_cast<size_t>(steps), [&](size_t i) {
            // Steps 0, 3, 6 and so on are all zeros, so a single-step trial is entirely
            // background. In the others about half the bytes are 0, which mixes zeros and set
            // bytes within a word.
            return (i / 32) % 3 == 0 ? uint8_t{0} : sparse_byte(random, 50);
        });
        kept_call("binarised steps", bgfg_binarise_steps_arm926, arenas.at(from), arenas.at(to),
                  steps);
        binarise_steps_cpp(arenas.twin_at(from), arenas.twin_at(to), steps);
        ASSERT_EQ(arenas.first_difference(), -1) << "steps " << steps;
    }
}

TEST_F(Arm926Loops, EdgeDilationRowsFollowTheirTwin) {
    // The draw below takes an index from 0 to 10, so it must change with the number of entries
    // here.
    constexpr uint8_t kEdgeBytes[] = {0, 0, 0, 0, 1, 2, 3, 254, 255, 0x80, 0x81};
    Arenas arenas(random);
    for (int trial = 0; trial < kTrials; ++trial) {
        const int32_t words = draw(random, 1, 100);
        size_t at[4];
        for (size_t k = 0; k < 4; ++k) at[k] = word_offset(k * 1024, k * 1024 + 512);
        for (size_t k = 0; k < 3; ++k) {
            arenas.fill(at[k], 4 * static_cast<size_t>(words), [&](size_t) {
                // One byte in six comes from the table, and 4 of its 11 entries are 0, so about
                // one byte in ten is set. The fourth row is not filled and keeps what it held,
                // alike in both copies.
                return draw(random, 0, 5) == 0 ? kEdgeBytes[draw(random, 0, 10)] : uint8_t{0};
            });
        }
        kept_call("edge dilation", bgfg_edge_dilation_row_arm926, arenas.at(at[0]),
                  arenas.at(at[1]), arenas.at(at[2]), arenas.at(at[3]), words);
        edge_dilation_row_cpp(arenas.twin_at(at[0]), arenas.twin_at(at[1]), arenas.twin_at(at[2]),
                              arenas.twin_at(at[3]), words);
        ASSERT_EQ(arenas.first_difference(), -1) << "words " << words;
    }
}

// Rows of background, labels and unlabelled pixels, from any byte, with
// spans empty, short and long.
TEST_F(Arm926Loops, UnlabelledScanFollowsItsTwin) {
    Arenas arenas(random);
    for (int trial = 0; trial < 4 * kTrials; ++trial) {
        const size_t row_at = any_offset(0, 8);
        const int32_t length = draw(random, 1, 300);
        // Bytes before run_at are all background. When it equals the length the whole row is 0,
        // which covers a scan with nothing to find.
        const int32_t run_at = draw(random, 0, length);
        arenas.fill(row_at, static_cast<size_t>(length), [&](size_t i) {
            const int32_t kind = draw(random, 0, 99);
            if (static_cast<int32_t>(i) < run_at || kind < 90) return uint8_t{0};
            return kind < 95 ? uint8_t{255} : static_cast<uint8_t>(draw(random, 1, 254));
        });
        // right can fall one or two short of x, which gives the empty spans; for x = 0 it can be
        // -2. At most it is the row's last pixel.
        const int32_t x = draw(random, 0, length - 1), right = draw(random, x - 2, length - 1);
        EXPECT_EQ(
            kept_call("unlabelled scan", bgfg_next_unlabelled_arm926, arenas.at(row_at), x, right),
            next_unlabelled_cpp(arenas.twin_at(row_at), x, right))
            << "from " << x << " to " << right;
    }
}

TEST_F(Arm926Loops, ZeroedAndCopiedBlocksFollowTheirTwins) {
    Arenas arenas(random);
    for (int trial = 0; trial < kTrials; ++trial) {
        // The source of the copy has a range of its own that neither call is given as a
        // destination, so it still holds random words in late trials.
        const auto blocks = static_cast<size_t>(draw(random, 1, 9));
        const size_t p = word_offset(0, 4096), to = word_offset(8192, 12288);
        const size_t from = word_offset(16384, 20480);
        kept_call("zeroed blocks", bgfg_zero_blocks_arm926,
                  reinterpret_cast<uint32_t *>(arenas.at(p)), blocks);
        zero_blocks_cpp(reinterpret_cast<uint32_t *>(arenas.twin_at(p)), blocks);
        kept_call("copied blocks", bgfg_copy_blocks_arm926,
                  reinterpret_cast<uint32_t *>(arenas.at(to)),
                  reinterpret_cast<const uint32_t *>(arenas.at(from)), blocks);
        copy_blocks_cpp(reinterpret_cast<uint32_t *>(arenas.twin_at(to)),
                        reinterpret_cast<const uint32_t *>(arenas.twin_at(from)), blocks);
        ASSERT_EQ(arenas.first_difference(), -1) << "blocks " << blocks;
    }
}

TEST_F(Arm926Loops, GradientWordsFollowTheirTwin) {
    Arenas arenas(random);
    for (int trial = 0; trial < kTrials; ++trial) {
        const int32_t stride = 4 * draw(random, 2, 160);
        // At most a word less than the stride, and the row starts one word in. For a stride of 640
        // there are up to 159 steps, so the row ends at 640 + 4 + 636 = 1280, exactly where the
        // next row begins.
        const int32_t steps = draw(random, 1, stride / 4 - 1);
        const size_t row_at = static_cast<size_t>(stride) + word_offset(4, 8);
        const size_t out_at = word_offset(4 * 640 * 3, 4 * 640 * 4);
        // The end is an address in the loop's arena, so the twin is given one worked out from its
        // own copy.
        const uint8_t *end = arenas.at(row_at) + 4 * steps;
        kept_call("gradient words", imaging::imaging_gradient_words_arm926, arenas.at(row_at),
                  reinterpret_cast<int8_t *>(arenas.at(out_at)), stride, end);
        imaging::gradient_words_cpp(arenas.twin_at(row_at),
                                    reinterpret_cast<int8_t *>(arenas.twin_at(out_at)), stride,
                                    arenas.twin_at(row_at) + 4 * steps);
        ASSERT_EQ(arenas.first_difference(), -1) << "stride " << stride << " steps " << steps;
    }
}

} // namespace
} // namespace bgfg
