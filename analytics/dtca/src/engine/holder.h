// The engine's parameter holder and system parameter block.
#ifndef DTCA_ENGINE_HOLDER_H
#define DTCA_ENGINE_HOLDER_H

#include <cstdint>

#include "dtca.h"
#include "engine/scene.h"
#include "va_records.h"

namespace dtca {

constexpr int32_t kDefaultFrameDuration = 40; // ms
constexpr int32_t kAdvancedTexts = DTCA_TEXT_COUNT;
constexpr int32_t kAdvancedCapacity = 8192;
// A scene value that leaves the text's value in force.
constexpr int32_t kSceneKeepText = -1000000;

// Slots of the advanced texts.
enum AdvancedText : int32_t {
    kSystemText = DTCA_TEXT_SYSTEM,
    kDetectorText = DTCA_TEXT_DETECTOR,
    kTrackerText = DTCA_TEXT_TRACKER,
    kClassifierText = DTCA_TEXT_CLASSIFIER,
    kAnalystText = DTCA_TEXT_ANALYST,
    kPtzText = DTCA_TEXT_PTZ
};

struct DTCA_PARAM_HOLDER {
    DTCASCN *scene;
    int32_t frame_duration; // ms per frame
    int32_t function_mask;  // selects the analysts
    QDATBUF adv[VA_ADVPARA_SLOTS];
};

struct DTCA_SYSTEM_PARAM {
    int32_t OUTPUT_DREGION;
    int32_t OUTPUT_ALLTGTS;
    int32_t OUTPUT_PREDICTED;
    int32_t PTZ_TGTEVTS;   // stored, read by nothing
    int32_t PROC_INTERVAL; // ms in the text, frames after configuration
    int32_t TRAJECT_DIST;  // pixels; 0 = no trajectories
    int32_t FRM_DURA;
};

// The frame duration to divide by: the holder's when it is positive, else
// the previous one (a duration of 0 or below is ignored).
inline int32_t usable_frame_duration(int32_t given, int32_t previous) {
    return given > 0 ? given : (previous > 0 ? previous : kDefaultFrameDuration);
}

} // namespace dtca

#endif
