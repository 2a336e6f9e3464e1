// The recognition layer that frame processing drives: the head detector,
// then the head tracker.
#ifndef HCNT_LAYERS_LAYERS_H
#define HCNT_LAYERS_LAYERS_H

#include <cstdint>

#include "params/setup.h"
#include "result/result.h"

namespace hcnt {

struct HCNT_DETECTOR;
struct HCNT_TRACKER;

struct HCNT_OBJRECG {
    MM_MANAGER *mm;
    HCNT_RESULT *result;
    HCNT_DETECTOR *detector;
    HCNT_TRACKER *tracker;
};

HCNT_OBJRECG *HCNT_OBJRECG_Initialize(HCNT_RESULT *result, MM_MANAGER *mm);
void HCNT_OBJRECG_Config(HCNT_OBJRECG *layer, const HCNT_PARAM_HOLDER *holder);
// False when the detector cannot start its method.
bool HCNT_OBJRECG_Start(HCNT_OBJRECG *layer);
int32_t HCNT_OBJRECG_Process(HCNT_OBJRECG *layer);
int32_t HCNT_OBJRECG_PostProcess(HCNT_OBJRECG *layer);
void HCNT_OBJRECG_Stop(HCNT_OBJRECG *layer);
void HCNT_OBJRECG_Terminate(HCNT_OBJRECG *layer);
int32_t HCNT_OBJRECG_GetDbgInfo(HCNT_OBJRECG *layer, char *buffer, const char *rest);

// True when rest begins with the two-letter prefix and something other than
// blanks follows it.
bool command_for(const char *rest, const char *prefix);

} // namespace hcnt

#endif
