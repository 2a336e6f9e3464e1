// The algorithm object, the memory request and the instance's life cycle.
#include <cstring>

#include "api/instance.h"
#include "engine/pool_release.h"
#include "engine/work_pool.h"
#include "result/result.h"
#include "va_runtime.h"

using namespace bgfg;

namespace {

// Sizes the memory an instance needs, builds the instance inside the caller's blocks, and tears it
// down again. The caller asks for the block sizes, supplies the blocks, and initialises; the pool
// manager then lives in the instance, and the parameter holder, system parameters, result and
// detector layer are all drawn from it. Initialisation comes before any other call that reaches
// into the instance, and termination hands the parts back before closing the manager. The function
// table at the end of the set-up code is how a host reaches most of these entries.
constexpr uint32_t kPool0Size = 1024;
constexpr uint32_t kWorkPoolLarge = 0x6900000;  // above 720 x 576 pixels
constexpr uint32_t kWorkPoolMedium = 0x1500000; // above 352 x 288
constexpr uint32_t kWorkPoolSmall = 0x580000;   // above 176 x 144
constexpr uint32_t kWorkPoolTiny = 0x180000;

// Bytes per pixel of the model, the work images and the stage images, with
// room for the pools' rounding: the largest class grows with the frame.
constexpr uint64_t kBytesPerPixel = 48;
// Room that does not depend on the frame size, 1 MiB.
constexpr uint64_t kFixedPart = 0x100000;

uint32_t class_pool_size(int32_t size_class) {
    switch (size_class) {
        case 1:
            return kWorkPoolLarge;
        case 2:
        case 3:
            return kWorkPoolMedium;
        case 4:
        case 5:
            return kWorkPoolSmall;
        default:
            return kWorkPoolTiny;
    }
}

// Only class 1 can outgrow its fixed size. In that class 1920 x 1080 needs 100,581,376 bytes,
// below the fixed 110,100,480, so the fixed size stands; 4096 x 2160 needs 425,721,856 and gets
// that. The arithmetic is 64-bit so that large frames do not wrap, and 0 means the size is over
// the limit.
uint32_t work_pool_size(int32_t size_class, int32_t width, int32_t height) {
    const uint64_t need =
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * kBytesPerPixel + kFixedPart;
    const uint64_t fixed = class_pool_size(size_class);
    const uint64_t size = (size_class == 1 && need > fixed) ? need : fixed;
    return size > 0x7FFFFFC0u ? 0 : static_cast<uint32_t>(size);
}

// Both the memory request and the initialisation go through here, so the table size they compare
// comes from the same node counts.
MM_MGRREQ manager_request() {
    MM_MGRREQ m{MM_ENGINE_NODES0, MM_ENGINE_NODES1, 0, nullptr};
    MM_GetMgrReq(&m);
    return m;
}

// Returns to the pool, in the reverse order of set-up, what the instance
// holds, and clears its pointers; the manager stays open.
void release_instance(BGFG_INSTANCE *inst) {
    MM_MANAGER *mgr = &inst->mgr;
    // The layer was built on the result, so it ends while the result still exists. The null checks
    // let this run on an instance that was only partly set up.
    if (inst->layer != nullptr) {
        BGFG_OBJRECG_Terminate(layer_of(inst));
        inst->layer = nullptr;
    }
    if (inst->result != nullptr) {
        BGFG_RESULT_term(inst->result, mgr);
        engine::release_block(mgr, inst->result);
        inst->result = nullptr;
    }
    engine::release_block(mgr, inst->syspara);
    inst->syspara = nullptr;
    if (inst->para != nullptr) {
        engine::release_texts(inst->para->text, BGFG_TEXT_COUNT, mgr);
        BGFGSCN_free(inst->para->scene, mgr);
        engine::release_block(mgr, inst->para);
        inst->para = nullptr;
    }
}

} // namespace

