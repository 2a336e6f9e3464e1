#include "dtcavana.h"

#include "bgfg_scene.h"
#include "dtca_scene.h"
#include "vana/module.h"

namespace dtcavana {
namespace {

struct Module {
    using Record = DTCAVANA_PARAM;
    static constexpr const char *kName = kModuleName;
    static constexpr VAVANA_READER kRead = DTCAVANA_ParseStringInner;
    static constexpr VAVANA_WRITER kWrite = DTCAVANA_PacketStringInner;
    // The embedded detector scene is read and written as its own element.
    static const SUBMDL_OBJS *subs(Record *p, SUBMDL_OBJS &table) {
        table.count = 1;
        table.record[0] = &p->bgfg;
        table.obj[0] = BGFGVANA_GetInstObject();
        return &table;
    }
    static void readScene(mxml_node_t *module, Record &p) { dtcavana::readScene(module, p); }
    static void writeScene(const vana::HostOut &out, const Record &p) {
        dtcavana::writeScene(out, p);
    }
    static std::string defaultText() {
        DTCAVANA_PARAM p{};
        setSceneDefaults(p);
        vana::TextDocument doc;
        dtcavana::writeScene(doc.module(kModuleName, vana::kModuleVersion), p);
        bgfgvana::writeScene(doc.module(bgfgvana::kModuleName, vana::kModuleVersion), p.bgfg);
        return doc.str();
    }
};

// The parts of the record that Clone and Clear work on, as byte ranges:
// name; the rule slots; tgttype to the end. The header words, the default
// blocks, the rule count and the mask's header stay.
constexpr vana::Range kContent[] = {
    {offsetof(DTCAVANA_PARAM, name), offsetof(DTCAVANA_PARAM, defparam)},
    {offsetof(DTCAVANA_PARAM, rule), offsetof(DTCAVANA_PARAM, rule_mask)},
    {offsetof(DTCAVANA_PARAM, tgttype), sizeof(DTCAVANA_PARAM)},
};

} // namespace
} // namespace dtcavana

using namespace dtcavana;

extern "C" {

VANA_MODULE_FUNCTIONS(DTCAVANA, DTCAVANA_PARAM, Module, ivana_obj_dtca)

uint32_t DTCAVANA_GetVersion(void) { return DTCAVANA_VERSION; }

DTCAVANA_PARAM *DTCAVANA_Alloc(int32_t width, int32_t height, MM_MANAGER *mgr) {
    DTCAVANA_PARAM *p = vana::allocWithMask<DTCAVANA_PARAM>(width, height, mgr);
    if (p) markAdvanceNotGiven(*p);
    return p;
}

void DTCAVANA_Free(DTCAVANA_PARAM *p, MM_MANAGER *mgr) { vana::freeWithMask(p, mgr); }

void DTCAVANA_Clone(const DTCAVANA_PARAM *src, DTCAVANA_PARAM *dst) {
    if (!src || !dst || src == dst) return;
    vana::copyRanges(src, dst, kContent);
    vana::copyPixels(src->rule_mask, dst->rule_mask);
}

void DTCAVANA_Clear(DTCAVANA_PARAM *p) {
    if (!p) return;
    vana::zeroRanges(p, kContent);
    vana::zeroPixels(p->rule_mask);
}

} // extern "C"
