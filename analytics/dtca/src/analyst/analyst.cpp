/*
 * Turns the parameter holder's texts and scene into one set of analyst parameters, runs the
 * behaviour analysts selected by the function mask on each frame, and merges their findings into
 * the targets' flags. Configuration flows from the holder through a temporary ANALYST_PARAM into
 * the instance, where times become frame counts and the analysts receive pointers to their part.
 * Analysts, event manager and this code meet in the shared DTCA_RESULT, whose target slots carry
 * the flags. A frame does nothing until a configuration has supplied a scene, and the result must
 * outlive the layer because termination still writes to its slots.
 */
#include "analyst/analyst.h"

#include <cstring>

#include "analyst/geometry.h"
#include "engine/float_int.h"
#include "engine/pool_release.h"

namespace dtca {
namespace {

constexpr uint32_t kEventBits[kEventKinds] = {event_bit::kPerimeter,      event_bit::kTripwire,
                                              event_bit::kDoubleTripwire, event_bit::kLoiter,
                                              event_bit::kMultiLoiter,    event_bit::kSlipUp};

// The scene wins unless it holds the keep marker, so a scene value of 0 does override the text.
int32_t advance_or(int32_t scene_value, int32_t text_value) {
    return scene_value != kSceneKeepText ? scene_value : text_value;
}

// An absent camera value counts as 0.
int32_t camera_value(int32_t v) { return v == kSceneKeepText ? 0 : v; }

// Lays the scene's values over those already parsed from the text, field by field. The camera
// block is the exception: it is replaced whole, with absent values becoming 0 instead of keeping
// anything earlier.
void overlay_advance(const DTCAVANA_ADVANCE &adv, ANALYST_PARAM *p) {
    const DTCAVANA_ANALYST &a = adv.analyst;
    PERIMETER_PARAM &pm = p->perimeter;
    pm.PERIMETER_USE_MTREND = advance_or(a.perimeter_use_mtrend, pm.PERIMETER_USE_MTREND);
    pm.PERIMETER_USE_BOTTOM = advance_or(a.perimeter_use_bottom, pm.PERIMETER_USE_BOTTOM);
    pm.PERIMETER_DELICACY = advance_or(a.perimeter_delicacy, pm.PERIMETER_DELICACY);
    pm.PERIMETER_INTRUSION_RATIO =
        advance_or(a.perimeter_intrusion_ratio, pm.PERIMETER_INTRUSION_RATIO);
    TRIPWIRE_PARAM &tw = p->tripwire;
    tw.TRIPWIRE_USE_MTREND = advance_or(a.tripwire_use_mtrend, tw.TRIPWIRE_USE_MTREND);
    tw.TRIPWIRE_USE_BOTTOM = advance_or(a.tripwire_use_bottom, tw.TRIPWIRE_USE_BOTTOM);
    p->loiter.LOITER_USE_MTREND = advance_or(a.loiter_use_mtrend, p->loiter.LOITER_USE_MTREND);
    // The marker test uses the value converted to a 32-bit integer, while the value stored is the
    // unconverted one.
    if (engine::saturate_to_i32(a.shift2path_raito) != kSceneKeepText) {
        p->loiter.LOITER_SHIFT2PATH_RATIO = a.shift2path_raito;
    }
    MLOITER_PARAM &ml = p->mloiter;
    ml.MLOITER_USE_MTREND = advance_or(a.mloiter_use_mtrend, ml.MLOITER_USE_MTREND);
    ml.MLOITER_USE_BOTTOM = advance_or(a.mloiter_use_bottom, ml.MLOITER_USE_BOTTOM);
    ml.MLOITER_COUNTER_MODEL = advance_or(a.mloiter_counter_model, ml.MLOITER_COUNTER_MODEL);
    ml.MLOITER_EZERO_FLAGE = advance_or(a.mloiter_ezero_flage, ml.MLOITER_EZERO_FLAGE);
    p->OUTPUT_EVENT = advance_or(a.output_events, p->OUTPUT_EVENT);
    p->INIT_EVENT_LIFE = advance_or(a.init_event_life, p->INIT_EVENT_LIFE);
    const DTCAVANA_CAMERA &c = adv.camera;
    pm.camera = CAMERA_VALUES{
        camera_value(c.use_caminfo),    camera_value(c.use_posinfo),  camera_value(c.cam_fov_vert),
        camera_value(c.cam_height),     camera_value(c.cam_tilt_ang), camera_value(c.tolerance_rat),
        camera_value(c.tgt_height_min), camera_value(c.view_dis_max), camera_value(c.reftgt_height),
        camera_value(c.reftgt_pos_hy),  camera_value(c.reftgt_pos_fy)};
}

// The rule times of the scene (milliseconds) in frames.
void convert_rule_times(const DTCAVANA_PARAM &scene, int32_t fd, RULE_FRAMES *f) {
    // Rules without a time, and entries past the rule count, stay 0.
    std::memset(f, 0, sizeof *f);
    for (int32_t r = 0; r < scene.rule_count && r < kRules; ++r) {
        const DTCAVANA_RULE &rule = scene.rule[r];
        switch (rule.type) {
            case DTCAVANA_TYPE_PERIMETER:
                // Integer division drops the remainder: 5000 ms at 40 ms a frame gives 125 frames,
                // and 30 ms gives 0. The divisor fd must not be 0.
                f->time[r] = rule.param.perimeter.time_min / fd;
                break;
            case DTCAVANA_TYPE_MTRIPWIRE:
                for (int32_t k = 0; k < kTripwirePairs; ++k) {
                    f->pair_time_max[r][k] = rule.param.mtripwire.Twline[k].time_max / fd;
                }
                break;
            case DTCAVANA_TYPE_LOITER:
                f->time[r] = rule.param.loiter.time_min / fd;
                break;
            case DTCAVANA_TYPE_MLOITER:
                f->time[r] = rule.param.mloiter.time_min / fd;
                break;
            case DTCAVANA_TYPE_SLIPUP:
                f->time[r] = rule.param.slipup.time_dura / fd;
                break;
            default:
                break;
        }
    }
}

// The analyst keeps pointers, not copies, so both arguments must live as long as it does. The
// caller passes members of the same BEHAVIOR_ANALYST.
template <typename Param>
void hand_out(ANALYST_BASE<Param> &a, Param *p, const RULE_FRAMES *f) {
    a.param = p;
    a.frames = f;
}

// Clears only targets in use and observed in this frame; an unobserved target keeps its rule
// flags, from which its alarm flags are formed again later in the frame.
void reset_matched_flags(TRACKED_TARGET_SET &set) {
    for (TRACKED_TARGET &t : set.slots) {
        if (t.in_use != 0 && observed(t.status)) {
            t.alarm_flags = 0;
            std::memset(t.rule_flags, 0, sizeof t.rule_flags);
        }
    }
}

// A function mask of -1 becomes all ones as unsigned and so runs every analyst.
void run_analysts(BEHAVIOR_ANALYST *a) {
    const uint32_t mask = static_cast<uint32_t>(a->param.function_mask);
    if ((mask & event_bit::kPerimeter) != 0) {
        process_perimeter_analyst_i(&a->perimeter);
    }
    // One analyst serves both tripwire kinds, so it runs once even when both bits are set.
    if ((mask & (event_bit::kTripwire | event_bit::kDoubleTripwire)) != 0) {
        process_tripwire_analyst_i(&a->tripwire);
    }
    if ((mask & event_bit::kLoiter) != 0) {
        process_loiter_analyst_i(&a->loiter);
    }
    if ((mask & event_bit::kMultiLoiter) != 0) {
        process_mloiter_analyst_i(&a->mloiter);
    }
    if ((mask & event_bit::kSlipUp) != 0) {
        process_slipup_analyst_i(&a->slipup);
    }
}

} // namespace

// Tests the target's area, scaled by a percentage, against inclusive limits; with constrain 0 any
// size passes. An area of 250 at ratio 80 counts as 200 and fits limits 200 to 300.
bool size_in_range(TRACKED_TARGET &t, int32_t area_ratio, int32_t constrain, int32_t lo,
                   int32_t hi) {
    if (constrain == 0) {
        return true;
    }
    // The product is formed in 64 bits because an area of 50,000,000 times 100 would already
    // exceed 32 bits.
    const int64_t a = static_cast<int64_t>(get_object_actual_area(t)) * area_ratio / 100;
    return a >= lo && a <= hi;
}

void build_analyst_param(const DTCA_PARAM_HOLDER *holder, ANALYST_PARAM *p) {
    const QDATBUF &text = holder->adv[kAnalystText];
    parse_analyst_paradata(text.data, text.length, p);
    // Camera values come only from the scene's advanced section; when that is absent or disabled
    // they remain 0.
    std::memset(&p->perimeter.camera, 0, sizeof p->perimeter.camera);
    const DTCAVANA_PARAM *scene = holder->scene != nullptr ? holder->scene->dtca : nullptr;
    if (scene != nullptr && scene->advance.enable != 0) {
        overlay_advance(scene->advance, p);
    }
    // Set after parsing and overlay, so the holder's values prevail over whatever the text gave.
    p->FRM_DURA = holder->frame_duration;
    p->function_mask = holder->function_mask;
    p->scene = holder->scene;
}

void config_behavior_analyst_i(BEHAVIOR_ANALYST *a, const ANALYST_PARAM &p) {
    // Must precede the copy below, which overwrites the previous frame duration offered here as
    // the alternative.
    const int32_t fd = usable_frame_duration(p.FRM_DURA, a->param.FRM_DURA);
    a->param = p;
    // Pointers handed out below must refer to this stored copy; p is a local of ANALYST_Config and
    // is gone after the call.
    ANALYST_PARAM &q = a->param;
    q.FRM_DURA = fd;
    // Dividing in place does not accumulate over repeated configurations, since each starts from a
    // fresh copy. A life of 1000 at 40 ms becomes 25; a life shorter than one frame becomes 0,
    // which switches flag holding off.
    q.loiter.LOITER_TIMETHRED /= fd;
    q.INIT_EVENT_LIFE /= fd;
    DTCAVANA_PARAM *scene = q.scene != nullptr ? q.scene->dtca : nullptr;
    if (scene != nullptr) {
        convert_rule_times(*scene, fd, &a->frames);
    } else {
        std::memset(&a->frames, 0, sizeof a->frames);
    }
    TGTEVTMGR_Config(&a->events, q.OUTPUT_EVENT, scene);
    q.perimeter.object_area_ratio = q.OBJECT_AREA_RATIO;
    q.perimeter.scene = q.scene;
    hand_out(a->perimeter, &q.perimeter, &a->frames);
    config_perimeter_analyst_i(&a->perimeter, &q.perimeter);
    q.tripwire.object_area_ratio = q.OBJECT_AREA_RATIO;
    q.tripwire.scene = q.scene;
    hand_out(a->tripwire, &q.tripwire, &a->frames);
    q.loiter.object_area_ratio = q.OBJECT_AREA_RATIO;
    q.loiter.scene = q.scene;
    hand_out(a->loiter, &q.loiter, &a->frames);
    q.mloiter.object_area_ratio = q.OBJECT_AREA_RATIO;
    q.mloiter.frame_duration = fd;
    q.mloiter.scene = q.scene;
    hand_out(a->mloiter.base, &q.mloiter, &a->frames);
    // Follows the hand-out, so the analyst already has its parameters and frame times when it is
    // configured.
    config_mloiter_analyst_i(&a->mloiter, &q.mloiter);
    q.slipup.object_area_ratio = q.OBJECT_AREA_RATIO;
    q.slipup.scene = q.scene;
    hand_out(a->slipup, &q.slipup, &a->frames);
}

int32_t process_behavior_analyst_i(BEHAVIOR_ANALYST *a) {
    if (a->param.scene == nullptr) {
        return 1;
    }
    TRACKED_TARGET_SET &set = a->result->targets;
    // Has to come before the analysts run, or it would wipe the flags they set for this frame.
    reset_matched_flags(set);
    run_analysts(a);
    int32_t life = a->param.INIT_EVENT_LIFE;
    life = life > tracking::kMaxEventLife ? tracking::kMaxEventLife : life;
    const DetectorWords &w = a->result->detector_words;
    const auto elapsed = static_cast<int32_t>(w.stamp - w.prev_stamp);
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        TRACKED_TARGET &t = set.slots[i];
        if (t.in_use == 0) {
            continue;
        }
        // With a life of 0 or below, the rule flags stay as the analysts left them.
        if (life > 0) {
            tracking::hold_event_flags(t.rule_flags, t.class_type, a->buffers[i].aevt, kEventBits,
                                       kEventKinds, life, elapsed);
        }
        // Gathered after the holding step so that held flags count too: rule flags 1 and 4 give
        // alarm flags 5.
        uint32_t all = 0;
        for (uint32_t f : t.rule_flags) {
            all |= f;
        }
        t.alarm_flags = all;
        // The newest trajectory point also records the flags; an empty trajectory has no point to
        // write to.
        if (t.traject_count > 0) {
            point_back(t, 0).alarm_flags = all;
        }
    }
    // Runs after the loop, when the flags of all targets are final.
    TGTEVTMGR_Process(&a->events);
    return 1;
}

