// The periodic model update: candidates age, die or are promoted, pixels
// become working, and the background luminance image is rebuilt.
#include <cstddef>
#include <cstring>

#include "bgmodel/codebook.h"

namespace bgfg {
namespace {

struct UpdateConstants {
    uint32_t stamp, check_stamp;
    int32_t elapsed;
    uint8_t init_life;
    int32_t nr_mnrl, nr_attl;
    int32_t t_work_add, t_init_add, t_static_add;
    int32_t working_least; // least main match time of a working pixel
};

// The least main match time of a working pixel: the time x 100 reaches the
// working ratio of the time since the last check, BGMW_WORK_RATIO x elapsed
// taken in 64 bits. Above 65535 no time reaches it.
int32_t working_least(int32_t work_ratio, int32_t elapsed) {
    const int64_t least = static_cast<int64_t>(work_ratio) * elapsed;
    constexpr int64_t kBeyond = 65535 * 100 + 1;
    const int64_t held = least < 0 ? 0 : least > kBeyond ? kBeyond : least;
    return static_cast<int32_t>((held + 99) / 100);
}

void delete_candidate(BgModelGroup &g, int32_t j) {
    g.candidate[j] = 0;
    g.life[j] = 0;
}

void promote(BgModelGroup &g, int32_t j, int32_t age, const UpdateConstants &k) {
    // Time added to the main match time is taken from its start.
    g.main[j] =
        static_cast<uint16_t>((g.candidate[j] & kWordValueMask) | (g.main[j] & 0xF) | kWordValid);
    const int32_t born = static_cast<int32_t>(k.stamp - static_cast<uint32_t>(age));
    int32_t before = static_cast<int32_t>(k.check_stamp) - born;
    int32_t add = g.candidate_time[j] - (before > 0 ? before : 0);
    if (add > 0) {
        g.main_start[j] = static_cast<uint16_t>(g.main_start[j] - add);
    }
    delete_candidate(g, j);
}

// Lane j of group g.
void age_candidate(BgModelGroup &g, int32_t j, bool working, const UpdateConstants &k) {
    if ((g.candidate[j] & kWordValid) == 0) {
        g.life[j] = 0;
        return;
    }
    int32_t left;
    if ((g.candidate[j] & kWordMatchedSinceUpdate) != 0) {
        g.candidate[j] &= static_cast<uint16_t>(~kWordMatchedSinceUpdate);
        g.life[j] = k.init_life;
        left = k.init_life;
    } else if (g.life[j] > 0) {
        --g.life[j];
        left = g.life[j];
    } else {
        left = 0;
    }
    const int32_t age = static_cast<uint16_t>(k.stamp - g.birth[j]);
    if (left == 0 || g.candidate_time[j] * 100 < age * k.nr_mnrl) {
        delete_candidate(g, j);
        return;
    }
    const int32_t needed = working ? k.t_work_add : k.t_init_add;
    if (age >= needed &&
        (age >= k.t_static_add || g.candidate_static[j] * 100 < g.candidate_time[j] * k.nr_attl)) {
        promote(g, j, age, k);
    }
}

// The update's sums over the pixels.
struct UpdateTotals {
    int32_t working;
    int64_t background; // sum of the background image
};

// A valid main codeword at a working check: the pixel works when its main
// matched for the working ratio of the time since the last check (its main
// match time the clock less its start).
inline bool works_at_check(uint16_t clock, const BgModelGroup &g, int32_t j,
                           const UpdateConstants &k) {
    return static_cast<uint16_t>(clock - g.main_start[j]) >= k.working_least;
}

// The mark after a working check, where the main match time starts again
// (its start becomes the clock, the model's).
uint8_t checked_mark(uint16_t clock, BgModelGroup &g, int32_t j, uint8_t mark,
                     const UpdateConstants &k) {
    if (works_at_check(clock, g, j, k)) {
        mark |= kStateWorking;
    }
    g.main_start[j] = clock;
    return mark;
}

// Lane j of group g, clock the model's; state and background at its pixel.
// Returns whether it works; its grey level is left in background.
inline bool update_lane(uint16_t clock, BgModelGroup &g, int32_t j, uint8_t *state,
                        uint8_t *background, const UpdateConstants &k) {
    uint8_t mark = *state;
    age_candidate(g, j, (mark & kStateWorking) != 0, k);
    if ((g.main[j] & kWordValid) != 0 && k.elapsed != 0) {
        mark = checked_mark(clock, g, j, mark, k);
    }
    *state = mark;
    const uint16_t word = (g.main[j] & kWordValid) != 0 ? g.main[j] : g.candidate[j];
    *background = static_cast<uint8_t>(word >> 8);
    return (mark & kStateWorking) != 0;
}

void update_pixel(BgModelImage &m, int32_t i, uint8_t *state, uint8_t *background,
                  const UpdateConstants &k, UpdateTotals &t) {
    t.working +=
        update_lane(m.clock, group_of(m.groups, i), lane_of(i), state + i, background + i, k);
    t.background += background[i];
}

// The four lanes of group g, state and background at its first pixel, one
// by one, clock the model's. Kept out of line: few groups come here.
// Unrolled, a lane's fields lie at fixed offsets from the group and its
// pixels.
__attribute__((noinline)) void update_group_lanes(uint16_t clock, BgModelGroup &g, uint8_t *state,
                                                  uint8_t *background, const UpdateConstants &k,
                                                  UpdateTotals &t) {
    int32_t working = 0;
#pragma GCC unroll 4
    for (int32_t j = 0; j < kGroupLanes; ++j) {
        working += update_lane(clock, g, j, state + j, background + j, k);
    }
    t.working += working;
    t.background += background[0] + background[1] + background[2] + background[3];
}

constexpr uint32_t kValidPair = kWordValid * imaging::kEachHalf;
using imaging::kEachByte;
constexpr uint32_t kEachHalfByte = imaging::kEvenBytes;

// The plain groups' sums in lanes: each byte of working counts working
// pixels, each half of grey sums grey levels. A group adds at most one a
// byte and 2 x 255 a half, so a run of kSumGroups groups fits.
struct LaneSums {
    uint32_t working, grey;
    void add_to(UpdateTotals &t) const {
        const uint32_t count = (working & kEachHalfByte) + ((working >> 8) & kEachHalfByte);
        t.working += static_cast<int32_t>((count & 0xFFFFu) + (count >> 16));
        t.background += (grey & 0xFFFFu) + (grey >> 16);
    }
};
constexpr int32_t kSumGroups = 128;

// What a plain group's working check compares: a lane works when its main
// match time, in the high half of a word, reaches least16 (the working
// least there; above any such time when no time reaches it).
struct PlainCheck {
    uint16_t clock;
    uint32_t least16;
};

PlainCheck plain_check(uint16_t clock, const UpdateConstants &k) {
    const auto least = static_cast<uint32_t>(k.working_least);
    return PlainCheck{clock, least > 0xFFFFu ? 0xFFFFFFFFu : least << 16};
}

// The update of a group whose four pixels have a valid main codeword and no
// candidate, a word at a time: lives end, at a working check (Check) the
// working marks may be set, and the background is the codewords' grey
// levels. Returns false, having changed nothing, for any other group. state
// and background at the group's first pixel, on word boundaries.
template <bool Check>
inline bool update_plain_group(BgModelGroup &g, const PlainCheck &c, uint8_t *state,
                               uint8_t *background, LaneSums &sums) {
    const uint32_t low = load_pair(g.main), high = load_pair(g.main + 2);
    const uint32_t candidates = load_pair(g.candidate) | load_pair(g.candidate + 2);
    if ((low & high & kValidPair) != kValidPair || (candidates & kValidPair) != 0) {
        return false;
    }
    imaging::store_word(g.life, 0);
    uint32_t marks = imaging::load_word(state);
    if (Check) {
        // As checked_mark, the marks stored as one word.
        for (int32_t j = 0; j < kGroupLanes; ++j) {
            const uint32_t time = static_cast<uint32_t>(c.clock - g.main_start[j]) << 16;
            if (time >= c.least16) {
                marks |= static_cast<uint32_t>(kStateWorking) << (8 * j);
            }
        }
        const uint32_t clocks = c.clock * imaging::kEachHalf;
        store_pair(g.main_start, clocks);
        store_pair(g.main_start + 2, clocks);
        imaging::store_word(state, marks);
    }
    // Each codeword's grey level is its high byte: lanes 0 and 1, then 2
    // and 3, in the halves of a word.
    const uint32_t greys_low = (low >> 8) & kEachHalfByte, greys_high = (high >> 8) & kEachHalfByte;
    imaging::store_word(background, ((greys_low | (greys_low >> 8)) & 0xFFFFu) |
                                        ((greys_high | (greys_high >> 8)) << 16));
    sums.working += (marks >> 2) & kEachByte; // kStateWorking
    sums.grey += greys_low + greys_high;
    return true;
}

// The plain groups from group first to the first that is not, or to last;
// returns that group. Kept out of line, with its constants by value, so that
// its loop has the registers to itself.
template <bool Check>
__attribute__((noinline)) int32_t plain_run(BgModelGroup *groups, int32_t first, int32_t last,
                                            const PlainCheck c, uint8_t *state, uint8_t *background,
                                            LaneSums *sums) {
    LaneSums run = *sums;
    // The background as an offset from the marks: one pointer steps both.
    const ptrdiff_t to_background = background - state;
    BgModelGroup *g = groups + first;
    BgModelGroup *const stop = groups + last;
    uint8_t *at = state + first * kGroupLanes;
    for (; g != stop; ++g, at += kGroupLanes) {
        if (!update_plain_group<Check>(*g, c, at, at + to_background, run)) {
            break;
        }
    }
    *sums = run;
    return static_cast<int32_t>(g - groups);
}

// The update of the groups from group first to group last, pixels from
// state and background on word boundaries; no more than kSumGroups groups.
void update_groups(BgModelImage &m, int32_t first, int32_t last, uint8_t *state,
                   uint8_t *background, const UpdateConstants &k, UpdateTotals &t) {
    LaneSums sums{0, 0};
    const PlainCheck c = plain_check(m.clock, k);
    for (int32_t group = first; group < last; ++group) {
        group = k.elapsed != 0
                    ? plain_run<true>(m.groups, group, last, c, state, background, &sums)
                    : plain_run<false>(m.groups, group, last, c, state, background, &sums);
        if (group == last) {
            break;
        }
        const int32_t i = group * kGroupLanes;
        update_group_lanes(m.clock, m.groups[group], state + i, background + i, k, t);
    }
    sums.add_to(t);
}

} // namespace

void update_background_model_i(CodebookState *s, uint32_t stamp, uint32_t check_stamp,
                               int32_t elapsed) {
    BGFG_RESULT *r = s->result;
    const MatchParams &m = s->params;
    const UpdateConstants k{stamp,
                            check_stamp,
                            elapsed,
                            static_cast<uint8_t>(m.t_init_del),
                            m.nr_mnrl & 0xFF,
                            m.nr_attl & 0xFF,
                            m.t_work_add,
                            m.t_init_add,
                            m.t_static_add,
                            working_least(m.bgmw_work_ratio & 0xFF, elapsed)};
    uint8_t *state = r->pixel_state->data;
    uint8_t *background = r->background->data;
    BgModelImage &model = s->model;
    const int32_t n = model.width * model.height;
    UpdateTotals t{0, 0};
    int32_t i = 0;
    if (imaging::word_aligned(state) && imaging::word_aligned(background)) {
        const int32_t whole = n / kGroupLanes;
        for (int32_t group = 0; group < whole; group += kSumGroups) {
            const int32_t last = whole - group < kSumGroups ? whole : group + kSumGroups;
            update_groups(model, group, last, state, background, k, t);
        }
        i = whole * kGroupLanes;
    }
    for (; i < n; ++i) {
        update_pixel(model, i, state, background, k, t);
    }
    s->bgm->working_ratio = static_cast<int32_t>((static_cast<int64_t>(t.working) * 100) / n);
    s->bgm->mean_background = static_cast<int32_t>(t.background / n);
}

void fastinit_background_model_i(BgModelImage *model, GRAYIMAGE *state,
                                 const GRAYIMAGE *luminance) {
    const int32_t n = model->width * model->height;
    memset(model->groups, 0, sizeof(BgModelGroup) * static_cast<size_t>(bgmodel_groups(n)));
    for (int32_t i = 0; i < n; ++i) {
        BgModelGroup &g = group_of(model->groups, i);
        const int32_t j = lane_of(i);
        const uint8_t p = luminance->data[i];
        g.main[j] = static_cast<uint16_t>((p << 8) | kWordValid);
        set_main_time(*model, g, j, 0);
        g.last[j] = p;
        state->data[i] = kStateWorking;
    }
}

void clear_new_bgm_codeword_i(BgModelImage *model) {
    const int32_t groups = bgmodel_groups(model->width * model->height);
    for (int32_t i = 0; i < groups; ++i) {
        BgModelGroup &g = model->groups[i];
        memset(g.candidate, 0, sizeof g.candidate);
        memset(g.birth, 0, sizeof g.birth);
        memset(g.candidate_time, 0, sizeof g.candidate_time);
        memset(g.candidate_static, 0, sizeof g.candidate_static);
        memset(g.stable_miss, 0, sizeof g.stable_miss);
        memset(g.life, 0, sizeof g.life);
    }
}

void reinit_background_model_i(BgModelImage *model, GRAYIMAGE *state) {
    clear_new_bgm_codeword_i(model);
    const int32_t n = model->width * model->height;
    for (int32_t i = 0; i < n; ++i) {
        set_main_time(*model, group_of(model->groups, i), lane_of(i), 0);
    }
    memset(state->data, 0, static_cast<size_t>(n));
}

} // namespace bgfg
