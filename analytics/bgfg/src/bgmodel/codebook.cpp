// The codebook module's life cycle and its frame steps.
#include "bgmodel/codebook.h"

#include <cstring>

#include "bgmodel/translate.h"
#include "engine/pool_release.h"
#include "ops/canny.h"
#include "ops/image_utils.h"
#include "ops/morphology.h"

namespace bgfg {
namespace {

constexpr int32_t kRefreshWithRects = 0xC; // EDGE_LEARN_MODE bits
constexpr int32_t kDilationMask = 0x3;
constexpr uint8_t kRefreshMask = 0x3; // mask bits that keep a background gradient

int32_t kind_use(const MatchParams &m, uint16_t kind) {
    switch (kind & BGFG_KIND_MASK) {
        case BGFG_KIND_MOVING:
            return m.use_motion;
        case BGFG_KIND_LEFT:
            return m.use_static_left;
        case BGFG_KIND_REMOVED:
            return m.use_static_removed;
        default:
            return 0;
    }
}

// The pixels from x0 to x1 of a row whose state is set and whose label is
// label gain the marks v; four at once where both rows allow.
void mark_row(uint8_t *state, const uint8_t *labels, int32_t x0, int32_t x1, uint8_t label,
              uint8_t v) {
    const auto mark = [&](int32_t x) {
        if (state[x] != 0 && labels[x] == label) {
            state[x] = static_cast<uint8_t>(state[x] | v);
        }
    };
    int32_t x = x0;
    // Both rows reach a word boundary at the same pixel.
    if (((reinterpret_cast<uintptr_t>(state) ^ reinterpret_cast<uintptr_t>(labels)) & 3u) == 0) {
        for (; x <= x1 && !word_aligned(state + x); ++x) {
            mark(x);
        }
        const uint32_t each = label * imaging::kEachByte;
        for (; x + 3 <= x1; x += 4) {
            // The top bit of each lane where the state is set and the label
            // is the same, moved to the lane's low bit.
            const uint32_t s = load_word(state + x);
            const uint32_t same =
                imaging::lanes_nonzero(s) & ~imaging::lanes_nonzero(load_word(labels + x) ^ each);
            if (same != 0) {
                // same >> 7 leaves 1 in each chosen lane and the product puts v there: 0x80000080
                // with v 0x20 gives 0x20000020. v is at most 0x60, so no lane carries into the
                // next.
                store_word(state + x, s | (same >> 7) * v);
            }
        }
    }
    for (; x <= x1; ++x) {
        mark(x);
    }
}

} // namespace

bool BGFG_initialize_bgm_match(CodebookState *s, BgmData *bgm, BGFG_RESULT *result,
                               MM_MANAGER *mgr) {
    memset(s, 0, sizeof *s);
    s->mgr = mgr;
    s->result = result;
    s->bgm = bgm;
    const int32_t w = result->width, h = result->height;
    bool ok = GRAYIMAGE_create(&s->edge_mask, w, h, mgr) != nullptr;
    ok = GRAYIMAGE_create(&s->spare, w, h, mgr) != nullptr && ok;
    s->model.width = w;
    s->model.height = h;
    // Rounded up to whole groups: 10 pixels take 3 groups, 192 bytes.
    s->model.groups = static_cast<BgModelGroup *>(engine::take_block(
        mgr, bgmodel_groups(w * h) * static_cast<int32_t>(sizeof(BgModelGroup))));
    return ok && s->model.groups != nullptr;
}

void BGFG_config_bgm_match(CodebookState *s, const MatchParams *params) { s->params = *params; }

// Needs a successful initialisation, since it writes through model.groups. A zero stamp means none
// yet, which lets preprocessing ask for an update early and postprocessing use the fast
// initialisation.
void BGFG_start_bgm_match(CodebookState *s) {
    s->last_update_stamp = s->last_check_stamp = s->mean_luminance = 0;
    GRAYIMAGE_clear(&s->edge_mask);
    GRAYIMAGE_clear(&s->spare);
    // An all-zero codeword lacks kWordValid, so no pixel can match until a background is learnt.
    // With the clock at 0 too, main match times read 0.
    memset(s->model.groups, 0,
           sizeof(BgModelGroup) *
               static_cast<size_t>(bgmodel_groups(s->model.width * s->model.height)));
    s->model.clock = 0;
}

void BGFG_terminate_bgm_match(CodebookState *s) {
    engine::release_block(s->mgr, s->model.groups);
    engine::release_image(&s->edge_mask, s->mgr);
    engine::release_image(&s->spare, s->mgr);
    memset(s, 0, sizeof *s);
}

// Feeds the last frame's regions back into the pixel states. It runs before this frame's mask
// overwrites the labels that the regions refer to. The marks last for one match, which counts a
// candidate's run as static under the moving mark and then clears them through kStateKeepOnMatch.
void absorb_dregions_feadback(CodebookState *s) {
    const MatchParams &m = s->params;
    BGFG_RESULT *r = s->result;
    const int32_t w = r->width, h = r->height;
    for (int32_t slot = 1; slot <= BGFG_MAX_REGIONS; ++slot) {
        const BGFG_DETECTED_REGION &g = r->regions.region[slot];
        if (g.flags == 0) {
            continue;
        }
        // Bits 1 and 2 of the setting become the marks 0x20 and 0x40 (the
        // setting's value x 16, taken without overflow).
        int32_t v = static_cast<int32_t>((static_cast<uint32_t>(kind_use(m, g.kind)) << 4) &
                                         (kStateMovingMark | kStateHoldMark));
        if ((g.flags & BGFG_REGION_LIGHT_CANDIDATE) != 0 ||
            (m.fback_carea_limit != 0 &&
             (g.area < m.fback_carea_min || g.area > m.fback_carea_max))) {
            v &= ~kStateHoldMark;
        }
        // Marks carried by the kind itself come after the filter above, so they apply whatever the
        // settings and area say.
        if ((g.kind & BGFG_KIND_STATIC_MARK) != 0) v |= kStateMovingMark;
        if ((g.kind & BGFG_KIND_HOLD_MARK) != 0) v |= kStateHoldMark;
        if (v == 0) {
            continue;
        }
        // The box widens to even and odd columns, then is clipped: 5 to 8 becomes 4 to 9. The
        // label test in mark_row keeps the extra columns from touching other regions.
        const int32_t x0 = (g.x0 & ~1) < 0 ? 0 : (g.x0 & ~1);
        const int32_t x1 = (g.x1 | 1) > w - 1 ? w - 1 : (g.x1 | 1);
        const int32_t y0 = g.y0 < 0 ? 0 : g.y0, y1 = g.y1 > h - 1 ? h - 1 : g.y1;
        for (int32_t y = y0; y <= y1; ++y) {
            mark_row(r->pixel_state->data + y * w, r->labels->data + y * w, x0, x1, g.label,
                     static_cast<uint8_t>(v));
        }
    }
}

// Masks the foreground bits, dilated on request, and lets the background gradient take the current
// one elsewhere, so that edges of foreground objects are not learnt as background. The states must
// already come from this frame's match.
void calc_backgroud_edgedata0(CodebookState *s, bool use_rects) {
    BGFG_RESULT *r = s->result;
    const int32_t mode = s->params.edge_learn_mode;
    GRAYIMAGE *mask = &s->edge_mask;
    switch (mode & kDilationMask) {
        case 2:
            BGFG_morph_dilate2_image_bit(r->pixel_state, mask, r->scratch, 3, 1);
            break;
        case 1:
            BGFG_morph_dilate_image_bit(r->pixel_state, mask, 3, 1);
            break;
        default:
            BGFG_GRAYIMAGE_clone_bit(r->pixel_state, mask, 3);
            break;
    }
    if (use_rects) {
        for (const QRECT &q : s->bgm->detdata->rects) {
            // A left of -1 marks an unused rectangle; the others are taken as they are, bounds
            // inclusive, so they must lie within the image.
            if (q.left == -1) {
                continue;
            }
            for (int32_t y = q.top; y <= q.bottom; ++y) {
                uint8_t *row = mask->data + y * mask->width;
                for (int32_t x = q.left; x <= q.right; ++x) {
                    // 0xFE has bit 1 set (0xFE & 3 is 2), so the refresh leaves the pixel's
                    // background gradient; mask bytes already set stay.
                    if (row[x] == 0) row[x] = 0xFE;
                }
            }
        }
    }
    refresh_background_gradient(mask->data, r->gradient->data, r->background_gradient->data,
                                mask->width * mask->height);
}

namespace {

// The pixels from i to end (at most four) whose mask bits are clear.
inline void refresh_pixels(const uint8_t *mask, const int16_t *gradient, int16_t *background,
                           int32_t i, int32_t end) {
    for (; i < end; ++i) {
        if ((mask[i] & kRefreshMask) == 0) {
            background[i] = gradient[i];
        }
    }
}

constexpr uint32_t kRefreshLanes = kRefreshMask * imaging::kEachByte;
constexpr int32_t kRefreshRun = 16; // pixels whose mask words are tested at once

// The refresh, four pixels (one mask word) at a time.
struct RefreshWords {
    const uint8_t *mask;
    const int16_t *gradient;
    int16_t *background;
    bool pairs; // both gradients on word boundaries