namespace bgfg {

// Each block is stored in the instance as soon as it is had, so that a later failure can be undone
// by release_instance. The instance must come in with null pointers, or that undoing would release
// blocks it does not own.
bool set_up_instance(BGFG_INSTANCE *inst, int32_t width, int32_t height) {
    MM_MANAGER *mgr = &inst->mgr;
    BGFGPARA *holder = engine::take<BGFGPARA>(mgr);
    if (holder == nullptr) {
        return false;
    }
    // Stored before the scene and texts are taken, so that they are reachable for release if one
    // of them fails.
    inst->para = holder;
    holder->scene = BGFGSCN_alloc(width, height, mgr);
    bool ok = holder->scene != nullptr;
    if (ok) {
        ADVPARA_alloc(holder->text, BGFG_TEXT_COUNT, VA_ADVPARA_CAPACITY, mgr);
        ok = engine::texts_held(holder->text, BGFG_TEXT_COUNT);
    }
    if (ok) {
        // The defaults are written into the scene and the text slots, so both must be held by now.
        BGFG_DefaultParaVAPARA(holder, mgr);
        inst->syspara = engine::take_block(mgr, sizeof(SystemParams));
        inst->result = engine::take<BGFG_RESULT>(mgr);
        ok = inst->syspara != nullptr && inst->result != nullptr;
    }
    if (ok) {
        // The result is given its frame size before the layer is built on it.
        BGFG_RESULT_init(inst->result, width, height);
        inst->layer = BGFG_OBJRECG_Initialize(inst->result, mgr);
        ok = inst->layer != nullptr;
    }
    if (!ok) {
        release_instance(inst);
    }
    return ok;
}

} // namespace bgfg

