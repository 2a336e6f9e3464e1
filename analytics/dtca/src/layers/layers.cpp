#include "layers/layers.h"

#include "tracker/target_tracker.h"

namespace dtca {
namespace {

constexpr int32_t kPool = 1;

} // namespace

OBJRECG *OBJRECG_Initialize(DTCA_RESULT *result, MM_MANAGER *mm) {
    auto *layer = static_cast<OBJRECG *>(MM_Alloc(mm, kPool, sizeof(OBJRECG)));
    if (layer != nullptr) {
        layer->tracker = TRACKER_Initialize(result, mm);
        layer->result = result;
        layer->mm = mm;
    }
    return layer;
}

void OBJRECG_Config(OBJRECG *layer, const DTCA_PARAM_HOLDER *holder) {
    TRACKER_Config(layer->tracker, holder);
}
void OBJRECG_Start(OBJRECG *layer) { TRACKER_Start(layer->tracker); }
void OBJRECG_Stop(OBJRECG *layer) { TRACKER_Stop(layer->tracker); }

int32_t OBJRECG_Process(OBJRECG *layer) {
    TRACKER_Process(layer->tracker);
    return 1;
}

int32_t OBJRECG_PostProcess(OBJRECG *layer) {
    TRACKER_PostProcess(layer->tracker);
    return 1;
}

void OBJRECG_Terminate(OBJRECG *layer) {
    if (layer == nullptr) {
        return;
    }
    TRACKER_Terminate(layer->tracker);
    MM_Free(layer->mm, kPool, layer);
}

// Neither "mt ..." (the tracker) nor any other command has an answer.
int32_t OBJRECG_GetDbgInfo(OBJRECG *, char *, const char *) { return 0; }

EVTANLS *EVTANLS_Initialize(DTCA_RESULT *result, MM_MANAGER *mm) {
    auto *layer = static_cast<EVTANLS *>(MM_Alloc(mm, kPool, sizeof(EVTANLS)));
    if (layer != nullptr) {
        layer->result = result;
        layer->mm = mm;
    }
    return layer;
}

// The layer holds no analyst module yet: its operations have nothing to run.
void EVTANLS_Config(EVTANLS *, const DTCA_PARAM_HOLDER *) {}
void EVTANLS_Start(EVTANLS *) {}
void EVTANLS_Stop(EVTANLS *) {}
int32_t EVTANLS_Process(EVTANLS *) { return 1; }
int32_t EVTANLS_PostProcess(EVTANLS *) { return 1; }

void EVTANLS_Terminate(EVTANLS *layer) {
    if (layer != nullptr) {
        MM_Free(layer->mm, kPool, layer);
    }
}

int32_t EVTANLS_GetDbgInfo(EVTANLS *, char *, const char *) { return 0; }

} // namespace dtca
