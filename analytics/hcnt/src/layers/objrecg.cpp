#include <cstring>

#include "detector/target_detector.h"
#include "engine/pool_block.h"
#include "layers/layers.h"
#include "tracker/head_tracker.h"

namespace hcnt {

bool command_for(const char *rest, const char *prefix) {
    if (rest == nullptr || strncmp(rest, prefix, 2) != 0) {
        return false;
    }
    const char *tail = rest + 2;
    return skip_spacechar(tail, static_cast<int32_t>(strlen(tail))) != nullptr;
}

HCNT_OBJRECG *HCNT_OBJRECG_Initialize(HCNT_RESULT *result, MM_MANAGER *mm) {
    HCNT_OBJRECG *l = engine::take<HCNT_OBJRECG>(mm);
    if (l == nullptr) {
        return nullptr;
    }
    l->detector = HCNT_DETECTOR_Initialize(result, mm);
    l->tracker = l->detector != nullptr ? HCNT_TRACKER_Initialize(result, mm) : nullptr;
    l->mm = mm;
    l->result = result;
    if (l->tracker == nullptr) {
        HCNT_OBJRECG_Terminate(l);
        return nullptr;
    }
    return l;
}

void HCNT_OBJRECG_Config(HCNT_OBJRECG *l, const HCNT_PARAM_HOLDER *holder) {
    HCNT_DETECTOR_Config(l->detector, holder);
    HCNT_TRACKER_Config(l->tracker, holder);
}

bool HCNT_OBJRECG_Start(HCNT_OBJRECG *l) {
    const bool detector = HCNT_DETECTOR_Start(l->detector);
    HCNT_TRACKER_Start(l->tracker);
    return detector;
}

int32_t HCNT_OBJRECG_Process(HCNT_OBJRECG *l) {
    HCNT_DETECTOR_Process(l->detector);
    HCNT_TRACKER_Process(l->tracker);
    return 1;
}

int32_t HCNT_OBJRECG_PostProcess(HCNT_OBJRECG *l) {
    HCNT_TRACKER_PostProcess(l->tracker);
    HCNT_DETECTOR_PostProcess(l->detector);
    return 1;
}

void HCNT_OBJRECG_Stop(HCNT_OBJRECG *l) {
    HCNT_TRACKER_Stop(l->tracker);
    HCNT_DETECTOR_Stop(l->detector);
}

void HCNT_OBJRECG_Terminate(HCNT_OBJRECG *l) {
    if (l == nullptr) {
        return;
    }
    HCNT_DETECTOR_Terminate(l->detector);
    HCNT_TRACKER_Terminate(l->tracker);
    engine::release_block(l->mm, l);
}

int32_t HCNT_OBJRECG_GetDbgInfo(HCNT_OBJRECG *l, char *buffer, const char *rest) {
    if (command_for(rest, "md")) {
        return HCNT_DETECTOR_GetDbgInfo(l->detector, buffer);
    }
    if (command_for(rest, "mt")) {
        return HCNT_TRACKER_GetDbgInfo(l->tracker, buffer);
    }
    return 0;
}

} // namespace hcnt
