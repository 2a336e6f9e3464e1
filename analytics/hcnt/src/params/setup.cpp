/*
 * Builds the engine's parameters before configuration: the scene with its calibration, and the
 * four advanced texts. Each comes from files named by the host or from built-in defaults. The
 * internal holder keeps parsed scene structures, whereas the exported VAPARA receives the scene as
 * packed strings. The processor text is also turned into its block here, through a key table.
 */
#include "params/setup.h"

#include <cstddef>
#include <cstring>

#include "engine/pool_block.h"
#include "hcnt.h"
#include "params/default_texts.h"
#include "params/text_scan.h"
#include "va_runtime.h"

namespace hcnt {
namespace {

// clang-format off
constexpr TextKey kProcessorKeys[] = {
    {"OUTPUT_ALLTGTS",   KeyKind::Int, offsetof(HCNT_PROC_PARA, OUTPUT_ALLTGTS)},
    {"OUTPUT_PREDICTED", KeyKind::Int, offsetof(HCNT_PROC_PARA, OUTPUT_PREDICTED)},
    {"PROC_INTERVAL",    KeyKind::Int, offsetof(HCNT_PROC_PARA, PROC_INTERVAL)},
    {"TRAJECT_DIST",     KeyKind::Int, offsetof(HCNT_PROC_PARA, TRAJECT_DIST)},
    {"FRM_DURA",         KeyKind::Int, offsetof(HCNT_PROC_PARA, FRM_DURA)},
};
// clang-format on

// The default scene marks its first rule as a perimeter.
void load_default_scene(HCNTVANA_PARAM *scene, MM_MANAGER *mgr) {
    HCNTVANA_Default(HCNTVANA_GetParamString(), scene, mgr);
    // Set after the defaults are loaded, so that they cannot replace it.
    scene->rule[0].type = HCNTVANA_TYPE_PERIMETER;
}

void init_para_scene(VAPARA_SCENE *out, const char *const *paths, int32_t width, int32_t height,
                     MM_MANAGER *mgr) {
    // The holder is only a workspace: both parts are parsed into it, packed as strings into out
    // and then freed. If it cannot be allocated, out stays as it was.
    HCNTSCN *tmp = HCNTSCN_alloc(width, height, mgr);
    if (tmp == nullptr) {
        return;
    }
    // paths[0] names the scene and paths[1] the calibration. Each falls back to its default by
    // itself, so a host may give just one.
    if (paths == nullptr || paths[0] == nullptr) {
        load_default_scene(tmp->scene, mgr);
    } else {
        HCNTVANA_ParseFile(paths[0], tmp->scene, mgr);
    }
    if (paths != nullptr && paths[1] != nullptr) {
        CLBRVANA_ParseFile(paths[1], tmp->clbr, mgr);
    } else {
        CLBRVANA_Default(CLBRVANA_GetParamString(), tmp->clbr, mgr);
    }
    HCNTVANA_PacketString(tmp->scene, &out->module_xml, mgr);
    CLBRVANA_PacketString(tmp->clbr, &out->clbr_xml, mgr);
    HCNTSCN_free(tmp, mgr);
}

const char *const *builtin_texts() {
    // In slot order: kProcessorText, kDetectorText, kTrackerText, kAnalystText.
    static const char *const texts[kTextCount] = {par_hcnt_processor, par_hcnt_detector,
                                                  par_hcnt_tracker, par_hcnt_analyst};
    return texts;
}

} // namespace

HCNTSCN *HCNTSCN_alloc(int32_t width, int32_t height, MM_MANAGER *mgr) {
    HCNTSCN *h = engine::take<HCNTSCN>(mgr);
    if (h == nullptr) {
        return nullptr;
    }
    h->scene = HCNTVANA_Alloc(width, height, mgr);
    h->clbr = CLBRVANA_Alloc(width, height, mgr);
    // Both members are assigned before either is tested, so HCNTSCN_free finds a null or an
    // allocated pointer in each and can clean up a half-built holder.
    if (h->scene == nullptr || h->clbr == nullptr) {
        HCNTSCN_free(h, mgr);
        return nullptr;
    }
    return h;
}

void HCNTSCN_free(HCNTSCN *holder, MM_MANAGER *mgr) {
    if (holder == nullptr) {
        return;
    }
    if (holder->clbr != nullptr) {
        CLBRVANA_Free(holder->clbr, mgr);
    }
    if (holder->scene != nullptr) {
        HCNTVANA_Free(holder->scene, mgr);
    }
    engine::release_block(mgr, holder);
}

void HCNTSCN_clone(const HCNTSCN *src, HCNTSCN *dst) {
    // The copies go into structures that dst already holds, so dst needs both members allocated
    // beforehand.
    HCNTVANA_Clone(src->scene, dst->scene);
    CLBRVANA_Clone(src->clbr, dst->clbr);
}

void HCNT_DefaultParaScene(HCNTSCN *holder, MM_MANAGER *mgr) {
    load_default_scene(holder->scene, mgr);
    CLBRVANA_Default(CLBRVANA_GetParamString(), holder->clbr, mgr);
    // The calculations work on loaded parameters and so follow both defaults.
    HCNTVANA_Calculate(holder->scene, 0);
    CLBRVANA_Calculate(holder->clbr, 0);
}

void HCNT_InitParaAdvance(QDATBUF *texts, const char *const *paths, MM_MANAGER *mgr) {
    ADVPARA_clear(texts, kTextCount, mgr);
    for (int32_t i = 0; i < kTextCount; ++i) {
        // A null array selects the built-in texts. In a given array a null entry leaves its slot
        // cleared, with no built-in text in its place.
        if (paths != nullptr) {
            if (paths[i] != nullptr) {
                read_filedata(paths[i], &texts[i]);
            }
        } else {
            read_stringdata(builtin_texts()[i], &texts[i]);
        }
    }
}

void HCNT_DefaultParaVAPARA(HCNT_PARAM_HOLDER *holder, MM_MANAGER *mgr) {
    holder->frame_dura = kDefaultFrameDuration;
    holder->function_mask = -1;
    // The holder's scene must already be allocated, since the defaults are written into it.
    HCNT_DefaultParaScene(holder->scene, mgr);
    HCNT_InitParaAdvance(holder->texts.text, nullptr, mgr);
}

void hcnt_parse_processor_paradata(const char *text, int32_t length, HCNT_PROC_PARA *block) {
    memset(block, 0, sizeof *block);
    // The built-in text is scanned first and the given one over it, so a text with only
    // PROC_INTERVAL=80 changes that field and keeps the other defaults. The 5 is the length of
    // kProcessorKeys and has to grow with it.
    scan_builtin_text(par_hcnt_processor, kProcessorKeys, 5, block);
    scan_text(text, length, kProcessorKeys, 5, block);
}

} // namespace hcnt

extern "C" {

void HCNT_InitParaVAPARA(VAPARA *para, const char *const *scene_paths, const char *const *adv_paths,
                         int32_t width, int32_t height, MM_MANAGER *mgr) {
    if (para == nullptr) {
        return;
    }
    para->mask = VAPARA_MASK_ALL;
    para->frame_dura = hcnt::kDefaultFrameDuration;
    para->function_mask = -1;
    hcnt::init_para_scene(&para->scene, scene_paths, width, height, mgr);
    hcnt::HCNT_InitParaAdvance(para->adv.text, adv_paths, mgr);
}

void HCNT_GetAdvParamStrings(const char **out) {
    if (out == nullptr) {
        return;
    }
    // All slots are set to null first, so out needs room for VA_ADVPARA_SLOTS pointers and those
    // beyond the four texts read as null.
    for (int32_t i = 0; i < VA_ADVPARA_SLOTS; ++i) {
        out[i] = nullptr;
    }
    for (int32_t i = 0; i < hcnt::kTextCount; ++i) {
        // These point at the built-in texts themselves, not at copies, so the caller must not free
        // them.
        out[i] = hcnt::builtin_texts()[i];
    }
}

} // extern "C"
