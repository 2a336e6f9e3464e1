/*
 * Runs the counting rules over the tracked heads of a frame and turns the outcome into events.
 * Initialisation hangs one data record on each target slot, and configuration points both analysts
 * at the parameters kept here. Processing a frame then resets the matched heads' flags, lets the
 * analysts raise new ones, holds these for the event life, folds them into the alarm flags and
 * lastly calls the event manager. The order matters, since each step reads what the one before it
 * left in the shared target set.
 */
#include "analyst/analyst.h"

#include <cstring>

#include "engine/pool_release.h"

namespace hcnt {
namespace {

constexpr int32_t kEventKinds = 2; // counters 0 and 1 of a rule's row
constexpr uint32_t kEventBits[kEventKinds] = {kRulePerimeter, kRuleCountingLine};

// Every head matched in this frame is a human, and its flags are raised
// afresh by the analysts.
void reset_matched_heads(HCNT_TARGET_SET &set) {
    for (HCNT_TARGET &t : set.slots) {
        // A head in use but not matched in this frame keeps its class and its flags from earlier
        // frames.
        if (t.in_use != 0 && matched(t)) {
            t.class_type = tracking::target_class::kHuman;
            t.alarm_flags = 0;
            std::memset(t.rule_flags, 0, sizeof t.rule_flags);
        }
    }
}

void run_analysts(HCNT_BEHAVIOR_ANALYST *a) {
    // A mask of -1 has both bits set and runs both analysts; 4 runs the counting line alone.
    const auto mask = static_cast<uint32_t>(a->param.function_mask);
    if ((mask & kRulePerimeter) != 0) {
        hcnt_process_perimeter_analyst_i(&a->perimeter);
    }
    if ((mask & kRuleCountingLine) != 0) {
        hcnt_process_tripwire_analyst_i(&a->tripwire);
    }
}

// ORs the flags of all rules into one word: perimeter (1) under one rule and counting line (4)
// under another give 5. The newest trajectory point gets a copy, if there is a point at all.
void gather_alarm_flags(HCNT_TARGET &t) {
    uint32_t all = 0;
    for (uint32_t f : t.rule_flags) {
        all |= f;
    }
    t.alarm_flags = all;
    if (t.traject_count > 0) {
        t.newest().alarm_flags = all;
    }
}

} // namespace

void hcnt_config_behavior_analyst_i(HCNT_BEHAVIOR_ANALYST *a, const HCNT_ANALYST_PARAM &p) {
    // Must be read before the assignment below overwrites the duration in force, which is the
    // fallback for an unusable new one.
    const int32_t fd = sane_frame_duration(p.FRM_DURA, a->param.FRM_DURA);
    a->param = p;
    HCNT_ANALYST_PARAM &q = a->param;
    q.FRM_DURA = fd;
    // From milliseconds to whole frames, truncated: 1000 ms at 40 ms per frame give 25, while 30
    // ms give 0, which switches the holding off. p always arrives in milliseconds, so configuring
    // again does not divide twice.
    q.INIT_EVENT_LIFE /= fd;
    HCNT_TGTEVTMGR_Config(&a->events, q.scene != nullptr ? q.scene->scene : nullptr);
    q.perimeter.scene = q.scene;
    q.tripwire.scene = q.scene;
    // The analysts point into this object's own copy, not into p, which may be a local of the
    // caller. A non-null pointer here also marks the analyst as configured.
    a->perimeter.param = &q.perimeter;
    a->tripwire.param = &q.tripwire;
}

int32_t hcnt_process_behavior_analyst_i(HCNT_BEHAVIOR_ANALYST *a) {
    const int64_t t0 = TimeStatTimeBegin("hcnt_process_behavior_analyst_i");
    HCNT_TARGET_SET &set = a->result->targets;
    reset_matched_heads(set);
    run_analysts(a);
    const int32_t life = a->param.INIT_EVENT_LIFE < tracking::kMaxEventLife
                             ? a->param.INIT_EVENT_LIFE
                             : tracking::kMaxEventLife;
    const auto elapsed = static_cast<int32_t>(a->result->stamp - a->result->prev_stamp);
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        HCNT_TARGET &t = set.slots[i];
        if (t.in_use == 0) {
            continue;
        }
        // Slots not matched in this frame take part too, so their held flags go on ageing.
        if (life > 0) {
            tracking::hold_event_flags(t.rule_flags, t.class_type, a->buffers[i].aevt, kEventBits,
                                       kEventKinds, life, elapsed);
        }
        // Comes after the holding, so that the alarm flags include bits kept from earlier frames.
        gather_alarm_flags(t);
    }
    HCNT_TGTEVTMGR_Process(&a->events);
    TimeStatTimeEnd("hcnt_process_behavior_analyst_i", t0);
    return 1;
}

