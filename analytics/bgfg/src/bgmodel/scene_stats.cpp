/*
 * Drives the stabiliser and the video exception over one shared cell grid and derives the scene
 * status from the background's working ratio. For a frame, preprocessing runs the stabiliser,
 * processing finishes its work and then runs the exception test, and postprocessing closes the
 * exception and updates the status. A status change has to hold for t_scene_stable before it takes
 * effect, with the pending state kept in detdata's scene_status and the start stamps kept here.
 */
#include "bgmodel/scene_stats.h"

#include <cstring>

#include "va_runtime.h"

namespace bgfg {
namespace {

// Stored in scene_status while a change is pending; the next update reads them back through the
// phase and timer masks.
constexpr int32_t kLearningTimer = 0x11;
constexpr int32_t kWorkingTimer = 0x22;
constexpr int32_t kStatusLevel = 1;

void send(SceneStats *s, int32_t code) {
    VAEVTSET_AddEventNoID(&s->result->event_ids, &s->result->list.events, code, nullptr,
                          kStatusLevel, 0, 0);
}

// Frames the current condition has held; starts the timer when it was not
// running.
uint32_t held_for(int32_t status, uint32_t *since, uint32_t stamp) {
    // The unsigned difference survives a wrap of the stamp. A timer started at stamp 100 returns 0
    // on that frame and 30 at stamp 130.
    if ((status & kStatusTimerMask) != 0) {
        return stamp - *since;
    }
    *since = stamp;
    return 0;
}

GridParams clamped(const GridParams &g) {
    GridRange r = clamp_grid(g);
    return GridParams{static_cast<int16_t>(r.columns),      static_cast<int16_t>(r.rows),
                      static_cast<int16_t>(r.first_column), static_cast<int16_t>(r.first_row),
                      static_cast<int16_t>(r.last_column),  static_cast<int16_t>(r.last_row)};
}

} // namespace

bool BGFG_initialize_bgm_mastat(SceneStats *s, BgmData *bgm, BGFG_RESULT *result, MM_MANAGER *mgr) {
    memset(s, 0, sizeof *s);
    s->mgr = mgr;
    s->result = result;
    s->mas.bgm = bgm;
    // Both users keep the address of s->mas, so the structure must stay where it is after this
    // call.
    BGFG_initialize_bgm_vexcept(&s->exception, &s->mas, result, mgr);
    return BGFG_initialize_bgm_stabilizer(&s->stabiliser, &s->mas, result, mgr);
}

void BGFG_config_bgm_mastat(SceneStats *s, const BackgroundParams *params) {
    s->params = params->status;
    s->params.grid = clamped(params->status.grid);
    VideoExceptionParams ve = params->exception;
    ve.grid = clamped(ve.grid);
    BGFG_config_bgm_vexcept(&s->exception, &ve);
    StabiliserParams st = params->stabiliser;
    st.grid = clamped(st.grid);
    BGFG_config_bgm_stabilizer(&s->stabiliser, &st);
}

void BGFG_start_bgm_mastat(SceneStats *s) {
    s->ready_stamp = s->not_ready_stamp = 0;
    BGFG_start_bgm_vexcept(&s->exception);
    BGFG_start_bgm_stabilizer(&s->stabiliser);
}

void BGFG_stop_bgm_mastat(SceneStats *s) { BGFG_stop_bgm_vexcept(&s->exception); }

void BGFG_terminate_bgm_mastat(SceneStats *s) {
    BGFG_terminate_bgm_vexcept(&s->exception);
    BGFG_terminate_bgm_stabilizer(&s->stabiliser);
    // Wiped last, because the two calls above still need the pointers and images held inside.
    memset(s, 0, sizeof *s);
}

void BGFG_preprocess_bgm_mastat(SceneStats *s) { BGFG_process_bgm_stabilizer(&s->stabiliser); }

int32_t BGFG_process_bgm_mastat(SceneStats *s) {
    // Goes first because it may rewrite gradfg_codes and the foreground difference, which the
    // scene-grid comparison takes as its input.
    BGFG_postprocess_bgm_stabilizer(&s->stabiliser);
    BGFG_process_bgm_vexcept(&s->exception);
    return 0;
}

void BGFG_postprocess_bgm_mastat(SceneStats *s) {
    BGFG_postprocess_bgm_vexcept(&s->exception);
    update_scene_status(s);
}

void update_scene_status(SceneStats *s) {
    DetData *d = s->mas.bgm->detdata;
    BGFG_RESULT *r = s->result;
    const int32_t status = d->scene_status;
    const bool ready = s->mas.bgm->working_ratio >= s->params.th_bg_work_ratio;
    const uint32_t stable = static_cast<uint32_t>(s->params.t_scene_stable);
    // Events are sent against the result's previous status; the detdata copy stored next is the
    // raw value, timer state included.
    const int32_t previous = r->previous_scene_status;
    d->previous_scene_status = status;
    if ((status & kStatusPhaseMask) == kStatusWorking) {
        if (ready) {
            d->scene_status = kStatusWorking;
            r->scene_status = BGFG_SCENE_WORKING;
            if (previous != BGFG_SCENE_WORKING) send(s, BGFG_EVENT_SCENE_WORKING);
            return;
        }
        d->scene_status = kWorkingTimer;
        // With t_scene_stable = 50 and the ratio dropping at stamp 1000, the scene is still
        // reported as working until 1050, then lost for one frame, and learning follows. A ready
        // frame in between drops the timer.
        if (held_for(status, &s->not_ready_stamp, r->stamp) >= stable) {
            d->scene_status = kStatusLearning;
            r->scene_status = BGFG_SCENE_LOST;
            send(s, BGFG_EVENT_SCENE_LOST);
        } else {
            r->scene_status = BGFG_SCENE_WORKING;
            if (previous != BGFG_SCENE_WORKING) send(s, BGFG_EVENT_SCENE_WORKING);
        }
        return;
    }
    r->scene_status = BGFG_SCENE_LEARNING;
    if (!ready) {
        d->scene_status = kStatusLearning;
        if (previous != BGFG_SCENE_LEARNING) send(s, BGFG_EVENT_SCENE_LEARNING);
        return;
    }
    d->scene_status = kLearningTimer;
    // The mirror case: readiness must last as long before learning ends. A stable time of 0 passes
    // on the first ready frame.
    if (held_for(status, &s->ready_stamp, r->stamp) < stable) {
        if (previous != BGFG_SCENE_LEARNING) send(s, BGFG_EVENT_SCENE_LEARNING);
        return;
    }
    d->scene_status = kStatusWorking;
    r->scene_status = BGFG_SCENE_WORKING;
    if (previous != BGFG_SCENE_WORKING) send(s, BGFG_EVENT_SCENE_WORKING);
}

} // namespace bgfg
