/*
 * Runs recognition as two stages in a fixed order, the head detector and then the tracker. The
 * stage table drives their lifetime, and the per-frame functions call each stage by hand. Debug
 * commands are sent to a stage by their two-letter prefix.
 */
#include <cstring>

#include "detector/target_detector.h"
#include "engine/layer_stages.h"
#include "layers/layers.h"
#include "tracker/head_tracker.h"

namespace hcnt {

bool command_for(const char *rest, const char *prefix) {
    // strncmp stops at a terminator, so a text shorter than two characters fails here and rest + 2
    // below stays inside the string. "md" alone gives false, "md 1" gives true.
    if (rest == nullptr || strncmp(rest, prefix, 2) != 0) {
        return false;
    }
    const char *tail = rest + 2;
    return skip_spacechar(tail, static_cast<int32_t>(strlen(tail))) != nullptr;
}

namespace {

// Recognition: the head detector, then the tracker.
constexpr engine::Stage<HCNT_OBJRECG, HCNT_PARAM_HOLDER> kRecognition[] = {
    engine::stage_of<&HCNT_OBJRECG::detector, HCNT_DETECTOR_Initialize, HCNT_DETECTOR_Config,
                     HCNT_DETECTOR_Start, HCNT_DETECTOR_Stop, HCNT_DETECTOR_Terminate>(),
    engine::stage_of<&HCNT_OBJRECG::tracker, HCNT_TRACKER_Initialize, HCNT_TRACKER_Config,
                     HCNT_TRACKER_Start, HCNT_TRACKER_Stop, HCNT_TRACKER_Terminate>(),
};

} // namespace

HCNT_OBJRECG *HCNT_OBJRECG_Initialize(HCNT_RESULT *result, MM_MANAGER *mm) {
    return engine::initialize_layer(kRecognition, result, mm);
}

void HCNT_OBJRECG_Config(HCNT_OBJRECG *l, const HCNT_PARAM_HOLDER *holder) {
    engine::config_stages(kRecognition, *l, holder);
}

bool HCNT_OBJRECG_Start(HCNT_OBJRECG *l) { return engine::start_stages(kRecognition, *l); }

int32_t HCNT_OBJRECG_Process(HCNT_OBJRECG *l) {
    // The detector goes first because it clears and refills the regions of the shared result for
    // this frame. Neither stage's return value is passed on.
    HCNT_DETECTOR_Process(l->detector);
    HCNT_TRACKER_Process(l->tracker);
    return 1;
}

int32_t HCNT_OBJRECG_PostProcess(HCNT_OBJRECG *l) {
    HCNT_TRACKER_PostProcess(l->tracker);
    HCNT_DETECTOR_PostProcess(l->detector);
    return 1;
}

void HCNT_OBJRECG_Stop(HCNT_OBJRECG *l) { engine::stop_stages(kRecognition, *l); }

void HCNT_OBJRECG_Terminate(HCNT_OBJRECG *l) { engine::terminate_layer(kRecognition, l); }

int32_t HCNT_OBJRECG_GetDbgInfo(HCNT_OBJRECG *l, char *buffer, const char *rest) {
    // At most one stage answers a command; an unknown prefix ends in 0.
    if (command_for(rest, "md")) {
        return HCNT_DETECTOR_GetDbgInfo(l->detector, buffer);
    }
    if (command_for(rest, "mt")) {
        return HCNT_TRACKER_GetDbgInfo(l->tracker, buffer);
    }
    return 0;
}

} // namespace hcnt
