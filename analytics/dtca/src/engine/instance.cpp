// The engine object: memory requirement, initialisation, termination and
// the small getters.
#include <cstring>

#include "engine/engine.h"
#include "engine/pool_release.h"
#include "engine/work_pool.h"
#include "va_runtime.h"

using namespace dtca;

namespace {

// Work pool of the engine by image-size class (index = class).
constexpr uint32_t kWorkPool[8] = {0,        0x8C00000, 0x1E00000, 0x1E00000,
                                   0xA00000, 0xA00000,  0x440000,  0x440000};
// The engine's own records beside its detector's blocks: measured as 2.09 MB
// and 22.8 bytes a pixel (the scene twice while a configuration can still be
// refused, the tracker's and analysts' images) from 176 x 144 to
// 2592 x 1944, here with a margin. The class pools hold it up to 640 x 480
// and at 1280 x 720.
constexpr engine::WorkNeed kOwnNeed{2250000, 23};

// Every block the own detector takes from the work pool, in whole units.
uint64_t detector_share(const IVA_MEMREQ *req) {
    // Asks the detector for its own requirement at the same size, through a local request that
    // leaves the caller's blocks alone. A refusal comes back as 0, which DTCA_GetMemReq turns into
    // its own refusal.
    IVA_MEMREQ detector{};
    detector.funcode = req->funcode;
    detector.width = req->width;
    detector.height = req->height;
    if (BGFG_GetMemReq(nullptr, &detector) != 0) {
        return 0;
    }
    // Sizes are rounded up to 64-byte units, so 100 bytes count as 128 and an empty block as 0.
    // The sum is kept in 64 bits because several 32-bit sizes could overflow a 32-bit total.
    uint64_t bytes = (sizeof(BGFG_INSTANCE) + 63) / 64 * 64;
    for (int32_t i = 0; i < detector.count; ++i) {
        bytes += (static_cast<uint64_t>(detector.block[i].size) + 63) / 64 * 64;
    }
    return bytes;
}

// DTCA_GetMemReq and DTCA_Initialize both build the request here, so the table size announced and
// the one checked come from the same descriptor counts.
MM_MGRREQ manager_request() {
    MM_MGRREQ req{};
    req.nodes0 = kPool0Descriptors;
    req.nodes1 = kPool1Descriptors;
    MM_GetMgrReq(&req);
    return req;
}

// The block comes zeroed, so pointers inside a new record read as null until they are set, and
// release_instance can be run on a half-built instance.
void *take(DTCA_INSTANCE *inst, uint32_t size) {
    void *block = engine::take_block(&inst->mm, static_cast<int32_t>(size));
    if (block != nullptr) {
        std::memset(block, 0, size);
    }
    return block;
}

void release_detector_blocks(DTCA_INSTANCE *inst) {
    for (int32_t i = 0; i < inst->detector_memreq.count; ++i) {
        IVA_MEMBLK &b = inst->detector_memreq.block[i];
        if (b.ptr != nullptr) {
            engine::release_block(&inst->mm, b.ptr);
            // Cleared so that a second pass over the list does not return the same block twice.
            b.ptr = nullptr;
        }
    }
}

// The own detector with its blocks from the work pool; false when it
// cannot be built.
bool build_detector(DTCA_INSTANCE *inst, const IVA_MEMREQ *req, DTCA_RESULT *result) {
    inst->detector = take(inst, sizeof(BGFG_INSTANCE));
    if (inst->detector == nullptr) {
        return false;
    }
    inst->detector_memreq.funcode = req->funcode;
    inst->detector_memreq.width = req->width;
    inst->detector_memreq.height = req->height;
    bool ok = BGFG_GetMemReq(nullptr, &inst->detector_memreq) == 0;
    for (int32_t i = 0; ok && i < inst->detector_memreq.count; ++i) {
        IVA_MEMBLK &b = inst->detector_memreq.block[i];
        // An empty block keeps a null pointer and does not count as a failure; the first block
        // that cannot be had ends the loop.
        b.ptr = b.size == 0 ? nullptr : take(inst, b.size);
        ok = b.size == 0 || b.ptr != nullptr;
    }
    ok = ok && BGFG_Initialize(inst->detector, &inst->detector_memreq) == 0;
    BGFG_RESULT *detector_result = nullptr;
    // The command carries the address of the local pointer, through which the detector hands back
    // its result record.
    IVA_SPECIAL_CMD cmd{BGFG_SPECIAL_RESULT, &detector_result};
    ok = ok && BGFG_DoSpecial(inst->detector, &cmd) == 0 && detector_result != nullptr;
    if (!ok) {
        release_detector_blocks(inst);
        engine::release_block(&inst->mm, inst->detector);
        // With the pointer null, has_own_detector is false and the release_instance that follows
        // in set_up_instance does not terminate or release the detector again.
        inst->detector = nullptr;
        return false;
    }
    result->detector_result = detector_result;
    // Points inside the detector's result, so it is valid only as long as the detector is. This is
    // why release_instance takes the layers and the engine result down first.
    result->region_set = &detector_result->regions;
    return true;
}

// Returns to the pool what the instance holds, the layers first and the own
// detector last, and clears its pointers; the manager stays open.
void release_instance(DTCA_INSTANCE *inst) {
    MM_MANAGER *mm = &inst->mm;
    engine::terminate_stages(kLayers, *inst);
    inst->evtanls = nullptr;
    inst->objrecg = nullptr;
    if (inst->result != nullptr) {
        DTCA_RESULT_term(result_of(inst));
        engine::release_block(mm, inst->result);
        inst->result = nullptr;
    }
    engine::release_block(mm, inst->sys);
    inst->sys = nullptr;
    if (DTCA_PARAM_HOLDER *holder = holder_of(inst)) {
        // The texts and the scene go before the holder, which has the only pointers to them.
        engine::release_texts(holder->adv, kAdvancedTexts, mm);
        DTCASCN_free(holder->scene, mm);
        engine::release_block(mm, holder);
        inst->param = nullptr;
    }
    if (has_own_detector(inst)) {
        // The detector is terminated while its blocks are still held. The list of those blocks is
        // in the instance, not in the detector's record, so it can still be walked once that
        // record is released.
        BGFG_Terminate(inst->detector);
        engine::release_block(mm, inst->detector);
        release_detector_blocks(inst);
        inst->detector = nullptr;
    }
}

} // namespace