ANALYST *ANALYST_Initialize(DTCA_RESULT *result, MM_MANAGER *mm) {
    engine::PoolBlock<ANALYST> handle(mm);
    engine::PoolBlock<BEHAVIOR_ANALYST> owned(mm);
    const int32_t block = kTargetSlots * static_cast<int32_t>(sizeof(ANALYST_TARGET_DATA));
    engine::PoolBlock<ANALYST_TARGET_DATA> owned_buffers(mm, block);
    // Nothing is handed on until all three blocks exist, so a failure leaves no half-built layer
    // behind in the result.
    if (!handle || !owned || !owned_buffers) {
        return nullptr;
    }
    BEHAVIOR_ANALYST *a = owned.hand_on();
    ANALYST_TARGET_DATA *buffers = owned_buffers.hand_on();
    // The zeroed parameters hold a null scene, which makes processing return early until the first
    // configuration.
    std::memset(a, 0, sizeof *a);
    std::memset(buffers, 0, static_cast<size_t>(block));
    a->mm = mm;
    a->result = result;
    a->buffers = buffers;
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        auto &item = result->targets.slots[i].special_data.item[kAnalystSpecialItem];
        // Slot i and buffer i belong together; the frame step relies on this by indexing the
        // buffers directly with the slot number.
        item.buffer = &buffers[i];
        item.size = sizeof(ANALYST_TARGET_DATA);
    }
    // The two null pointers are the parameters and frame times, filled in by hand_out during
    // configuration.
    a->perimeter = PERIMETER_ANALYST{mm, result, nullptr, nullptr};
    a->tripwire = TRIPWIRE_ANALYST{mm, result, nullptr, nullptr};
    a->loiter = LOITER_ANALYST{mm, result, nullptr, nullptr};
    a->mloiter.base = ANALYST_BASE<MLOITER_PARAM>{mm, result, nullptr, nullptr};
    a->slipup = SLIPUP_ANALYST{mm, result, nullptr, nullptr};
    TGTEVTMGR_Initialize(&a->events, result);
    handle->analyst = a;
    return handle.hand_on();
}

