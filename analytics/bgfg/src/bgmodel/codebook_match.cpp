// Matching each frame against the codebook.
#include <cstddef>

#include "arm926_loops.h"
#include "bgmodel/codebook.h"
#include "imaging/gradient.h"
#include "ops/image_utils.h"

namespace bgfg {

#if defined(CAMSIDE_ARM926_LOOPS)
static_assert(sizeof(QuickLoop) == 48 && offsetof(QuickLoop, stop) == 28 &&
                  offsetof(QuickLoop, reach) == 44,
              "the loop reads its arguments by position");
static_assert(offsetof(BgModelGroup, candidate) == 16 &&
                  offsetof(BgModelGroup, candidate_static) == 40 &&
                  offsetof(BgModelGroup, last) == 48 && offsetof(BgModelGroup, deviation) == 52 &&
                  offsetof(BgModelGroup, stable_miss) == 56,
              "the loop reads a group's fields by position");
static_assert(kStateWorking + kStateMovingMark == 0x24 && kWordValid + kWordMatchedLastFrame == 5,
              "the loop's marks and flags");
#endif

namespace {

using imaging::abs32;

inline int32_t sext16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

struct MatchConstants {
    int32_t gray_factor; // (2 x THETA_CRL_GRAY) & 0xFFFF
    int32_t t_min;
    int32_t dev_max;
    int32_t rate; // learning shift, 0..31
    int32_t cdg_delta;
    int32_t dt;
    uint16_t stamp;
    // dt for the times of 16 bits, which wrap: a half-word load where GCC
    // would cut dt to 16 bits with two shifts at each sum.
    uint16_t dt16;
    // What a match keeps of the marks (each byte) and of the candidates'
    // flags (each half): held as values, which take one instruction a word,
    // where the target builds the masks from immediates a byte or a bit at a
    // time.
    uint32_t keep_marks, keep_candidates;
};

// LEARN_RATE_H's low byte; a shift of 32 or more leaves only the sign of
// the difference, as the target's shifter does, so it is held at 31.
inline int32_t learning_shift(int32_t learn_rate) {
    const int32_t shift = learn_rate & 0xFF;
    return shift > 31 ? 31 : shift;
}

// The value moves by the difference's share and the flags stay. Adding the
// share without its four low bits is the same: a carry out of the flag bits
// cannot occur, and the value wraps at 16 bits either way.
inline uint16_t learn(uint16_t word, int32_t diff, int32_t rate) {
    return static_cast<uint16_t>(word + ((diff >> rate) & kWordValueMask));
}

// The running deviation follows 8 x |luminance - main value| (distance).
inline void learn_deviation(uint8_t &deviation, int32_t distance, const MatchConstants &k) {
    int32_t dev = deviation + ((distance - deviation) >> k.rate);
    if (dev > k.dev_max) {
        dev = k.dev_max;
    }
    deviation = static_cast<uint8_t>(dev);
}

// Lane j of group g is the pixel each function works on.
void new_candidate(BgModelGroup &g, int32_t j, int32_t p, int32_t run, const MatchConstants &k) {
    g.candidate[j] = static_cast<uint16_t>((p << 8) | kWordValid | kWordMatchedSinceUpdate |
                                           kWordMatchedLastFrame);
    g.birth[j] = static_cast<uint16_t>(k.stamp - run);
    g.candidate_time[j] = static_cast<uint16_t>(run);
    g.candidate_static[j] = static_cast<uint16_t>(run);
    g.stable_miss[j] = 0;
}

// Returns true when the candidate was created or replaced.
bool track_candidate(BgModelGroup &g, int32_t j, int32_t p, int32_t t, int32_t changed,
                     const MatchConstants &k) {
    if ((g.candidate[j] & kWordValid) == 0) {
        new_candidate(g, j, p, 0, k);
        return true;
    }
    const int32_t ds = p * 256 - (g.candidate[j] & kWordValueMask);
    if (abs32(ds) < t) {
        g.candidate[j] = static_cast<uint16_t>(learn(g.candidate[j], ds, k.rate) |
                                               kWordMatchedSinceUpdate | kWordMatchedLastFrame);
        g.candidate_time[j] = static_cast<uint16_t>(g.candidate_time[j] + k.dt16);
        g.stable_miss[j] = 0;
        return false;
    }
    if (changed != 0) {
        g.candidate[j] &= static_cast<uint16_t>(~kWordMatchedLastFrame);
        g.stable_miss[j] = 0;
        return false;
    }
    int32_t s = g.stable_miss[j] + k.dt;
    if (s > 255) {
        s = 255;
    }
    if (g.candidate_time[j] + k.cdg_delta >= s) {
        g.stable_miss[j] = static_cast<uint8_t>(s);
        g.candidate[j] &= static_cast<uint16_t>(~kWordMatchedLastFrame);
        return false;
    }
    new_candidate(g, j, p, s, k);
    return true;
}

constexpr uint16_t kRun = kWordValid | kWordMatchedLastFrame;        // a candidate's run goes on
constexpr uint8_t kWorkingMoving = kStateWorking | kStateMovingMark; // a mark's run counts
using imaging::kEachByte;
using imaging::kEachHalf;

// The match threshold for luminance p; Gray: it grows with the brightness.
template <bool Gray>
inline int32_t threshold(int32_t p, int32_t deviation, const MatchConstants &k) {
    const int32_t dev64 = deviation * 64;
    const int32_t floor = dev64 > k.t_min ? dev64 : k.t_min;
    // Without the brightness part the sum already fits 16 bits.
    return Gray ? sext16(p * k.gray_factor + floor) : floor;
}

// A pixel that did not match its main codeword, dm from it: its main match
// time stands while the clock goes on, its candidate follows the value, and
// it is foreground when its model is working; returns 1 then, else 0. fg and
// state point at the pixel, mark is its state before the match.
inline int32_t unmatched_pixel(BgModelGroup &g, int32_t j, int32_t p, int32_t t, int32_t dm,
                               int32_t changed, uint8_t mark, uint8_t *fg, uint8_t *state,
                               const MatchConstants &k) {
    g.main_start[j] = static_cast<uint16_t>(g.main_start[j] + k.dt16);
    const bool had_run = (g.candidate[j] & kRun) == kRun;
    const bool created = track_candidate(g, j, p, t, changed, k);
    if ((mark & kStateWorking) != 0 && had_run && (mark & kStateMovingMark) != 0 && !created) {
        g.candidate_static[j] = static_cast<uint16_t>(g.candidate_static[j] + k.dt16);
    }
    const int32_t b = dm >> 9;
    if ((mark & kStateWorking) == 0 || b == 0) {
        *fg = 0;
        *state = static_cast<uint8_t>(mark & kStateKeepOnMatch);
        return 0;
    }
    *fg = static_cast<uint8_t>(b);
    *state = static_cast<uint8_t>((mark & kStateKeepOnMatch) | kStateForeground);
    return 1;
}

// A matched pixel's fields other than its codeword and deviation (its main
// match time goes on with the clock).
inline void matched_fields(BgModelGroup &g, int32_t j, uint8_t *fg, uint8_t *state,
                           const MatchConstants &k) {
    const uint8_t mark = *state;
    const uint16_t candidate = g.candidate[j];
    if ((mark & kWorkingMoving) == kWorkingMoving && (candidate & kRun) == kRun) {
        g.candidate_static[j] = static_cast<uint16_t>(g.candidate_static[j] + k.dt16);
    }
    g.candidate[j] = static_cast<uint16_t>(candidate & ~kWordMatchedLastFrame);
    g.stable_miss[j] = 0;
    *fg = 0;
    *state = static_cast<uint8_t>(mark & kStateKeepOnMatch);
}

// Where the match writes, each from the first pixel at hand.
struct MatchOutput {
    uint8_t *fg;
    uint8_t *state;
    uint8_t *fdiff; // frame difference
};

// The match for lane j, the luminance p: the frame difference, the last
// value, the main codeword and deviation when it matches, and the rest; fg,
// state and fdiff at the pixel. Returns 1 when it is foreground, else 0.
template <bool Gray>
inline int32_t match_pixel(BgModelGroup &g, int32_t j, int32_t p, const MatchOutput &at,
                           const MatchConstants &k) {
    const int32_t deviation = g.deviation[j];
    const int32_t t = threshold<Gray>(p, deviation, k);
    // The frame difference in 1/256 grey is 256 x dl; its half in grey
    // levels, dl >> 1.
    const int32_t dl = p - g.last[j];
    const uint8_t changed = abs32(dl) * 256 >= t ? static_cast<uint8_t>(dl >> 1) : 0;
    *at.fdiff = changed;
    g.last[j] = static_cast<uint8_t>(p);
    const uint16_t main = g.main[j];
    const int32_t dm = p * 256 - (main & kWordValueMask);
    const int32_t adm = abs32(dm);
    // An invalid codeword puts a bit above any threshold (t < 2^15).
    if ((adm | ((~main & kWordValid) << 16)) >= t) {
        return unmatched_pixel(g, j, p, t, dm, changed, *at.state, at.fg, at.state, k);
    }
    g.main[j] = learn(main, dm, k.rate);
    // 8 x |difference| in grey levels is |dm| >> 5 (|dm| < 2^16).
    learn_deviation(g.deviation[j], adm >> 5, k);
    matched_fields(g, j, at.fg, at.state, k);
    return 0;
}

// The match for the first count lanes of group g, lum and out at its first
// pixel, lane by lane; returns the foreground count.
template <bool Gray>
inline int32_t lanes(BgModelGroup &g, int32_t count, const uint8_t *lum, const MatchOutput &out,
                     const MatchConstants &k) {
    int32_t foreground = 0;
    // Unrolled, a lane's fields lie at fixed offsets from the group and its
    // pixels, which frees the registers of the pointers that a loop steps.
#pragma GCC unroll 4
    for (int32_t j = 0; j < count; ++j) {
        const MatchOutput at{out.fg + j, out.state + j, out.fdiff + j};
        foreground += match_pixel<Gray>(g, j, lum[j], at, k);
    }
    return foreground;
}

// As lanes, for the pixels over the whole groups. Kept out of line: they are
// few.
template <bool Gray>
__attribute__((noinline)) int32_t match_lanes(BgModelGroup &g, int32_t count, const uint8_t *lum,
                                              const MatchOutput out, const MatchConstants &k) {
    return lanes<Gray>(g, count, lum, out, k);
}

// The match lane by lane of the groups from pixel i (on a group boundary) to
// end, or, when to_quiet, to the first group without foreground, which it
// takes too; adds their foreground count to *foreground and returns the
// first pixel after them. Kept out of line: few groups come here, mostly in
// runs.
template <bool Gray>
__attribute__((noinline)) int32_t match_groups(BgModelGroup *groups, int32_t i, int32_t end,
                                               const uint8_t *lum, const MatchOutput out,
                                               const MatchConstants &k, bool to_quiet,
                                               int32_t *foreground) {
    int32_t count = 0;
    while (i < end) {
        const MatchOutput at{out.fg + i, out.state + i, out.fdiff + i};
        const int32_t found = lanes<Gray>(group_of(groups, i), kGroupLanes, lum + i, at, k);
        count += found;
        i += kGroupLanes;
        if (to_quiet && found == 0) {
            break;
        }
    }
    *foreground += count;
    return i;
}

// Under a moving mark a candidate's run also counts as static, for the four
// pixels of a matched group. Kept out of line, away from the registers of the
// loops that call it: few groups come here.
__attribute__((noinline)) void static_runs(BgModelGroup &g, const uint8_t *state, int32_t dt) {
    for (int32_t j = 0; j < kGroupLanes; ++j) {
        if ((state[j] & kWorkingMoving) == kWorkingMoving && (g.candidate[j] & kRun) == kRun) {
            g.candidate_static[j] = static_cast<uint16_t>(g.candidate_static[j] + dt);
        }
    }
}

// The rest of the match for a group whose four pixels all matched, a word
// at a time; out on word boundaries.
inline void finish_matched_group(BgModelGroup &g, const MatchOutput &out, const MatchConstants &k) {
    const uint32_t marks = load_word(out.state);
    if ((marks & (kStateMovingMark * kEachByte)) != 0) {
        static_runs(g, out.state, k.dt);
    }
    store_pair(g.candidate, load_pair(g.candidate) & k.keep_candidates);
    store_pair(g.candidate + 2, load_pair(g.candidate + 2) & k.keep_candidates);
    store_word(g.stable_miss, 0);
    store_word(out.fg, 0);
    store_word(out.state, marks & k.keep_marks);
}

// Every match threshold is at least THETA_I_MIN's (without the brightness
// part): a group whose four pixels lie within it of their valid main
// codeword and of their last value matches throughout and has no frame
// difference, whatever the deviations. Distances are taken in 1/16 grey,
// the unit of a codeword's value without its flags, so that the main
// difference is a multiple of 16 and its share a shift; a pixel lies
// within when each distance is below a power of two, the reach, so that
// the group's distances are tested at once by or-ing them.
struct QuickReach {
    bool on;
    uint32_t reach;
};

// The largest power of two not above n (n >= 1).
uint32_t power_below(uint32_t n) {
    uint32_t p = 1;
    while (p * 2 <= n) {
        p *= 2;
    }
    return p;
}

// The most a quick group's distances may reach: a deviation's new value
// lies between its old one and |d16| / 2, which stays within its byte.
constexpr uint32_t kMostReach = 512;

// A main difference of d16 in 1/16 grey is below t_min when |d16| <=
// (t_min - 1) / 16, a last difference of d grey levels when |d| <= (t_min -
// 1) / 256; the reach is the largest power of two within both (exact for
// the default THETA_I_MIN) and kMostReach. A negative most deviation (a
// THETA_I_MAX whose value wraps) takes the exact code.
QuickReach quick_reach(const MatchConstants &k, bool gray) {
    if (gray || k.t_min <= 0 || k.dev_max < 0) {
        return QuickReach{false, 0};
    }
    const auto below = static_cast<uint32_t>(k.t_min - 1);
    uint32_t reach = below / 16 + 1;
    const uint32_t last_reach = (below / 256 + 1) * 16;
    reach = reach < last_reach ? reach : last_reach;
    return QuickReach{true, power_below(reach < kMostReach ? reach : kMostReach)};
}

// Holds v in a register at this point of a lane's steps. GCC otherwise
// regroups the four lanes' steps by kind on this target, which keeps a dozen
// values alive at once and leaves the loop short of registers.
template <class T>
inline void hold(T &v) {
#if defined(__GNUC__)
    asm("" : "+r"(v));
#else
    (void)v;
#endif
}

// The match of the group from pixel i (on word boundaries in the image and
// the outputs) when its pixels all lie within the quick reach; returns
// false, having changed nothing, when one does not. The new codewords and
// deviations are formed in words first and stored when all four match: a
// lane's codeword moves by at most its difference towards the luminance, so
// that its value never leaves its 16 bits.
bool quick_group(BgModelGroup &g, const uint8_t *image, const MatchOutput &out, int32_t i,
                 const QuickReach &q, const MatchConstants &k) {
    const uint8_t *const lum = image + i;
    uint32_t mains[2] = {load_pair(g.main), load_pair(g.main + 2)};
    const uint32_t both = mains[0] & mains[1];
    if ((both & (both >> 16) & kWordValid) == 0) {
        return false;
    }
    uint32_t far = 0;
    uint32_t deviations = 0;
    for (int32_t j = 0; j < kGroupLanes; ++j) {
        const int32_t p = lum[j];
        // Lane j's codeword from its pair's word, which may have taken the
        // share of the lane before it: no carry crosses between them.
        const uint32_t main = (mains[j / 2] >> (16 * (j % 2))) & 0xFFFFu;
        const int32_t d16 = p * 16 - static_cast<int32_t>(main >> 4);
        const int32_t a16 = abs32(d16);
        far |= static_cast<uint32_t>(a16) | (static_cast<uint32_t>(abs32(p - g.last[j])) << 4);
        mains[j / 2] += static_cast<uint32_t>(d16 >> k.rate) << (4 + 16 * (j % 2));
        // 8 x |difference| in grey levels is |d16| / 2.
        const int32_t deviation = g.deviation[j];
        int32_t dev = deviation + (((a16 >> 1) - deviation) >> k.rate);
        dev = dev > k.dev_max ? k.dev_max : dev;
        deviations |= static_cast<uint32_t>(dev) << (8 * j);
        hold(far);
        hold(mains[j / 2]);
        hold(deviations);
    }
    if (far >= q.reach) {
        return false;
    }
    store_pair(g.main, mains[0]);
    store_pair(g.main + 2, mains[1]);
    store_word(g.last, load_word(lum));
    store_word(g.deviation, deviations);
    store_word(out.fdiff + i, 0);
    finish_matched_group(g, MatchOutput{out.fg + i, out.state + i, out.fdiff + i}, k);
    return true;
}

// The distance of an output from the luminance, both at the same pixel, less
// the word that the loop has moved on by when it writes.
uintptr_t output_offset(const uint8_t *output, const uint8_t *lum) {
    return reinterpret_cast<uintptr_t>(output) - reinterpret_cast<uintptr_t>(lum) - 4u;
}

// The output offset from lum stands for.
uint8_t *output_at(const uint8_t *lum, uintptr_t offset) {
    return reinterpret_cast<uint8_t *>(reinterpret_cast<uintptr_t>(lum) + offset + 4u);
}

// The quick groups of a frame's whole groups, up to pixel end. The loop's
// arguments are the same for every run of the frame, so they are formed
// once.
class QuickRuns {
public:
    QuickRuns(BgModelGroup *groups, int32_t end, const uint8_t *lum, const MatchOutput &out,
              const QuickReach &q, const MatchConstants &k)
        : groups_(groups),
          lum_(lum),
          loop_{output_offset(out.fdiff, lum),
                output_offset(out.fg, lum),
                output_offset(out.state, lum),
                k.keep_candidates,
                k.keep_marks,
                kStateMovingMark * kEachByte,
                0,
                groups + end / kGroupLanes,
                k.dt,
                k.rate,
                k.dev_max,
                q.reach} {}

