/*
 * Gives tracked targets a class in each frame and tallies votes, from which a past class is drawn
 * when a target cannot be measured. Configuration merges the text keys, scene values and frame
 * duration into one parameter block and selects a feature module and a class module; until both
 * are set, processing returns 0. Each frame first screens targets in the air, then, if classes are
 * wanted, measures features, lets the class module decide, applies the gates and counts the vote.
 * The tallies sit in one block of records attached to the target slots from initialization until
 * termination.
 */
#include "classifier/classifier.h"

#include <cstring>

#include "classifier/score.h"
#include "engine/pool_block.h"

namespace dtca {
namespace {

constexpr uint32_t kMotionFunctions = 0x7D; // rule types whose analysts read classes
using target_class::kHuman;
using target_class::kOther;
using target_class::kVehicle;
constexpr int32_t kVotesNeeded = 7; // counted points a past class needs
constexpr int32_t kAreaMeanPoints = 5;

// The clear entry of a module table is called without a null check, so a module with nothing to
// clear still needs a function here.
void clear_nothing(void *) {}

bool scene_value(int32_t v) { return v != kSceneKeepText; }

// Scene Advance values that replace their text keys, and the scene's
// target types, which always do.
void apply_scene(const DTCAVANA_PARAM &scene, CLASSIFIER_PARAM &p) {
    if (scene.advance.enable != 0) {
        const DTCAVANA_CLASSIFIER &c = scene.advance.classifier;
        struct Pair {
            int32_t value;
            int32_t *key;
        };
        // A scene value equal to kSceneKeepText leaves the parsed text key alone. A new key that
        // the scene may override needs a row in this table.
        const Pair pairs[] = {{c.classifier_animal, &p.CLASSIFIER_ANIMAL},
                              {c.class_crawl, &p.CLASSIFIER_CRAWL},
                              {c.class_bicycle, &p.CLASSIFIER_BYCYCLE},
                              {c.use_border_constrain, &p.USE_BORDER_CONSTRAIN},
                              {c.inair_process, &p.INAIR_PROCESS}};
        for (const Pair &k : pairs) {
            if (scene_value(k.value)) {
                *k.key = k.value;
            }
        }
    }
    // Copied even when the Advance block is disabled, so values parsed from text for these keys do
    // not survive.
    const DTCAVANA_TGTTYPE &t = scene.tgttype;
    p.POSSIBLE_TYPE = t.possible_type;
    p.HUMAN_SIZE_MIN = t.human_size_min;
    p.HUMAN_SIZE_MAX = t.human_size_max;
    p.HUMAN_VELO_MIN = t.human_velo_min;
    p.HUMAN_VELO_MAX = t.human_velo_max;
    p.VEHICLE_SIZE_MIN = t.vehicle_size_min;
    p.VEHICLE_SIZE_MAX = t.vehicle_size_max;
    p.VEHICLE_VELO_MIN = t.vehicle_velo_min;
    p.VEHICLE_VELO_MAX = t.vehicle_velo_max;
}

// Ties record i to target slot i. Passing null detaches all slots and sets their sizes to 0.
void attach_records(TARGET_CLASSIFIER *c, CLASSIFIER_TARGET_DATA *records) {
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        auto &item = c->result->targets.slots[i].special_data.item[kClassifierSpecialItem];
        item.buffer = records != nullptr ? &records[i] : nullptr;
        item.size = records != nullptr ? sizeof(CLASSIFIER_TARGET_DATA) : 0;
    }
}

bool updated(const TRACKED_TARGET &t) { return observed(t.status); }

// Person and vehicle allowed by the calibrated size and speed ranges.
void size_and_speed_gates(const CLASSIFIER_PARAM &p, TRACKED_TARGET &t, SCORE_PARAM &part) {
    // With sizes switched off both classes are allowed, and gated_class then rejects nothing on
    // size or speed.
    if (p.DONOT_USE_SIZE != 0) {
        part.human_allowed = part.vehicle_allowed = 1;
        return;
    }
    // The area is a mean over up to five of the newest points, while the speed is that of the
    // newest point alone. Three points with areas 10, 12 and 14 give 36 / 3 = 12.
    const int32_t n = t.traject_count < kAreaMeanPoints ? t.traject_count : kAreaMeanPoints;
    int64_t sum = 0;
    for (int32_t k = 0; k < n; ++k) {
        sum += point_back(t, k).actual_area;
    }
    const int64_t a = n > 0 ? sum / n : 0;
    const int32_t v = point_back(t, 0).actual_speed;
    part.human_allowed = p.HUMAN_SIZE_MIN <= a && a <= p.HUMAN_SIZE_MAX && p.HUMAN_VELO_MIN <= v &&
                         v <= p.HUMAN_VELO_MAX;
    part.vehicle_allowed = p.VEHICLE_SIZE_MIN <= a && a <= p.VEHICLE_SIZE_MAX &&
                           p.VEHICLE_VELO_MIN <= v && v <= p.VEHICLE_VELO_MAX;
}

// The gates applied after the class module's decision.
int32_t gated_class(const TARGET_CLASSIFIER &c, const TRACKED_TARGET &t, int32_t k) {
    const CLASSIFIER_PARAM &p = c.param;
    const TRAJECTORY_POINT &n = point_back(const_cast<TRACKED_TARGET &>(t), 0);
    const int32_t b = p.USE_BORDER_CONSTRAIN;
    // The box must lie strictly inside the margin. With width 704 and b = 4, left must be at least
    // 5 and right at most 698.
    if (b != 0 && !(n.rect.left > b && n.rect.top > b && n.rect.right < c.result->width - 1 - b &&
                    n.rect.bottom < c.result->height - 1 - b)) {
        k = kOther;
    }
    const int64_t box = int64_t{n.rect.right - n.rect.left} * (n.rect.bottom - n.rect.top);
    // CROWD_AREA_RATIO is a percentage of the box that a person must fill. For a 20 by 50 box and
    // a ratio of 30, a size of 250 gives 25000 < 30000 and the person class is dropped.
    if (k == kHuman && int64_t{n.size} * 100 < p.CROWD_AREA_RATIO * box) {
        k = kOther;
    }
    if (p.POSSIBLE_TYPE == 1 && k == kVehicle) {
        k = kHuman;
    } else if (p.POSSIBLE_TYPE == 2 && k == kHuman) {
        k = kVehicle;
    }
    if ((k == kHuman && p.score.human_allowed == 0) ||
        (k == kVehicle && p.score.vehicle_allowed == 0)) {
        k = kOther;
    }
    return k;
}

void count_vote(const CLASSIFIER_PARAM &p, const TRACKED_TARGET &t, CLASSIFIER_TARGET_DATA &d) {
    const int32_t speed = point_back(const_cast<TRACKED_TARGET &>(t), 0).speed;
    // The threshold is scaled by 1000, so a SCORE_THRE_VELOCITY of 2 needs a speed above 2000; the
    // product is taken in 64 bits.
    const bool fast = (t.status & status::kSteady) != 0 &&
                      int64_t{speed} > int64_t{p.score.SCORE_THRE_VELOCITY} * 1000;
    if (t.class_type == kHuman) {
        (fast ? d.human_votes : d.other_frames) += 1;
    } else if (t.class_type == kVehicle) {
        d.vehicle_votes += fast ? 1 : 0;
        d.other_frames += 1;
    }
}

void classify_target(TARGET_CLASSIFIER *c, TRACKED_TARGET &t) {
    TRAJECTORY_POINT &newest = point_back(t, 0);
    // Without an update the newest point inherits the class of the one before it, while the
    // target's own class stays as it was and no vote is counted.
    if (!updated(t)) {
        newest.class_type = t.traject_count > 1 ? point_back(t, 1).class_type : kOther;
        return;
    }
    // In a collision or a mean-shift frame the region is not measured; the point takes the class
    // that earlier votes support.
    if ((t.status & status::kInCollision) != 0 || mean_shift_update(t.status)) {
        newest.class_type = get_past_targettype(t, c->param.score.SCORE_TYPE_RATIO);
        return;
    }
    if ((t.status & status::kClassFixed) != 0) {
        t.class_type = newest.class_type = kOther;
        return;
    }
    // Writes the allowed flags through class_param, which must point at c->param.score, since
    // gated_class reads them from there.
    size_and_speed_gates(c->param, t, *c->class_param);
    CLASS_FEATURES features{};
    c->feat_ops->process(c->feat_state, c->feat_param, t, features);
    c->class_ops->process(c->class_state, c->class_param, t, features);
    t.class_type = gated_class(*c, t, t.class_type);
    // The vote comes after the gates, so the tally reflects the class that was finally given.
    if (CLASSIFIER_TARGET_DATA *d = classifier_data(t)) {
        count_vote(c->param, t, *d);
    }
}

void classify_nothing(void *, SCORE_PARAM *, TRACKED_TARGET &, const CLASS_FEATURES &) {}
void measure_nothing(void *, const FEATURE_PARAM *, TRACKED_TARGET &, CLASS_FEATURES &) {}

} // namespace