namespace dtca {

bool set_up_instance(DTCA_INSTANCE *inst, const IVA_MEMREQ *req) {
    auto *holder = static_cast<DTCA_PARAM_HOLDER *>(take(inst, sizeof(DTCA_PARAM_HOLDER)));
    if (holder == nullptr) {
        return false;
    }
    // Stored before the next allocations, so that release_instance finds the holder and what hangs
    // on it if one of them fails.
    inst->param = holder;
    holder->scene = DTCASCN_alloc(req->width, req->height, &inst->mm);
    ADVPARA_alloc(holder->adv, kAdvancedTexts, kAdvancedCapacity, &inst->mm);
    bool ok = holder->scene != nullptr && engine::texts_held(holder->adv, kAdvancedTexts);
    if (ok) {
        DTCA_DefaultParaVAPARA(holder, &inst->mm);
        inst->sys = take(inst, sizeof(DTCA_SYSTEM_PARAM));
        inst->result = take(inst, sizeof(DTCA_RESULT));
        ok = inst->sys != nullptr && inst->result != nullptr;
    }
    if (ok) {
        DTCA_RESULT *result = result_of(inst);
        DTCA_RESULT_init(result, req->width, req->height);
        // The order matters: build_detector puts the detector's result and region set into the
        // engine result before the layers are given it. The chain stops at the first failure and
        // leaves the later slots null.
        ok = build_detector(inst, req, result) &&
             (inst->objrecg = OBJRECG_Initialize(result, &inst->mm)) != nullptr &&
             (inst->evtanls = EVTANLS_Initialize(result, &inst->mm)) != nullptr;
    }
    if (!ok) {
        release_instance(inst);
    }
    return ok;
}

} // namespace dtca

