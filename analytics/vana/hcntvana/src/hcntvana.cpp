#include "hcntvana.h"

#include "hcnt_scene.h"
#include "vana/module.h"

namespace hcntvana {
namespace {

struct Module {
    using Record = HCNTVANA_PARAM;
    static constexpr const char *kName = kModuleName;
    static constexpr VAVANA_READER kRead = HCNTVANA_ParseStringInner;
    static constexpr VAVANA_WRITER kWrite = HCNTVANA_PacketStringInner;
    // The head-counting scene has no sub-modules: an empty table.
    static const SUBMDL_OBJS *subs(Record *, SUBMDL_OBJS &table) { return &table; }
    static void setDefaults(Record &p) { setSceneDefaults(p); }
    static void readScene(mxml_node_t *module, Record &p) { hcntvana::readScene(module, p); }
    static void writeScene(const vana::HostOut &out, const Record &p) {
        hcntvana::writeScene(out, p);
    }
    static void writeScene(const vana::TextOut &out, const Record &p) {
        hcntvana::writeScene(out, p);
    }
    static std::string defaultText() { return vana::singleModuleText<Module>(); }
};

// The parts of the record that Clone and Clear work on, as byte ranges:
// name; the rule slots; the advanced block. The header words, the default
// blocks, the rule count and the mask's header stay.
constexpr vana::Range kContent[] = {
    {offsetof(HCNTVANA_PARAM, name), offsetof(HCNTVANA_PARAM, defparam)},
    {offsetof(HCNTVANA_PARAM, rule), offsetof(HCNTVANA_PARAM, rule_mask)},
    {offsetof(HCNTVANA_PARAM, advance), sizeof(HCNTVANA_PARAM)},
};

} // namespace
} // namespace hcntvana

using namespace hcntvana;

extern "C" {

VANA_MODULE_FUNCTIONS(HCNTVANA, HCNTVANA_PARAM, Module, ivana_obj_hcnt)

uint32_t HCNTVANA_GetVersion(void) { return HCNTVANA_VERSION; }

HCNTVANA_PARAM *HCNTVANA_Alloc(int32_t width, int32_t height, MM_MANAGER *mgr) {
    HCNTVANA_PARAM *p = vana::allocWithMask<HCNTVANA_PARAM>(width, height, mgr);
    if (p) markAdvanceNotGiven(*p);
    return p;
}

void HCNTVANA_Free(HCNTVANA_PARAM *p, MM_MANAGER *mgr) { vana::freeWithMask(p, mgr); }

void HCNTVANA_Clone(const HCNTVANA_PARAM *src, HCNTVANA_PARAM *dst) {
    if (!src || !dst || src == dst) return;
    vana::copyRanges(src, dst, kContent);
    vana::copyPixels(src->rule_mask, dst->rule_mask);
}

void HCNTVANA_Clear(HCNTVANA_PARAM *p) {
    if (!p) return;
    vana::zeroRanges(p, kContent);
    vana::zeroPixels(p->rule_mask);
}

} // extern "C"
