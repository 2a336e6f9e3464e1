/*
 * Hooks the detector scene's defaults, reader and writer into the shared module functions by
 * handing Module to VANA_MODULE_FUNCTIONS. The functions written out by hand look after the record
 * itself, and the calculate call only resets enacode and returns 0.
 */
#include "bgfgvana.h"

#include "bgfg_scene.h"
#include "vana/module.h"

namespace bgfgvana {
namespace {

struct Module {
    using Record = BGFGVANA_PARAM;
    static constexpr const char *kName = kModuleName;
    static constexpr VAVANA_READER kRead = BGFGVANA_ParseStringInner;
    static constexpr VAVANA_WRITER kWrite = BGFGVANA_PacketStringInner;
    static const SUBMDL_OBJS *subs(Record *, SUBMDL_OBJS &) { return nullptr; }
    static void setDefaults(Record &p) { setSceneDefaults(p); }
    // The namespace qualifier matters here and in the writers: an unqualified call would find the
    // member itself and recurse.
    static void readScene(mxml_node_t *module, Record &p) { bgfgvana::readScene(module, p); }
    static void writeScene(const vana::HostOut &out, const Record &p) {
        bgfgvana::writeScene(out, p);
    }
    static void writeScene(const vana::TextOut &out, const Record &p) {
        bgfgvana::writeScene(out, p);
    }
    static std::string defaultText() { return vana::singleModuleText<Module>(); }
};

// Clone and Clear leave the header words (enacode and the dimensions).
constexpr size_t kContentStart = offsetof(BGFGVANA_PARAM, name);

} // namespace
} // namespace bgfgvana

using namespace bgfgvana;

extern "C" {

VANA_MODULE_FUNCTIONS(BGFGVANA, BGFGVANA_PARAM, Module, ivana_obj_bgfg)

uint32_t BGFGVANA_GetVersion(void) { return BGFGVANA_VERSION; }

BGFGVANA_PARAM *BGFGVANA_Alloc(int32_t, int32_t, MM_MANAGER *mgr) {
    auto *p = static_cast<BGFGVANA_PARAM *>(QCV_malloc(sizeof(BGFGVANA_PARAM), mgr));
    // The manager may refuse the record, and marking takes a reference, so null must be ruled out
    // first.
    if (p) markAdvanceNotGiven(*p);
    return p;
}

void BGFGVANA_Free(BGFGVANA_PARAM *p, MM_MANAGER *mgr) {
    if (!p) return;
    std::memset(p, 0, sizeof *p);
    QCV_mfree(p, mgr);
}

void BGFGVANA_Clone(const BGFGVANA_PARAM *src, BGFGVANA_PARAM *dst) {
    // The range runs from name to the end of the record, so a field declared before name is not
    // copied.
    if (src && dst && src != dst) vana::copyRange(src, dst, kContentStart, sizeof *dst);
}

void BGFGVANA_Clear(BGFGVANA_PARAM *p) {
    if (p) vana::zeroRange(p, kContentStart, sizeof *p);
}

int32_t BGFGVANA_Calculate(BGFGVANA_PARAM *p, int32_t) {
    if (p) p->enacode = 0;
    return 0;
}

} // extern "C"
