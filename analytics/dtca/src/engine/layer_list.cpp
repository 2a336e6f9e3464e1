// The engine's layers in one list for their life cycle: recognition, then
// event analysis.
#include "engine/engine.h"
#include "engine/layer_stages.h"

namespace dtca {
namespace {

// Each entry ties an instance slot to its layer's config, start, stop and terminate functions. The
// four functions below walk this one table, so a layer added here joins all four steps at once.
// Creating the layers is not part of the table.
constexpr engine::Stage<DTCA_INSTANCE, DTCA_PARAM_HOLDER> kLayers[] = {
    engine::slot_stage<OBJRECG, &DTCA_INSTANCE::objrecg, OBJRECG_Config, OBJRECG_Start,
                       OBJRECG_Stop, OBJRECG_Terminate>(),
    engine::slot_stage<EVTANLS, &DTCA_INSTANCE::evtanls, EVTANLS_Config, EVTANLS_Start,
                       EVTANLS_Stop, EVTANLS_Terminate>(),
};

} // namespace

void config_layers(DTCA_INSTANCE *inst, const DTCA_PARAM_HOLDER *holder) {
    engine::config_stages(kLayers, *inst, holder);
}
void start_layers(DTCA_INSTANCE *inst) { engine::start_stages(kLayers, *inst); }
void stop_layers(DTCA_INSTANCE *inst) { engine::stop_stages(kLayers, *inst); }
void terminate_layers(DTCA_INSTANCE *inst) {
    engine::terminate_stages(kLayers, *inst);
    // Cleared only after the table has run, because the stages reach a layer through its slot.
    inst->evtanls = nullptr;
    inst->objrecg = nullptr;
}

} // namespace dtca
