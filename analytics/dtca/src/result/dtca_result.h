// The engine result: the one record every stage works on. It links the
// engine to its detector's result and region set and holds the tracked
// targets, the event-ID manager and the engine's own output.
#ifndef DTCA_RESULT_DTCA_RESULT_H
#define DTCA_RESULT_DTCA_RESULT_H

#include <cstdint>

#include "bgfg.h"
#include "result/targets.h"
#include "va_records.h"

namespace dtca {

// The detector's frame words, copied before every processed frame.
struct DetectorWords {
    uint32_t processed;
    uint32_t first_processed;
    uint32_t stamp;      // the current frame's stamp
    uint32_t prev_stamp; // the previous processed frame's stamp
    uint32_t first_stamp;
    uint32_t first_processed_stamp;
    int32_t scene_status;
    int32_t previous_scene_status;
    int32_t video_exception;
    int32_t previous_video_exception;
    int32_t model_established;
    int32_t frames_since_update;
    int32_t static_detection;
};
static_assert(sizeof(DetectorWords) == 13 * 4, "thirteen detector words");

struct DTCA_RESULT {
    BGFG_RESULT *detector_result;
    int32_t width;
    int32_t height;
    DetectorWords detector_words;
    int32_t restart_request; // BGFG_RESTART_DETECTOR: restart the layers on this frame
    int32_t restart_done;    // BGFG_RESTART_DETECTOR on a frame on which the layers restarted
    int32_t not_processed;   // BGFG_BUSY while a frame is in processing, else BGFG_IDLE
    int32_t force_process;
    BGFG_DETECTED_REGION_SET *region_set;
    TRACKED_TARGET_SET targets;
    VAEVTMGR event_ids;
    VARESULT result;
    const IVA_FRAME *image;
};

inline QRECT region_rect(const BGFG_DETECTED_REGION &r) { return QRECT{r.x0, r.y0, r.x1, r.y1}; }

} // namespace dtca

#endif
