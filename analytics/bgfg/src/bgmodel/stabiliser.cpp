// The stabiliser's life cycle, its frame step and its compensation.
#include "bgmodel/stabiliser.h"

#include <cmath>
#include <cstring>

#include "bgmodel/translate.h"
#include "engine/pool_release.h"
#include "ops/canny.h"
#include "ops/morphology.h"
#include "regions/gradfg.h"

namespace bgfg {
namespace {

// Going through uint16_t stops a negative x from spreading its sign into the y half: (-1, 2) packs
// to 0x0002FFFF, and unpack gets the sign back by narrowing to int16_t.
uint32_t pack(QPOINT v) {
    return static_cast<uint32_t>(static_cast<uint16_t>(v.x)) |
           (static_cast<uint32_t>(static_cast<uint16_t>(v.y)) << 16);
}
QPOINT unpack(uint32_t w) {
    return QPOINT{static_cast<int16_t>(w & 0xFFFFu), static_cast<int16_t>(w >> 16)};
}
bool is_zero(QPOINT v) { return v.x == 0 && v.y == 0; }

// Lists all vectors ring by ring outwards. Ring r adds two full rows of 2r + 1 and two sides of 2r
// - 1, so 8r entries; the corners belong to the rows and appear once. The first (2r + 1)^2 entries
// therefore cover scope r exactly, and 32 rings fill the 4225 places of the table.
void build_spiral(QPOINT *t) {
    int32_t k = 0;
    t[k++] = QPOINT{0, 0};
    for (int32_t r = 1; r <= kSearchScopeMax; ++r) {
        for (int32_t x = -r; x <= r; ++x)
            t[k++] = QPOINT{static_cast<int16_t>(x), static_cast<int16_t>(r)};
        for (int32_t x = -r; x <= r; ++x)
            t[k++] = QPOINT{static_cast<int16_t>(x), static_cast<int16_t>(-r)};
        for (int32_t y = -r + 1; y <= r - 1; ++y)
            t[k++] = QPOINT{static_cast<int16_t>(r), static_cast<int16_t>(y)};
        for (int32_t y = -r + 1; y <= r - 1; ++y)
            t[k++] = QPOINT{static_cast<int16_t>(-r), static_cast<int16_t>(y)};
    }
}

// Half away from zero.
int32_t round_mean(double v) { return static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5); }

void record_history(Stabiliser *s) {
    // A frame without a vector is stored as zero, so it counts as a still frame in the means
    // below. The count runs on freely; its wrap is harmless because the ring length is a power of
    // two.
    s->history[s->history_count % kShakeHistory] = s->found != 0 ? pack(s->vector) : 0;
    ++s->history_count;
    s->moved = (s->found != 0 && !is_zero(s->vector)) ? 1 : 0;
    int32_t len = s->params.shake_history_len;
    len = len < 1 ? 1 : (len > kShakeHistory ? kShakeHistory : len);
    double sx = 0, sy = 0, sxx = 0, syy = 0;
    int32_t nonzero = 0;
    for (int32_t k = 0; k < len; ++k) {
        // history_count is already advanced, so k = 0 is the entry just written and higher k go
        // back in time. Entries not yet written read as the zeros set at start.
        uint32_t w = s->history[(s->history_count - 1 - static_cast<uint32_t>(k)) % kShakeHistory];
        QPOINT v = unpack(w);
        sx += v.x;
        sy += v.y;
        sxx += static_cast<double>(v.x) * v.x;
        syy += static_cast<double>(v.y) * v.y;
        nonzero += w != 0;
    }
    // The divisor is always len, even early on: one dx of 4 with len 4 gives mean 1 and variance
    // 16 / 4 - 1 = 3.
    s->mean_dx = sx / len;
    s->mean_dy = sy / len;
    double vx = sxx / len - s->mean_dx * s->mean_dx;
    double vy = syy / len - s->mean_dy * s->mean_dy;
    // Rounding can leave a tiny negative variance, which sqrt would turn into NaN.
    s->std_dx = std::sqrt(vx > 0 ? vx : 0);
    s->std_dy = std::sqrt(vy > 0 ? vy : 0);
    // Takes effect on the next frame too, where a shaking camera skips the quick zero-motion
    // tests.
    s->shaking = nonzero >= s->params.shake_valid_len ? 1 : 0;
    s->mas->bgm->camera_shaking = s->shaking;
}

void order_model_shift(Stabiliser *s, int32_t dx, int32_t dy) {
    // The sign is turned because the model moves towards the frame, whereas s->vector moves the
    // frame towards the model.
    s->mas->bgm->translate_vector = QPOINT{static_cast<int16_t>(-dx), static_cast<int16_t>(-dy)};
    s->mas->bgm->translate_model = 1;
}

// A vector that stays, or a large mean displacement, means the camera has
// moved for good: the model follows instead of the frame.
void detect_constant_motion(Stabiliser *s) {
    const StabiliserParams &p = s->params;
    const uint32_t stamp = s->result->stamp;
    const uint32_t period = static_cast<uint32_t>(p.time_det_constmv);
    ++s->since_mean_check;
    const bool same = s->vector.x == s->previous.x && s->vector.y == s->previous.y;
    if (s->same_since == 0) {
        // The timer starts on the second frame with the same nonzero vector. With period 100 and
        // (3, 0) at stamps 10 and 11, it starts at 11 and the model is shifted by (-3, 0) at 111
        // if the vector never changes.
        if (!is_zero(s->vector) && same) {
            s->same_since = stamp;
        }
    } else if (!same) {
        s->same_since = 0;
    } else if (stamp >= s->same_since + period) {
        order_model_shift(s, s->vector.x, s->vector.y);
        // The model takes over the whole displacement, so the frame itself must no longer be
        // shifted by it.
        s->vector = QPOINT{0, 0};
        s->same_since = 0;
        return;
    }
    int32_t len = p.shake_history_len < 1
                      ? 1
                      : (p.shake_history_len > kShakeHistory ? kShakeHistory : p.shake_history_len);
    // Both conditions matter: the period limits how often the mean is judged, and the frame count
    // keeps two checks from sharing the same history entries.
    if ((s->last_mean_check == 0 || stamp >= s->last_mean_check + period) &&
        s->since_mean_check >= len) {
        s->last_mean_check = stamp;
        s->since_mean_check = 0;
        const int32_t rx = round_mean(s->mean_dx), ry = round_mean(s->mean_dy);
        const int32_t ax = rx < 0 ? -rx : rx, ay = ry < 0 ? -ry : ry;
        // The mean must be large and no smaller than its scatter, so shake around a fixed position
        // does not move the model. One axis qualifying shifts both.
        if ((ax >= p.cmv_bigmv && s->std_dx <= ax) || (ay >= p.cmv_bigmv && s->std_dy <= ay)) {
            order_model_shift(s, rx, ry);
            // The frame keeps only the remainder: mean 6.4 with vector (7, 0) moves the model by 6
            // and leaves (1, 0).
            s->vector = QPOINT{static_cast<int16_t>(s->vector.x - rx),
                               static_cast<int16_t>(s->vector.y - ry)};
        }
    }
}

void compensate(Stabiliser *s) {
    BGFG_RESULT *r = s->result;
    s->luminance_positions /= 4;
    s->gradient_positions /= 4;
    // Has to precede the motion check, which reads these means and may then change the vector; the
    // history thus keeps the vector as measured.
    record_history(s);
    if (s->params.time_det_constmv != 0) {
        detect_constant_motion(s);
    }
    if (s->mas->bgm->translate_model != 0) {
        // The background gradient follows the ordered model shift within this frame, so it lines
        // up with the frame images shifted below.
        translate_image_i2(r->background_gradient, s->mas->bgm->translate_vector);
    }
    if (!is_zero(s->vector)) {
        translate_image_i(r->luminance, s->vector);
        translate_image_i2(r->gradient, s->vector);
    }
}

// Plain subsampling without averaging: half pixel (x, y) is full pixel (2x, 2y). For odd sizes the
// last row or column is dropped.
void halve(const GRAYIMAGE *full, GRAYIMAGE *half) {
    for (int32_t y = 0; y < half->height; ++y) {
        const uint8_t *src = full->data + 2 * y * full->width;
        uint8_t *dst = half->data + y * half->width;
        for (int32_t x = 0; x < half->width; ++x) {
            dst[x] = src[2 * x];
        }
    }
}

} // namespace

