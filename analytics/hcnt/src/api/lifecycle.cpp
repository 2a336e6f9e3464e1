// The algorithm object, the memory request and the instance's life cycle.
#include <cstring>

#include "api/instance.h"
#include "engine/pool_release.h"
#include "engine/work_pool.h"
#include "va_runtime.h"

using namespace hcnt;

namespace {

constexpr uint32_t kPool0Size = 1024;

// Base size in bytes by image class: 150 MB, 14 MB, 5 MB and 3 MB. The default also catches class
// 0, which HCNT_GetMemReq refuses on its own.
uint32_t work_pool_size(int32_t size_class) {
    switch (size_class) {
        case 1:
            return 0x9600000; // above 720 x 576 pixels
        case 2:
        case 3:
            return 0xE00000;
        case 4:
        case 5:
            return 0x500000;
        default:
            return 0x300000;
    }
}

// The engine's records: measured as 1.04 MB and 35.0 bytes a pixel from
// 176 x 144 to 2592 x 1944, here with a margin. The class pools hold it up
// to 640 x 480 and from 1280 x 720 to 1920 x 1080.
constexpr engine::WorkNeed kNeed{1200000, 36};

// Built afresh for the memory request and again in HCNT_Initialize, so that both work from the
// same table size. The table pointer stays null until Initialize fills it in.
MM_MGRREQ manager_request() {
    MM_MGRREQ m{MM_ENGINE_NODES0, MM_ENGINE_NODES1, 0, nullptr};
    MM_GetMgrReq(&m);
    return m;
}

// Returns to the pool, in the reverse order of set-up, what the instance
// holds, and clears its pointers; the manager stays open.
void release_instance(HCNT_INSTANCE *inst) {
    // Also called by set_up_instance after a partial set-up, so some of these pointers can be null
    // here. The layers go first because they were initialised with the result, which is given back
    // after them.
    MM_MANAGER *mgr = &inst->mgr;
    engine::terminate_stages(kLayers, *inst);
    inst->evtanls = nullptr;
    inst->objrecg = nullptr;
    if (inst->result != nullptr) {
        HCNT_RESULT_term(result_of(inst));
        engine::release_block(mgr, inst->result);
        inst->result = nullptr;
    }
    engine::release_block(mgr, inst->proc);
    inst->proc = nullptr;
    // The texts and the scene are reached through the holder, so they are released before it.
    if (HCNT_PARAM_HOLDER *holder = holder_of(inst)) {
        engine::release_texts(holder->texts.text, kTextCount, mgr);
        HCNTSCN_free(holder->scene, mgr);
        engine::release_block(mgr, holder);
        inst->param = nullptr;
    }
}

} // namespace

namespace hcnt {

// Each step runs only if the one before succeeded, and any failure after the holder is taken ends
// in one release_instance call. What is taken goes straight into the instance, because that is
// where the release looks for it.
bool set_up_instance(HCNT_INSTANCE *inst, int32_t width, int32_t height) {
    MM_MANAGER *mgr = &inst->mgr;
    HCNT_PARAM_HOLDER *holder = engine::take<HCNT_PARAM_HOLDER>(mgr);
    if (holder == nullptr) {
        return false;
    }
    inst->param = holder;
    holder->scene = HCNTSCN_alloc(width, height, mgr);
    ADVPARA_alloc(holder->texts.text, kTextCount, kTextCapacity, mgr);
    bool ok = holder->scene != nullptr && engine::texts_held(holder->texts.text, kTextCount);
    if (ok) {
        HCNT_DefaultParaVAPARA(holder, mgr);
        inst->proc = engine::take<HCNT_PROC_PARA>(mgr);
        inst->result = engine::take<HCNT_RESULT>(mgr);
        ok = inst->proc != nullptr && inst->result != nullptr;
    }
    if (ok) {
        HCNT_RESULT *result = result_of(inst);
        // The result must be initialised before the layers, which both receive it.
        HCNT_RESULT_init(result, width, height);
        inst->objrecg = HCNT_OBJRECG_Initialize(result, mgr);
        inst->evtanls = inst->objrecg != nullptr ? HCNT_EVTANLS_Initialize(result, mgr) : nullptr;
        ok = inst->evtanls != nullptr;
    }
    if (!ok) {
        release_instance(inst);
    }
    return ok;
}

} // namespace hcnt

