// Reaching an instance's parts from the API.
#ifndef BGFG_API_INSTANCE_H
#define BGFG_API_INSTANCE_H

#include "bgfg.h"
#include "driver/target_detector.h"
#include "params/detector_params.h"

namespace bgfg {

inline BGFG_INSTANCE *instance_of(void *handle) { return static_cast<BGFG_INSTANCE *>(handle); }
inline SystemParams *system_of(BGFG_INSTANCE *inst) {
    return static_cast<SystemParams *>(inst->syspara);
}
inline ObjRecg *layer_of(BGFG_INSTANCE *inst) { return static_cast<ObjRecg *>(inst->layer); }

// Smallest frame the grid, the stabiliser search and the sharpness test fit.
constexpr int32_t kMinFrameWidth = 48;
constexpr int32_t kMinFrameHeight = 48;

// Appends the regions that OUTPUT_DREGION asks for as result targets.
void output_targets(const SystemParams *sys, BGFG_RESULT *r);

// Takes the instance's records and detector layer from its open manager,
// with the built-in parameters; false, with everything returned to the
// pool, when a block cannot be had. Initialize's work once the blocks are
// checked.
bool set_up_instance(BGFG_INSTANCE *inst, int32_t width, int32_t height);

} // namespace bgfg

#endif
