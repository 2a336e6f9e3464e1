/*
 * Runs the event-analysis layer, whose single stage is the analyst. Creating, configuring,
 * starting, stopping and terminating go through the stage table and the engine's templates, while
 * per-frame and debug calls reach the analyst directly.
 */
#include "layers/evtanls.h"

#include "analyst/analyst.h"
#include "engine/layer_stages.h"
#include "layers/layers.h"

namespace hcnt {

namespace {

// Event analysis: the analysts.
constexpr engine::Stage<HCNT_EVTANLS, HCNT_PARAM_HOLDER> kEventAnalysis[] = {
    engine::stage_of<&HCNT_EVTANLS::analyst, HCNT_ANALYST_Initialize, HCNT_ANALYST_Config,
                     HCNT_ANALYST_Start, HCNT_ANALYST_Stop, HCNT_ANALYST_Terminate>(),
};

} // namespace

HCNT_EVTANLS *HCNT_EVTANLS_Initialize(HCNT_RESULT *result, MM_MANAGER *mm) {
    return engine::initialize_layer(kEventAnalysis, result, mm);
}

void HCNT_EVTANLS_Config(HCNT_EVTANLS *l, const HCNT_PARAM_HOLDER *holder) {
    if (l != nullptr) {
        engine::config_stages(kEventAnalysis, *l, holder);
    }
}

void HCNT_EVTANLS_Start(HCNT_EVTANLS *l) {
    if (l != nullptr) {
        engine::start_stages(kEventAnalysis, *l);
    }
}

int32_t HCNT_EVTANLS_Process(HCNT_EVTANLS *l) {
    // A missing layer answers 1, so the caller can run frames without one.
    return l != nullptr ? HCNT_ANALYST_Process(l->analyst) : 1;
}

int32_t HCNT_EVTANLS_PostProcess(HCNT_EVTANLS *l) {
    return l != nullptr ? HCNT_ANALYST_PostProcess(l->analyst) : 1;
}

void HCNT_EVTANLS_Stop(HCNT_EVTANLS *l) {
    if (l != nullptr) {
        engine::stop_stages(kEventAnalysis, *l);
    }
}

void HCNT_EVTANLS_Terminate(HCNT_EVTANLS *l) { engine::terminate_layer(kEventAnalysis, l); }

int32_t HCNT_EVTANLS_GetDbgInfo(HCNT_EVTANLS *l, char *buffer, const char *rest) {
    // Only a text that starts with "ma" and has something after it reaches the analyst; 0 tells
    // the caller that nothing here answered.
    if (l != nullptr && command_for(rest, "ma")) {
        return HCNT_ANALYST_GetDbgInfo(l->analyst, buffer);
    }
    return 0;
}

} // namespace hcnt
