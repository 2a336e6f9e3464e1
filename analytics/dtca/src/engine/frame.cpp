// Frame processing, results and stop.
#include <cstring>

#include "engine/engine.h"
#include "engine/float_int.h"
#include "va_runtime.h"

using namespace dtca;

namespace {

// The result is cleared while the layers are stopped, so that they start again on an empty one.
// The request is copied to restart_done before it is reset, which leaves a mark of the restart for
// this frame.
void restart_layers(DTCA_INSTANCE *inst, DTCA_RESULT *result) {
    engine::stop_stages(kLayers, *inst);
    DTCA_RESULT_clear(result);
    engine::start_stages(kLayers, *inst);
    result->restart_done = result->restart_request;
    result->restart_request = BGFG_RESTART_NONE;
}

// The detector paces itself from the ring of processing times (ms).
void record_processing_time(DTCA_RESULT *result, double elapsed) {
    BGFG_RESULT *d = result->detector_result;
    if (!(elapsed > 0.0)) {
        return;
    }
    // The mask does the work of a modulo, which holds only while BGFG_TIME_RING is a power of two;
    // time_count itself runs on past the ring's length.
    d->time_ring[d->time_count & (BGFG_TIME_RING - 1)] = engine::saturate_to_i32(elapsed);
    d->time_count += 1;
    d->time_stamp = result->detector_words.stamp;
}

// The detector copies a whole luminance plane of the configured size.
bool usable_frame(const IVA_FRAME *frame, const DTCA_RESULT &result) {
    return frame != nullptr && frame->plane[0] != nullptr && frame->width == result.width &&
           frame->height == result.height;
}

template <typename T>
void append(T *dst, int32_t *dst_count, int32_t capacity, const T *src, int32_t src_count) {
    // Entries that do not fit are dropped without a sign: with capacity 10, 8 held and 5 offered,
    // n is 2 and the last 3 are lost. A full destination or an empty source gives n of 0 or below
    // and copies nothing.
    int32_t n = capacity - *dst_count;
    n = src_count < n ? src_count : n;
    if (n <= 0) {
        return;
    }
    std::memcpy(dst + *dst_count, src, sizeof(T) * static_cast<size_t>(n));
    *dst_count += n;
}

} // namespace

namespace dtca {

void MergeVaresult(VARESULT *d, const VARESULT *s) {
    append(d->targets.target, &d->targets.count, VARESULT_MAX_TARGETS, s->targets.target,
           s->targets.count);
    append(d->events.event, &d->events.count, VARESULT_MAX_EVENTS, s->events.event,
           s->events.count);
    append(d->extras.record, &d->extras.count, VARESULT_MAX_EXTRAS, s->extras.record,
           s->extras.count);
}

} // namespace dtca

extern "C" {

int32_t DTCA_Start(void *handle) {
    DTCA_INSTANCE *inst = instance_of(handle);
    if (!initialised(inst)) {
        return 2;
    }
    if (has_own_detector(inst)) {
        BGFG_Start(inst->detector);
    }
    DTCA_RESULT_clear(result_of(inst));
    engine::start_stages(kLayers, *inst);
    return 0;
}

int32_t DTCA_ProcessImage(void *handle, IVA_FRAME *frame) {
    DTCA_INSTANCE *inst = instance_of(handle);
    if (!initialised(inst) || !has_own_detector(inst) || !usable_frame(frame, *result_of(inst))) {
        return 1;
    }
    DTCA_RESULT *result = result_of(inst);
    const int64_t begin = TimeStatTimeBegin("DTCA_ProcessImage");
    // Stays busy when the detector skips the frame, because only the end of a fully processed
    // frame sets it back to idle.
    result->not_processed = BGFG_BUSY;
    BGFG_ProcessImage(inst->detector, frame);
    if (result->detector_result->busy != BGFG_IDLE) {
        return 1; // skipped by the detector's pacing
    }
    result->image = frame;
    DTCA_RESULT_process(result);
    // Done after the skip test, so a skipped frame leaves the previous frame's lists in place for
    // DTCA_GetResults.
    VARESULT_clear(&result->result);
    result->restart_done = BGFG_RESTART_NONE;
    if (result->restart_request == BGFG_RESTART_DETECTOR) {
        restart_layers(inst, result);
    }
    // Recognition runs before event analysis, and the post-processing goes through the two in
    // reverse.
    OBJRECG_Process(objrecg_of(inst));
    EVTANLS_Process(evtanls_of(inst));
    EVTANLS_PostProcess(evtanls_of(inst));
    OBJRECG_PostProcess(objrecg_of(inst));
    const DTCA_SYSTEM_PARAM &sys = *system_of(inst);
    if (sys.OUTPUT_DREGION == 0) {
        output_targets(result, sys);
    }
    DTCA_RESULT_postprocess(result);
    result->not_processed = BGFG_IDLE;
    // Taken last, so the time fed to the detector's pacing covers the layers and the output as
    // well as the detector.
    record_processing_time(result, TimeStatTimeEnd("DTCA_ProcessImage", begin));
    return 0;
}

int32_t DTCA_GetResults(void *handle, VARESULT *out) {
    DTCA_INSTANCE *inst = instance_of(handle);
    if (!initialised(inst) || out == nullptr) {
        return 2;
    }
    if (has_own_detector(inst)) {
        BGFG_GetResults(inst->detector, out);
    } else {
        // MergeVaresult appends behind the counts it finds, so without a detector to fill the
        // record it must be emptied first.
        VARESULT_clear(out);
    }
    MergeVaresult(out, &result_of(inst)->result);
    return 0;
}

int32_t DTCA_Stop(void *handle, VARESULT *out) {
    DTCA_INSTANCE *inst = instance_of(handle);
    if (!initialised(inst)) {
        return 2;
    }
    DTCA_RESULT *result = result_of(inst);
    // Cleared before the layers stop, so the merge below passes on only what they add while
    // stopping, not the last frame's lists again.
    VARESULT_clear(&result->result);
    engine::stop_stages(kLayers, *inst);
    if (out == nullptr) {
        return 0;
    }
    if (has_own_detector(inst)) {
        BGFG_Stop(inst->detector, out);
    } else {
        VARESULT_clear(out);
    }
    MergeVaresult(out, &result->result);
    return 0;
}

} // extern "C"
