/*
 * Judges the picture for darkness, brightness, blur and a changed scene, and reports each as a
 * pair of begin and end events. The tests only switch the active state of a flag, with hysteresis
 * or a waiting time against flicker; VEEVTFLAG_AddEvent then compares that state with the open
 * event ID and sends what is due. The figures judged come from the background model through mas
 * and from the result, so the model's work on the frame has to come first. Post-processing relies
 * on the begin_now mark left by the scene-change step of processing.
 */
#include "bgmodel/video_exception.h"

#include <cstring>

#include "ops/image_utils.h"
#include "regions/gradfg.h"
#include "va_runtime.h"

namespace bgfg {
namespace {

constexpr int32_t kEventLevel = 3;
constexpr int32_t kBlurHysteresis = 30;
constexpr int32_t kFullValue = 100;

void start_quality(VideoException *v) {
    // The flags are cleared only while no frame has been processed. On a later start they keep
    // their event IDs, so an event still open can get its end.
    if (v->result->processed == 0) {
        VEEVTFLAG_Clear(&v->quality.dark, kExceptDark);
        VEEVTFLAG_Clear(&v->quality.bright, kExceptBright);
        VEEVTFLAG_Clear(&v->quality.blurred, kExceptBlurred);
    }
}

void start_change(VideoException *v) {
    SceneChange &c = v->change;
    if (v->result->processed == 0) {
        VEEVTFLAG_Clear(&c.flag, 0);
        memset(c.results, 0, sizeof c.results);
        c.recorded = 0;
    }
    // Unlike the flag and the ring, a pending change is dropped at every start, so the minimum
    // time is counted afresh.
    c.last_result = 0;
    c.begin_now = 0;
    c.since = 0;
    c.valid_measure = c.edge_measure = -1;
    c.match_measure = 0;
}

void test_luminance(VideoException *v) {
    judge_luminance(&v->quality, v->mas->bgm->mean_background, v->params);
}

void test_blur(VideoException *v) {
    BGFG_RESULT *r = v->result;
    BgmData *bgm = v->mas->bgm;
    // Both branches fill sharpness_result with the same pair, the gradient ratio first and the
    // sharpness second, as judge_blur takes them.
    if (bgm->detdata->smoothed != 0) {
        BGFG_calc_image_sharpness(&bgm->raw_luminance, r->luminance, &bgm->sharpness_work,
                                  bgm->sharpness_result, 4, 1);
    } else {
        // No smoothed copy of the frame is made: its rows are formed in the
        // work image as the measure goes.
        BGFG_calc_smoothing_sharpness(r->luminance, &bgm->sharpness_work, bgm->sharpness_result, 4,
                                      1);
    }
    judge_blur(&v->quality.blurred, bgm->sharpness_result[0], bgm->sharpness_result[1], v->params);
}

// How many of the last h recorded results are nonzero.
int32_t recent_nonzero(const SceneChange &c, int32_t h) {
    int32_t z = 0;
    for (int32_t k = 0; k < h; ++k) {
        // Walks back from the newest entry: with 130 recorded and h = 3 it reads slots 1, 0 and
        // 127. h must exceed neither the number recorded nor the ring size, or slots never filled
        // or already counted would be read.
        z += c.results[(c.recorded - 1 - static_cast<uint32_t>(k)) % kSceneChangeRing] != 0;
    }
    return z;
}

} // namespace

// The thresholds and margins are any values of the text: sums are 64-bit.
void judge_luminance(ImageQuality *q, int32_t l, const VideoExceptionParams &p) {
    VeEventFlag &dark = q->dark;
    // With lumi_black 40 and lumi_devia 10, dark begins at 39, holds up to 49 and ends at 50, so a
    // mean wavering around 40 does not send a string of events.
    if (dark.active != 0 && l >= static_cast<int64_t>(p.lumi_black) + p.lumi_devia) {
        dark.active = 0;
        dark.value = kFullValue;
    } else if (dark.active == 0 && l < p.lumi_black) {
        dark.active = 1;
        dark.value = kFullValue;
    }
    VeEventFlag &bright = q->bright;
    // The mirror image of the dark test: with lumi_white 200 and lumi_devia 10, bright begins at
    // 201 and ends at 190.
    if (bright.active != 0 && l <= static_cast<int64_t>(p.lumi_white) - p.lumi_devia) {
        bright.active = 0;
        bright.value = kFullValue;
    } else if (bright.active == 0 && l > p.lumi_white) {
        bright.active = 1;
        bright.value = kFullValue;
    }
}

void judge_blur(VeEventFlag *blur, int32_t ratio, int32_t sharpness,
                const VideoExceptionParams &p) {
    // The reported value grows as sharpness falls: a sharpness of 250 gives 75.
    const int32_t value = (1000 - sharpness) / 10;
    const bool edges = ratio >= p.grad_ratio;
    // With sharp_conf 400, blur begins below 370 and ends at 400. A gradient ratio below
    // grad_ratio bars a begin and also ends a running blur, whatever the sharpness.
    if (blur->active == 0 && sharpness < static_cast<int64_t>(p.sharp_conf) - kBlurHysteresis &&
        edges) {
        blur->active = 1;
        blur->value = value;
    } else if (blur->active != 0 && (sharpness >= p.sharp_conf || !edges)) {
        blur->active = 0;
        blur->value = value;
    }
}

void VEEVTFLAG_Clear(VeEventFlag *flag, int32_t kind) {
    flag->active = 0;
    flag->event_id = 0;
    flag->value = 0;
    flag->kind = kind;
}

// An active flag without an ID is due a begin, an inactive one with an ID an end; otherwise
// nothing is sent, so this can be called every frame. While event_id stays 0 on an active flag,
// the next call tries the begin again.
void VEEVTFLAG_AddEvent(VeEventFlag *flag, VAEVTMGR *ids, VAEVTSET *list) {
    VAEVENT *e = nullptr;
    if (flag->active != 0 && flag->event_id == 0) {
        e = VAEVTSET_AddEventNoID(ids, list, BGFG_EVENT_VIDEO_EXCEPTION, &flag->event_id,
                                  kEventLevel, VAEVENT_BEGIN, 0);
    } else if (flag->active == 0 && flag->event_id != 0) {
        e = VAEVTSET_AddEvent(list, BGFG_EVENT_VIDEO_EXCEPTION, flag->event_id, kEventLevel,
                              VAEVENT_END, 0);
        // A full list loses the end event; the ID is dropped all the same so
        // that a later begin gets a fresh one.
        flag->event_id = 0;
    }
    if (e != nullptr) {
        e->info.except.kind = flag->kind;
        e->info.except.value = flag->value;
    }
}

void BGFG_initialize_bgm_vexcept(VideoException *v, MasData *mas, BGFG_RESULT *result,
                                 MM_MANAGER *mgr) {
    memset(v, 0, sizeof *v);
    v->mgr = mgr;
    v->result = result;
    v->mas = mas;
}

void BGFG_config_bgm_vexcept(VideoException *v, const VideoExceptionParams *params) {
    v->params = *params;
}

void BGFG_start_bgm_vexcept(VideoException *v) {
    if (v->params.detect == 0) {
        return;
    }
    if (v->params.detect_imgqua != 0) {
        start_quality(v);
    }
    if (v->params.detect_scnchg != 0) {
        start_change(v);
    }
}

void BGFG_stop_bgm_vexcept(VideoException *) {}

void BGFG_terminate_bgm_vexcept(VideoException *v) { memset(v, 0, sizeof *v); }

void BGFG_process_bgm_veimgqua(VideoException *v) {
    if (v->result->model_established != 0) {
        if (v->params.det_luminance != 0) {
            test_luminance(v);
        }
        if (v->params.det_imagefuzzy != 0) {
            test_blur(v);
        }
    }
    // Sent even when the tests were skipped: the flags then hold their last state, and a begin
    // that got no ID before has another chance.
    BGFG_RESULT *r = v->result;
    VEEVTFLAG_AddEvent(&v->quality.dark, &r->event_ids, &r->list.events);
    VEEVTFLAG_AddEvent(&v->quality.bright, &r->event_ids, &r->list.events);
    VEEVTFLAG_AddEvent(&v->quality.blurred, &r->event_ids, &r->list.events);
}

void BGFG_process_bgm_vescnchg(VideoException *v) {
    BGFG_RESULT *r = v->result;
    const VideoExceptionParams &p = v->params;
    SceneChange &c = v->change;
    // Set ahead of the early return, and in v->params itself, so that the configured value is
    // replaced by the threshold in force for this frame.
    v->params.gradfg.edge_threshold = v->mas->bgm->detdata->edge_threshold;
    // Only the first frame after a model update is judged, so the ring and the history lengths
    // count such frames, not all frames.
    if (r->model_established == 0 || r->frames_since_update != 1) {
        return;
    }
    c.valid_measure = c.edge_measure = c.match_measure = -1;
    const int32_t f = v->mas->bgm->detdata->foreground_percent;
    int32_t result = 0;
    // With fgratio_l 30 and fgratio_h 80, 85 percent foreground is taken as occluded without
    // looking at the grid (or as 0 if that test is off), 30 to 80 goes to the grid comparison, and
    // 29 counts as unchanged.
    if (f > p.fgratio_h) {
        result = p.det_camera_occluded != 0 ? kExceptOccluded : 0;
    } else if (f >= p.fgratio_l) {
        result = compare_scene_grid(v);
    }
    c.results[c.recorded % kSceneChangeRing] = result;
    const bool was_active = c.flag.active != 0;
    ++c.recorded;
    c.last_result = result;
    if (!was_active) {
        // A single zero result restarts the wait, so the results must be nonzero without a break
        // until the event begins.
        if (result == 0) {
            c.since = 0;
        } else {
            if (c.since == 0) {
                c.since = r->stamp;
            }
            // With except_time_min 50, a change first seen at stamp 1000 begins its event at 1050
            // or the first judged frame after it. The kind reported is that of the current result,
            // which may differ from the one that started the wait.
            if (c.since != 0 && r->stamp >= c.since + static_cast<uint32_t>(p.except_time_min)) {
                c.flag.active = 1;
                c.flag.kind = result;
                c.flag.value = kFullValue;
            }
        }
    } else {
        // The window is the smallest of the results recorded, the ring size and histr_len; a
        // negative histr_len sets no limit. With histr_len 20 and valid_len 5 the event ends once
        // fewer than 5 of the last 20 results are nonzero.
        uint32_t h = c.recorded < kSceneChangeRing ? c.recorded : kSceneChangeRing;
        if (p.histr_len >= 0 && static_cast<uint32_t>(p.histr_len) < h) {
            h = static_cast<uint32_t>(p.histr_len);
        }
        if (recent_nonzero(c, static_cast<int32_t>(h)) < p.valid_len) {
            c.flag.active = 0;
            c.flag.value = kFullValue;
            c.since = 0;
        }
    }
    // Has to be worked out before the event is added, since that fills in event_id and the begin
    // could no longer be told from a running event.
    c.begin_now = (c.flag.active != 0 && c.flag.event_id == 0) ? 1 : 0;
    VEEVTFLAG_AddEvent(&c.flag, &r->event_ids, &r->list.events);
}

int32_t BGFG_process_bgm_vexcept(VideoException *v) {
    if (v->params.detect == 0) {
        return 0;
    }
    if (v->params.detect_imgqua != 0) {
        BGFG_process_bgm_veimgqua(v);
    }
    if (v->params.detect_scnchg != 0) {
        BGFG_process_bgm_vescnchg(v);
    }
    // Marks that the detection ran on this frame, not that an exception was found.
    v->result->video_exception = 1;
    return 0;
}

void BGFG_postprocess_bgm_vexcept(VideoException *v) {
    BGFG_RESULT *r = v->result;
    // begin_now is renewed only on frames that pass these same model tests. Repeating them here
    // keeps a mark left from an earlier frame from asking for another restart.
    if (v->params.detect != 0 && r->model_established != 0 && r->frames_since_update == 1 &&
        v->change.begin_now != 0 && v->params.reinit_scene != 0) {
        r->restart_request = v->params.reinit_scene;
    }
}

} // namespace bgfg
