// The target classifier: after the tracker it screens out targets in the
// air or on a wall, then lets a feature module measure each target's region
// and a class module turn the measures into a class (0 other, 1 person,
// 2 vehicle), gated by size, speed, border, crowd and possible type.
#ifndef DTCA_CLASSIFIER_CLASSIFIER_H
#define DTCA_CLASSIFIER_CLASSIFIER_H

#include <cstdint>

#include "classifier/classifier_params.h"
#include "classifier/features.h"
#include "engine/holder.h"
#include "result/dtca_result.h"

namespace dtca {

constexpr int32_t kClassifierSpecialItem = 2; // the slot's special-data pair

// The classifier's record of one target slot, zeroed with the target.
struct CLASSIFIER_TARGET_DATA {
    int32_t in_air; // 1 once judged in the air or on a wall: no class for life
    int32_t vehicle_votes;
    int32_t human_votes;
    int32_t other_frames; // frames that count against a decision
    int32_t inair_state;  // 100 while the resolution test runs
    int32_t inair_count;
    int32_t min_length, max_length; // major axes beside the largest / smallest resolution
    double min_resolution, max_resolution;
    RegionEllipse ellipse; // the newest ellipse of the insect analysis
};

// A module selected by the configuration: its two per-frame operations.
// Initialisation and termination take module-specific arguments and are
// called by name.
struct CLASS_CALCOR {
    void (*clear)(void *state);
    void (*process)(void *state, SCORE_PARAM *part, TRACKED_TARGET &target,
                    const CLASS_FEATURES &features);
};
struct FEAT_CALCOR {
    void (*clear)(void *state);
    void (*process)(void *state, const FEATURE_PARAM *part, TRACKED_TARGET &target,
                    CLASS_FEATURES &features);
};

struct SCORE_MODULE_STATE {
    MM_MANAGER *mm;
    DTCA_RESULT *result;
};

// The working modules, and base modules that leave every target as it is
// (no configuration of this engine selects them).
extern const CLASS_CALCOR g_class_calcor;
extern const CLASS_CALCOR g_class_calcor_scr;
extern const FEAT_CALCOR g_feat_calcor;
extern const FEAT_CALCOR g_feat_calcor_rgn;

struct TARGET_CLASSIFIER {
    MM_MANAGER *mm;
    DTCA_RESULT *result;
    CLASSIFIER_PARAM param;
    const CLASS_CALCOR *class_ops;
    void *class_state;
    SCORE_PARAM *class_param;
    const FEAT_CALCOR *feat_ops;
    void *feat_state;
    const FEATURE_PARAM *feat_param;
    SCORE_MODULE_STATE scr_state;
    REGION_FEATURE_STATE rgn_state;
    CLASSIFIER_TARGET_DATA *target_records; // one per slot, on its pair 2
};

// The classifier layer; null when the pool refuses.
TARGET_CLASSIFIER *CLASSIFIER_Initialize(DTCA_RESULT *result, MM_MANAGER *mm);
void CLASSIFIER_Config(TARGET_CLASSIFIER *classifier, const DTCA_PARAM_HOLDER *holder);
void CLASSIFIER_Start(TARGET_CLASSIFIER *classifier);
void CLASSIFIER_Stop(TARGET_CLASSIFIER *classifier);
int32_t CLASSIFIER_Process(TARGET_CLASSIFIER *classifier);
int32_t CLASSIFIER_PostProcess(TARGET_CLASSIFIER *classifier);
int32_t CLASSIFIER_GetDbgInfo(TARGET_CLASSIFIER *classifier, char *buffer, const char *rest);
void CLASSIFIER_Terminate(TARGET_CLASSIFIER *classifier);

// Converts the block's times to frames, fills the copies and selects the
// modules; with either module missing no target gets a class.
void config_target_classifier_i(TARGET_CLASSIFIER *classifier, const CLASSIFIER_PARAM &block);
// 1, or 0 when no class or feature module is selected.
int32_t process_target_classifier_i(TARGET_CLASSIFIER *classifier);

// The classifier's record of a target (null when none is attached).
inline CLASSIFIER_TARGET_DATA *classifier_data(const TRACKED_TARGET &t) {
    return static_cast<CLASSIFIER_TARGET_DATA *>(
        t.special_data.item[kClassifierSpecialItem].buffer);
}

// The class the target's votes decide: 0 before more than 7 counted points,
// 1 or 2 when that class has at least ratio percent of the votes.
int32_t get_past_targettype(const TRACKED_TARGET &target, int32_t ratio);

// In-air and on-wall screening of one target updated from a region.
void screen_target_in_air(const TARGET_CLASSIFIER &classifier, TRACKED_TARGET &target);

} // namespace dtca

#endif