    bool run_clear(int32_t i) const {
        const uint8_t *m = mask + i;
        return ((load_word(m) | load_word(m + 4) | load_word(m + 8) | load_word(m + 12)) &
                kRefreshLanes) == 0;
    }

    void refresh(int32_t i) const {
        if ((load_word(mask + i) & kRefreshLanes) != 0) {
            refresh_pixels(mask, gradient, background, i, i + 4);
        } else if (pairs) {
            const auto *from = reinterpret_cast<const uint8_t *>(gradient + i);
            auto *to = reinterpret_cast<uint8_t *>(background + i);
            store_word(to, load_word(from));
            store_word(to + 4, load_word(from + 4));
        } else {
            background[i] = gradient[i];
            background[i + 1] = gradient[i + 1];
            background[i + 2] = gradient[i + 2];
            background[i + 3] = gradient[i + 3];
        }
    }
};

} // namespace

void refresh_background_gradient(const uint8_t *mask, const int16_t *gradient, int16_t *background,
                                 int32_t n) {
    // i runs on through the loops, each taking what the last left: with everything aligned, 39
    // pixels go as 32 in runs, 4 as a word and 3 singly. With an unaligned mask the last call
    // takes them all.
    int32_t i = 0;
    if (word_aligned(mask)) {
        // Most of the mask is clear: four pixels at once where it is, their
        // gradients two to a word where both images lie on word boundaries,
        // and sixteen at once where the four words of their mask are clear.
        const bool pairs = word_aligned(gradient) && word_aligned(background);
        const RefreshWords words{mask, gradient, background, pairs};
        if (pairs) {
            for (; i + kRefreshRun <= n; i += kRefreshRun) {
                if (!words.run_clear(i)) {
                    for (int32_t k = 0; k < kRefreshRun; k += 4) words.refresh(i + k);
                    continue;
                }
                memcpy(__builtin_assume_aligned(background + i, 4),
                       __builtin_assume_aligned(gradient + i, 4), kRefreshRun * sizeof *gradient);
            }
        }
        for (; i + 4 <= n; i += 4) words.refresh(i);
    }
    refresh_pixels(mask, gradient, background, i, n);
}

namespace {

// The pixel access handed to translate_pixels. copy and clear name every field of a group, so a
// field added to BgModelGroup belongs in both, or it would stay behind when the model shifts.
struct ModelPixels {
    BgModelGroup *groups;
    uint16_t clock;
    void copy(int32_t to, int32_t from) const {
        BgModelGroup &d = group_of(groups, to);
        const BgModelGroup &f = group_of(groups, from);
        const int32_t a = lane_of(to), b = lane_of(from);
        d.main[a] = f.main[b];
        // The start can be copied as it is: pixels share one clock, so the main match time moves
        // with it.
        d.main_start[a] = f.main_start[b];
        d.candidate[a] = f.candidate[b];
        d.birth[a] = f.birth[b];
        d.candidate_time[a] = f.candidate_time[b];
        d.candidate_static[a] = f.candidate_static[b];
        d.last[a] = f.last[b];
        d.deviation[a] = f.deviation[b];
        d.stable_miss[a] = f.stable_miss[b];
        d.life[a] = f.life[b];
    }
    void clear(int32_t at, int32_t count) const {
        for (int32_t i = at; i < at + count; ++i) {
            BgModelGroup &d = group_of(groups, i);
            const int32_t a = lane_of(i);
            d.main[a] = d.candidate[a] = 0;
            // Match time is clock less start, so the clock itself gives 0; a start of 0 with the
            // clock at 500 would read as 500.
            d.main_start[a] = clock;
            d.birth[a] = d.candidate_time[a] = d.candidate_static[a] = 0;
            d.last[a] = d.deviation[a] = d.stable_miss[a] = d.life[a] = 0;
        }
    }
};

} // namespace

void BGMODEL_IMAGE_translate(BgModelImage *model, QPOINT v) {
    translate_pixels(ModelPixels{model->groups, model->clock}, model->width, model->height, v);
}

void BGFG_preprocess_bgm_match(CodebookState *s) {
    BGFG_RESULT *r = s->result;
    absorb_dregions_feadback(s);
    // The update sets the counter to 0, so it reads 1 on the first frame after one.
    const int32_t n = ++r->frames_since_update;
    int32_t update;
    if (r->model_established == 0) {
        update = 1;
    } else if (n <= 2) {
        // The two frames after an update do not ask for another, however short the period.
        update = 0;
    } else if (static_cast<int32_t>(r->stamp) - s->last_update_stamp >= s->params.t_ad_period) {
        // With the last update at 1000 and a period of 50, stamp 1049 waits and 1050 updates.
        update = 1;
    } else {
        update = s->last_update_stamp == 0 ? 1 : 0;
    }
    s->bgm->update_model = update;
    s->bgm->detdata->smoothed = 0;
    if (s->params.do_smooth != 0) {
        // The copy must precede the smoothing, which works on the luminance in place.
        GRAYIMAGE_clone(r->luminance, &s->bgm->raw_luminance);
        BGFG_gauss_smooth_image(r->width, r->height, r->luminance->data, r->scratch->data);
        s->bgm->detdata->smoothed = 1;
    }
}

int32_t BGFG_process_bgm_match(CodebookState *s) {
    BGFG_RESULT *r = s->result;
    DetData *d = s->bgm->detdata;
    const int32_t n = r->frames_since_update;
    // With edge_region set, the gradient is computed here just on the first frame after an update,
    // the one whose gradient refreshes the background's. A nonzero gradient_flag skips the work.
    if (d->gradient_flag == 0 && (s->params.edge_region == 0 || n == 1)) {
        BGFG_canny_calc_gradient(r->luminance->data, reinterpret_cast<int8_t *>(r->gradient->data),
                                 0, 0, r->width, r->height, r->width, r->height);
        d->gradient_flag = kGradientByMatch;
    }
    // Model and states shift by the same vector before the match, or pixels would be compared with
    // another place's codeword and carry another pixel's marks.
    if (s->bgm->translate_model != 0) {
        BGMODEL_IMAGE_translate(&s->model, s->bgm->translate_vector);
        translate_image_i(r->pixel_state, s->bgm->translate_vector);
    }
    match_background_model_i(s);
    // Right after a start the last values are all 0, so the match would report the picture itself
    // as change: luminance 100 could give 50.
    if (r->processed == 0) {
        GRAYIMAGE_clear(r->frame_difference);
    }
    if (n == 1 && (s->params.edge_learn_mode & kRefreshWithRects) == 0) {
        calc_backgroud_edgedata0(s, false);
    }
    return 0;
}

// Finishes the frame: gradient refresh, then a requested restart or, when due, the model update.
// The refresh comes first because it needs the counter and the states as the match left them.
void BGFG_postprocess_bgm_match(CodebookState *s) {
    BGFG_RESULT *r = s->result;
    const MatchParams &m = s->params;
    // Any refresh bit means the refresh after region extraction.
    if (r->frames_since_update == 1 && (m.edge_learn_mode & kRefreshWithRects) != 0) {
        calc_backgroud_edgedata0(s, true);
    }
    // A restart takes the place of this frame's update and leaves the stamps and the counter
    // alone.
    if (r->restart_request == BGFG_RESTART_MODEL) {
        reinit_background_model_i(&s->model, r->pixel_state);
        s->bgm->working_ratio = 0;
        r->restart_request = BGFG_RESTART_NONE;
        return;
    }
    if (s->bgm->update_model == 0) {
        return;
    }
    const uint32_t stamp = r->stamp;
    // The first update since the start can take the whole frame as background at once, hence a
    // working ratio of 100 percent. Once an update has set the stamp, a restart does not reopen
    // this path.
    if (m.fast_init_bgm != 0 && s->last_update_stamp == 0) {
        fastinit_background_model_i(&s->model, r->pixel_state, r->luminance);
        GRAYIMAGE_clone(r->luminance, r->background);
        s->bgm->working_ratio = 100;
    } else {
        int32_t elapsed = 0;
        // check keeps the previous stamp of the working check, because last_check_stamp may be
        // overwritten below before the update needs it.
        uint32_t check = static_cast<uint32_t>(s->last_check_stamp);
        if (s->last_check_stamp == 0) {
            s->last_check_stamp = static_cast<int32_t>(stamp);
            check = stamp;
        } else {
            elapsed = static_cast<int32_t>(stamp) - s->last_check_stamp;
            // With the last check at 1000 and a period of 300, stamp 1299 passes elapsed 0; stamp
            // 1300 passes 300 with check 1000, and the next period counts from 1300.
            if (elapsed >= m.bgmw_chk_period) {
                s->last_check_stamp = static_cast<int32_t>(stamp);
            } else {
                elapsed = 0;
            }
        }
        update_background_model_i(s, stamp, check, elapsed);
    }
    s->last_update_stamp = static_cast<int32_t>(stamp);
    r->frames_since_update = 0;
    r->model_established = 1;
}

} // namespace bgfg