extern "C" {

// The entries are matched to IVA_OBJ's members by position, so their order must follow that type.
// DTCA_GetScene is not in the table and is reached by its name.
const IVA_OBJ iva_obj_ivp = {
    "QVADTCA",         DTCA_VERSION,         DTCA_GetVersion,
    DTCA_GetFuncode,   DTCA_GetMemReq,       DTCA_GetDmaReq,
    DTCA_CheckScene,   DTCA_Initialize,      DTCA_Terminate,
    DTCA_InitIdmaChs,  DTCA_ConfigParameter, DTCA_GetParameter,
    DTCA_GetEnacode,   DTCA_Start,           DTCA_Stop,
    DTCA_ProcessImage, DTCA_GetResults,      DTCA_GetDebugInfo,
    DTCA_DoSpecial,
};

const IVA_OBJ *DTCA_GetInstObject(void) { return &iva_obj_ivp; }

// Like the other calls with an unnamed first parameter, it does not use the handle and so works
// before an instance exists.
int32_t DTCA_GetVersion(void *, uint32_t *out) {
    if (out == nullptr) {
        return 2;
    }
    *out = DTCA_VERSION;
    return 0;
}

int32_t DTCA_GetFuncode(void *, uint32_t *out) {
    if (out == nullptr) {
        return 2;
    }
    *out = DTCA_FUNCODE;
    return 0;
}

int32_t DTCA_GetDmaReq(void *, uint32_t *out) {
    if (out == nullptr) {
        return 2;
    }
    *out = 1;
    return 0;
}

int32_t DTCA_GetMemReq(void *, IVA_MEMREQ *req) {
    if (req == nullptr) {
        return 2;
    }
    const int32_t size_class = CheckImageFormat(req->width, req->height);
    // Limits the class to 1 to 7, which keeps the index below inside kWorkPool and off its zero
    // entry.
    if (size_class <= 0 || size_class > 7 || !engine::frame_sides_fit(req->width, req->height)) {
        return 2;
    }
    const uint64_t detector = detector_share(req);
    // Beside the detector's share, kOwnNeed puts a 640 x 480 frame at 2250000 + 23 x 307200 =
    // 9315600 bytes.
    const uint32_t pool = detector == 0 ? 0
                                        : engine::grown_work_pool(kWorkPool[size_class], req->width,
                                                                  req->height, kOwnNeed, detector);
    if (pool == 0) {
        return 2; // no detector, or more than a pool can hold
    }
    req->count = 3;
    // The pointers are left null and each block's reserved word is carried over from the caller's
    // request.
    req->block[0] = IVA_MEMBLK{1024, 0, nullptr, req->block[0].reserved};
    req->block[1] = IVA_MEMBLK{pool, 1, nullptr, req->block[1].reserved};
    req->block[2] = IVA_MEMBLK{manager_request().table_size, 1, nullptr, req->block[2].reserved};
    return 0;
}

int32_t DTCA_CheckScene(void *, void *check) {
    const auto *c = static_cast<const DTCA_SCENE_CHECK *>(check);
    if (c == nullptr) {
        return 2;
    }
    // A selector other than 0 checks the two texts as a calibration, 0 as a scene. The checkers
    // answer nonzero for valid, the reverse of the status returned here.
    const int32_t valid = c->selector != 0 ? CLBRVANA_CheckValid(&c->text[0], &c->text[1])
                                           : DTCAVANA_CheckValid(&c->text[0], &c->text[1]);
    return valid != 0 ? 0 : 2;
}

int32_t DTCA_Initialize(void *handle, IVA_MEMREQ *req) {
    DTCA_INSTANCE *inst = instance_of(handle);
    if (inst == nullptr || req == nullptr) {
        return 2;
    }
    // Wiped before the checks, so a request refused below leaves an instance that initialised()
    // and DTCA_Terminate take as not built. A running instance has to be terminated first, or its
    // pointers are lost.
    std::memset(inst, 0, sizeof *inst);
    MM_MGRREQ mgr = manager_request();
    // An external detector has no way yet to hand over its result and
    // region set, which every frame needs: refused.
    if (req->count < 3 || req->block[2].size != mgr.table_size ||
        req->external_detector != nullptr || !engine::blocks_cover_request(*req, DTCA_GetMemReq)) {
        return 2;
    }
    mgr.table = req->block[2].ptr;
    // The manager must be open before set_up_instance, which takes every block from it.
    MM_Initialize(&inst->mm, &mgr, req);
    if (!set_up_instance(inst, req)) {
        std::memset(inst, 0, sizeof *inst); // everything returned: nothing for Terminate
        return 2;
    }
    return 0;
}

int32_t DTCA_Terminate(void *handle) {
    DTCA_INSTANCE *inst = instance_of(handle);
    // Makes a second call harmless: the wipe at the end clears param, and the call then returns 0
    // at once.
    if (inst == nullptr || inst->param == nullptr) {
        return 0;
    }
    // The blocks go back while the manager is still open.
    release_instance(inst);
    MM_Terminate(&inst->mm);
    std::memset(inst, 0, sizeof *inst);
    return 0;
}

int32_t DTCA_InitIdmaChs(void *handle, uint32_t *arg) {
    if (handle == nullptr) {
        return 2;
    }
    // DTCA_Initialize wipes the instance, so a word stored before it is lost.
    instance_of(handle)->idma_word = arg != nullptr ? arg[0] : 0;
    return 0;
}

int32_t DTCA_GetParameter(void *handle, void **out) {
    if (!initialised(instance_of(handle)) || out == nullptr) {
        return 2;
    }
    *out = instance_of(handle)->param;
    return 0;
}

int32_t DTCA_GetScene(void *handle, void **out) {
    if (!initialised(instance_of(handle)) || out == nullptr) {
        return 2;
    }
    *out = holder_of(instance_of(handle))->scene;
    // DTCA_ConfigParameter writes into this same scene record, so the pointer outlasts a new
    // configuration while the contents change.
    return 0;
}

int32_t DTCA_GetEnacode(void *handle, uint32_t *out) {
    if (!initialised(instance_of(handle)) || out == nullptr) {
        return 2;
    }
    *out = holder_of(instance_of(handle))->scene->dtca->enacode;
    return 0;
}

int32_t DTCA_DoSpecial(void *handle, IVA_SPECIAL_CMD *cmd) {
    DTCA_INSTANCE *inst = instance_of(handle);
    if (!initialised(inst)) {
        return 2;
    }
    if (!has_own_detector(inst)) {
        return 0;
    }
    // Any failure of the detector becomes 3, which keeps it apart from the 2 of an instance that
    // is not initialised.
    return BGFG_DoSpecial(inst->detector, cmd) == 0 ? 0 : 3;
}

} // extern "C"
