#include "bgfgvana.h"

#include "bgfg_scene.h"
#include "vana/module.h"
#include "vana/xml.h"

namespace bgfgvana {
namespace {

struct Module {
    using Record = BGFGVANA_PARAM;
    static constexpr const char* kName = kModuleName;
    static constexpr VAVANA_READER read = BGFGVANA_ParseStringInner;
    static constexpr VAVANA_WRITER write = BGFGVANA_PacketStringInner;
    static constexpr auto alloc = BGFGVANA_Alloc;
    static constexpr auto free = BGFGVANA_Free;
    static constexpr auto clone = BGFGVANA_Clone;
    static constexpr auto clear = BGFGVANA_Clear;
    static constexpr auto calculate = BGFGVANA_Calculate;
    static const SUBMDL_OBJS* subs(Record*, SUBMDL_OBJS&) { return nullptr; }
};
using Envelope = vana::Envelope<Module>;

// Clone and Clear leave the header words (enacode and the dimensions).
constexpr size_t kContentStart = offsetof(BGFGVANA_PARAM, name);

std::string buildDefaultText() {
    BGFGVANA_PARAM p{};
    setSceneDefaults(p);
    vana::TextDocument doc;
    writeScene(doc.module(kModuleName, vana::kModuleVersion), p);
    return doc.str();
}

} // namespace
} // namespace bgfgvana

using namespace bgfgvana;

extern "C" {

const ivana_obj ivana_obj_bgfg = vana::moduleObject<Module>();

uint32_t BGFGVANA_GetVersion(void) { return BGFGVANA_VERSION; }

BGFGVANA_PARAM* BGFGVANA_Alloc(int32_t, int32_t, MM_MANAGER* mgr) {
    return static_cast<BGFGVANA_PARAM*>(QCV_malloc(sizeof(BGFGVANA_PARAM), mgr));
}

void BGFGVANA_Free(BGFGVANA_PARAM* p, MM_MANAGER* mgr) {
    if (!p)
        return;
    std::memset(p, 0, sizeof *p);
    QCV_mfree(p, mgr);
}

void BGFGVANA_Clone(const BGFGVANA_PARAM* src, BGFGVANA_PARAM* dst) {
    if (src && dst && src != dst)
        vana::copyRange(src, dst, kContentStart, sizeof *dst);
}

void BGFGVANA_Clear(BGFGVANA_PARAM* p) {
    if (p)
        vana::zeroRange(p, kContentStart, sizeof *p);
}

int32_t BGFGVANA_Calculate(BGFGVANA_PARAM* p, int32_t) {
    if (p)
        p->enacode = 0;
    return 0;
}

int32_t BGFGVANA_CheckValid(const void* text, const void* second) { return Envelope::checkValid(text, second); }

int32_t BGFGVANA_Default(const char* xml, BGFGVANA_PARAM* p, MM_MANAGER* mgr) {
    return Envelope::defaults(xml, p, mgr);
}

int32_t BGFGVANA_ParseString(const QDATBUF* xml, BGFGVANA_PARAM* p, MM_MANAGER* mgr) {
    return Envelope::parseString(xml, p, mgr);
}

int32_t BGFGVANA_ParseFile(const char* path, BGFGVANA_PARAM* p, MM_MANAGER* mgr) {
    return Envelope::parseFile(path, p, mgr);
}

int32_t BGFGVANA_PacketString(BGFGVANA_PARAM* p, QDATBUF* xml, MM_MANAGER* mgr) {
    return Envelope::packetString(p, xml, mgr);
}

int32_t BGFGVANA_PacketFile(BGFGVANA_PARAM* p, const char* path, MM_MANAGER* mgr) {
    return Envelope::packetFile(p, path, mgr);
}

int32_t BGFGVANA_PacketStringInner(void* record, mxml_node_t* module) {
    if (!record)
        return 0;
    writeScene(vana::HostOut{module}, *static_cast<const BGFGVANA_PARAM*>(record));
    return 1;
}

int32_t BGFGVANA_ParseStringInner(mxml_node_t* module, void* record) {
    if (!record)
        return 0;
    readScene(module, *static_cast<BGFGVANA_PARAM*>(record));
    return 1;
}

const char* BGFGVANA_GetParamString(void) { return vana::defaultText(buildDefaultText); }

const ivana_obj* BGFGVANA_GetInstObject(void) { return &ivana_obj_bgfg; }

} // extern "C"
