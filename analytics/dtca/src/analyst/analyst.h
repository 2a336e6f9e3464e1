// The analyst module: runs the behaviour analysts that the function mask
// selects, keeps their rule flags alive for an event life and hands them to
// the target event manager.
#ifndef DTCA_ANALYST_ANALYST_H
#define DTCA_ANALYST_ANALYST_H

#include <cstdint>

#include "analyst/analyst_params.h"
#include "analyst/event_manager.h"
#include "analyst/target_data.h"
#include "engine/holder.h"
#include "result/dtca_result.h"

namespace dtca {

// The rules' times in frames. The scene keeps its milliseconds, so a
// reconfiguration without a new scene converts the same values again.
struct RULE_FRAMES {
    int32_t time[kRules];                          // time_min, or time_dura of a slip-up rule
    int32_t pair_time_max[kRules][kTripwirePairs]; // double-tripwire pairs
};

// What every analyst works on: the engine result, its own parameters, the
// rule times in frames.
template <typename Param>
struct ANALYST_BASE {
    MM_MANAGER *mm;
    DTCA_RESULT *result;
    Param *param;
    const RULE_FRAMES *frames;
};

using PERIMETER_ANALYST = ANALYST_BASE<PERIMETER_PARAM>;
using TRIPWIRE_ANALYST = ANALYST_BASE<TRIPWIRE_PARAM>;
using LOITER_ANALYST = ANALYST_BASE<LOITER_PARAM>;
using SLIPUP_ANALYST = ANALYST_BASE<SLIPUP_PARAM>;

struct MLOITER_ANALYST {
    ANALYST_BASE<MLOITER_PARAM> base;
    uint32_t start_time[kRules];
    uint32_t last_in_time[kRules];
    uint32_t drop_time[kRules];
    int32_t enter_count[kRules];
    int32_t exit_count[kRules];
    int32_t prev_enter_count[kRules];
    int32_t alarm_frames[kRules];
    int32_t held_count[kRules];
    int32_t cur_count[kRules];
    int32_t prev_alarm[kRules];
    int32_t cur_alarm[kRules];
    uint32_t event_id[kRules];
};

struct BEHAVIOR_ANALYST {
    MM_MANAGER *mm;
    DTCA_RESULT *result;
    ANALYST_TARGET_DATA *buffers; // 64 records, record i for slot i
    ANALYST_PARAM param;
    RULE_FRAMES frames;
    PERIMETER_ANALYST perimeter;
    TRIPWIRE_ANALYST tripwire;
    LOITER_ANALYST loiter;
    MLOITER_ANALYST mloiter;
    SLIPUP_ANALYST slipup;
    TGTEVTMGR events;
};

struct ANALYST {
    BEHAVIOR_ANALYST *analyst;
};

ANALYST *ANALYST_Initialize(DTCA_RESULT *result, MM_MANAGER *mm);
void ANALYST_Config(ANALYST *a, const DTCA_PARAM_HOLDER *holder);
void ANALYST_Start(ANALYST *a);
void ANALYST_Stop(ANALYST *a);
int32_t ANALYST_Process(ANALYST *a);
int32_t ANALYST_PostProcess(ANALYST *a);
int32_t ANALYST_GetDbgInfo(ANALYST *a, char *answer);
void ANALYST_Terminate(ANALYST *a);

// The analysts' parameters of a holder: its text overlaid by the scene's
// advanced values, with the holder's frame duration and function mask.
void build_analyst_param(const DTCA_PARAM_HOLDER *holder, ANALYST_PARAM *p);
void config_behavior_analyst_i(BEHAVIOR_ANALYST *a, const ANALYST_PARAM &p);
int32_t process_behavior_analyst_i(BEHAVIOR_ANALYST *a);

// The analysts, each on its own rule type.
void config_perimeter_analyst_i(PERIMETER_ANALYST *a, PERIMETER_PARAM *p);
int32_t process_perimeter_analyst_i(PERIMETER_ANALYST *a);
int32_t process_tripwire_analyst_i(TRIPWIRE_ANALYST *a);
int32_t process_loiter_analyst_i(LOITER_ANALYST *a);
void config_mloiter_analyst_i(MLOITER_ANALYST *a, MLOITER_PARAM *p);
int32_t process_mloiter_analyst_i(MLOITER_ANALYST *a);
// Ends the open multi-target loiter events and forgets every rule's state.
void stop_mloiter_analyst_i(MLOITER_ANALYST *a);
int32_t process_slipup_analyst_i(SLIPUP_ANALYST *a);

// Shared by the analysts: the rules of the scene they may examine and the
// targets' class test.
inline int32_t scene_rule_count(const DTCASCN *scene) {
    if (scene == nullptr || scene->dtca == nullptr) {
        return 0;
    }
    const int32_t n = scene->dtca->rule_count;
    return n < 0 ? 0 : (n > kRules ? kRules : n);
}
inline const GRAYIMAGE *label_image(const DTCA_RESULT *result) {
    return result->detector_result != nullptr ? result->detector_result->labels : nullptr;
}
inline bool confirmed_unlatched(const TRACKED_TARGET &t) {
    return t.in_use != 0 && life(t.status) == status::kConfirmed &&
           (t.status & status::kClassFixed) == 0;
}
inline bool class_accepted(const TRACKED_TARGET &t, int32_t human, int32_t vehicle) {
    return (t.class_type == target_class::kHuman && human != 0) ||
           (t.class_type == target_class::kVehicle && vehicle != 0);
}
// Size test of a rule: the calibrated area scaled by the area ratio.
bool size_in_range(TRACKED_TARGET &t, int32_t area_ratio, int32_t constrain, int32_t lo,
                   int32_t hi);

} // namespace dtca

#endif
