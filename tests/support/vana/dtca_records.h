// Behaviour-analysis scene records for the module tests.
#ifndef VANA_TEST_DTCA_RECORDS_H
#define VANA_TEST_DTCA_RECORDS_H

#include "dtcavana.h"
#include "vana/scene_text.h"

namespace vanatest {

using Dtca = Record<DTCAVANA_PARAM, DTCAVANA_Free>;

inline Dtca dtcaAlloc(int32_t w = 352, int32_t h = 288) {
    return Dtca(DTCAVANA_Alloc(w, h, nullptr));
}

inline Dtca dtcaDefaults(int32_t w = 352, int32_t h = 288) {
    Dtca p = dtcaAlloc(w, h);
    DTCAVANA_Default(DTCAVANA_GetParamString(), p.get(), nullptr);
    return p;
}

inline std::string dtcaPacket(DTCAVANA_PARAM *p) {
    TextSlot text;
    DTCAVANA_PacketString(p, text.get(), nullptr);
    return text.str();
}

inline bool dtcaParse(const std::string &text, DTCAVANA_PARAM *p) {
    TextSlot slot(text);
    return DTCAVANA_ParseString(slot.get(), p, nullptr) != 0;
}

// Appends a rule of that type, enabled or not, with a zeroed block.
inline DTCAVANA_RULE_PARAM &addRule(DTCAVANA_PARAM &p, int32_t type, bool enabled = true) {
    DTCAVANA_RULE &r = p.rule[p.rule_count++];
    r = DTCAVANA_RULE{};
    r.type = type;
    r.enable = enabled ? 1 : 0;
    return r.param;
}

} // namespace vanatest

#endif
