// The behaviour-analysis channel: one tracking-engine instance per handle.
#include <cstring>
#include <new>

#include "channel_common.h"
#include "dtca.h"
#include "oqe_dtca_scene.h"
#include "oqe_dtca_transfer.h"
#include "va_runtime.h"

// State of one channel. It is created zeroed, which lets free_handle take a handle at any stage of
// a failed opening.
struct OQE_DTCA_HANDLE {
    DTCA_INSTANCE *instance;
    // A private copy, so the caller's record may go away after Init. Process and UnInit pass it on
    // with every result.
    OQE_DTCA_INIT_PARAM *init_param; // the event mapping reads the rule types here
    int32_t error;
    int32_t width, height;
    // Reused for every frame and for the closing events, and kept apart from the caller's result
    // record, which is filled from it.
    VARESULT *varesult;
    // The engine's memory request and the blocks allocated for it. A count of 0 means there is
    // nothing to give back.
    IVA_MEMREQ memreq;
    int32_t last_status;
    uint32_t last_time; // stamp of the last frame the engine processed
};

namespace oqe_dtca {
namespace {

// The engine's functions the channel can offer.
constexpr uint32_t kChannelFunctions = 0x37D;

using oqe_channel::blocks_allocated;
using oqe_channel::kAdvancedCapacity;
using oqe_channel::kAdvancedTexts;
using oqe_channel::kSceneTextCapacity;
using oqe_channel::write_calibration;

// Frees a complete or half-built handle, as delete accepts null members. The engine works in the
// memreq blocks, so DTCA_Terminate has to come before this call.
void free_handle(OQE_DTCA_HANDLE *h) {
    if (h->memreq.count > 0) QCV_SYS_MEMS_free(&h->memreq);
    delete h->varesult;
    delete h->init_param;
    delete h->instance;
    delete h;
}

bool set_up_engine(OQE_DTCA_HANDLE &h) {
    uint32_t word = 0;
    DTCA_GetVersion(h.instance, &word);
    DTCA_GetFuncode(h.instance, &word);
    // Keeps only the functions that the engine reports and the channel offers: a word of 0xFF
    // gives 0xFF & 0x37D = 0x7D. This and the size must be in the request before DTCA_GetMemReq
    // works out the blocks.
    h.memreq.funcode = word & kChannelFunctions;
    h.memreq.width = h.width;
    h.memreq.height = h.height;
    if (DTCA_GetMemReq(h.instance, &h.memreq) != 0) return false; // no memory class for the size
    QCV_SYS_MEMS_alloc(&h.memreq);
    // The allocation call's outcome is judged by the blocks themselves. After a partial failure
    // the blocks that were obtained stay in memreq, and open_channel releases them through
    // free_handle.
    if (!blocks_allocated(h.memreq)) return false;
    return DTCA_Initialize(h.instance, &h.memreq) == 0;
}

bool write_scene(const OQE_DTCA_PARAM &pub, VAPARA &para) {
    DTCAVANA_PARAM *scene = DTCAVANA_Alloc(pub.dim_w, pub.dim_h, nullptr);
    if (scene == nullptr) return false;
    // Loads the engine's own settings first. translate_rules takes its rule defaults from the
    // parsed scene, and everything set below overrides only part of it.
    DTCAVANA_ParseString(&para.scene.module_xml, scene, nullptr);
    scene->dim_w = pub.dim_w;
    scene->dim_h = pub.dim_h;
    translate_rules(pub, *scene);
    apply_fixed_settings(pub, *scene);
    // Runs once all sizes, rules and settings are in place, and before the scene is turned back
    // into text.
    DTCAVANA_Calculate(scene, 1);
    // The engine would run its defaults in place of a scene that it cannot
    // read back (a rule name in another encoding): the channel fails instead.
    const bool written = DTCAVANA_PacketString(scene, &para.scene.module_xml, nullptr) != 0 &&
                         DTCAVANA_ParseString(&para.scene.module_xml, scene, nullptr) != 0;
    // Reached whether or not the text was written, so the scene is released on both outcomes.
    DTCAVANA_Free(scene, nullptr);
    return written;
}

bool configure_engine(OQE_DTCA_HANDLE &h, const OQE_CLBR_PARAM *calib) {
    VAPARA *para = VAPARA_alloc(kSceneTextCapacity, kSceneTextCapacity, kAdvancedTexts,
                                kAdvancedCapacity, nullptr);
    if (para == nullptr) return false;
    // Has to precede write_scene, which parses the module text held in para.
    DTCA_InitParaVAPARA(para, nullptr, nullptr, h.width, h.height, nullptr);
    const OQE_DTCA_PARAM &pub = h.init_param->param;
    // Calibration is attempted only after the rules were written, and the engine is configured
    // only if both succeeded. para is released either way.
    bool ok = write_scene(pub, *para) && (calib == nullptr || write_calibration(*calib, *para));
    if (ok) DTCA_ConfigParameter(h.instance, para);
    VAPARA_free(para, kAdvancedTexts, nullptr);
    return ok;
}

OQE_DTCA_HANDLE *open_channel(const OQE_DTCA_INIT_PARAM &init, const OQE_CLBR_PARAM *calib) {
    auto *h = new (std::nothrow) OQE_DTCA_HANDLE{};
    if (h == nullptr) return nullptr;
    h->init_param = new (std::nothrow) OQE_DTCA_INIT_PARAM(init);
    h->instance = new (std::nothrow) DTCA_INSTANCE{};
    h->varesult = new (std::nothrow) VARESULT{};
    h->width = init.width;
    h->height = init.height;
    // The order matters: set_up_engine uses the instance and memreq, and configure_engine needs an
    // initialised engine. The first failure stops the chain.
    const bool ok = h->init_param && h->instance && h->varesult && set_up_engine(*h) &&
                    configure_engine(*h, calib);
    if (!ok) {
        if (h->instance != nullptr) DTCA_Terminate(h->instance); // nothing to do before Initialize
        free_handle(h);
        return nullptr;
    }
    DTCA_Start(h->instance);
    return h;
}

} // namespace
} // namespace oqe_dtca

