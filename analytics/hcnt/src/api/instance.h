// Reaching an instance's parts from the entry points.
#ifndef HCNT_API_INSTANCE_H
#define HCNT_API_INSTANCE_H

#include "engine/layer_stages.h"
#include "hcnt.h"
#include "layers/evtanls.h"
#include "layers/layers.h"
#include "params/setup.h"
#include "result/result.h"

namespace hcnt {

inline HCNT_INSTANCE *instance_of(void *handle) { return static_cast<HCNT_INSTANCE *>(handle); }
inline HCNT_PARAM_HOLDER *holder_of(HCNT_INSTANCE *i) {
    return static_cast<HCNT_PARAM_HOLDER *>(i->param);
}
inline HCNT_PROC_PARA *proc_of(HCNT_INSTANCE *i) { return static_cast<HCNT_PROC_PARA *>(i->proc); }
inline HCNT_RESULT *result_of(HCNT_INSTANCE *i) { return static_cast<HCNT_RESULT *>(i->result); }
inline HCNT_OBJRECG *objrecg_of(HCNT_INSTANCE *i) {
    return static_cast<HCNT_OBJRECG *>(i->objrecg);
}
inline HCNT_EVTANLS *evtanls_of(HCNT_INSTANCE *i) {
    return static_cast<HCNT_EVTANLS *>(i->evtanls);
}

// Writes the confirmed targets that the processor block selects into the
// result list, with their thinned trajectories.
void output_targets(const HCNT_PROC_PARA &proc, HCNT_RESULT *r);

// Frame pacing: true when the frame with this stamp is to be processed.
bool accept_frame(HCNT_RESULT *r, uint32_t stamp, int32_t interval);

// The layers of a set-up instance, recognition then event analysis:
// configured and started in that order (the start is false when the head
// detector cannot start its method), stopped and terminated in reverse.
inline constexpr engine::Stage<HCNT_INSTANCE, HCNT_PARAM_HOLDER> kLayers[] = {
    engine::slot_stage<HCNT_OBJRECG, &HCNT_INSTANCE::objrecg, HCNT_OBJRECG_Config,
                       HCNT_OBJRECG_Start, HCNT_OBJRECG_Stop, HCNT_OBJRECG_Terminate>(),
    engine::slot_stage<HCNT_EVTANLS, &HCNT_INSTANCE::evtanls, HCNT_EVTANLS_Config,
                       HCNT_EVTANLS_Start, HCNT_EVTANLS_Stop, HCNT_EVTANLS_Terminate>(),
};

// Takes the instance's records and layers from its open manager, with the
// default parameters; false, with everything returned to the pool, when a
// block cannot be had. Initialize's work once the blocks are checked.
bool set_up_instance(HCNT_INSTANCE *inst, int32_t width, int32_t height);

} // namespace hcnt

#endif