extern "C" {

// The entries are positional: their order has to follow the members of IVA_OBJ. HCNT_GetScene is
// not in the table and is reached by its own name.
const IVA_OBJ iva_obj_hcnt = {
    "QVAHCNT",         HCNT_VERSION,         HCNT_GetVersion,
    HCNT_GetFuncode,   HCNT_GetMemReq,       HCNT_GetDmaReq,
    HCNT_CheckScene,   HCNT_Initialize,      HCNT_Terminate,
    HCNT_InitIdmaChs,  HCNT_ConfigParameter, HCNT_GetParameter,
    HCNT_GetEnacode,   HCNT_Start,           HCNT_Stop,
    HCNT_ProcessImage, HCNT_GetResults,      HCNT_GetDebugInfo,
    HCNT_DoSpecial,
};

const IVA_OBJ *HCNT_GetInstObject(void) { return &iva_obj_hcnt; }

int32_t HCNT_GetVersion(void *, uint32_t *out) {
    if (out == nullptr) {
        return IVA_ERROR;
    }
    *out = HCNT_VERSION;
    return IVA_OK;
}

int32_t HCNT_GetFuncode(void *, uint32_t *out) {
    if (out == nullptr) {
        return IVA_ERROR;
    }
    *out = HCNT_FUNCODE;
    return IVA_OK;
}

// Asks for 1, in line with HCNT_InitIdmaChs, which keeps only channels[0].
int32_t HCNT_GetDmaReq(void *, uint32_t *out) {
    if (out == nullptr) {
        return IVA_ERROR;
    }
    *out = 1;
    return IVA_OK;
}

// Asks for three blocks: a fixed 1024 bytes, the work pool for this image size, and the memory
// manager's node table. The pointers are handed back as null for the caller to fill, and each
// block's reserved field is kept. HCNT_Initialize checks the blocks against this same function, so
// a change of size here applies to both.
int32_t HCNT_GetMemReq(void *, IVA_MEMREQ *req) {
    if (req == nullptr || req->width <= 0 || req->height <= 0) {
        return IVA_ERROR;
    }
    const int32_t size_class = CheckImageFormat(req->width, req->height);
    const uint32_t pool =
        engine::grown_work_pool(work_pool_size(size_class), req->width, req->height, kNeed);
    // Class 0 needs its own test, since work_pool_size gives it the default size rather than 0.
    if (size_class == 0 || pool == 0 || !engine::frame_sides_fit(req->width, req->height)) {
        return IVA_ERROR;
    }
    const MM_MGRREQ m = manager_request();
    req->count = 3;
    req->block[0] = {kPool0Size, 0, nullptr, req->block[0].reserved};
    req->block[1] = {pool, 1, nullptr, req->block[1].reserved};
    req->block[2] = {m.table_size, 1, nullptr, req->block[2].reserved};
    return IVA_OK;
}

int32_t HCNT_CheckScene(void *, void *scene) {
    if (scene == nullptr) {
        return IVA_ERROR;
    }
    const IVA_SCENE_CHECK *check = static_cast<const IVA_SCENE_CHECK *>(scene);
    // Selector 0 checks the pair as module texts, any other value as calibration texts.
    const int32_t valid = check->selector == 0
                              ? HCNTVANA_CheckValid(&check->text[0], &check->text[1])
                              : CLBRVANA_CheckValid(&check->text[0], &check->text[1]);
    return valid != 0 ? IVA_OK : IVA_ERROR;
}

// Zeroing the instance first means that a call refused by the checks leaves param null, which
// HCNT_Terminate takes as never initialised.
int32_t HCNT_Initialize(void *handle, IVA_MEMREQ *req) {
    if (handle == nullptr || req == nullptr) {
        return IVA_ERROR;
    }
    HCNT_INSTANCE *inst = instance_of(handle);
    memset(inst, 0, sizeof *inst);
    MM_MGRREQ m = manager_request();
    // The node table must match the request exactly; the other blocks are compared with a fresh
    // HCNT_GetMemReq.
    if (req->block[2].size != m.table_size || !engine::blocks_cover_request(*req, HCNT_GetMemReq)) {
        return IVA_ERROR;
    }
    m.table = req->block[2].ptr;
    // The manager has to be open before set_up_instance, which takes every block from it.
    MM_Initialize(&inst->mgr, &m, req);
    if (!set_up_instance(inst, req->width, req->height)) {
        memset(inst, 0, sizeof *inst); // everything returned: nothing for Terminate to close
        return IVA_ERROR;
    }
    return IVA_OK;
}

int32_t HCNT_Terminate(void *handle) {
    if (handle == nullptr) {
        return IVA_ERROR;
    }
    HCNT_INSTANCE *inst = instance_of(handle);
    // The holder is the first block that set-up takes, so a non-null param shows that the manager
    // was opened. It is read before the release, which clears it. The final zeroing lets a second
    // call pass without closing the manager again.
    const bool initialised = inst->param != nullptr;
    release_instance(inst);
    if (initialised) {
        MM_Terminate(&inst->mgr);
    }
    memset(inst, 0, sizeof *inst);
    return IVA_OK;
}

int32_t HCNT_InitIdmaChs(void *handle, uint32_t *channels) {
    if (handle == nullptr || channels == nullptr) {
        return IVA_ERROR;
    }
    instance_of(handle)->dma_channel = channels[0];
    return IVA_OK;
}

// Hands out the instance's own holder, not a copy, so the pointer is of no use after
// HCNT_Terminate.
int32_t HCNT_GetParameter(void *handle, void **out) {
    if (handle == nullptr || out == nullptr) {
        return IVA_ERROR;
    }
    *out = instance_of(handle)->param;
    return IVA_OK;
}

int32_t HCNT_GetScene(void *handle, void **out) {
    if (handle == nullptr || out == nullptr || instance_of(handle)->param == nullptr) {
        return IVA_ERROR;
    }
    *out = holder_of(instance_of(handle))->scene;
    return IVA_OK;
}

int32_t HCNT_GetEnacode(void *handle, uint32_t *out) {
    if (handle == nullptr || out == nullptr || instance_of(handle)->param == nullptr) {
        return IVA_ERROR;
    }
    *out = holder_of(instance_of(handle))->scene->scene->enacode;
    return IVA_OK;
}

int32_t HCNT_Start(void *handle) {
    if (handle == nullptr || instance_of(handle)->result == nullptr) {
        return IVA_ERROR;
    }
    HCNT_INSTANCE *inst = instance_of(handle);
    // Cleared before the layers start, so that whatever they write to the result while starting is
    // kept.
    HCNT_RESULT_clear(result_of(inst));
    return engine::start_stages(kLayers, *inst) ? IVA_OK : IVA_ERROR;
}

// The old result is emptied first, so what comes out holds only what stopping the layers adds. The
// out pointer is optional: without it the closing events stay in the instance, where
// HCNT_GetResults can still fetch them.
int32_t HCNT_Stop(void *handle, VARESULT *out) {
    if (handle == nullptr || instance_of(handle)->result == nullptr) {
        return IVA_ERROR;
    }
    HCNT_INSTANCE *inst = instance_of(handle);
    HCNT_RESULT *r = result_of(inst);
    VARESULT_clear(&r->result);
    engine::stop_stages(kLayers,
                        *inst); // the event analysis closes the open events into the result
    if (out != nullptr) {
        memcpy(out, &r->result, sizeof(VARESULT));
    }
    return IVA_OK;
}

// Copies the result of the last processed frame. A frame refused by the pacing does not touch it,
// so the same result can be read more than once.
int32_t HCNT_GetResults(void *handle, VARESULT *out) {
    if (handle == nullptr || out == nullptr || instance_of(handle)->result == nullptr) {
        return IVA_ERROR;
    }
    memcpy(out, &result_of(instance_of(handle))->result, sizeof(VARESULT));
    return IVA_OK;
}

int32_t HCNT_DoSpecial(void *, IVA_SPECIAL_CMD *) { return IVA_UNKNOWN_SPECIAL; }

} // extern "C"
