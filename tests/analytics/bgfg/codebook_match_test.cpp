// The codebook match and update, four pixels a group and their bytes a word
// at a time, against the rule for one pixel written out here on its own:
// random models, values and marks, sizes that leave pixels over a whole
// group, and images off word boundaries.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bgmodel/codebook.h"

namespace {

using namespace bgfg;

struct Pixel {
    uint16_t main, main_time, candidate, birth, candidate_time, candidate_static;
    uint8_t last, deviation, stable_miss, life;
    bool operator==(const Pixel &o) const {
        return main == o.main && main_time == o.main_time && candidate == o.candidate &&
               birth == o.birth && candidate_time == o.candidate_time &&
               candidate_static == o.candidate_static && last == o.last &&
               deviation == o.deviation && stable_miss == o.stable_miss && life == o.life;
    }
};

Pixel pixel_of(const BgModelImage &m, int32_t i) {
    const BgModelGroup &g = group_of(m.groups, i);
    const int32_t j = lane_of(i);
    return {g.main[j],  main_time_of(m, g, j), g.candidate[j],
            g.birth[j], g.candidate_time[j],   g.candidate_static[j],
            g.last[j],  g.deviation[j],        g.stable_miss[j],
            g.life[j]};
}

void set_pixel(const BgModelImage &m, int32_t i, const Pixel &p) {
    BgModelGroup &g = group_of(m.groups, i);
    const int32_t j = lane_of(i);
    g.main[j] = p.main;
    set_main_time(m, g, j, p.main_time);
    g.candidate[j] = p.candidate;
    g.birth[j] = p.birth;
    g.candidate_time[j] = p.candidate_time;
    g.candidate_static[j] = p.candidate_static;
    g.last[j] = p.last;
    g.deviation[j] = p.deviation;
    g.stable_miss[j] = p.stable_miss;
    g.life[j] = p.life;
}

struct Rule {
    int32_t gray, t_min, dev_max, rate, cdg_delta, dt;
    uint16_t stamp;
};

int32_t abs_of(int32_t v) { return v < 0 ? -v : v; }
uint16_t learnt(uint16_t word, int32_t diff, int32_t rate) {
    return static_cast<uint16_t>(word + ((diff >> rate) & 0xFFF0));
}

void new_run(Pixel &px, int32_t p, int32_t run, const Rule &k) {
    px.candidate = static_cast<uint16_t>((p << 8) | 0x7);
    px.birth = static_cast<uint16_t>(k.stamp - run);
    px.candidate_time = px.candidate_static = static_cast<uint16_t>(run);
    px.stable_miss = 0;
}

// One pixel: returns whether it is foreground.
bool match_one(Pixel &px, int32_t p, uint8_t &fg, uint8_t &state, uint8_t &fdiff, const Rule &k) {
    const int32_t dev64 = px.deviation * 64;
    const int32_t floor = dev64 > k.t_min ? dev64 : k.t_min;
    const int32_t t = k.gray != 0 ? static_cast<int16_t>(p * k.gray + floor) : floor;
    const int32_t fd = (p - px.last) * 256;
    fdiff = abs_of(fd) >= t ? static_cast<uint8_t>(fd >> 9) : 0;
    px.last = static_cast<uint8_t>(p);
    const int32_t dm = p * 256 - (px.main & 0xFFF0);
    const uint8_t mark = state;
    const bool counts = (mark & 0x24) == 0x24 && (px.candidate & 0x5) == 0x5;
    if ((px.main & 1) != 0 && abs_of(dm) < t) {
        px.main = learnt(px.main, dm, k.rate);
        const int32_t dev = px.deviation + (((abs_of(dm) >> 5) - px.deviation) >> k.rate);
        px.deviation = static_cast<uint8_t>(dev > k.dev_max ? k.dev_max : dev);
        px.main_time = static_cast<uint16_t>(px.main_time + k.dt);
        if (counts) px.candidate_static = static_cast<uint16_t>(px.candidate_static + k.dt);
        px.candidate &= 0xFFFB;
        px.stable_miss = 0;
        fg = 0;
        state = mark & 0x9C;
        return false;
    }
    bool created = false;
    const int32_t ds = p * 256 - (px.candidate & 0xFFF0);
    if ((px.candidate & 1) == 0) {
        new_run(px, p, 0, k);
        created = true;
    } else if (abs_of(ds) < t) {
        px.candidate = static_cast<uint16_t>(learnt(px.candidate, ds, k.rate) | 0x6);
        px.candidate_time = static_cast<uint16_t>(px.candidate_time + k.dt);
        px.stable_miss = 0;
    } else if (fdiff != 0) {
        px.candidate &= 0xFFFB;
        px.stable_miss = 0;
    } else {
        const int32_t s = px.stable_miss + k.dt > 255 ? 255 : px.stable_miss + k.dt;
        if (px.candidate_time + k.cdg_delta >= s) {
            px.stable_miss = static_cast<uint8_t>(s);
            px.candidate &= 0xFFFB;
        } else {
            new_run(px, p, s, k);
            created = true;
        }
    }
    if (counts && !created) px.candidate_static = static_cast<uint16_t>(px.candidate_static + k.dt);
    const int32_t b = dm >> 9;
    const bool foreground = (mark & 0x04) != 0 && b != 0;
    fg = foreground ? static_cast<uint8_t>(b) : 0;
    state = static_cast<uint8_t>((mark & 0x9C) | (foreground ? 0x03 : 0));
    return foreground;
}

// An image of n bytes that starts offset bytes past a word boundary.
struct Bytes {
    std::vector<uint32_t> words;
    GRAYIMAGE image;
    Bytes(int32_t w, int32_t h, int32_t offset) : words(static_cast<size_t>(w * h) / 4 + 2) {
        image = {w, h, reinterpret_cast<uint8_t *>(words.data()) + offset};
    }
    uint8_t &operator[](int32_t i) { return image.data[i]; }
};

MatchParams match_params(int32_t theta_crl_gray, int32_t learn_rate_h, int32_t theta_i_max,
                         int32_t theta_i_min) {
    MatchParams params{};
    params.theta_crl_gray = theta_crl_gray;
    params.theta_i_min = theta_i_min;
    params.theta_i_max = theta_i_max;
    params.learn_rate_h = learn_rate_h;
    params.t_cdg_delta = 20;
    return params;
}

// The constants of the rule for one pixel from the settings, with the
// stamps that match_frame gives (900, 3 frames after the one before).
Rule rule_of(const MatchParams &m) {
    return Rule{(2 * m.theta_crl_gray) & 0xFFFF,
                static_cast<int16_t>((m.theta_i_min * 512) & 0xFFFF),
                static_cast<int16_t>((m.theta_i_max * 8) & 0xFFFF),
                (m.learn_rate_h & 0xFF) > 31 ? 31 : (m.learn_rate_h & 0xFF),
                m.t_cdg_delta,
                3,
                900};
}

// The records a match works on, around the images and a model, at stamp 900
// three after the one before.
struct MatchFrame {
    BGFG_RESULT r{};
    DetData det{};
    BgmData bgm{};
    CodebookState s{};
    MatchFrame(Bytes &lum, Bytes &fg, Bytes &state, Bytes &fdiff, const MatchParams &params,
               const BgModelImage &model) {
        r.luminance = &lum.image;
        r.foreground_difference = &fg.image;
        r.pixel_state = &state.image;
        r.frame_difference = &fdiff.image;
        r.stamp = 900;
        r.previous_stamp = 897;
        bgm.detdata = &det;
        s.result = &r;
        s.bgm = &bgm;
        s.params = params;
        s.model = model;
    }
};

// A frame's inputs (luminance, marks) and outputs, offset bytes past a word
// boundary.
struct Frame {
    Bytes lum, fg, state, fdiff;
    Frame(int32_t w, int32_t h, int32_t offset)
        : lum(w, h, offset), fg(w, h, offset), state(w, h, offset), fdiff(w, h, offset) {}
};

// Matches the frame against the model and checks every pixel, the
// foreground count and the mean luminance against the rule for one pixel.
void match_frame(BgModelImage &model, Frame &f, const MatchParams &params,
                 const std::string &where) {
    const Rule k = rule_of(params);
    const int32_t n = model.width * model.height;
    std::vector<Pixel> want(static_cast<size_t>(n));
    std::vector<uint8_t> want_fg(want.size()), want_state(want.size()), want_fdiff(want.size());
    int32_t want_foreground = 0, sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        const auto at = static_cast<size_t>(i);
        Pixel px = pixel_of(model, i);
        want_state[at] = f.state[i];
        f.fg[i] = f.fdiff[i] = 0xA5;
        want_foreground += match_one(px, f.lum[i], want_fg[at], want_state[at], want_fdiff[at], k);
        want[at] = px;
        sum += f.lum[i];
    }
    MatchFrame records(f.lum, f.fg, f.state, f.fdiff, params, model);
    CodebookState &s = records.s;
    const DetData &det = records.det;
    match_background_model_i(&s);
    model = s.model; // its clock
    EXPECT_EQ(det.foreground_pixels, want_foreground) << where;
    EXPECT_EQ(s.mean_luminance, sum / n) << where;
    for (int32_t i = 0; i < n; ++i) {
        const auto at = static_cast<size_t>(i);
        ASSERT_TRUE(pixel_of(model, i) == want[at]) << where << " pixel " << i;
        ASSERT_EQ(f.fg[i], want_fg[at]) << where << " pixel " << i;
        ASSERT_EQ(f.state[i], want_state[at]) << where << " pixel " << i;
        ASSERT_EQ(f.fdiff[i], want_fdiff[at]) << where << " pixel " << i;
    }
}