    // The quick groups from pixel i (on a group boundary) to the first that
    // is not, or to the end; returns that group's first pixel.
    int32_t run(int32_t i) const {
        BgModelGroup *const first = &group_of(groups_, i);
        return i + static_cast<int32_t>(loop::quick_groups(first, lum_ + i, &loop_) - first) *
                       kGroupLanes;
    }

private:
    BgModelGroup *groups_;
    const uint8_t *lum_;
    QuickLoop loop_;
};

} // namespace

// quick_group over the run, with the constants that it reads. Kept out of
// line, so that its loop has the registers to itself.
__attribute__((noinline)) BgModelGroup *quick_groups_cpp(BgModelGroup *g, const uint8_t *lum,
                                                         const QuickLoop *loop) {
    const QuickReach q{true, loop->reach};
    MatchConstants k{};
    k.dt = loop->dt;
    k.rate = loop->rate;
    k.dev_max = loop->dev_max;
    k.keep_candidates = loop->keep_candidates;
    k.keep_marks = loop->keep_marks;
    for (; g != loop->stop; ++g, lum += kGroupLanes) {
        const MatchOutput out{output_at(lum, loop->fg), output_at(lum, loop->state),
                              output_at(lum, loop->fdiff)};
        if (!quick_group(*g, lum, out, 0, q, k)) {
            break;
        }
    }
    return g;
}

namespace {

// The match over n pixels from group g; returns the foreground count.
template <bool Gray>
int32_t match_pixels(BgModelGroup *g, int32_t n, const uint8_t *lum, const MatchOutput &out,
                     const MatchConstants &k) {
    int32_t foreground = 0;
    int32_t i = 0;
    const bool words = word_aligned(out.fg) && word_aligned(out.state);
    const QuickReach q = quick_reach(k, Gray);
    const bool quick = q.on && words && word_aligned(lum) && word_aligned(out.fdiff);
    const int32_t whole = n - n % kGroupLanes;
    if (quick) {
        const QuickRuns runs(g, whole, lum, out, q, k);
        while (i < whole) {
            i = runs.run(i);
            // The quick test mostly refuses the group after one with
            // foreground: such groups go straight to the match lane by lane.
            i = match_groups<Gray>(g, i, whole, lum, out, k, true, &foreground);
        }
    }
    i = match_groups<Gray>(g, i, whole, lum, out, k, false, &foreground);
    if (i < n) {
        const MatchOutput at{out.fg + i, out.state + i, out.fdiff + i};
        foreground += match_lanes<Gray>(group_of(g, i), n - i, lum + i, at, k);
    }
    return foreground;
}

// Sums over words of luminance in two parts, three instructions a word:
// even, of v & 0x00FF00FF, holds bytes 0 and 2 in its halves, and odd, of
// v >> 8, holds byte 1 + 256 x byte 2 + 65536 x byte 3. Over at most
// kSumWords words neither part overflows and every byte's sum stays below
// 65536, so the four sums come apart again.
constexpr int32_t kSumWords = 256;
constexpr int32_t kBlockWords = 8;
static_assert(kSumWords % kBlockWords == 0 && kSumWords / kBlockWords == 32,
              "the ARM926 loop takes at most 32 blocks");

struct ByteSums {
    uint32_t even, odd;
    void add(uint32_t v) {
        even += v & imaging::kEvenBytes;
        odd += v >> 8;
    }
    uint32_t total() const {
        const uint32_t byte2 = even >> 16;
        const uint32_t rest = odd - (byte2 << 8); // byte 1 + 65536 x byte 3
        return (even & 0xFFFFu) + byte2 + (rest & 0xFFFFu) + (rest >> 16);
    }
};

} // namespace

uint32_t block_bytes_sum_cpp(const uint8_t *p, int32_t blocks) {
    ByteSums sums{0, 0};
    for (const uint8_t *const end = p + 4 * kBlockWords * blocks; p != end; p += 4 * kBlockWords) {
        for (int32_t at = 0; at < 4 * kBlockWords; at += 4) {
            sums.add(load_word(p + at));
        }
    }
    return sums.total();
}

namespace {

// The sum of the bytes of words words from p (at most kSumWords), eight a
// step where it can.
uint32_t word_bytes_sum(const uint8_t *p, int32_t words) {
    ByteSums sums{0, 0};
    uint32_t blocks_total = 0;
    const uint8_t *const end = p + 4 * words;
    const int32_t blocks = words / kBlockWords;
    if (blocks > 0) {
        blocks_total = loop::block_bytes_sum(p, blocks);
        p += 4 * kBlockWords * blocks;
    }
    for (; p != end; p += 4) {
        sums.add(load_word(p));
    }
    return blocks_total + sums.total();
}

// Sum of the luminance, a word at a time where it can.
int64_t luminance_sum(const uint8_t *lum, int32_t n) {
    uint64_t total = 0;
    int32_t i = 0;
    if (word_aligned(lum)) {
        for (int32_t words = n / 4; words > 0;) {
            const int32_t part = words < kSumWords ? words : kSumWords;
            total += word_bytes_sum(lum + i, part);
            i += 4 * part;
            words -= part;
        }
    }
    for (; i < n; ++i) {
        total += lum[i];
    }
    return static_cast<int64_t>(total);
}

} // namespace

void match_background_model_i(CodebookState *s) {
    BGFG_RESULT *r = s->result;
    const MatchParams &m = s->params;
    const int32_t w = static_cast<int16_t>(r->luminance->width);
    const int32_t h = static_cast<int16_t>(r->luminance->height);
    const MatchConstants k{
        static_cast<int32_t>((2u * static_cast<uint32_t>(m.theta_crl_gray)) & 0xFFFFu),
        sext16(static_cast<int32_t>(static_cast<uint32_t>(m.theta_i_min) * 512u & 0xFFFFu)),
        sext16(static_cast<int32_t>(static_cast<uint32_t>(m.theta_i_max) * 8u & 0xFFFFu)),
        learning_shift(m.learn_rate_h),
        m.t_cdg_delta,
        frame_step(r),
        static_cast<uint16_t>(r->stamp),
        static_cast<uint16_t>(frame_step(r)),
        kStateKeepOnMatch * kEachByte,
        ~(static_cast<uint32_t>(kWordMatchedLastFrame) * kEachHalf)};
    const int32_t n = w * h;
    // Every main match time goes on with the clock; a miss holds it back.
    s->model.clock = static_cast<uint16_t>(s->model.clock + k.dt);
    const MatchOutput out{r->foreground_difference->data, r->pixel_state->data,
                          r->frame_difference->data};
    const int32_t foreground =
        k.gray_factor != 0 ? match_pixels<true>(s->model.groups, n, r->luminance->data, out, k)
                           : match_pixels<false>(s->model.groups, n, r->luminance->data, out, k);
    const int64_t sum = luminance_sum(r->luminance->data, n);
    s->bgm->detdata->foreground_pixels = foreground;
    s->bgm->detdata->foreground_percent =
        static_cast<int32_t>((static_cast<int64_t>(foreground) * 100) / n);
    s->mean_luminance = static_cast<int32_t>(sum / n);
}

} // namespace bgfg
