// Parameter set-up: the scene holder, the built-in texts, the carrier
// presets and the system text.
#include <cstddef>
#include <cstring>

#include "analyst/analyst_params.h"
#include "classifier/classifier_params.h"
#include "engine/engine.h"
#include "engine/keyvalue_scan.h"
#include "engine/pool_block.h"
#include "tracker/tracker_params.h"
#include "va_runtime.h"

using namespace dtca;

namespace {

// The baseline for every system parameter: parse_ivprocessor_paradata scans this text before the
// caller's. Each key in kSystemKeys has a line here, so a new key needs a default here too or it
// starts at zero.
constexpr char kSystemDefault[] =
    "####[DTCA_SYSTEM]=0\n"
    "###[OUTPUT]=0\n"
    "OUTPUT_DREGION=0\n"
    "OUTPUT_ALLTGTS=0\n"
    "OUTPUT_PREDICTED=0\n"
    "PTZ_TGTEVTS=0\n"
    "PROC_INTERVAL=120\n"
    "TRAJECT_DIST=8\n"
    "###[OTHER]=0\n"
    "FRM_DURA=40\n";

constexpr char kPtzDefault[] =
    "####[DTCA_PTZCTRL]=0\n"
    "###[PTZ_CONTROL]=0\n"
    "ZOOM_ENABLE=1\n"
    "PTZ_TRACKING_TIME=20000\n"
    "PTZ_SLEEP_TIME=150\n"
    "PTZ_STOP_TIME=150\n"
    "PTZ_ZOOM_TIMES=15\n"
    "PTZ_SPEED_FURTHEST=0.75\n"
    "PTZ_SPEED_FURTHER=0.72\n"
    "PTZ_SPEED_NEAR=0.68\n"
    "PTZ_SPEED_NEAREST=0.62\n"
    "PTZ_ZOOM_PERIOD_PERTIME=300\n";

using engine::KeyField;
using engine::ValueKind;

// clang-format off
constexpr KeyField kSystemKeys[] = {
    {"OUTPUT_DREGION", ValueKind::Int, offsetof(DTCA_SYSTEM_PARAM, OUTPUT_DREGION)},
    {"OUTPUT_ALLTGTS", ValueKind::Int, offsetof(DTCA_SYSTEM_PARAM, OUTPUT_ALLTGTS)},
    {"OUTPUT_PREDICTED", ValueKind::Int, offsetof(DTCA_SYSTEM_PARAM, OUTPUT_PREDICTED)},
    {"PTZ_TGTEVTS", ValueKind::Int, offsetof(DTCA_SYSTEM_PARAM, PTZ_TGTEVTS)},
    {"PROC_INTERVAL", ValueKind::Int, offsetof(DTCA_SYSTEM_PARAM, PROC_INTERVAL)},
    {"TRAJECT_DIST", ValueKind::Int, offsetof(DTCA_SYSTEM_PARAM, TRAJECT_DIST)},
    {"FRM_DURA", ValueKind::Int, offsetof(DTCA_SYSTEM_PARAM, FRM_DURA)},
};
// clang-format on

const uint8_t *bytes(const char *text) { return reinterpret_cast<const uint8_t *>(text); }

} // namespace