std::string where_of(int32_t w, int32_t h, int32_t offset, int32_t frame) {
    return std::to_string(w) + "x" + std::to_string(h) + " +" + std::to_string(offset) + " frame " +
           std::to_string(frame);
}

TEST(CodebookMatch, GroupsOfFourFollowTheRuleForOnePixel) {
    struct Case {
        int32_t w, h, offset;
        int32_t theta_crl_gray, learn_rate_h, theta_i_max, theta_i_min;
        int32_t spread; // grey levels between the luminance and the codeword, mostly
    };
    // A small THETA_I_MIN and spread put the pixels at the edge of the least
    // threshold (2 grey levels at 1); at 64 the threshold wraps below zero.
    const Case cases[] = {
        {16, 8, 0, 0, 3, 255, 8, 4}, {7, 5, 0, 0, 3, 255, 8, 4},  {13, 3, 1, 3, 4, 40, 8, 4},
        {1, 1, 2, 0, 0, 255, 8, 4},  {3, 2, 3, 5, 31, 12, 8, 4},  {11, 9, 2, 2, 1, 5000, 8, 4},
        {32, 6, 0, 1, 2, 255, 8, 4}, {5, 7, 1, 0, 2, 255, 8, 4},  {64, 32, 0, 0, 2, 6, 1, 2},
        {20, 7, 0, 0, 0, 255, 2, 4}, {12, 12, 0, 0, 12, 6, 2, 2}, {12, 12, 0, 0, 13, 6, 2, 2},
        {16, 9, 0, 0, 5, 255, 3, 2}, {16, 4, 0, 0, 2, 6, 64, 2},
    };
    std::mt19937 rng(24);
    auto any = [&](uint32_t below) { return static_cast<int32_t>(rng() % below); };
    for (const Case &c : cases) {
        const int32_t n = c.w * c.h;
        const MatchParams params =
            match_params(c.theta_crl_gray, c.learn_rate_h, c.theta_i_max, c.theta_i_min);
        std::vector<BgModelGroup> groups(static_cast<size_t>(bgmodel_groups(n)));
        // The model's clock wraps within the frames for the narrow images.
        BgModelImage model{c.w, c.h, groups.data(), static_cast<uint16_t>(0xFFFF - 2 * c.w)};
        Frame f(c.w, c.h, c.offset);
        for (int32_t frame = 0; frame < 6; ++frame) {
            for (int32_t i = 0; i < n; ++i) {
                Pixel px = pixel_of(model, i);
                if (frame == 0) {
                    // Mostly a valid main codeword.
                    const auto value = static_cast<uint16_t>(any(0x10000) | (any(4) != 0));
                    px = {value,
                          // Often about to wrap.
                          static_cast<uint16_t>(any(2) == 0 ? 0xFFFF - any(4) : any(0x10000)),
                          static_cast<uint16_t>(any(4) == 0 ? 0 : value ^ (any(0x800) & 0xFFF7)),
                          static_cast<uint16_t>(any(0x10000)), static_cast<uint16_t>(any(300)),
                          static_cast<uint16_t>(any(300)), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(any(90)), static_cast<uint8_t>(any(256)),
                          static_cast<uint8_t>(any(8))};
                    set_pixel(model, i, px);
                }
                // Mostly near the codeword, now and then anywhere.
                const int32_t near =
                    (px.main >> 8) + any(static_cast<uint32_t>(2 * c.spread + 1)) - c.spread;
                f.lum[i] =
                    static_cast<uint8_t>(any(8) == 0 || near < 0 || near > 255 ? any(256) : near);
                f.state[i] = static_cast<uint8_t>(any(3) == 0 ? any(256) : (any(2) * 0x04));
            }
            match_frame(model, f, params, where_of(c.w, c.h, c.offset, frame));
        }
    }
}