extern "C" {

OQE_DTCA_HANDLE *OQE_DTCA_Init(const OQE_DTCA_INIT_PARAM *init, const OQE_CLBR_PARAM *calib) {
    if (init == nullptr) return nullptr;
    return oqe_dtca::open_channel(*init, calib);
}

int32_t OQE_DTCA_Process(OQE_DTCA_HANDLE *h, const OQE_IMAGE *image, uint32_t time,
                         OQE_RESULT *out) {
    // Only the first plane is required; the other two are handed on as they are. A refusal here
    // leaves out and the handle's state untouched.
    if (h == nullptr || image == nullptr || out == nullptr || image->planes[0] == nullptr ||
        image->width != h->width || image->height != h->height) {
        return 0;
    }
    IVA_FRAME frame{image->width,
                    image->height,
                    {image->planes[0], image->planes[1], image->planes[2]},
                    time,
                    0};
    const int32_t rc = DTCA_ProcessImage(h->instance, &frame);
    const int32_t status = oqe_channel::frame_status(rc);
    // Skipped frames must not move this stamp, or a run of them would keep old targets alive.
    // After a processed frame at 100, a skipped one at 111 is measured as 11 units late, not as 1
    // after a skip at 110.
    if (status == 1) h->last_time = time;
    h->last_status = status;
    DTCA_GetResults(h->instance, h->varesult);
    oqe_channel::drop_stale(status, time, h->last_time, *h->varesult);
    // Comes after drop_stale, so the caller sees only what that step left in varesult.
    oqe_dtca::transfer_result(*h->varesult, h->init_param->param, *out);
    return status;
}

int32_t OQE_DTCA_UnInit(OQE_DTCA_HANDLE *h, OQE_RESULT *out) {
    if (h == nullptr) return 0;
    DTCA_Stop(h->instance, h->varesult);
    // The closing events live in varesult and are mapped with init_param, both of which
    // free_handle deletes, so this must come before it.
    if (out != nullptr) oqe_dtca::transfer_result(*h->varesult, h->init_param->param, *out);
    DTCA_Terminate(h->instance);
    oqe_dtca::free_handle(h);
    return 1;
}

int32_t OQE_DTCA_GetLastError(const OQE_DTCA_HANDLE *h) { return h == nullptr ? 0 : h->error; }

int32_t OQE_DTCA_GetAlgoVersion(char *buffer) {
    return oqe_channel::copy_text(buffer, "1.1.1600.ALG_MODU.0723");
}

int32_t OQE_DTCA_GetAlgoName(char *buffer) { return oqe_channel::copy_text(buffer, "MODU"); }

} // extern "C"