bool BGFG_initialize_bgm_stabilizer(Stabiliser *s, MasData *mas, BGFG_RESULT *result,
                                    MM_MANAGER *mgr) {
    memset(s, 0, sizeof *s);
    s->mgr = mgr;
    s->result = result;
    s->mas = mas;
    for (int32_t i = 0; i < kGridCells; ++i) {
        // Set only here; start leaves it alone, and calc_motion_vector_quick finds the grid cell
        // through it.
        s->search[i].cell = i;
    }
    bool ok =
        GRAYIMAGE_create(&s->half_reference, result->width / 2, result->height / 2, mgr) != nullptr;
    // The creation comes before ok in the condition, so the second image is attempted even if the
    // first failed.
    ok =
        GRAYIMAGE_create(&s->half_current, result->width / 2, result->height / 2, mgr) != nullptr &&
        ok;
    return ok;
}

void BGFG_config_bgm_stabilizer(Stabiliser *s, const StabiliserParams *params) {
    s->params = *params;
    // Scopes index the spiral table, which has rings 0 to 32 and nothing beyond.
    for (int32_t &scope : s->params.search_scopes) {
        if (scope > kSearchScopeMax) scope = kSearchScopeMax;
        if (scope < 0) scope = 0;
    }
    s->params.working_range = s->params.search_scopes[0];
}

