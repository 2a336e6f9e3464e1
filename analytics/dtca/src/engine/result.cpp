// The engine result's small operations.
#include <cstring>

#include "engine/engine.h"
#include "va_runtime.h"

namespace dtca {

constexpr uint32_t kFirstEventId = 0x90000000u;
constexpr uint32_t kLastEventId = 0x9EFFFFFFu;

// Zeroing comes before the event-ID manager is set up, or it would wipe the manager's range. It
// also nulls detector_result, so the detector has to be linked after this call.
void DTCA_RESULT_init(DTCA_RESULT *result, int32_t width, int32_t height) {
    std::memset(result, 0, sizeof *result);
    result->width = width;
    result->height = height;
    VAEVTMGR_Initialize(&result->event_ids, kFirstEventId, kLastEventId);
}

void DTCA_RESULT_term(DTCA_RESULT *result) {
    if (result == nullptr) {
        return;
    }
    // The manager ends before the record around it is zeroed.
    VAEVTMGR_Terminate(&result->event_ids, nullptr);
    std::memset(result, 0, sizeof *result);
}

void DTCA_RESULT_process(DTCA_RESULT *result) {
    const BGFG_RESULT *d = result->detector_result;
    if (d == nullptr) {
        return;
    }
    // Copies 13 words, 52 bytes, in one go from processed onwards, so DetectorWords must match the
    // order and width of the detector's fields.
    std::memcpy(&result->detector_words, &d->processed, sizeof result->detector_words);
    if (d->restart_done != BGFG_RESTART_NONE) {
        result->restart_request = d->restart_done;
    }
    // Points into the detector's own result, so the regions are borrowed and last no longer than
    // it does.
    result->region_set = const_cast<BGFG_DETECTED_REGION_SET *>(&d->regions);
}

void DTCA_RESULT_clear(DTCA_RESULT *result) {
    result->restart_request = BGFG_RESTART_NONE;
    result->not_processed = BGFG_IDLE;
    result->force_process = 0;
    // Runs after restart_request is reset, so a restart reported by the detector survives the
    // clear.
    DTCA_RESULT_process(result);
    TRACKED_TARGET_SET_clear(&result->targets);
}

void DTCA_RESULT_postprocess(DTCA_RESULT *result) {
    BGFG_RESULT *d = result->detector_result;
    if (d == nullptr) {
        return;
    }
    d->force = result->force_process;
    // Written only when there is a request, so one already in the detector's result is not erased;
    // force is passed on even when it is 0.
    if (result->restart_request != BGFG_RESTART_NONE) {
        d->restart_request = result->restart_request;
    }
}

} // namespace dtca
