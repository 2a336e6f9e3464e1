// Matching each frame against the codebook.
#include "bgmodel/codebook.h"
#include "imaging/gradient.h"

namespace bgfg {
namespace {

using imaging::abs32;

inline int32_t sext16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

struct MatchConstants {
    int32_t gray_factor; // (2 x THETA_CRL_GRAY) & 0xFFFF
    int32_t t_min;
    int32_t dev_max;
    int32_t rate;
    int32_t cdg_delta;
    int32_t dt;
    uint16_t stamp;
};

inline uint16_t learn(uint16_t word, int32_t diff, int32_t rate) {
    return static_cast<uint16_t>((((word & kWordValueMask) + (diff >> rate)) & kWordValueMask) | (word & 0xF));
}

void new_candidate(BgModelPixel& px, int32_t p, int32_t run, const MatchConstants& k) {
    px.candidate = static_cast<uint16_t>((p << 8) | kWordValid | kWordMatchedSinceUpdate | kWordMatchedLastFrame);
    px.birth = static_cast<uint16_t>(k.stamp - run);
    px.candidate_time = static_cast<uint16_t>(run);
    px.candidate_static = static_cast<uint16_t>(run);
    px.stable_miss = 0;
}

// Returns true when the candidate was created or replaced.
bool track_candidate(BgModelPixel& px, int32_t p, int32_t t, int32_t changed, const MatchConstants& k) {
    if ((px.candidate & kWordValid) == 0) {
        new_candidate(px, p, 0, k);
        return true;
    }
    const int32_t ds = p * 256 - (px.candidate & kWordValueMask);
    if (abs32(ds) < t) {
        px.candidate = static_cast<uint16_t>(learn(px.candidate, ds, k.rate) | kWordMatchedSinceUpdate |
                                             kWordMatchedLastFrame);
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

} // namespace

void match_background_model_i(CodebookState* s) {
    BGFG_RESULT* r = s->result;
    const MatchParams& m = s->params;
    const int32_t w = static_cast<int16_t>(r->luminance->width);
    const int32_t h = static_cast<int16_t>(r->luminance->height);
    const MatchConstants k{static_cast<int32_t>((2u * static_cast<uint32_t>(m.theta_crl_gray)) & 0xFFFFu),
                           sext16(static_cast<int32_t>(static_cast<uint32_t>(m.theta_i_min) * 512u & 0xFFFFu)),
                           sext16(static_cast<int32_t>(static_cast<uint32_t>(m.theta_i_max) * 8u & 0xFFFFu)),
                           m.learn_rate_h & 0xFF, m.t_cdg_delta, frame_step(r), static_cast<uint16_t>(r->stamp)};
    const uint8_t* lum = r->luminance->data;
    uint8_t* fdiff = r->frame_difference->data;
    uint8_t* fg = r->foreground_difference->data;
    uint8_t* state = r->pixel_state->data;
    BgModelPixel* model = s->model.pixels;
    int32_t foreground = 0;
    int64_t sum = 0;
    const int32_t n = w * h;
    for (int32_t i = 0; i < n; ++i) {
        BgModelPixel& px = model[i];
        const int32_t p = lum[i];
        const int32_t dev64 = px.deviation * 64;
        const int32_t t = sext16(p * k.gray_factor + (dev64 > k.t_min ? dev64 : k.t_min));
        const int32_t fd = (p - px.last) * 256;
        const int32_t changed = abs32(fd) >= t ? static_cast<uint8_t>(fd >> 9) : 0;
        fdiff[i] = static_cast<uint8_t>(changed);
        px.last = static_cast<uint8_t>(p);
        sum += p;
        const int32_t dm = p * 256 - (px.main & kWordValueMask);
        const bool had_run = (px.candidate & (kWordValid | kWordMatchedLastFrame)) ==
                             (kWordValid | kWordMatchedLastFrame);
        const uint8_t mark = state[i];
        bool background = false;
        bool created = false;
        if ((px.main & kWordValid) != 0 && abs32(dm) < t) {
            px.main = learn(px.main, dm, k.rate);
            int32_t dev = px.deviation + (((((abs32(dm)) << 11) >> 16) - px.deviation) >> k.rate);
            if (dev > k.dev_max) {
                dev = k.dev_max;
            }
            px.deviation = static_cast<uint8_t>(dev);
            px.main_time = static_cast<uint16_t>(px.main_time + k.dt);
            px.candidate &= static_cast<uint16_t>(~kWordMatchedLastFrame);
            px.stable_miss = 0;
            background = true;
        } else {
            created = track_candidate(px, p, t, changed, k);
        }
        const int32_t b = dm >> 9;
        if (background || (mark & kStateWorking) == 0 || b == 0) {
            fg[i] = 0;
            state[i] = static_cast<uint8_t>(mark & kStateKeepOnMatch);
        } else {
            fg[i] = static_cast<uint8_t>(b);
            state[i] = static_cast<uint8_t>((mark & kStateKeepOnMatch) | kStateForeground);
            ++foreground;
        }
        if ((mark & kStateWorking) != 0 && had_run && (mark & kStateMovingMark) != 0 && !created) {
            px.candidate_static = static_cast<uint16_t>(px.candidate_static + k.dt);
        }
    }
    s->bgm->detdata->foreground_pixels = foreground;
    s->bgm->detdata->foreground_percent = static_cast<int32_t>((static_cast<int64_t>(foreground) * 100) / n);
    s->mean_luminance = static_cast<int32_t>(sum / n);
}

} // namespace bgfg
