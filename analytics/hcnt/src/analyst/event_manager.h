// The head-counting target event manager: turns the rule flags that the
// analysts leave on the heads into begin and end events of the engine's
// result, one event per target, rule and event kind.
#ifndef HCNT_ANALYST_EVENT_MANAGER_H
#define HCNT_ANALYST_EVENT_MANAGER_H

#include <cstdint>

#include "hcntvana.h"
#include "result/result.h"
#include "tracking/target_events.h"

namespace hcnt {

constexpr int32_t kEventPerimeter = 0x2201;
constexpr int32_t kEventCountingLine = 0x2203;

struct HCNT_TGTEVTMGR {
    HCNT_RESULT *result;
    HCNTVANA_PARAM *scene;
    tracking::TARGET_EVENT_ENTRY entry[kTargetSlots];
};

void HCNT_TGTEVTMGR_Initialize(HCNT_TGTEVTMGR *m, HCNT_RESULT *result);
void HCNT_TGTEVTMGR_Config(HCNT_TGTEVTMGR *m, HCNTVANA_PARAM *scene);
void HCNT_TGTEVTMGR_Start(HCNT_TGTEVTMGR *m);
void HCNT_TGTEVTMGR_Clear(HCNT_TGTEVTMGR *m);
void HCNT_TGTEVTMGR_Process(HCNT_TGTEVTMGR *m);
// Ends every open event (without event data), then clears.
void HCNT_TGTEVTMGR_Stop(HCNT_TGTEVTMGR *m);
void HCNT_TGTEVTMGR_Terminate(HCNT_TGTEVTMGR *m);

// The 1-based line of rule r that the head crossed in this frame, or 0.
int32_t hcnt_target_new_tripwire(const HCNT_TARGET &t, int32_t rule);

} // namespace hcnt

#endif