// Groups whose four pixels lie within THETA_I_MIN of their main codeword
// and last value match a word at a time: luminance at and just past the
// reach on either side (7 and 8 grey levels at the default THETA_I_MIN,
// with and without a fraction below the codeword's grey level, so that a
// difference of 8 matches only with one), last values at and past it,
// invalid codewords, deviations about THETA_I_MAX's and both ends of the
// grey range, for learning rates 0 to 31 and the settings that take the
// exact code (brightness part, a wrapped THETA_I_MAX).
TEST(CodebookMatch, QuickGroupsAtTheEdgesOfTheReachFollowTheRuleForOnePixel) {
    struct Case {
        int32_t w, h, offset;
        int32_t theta_crl_gray, learn_rate_h, theta_i_max, theta_i_min;
        int32_t edge; // grey levels that a difference of 7 below stands for
    };
    // The edge is the most grey levels of a last difference within
    // THETA_I_MIN (2 x THETA_I_MIN - 1) but in the last case, where
    // differences of about 40 grey levels give deviations above a byte's
    // range before THETA_I_MAX holds them.
    const Case cases[] = {
        {16, 8, 0, 0, 2, 6, 4, 7},    {13, 5, 1, 0, 0, 6, 4, 7},    {12, 4, 2, 0, 31, 6, 4, 7},
        {9, 7, 3, 0, 40, 6, 4, 7},    {16, 6, 0, 0, 1, 31, 3, 5},   {20, 3, 0, 0, 3, 2, 1, 1},
        {16, 4, 0, 0, 2, 6, 5, 9},    {16, 4, 0, 0, 2, 4096, 4, 7}, {8, 8, 0, 100, 2, 6, 4, 7},
        {16, 4, 0, 0, 2, 6, 63, 125}, {16, 4, 0, 0, 0, 40, 63, 40},
    };
    // Differences of the luminance from the codeword's and the last value's
    // grey levels: mostly within 7, often at it, now and then past it.
    const int32_t within[] = {-7, 7, -7, 7, -6, 6, -1, 1, 0, 0, 3, -3, 5, -5};
    const int32_t past[] = {-8, 8, -9, 9, 16, -16};
    std::mt19937 rng(27);
    auto any = [&](uint32_t below) { return static_cast<int32_t>(rng() % below); };
    auto step = [&](int32_t edge) {
        const int32_t d = any(10) != 0 ? within[any(14)] : past[any(6)];
        return d * edge / 7;
    };
    auto clamp = [](int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    for (const Case &c : cases) {
        const int32_t n = c.w * c.h;
        const MatchParams params =
            match_params(c.theta_crl_gray, c.learn_rate_h, c.theta_i_max, c.theta_i_min);
        std::vector<BgModelGroup> groups(static_cast<size_t>(bgmodel_groups(n)));
        BgModelImage model{c.w, c.h, groups.data(), static_cast<uint16_t>(any(0x10000))};
        Frame f(c.w, c.h, c.offset);
        for (int32_t frame = 0; frame < 6; ++frame) {
            for (int32_t i = 0; i < n; ++i) {
                Pixel px = pixel_of(model, i);
                if (frame == 0) {
                    // Grey levels at both ends now and then; the fraction
                    // often 0; now and then an invalid codeword, flags
                    // below the value.
                    const int32_t grey =
                        any(6) == 0 ? (any(2) == 0 ? any(4) : 252 + any(4)) : 8 + any(240);
                    const int32_t fraction = any(3) == 0 ? 0 : any(16) * 16;
                    const int32_t flags = (any(12) != 0) | (any(8) << 1);
                    px.main = static_cast<uint16_t>((grey << 8) | fraction | flags);
                    px.main_time = static_cast<uint16_t>(any(0x10000));
                    px.candidate = static_cast<uint16_t>(any(3) == 0 ? 0 : any(0x10000));
                    px.birth = static_cast<uint16_t>(any(0x10000));
                    px.candidate_time = static_cast<uint16_t>(any(300));
                    px.candidate_static = static_cast<uint16_t>(any(300));
                    px.last = static_cast<uint8_t>(grey);
                    px.deviation = static_cast<uint8_t>(any(4) == 0 ? any(256) : 40 + any(16));
                    px.stable_miss = static_cast<uint8_t>(any(256));
                    px.life = static_cast<uint8_t>(any(8));
                    set_pixel(model, i, px);
                }
                const int32_t p = clamp((px.main >> 8) + step(c.edge));
                f.lum[i] = static_cast<uint8_t>(p);
                // The last value at a difference of its own.
                px.last = static_cast<uint8_t>(clamp(p + step(c.edge)));
                set_pixel(model, i, px);
                f.state[i] = static_cast<uint8_t>(any(3) == 0 ? any(256) : (any(2) * 0x24));
            }
            match_frame(model, f, params, where_of(c.w, c.h, c.offset, frame));
        }
    }
}

// Model groups for n pixels that start on eight bytes or, when odd, four
// bytes past them.
struct Groups {
    std::vector<uint32_t> words;
    BgModelGroup *groups;
    Groups(int32_t n, bool odd) : words(static_cast<size_t>(bgmodel_groups(n) + 1) * 16) {
        uint32_t *first = words.data();
        if ((reinterpret_cast<uintptr_t>(first) % 8 != 0) != odd) {
            ++first;
        }
        groups = reinterpret_cast<BgModelGroup *>(first);
    }
};

// Runs of quick groups that start or end at the ends of the image, or are
// cut short at its first or last group, one in the middle or every other:
// each group within the reach ('q'), past it ('x') or with an invalid
// codeword ('v'), the last letter also for the pixels over a whole group.
// Marks often moving and candidates often running, deviations about the
// most deviation and anywhere; the model on eight bytes and off them.
TEST(CodebookMatch, QuickRunsCutAtEitherEndFollowTheRuleForOnePixel) {
    struct Case {
        int32_t w, learn_rate_h;
        const char *groups;
    };
    const Case cases[] = {
        {16, 2, "qqqq"}, {16, 2, "xqqq"},  {16, 2, "qqqx"},       {16, 0, "xqqx"},
        {16, 2, "vqqq"}, {16, 31, "qqqv"}, {12, 2, "qxq"},        {20, 2, "xqxqx"},
        {4, 2, "q"},     {4, 2, "x"},      {18, 1, "qqqqq"},      {19, 2, "qqqqx"},
        {8, 2, "xq"},    {8, 3, "qx"},     {40, 2, "qqqqqqqqqq"},
    };
    // Within the reach at the default THETA_I_MIN: 7 grey levels from the
    // codeword's and the last value's; past it: 8 below the codeword's.
    const MatchParams params = match_params(0, 2, 6, 4);
    const uint8_t marks[] = {0x00, 0x24, 0x24, 0x04, 0x20, 0xFF, 0x9C, 0x63};
    std::mt19937 rng(28);
    auto any = [&](uint32_t below) { return static_cast<int32_t>(rng() % below); };
    for (const Case &c : cases) {
        for (const bool odd : {false, true}) {
            MatchParams rule = params;
            rule.learn_rate_h = c.learn_rate_h;
            const Groups groups(c.w, odd);
            BgModelImage model{c.w, 1, groups.groups, static_cast<uint16_t>(any(0x10000))};
            Frame f(c.w, 1, 0);
            for (int32_t frame = 0; frame < 3; ++frame) {
                for (int32_t i = 0; i < c.w; ++i) {
                    const char kind = c.groups[i / kGroupLanes];
                    Pixel px = pixel_of(model, i);
                    const int32_t grey = 16 + any(224);
                    if (frame == 0) {
                        const auto run = static_cast<uint16_t>(any(2) == 0 ? 0x5 : any(8));
                        px = {static_cast<uint16_t>((grey << 8) | (any(16) * 16) | 1),
                              static_cast<uint16_t>(any(0x10000)),
                              static_cast<uint16_t>((any(0x1000) << 4) | run),
                              static_cast<uint16_t>(any(0x10000)),
                              static_cast<uint16_t>(any(300)),
                              static_cast<uint16_t>(any(300)),
                              0,
                              static_cast<uint8_t>(any(3) == 0 ? any(256) : 44 + any(8)),
                              static_cast<uint8_t>(any(256)),
                              static_cast<uint8_t>(any(8))};
                    }
                    if (kind == 'v') {
                        px.main &= 0xFFFE;
                    }
                    // Past the reach on the group's last pixel only.
                    const int32_t d = kind == 'x' && lane_of(i) == 3 ? -8 : any(15) - 7;
                    const int32_t p = (px.main >> 8) + d;
                    f.lum[i] = static_cast<uint8_t>(p);
                    px.last = static_cast<uint8_t>(p + any(15) - 7);
                    set_pixel(model, i, px);
                    f.state[i] = marks[any(8)];
                }
                match_frame(model, f, rule,
                            where_of(c.w, 1, 0, frame) + " " + c.groups + (odd ? " odd" : ""));
            }
        }
    }
}

// The update of pixels whose candidate is absent or ends now (unmatched
// since the last update, no life left): it is deleted, and at a working
// check a valid main codeword's pixel works when its main match time reaches
// BGMW_WORK_RATIO percent of the time since the last check.
TEST(CodebookUpdate, GroupsOfFourFollowTheRuleForOnePixel) {
    struct Case {
        int32_t w, h, offset, elapsed;
        uint16_t bright; // bits set in every main codeword; then valid, and no candidate
    };
    // 90 x elapsed just within a main match time's reach (65535 x 100 =
    // 6553500), just beyond it, and below zero; then images of many groups,
    // some with bright codewords, whose sums are taken in parts.
    const Case cases[] = {{16, 8, 0, 0, 0},      {16, 8, 0, 40, 0},      {7, 5, 0, 40, 0},
                          {13, 3, 1, 40, 0},     {9, 4, 2, 0, 0},        {32, 6, 0, 25, 0},
                          {16, 8, 0, 72816, 0},  {16, 8, 0, 72817, 0},   {16, 8, 0, -40, 0},
                          {64, 17, 0, 40, 0},    {61, 19, 0, 0, 0xF000}, {128, 9, 0, 40, 0xFF00},
                          {127, 9, 2, 0, 0xFF00}};
    constexpr int32_t kRatio = 90;
    std::mt19937 rng(25);
    auto any = [&](uint32_t below) { return static_cast<int32_t>(rng() % below); };
    for (const Case &c : cases) {
        const int32_t n = c.w * c.h;
        std::vector<BgModelGroup> groups(static_cast<size_t>(bgmodel_groups(n)));
        BgModelImage model{c.w, c.h, groups.data(), static_cast<uint16_t>(any(0x10000))};
        Bytes state(c.w, c.h, c.offset), background(c.w, c.h, c.offset);
        std::vector<Pixel> want(static_cast<size_t>(n));
        std::vector<uint8_t> want_state(want.size()), want_background(want.size());
        int32_t working = 0, sum = 0;
        for (int32_t i = 0; i < n; ++i) {
            // Mostly a valid main codeword and no candidate.
            const auto main = static_cast<uint16_t>(
                (any(8) != 0 ? any(0x10000) | 1 : any(0x10000) & ~1) | c.bright | (c.bright != 0));
            const int32_t kind = c.bright != 0 ? 0 : any(8);
            const auto candidate = static_cast<uint16_t>(kind < 5   ? 0
                                                         : kind < 7 ? any(0x10000) & ~1
                                                                    : (any(0x10000) | 1) & ~2);
            // Mostly short, often at the working least for 40 frames (90% of
            // 40 is 36), now and then about to wrap or anything.
            const int32_t span = any(8);
            const auto time = static_cast<uint16_t>(span < 3   ? any(80)
                                                    : span < 6 ? 35 + any(3)
                                                    : span < 7 ? 0xFFFF - any(2)
                                                               : any(0x10000));
            Pixel px{main,
                     time,
                     candidate,
                     static_cast<uint16_t>(any(0x10000)),
                     static_cast<uint16_t>(any(300)),
                     static_cast<uint16_t>(any(300)),
                     static_cast<uint8_t>(any(256)),
                     static_cast<uint8_t>(any(256)),
                     static_cast<uint8_t>(any(256)),
                     static_cast<uint8_t>((candidate & 1) != 0 ? 0 : any(8))};
            set_pixel(model, i, px);
            state[i] = static_cast<uint8_t>(any(256));
            background[i] = 0xA5;
            uint8_t mark = state[i];
            if ((candidate & 1) != 0) px.candidate = 0;
            px.life = 0;
            if ((main & 1) != 0 && c.elapsed != 0) {
                if (time * 100 >= kRatio * c.elapsed) mark |= 0x04;
                px.main_time = 0;
            }
            want[static_cast<size_t>(i)] = px;
            want_state[static_cast<size_t>(i)] = mark;
            want_background[static_cast<size_t>(i)] =
                static_cast<uint8_t>(((main & 1) != 0 ? main : px.candidate) >> 8);
            working += (mark & 0x04) != 0;
            sum += want_background[static_cast<size_t>(i)];
        }
        BGFG_RESULT r{};
        r.pixel_state = &state.image;
        r.background = &background.image;
        BgmData bgm{};
        CodebookState s{};
        s.result = &r;
        s.bgm = &bgm;
        s.params.bgmw_work_ratio = kRatio;
        s.model = model;
        update_background_model_i(&s, 3000, 2960, c.elapsed);
        const auto where = ::testing::Message() << c.w << "x" << c.h << " +" << c.offset;
        EXPECT_EQ(bgm.working_ratio, working * 100 / n) << where;
        EXPECT_EQ(bgm.mean_background, sum / n) << where;
        for (int32_t i = 0; i < n; ++i) {
            const auto at = static_cast<size_t>(i);
            ASSERT_TRUE(pixel_of(model, i) == want[at]) << where << " pixel " << i;
            ASSERT_EQ(state[i], want_state[at]) << where << " pixel " << i;
            ASSERT_EQ(background[i], want_background[at]) << where << " pixel " << i;
        }
    }
}

// The mean luminance of frames at the top of the range, where sums in parts
// come nearest their reach: every pixel 255, then one at 254 (the first, the
// last, one in the middle) which any pixel lost or counted twice would show,
// over sizes that end on and beyond a part of the sum.
TEST(CodebookMatch, MeanLuminanceOfBrightFrames) {
    struct Case {
        int32_t w, h, offset;
    };
    const Case cases[] = {{1024, 1, 0}, {1024, 4, 0}, {1031, 5, 0}, {1031, 5, 3}, {7, 1, 0}};
    for (const Case &c : cases) {
        const int32_t n = c.w * c.h;
        for (const int32_t dim : {-1, 0, n / 2, n - 1}) {
            std::vector<BgModelGroup> groups(static_cast<size_t>(bgmodel_groups(n)));
            Bytes lum(c.w, c.h, c.offset), fg(c.w, c.h, c.offset), state(c.w, c.h, c.offset),
                fdiff(c.w, c.h, c.offset);
            for (int32_t i = 0; i < n; ++i) lum[i] = i == dim ? 254 : 255;
            MatchFrame f(lum, fg, state, fdiff, MatchParams{},
                         BgModelImage{c.w, c.h, groups.data(), 0});
            match_background_model_i(&f.s);
            EXPECT_EQ(f.s.mean_luminance, dim < 0 ? 255 : 254)
                << c.w << "x" << c.h << " +" << c.offset << " dim " << dim;
        }
    }
}

// Pixels in pairs of 128 + r and 128 - r sum to exactly 128 a pixel, so
// that a pixel left out or a block of them taken twice moves the mean off
// 128: sizes of whole blocks of eight words, of a block and a word or a
// byte more, of many blocks, less than a block, and off word boundaries.
TEST(CodebookMatch, MeanLuminanceTakesEveryPixelOnce) {
    struct Case {
        int32_t w, h, offset;
    };
    const Case cases[] = {{32, 1, 0},  {36, 1, 0},   {34, 1, 0},   {2, 1, 0},
                          {30, 1, 0},  {1024, 1, 0}, {1056, 1, 0}, {352, 9, 0},
                          {398, 7, 0}, {366, 5, 2},  {1028, 3, 1}, {4100, 1, 3}};
    std::mt19937 rng(29);
    for (const Case &c : cases) {
        const int32_t n = c.w * c.h;
        std::vector<BgModelGroup> groups(static_cast<size_t>(bgmodel_groups(n)));
        Bytes lum(c.w, c.h, c.offset), fg(c.w, c.h, c.offset), state(c.w, c.h, c.offset),
            fdiff(c.w, c.h, c.offset);
        for (int32_t i = 0; i + 1 < n; i += 2) {
            const auto r = static_cast<int32_t>(1 + rng() % 127);
            lum[i] = static_cast<uint8_t>(128 + r);
            lum[i + 1] = static_cast<uint8_t>(128 - r);
        }
        MatchFrame f(lum, fg, state, fdiff, MatchParams{},
                     BgModelImage{c.w, c.h, groups.data(), 0});
        match_background_model_i(&f.s);
        EXPECT_EQ(f.s.mean_luminance, 128) << c.w << "x" << c.h << " +" << c.offset;
    }
}

TEST(CodebookMatch, TranslationMovesEveryFieldOfAPixel) {
    const int32_t w = 7, h = 5, n = w * h;
    std::vector<BgModelGroup> groups(static_cast<size_t>(bgmodel_groups(n)));
    // Uncovered pixels get a main match time of 0 whatever the clock.
    BgModelImage model{w, h, groups.data(), 0x1234};
    auto numbered = [&](int32_t i) {
        const auto v = static_cast<uint16_t>(i + 1);
        const auto b = static_cast<uint8_t>(i + 1);
        return Pixel{v,
                     static_cast<uint16_t>(v + 100),
                     static_cast<uint16_t>(v + 200),
                     static_cast<uint16_t>(v + 300),
                     static_cast<uint16_t>(v + 400),
                     static_cast<uint16_t>(v + 500),
                     b,
                     static_cast<uint8_t>(b + 50),
                     static_cast<uint8_t>(b + 100),
                     static_cast<uint8_t>(b + 150)};
    };
    for (const QPOINT v :
         {QPOINT{2, 1}, QPOINT{-3, 2}, QPOINT{1, -4}, QPOINT{-1, -1}, QPOINT{7, 0}, QPOINT{0, 0}}) {
        for (int32_t i = 0; i < n; ++i) set_pixel(model, i, numbered(i));
        BGMODEL_IMAGE_translate(&model, v);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const int32_t fx = x + v.x, fy = y + v.y;
                const bool inside = fx >= 0 && fx < w && fy >= 0 && fy < h;
                const Pixel want = inside ? numbered(fy * w + fx) : Pixel{};
                EXPECT_TRUE(pixel_of(model, y * w + x) == want)
                    << v.x << "," << v.y << " at " << x << "," << y;
            }
        }
    }
}

} // namespace