const CLASS_CALCOR g_class_calcor = {clear_nothing, classify_nothing};
const CLASS_CALCOR g_class_calcor_scr = {clear_nothing, process_classmodule_scr};
const FEAT_CALCOR g_feat_calcor = {clear_nothing, measure_nothing};
const FEAT_CALCOR g_feat_calcor_rgn = {clear_nothing, process_featmodule_rgn};

// Draws a class from the tallies. Both before and after other_frames is taken off, more than 7
// points must remain, so 8 is the least that can give a class.
int32_t get_past_targettype(const TRACKED_TARGET &target, int32_t ratio) {
    const CLASSIFIER_TARGET_DATA *d = classifier_data(target);
    int32_t n = valid_points(target);
    if (d == nullptr || n <= kVotesNeeded) {
        return kOther;
    }
    n -= d->other_frames;
    if (n <= kVotesNeeded) {
        return kOther;
    }
    const int32_t v = d->vehicle_votes, h = d->human_votes;
    // The winner must hold at least ratio percent of the votes, rounded down. With 9 person and 3
    // vehicle votes at ratio 70, t is 8 and the result is kHuman; with 7 and 5, t is still 8 and
    // the result is kOther. A tie also gives kOther.
    const int64_t t = (int64_t{v} + h) * ratio / 100;
    if (h > v) {
        return t <= h ? kHuman : kOther;
    }
    return (v > h && t <= v) ? kVehicle : kOther;
}