void ANALYST_Config(ANALYST *a, const DTCA_PARAM_HOLDER *holder) {
    if (a == nullptr || holder == nullptr) {
        return;
    }
    ANALYST_PARAM p;
    build_analyst_param(holder, &p);
    config_behavior_analyst_i(a->analyst, p);
}

void ANALYST_Start(ANALYST *a) {
    if (a != nullptr) {
        TGTEVTMGR_Start(&a->analyst->events);
    }
}

// Open multi-target loiter events end with the others: a stop or a
// detector restart would otherwise leave them open for good.
void ANALYST_Stop(ANALYST *a) {
    if (a != nullptr) {
        TGTEVTMGR_Stop(&a->analyst->events);
        stop_mloiter_analyst_i(&a->analyst->mloiter);
    }
}

// A null handle gives 1, the same value as a processed frame or one without a scene.
int32_t ANALYST_Process(ANALYST *a) {
    return a != nullptr ? process_behavior_analyst_i(a->analyst) : 1;
}

// The analysts have nothing to do after a frame.
int32_t ANALYST_PostProcess(ANALYST *) { return 1; }

int32_t ANALYST_GetDbgInfo(ANALYST *, char *) { return 0; }

// Takes the layer down in dependency order: the event manager first, then the slots' pointers into
// the buffers, then the buffers, the analyst and the handle.
void ANALYST_Terminate(ANALYST *a) {
    if (a == nullptr) {
        return;
    }
    BEHAVIOR_ANALYST *b = a->analyst;
    TGTEVTMGR_Terminate(&b->events);
    for (TRACKED_TARGET &t : b->result->targets.slots) {
        t.special_data.item[kAnalystSpecialItem].buffer = nullptr;
        t.special_data.item[kAnalystSpecialItem].size = 0;
    }
    // Saved first because the memset below clears the pointer along with the rest of the block.
    MM_MANAGER *mm = b->mm;
    engine::release_block(mm, b->buffers);
    std::memset(b, 0, sizeof *b);
    engine::release_block(mm, b);
    engine::release_block(mm, a);
}

} // namespace dtca
