/*
 * Binds the calibration scene to the shared module machinery and manages its record. Module hands
 * the scene reader, writer and defaults to the templates, from which the macro generates the
 * exported calls and the module object. That object's lambdas forward to the Alloc, Free, Clone,
 * Clear and Calculate functions defined below it.
 */
#include "clbrvana.h"

#include "clbr_scene.h"
#include "vana/module.h"

namespace clbrvana {
namespace {

struct Module {
    using Record = CLBRVANA_PARAM;
    static constexpr const char *kName = kModuleName;
    static constexpr VAVANA_READER kRead = CLBRVANA_ParseStringInner;
    static constexpr VAVANA_WRITER kWrite = CLBRVANA_PacketStringInner;
    // Null means no sub-modules, so the envelope's table stays empty.
    static const SUBMDL_OBJS *subs(Record *, SUBMDL_OBJS &) { return nullptr; }
    static void setDefaults(Record &p) { setSceneDefaults(p); }
    static void readScene(mxml_node_t *module, Record &p) { clbrvana::readScene(module, p); }
    static void writeScene(const vana::HostOut &out, const Record &p) {
        clbrvana::writeScene(out, p);
    }
    static void writeScene(const vana::TextOut &out, const Record &p) {
        clbrvana::writeScene(out, p);
    }
    static std::string defaultText() { return vana::singleModuleText<Module>(); }
};

} // namespace
} // namespace clbrvana

using namespace clbrvana;

extern "C" {

VANA_MODULE_FUNCTIONS(CLBRVANA, CLBRVANA_PARAM, Module, ivana_obj_clbr)

uint32_t CLBRVANA_GetVersion(void) { return CLBRVANA_VERSION; }

CLBRVANA_PARAM *CLBRVANA_Alloc(int32_t width, int32_t height, MM_MANAGER *mgr) {
    auto *p = static_cast<CLBRVANA_PARAM *>(QCV_malloc(sizeof(CLBRVANA_PARAM), mgr));
    if (!p) return nullptr;
    p->dim_w = width;
    p->dim_h = height;
    // A width or height of 0 or below still yields a record, but without maps.
    if (width > 0 && height > 0 &&
        (!GRAYIMAGE4U_create(&p->zone_map, width, height, mgr) ||
         !GRAYIMAGE_create(&p->res_map, width, height, mgr))) {
        // Free tests each map's data, so it also handles a record whose second map failed.
        CLBRVANA_Free(p, mgr);
        return nullptr;
    }
    return p;
}

void CLBRVANA_Free(CLBRVANA_PARAM *p, MM_MANAGER *mgr) {
    if (!p) return;
    if (p->zone_map.data) GRAYIMAGE4U_destroy(&p->zone_map, mgr);
    if (p->res_map.data) GRAYIMAGE_destroy(&p->res_map, mgr);
    std::memset(p, 0, sizeof *p);
    QCV_mfree(p, mgr);
}

void CLBRVANA_Clone(const CLBRVANA_PARAM *src, CLBRVANA_PARAM *dst) {
    if (!src || !dst || src == dst) return;
    // Only zones and pixels are copied; dst keeps its own dimensions and buffers.
    std::memcpy(dst->zone, src->zone, sizeof dst->zone);
    // Copies by pixel count, not by row: 352 x 288 into 176 x 144 takes the first 25344 pixels,
    // which are 72 source rows.
    vana::copyPixels(src->zone_map, dst->zone_map);
    vana::copyPixels(src->res_map, dst->res_map);
}

void CLBRVANA_Clear(CLBRVANA_PARAM *p) {
    if (!p) return;
    std::memset(p->zone, 0, sizeof p->zone);
    vana::zeroPixels(p->zone_map);
    vana::zeroPixels(p->res_map);
}

int32_t CLBRVANA_Calculate(CLBRVANA_PARAM *p, int32_t mode) {
    return CLBR_Calculate(p, static_cast<uint32_t>(mode));
}

} // extern "C"
