// The two processing layers: recognition (the tracker, then the
// classifier) and event analysis (the analysts). Each forwards the common
// operations in a fixed order.
#ifndef DTCA_LAYERS_LAYERS_H
#define DTCA_LAYERS_LAYERS_H

#include <cstdint>

#include "engine/holder.h"
#include "result/dtca_result.h"

namespace dtca {

struct TARGET_TRACKER;
struct TARGET_CLASSIFIER;
struct ANALYST;

struct OBJRECG {
    TARGET_TRACKER *tracker;
    TARGET_CLASSIFIER *classifier;
    DTCA_RESULT *result;
    MM_MANAGER *mm;
};

struct EVTANLS {
    ANALYST *analyst;
    DTCA_RESULT *result;
    MM_MANAGER *mm;
};

OBJRECG *OBJRECG_Initialize(DTCA_RESULT *result, MM_MANAGER *mm);
void OBJRECG_Config(OBJRECG *layer, const DTCA_PARAM_HOLDER *holder);
void OBJRECG_Start(OBJRECG *layer);
void OBJRECG_Stop(OBJRECG *layer);
int32_t OBJRECG_Process(OBJRECG *layer);
int32_t OBJRECG_PostProcess(OBJRECG *layer);
void OBJRECG_Terminate(OBJRECG *layer);
// Commands after "mo": "mt ..." for the tracker, "mc ..." for the
// classifier; neither answers (0).
int32_t OBJRECG_GetDbgInfo(OBJRECG *layer, char *buffer, const char *rest);
// The classifier alone, for hosts that replace it between frames.
void OBJRECG_InitializeClassifier(OBJRECG *layer);
void OBJRECG_TerminateClassifier(OBJRECG *layer);
void OBJRECG_ConfigClassifier(OBJRECG *layer, const DTCA_PARAM_HOLDER *holder);
void OBJRECG_StartClassifier(OBJRECG *layer);
void OBJRECG_StopClassifier(OBJRECG *layer);

EVTANLS *EVTANLS_Initialize(DTCA_RESULT *result, MM_MANAGER *mm);
void EVTANLS_Config(EVTANLS *layer, const DTCA_PARAM_HOLDER *holder);
void EVTANLS_Start(EVTANLS *layer);
void EVTANLS_Stop(EVTANLS *layer);
int32_t EVTANLS_Process(EVTANLS *layer);
int32_t EVTANLS_PostProcess(EVTANLS *layer);
void EVTANLS_Terminate(EVTANLS *layer);
int32_t EVTANLS_GetDbgInfo(EVTANLS *layer, char *buffer, const char *rest);

} // namespace dtca

#endif
