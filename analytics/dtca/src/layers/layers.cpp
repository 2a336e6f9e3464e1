#include "layers/layers.h"

#include "analyst/analyst.h"
#include "classifier/classifier.h"
#include "engine/pool_block.h"
#include "tracker/target_tracker.h"

namespace dtca {

OBJRECG *OBJRECG_Initialize(DTCA_RESULT *result, MM_MANAGER *mm) {
    auto *layer = engine::take<OBJRECG>(mm);
    if (layer == nullptr) {
        return nullptr;
    }
    layer->tracker = TRACKER_Initialize(result, mm);
    layer->classifier = layer->tracker != nullptr ? CLASSIFIER_Initialize(result, mm) : nullptr;
    layer->result = result;
    layer->mm = mm;
    if (layer->classifier == nullptr) {
        OBJRECG_Terminate(layer);
        return nullptr;
    }
    return layer;
}

void OBJRECG_Config(OBJRECG *layer, const DTCA_PARAM_HOLDER *holder) {
    TRACKER_Config(layer->tracker, holder);
    CLASSIFIER_Config(layer->classifier, holder);
}

void OBJRECG_Start(OBJRECG *layer) {
    TRACKER_Start(layer->tracker);
    CLASSIFIER_Start(layer->classifier);
}

void OBJRECG_Stop(OBJRECG *layer) {
    CLASSIFIER_Stop(layer->classifier);
    TRACKER_Stop(layer->tracker);
}

int32_t OBJRECG_Process(OBJRECG *layer) {
    TRACKER_Process(layer->tracker);
    CLASSIFIER_Process(layer->classifier);
    return 1;
}

int32_t OBJRECG_PostProcess(OBJRECG *layer) {
    CLASSIFIER_PostProcess(layer->classifier);
    TRACKER_PostProcess(layer->tracker);
    return 1;
}

void OBJRECG_Terminate(OBJRECG *layer) {
    if (layer == nullptr) {
        return;
    }
    TRACKER_Terminate(layer->tracker);
    CLASSIFIER_Terminate(layer->classifier);
    engine::release_block(layer->mm, layer);
}

// Neither "mt ..." (the tracker), "mc ..." (the classifier) nor any other
// command has an answer.
int32_t OBJRECG_GetDbgInfo(OBJRECG *, char *, const char *) { return 0; }

void OBJRECG_InitializeClassifier(OBJRECG *layer) {
    layer->classifier = CLASSIFIER_Initialize(layer->result, layer->mm);
}

void OBJRECG_TerminateClassifier(OBJRECG *layer) {
    CLASSIFIER_Terminate(layer->classifier);
    layer->classifier = nullptr;
}

void OBJRECG_ConfigClassifier(OBJRECG *layer, const DTCA_PARAM_HOLDER *holder) {
    CLASSIFIER_Config(layer->classifier, holder);
}
void OBJRECG_StartClassifier(OBJRECG *layer) { CLASSIFIER_Start(layer->classifier); }
void OBJRECG_StopClassifier(OBJRECG *layer) { CLASSIFIER_Stop(layer->classifier); }

EVTANLS *EVTANLS_Initialize(DTCA_RESULT *result, MM_MANAGER *mm) {
    auto *layer = engine::take<EVTANLS>(mm);
    if (layer == nullptr) {
        return nullptr;
    }
    layer->analyst = ANALYST_Initialize(result, mm);
    layer->result = result;
    layer->mm = mm;
    if (layer->analyst == nullptr) {
        engine::release_block(mm, layer);
        return nullptr;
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
        engine::release_block(layer->mm, layer);
    }
}

int32_t EVTANLS_GetDbgInfo(EVTANLS *, char *, const char *) { return 0; }

} // namespace dtca