extern "C" {

// The entries are positional and must keep the order of IVA_OBJ's members. BGFG_GetScene is not
// among them and is called by name.
const IVA_OBJ iva_obj_bfg = {
    "QVABGFG",         BGFG_VERSION,         BGFG_GetVersion,
    BGFG_GetFuncode,   BGFG_GetMemReq,       BGFG_GetDmaReq,
    BGFG_CheckScene,   BGFG_Initialize,      BGFG_Terminate,
    BGFG_InitIdmaChs,  BGFG_ConfigParameter, BGFG_GetParameter,
    BGFG_GetEnacode,   BGFG_Start,           BGFG_Stop,
    BGFG_ProcessImage, BGFG_GetResults,      BGFG_GetDebugInfo,
    BGFG_DoSpecial,
};

const IVA_OBJ *BGFG_GetInstObject(void) { return &iva_obj_bfg; }

int32_t BGFG_GetVersion(void *, uint32_t *out) {
    *out = BGFG_VERSION;
    return IVA_OK;
}

int32_t BGFG_GetFuncode(void *, uint32_t *out) {
    *out = 0;
    return IVA_OK;
}

int32_t BGFG_GetDmaReq(void *, uint32_t *out) {
    *out = 1;
    return IVA_OK;
}

// Answers with three blocks: a small one, the work pool, and the manager's table. The pointers are
// left null for the caller to fill before BGFG_Initialize. Frames under 48 pixels on either side,
// without a size class, or needing too large a pool are refused before the request is altered.
int32_t BGFG_GetMemReq(void *, IVA_MEMREQ *req) {
    if (req == nullptr || req->width < kMinFrameWidth || req->height < kMinFrameHeight ||
        !engine::frame_sides_fit(req->width, req->height)) {
        return IVA_ERROR;
    }
    const int32_t size_class = CheckImageFormat(req->width, req->height);
    if (size_class == 0) {
        return IVA_ERROR;
    }
    const uint32_t work = work_pool_size(size_class, req->width, req->height);
    if (work == 0) {
        return IVA_ERROR;
    }
    const MM_MGRREQ m = manager_request();
    req->count = 3;
    req->block[0].size = kPool0Size;
    req->block[0].attribute = 0;
    req->block[0].ptr = nullptr;
    req->block[1].size = work;
    req->block[1].attribute = 1;
    req->block[1].ptr = nullptr;
    req->block[2].size = m.table_size;
    req->block[2].attribute = 1;
    req->block[2].ptr = nullptr;
    return IVA_OK;
}

// Accepts a scene only when its leading word is 0 and its two texts are valid. That word is copied
// out, so its read needs no alignment.
int32_t BGFG_CheckScene(void *, void *scene) {
    const uint8_t *header = static_cast<const uint8_t *>(scene);
    int32_t selector;
    memcpy(&selector, header, sizeof selector);
    const IVA_SCENE_CHECK *check = static_cast<const IVA_SCENE_CHECK *>(scene);
    return selector == 0 && BGFGVANA_CheckValid(&check->text[0], &check->text[1]) != 0 ? IVA_OK
                                                                                       : IVA_ERROR;
}

// Clears the instance before checking anything, so a refused call still leaves it zeroed. It must
// not be run on a live instance, whose pointers would be lost.
int32_t BGFG_Initialize(void *handle, IVA_MEMREQ *req) {
    BGFG_INSTANCE *inst = instance_of(handle);
    memset(inst, 0, sizeof *inst);
    MM_MGRREQ m = manager_request();
    // The table must be exactly the size requested, as the manager is opened with the node counts
    // that size was worked out from.
    if (req->block[2].size != m.table_size || !engine::blocks_cover_request(*req, BGFG_GetMemReq)) {
        return IVA_ERROR;
    }
    m.table = req->block[2].ptr;
    MM_Initialize(&inst->mgr, &m, req);
    if (!set_up_instance(inst, req->width, req->height)) {
        memset(inst, 0, sizeof *inst); // everything returned: the blocks hold nothing
        return IVA_ERROR;
    }
    return IVA_OK;
}

int32_t BGFG_Terminate(void *handle) {
    BGFG_INSTANCE *inst = instance_of(handle);
    // The parts go back through the manager, so this precedes closing it; the last clearing then
    // removes the stale pointers.
    release_instance(inst);
    MM_Terminate(&inst->mgr);
    memset(inst, 0, sizeof *inst);
    return IVA_OK;
}

int32_t BGFG_InitIdmaChs(void *handle, uint32_t *arg) {
    instance_of(handle)->idma = *arg;
    return IVA_OK;
}

// Hands out the instance's own holder, not a copy; the pointer lasts until BGFG_Terminate.
int32_t BGFG_GetParameter(void *handle, void **out) {
    *out = instance_of(handle)->para;
    return IVA_OK;
}

int32_t BGFG_GetEnacode(void *handle, uint32_t *out) {
    *out = instance_of(handle)->para->scene->record->enacode;
    return IVA_OK;
}

int32_t BGFG_GetScene(void *handle, void **out) {
    *out = instance_of(handle)->para->scene;
    return IVA_OK;
}

int32_t BGFG_Start(void *handle) {
    BGFG_INSTANCE *inst = instance_of(handle);
    // With this at 0 the next frame counts as the first: it skips the pacing and sets the stamp
    // that the processing limit is measured from.
    inst->result->processed = 0;
    BGFG_RESULT_clear(inst->result);
    BGFG_OBJRECG_Start(layer_of(inst));
    return IVA_OK;
}

int32_t BGFG_Stop(void *handle, VARESULT *out) {
    BGFG_INSTANCE *inst = instance_of(handle);
    // Cleared before the detector stops, so the caller receives what the list holds after the stop
    // and not the last frame's targets.
    VARESULT_clear(&inst->result->list);
    BGFG_OBJRECG_Stop(layer_of(inst));
    memcpy(out, &inst->result->list, sizeof *out);
    return IVA_OK;
}

// A frame skipped by the pacing does not clear the list, so this then still gives the last
// processed frame's results.
int32_t BGFG_GetResults(void *handle, VARESULT *out) {
    memcpy(out, &instance_of(handle)->result->list, sizeof *out);
    return IVA_OK;
}

} // extern "C"