// The background gradient takes the current one where the mask's two low
// bits are clear: masks mostly clear (the words at once), or nearly all
// clear (sixteen pixels at once), with bytes that keep the old value (bit 0
// or 1) and bytes whose other bits are set, with the gradients on and off
// word boundaries.
TEST(CodebookRefresh, BackgroundGradientFollowsTheMaskPixelByPixel) {
    struct Case {
        int32_t n, mask_offset, gradient_offset, one_in; // one mask byte in one_in may be set
    };
    const Case cases[] = {{64, 0, 0, 3},   {37, 1, 1, 3},   {3, 0, 0, 3},     {29, 2, 0, 3},
                          {50, 3, 1, 3},   {1, 0, 1, 3},    {45, 0, 1, 3},    {47, 0, 0, 3},
                          {203, 0, 0, 40}, {131, 0, 1, 40}, {96, 0, 0, 1000}, {77, 2, 0, 40}};
    std::mt19937 rng(26);
    auto any = [&](uint32_t below) { return static_cast<int32_t>(rng() % below); };
    const uint8_t kinds[] = {0x00, 0xFC, 0x04, 0x01, 0x02, 0xFE, 0x03, 0x80};
    for (const Case &c : cases) {
        Bytes mask(c.n, 1, c.mask_offset);
        std::vector<int16_t> gradient(static_cast<size_t>(c.n + 1)), background(gradient.size()),
            want(gradient.size());
        int16_t *cur = gradient.data() + c.gradient_offset;
        int16_t *bg = background.data() + c.gradient_offset;
        for (int32_t i = 0; i < c.n; ++i) {
            mask[i] = any(static_cast<uint32_t>(c.one_in)) != 0 ? 0 : kinds[any(8)];
            cur[i] = static_cast<int16_t>(any(0x10000) - 0x8000);
            bg[i] = static_cast<int16_t>(any(0x10000) - 0x8000);
            want[static_cast<size_t>(i)] = (mask[i] & 3) == 0 ? cur[i] : bg[i];
        }
        refresh_background_gradient(mask.image.data, cur, bg, c.n);
        for (int32_t i = 0; i < c.n; ++i) {
            ASSERT_EQ(bg[i], want[static_cast<size_t>(i)])
                << c.n << " +" << c.mask_offset << " pixel " << i;
        }
    }
}

