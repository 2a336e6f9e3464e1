/*
 * Runs the engine's two processing layers by handing each operation to the modules they own. A
 * table per layer lists its modules with their life-cycle functions, and the shared stage helpers
 * walk that table to initialize, configure, start, stop and terminate them. Frame work is written
 * out by hand instead, since its order differs by phase: recognition processes the tracker before
 * the classifier and post-processes them the other way round. The modules get the same DTCA_RESULT
 * when they are created and are called without frame arguments. Recognition also lets its
 * classifier be replaced alone.
 */
#include "layers/layers.h"

#include "analyst/analyst.h"
#include "classifier/classifier.h"
#include "engine/layer_stages.h"
#include "tracker/target_tracker.h"

namespace dtca {

namespace {

// Recognition: the tracker, then the classifier.
constexpr engine::Stage<OBJRECG, DTCA_PARAM_HOLDER> kRecognition[] = {
    engine::stage_of<&OBJRECG::tracker, TRACKER_Initialize, TRACKER_Config, TRACKER_Start,
                     TRACKER_Stop, TRACKER_Terminate>(),
    engine::stage_of<&OBJRECG::classifier, CLASSIFIER_Initialize, CLASSIFIER_Config,
                     CLASSIFIER_Start, CLASSIFIER_Stop, CLASSIFIER_Terminate>(),
};

// Event analysis: the analysts.
constexpr engine::Stage<EVTANLS, DTCA_PARAM_HOLDER> kEventAnalysis[] = {
    engine::stage_of<&EVTANLS::analyst, ANALYST_Initialize, ANALYST_Config, ANALYST_Start,
                     ANALYST_Stop, ANALYST_Terminate>(),
};

} // namespace

OBJRECG *OBJRECG_Initialize(DTCA_RESULT *result, MM_MANAGER *mm) {
    return engine::initialize_layer(kRecognition, result, mm);
}

void OBJRECG_Config(OBJRECG *layer, const DTCA_PARAM_HOLDER *holder) {
    engine::config_stages(kRecognition, *layer, holder);
}

void OBJRECG_Start(OBJRECG *layer) { engine::start_stages(kRecognition, *layer); }
void OBJRECG_Stop(OBJRECG *layer) { engine::stop_stages(kRecognition, *layer); }

// The return value is a constant 1 and says nothing about how either module fared.
int32_t OBJRECG_Process(OBJRECG *layer) {
    TRACKER_Process(layer->tracker);
    CLASSIFIER_Process(layer->classifier);
    return 1;
}

// Undoes the nesting of OBJRECG_Process: the classifier finishes first, while the tracker has yet
// to do its own post-processing.
int32_t OBJRECG_PostProcess(OBJRECG *layer) {
    CLASSIFIER_PostProcess(layer->classifier);
    TRACKER_PostProcess(layer->tracker);
    return 1;
}

void OBJRECG_Terminate(OBJRECG *layer) { engine::terminate_layer(kRecognition, layer); }

// Neither "mt ..." (the tracker), "mc ..." (the classifier) nor any other
// command has an answer.
int32_t OBJRECG_GetDbgInfo(OBJRECG *, char *, const char *) { return 0; }

// Uses the result and memory manager stored in the layer, so the new classifier works on the same
// record as the tracker. The slot is overwritten without a look at its content, so end the old
// classifier first. Configuration and start are separate calls that follow.
void OBJRECG_InitializeClassifier(OBJRECG *layer) {
    layer->classifier = CLASSIFIER_Initialize(layer->result, layer->mm);
}

void OBJRECG_TerminateClassifier(OBJRECG *layer) {
    CLASSIFIER_Terminate(layer->classifier);
    // The layer outlives this classifier, so the slot must not keep the old pointer.
    // OBJRECG_Process passes the slot on untested; put a new classifier in place before the next
    // frame.
    layer->classifier = nullptr;
}

void OBJRECG_ConfigClassifier(OBJRECG *layer, const DTCA_PARAM_HOLDER *holder) {
    CLASSIFIER_Config(layer->classifier, holder);
}
void OBJRECG_StartClassifier(OBJRECG *layer) { CLASSIFIER_Start(layer->classifier); }
void OBJRECG_StopClassifier(OBJRECG *layer) { CLASSIFIER_Stop(layer->classifier); }

EVTANLS *EVTANLS_Initialize(DTCA_RESULT *result, MM_MANAGER *mm) {
    return engine::initialize_layer(kEventAnalysis, result, mm);
}

void EVTANLS_Config(EVTANLS *layer, const DTCA_PARAM_HOLDER *holder) {
    engine::config_stages(kEventAnalysis, *layer, holder);
}
void EVTANLS_Start(EVTANLS *layer) { engine::start_stages(kEventAnalysis, *layer); }
void EVTANLS_Stop(EVTANLS *layer) { engine::stop_stages(kEventAnalysis, *layer); }
// Unlike recognition, this layer returns what its module returned, here and in post-processing.
int32_t EVTANLS_Process(EVTANLS *layer) { return ANALYST_Process(layer->analyst); }
int32_t EVTANLS_PostProcess(EVTANLS *layer) { return ANALYST_PostProcess(layer->analyst); }
void EVTANLS_Terminate(EVTANLS *layer) { engine::terminate_layer(kEventAnalysis, layer); }

int32_t EVTANLS_GetDbgInfo(EVTANLS *, char *, const char *) { return 0; }

} // namespace dtca