TARGET_CLASSIFIER *CLASSIFIER_Initialize(DTCA_RESULT *result, MM_MANAGER *mm) {
    auto *c = engine::take<TARGET_CLASSIFIER>(mm);
    if (c == nullptr) {
        return nullptr;
    }
    // Zeroing leaves the module pointers null, so processing returns 0 until configuration, and
    // lets CLASSIFIER_Terminate run on a half-built classifier.
    std::memset(c, 0, sizeof *c);
    c->mm = mm;
    c->result = result;
    c->scr_state = SCORE_MODULE_STATE{mm, result};
    const bool features =
        initialize_featmodule_rgn(&c->rgn_state, result->width, result->height, mm);
    const auto bytes = static_cast<int32_t>(sizeof(CLASSIFIER_TARGET_DATA) * kTargetSlots);
    c->target_records = static_cast<CLASSIFIER_TARGET_DATA *>(engine::take_block(mm, bytes));
    if (!features || c->target_records == nullptr) {
        CLASSIFIER_Terminate(c);
        return nullptr;
    }
    std::memset(c->target_records, 0, static_cast<size_t>(bytes));
    attach_records(c, c->target_records);
    return c;
}

void CLASSIFIER_Config(TARGET_CLASSIFIER *c, const DTCA_PARAM_HOLDER *holder) {
    if (c == nullptr) {
        return;
    }
    CLASSIFIER_PARAM block;
    const QDATBUF &text = holder->adv[kClassifierText];
    // Text comes first and the scene second, because apply_scene overwrites parsed keys.
    parse_classifier_paradata(text.data, text.data != nullptr ? text.length : 0, &block);
    const DTCAVANA_PARAM &scene = *holder->scene->dtca;
    apply_scene(scene, block);
    block.FRM_DURA = usable_frame_duration(holder->frame_duration, c->param.FRM_DURA);
    block.scene = holder->scene;
    // The mask holds the bit values 1, 4, 8, 16, 32 and 64, so an enacode of 2 alone leaves
    // classification off unless CLASS_ANYWAY is set.
    block.motion_functions =
        ((scene.enacode & kMotionFunctions) != 0 || block.CLASS_ANYWAY != 0) ? 1 : 0;
    config_target_classifier_i(c, block);
}

