// The event-analysis layer that frame processing drives: the analysts.
#ifndef HCNT_LAYERS_EVTANLS_H
#define HCNT_LAYERS_EVTANLS_H

#include <cstdint>

#include "params/setup.h"
#include "result/result.h"

namespace hcnt {

struct HCNT_ANALYST;

struct HCNT_EVTANLS {
    HCNT_ANALYST *analyst;
    HCNT_RESULT *result;
    MM_MANAGER *mm;
};

HCNT_EVTANLS *HCNT_EVTANLS_Initialize(HCNT_RESULT *result, MM_MANAGER *mm);
void HCNT_EVTANLS_Config(HCNT_EVTANLS *layer, const HCNT_PARAM_HOLDER *holder);
void HCNT_EVTANLS_Start(HCNT_EVTANLS *layer);
int32_t HCNT_EVTANLS_Process(HCNT_EVTANLS *layer);
int32_t HCNT_EVTANLS_PostProcess(HCNT_EVTANLS *layer);
// Ends the open events into the engine's result.
void HCNT_EVTANLS_Stop(HCNT_EVTANLS *layer);
void HCNT_EVTANLS_Terminate(HCNT_EVTANLS *layer);
int32_t HCNT_EVTANLS_GetDbgInfo(HCNT_EVTANLS *layer, char *buffer, const char *rest);

} // namespace hcnt

#endif