HCNT_ANALYST *HCNT_ANALYST_Initialize(HCNT_RESULT *result, MM_MANAGER *mm) {
    engine::PoolBlock<HCNT_ANALYST> handle(mm);
    engine::PoolBlock<HCNT_BEHAVIOR_ANALYST> owned(mm);
    const int32_t block = kTargetSlots * static_cast<int32_t>(sizeof(HCNT_ANALYST_TARGET_DATA));
    engine::PoolBlock<HCNT_ANALYST_TARGET_DATA> owned_buffers(mm, block);
    // All three blocks are checked before any is handed on or a slot is touched, so a failure
    // leaves the result unchanged.
    if (!handle || !owned || !owned_buffers) {
        return nullptr;
    }
    HCNT_BEHAVIOR_ANALYST *a = owned.hand_on();
    HCNT_ANALYST_TARGET_DATA *buffers = owned_buffers.hand_on();
    std::memset(a, 0, sizeof *a);
    std::memset(buffers, 0, static_cast<size_t>(block));
    a->mm = mm;
    a->result = result;
    a->buffers = buffers;
    // Gives the first configuration a valid duration to fall back on.
    a->param.FRM_DURA = kDefaultFrameDuration;
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        auto &pair = result->targets.slots[i].special_data.pair[kAnalystSpecialPair];
        pair.buffer = &buffers[i];
        pair.size = sizeof(HCNT_ANALYST_TARGET_DATA);
    }
    a->perimeter = PERIMETER_ANALYST{mm, result, nullptr};
    a->tripwire = TRIPWIRE_ANALYST{mm, result, nullptr};
    HCNT_TGTEVTMGR_Initialize(&a->events, result);
    handle->analyst = a;
    return handle.hand_on();
}

void HCNT_ANALYST_Config(HCNT_ANALYST *a, const HCNT_PARAM_HOLDER *holder) {
    if (a == nullptr || holder == nullptr) {
        return;
    }
    HCNT_ANALYST_PARAM p;
    hcnt_build_analyst_param(*holder, &p);
    hcnt_config_behavior_analyst_i(a->analyst, p);
}

void HCNT_ANALYST_Start(HCNT_ANALYST *a) {
    if (a != nullptr) {
        HCNT_TGTEVTMGR_Start(&a->analyst->events);
    }
}

void HCNT_ANALYST_Stop(HCNT_ANALYST *a) {
    if (a != nullptr) {
        HCNT_TGTEVTMGR_Stop(&a->analyst->events);
    }
}

// Before configuration the analysts have no parameters and nothing runs.
int32_t HCNT_ANALYST_Process(HCNT_ANALYST *a) {
    if (a == nullptr || a->analyst->perimeter.param == nullptr) {
        return 1;
    }
    return hcnt_process_behavior_analyst_i(a->analyst);
}

// The analysts keep nothing to do after a frame.
int32_t HCNT_ANALYST_PostProcess(HCNT_ANALYST *) { return 1; }

int32_t HCNT_ANALYST_GetDbgInfo(HCNT_ANALYST *, char *) { return 0; }

void HCNT_ANALYST_Terminate(HCNT_ANALYST *a) {
    if (a == nullptr) {
        return;
    }
    HCNT_BEHAVIOR_ANALYST *b = a->analyst;
    // Detaches before it frees: the slots lose their pointers before the records go back to the
    // pool, so no slot refers to released memory. The result must therefore still exist at this
    // point.
    HCNT_TGTEVTMGR_Terminate(&b->events);
    for (HCNT_TARGET &t : b->result->targets.slots) {
        t.special_data.pair[kAnalystSpecialPair].buffer = nullptr;
        t.special_data.pair[kAnalystSpecialPair].size = 0;
    }
    // Saved because the memset below clears b->mm, which the last two releases need.
    MM_MANAGER *mm = b->mm;
    engine::release_block(mm, b->buffers);
    std::memset(b, 0, sizeof *b);
    engine::release_block(mm, b);
    engine::release_block(mm, a);
}

} // namespace hcnt
