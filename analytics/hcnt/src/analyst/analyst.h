// The head-counting analysts: a behaviour analyst that runs the perimeter
// and counting-line analysts by function bit, keeps their rule flags alive
// for an event life and hands them to the target event manager.
#ifndef HCNT_ANALYST_ANALYST_H
#define HCNT_ANALYST_ANALYST_H

#include <cstdint>

#include "analyst/event_manager.h"
#include "params/setup.h"
#include "result/result.h"
#include "tracking/event_life.h"

namespace hcnt {

constexpr int32_t kCountingLines = HCNTVANA_TRIPWIRE_LINES;

struct HCNT_PERIMETER_PARAM {
    int32_t PERIMETER_USE_MTREND;
    HCNTSCN *scene;
};

struct HCNT_TRIPWIRE_PARAM {
    int32_t TRIPWIRE_USE_MTREND;
    int32_t TRIPWIRE_ANALYST_LEN; // observed points in the analysis window
    int32_t TRIPWIRE_VALID_RATIO; // percent of the points before a crossing on one side
    int32_t TRIPWIRE_ONLY_ONE;    // nonzero: a head counts once per rule
    HCNTSCN *scene;
};

struct HCNT_ANALYST_PARAM {
    HCNT_PERIMETER_PARAM perimeter;
    HCNT_TRIPWIRE_PARAM tripwire;
    int32_t INIT_EVENT_LIFE; // ms in the text, frames after configuration
    int32_t FRM_DURA;        // ms per frame, always the holder's
    int32_t function_mask;   // bit 1 perimeter, bit 4 counting line
    HCNTSCN *scene;
};

using HCNT_AEVT_TARGET_DATA = tracking::AEVT_TARGET_DATA;

struct HCNT_PERIMETER_TARGET_DATA {
    int32_t unused;
};

struct HCNT_TRIPWIRE_TARGET_DATA {
    int32_t tripwire_count[kMaxRules]; // crossings counted per rule
    uint32_t tripwire_done[kMaxRules]; // bit k: line k already crossed
    int32_t tripwire_new[kMaxRules];   // 1-based line crossed in this frame, 0 none
};

// One per target slot, hung on the slot's third special-data pair and
// zeroed with the slot, so every new head starts from zero.
struct HCNT_ANALYST_TARGET_DATA {
    HCNT_AEVT_TARGET_DATA aevt;
    HCNT_PERIMETER_TARGET_DATA perimeter;
    HCNT_TRIPWIRE_TARGET_DATA tripwire;
};
constexpr int32_t kAnalystSpecialPair = 2;

inline HCNT_ANALYST_TARGET_DATA *analyst_data(const HCNT_TARGET &t) {
    return static_cast<HCNT_ANALYST_TARGET_DATA *>(t.special_data.pair[kAnalystSpecialPair].buffer);
}
inline HCNT_AEVT_TARGET_DATA *hcnt_get_aevt_tardat(HCNT_ANALYST_TARGET_DATA *d) { return &d->aevt; }
inline HCNT_PERIMETER_TARGET_DATA *hcnt_get_perimeter_tardat(HCNT_ANALYST_TARGET_DATA *d) {
    return &d->perimeter;
}
inline HCNT_TRIPWIRE_TARGET_DATA *hcnt_get_tripwire_tardat(HCNT_ANALYST_TARGET_DATA *d) {
    return &d->tripwire;
}

template <typename Param>
struct HCNT_ANALYST_BASE {
    MM_MANAGER *mm;
    HCNT_RESULT *result;
    const Param *param;
};
using PERIMETER_ANALYST = HCNT_ANALYST_BASE<HCNT_PERIMETER_PARAM>;
using TRIPWIRE_ANALYST = HCNT_ANALYST_BASE<HCNT_TRIPWIRE_PARAM>;

struct HCNT_BEHAVIOR_ANALYST {
    MM_MANAGER *mm;
    HCNT_RESULT *result;
    HCNT_ANALYST_TARGET_DATA *buffers; // 64 records, record i for slot i
    HCNT_ANALYST_PARAM param;
    HCNT_TGTEVTMGR events;
    PERIMETER_ANALYST perimeter;
    TRIPWIRE_ANALYST tripwire;
};

struct HCNT_ANALYST {
    HCNT_BEHAVIOR_ANALYST *analyst;
};

HCNT_ANALYST *HCNT_ANALYST_Initialize(HCNT_RESULT *result, MM_MANAGER *mm);
void HCNT_ANALYST_Config(HCNT_ANALYST *a, const HCNT_PARAM_HOLDER *holder);
void HCNT_ANALYST_Start(HCNT_ANALYST *a);
void HCNT_ANALYST_Stop(HCNT_ANALYST *a);
int32_t HCNT_ANALYST_Process(HCNT_ANALYST *a);
int32_t HCNT_ANALYST_PostProcess(HCNT_ANALYST *a);
int32_t HCNT_ANALYST_GetDbgInfo(HCNT_ANALYST *a, char *buffer);
void HCNT_ANALYST_Terminate(HCNT_ANALYST *a);

// Zeroes param, then sets it from the default analyst text and the given one.
void hcnt_parse_analyst_paradata(const char *text, int32_t length, HCNT_ANALYST_PARAM *param);

// The holder's parameters: its text, the scene's Advance values, and the
// holder's frame duration, function mask and scene.
void hcnt_build_analyst_param(const HCNT_PARAM_HOLDER &holder, HCNT_ANALYST_PARAM *p);
void hcnt_config_behavior_analyst_i(HCNT_BEHAVIOR_ANALYST *a, const HCNT_ANALYST_PARAM &p);
int32_t hcnt_process_behavior_analyst_i(HCNT_BEHAVIOR_ANALYST *a);

int32_t hcnt_process_perimeter_analyst_i(PERIMETER_ANALYST *a);
int32_t hcnt_process_tripwire_analyst_i(TRIPWIRE_ANALYST *a);

// 1 when the rule mask pixel under the head's newest centre has bit r.
int32_t hcnt_zone_object_effective(const HCNT_TARGET &t, const GRAYIMAGE4U &mask, int32_t r);
// 1 when the head's trajectory crossed the line in the way its bidir and
// angle count (both ways, or the one direction).
int32_t hcnt_tripwire_is_through(const HCNT_TRIPWIRE_PARAM &p, const HCNT_TARGET &t,
                                 const HCNTVANA_TWLINE &line);

// What both analysts ask of a head.
inline bool confirmed(const HCNT_TARGET &t) {
    return t.in_use != 0 && (t.status & kStateMask) == kStateConfirmed;
}
inline bool matched(const HCNT_TARGET &t) { return (t.status & kUpdateMask) == kUpdateMatched; }
inline int32_t scene_rule_count(const HCNTVANA_PARAM *scene) {
    if (scene == nullptr) {
        return 0;
    }
    const int32_t n = scene->rule_count;
    return n < 0 ? 0 : (n > kMaxRules ? kMaxRules : n);
}
inline const HCNTVANA_PARAM *scene_of(const HCNTSCN *holder) {
    return holder != nullptr ? holder->scene : nullptr;
}

} // namespace hcnt

#endif
