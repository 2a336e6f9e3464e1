// Matching each frame against the codebook.
#include "bgmodel/codebook.h"
#include "imaging/gradient.h"
#include "ops/image_utils.h"

namespace bgfg {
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

void new_candidate(BgModelPixel &px, int32_t p, int32_t run, const MatchConstants &k) {
    px.candidate = static_cast<uint16_t>((p << 8) | kWordValid | kWordMatchedSinceUpdate |
                                         kWordMatchedLastFrame);
    px.birth = static_cast<uint16_t>(k.stamp - run);
    px.candidate_time = static_cast<uint16_t>(run);
    px.candidate_static = static_cast<uint16_t>(run);
    px.stable_miss = 0;
}

// Returns true when the candidate was created or replaced.
bool track_candidate(BgModelPixel &px, int32_t p, int32_t t, int32_t changed,
                     const MatchConstants &k) {
    if ((px.candidate & kWordValid) == 0) {
        new_candidate(px, p, 0, k);
        return true;
    }
    const int32_t ds = p * 256 - (px.candidate & kWordValueMask);
    if (abs32(ds) < t) {
        px.candidate = static_cast<uint16_t>(learn(px.candidate, ds, k.rate) |
                                             kWordMatchedSinceUpdate | kWordMatchedLastFrame);
        px.candidate_time = static_cast<uint16_t>(px.candidate_time + k.dt);
        px.stable_miss = 0;
        return false;
    }
    if (changed != 0) {
        px.candidate &= static_cast<uint16_t>(~kWordMatchedLastFrame);
        px.stable_miss = 0;
        return false;
    }
    int32_t s = px.stable_miss + k.dt;
    if (s > 255) {
        s = 255;
    }
    if (px.candidate_time + k.cdg_delta >= s) {
        px.stable_miss = static_cast<uint8_t>(s);
        px.candidate &= static_cast<uint16_t>(~kWordMatchedLastFrame);
        return false;
    }
    new_candidate(px, p, s, k);
    return true;
}

// Where the match writes, and its foreground count.
struct MatchOutput {
    uint8_t *fg;
    uint8_t *state;
    uint8_t *fdiff; // frame difference
    int32_t foreground;
};

// A pixel that did not match its main codeword: its candidate follows the
// value, and it is foreground when its model is working. Kept out of line
// (and handed only what the loop holds anyway) so that the loop over the
// matching majority keeps its values in registers.
__attribute__((noinline)) void unmatched_pixel(BgModelPixel &px, int32_t p, int32_t t, int32_t i,
                                               MatchOutput *out, const MatchConstants &k) {
    const int32_t changed = out->fdiff[i];
    const int32_t dm = p * 256 - (px.main & kWordValueMask);
    const uint8_t mark = out->state[i];
    const bool had_run = (px.candidate & (kWordValid | kWordMatchedLastFrame)) ==
                         (kWordValid | kWordMatchedLastFrame);
    const bool created = track_candidate(px, p, t, changed, k);
    if ((mark & kStateWorking) != 0 && had_run && (mark & kStateMovingMark) != 0 && !created) {
        px.candidate_static = static_cast<uint16_t>(px.candidate_static + k.dt);
    }
    const int32_t b = dm >> 9;
    if ((mark & kStateWorking) == 0 || b == 0) {
        out->fg[i] = 0;
        out->state[i] = static_cast<uint8_t>(mark & kStateKeepOnMatch);
        return;
    }
    out->fg[i] = static_cast<uint8_t>(b);
    out->state[i] = static_cast<uint8_t>((mark & kStateKeepOnMatch) | kStateForeground);
    ++out->foreground;
}

// A pixel that matched its main codeword (adm = |dm| below the threshold):
// the codeword and its deviation learn the value.
inline void matched_pixel(BgModelPixel &px, int32_t dm, int32_t adm, uint8_t *fg, uint8_t *state,
                          const MatchConstants &k) {
    const uint8_t mark = *state;
    px.main = learn(px.main, dm, k.rate);
    // 8 x |difference| in grey levels is |dm| >> 5 (|dm| < 2^16).
    const int32_t dev = px.deviation + (((adm >> 5) - px.deviation) >> k.rate);
    px.deviation = static_cast<uint8_t>(dev > k.dev_max ? k.dev_max : dev);
    px.main_time = static_cast<uint16_t>(px.main_time + k.dt);
    const uint16_t candidate = px.candidate;
    if ((mark & (kStateWorking | kStateMovingMark)) == (kStateWorking | kStateMovingMark) &&
        (candidate & (kWordValid | kWordMatchedLastFrame)) ==
            (kWordValid | kWordMatchedLastFrame)) {
        px.candidate_static = static_cast<uint16_t>(px.candidate_static + k.dt);
    }
    px.candidate = static_cast<uint16_t>(candidate & ~kWordMatchedLastFrame);
    px.stable_miss = 0;
    *fg = 0;
    *state = static_cast<uint8_t>(mark & kStateKeepOnMatch);
}

// The match over n pixels; Gray: the threshold grows with the brightness.
// The byte images are walked by an index running from -n up to 0 against
// pointers to their ends, which leaves a register to the per-pixel work.
template <bool Gray>
void match_pixels(BgModelPixel *px, const uint8_t *lum, MatchOutput *out, int32_t n,
                  const MatchConstants &k) {
    lum += n;
    uint8_t *const fdiff = out->fdiff + n;
    MatchOutput at_end{out->fg + n, out->state + n, fdiff, 0};
    for (int32_t i = -n; i < 0; ++i, ++px) {
        const int32_t p = lum[i];
        const int32_t dev64 = px->deviation * 64;
        const int32_t floor = dev64 > k.t_min ? dev64 : k.t_min;
        // Without the brightness part the sum already fits 16 bits.
        const int32_t t = Gray ? sext16(p * k.gray_factor + floor) : floor;
        const int32_t fd = (p - px->last) * 256;
        fdiff[i] = abs32(fd) >= t ? static_cast<uint8_t>(fd >> 9) : 0;
        px->last = static_cast<uint8_t>(p);
        const uint16_t main = px->main;
        const int32_t dm = p * 256 - (main & kWordValueMask);
        const int32_t adm = abs32(dm);
        // An invalid codeword puts a bit above any threshold (t < 2^15).
        if ((adm | ((~main & kWordValid) << 16)) >= t) {
            unmatched_pixel(*px, p, t, i, &at_end, k);
        } else {
            matched_pixel(*px, dm, adm, at_end.fg + i, at_end.state + i, k);
        }
    }
    out->foreground = at_end.foreground;
}

// Sum of the luminance, two pixels a step in each half of a word.
int64_t luminance_sum(const uint8_t *lum, int32_t n) {
    uint64_t total = 0;
    int32_t i = 0;
    if (word_aligned(lum)) {
        // Each 16-bit lane gains at most 2 x 255 a word: fold before 128 words.
        while (i + 4 <= n) {
            uint32_t lanes = 0;
            const int32_t end = n - i >= 4 * 128 ? i + 4 * 128 : i + ((n - i) & ~3);
            for (; i < end; i += 4) {
                const uint32_t v = load_word(lum + i);
                lanes += (v & 0x00FF00FFu) + ((v >> 8) & 0x00FF00FFu);
            }
            total += (lanes & 0xFFFFu) + (lanes >> 16);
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
        static_cast<uint16_t>(r->stamp)};
    const int32_t n = w * h;
    MatchOutput out{r->foreground_difference->data, r->pixel_state->data, r->frame_difference->data,
                    0};
    if (k.gray_factor != 0) {
        match_pixels<true>(s->model.pixels, r->luminance->data, &out, n, k);
    } else {
        match_pixels<false>(s->model.pixels, r->luminance->data, &out, n, k);
    }
    const int32_t foreground = out.foreground;
    const int64_t sum = luminance_sum(r->luminance->data, n);
    s->bgm->detdata->foreground_pixels = foreground;
    s->bgm->detdata->foreground_percent =
        static_cast<int32_t>((static_cast<int64_t>(foreground) * 100) / n);
    s->mean_luminance = static_cast<int32_t>(sum / n);
}

} // namespace bgfg