namespace dtca {

// Builds the block in layers: zeros, then the built-in text, then the caller's text over it. A
// text holding only TRAJECT_DIST=0 thus turns thinning off and leaves PROC_INTERVAL at 120. A null
// text gives the plain defaults.
void parse_ivprocessor_paradata(const uint8_t *text, int32_t length, DTCA_SYSTEM_PARAM *block) {
    std::memset(block, 0, sizeof *block);
    const size_t keys = sizeof kSystemKeys / sizeof kSystemKeys[0];
    // The length is one less than the array's size, which leaves out the closing NUL.
    engine::scan_keyvalue_text(bytes(kSystemDefault),
                               static_cast<int32_t>(sizeof kSystemDefault - 1), kSystemKeys, keys,
                               block);
    if (text != nullptr) {
        engine::scan_keyvalue_text(text, length, kSystemKeys, keys, block);
    }
}

// Gives back a scene with both records or null, never a half-built one, so callers need to test
// only the scene pointer.
DTCASCN *DTCASCN_alloc(int32_t width, int32_t height, MM_MANAGER *mm) {
    auto *scene = engine::take<DTCASCN>(mm);
    if (scene == nullptr) {
        return nullptr;
    }
    scene->dtca = DTCAVANA_Alloc(width, height, mm);
    scene->clbr = CLBRVANA_Alloc(width, height, mm);
    if (scene->dtca == nullptr || scene->clbr == nullptr) {
        // One of the two records may exist at this point; the common free path releases it
        // together with the holder.
        DTCASCN_free(scene, mm);
        return nullptr;
    }
    return scene;
}

// The two records go before the holder, since their pointers are read from it. Pass the manager
// that was given to DTCASCN_alloc.
void DTCASCN_free(DTCASCN *scene, MM_MANAGER *mm) {
    if (scene == nullptr) {
        return;
    }
    CLBRVANA_Free(scene->clbr, mm);
    DTCAVANA_Free(scene->dtca, mm);
    engine::release_block(mm, scene);
}

// Copies into a scene that already has both of its records; nothing is allocated for dst here. The
// size words are overwritten as well, so dst should have been allocated for the same width and
// height as src.
void DTCASCN_clone(const DTCASCN *src, DTCASCN *dst) {
    DTCAVANA_Clone(src->dtca, dst->dtca);
    CLBRVANA_Clone(src->clbr, dst->clbr);
    // The modules' clones leave the header words; a restored scene needs
    // them too.
    dst->dtca->enacode = src->dtca->enacode;
    dst->dtca->dim_w = src->dtca->dim_w;
    dst->dtca->dim_h = src->dtca->dim_h;
    dst->dtca->defparam = src->dtca->defparam;
    dst->dtca->rule_count = src->dtca->rule_count;
    dst->clbr->enacode = src->clbr->enacode;
    dst->clbr->algcfg = src->clbr->algcfg;
    dst->clbr->dim_w = src->clbr->dim_w;
    dst->clbr->dim_h = src->clbr->dim_h;
    dst->clbr->zone_count = src->clbr->zone_count;
}

// Fills a scene that is already allocated. Rule 0 gets its type after the default text is applied,
// so that the text cannot override it, and the Calculate calls come last so that they see the
// final parameters.
void DTCA_DefaultParaScene(DTCASCN *scene, MM_MANAGER *mm) {
    DTCAVANA_Default(DTCAVANA_GetParamString(), scene->dtca, mm);
    scene->dtca->rule[0].type = DTCAVANA_TYPE_PERIMETER;
    CLBRVANA_Default(CLBRVANA_GetParamString(), scene->clbr, mm);
    DTCAVANA_Calculate(scene->dtca, 0);
    CLBRVANA_Calculate(scene->clbr, 0);
}

} // namespace dtca