void config_target_classifier_i(TARGET_CLASSIFIER *c, const CLASSIFIER_PARAM &given) {
    CLASSIFIER_PARAM block = given;
    // Turns a time into a number of frames, for example 2000 / 40 = 50. The caller must pass the
    // undivided time: handing c->param back in would divide it twice.
    block.INAIR_INTV_TIME /= usable_frame_duration(block.FRM_DURA, 0);
    SCORE_PARAM &score = block.score;
    // The score and feature modules receive only their own sub-block, so shared keys have to be
    // copied into it here.
    score.scene = block.scene;
    score.frame_duration = block.FRM_DURA;
    score.CLASSIFIER_ANIMAL = block.CLASSIFIER_ANIMAL;
    score.FEATV_TYPE = block.FEATV_TYPE;
    score.CLASSIFIER_CRAWL = block.CLASSIFIER_CRAWL;
    score.CLASSIFIER_BYCYCLE = block.CLASSIFIER_BYCYCLE;
    FEATURE_PARAM &feature = block.feature;
    feature.FEATV_TYPE = block.FEATV_TYPE;
    feature.CLASSIFIER_ANIMAL = block.CLASSIFIER_ANIMAL;
    feature.INSECT_CLASS_ASSISTANT = block.INSECT_CLASS_ASSISTANT;
    // Stored before the pointers are set, since they must refer to c->param and not to the local
    // block, which ends with this call.
    c->param = block;
    const bool score_module = block.CLASS_TYPE == 0;
    // Any CLASS_TYPE other than 0 leaves the class module null, and processing then returns 0;
    // FEATC_TYPE works the same way for features.
    c->class_ops = score_module ? &g_class_calcor_scr : nullptr;
    c->class_state = score_module ? &c->scr_state : nullptr;
    c->class_param = score_module ? &c->param.score : nullptr;
    const bool region_module = block.FEATC_TYPE == 0;
    c->feat_ops = region_module ? &g_feat_calcor_rgn : nullptr;
    c->feat_state = region_module ? &c->rgn_state : nullptr;
    c->feat_param = region_module ? &c->param.feature : nullptr;
}

void CLASSIFIER_Start(TARGET_CLASSIFIER *c) {
    if (c != nullptr && c->feat_ops != nullptr && c->class_ops != nullptr) {
        c->feat_ops->clear(c->feat_state);
        c->class_ops->clear(c->class_state);
    }
}

void CLASSIFIER_Stop(TARGET_CLASSIFIER *) {}

int32_t process_target_classifier_i(TARGET_CLASSIFIER *c) {
    if (c->class_ops == nullptr || c->feat_ops == nullptr) {
        return 0;
    }
    // Feature state is cleared for every frame, whereas class state is cleared only in
    // CLASSIFIER_Start.
    c->feat_ops->clear(c->feat_state);
    TRACKED_TARGET_SET &set = c->result->targets;
    // Screening is a full pass of its own and runs even when no rule needs classes.
    for (TRACKED_TARGET &t : set.slots) {
        if (t.in_use != 0 && t.traject_count > 0) {
            screen_target_in_air(*c, t);
        }
    }
    if (c->param.motion_functions == 0) {
        return 1;
    }
    for (TRACKED_TARGET &t : set.slots) {
        if (t.in_use != 0 && t.traject_count > 0) {
            classify_target(c, t);
        }
    }
    return 1;
}

int32_t CLASSIFIER_Process(TARGET_CLASSIFIER *c) {
    return c != nullptr ? process_target_classifier_i(c) : 0;
}

int32_t CLASSIFIER_PostProcess(TARGET_CLASSIFIER *) { return 1; }

int32_t CLASSIFIER_GetDbgInfo(TARGET_CLASSIFIER *, char *, const char *) { return 0; }

// Also serves a failed initialization, hence the null test on the records. The result must still
// exist, because its slots are written to.
void CLASSIFIER_Terminate(TARGET_CLASSIFIER *c) {
    if (c == nullptr) {
        return;
    }
    // Detached before the block is released, so that no target slot is left pointing at freed
    // records.
    attach_records(c, nullptr);
    if (c->target_records != nullptr) {
        engine::release_block(c->mm, c->target_records);
    }
    terminate_featmodule_rgn(&c->rgn_state);
    // The memory manager is saved first because the memset wipes c->mm, which is still needed to
    // release c itself.
    MM_MANAGER *mm = c->mm;
    std::memset(c, 0, sizeof *c);
    engine::release_block(mm, c);
}

} // namespace dtca
