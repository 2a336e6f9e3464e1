// Configuration from a parameter carrier, and the carrier and holder
// presets.
#include <cstring>

#include "api/instance.h"
#include "engine/pool_block.h"
#include "va_runtime.h"

using namespace bgfg;

namespace {

// Turns a caller's parameters into the records an instance runs on, and builds the default
// parameters for the instance's own holder and for the caller's carrier. A configuration call
// first stores the masked parts in the holder, then derives the system parameters from the stored
// text and scene, and last hands the holder to the detector layer, so each step reads what the one
// before it left. The preset functions fill storage that must already be allocated; scenes travel
// to the carrier as XML text packed from a temporary record.
BGFGVANA_PARAM *scene_of(BGFG_INSTANCE *inst) { return inst->para->scene->record; }

// Rebuilds the system parameters from the holder's text, then lets an enabled scene override the
// processing interval unless the scene holds kSceneKeepText. The text is parsed again on each
// call, before the interval is divided.
void apply_system_text(BGFG_INSTANCE *inst) {
    BGFGPARA *holder = inst->para;
    SystemParams *sys = system_of(inst);
    const QDATBUF &text = holder->text[BGFG_TEXT_SYSTEM];
    parse_system_text(text.data, text.length, sys);
    const BGFGVANA_PARAM *scene = scene_of(inst);
    if (scene->advance.enable != 0 && scene->advance.proc_interval != kSceneKeepText) {
        sys->proc_interval = scene->advance.proc_interval;
    }
    // A duration of zero or less is replaced before it serves as the divisor below.
    if (holder->frame_dura <= 0) {
        holder->frame_dura = kDefaultFrameDuration;
    }
    sys->frame_duration = holder->frame_dura;
    // The interval turns from time into whole frames, rounded down: 100 with a frame duration of
    // 40 gives 2, and 30 gives 0, which is raised to 1.
    sys->proc_interval /= sys->frame_duration;
    if (sys->proc_interval < 1) {
        sys->proc_interval = 1;
    }
}

} // namespace

extern "C" {

// Applies only the parts whose mask bits are set, but rederives the system parameters and
// configures the detector on every call, even with an empty mask.
int32_t BGFG_ConfigParameter(void *handle, VAPARA *para) {
    BGFG_INSTANCE *inst = instance_of(handle);
    BGFGPARA *holder = inst->para;
    int32_t status = IVA_OK;
    if ((para->mask & VAPARA_MASK_FRAME) != 0) {
        holder->frame_dura = para->frame_dura;
        holder->carried_word = para->function_mask;
    }
    if ((para->mask & VAPARA_MASK_SCENE) != 0) {
        if (BGFGVANA_ParseString(&para->scene.module_xml, scene_of(inst), &inst->mgr) != 0) {
            BGFGVANA_Calculate(scene_of(inst), 0);
        } else {
            // A scene that does not parse is replaced by the built-in one, so the record is not
            // left half filled. The call then reports an error, yet the remaining parts still take
            // effect.
            BGFG_DefaultParaScene(holder->scene, &inst->mgr);
            status = IVA_ERROR;
        }
    }
    if ((para->mask & VAPARA_MASK_ADVANCE) != 0) {
        ADVPARA_clone(para->adv.text, holder->text, BGFG_TEXT_COUNT, VA_ADVPARA_CAPACITY);
    }
    apply_system_text(inst);
    BGFG_OBJRECG_Config(layer_of(inst), holder);
    return status;
}

// The caller's array must hold 32 entries; those without a built-in text stay null.
void BGFG_GetAdvParamStrings(const char *out[32]) {
    for (int32_t i = 0; i < 32; ++i) {
        out[i] = nullptr;
    }
    out[BGFG_TEXT_SYSTEM] = default_system_text();
    out[BGFG_TEXT_DETECTOR] = default_detector_text();
}

// Gives a scene together with its record or nothing: when the record cannot be had, the scene
// block goes back to the pool.
BGFGSCN *BGFGSCN_alloc(int32_t width, int32_t height, MM_MANAGER *mgr) {
    BGFGSCN *scene = engine::take<BGFGSCN>(mgr);
    if (scene == nullptr) {
        return nullptr;
    }
    scene->record = BGFGVANA_Alloc(width, height, mgr);
    if (scene->record == nullptr) {
        engine::release_block(mgr, scene);
        return nullptr;
    }
    return scene;
}

void BGFGSCN_free(BGFGSCN *scene, MM_MANAGER *mgr) {
    if (scene == nullptr) {
        return;
    }
    // The record goes first, because its pointer lives in the scene block.
    BGFGVANA_Free(scene->record, mgr);
    engine::release_block(mgr, scene);
}

void BGFGSCN_clone(const BGFGSCN *src, BGFGSCN *dst) { BGFGVANA_Clone(src->record, dst->record); }

void BGFG_DefaultParaScene(BGFGSCN *scene, MM_MANAGER *mgr) {
    BGFGVANA_Default(BGFGVANA_GetParamString(), scene->record, mgr);
    BGFGVANA_Calculate(scene->record, 0);
}

// With paths given, both texts come from files and the built-in ones are not used; paths must then
// be indexable at both text slots.
void BGFG_InitParaAdvance(QDATBUF *slots, BGFG_PATHS paths, MM_MANAGER *mgr) {
    ADVPARA_clear(slots, BGFG_TEXT_COUNT, mgr);
    if (paths != nullptr) {
        read_filedata(paths[BGFG_TEXT_SYSTEM], &slots[BGFG_TEXT_SYSTEM]);
        read_filedata(paths[BGFG_TEXT_DETECTOR], &slots[BGFG_TEXT_DETECTOR]);
        return;
    }
    read_stringdata(default_system_text(), &slots[BGFG_TEXT_SYSTEM]);
    read_stringdata(default_detector_text(), &slots[BGFG_TEXT_DETECTOR]);
}

void BGFG_DefaultParaVAPARA(BGFGPARA *para, MM_MANAGER *mgr) {
    para->frame_dura = kDefaultFrameDuration;
    para->carried_word = -1;
    BGFG_DefaultParaScene(para->scene, mgr);
    BGFG_InitParaAdvance(para->text, nullptr, mgr);
}

// Fills a temporary scene from the file at paths[0], or from the built-in text when there is no
// such path, and packs it into the carrier's XML. When the temporary scene cannot be allocated,
// the carrier's text stays as it was.
void BGFG_InitParaScene(VAPARA_SCENE *scene, BGFG_PATHS paths, int32_t width, int32_t height,
                        MM_MANAGER *mgr) {
    BGFGSCN *tmp = BGFGSCN_alloc(width, height, mgr);
    if (tmp == nullptr) {
        return;
    }
    if (paths != nullptr && paths[0] != nullptr) {
        BGFGVANA_ParseFile(paths[0], tmp->record, mgr);
    } else {
        BGFGVANA_Default(BGFGVANA_GetParamString(), tmp->record, mgr);
    }
    BGFGVANA_PacketString(tmp->record, &scene->module_xml, mgr);
    BGFGSCN_free(tmp, mgr);
}

void BGFG_InitParaVAPARA(VAPARA *para, BGFG_PATHS scene_paths, BGFG_PATHS text_paths, int32_t width,
                         int32_t height, MM_MANAGER *mgr) {
    para->mask = VAPARA_MASK_ALL;
    para->frame_dura = kDefaultFrameDuration;
    para->function_mask = -1;
    BGFG_InitParaScene(&para->scene, scene_paths, width, height, mgr);
    BGFG_InitParaAdvance(para->adv.text, text_paths, mgr);
}

} // extern "C"
