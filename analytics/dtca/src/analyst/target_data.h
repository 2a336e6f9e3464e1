// Per-target working data of the analysts: one record per target slot,
// zeroed with the slot, so every new target starts from zero.
#ifndef DTCA_ANALYST_TARGET_DATA_H
#define DTCA_ANALYST_TARGET_DATA_H

#include <cstdint>

#include "qcvcore.h"
#include "result/targets.h"
#include "tracking/event_life.h"

namespace dtca {

constexpr int32_t kEventKinds = 6; // event bits 1, 4, 8, 16, 32, 64
constexpr int32_t kTripwireLines = 8;
constexpr int32_t kTripwirePairs = 4;

// Event bits of the rule flag words: the rule type that raises each.
namespace event_bit {
constexpr uint32_t kPerimeter = 1;
constexpr uint32_t kTripwire = 4;
constexpr uint32_t kDoubleTripwire = 8;
constexpr uint32_t kLoiter = 16;
constexpr uint32_t kMultiLoiter = 32;
constexpr uint32_t kSlipUp = 64;
} // namespace event_bit

using AEVT_TARGET_DATA = tracking::AEVT_TARGET_DATA;
static_assert(tracking::kLifeRules == kRules, "one row of life counters per rule");

struct PERIMETER_TARGET_DATA {
    QPOINT start_point;
    uint32_t start_time; // 0 = not yet taken
    int32_t max_distance;
    int32_t class_count;
};

struct TRIPWIRE_TARGET_DATA {
    int32_t class_count;
    uint32_t line1_time[kRules][kTripwirePairs];
    uint32_t line2_time[kRules][kTripwirePairs];
    int32_t tripwire_count[kRules];
    int32_t mtripwire_count[kRules];
    uint32_t tripwire_touch[kRules];
    uint32_t mtripwire_touch[kRules];
    uint32_t tripwire_done[kRules];
    uint32_t mtripwire_done[kRules];
    int32_t tripwire_new[kRules];  // 1-based line crossed in this frame
    int32_t mtripwire_new[kRules]; // 1-based pair completed in this frame
    int32_t collision_count;
};

struct LOITER_TARGET_DATA {
    uint32_t owner_id;
    uint32_t last_time[kRules];
    int32_t dwell_time[kRules];
    QPOINT entry_point[kRules];
    QPOINT last_point[kRules];
    int32_t path_length[kRules];
    int32_t last_step[kRules];
    int32_t class_count;
};

struct MLOITER_TARGET_DATA {
    int32_t entered[kRules];
    int32_t exited[kRules];
    uint32_t enter_ring[kTrajectoryRing];
    int32_t enter_ring_count;
    uint32_t exit_ring[kTrajectoryRing];
    int32_t exit_ring_count;
    uint32_t intrusion_ring[kTrajectoryRing];
    int32_t intrusion_ring_count;
};

struct SLIPUP_TARGET_DATA {
    int32_t class_count;
    int32_t seen_upright[kRules];
    int32_t posture_count[kRules];
    uint32_t fall_start[kRules]; // 0 = timer not running
};

struct ANALYST_TARGET_DATA {
    AEVT_TARGET_DATA aevt;
    PERIMETER_TARGET_DATA perimeter;
    TRIPWIRE_TARGET_DATA tripwire;
    LOITER_TARGET_DATA loiter;
    MLOITER_TARGET_DATA mloiter;
    SLIPUP_TARGET_DATA slipup;
};

// The analysts' record of a target sits in its fourth special-data pair.
constexpr int32_t kAnalystSpecialItem = 3;

inline ANALYST_TARGET_DATA *analyst_data(const TRACKED_TARGET &t) {
    return static_cast<ANALYST_TARGET_DATA *>(t.special_data.item[kAnalystSpecialItem].buffer);
}
inline AEVT_TARGET_DATA *get_aevt_tardat(ANALYST_TARGET_DATA *d) { return &d->aevt; }
inline PERIMETER_TARGET_DATA *get_perimeter_tardat(ANALYST_TARGET_DATA *d) { return &d->perimeter; }
inline TRIPWIRE_TARGET_DATA *get_tripwire_tardat(ANALYST_TARGET_DATA *d) { return &d->tripwire; }
inline LOITER_TARGET_DATA *get_loiter_tardat(ANALYST_TARGET_DATA *d) { return &d->loiter; }
inline MLOITER_TARGET_DATA *get_mloiter_tardat(ANALYST_TARGET_DATA *d) { return &d->mloiter; }
inline SLIPUP_TARGET_DATA *get_slipup_tardat(ANALYST_TARGET_DATA *d) { return &d->slipup; }

} // namespace dtca

#endif