void BGFG_start_bgm_stabilizer(Stabiliser *s) {
    MasData *m = s->mas;
    memset(m->cells, 0, sizeof m->cells);
    memset(m->list, 0, sizeof m->list);
    m->listed = m->valid = m->to_search = 0;
    // Zero makes the next eligible frame measure the reference cells at once, whatever the update
    // period.
    m->reference_stamp = 0;
    build_spiral(s->spiral);
    s->same_since = s->last_mean_check = 0;
    s->since_mean_check = s->found = s->vote_found = s->votes = 0;
    s->vector = s->previous = QPOINT{0, 0};
    s->matched_count = s->voted = 0;
    s->shaking = s->moved = 0;
    memset(s->history, 0, sizeof s->history);
    s->history_count = 0;
    s->mean_dx = s->mean_dy = s->std_dx = s->std_dy = 0;
    s->quick_luminance_tests = s->quick_gradient_tests = 0;
    s->luminance_positions = s->gradient_positions = s->cells_searched = 0;
}

void BGFG_terminate_bgm_stabilizer(Stabiliser *s) {
    engine::release_image(&s->half_reference, s->mgr);
    engine::release_image(&s->half_current, s->mgr);
    memset(s, 0, sizeof *s);
}

int32_t BGFG_process_bgm_stabilizer(Stabiliser *s) {
    const StabiliserParams &p = s->params;
    if (p.do_stabilize == 0) {
        return 1;
    }
    BGFG_RESULT *r = s->result;
    BgmData *bgm = s->mas->bgm;
    DetData *d = bgm->detdata;
    // Cleared before the early return below, so that postprocessing does not report the last
    // frame's result.
    s->found = 0;
    s->params.gradfg.edge_threshold = d->edge_threshold;
    bgm->translate_model = 0;
    bgm->camera_shaking = 0;
    bgm->translate_vector = QPOINT{0, 0};
    const bool learning = (d->scene_status & kStatusPhaseMask) == kStatusLearning;
    // While learning, every frame that passes the first two tests measures again; otherwise the
    // references are kept until time_update_refdata has passed.
    if (r->model_established != 0 && r->frames_since_update == 1 &&
        (learning || s->mas->reference_stamp == 0 ||
         r->stamp >= s->mas->reference_stamp + static_cast<uint32_t>(p.time_update_refdata))) {
        measure_reference_cells(s);
    }
    if (s->mas->valid < p.valid_rgn_cnt_min) {
        s->vector = QPOINT{0, 0}; // no vector: nothing to shift by
        return 0;
    }
    if (p.search_method == 3) {
        halve(r->background, &s->half_reference);
        halve(r->luminance, &s->half_current);
    }
    // Saved before the reset, since the constant-motion check compares the two. The early return
    // above zeroes the vector, so a gap also breaks a run of equal vectors.
    s->previous = s->vector;
    s->vector = QPOINT{0, 0};
    s->params.working_range = p.search_scopes[0];
    s->vote_found = s->votes = s->matched_count = s->voted = s->moved = 0;
    s->quick_luminance_tests = s->quick_gradient_tests = 0;
    s->luminance_positions = s->gradient_positions = s->cells_searched = 0;
    // The tests go from cheap to costly: zero motion by luminance, zero motion by gradient, then
    // the full search, each only while nothing is found.
    if (s->shaking == 0) {
        calc_motion_vector_quick(s, false);
    }
    if (s->found == 0 && p.feature_method != 0) {
        // The flag shows that the gradient exists for this frame, so it is computed here only if
        // nobody has done so.
        if (d->gradient_flag == 0) {
            BGFG_canny_calc_gradient(r->luminance->data,
                                     reinterpret_cast<int8_t *>(r->gradient->data), 0, 0, r->width,
                                     r->height, r->width, r->height);
            d->gradient_flag = kGradientByStabiliser;
        }
        if (s->shaking == 0) {
            calc_motion_vector_quick(s, true);
        }
    }
    if (s->found == 0) {
        search_motion_vector(s);
    }
    compensate(s);
    return 1;
}

void BGFG_postprocess_bgm_stabilizer(Stabiliser *s) {
    if (s->params.do_stabilize == 0) {
        return;
    }
    BGFG_RESULT *r = s->result;
    r->stabilised = s->found;
    if (!is_zero(s->vector)) {
        GRAYIMAGE_remove_bound_foreground(r->foreground_difference, s->vector);
    }
    if (!is_zero(s->vector) || s->shaking != 0) {
        const QRECT inner{1, 1, static_cast<int16_t>(r->width - 2),
                          static_cast<int16_t>(r->height - 2)};
        // The gradients may have been shifted, so the codes are made anew from them. The flag set
        // afterwards keeps the scene-change test from coding the whole frame over this result.
        const GradFgImages images{r->gradient, r->background_gradient, r->foreground_difference,
                                  r->gradfg_codes};
        BGFG_calc_skimg_gradfg(&s->params.gradfg, &inner, 1, &images);
        GRAYIMAGE_remove_bound_foreground(r->gradfg_codes, s->vector);
        s->mas->bgm->detdata->gradfg_flag = kGradFgByStabiliser;
    }
}

} // namespace bgfg
