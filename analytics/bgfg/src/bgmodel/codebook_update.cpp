// The periodic model update: candidates age, die or are promoted, pixels
// become working, and the background luminance image is rebuilt.
#include <cstring>

#include "bgmodel/codebook.h"

namespace bgfg {
namespace {

struct UpdateConstants {
    uint32_t stamp, check_stamp;
    int32_t elapsed;
    uint8_t init_life;
    int32_t nr_mnrl, nr_attl, work_ratio;
    int32_t t_work_add, t_init_add, t_static_add;
};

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
                            m.bgmw_work_ratio & 0xFF,
                            m.t_work_add,
                            m.t_init_add,
                            m.t_static_add};
    uint8_t *state = r->pixel_state->data;
    uint8_t *background = r->background->data;
    BgModelGroup *groups = s->model.groups;
    const int32_t n = s->model.width * s->model.height;
    int32_t working = 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        BgModelGroup &g = group_of(groups, i);
        const int32_t j = lane_of(i);
        uint8_t mark = state[i];
        age_candidate(g, j, (mark & kStateWorking) != 0, k);
        if ((g.main[j] & kWordValid) != 0 && elapsed != 0) {
            if (main_time_of(s->model, g, j) * 100 >=
                static_cast<int64_t>(k.work_ratio) * elapsed) {
                mark |= kStateWorking;
            }
            set_main_time(s->model, g, j, 0);
        }
        state[i] = mark;
        const uint16_t word = (g.main[j] & kWordValid) != 0 ? g.main[j] : g.candidate[j];
        background[i] = static_cast<uint8_t>(word >> 8);
        working += (mark & kStateWorking) != 0;
        sum += background[i];
    }
    s->bgm->working_ratio = static_cast<int32_t>((static_cast<int64_t>(working) * 100) / n);
    s->bgm->mean_background = static_cast<int32_t>(sum / n);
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
