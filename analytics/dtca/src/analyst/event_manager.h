// The target event manager: turns the rule flags that the analysts leave on
// the targets into begin and end events of the engine's result.
#ifndef DTCA_ANALYST_EVENT_MANAGER_H
#define DTCA_ANALYST_EVENT_MANAGER_H

#include <cstdint>

#include "dtcavana.h"
#include "result/dtca_result.h"
#include "tracking/target_events.h"

namespace dtca {

using tracking::kEventColumns;
using tracking::TARGET_EVENT_ENTRY;

struct TGTEVTMGR {
    DTCA_RESULT *result;
    int32_t OUTPUT_EVENT;
    DTCAVANA_PARAM *scene;
    TARGET_EVENT_ENTRY entry[kTargetSlots];
    uint32_t global_event_id[kEventColumns];
    // Rules enabled at the last configuration and their levels: events of
    // rules disabled or removed since are ended once, on the next frame
    // (the result is emptied before every frame).
    uint32_t enabled_rules;
    uint32_t dropped_rules;
    int32_t rule_levels[kRules];
};

void TGTEVTMGR_Initialize(TGTEVTMGR *m, DTCA_RESULT *result);
void TGTEVTMGR_Config(TGTEVTMGR *m, int32_t mode, DTCAVANA_PARAM *scene);
void TGTEVTMGR_Start(TGTEVTMGR *m);
void TGTEVTMGR_Clear(TGTEVTMGR *m);
void TGTEVTMGR_Process(TGTEVTMGR *m);
void TGTEVTMGR_Stop(TGTEVTMGR *m);
void TGTEVTMGR_Terminate(TGTEVTMGR *m);
VAEVENT *TGTEVTMGR_AddTargetEvent(TGTEVTMGR *m, VAEVTSET *list, int32_t code, uint32_t id,
                                  int32_t level, int32_t phase, int32_t rule, uint32_t target_id,
                                  const TRACKED_TARGET *target);

int32_t target_new_tripwire(const TRACKED_TARGET &target, int32_t rule);
int32_t target_new_mtripwire(const TRACKED_TARGET &target, int32_t rule);

} // namespace dtca

#endif
