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

void delete_candidate(BgModelPixel &px) {
    px.candidate = 0;
    px.life = 0;
}

void promote(BgModelPixel &px, int32_t age, const UpdateConstants &k) {
    px.main = static_cast<uint16_t>((px.candidate & kWordValueMask) | (px.main & 0xF) | kWordValid);
    const int32_t born = static_cast<int32_t>(k.stamp - static_cast<uint32_t>(age));
    int32_t before = static_cast<int32_t>(k.check_stamp) - born;
    int32_t add = px.candidate_time - (before > 0 ? before : 0);
    if (add > 0) {
        px.main_time = static_cast<uint16_t>(px.main_time + add);
    }
    delete_candidate(px);
}

void age_candidate(BgModelPixel &px, bool working, const UpdateConstants &k) {
    if ((px.candidate & kWordValid) == 0) {
        px.life = 0;
        return;
    }
    int32_t left;
    if ((px.candidate & kWordMatchedSinceUpdate) != 0) {
        px.candidate &= static_cast<uint16_t>(~kWordMatchedSinceUpdate);
        px.life = k.init_life;
        left = k.init_life;
    } else if (px.life > 0) {
        --px.life;
        left = px.life;
    } else {
        left = 0;
    }
    const int32_t age = static_cast<uint16_t>(k.stamp - px.birth);
    if (left == 0 || px.candidate_time * 100 < age * k.nr_mnrl) {
        delete_candidate(px);
        return;
    }
    const int32_t needed = working ? k.t_work_add : k.t_init_add;
    if (age >= needed &&
        (age >= k.t_static_add || px.candidate_static * 100 < px.candidate_time * k.nr_attl)) {
        promote(px, age, k);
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
    BgModelPixel *model = s->model.pixels;
    const int32_t n = s->model.width * s->model.height;
    int32_t working = 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        BgModelPixel &px = model[i];
        uint8_t mark = state[i];
        age_candidate(px, (mark & kStateWorking) != 0, k);
        if ((px.main & kWordValid) != 0 && elapsed != 0) {
            if (px.main_time * 100 >= static_cast<int64_t>(k.work_ratio) * elapsed) {
                mark |= kStateWorking;
            }
            px.main_time = 0;
        }
        state[i] = mark;
        const uint16_t word = (px.main & kWordValid) != 0 ? px.main : px.candidate;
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
    for (int32_t i = 0; i < n; ++i) {
        BgModelPixel &px = model->pixels[i];
        const uint8_t p = luminance->data[i];
        memset(&px, 0, sizeof px);
        px.main = static_cast<uint16_t>((p << 8) | kWordValid);
        px.last = p;
        state->data[i] = kStateWorking;
    }
}

void clear_new_bgm_codeword_i(BgModelImage *model) {
    const int32_t n = model->width * model->height;
    for (int32_t i = 0; i < n; ++i) {
        BgModelPixel &px = model->pixels[i];
        px.candidate = px.birth = px.candidate_time = px.candidate_static = 0;
        px.stable_miss = px.life = 0;
    }
}

void reinit_background_model_i(BgModelImage *model, GRAYIMAGE *state) {
    clear_new_bgm_codeword_i(model);
    const int32_t n = model->width * model->height;
    for (int32_t i = 0; i < n; ++i) {
        model->pixels[i].main_time = 0;
    }
    memset(state->data, 0, static_cast<size_t>(n));
}

} // namespace bgfg
