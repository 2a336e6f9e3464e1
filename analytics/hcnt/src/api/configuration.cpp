// Configuration from a parameter carrier.
#include "api/instance.h"
#include "va_runtime.h"

using namespace hcnt;

namespace {

// Parses both scene texts; on success calculates them and writes them back.
bool apply_scene(HCNTSCN *holder, VAPARA *para, MM_MANAGER *mgr) {
    // The calibration text is parsed only once the module text has passed. Since a failure can
    // come after the first structure was already filled, the fallback goes to the whole holder.
    if (HCNTVANA_ParseString(&para->scene.module_xml, holder->scene, mgr) == 0 ||
        CLBRVANA_ParseString(&para->scene.clbr_xml, holder->clbr, mgr) == 0) {
        HCNT_DefaultParaScene(holder, mgr);
        return false;
    }
    HCNTVANA_Calculate(holder->scene, 0);
    CLBRVANA_Calculate(holder->clbr, 0);
    HCNTVANA_PacketString(holder->scene, &para->scene.module_xml, mgr);
    CLBRVANA_PacketString(holder->clbr, &para->scene.clbr_xml, mgr);
    return true;
}

// Runs on every configuration call, whatever the mask, because the block depends on the processor
// text, the scene and the frame duration together.
void configure_processor(HCNT_INSTANCE *inst) {
    HCNT_PARAM_HOLDER *holder = holder_of(inst);
    HCNT_PROC_PARA *proc = proc_of(inst);
    const QDATBUF &text = holder->texts.text[kProcessorText];
    hcnt_parse_processor_paradata(text_of(text), text.length, proc);
    const HCNTVANA_PARAM *scene = holder->scene->scene;
    // An interval given in an enabled advance section of the scene wins over the one from the
    // processor text.
    if (scene->advance.enable != 0 && scene->advance.proc_interval != kNotGiven) {
        proc->PROC_INTERVAL = scene->advance.proc_interval;
    }
    proc->FRM_DURA = holder->frame_dura;
    // From milliseconds to frames by integer division: 100 ms at 40 ms a frame gives 2, while 20
    // ms gives 0 and is raised to 1 below.
    proc->PROC_INTERVAL /= holder->frame_dura;
    if (proc->PROC_INTERVAL < 1) {
        proc->PROC_INTERVAL = 1;
    }
}

} // namespace

extern "C" int32_t HCNT_ConfigParameter(void *handle, VAPARA *para) {
    if (handle == nullptr || para == nullptr || instance_of(handle)->param == nullptr) {
        return IVA_ERROR;
    }
    HCNT_INSTANCE *inst = instance_of(handle);
    HCNT_PARAM_HOLDER *holder = holder_of(inst);
    MM_MANAGER *mgr = &inst->mgr;
    int32_t status = IVA_OK;
    if ((para->mask & VAPARA_MASK_FRAME) != 0) {
        // A duration of 0 or below would divide every millisecond setting by
        // zero; the previous one stays.
        holder->frame_dura = sane_frame_duration(para->frame_dura, holder->frame_dura);
        holder->function_mask = para->function_mask;
    }
    if ((para->mask & VAPARA_MASK_SCENE) != 0 && !apply_scene(holder->scene, para, mgr)) {
        // The call goes on after a bad scene, so the layers are still configured, with the
        // fallback scene, although the caller gets an error.
        status = IVA_ERROR;
    }
    if ((para->mask & VAPARA_MASK_ADVANCE) != 0) {
        ADVPARA_clone(para->adv.text, holder->texts.text, kTextCount, kTextCapacity);
    }
    configure_processor(inst);
    // Comes last, when the holder already has the new duration, scene and texts.
    engine::config_stages(kLayers, *inst, holder);
    return status;
}
