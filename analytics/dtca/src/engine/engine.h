// The engine's internal view of its instance.
#ifndef DTCA_ENGINE_ENGINE_H
#define DTCA_ENGINE_ENGINE_H

#include "bgfg.h"
#include "dtca.h"
#include "engine/holder.h"
#include "engine/layer_stages.h"
#include "engine/pool_block.h"
#include "layers/layers.h"
#include "result/dtca_result.h"

namespace dtca {

constexpr int32_t kPool0Descriptors = 16;
constexpr int32_t kPool1Descriptors = 128;

inline DTCA_INSTANCE *instance_of(void *handle) { return static_cast<DTCA_INSTANCE *>(handle); }
inline DTCA_PARAM_HOLDER *holder_of(DTCA_INSTANCE *inst) {
    return static_cast<DTCA_PARAM_HOLDER *>(inst->param);
}
inline DTCA_SYSTEM_PARAM *system_of(DTCA_INSTANCE *inst) {
    return static_cast<DTCA_SYSTEM_PARAM *>(inst->sys);
}
inline DTCA_RESULT *result_of(DTCA_INSTANCE *inst) {
    return static_cast<DTCA_RESULT *>(inst->result);
}
inline OBJRECG *objrecg_of(DTCA_INSTANCE *inst) { return static_cast<OBJRECG *>(inst->objrecg); }
inline EVTANLS *evtanls_of(DTCA_INSTANCE *inst) { return static_cast<EVTANLS *>(inst->evtanls); }
// An instance that DTCA_Initialize built (and DTCA_Terminate has not yet
// taken apart).
inline bool initialised(const DTCA_INSTANCE *inst) {
    return inst != nullptr && inst->param != nullptr && inst->result != nullptr;
}
inline bool has_own_detector(const DTCA_INSTANCE *inst) {
    return inst->external_detector == 0 && inst->detector != nullptr;
}

// Takes the instance's records, own detector and layers from its open
// manager, with the built-in parameters; false, with everything returned to
// the pool, when a block cannot be had. Initialize's work once the blocks
// are checked.
bool set_up_instance(DTCA_INSTANCE *inst, const IVA_MEMREQ *req);

// The layers of a set-up instance, recognition then event analysis:
// configured and started in that order, stopped and terminated in reverse.
inline constexpr engine::Stage<DTCA_INSTANCE, DTCA_PARAM_HOLDER> kLayers[] = {
    engine::slot_stage<OBJRECG, &DTCA_INSTANCE::objrecg, OBJRECG_Config, OBJRECG_Start,
                       OBJRECG_Stop, OBJRECG_Terminate>(),
    engine::slot_stage<EVTANLS, &DTCA_INSTANCE::evtanls, EVTANLS_Config, EVTANLS_Start,
                       EVTANLS_Stop, EVTANLS_Terminate>(),
};

// Scene holder.
DTCASCN *DTCASCN_alloc(int32_t width, int32_t height, MM_MANAGER *mm);
void DTCASCN_free(DTCASCN *scene, MM_MANAGER *mm);
void DTCASCN_clone(const DTCASCN *src, DTCASCN *dst);
void DTCA_DefaultParaScene(DTCASCN *scene, MM_MANAGER *mm);

// The system text into the block: defaults first, then the text.
void parse_ivprocessor_paradata(const uint8_t *text, int32_t length, DTCA_SYSTEM_PARAM *block);

// The calibration built from the camera values of the scene.
void build_camera_calibration(DTCASCN *scene, int32_t width, int32_t height);

// The engine result's operations.
void DTCA_RESULT_init(DTCA_RESULT *result, int32_t width, int32_t height);
void DTCA_RESULT_term(DTCA_RESULT *result);
void DTCA_RESULT_clear(DTCA_RESULT *result);
void DTCA_RESULT_process(DTCA_RESULT *result);
void DTCA_RESULT_postprocess(DTCA_RESULT *result);

// Appends source's lists to destination's within their capacities.
void MergeVaresult(VARESULT *destination, const VARESULT *source);
// The confirmed targets chosen by the system block into the engine's list.
void output_targets(DTCA_RESULT *result, const DTCA_SYSTEM_PARAM &sys);

} // namespace dtca

#endif