extern "C" {

const char *const par_ivprocessor = kSystemDefault;
const char *const par_tracker = dtca::kTrackerDefaultText;
const char *const par_classifier = dtca::kDefaultClassifierText;
const char *const par_analyst = dtca::kDefaultAnalystText;
const char *const par_ptzctrl = kPtzDefault;

// Clears all 32 entries first, so a null entry means that there is no text for that index. The
// detector's text is not among those set here; DTCA_InitParaAdvance adds it.
void DTCA_GetAdvParamStrings(const char *out[32]) {
    for (int32_t i = 0; i < 32; ++i) {
        out[i] = nullptr;
    }
    out[kSystemText] = par_ivprocessor;
    out[kTrackerText] = par_tracker;
    out[kClassifierText] = par_classifier;
    out[kAnalystText] = par_analyst;
    out[kPtzText] = par_ptzctrl;
}

// Works in one of two modes. With a path table only the named files are read, and a null name does
// not fall back to the built-in text; with a null table every slot that has a built-in text gets
// it. Both slots and paths need kAdvancedTexts entries.
void DTCA_InitParaAdvance(QDATBUF *slots, DTCA_PATHS paths, MM_MANAGER *mgr) {
    ADVPARA_clear(slots, kAdvancedTexts, mgr);
    if (paths != nullptr) {
        for (int32_t i = 0; i < kAdvancedTexts; ++i) {
            if (paths[i] != nullptr) { // a missing name leaves its slot empty
                read_filedata(paths[i], &slots[i]);
            }
        }
        return;
    }
    const char *own[32];
    const char *detector[32];
    DTCA_GetAdvParamStrings(own);
    BGFG_GetAdvParamStrings(detector);
    // The detector keeps its texts under its own index, so its entry is moved to the engine's
    // index before the common loop.
    own[kDetectorText] = detector[BGFG_TEXT_DETECTOR];
    for (int32_t i = 0; i < kAdvancedTexts; ++i) {
        if (own[i] != nullptr) {
            read_stringdata(own[i], &slots[i]);
        }
    }
}

// Produces the scene as text by way of a temporary scene: load, write both records into the
// buffers, free. If the temporary scene cannot be allocated, the function returns with the buffers
// as they were.
void DTCA_InitParaScene(VAPARA_SCENE *buffers, DTCA_PATHS paths, int32_t width, int32_t height,
                        MM_MANAGER *mgr) {
    DTCASCN *scene = DTCASCN_alloc(width, height, mgr);
    if (scene == nullptr) {
        return;
    }
    // The two names are handled apart: with only paths[0] given, the behaviour record comes from
    // the file and the calibration from its defaults. The perimeter type is forced on rule 0 only
    // for the default record, so a file keeps its own rule types.
    if (paths == nullptr || paths[0] == nullptr) {
        DTCAVANA_Default(DTCAVANA_GetParamString(), scene->dtca, mgr);
        scene->dtca->rule[0].type = DTCAVANA_TYPE_PERIMETER;
    } else {
        DTCAVANA_ParseFile(paths[0], scene->dtca, mgr);
    }
    if (paths != nullptr && paths[1] != nullptr) {
        CLBRVANA_ParseFile(paths[1], scene->clbr, mgr);
    } else {
        CLBRVANA_Default(CLBRVANA_GetParamString(), scene->clbr, mgr);
    }
    DTCAVANA_PacketString(scene->dtca, &buffers->module_xml, mgr);
    CLBRVANA_PacketString(scene->clbr, &buffers->clbr_xml, mgr);
    DTCASCN_free(scene, mgr);
}

// Fills the exchange form of the parameters, in which scene and advanced settings are held as
// text. A null path table selects the built-in content for its part, independently of the other.
void DTCA_InitParaVAPARA(VAPARA *para, DTCA_PATHS scene_paths, DTCA_PATHS text_paths, int32_t width,
                         int32_t height, MM_MANAGER *mgr) {
    para->mask = VAPARA_MASK_ALL;
    para->frame_dura = kDefaultFrameDuration;
    // As a signed value, -1 has every bit set, so no function is masked out.
    para->function_mask = -1;
    DTCA_InitParaScene(&para->scene, scene_paths, width, height, mgr);
    DTCA_InitParaAdvance(para->adv.text, text_paths, mgr);
}

// Counterpart of DTCA_InitParaVAPARA for the engine's own holder, where the scene is held as
// parsed records instead of text. The holder's scene must be allocated beforehand, as it is filled
// in place.
void DTCA_DefaultParaVAPARA(void *holder_handle, MM_MANAGER *mgr) {
    auto *holder = static_cast<DTCA_PARAM_HOLDER *>(holder_handle);
    holder->frame_duration = kDefaultFrameDuration;
    holder->function_mask = -1;
    DTCA_DefaultParaScene(holder->scene, mgr);
    DTCA_InitParaAdvance(holder->adv, nullptr, mgr);
}

} // extern "C"
