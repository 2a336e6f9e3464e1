// Configuration from a parameter carrier: frame words, the scene and
// calibration, the advanced texts, the detector, the system text and the
// layers.
#include <cstring>

#include "engine/engine.h"
#include "engine/pool_release.h"
#include "va_runtime.h"

using namespace dtca;

namespace {

constexpr uint32_t kDetectorMask = VAPARA_MASK_FRAME | VAPARA_MASK_SCENE | VAPARA_MASK_ADVANCE;
// The detector takes the carrier's first texts as they stand.
constexpr int32_t kDetectorTexts = BGFG_TEXT_COUNT;
static_assert(DTCA_TEXT_SYSTEM == BGFG_TEXT_SYSTEM && DTCA_TEXT_DETECTOR == BGFG_TEXT_DETECTOR,
              "the detector's texts lead the engine's");

// The detector parses its own module element from the same scene XML and
// takes the system and detector texts.
int32_t CBGFG_ConfigParameter(DTCA_INSTANCE *inst, const VAPARA *p) {
    if (!has_own_detector(inst)) {
        return 0;
    }
    VAPARA own;
    std::memset(&own, 0, sizeof own);
    own.mask = kDetectorMask;
    own.frame_dura = p->frame_dura;
    own.function_mask = p->function_mask;
    own.scene = p->scene;
    ADVPARA_alloc(own.adv.text, kDetectorTexts, kAdvancedCapacity, &inst->mm);
    if (!engine::texts_held(own.adv.text, kDetectorTexts)) {
        engine::release_texts(own.adv.text, kDetectorTexts, &inst->mm);
        return 2; // the detector is not configured without its texts
    }
    ADVPARA_clone(const_cast<QDATBUF *>(p->adv.text), own.adv.text, kDetectorTexts,
                  kAdvancedCapacity);
    const int32_t status = BGFG_ConfigParameter(inst->detector, &own);
    ADVPARA_free(own.adv.text, kDetectorTexts, &inst->mm);
    return status;
}

// The scene and calibration from the carrier's XML, written back as
// applied; the defaults when either does not parse.
void apply_scene(DTCA_INSTANCE *inst, VAPARA *p) {
    DTCASCN *scene = holder_of(inst)->scene;
    const bool parsed = DTCAVANA_ParseString(&p->scene.module_xml, scene->dtca, &inst->mm) != 0 &&
                        CLBRVANA_ParseString(&p->scene.clbr_xml, scene->clbr, &inst->mm) != 0;
    if (!parsed) {
        DTCA_DefaultParaScene(scene, &inst->mm);
        return;
    }
    DTCAVANA_Calculate(scene->dtca, 0);
    if (scene->dtca->tgtout.enable_innerclbr == 0) {
        CLBRVANA_Calculate(scene->clbr, 0);
    } else {
        const DTCA_RESULT *result = result_of(inst);
        build_camera_calibration(scene, result->width, result->height);
    }
    DTCAVANA_PacketString(scene->dtca, &p->scene.module_xml, &inst->mm);
    CLBRVANA_PacketString(scene->clbr, &p->scene.clbr_xml, &inst->mm);
}

void apply_system_text(DTCA_INSTANCE *inst) {
    DTCA_PARAM_HOLDER *holder = holder_of(inst);
    DTCA_SYSTEM_PARAM *sys = system_of(inst);
    const int32_t previous = sys->FRM_DURA;
    const QDATBUF &text = holder->adv[kSystemText];
    parse_ivprocessor_paradata(text.data, text.data != nullptr ? text.length : 0, sys);
    const DTCAVANA_ADVANCE &advance = holder->scene->dtca->advance;
    if (advance.enable != 0 && advance.proc_interval != kSceneKeepText) {
        sys->PROC_INTERVAL = advance.proc_interval;
    }
    holder->frame_duration = usable_frame_duration(holder->frame_duration, previous);
    sys->FRM_DURA = holder->frame_duration;
    sys->PROC_INTERVAL /= sys->FRM_DURA;
    if (sys->PROC_INTERVAL < 1) {
        sys->PROC_INTERVAL = 1;
    }
}

} // namespace

extern "C" int32_t DTCA_ConfigParameter(void *handle, VAPARA *p) {
    DTCA_INSTANCE *inst = instance_of(handle);
    if (inst == nullptr || p == nullptr || inst->param == nullptr) {
        return 2;
    }
    DTCA_PARAM_HOLDER *holder = holder_of(inst);
    // A refused detector configuration puts the previous scene back; without
    // room for the copy nothing is applied and the call fails.
    DTCASCN *backup = nullptr;
    if ((p->mask & VAPARA_MASK_SCENE) != 0) {
        const DTCA_RESULT *result = result_of(inst);
        backup = DTCASCN_alloc(result->width, result->height, &inst->mm);
        if (backup == nullptr) {
            return 2;
        }
    }
    if ((p->mask & VAPARA_MASK_FRAME) != 0) {
        holder->frame_duration = usable_frame_duration(p->frame_dura, holder->frame_duration);
        holder->function_mask = p->function_mask;
    }
    if (backup != nullptr) {
        DTCASCN_clone(holder->scene, backup);
        apply_scene(inst, p);
    }
    if ((p->mask & VAPARA_MASK_ADVANCE) != 0) {
        ADVPARA_clone(p->adv.text, holder->adv, kAdvancedTexts, kAdvancedCapacity);
    }
    const int32_t detector = CBGFG_ConfigParameter(inst, p);
    if (detector != 0 && backup != nullptr) {
        DTCASCN_clone(backup, holder->scene);
    }
    DTCASCN_free(backup, &inst->mm);
    if (detector != 0) {
        return 2;
    }
    apply_system_text(inst);
    engine::config_stages(kLayers, *inst, holder);
    return 0;
}
