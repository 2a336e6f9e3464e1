#include "layers/layers.h"

#include "analyst/analyst.h"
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
        layer->analyst = ANALYST_Initialize(result, mm);
        layer->result = result;
        layer->mm = mm;
    }
    return layer;
}

void EVTANLS_Config(EVTANLS *layer, const DTCA_PARAM_HOLDER *holder) {
    ANALYST_Config(layer->analyst, holder);
}
void EVTANLS_Start(EVTANLS *layer) { ANALYST_Start(layer->analyst); }
void EVTANLS_Stop(EVTANLS *layer) { ANALYST_Stop(layer->analyst); }
int32_t EVTANLS_Process(EVTANLS *layer) { return ANALYST_Process(layer->analyst); }
int32_t EVTANLS_PostProcess(EVTANLS *layer) { return ANALYST_PostProcess(layer->analyst); }

void EVTANLS_Terminate(EVTANLS *layer) {
    if (layer != nullptr) {
        ANALYST_Terminate(layer->analyst);
        MM_Free(layer->mm, kPool, layer);
    }
}

int32_t EVTANLS_GetDbgInfo(EVTANLS *, char *, const char *) { return 0; }

} // namespace dtca