// A region's feedback marks the pixels of its box (x widened to even and odd
// ends) whose state is set and whose label is the region's, and no others:
// random labels and states, odd widths, rows off word boundaries and labels
// off the state's boundaries.
TEST(CodebookFeedback, MarksFollowTheRulePixelByPixel) {
    struct Case {
        int32_t w, h, state_offset, label_offset;
    };
    const Case cases[] = {{37, 5, 0, 0}, {64, 3, 0, 0}, {13, 4, 1, 1}, {29, 6, 0, 3}, {3, 2, 2, 2}};
    std::mt19937 rng(27);
    auto any = [&](uint32_t below) { return static_cast<int32_t>(rng() % below); };
    for (const Case &c : cases) {
        for (int32_t round = 0; round < 20; ++round) {
            const int32_t n = c.w * c.h;
            Bytes state(c.w, c.h, c.state_offset), labels(c.w, c.h, c.label_offset);
            std::vector<uint8_t> want(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                state[i] = static_cast<uint8_t>(any(3) == 0 ? 0 : any(256));
                labels[i] = static_cast<uint8_t>(any(3) + 1);
            }
            BGFG_RESULT r{};
            r.width = c.w;
            r.height = c.h;
            r.pixel_state = &state.image;
            r.labels = &labels.image;
            BGFG_DETECTED_REGION &g = r.regions.region[2];
            g.flags = 3;
            g.label = 2;
            g.kind = BGFG_KIND_MOVING;
            g.x0 = static_cast<int16_t>(any(static_cast<uint32_t>(c.w)));
            g.x1 = static_cast<int16_t>(g.x0 + any(static_cast<uint32_t>(c.w - g.x0)));
            g.y0 = static_cast<int16_t>(any(static_cast<uint32_t>(c.h)));
            g.y1 = static_cast<int16_t>(g.y0 + any(static_cast<uint32_t>(c.h - g.y0)));
            const int32_t x0 = g.x0 & ~1, x1 = (g.x1 | 1) > c.w - 1 ? c.w - 1 : (g.x1 | 1);
            for (int32_t i = 0; i < n; ++i) {
                const int32_t x = i % c.w, y = i / c.w;
                const bool inside = x >= x0 && x <= x1 && y >= g.y0 && y <= g.y1;
                want[static_cast<size_t>(i)] = static_cast<uint8_t>(
                    state[i] | (inside && state[i] != 0 && labels[i] == 2 ? 0x60 : 0));
            }
            CodebookState s{};
            s.result = &r;
            s.params.use_motion = 6;
            absorb_dregions_feadback(&s);
            for (int32_t i = 0; i < n; ++i) {
                ASSERT_EQ(state[i], want[static_cast<size_t>(i)])
                    << c.w << "x" << c.h << " +" << c.state_offset << "/" << c.label_offset
                    << " round " << round << " pixel " << i;
            }
        }
    }
}
